// The sound device, tried out in a child process before the library opens it, and ALSA's own error lines.
// The library opens the device on its own thread's behalf and then writes to it from the background thread that
// also reads the keys; a device that never opens, or takes a little and then blocks (a pipe nobody reads),
// would hang the start or the keys. A child process opens the device the library would pick (its settings
// file's choice of driver and device included) and writes half a second of silence to it; if it has not
// answered in time, the game goes on without sound. Nothing here waits for the child beyond that time: a
// child that is slow to die, or stuck in the kernel (a USB device pulled while it opens), is left behind, killed,
// to a thread of its own that reaps it whenever it ends.
#include "platform/allegro/sound_trial.h"

#include <alsa/asoundlib.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace {

constexpr int RATE = 44100;            // what the library asks of the device
constexpr int TRIAL_FRAMES = RATE / 2;  // half a second: more than a pipe holds
constexpr int TRIAL_MS = 2000;          // the longest the child may take, counted from its start
constexpr char WORKS = 'y';             // the child's answers
constexpr char NO_DEVICE = 'n';
constexpr char BUSY = 'b';               // the device is there, held by another program
constexpr int ANSWER_FD = 3;  // the child's end of the answer pipe
constexpr char CHILD_MARK[] = "ZELMORA_SOUND_TRIAL_CHILD";  // set in the child's environment: "a DEVICE" or "o DEVICE"

pid_t trial = -1;
int answer_pipe = -1;
timespec trial_started;

// ALSA's error handler: says nothing. The game tells the player itself what it means.
void quiet(const char*, int, const char*, int, const char*, ...) {}

void tell(int fd, char answer) {
    ssize_t written = write(fd, &answer, 1);
    (void)written;
}

// In the child: opens an OSS device without waiting and writes half a second of silence, or until it is full.
[[noreturn]] void try_oss_device(int fd, const char* device) {
    const int dsp = open(device, O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (dsp < 0) {
        tell(fd, errno == EBUSY ? BUSY : NO_DEVICE);
        _exit(0);
    }
    static const char silence[4096] = {};
    for (int bytes = 0; bytes < 4 * TRIAL_FRAMES;) {
        const ssize_t n = write(dsp, silence, sizeof silence);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) break;  // the device is full: it plays, only slower than this loop
        if (n <= 0) {
            tell(fd, NO_DEVICE);
            _exit(0);
        }
        bytes += static_cast<int>(n);
    }
    tell(fd, WORKS);
    _exit(0);
}

// In the child: opens an ALSA device without waiting and writes half a second of silence, or until it is full.
[[noreturn]] void try_alsa_device(int fd, const char* device) {
    snd_lib_error_set_handler(quiet);
    snd_pcm_t* pcm = nullptr;
    const int opened = snd_pcm_open(&pcm, device, SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK);
    if (opened == -EBUSY) {
        tell(fd, BUSY);
        _exit(0);
    }
    if (opened < 0 ||
        snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED, 2, RATE, 1, 100000) < 0) {
        tell(fd, NO_DEVICE);
        _exit(0);
    }
    static short silence[2 * 1024];
    for (int frames = 0; frames < TRIAL_FRAMES;) {
        const snd_pcm_sframes_t n = snd_pcm_writei(pcm, silence, 1024);
        if (n == -EAGAIN) break;  // the device is full: it plays, only slower than this loop
        if (n < 0) {
            if (snd_pcm_recover(pcm, static_cast<int>(n), 1) < 0) {
                tell(fd, NO_DEVICE);
                _exit(0);
            }
            continue;
        }
        frames += static_cast<int>(n);
    }
    tell(fd, WORKS);
    _exit(0);
}

// On a thread of its own: waits for the killed trial child to end, so that it does not stay a zombie.
void* reap(void* child) {
    while (waitpid(static_cast<pid_t>(reinterpret_cast<intptr_t>(child)), nullptr, 0) < 0 && errno == EINTR) {
    }
    return nullptr;
}

// Reaps the child if it ended within a few milliseconds; else leaves it to a thread that takes no signal.
void reap_later(pid_t child) {
    for (int i = 0; i < 20; i++) {
        if (waitpid(child, nullptr, WNOHANG) != 0) return;
        usleep(1000);
    }
    sigset_t all;
    sigset_t before;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &before);
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    pthread_attr_setstacksize(&attributes, 64 * 1024);
    pthread_t thread;
    pthread_create(&thread, &attributes, reap, reinterpret_cast<void*>(static_cast<intptr_t>(child)));
    pthread_attr_destroy(&attributes);
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

int ms_since(const timespec& start) {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int>((now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1000000);
}

// In the trial's child, started as the program itself: tries the device it was given, answers and ends, before
// anything else of the program runs; elsewhere does nothing.
int run_if_trial_child() {
    const char* order = std::getenv(CHILD_MARK);
    if (!order || (order[0] != 'a' && order[0] != 'o') || order[1] != ' ') return 0;
    prctl(PR_SET_PDEATHSIG, SIGKILL);  // the trial never outlives the game
    // Nothing the game had open reaches a program the device starts (a pipe's reader), the answer pipe included.
    closefrom(ANSWER_FD + 1);
    fcntl(ANSWER_FD, F_SETFD, FD_CLOEXEC);
    if (order[0] == 'o') try_oss_device(ANSWER_FD, order + 2);
    try_alsa_device(ANSWER_FD, order + 2);
}
const int trial_child = run_if_trial_child();

}  // namespace

void sound_trial_start(int driver, const char* alsa_device, const char* oss_device) {
    if (driver != SOUND_TRIAL_ALSA && driver != SOUND_TRIAL_OSS) return;  // nothing to try: the library's choice stands
    // The child is the program itself, started afresh: a fork of a program whose threads already run would
    // inherit their locks.
    static char order[300];
    std::snprintf(order, sizeof order, "%s=%c %s", CHILD_MARK, driver == SOUND_TRIAL_OSS ? 'o' : 'a',
                  driver == SOUND_TRIAL_OSS ? oss_device : alsa_device);
    static char* child_environment[512];
    int n = 0;
    child_environment[n++] = order;
    for (char** e = environ; *e && n < 511; e++) {
        if (std::strncmp(*e, CHILD_MARK, sizeof CHILD_MARK - 1) != 0) child_environment[n++] = *e;
    }
    child_environment[n] = nullptr;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], ANSWER_FD);  // the copy keeps no close-on-exec mark
    char program[] = "/proc/self/exe";
    char* arguments[] = {program, nullptr};
    clock_gettime(CLOCK_MONOTONIC, &trial_started);
    pid_t child = -1;
    const int failed = posix_spawn(&child, program, &actions, nullptr, arguments, child_environment);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (failed) {
        close(fds[0]);
        return;
    }
    trial = child;
    answer_pipe = fds[0];
}

int sound_trial_device_works() {
    snd_lib_error_set_handler(quiet);
    char answer = 0;
    if (answer_pipe >= 0) {
        int ready;
        do {
            const int left = TRIAL_MS - ms_since(trial_started);
            pollfd p = {answer_pipe, POLLIN, 0};
            ready = poll(&p, 1, left > 0 ? left : 0);
        } while (ready < 0 && errno == EINTR);
        if (ready > 0) {
            ssize_t got;
            do {
                got = read(answer_pipe, &answer, 1);
            } while (got < 0 && errno == EINTR);
            if (got != 1) answer = 0;
        }
        close(answer_pipe);
        answer_pipe = -1;
    } else {
        answer = WORKS;  // no trial could be made: leave it to the library as before
    }
    if (trial > 0) {
        // A child that gave no answer is killed; one slow to die or stuck in the kernel is not waited for here.
        if (answer == 0) kill(trial, SIGKILL);
        reap_later(trial);
        trial = -1;
    }
    if (answer == WORKS) return 1;
    std::fputs(answer == BUSY        ? "The sound device is busy (another program holds it); playing without sound.\n"
               : answer == NO_DEVICE ? "No sound device found; playing without sound.\n"
                                   : "The sound device does not answer; playing without sound.\n",
               stderr);
    return 0;
}
