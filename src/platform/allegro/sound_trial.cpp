// The sound device, tried out in a child process before the library opens it, and ALSA's own error lines.
// The library opens the device on its own thread's behalf and then writes to it from the background thread that
// also reads the keys; a device that never opens, or takes a little and then blocks (a pipe nobody reads),
// would hang the start or the keys. A child process opens the default device first and writes half a second of
// silence to it; if it has not answered in time, the game goes on without sound.
#include "platform/allegro/sound_trial.h"

#include <alsa/asoundlib.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

constexpr int RATE = 44100;            // what the library asks of the device
constexpr int TRIAL_FRAMES = RATE / 2;  // half a second: more than a pipe holds
constexpr int TRIAL_MS = 2000;          // the longest the child may take, counted from its start
constexpr char WORKS = 'y';             // the child's answers
constexpr char NO_DEVICE = 'n';

pid_t trial = -1;
int answer_pipe = -1;
timespec trial_started;

// ALSA's error handler: says nothing. The game tells the player itself what it means.
void quiet(const char*, int, const char*, int, const char*, ...) {}

void tell(int fd, char answer) {
    ssize_t written = write(fd, &answer, 1);
    (void)written;
}

// In the child: opens the default device without waiting and writes half a second of silence, or until it is full.
[[noreturn]] void try_device(int fd) {
    snd_lib_error_set_handler(quiet);
    snd_pcm_t* pcm = nullptr;
    if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0 ||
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

int ms_since(const timespec& start) {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int>((now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1000000);
}

}  // namespace

void sound_trial_start() {
    int fds[2];
    if (pipe(fds) != 0) return;
    clock_gettime(CLOCK_MONOTONIC, &trial_started);
    std::fflush(nullptr);
    trial = fork();
    if (trial == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);  // the trial never outlives the game
        close(fds[0]);
        try_device(fds[1]);
    }
    close(fds[1]);
    if (trial < 0) {
        close(fds[0]);
        return;
    }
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
        if (ready > 0 && read(answer_pipe, &answer, 1) != 1) answer = 0;
        close(answer_pipe);
        answer_pipe = -1;
    } else {
        answer = WORKS;  // no trial could be made: leave it to the library as before
    }
    if (trial > 0) {
        if (answer == 0) kill(trial, SIGKILL);
        waitpid(trial, nullptr, 0);
        trial = -1;
    }
    if (answer == WORKS) return 1;
    std::fputs(answer == NO_DEVICE ? "No sound device found; playing without sound.\n"
                                   : "The sound device does not answer; playing without sound.\n",
               stderr);
    return 0;
}
