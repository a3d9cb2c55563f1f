// Preloaded into the game by the stall tests: a storm of signals that interrupt its slow system calls.
// SIGALRM comes to the main thread once every millisecond, its handler installed without SA_RESTART, so that
// every slow system call it makes (a poll, a read, a wait) may end early with EINTR. The game leaves the handler
// alone: the signal's action is no longer the default when it starts. In the game's sound-device trial child,
// ALSA's opening of a device waits until the game is waiting for the child's answer (its main thread in poll),
// and 200 ms more, so that the storm falls on that wait.
// SIGNAL_STORM_COUNT=FILE: at exit, the game appends "PID COUNT" (the signals it took) to FILE.
#define _GNU_SOURCE
#include <alsa/asoundlib.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

static volatile sig_atomic_t taken;

static void count(int signal) {
    (void)signal;
    taken++;
}

__attribute__((constructor)) static void start_storm(void) {
    struct sigaction action;
    memset(&action, 0, sizeof action);
    sigemptyset(&action.sa_mask);
    action.sa_handler = count;
    action.sa_flags = 0;  // no SA_RESTART: interrupted calls fail with EINTR
    sigaction(SIGALRM, &action, NULL);
    struct sigevent event;
    memset(&event, 0, sizeof event);
    event.sigev_notify = SIGEV_THREAD_ID;
    event.sigev_signo = SIGALRM;
    event._sigev_un._tid = (pid_t)syscall(SYS_gettid);
    timer_t timer;
    const struct itimerspec every = {{0, 1000000}, {0, 1000000}};
    if (timer_create(CLOCK_MONOTONIC, &event, &timer) == 0) timer_settime(timer, 0, &every, NULL);
}

__attribute__((destructor)) static void report_storm(void) {
    const char* file = getenv("SIGNAL_STORM_COUNT");
    if (!file) return;
    const int fd = open(file, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return;
    char line[64];
    const int n = snprintf(line, sizeof line, "%d %d\n", (int)getpid(), (int)taken);
    if (write(fd, line, (size_t)n) < 0) {
    }
    close(fd);
}

// 1 while the main thread of process pid waits in poll (x86-64's poll or ppoll).
static int waits_in_poll(pid_t pid) {
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/syscall", (int)pid);
    FILE* file = fopen(path, "re");
    if (!file) return 0;
    long number = -1;
    const int read = fscanf(file, "%ld", &number);
    fclose(file);
    return read == 1 && (number == SYS_poll || number == SYS_ppoll);
}

int snd_pcm_open(snd_pcm_t** pcm, const char* name, snd_pcm_stream_t stream, int mode) {
    static int (*real)(snd_pcm_t**, const char*, snd_pcm_stream_t, int);
    if (!real) real = (int (*)(snd_pcm_t**, const char*, snd_pcm_stream_t, int))dlsym(RTLD_NEXT, "snd_pcm_open");
    if (getenv("ZELMORA_SOUND_TRIAL_CHILD")) {
        // At most a second for the game to reach its wait; a sleep the storm cuts short is taken up again.
        const struct timespec tick = {0, 10000000};
        for (int i = 0; i < 100 && !waits_in_poll(getppid()); i++) nanosleep(&tick, NULL);
        struct timespec rest = {0, 200000000};
        while (nanosleep(&rest, &rest) != 0) {
        }
    }
    return real(pcm, name, stream, mode);
}
