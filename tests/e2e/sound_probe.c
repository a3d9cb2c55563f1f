// Timing probes for the sound-server tests: key presses sent through XTEST, and an ordinary ALSA client.
//   sound_probe key KEYSYM HOLD_MS   for each line read on standard input: presses the key (after XSync, so
//                                    the press is the next request the server reads), prints the monotonic
//                                    time of the press in ns, holds it HOLD_MS, lets it go.
//   sound_probe click BUFFER_US      plays silence on ALSA's default device with a buffer of BUFFER_US; for
//                                    each line read on standard input the next write starts with a 10 ms
//                                    tone, and the monotonic time of that write is printed in ns.
//   sound_probe tone DEVICE BUFFER_US plays a steady tone on the ALSA device DEVICE with a buffer of BUFFER_US
//                                    until it is killed, from threads that run before ordinary ones where
//                                    the system allows it (as the game's writer does): a witness whose holes
//                                    are the server's, not its own.
#include <alsa/asoundlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <math.h>
#include <poll.h>
#include <sched.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static long long now_ns(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

static int keys(const char* name, int hold_ms) {
    Display* d = XOpenDisplay(NULL);
    if (!d) return fprintf(stderr, "no display\n"), 1;
    KeyCode code = XKeysymToKeycode(d, XStringToKeysym(name));
    if (!code) return fprintf(stderr, "no key %s\n", name), 1;
    char line[64];
    while (fgets(line, sizeof line, stdin)) {
        XSync(d, False);
        XTestFakeKeyEvent(d, code, True, CurrentTime);
        XFlush(d);
        printf("%lld\n", now_ns());
        fflush(stdout);
        usleep(hold_ms * 1000);
        XTestFakeKeyEvent(d, code, False, CurrentTime);
        XSync(d, False);
    }
    XCloseDisplay(d);
    return 0;
}

static int click(unsigned buffer_us) {
    enum { RATE = 48000, CHUNK = 240 };  // writes of 5 ms
    snd_pcm_t* pcm;
    if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, 0) < 0 ||
        snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED, 2, RATE, 1, buffer_us) < 0)
        return fprintf(stderr, "no ALSA device\n"), 1;
    fcntl(0, F_SETFL, fcntl(0, F_GETFL) | O_NONBLOCK);
    static short silence[2 * CHUNK], tone[2 * 2 * CHUNK];
    for (int i = 0; i < 2 * CHUNK; i++) tone[2 * i] = tone[2 * i + 1] = (short)(12000 * sin(i * 2 * M_PI * 1000 / RATE));
    char line[64];
    size_t have = 0;
    for (;;) {
        ssize_t n = read(0, line + have, sizeof line - 1 - have);
        if (n == 0) break;
        int send = 0;
        if (n > 0) {
            have += (size_t)n;
            char* nl;
            while ((nl = memchr(line, '\n', have))) {
                send = 1;
                have -= (size_t)(nl + 1 - line);
                memmove(line, nl + 1, have);
            }
            if (have == sizeof line - 1) have = 0;
        }
        if (send) {
            printf("%lld\n", now_ns());
            fflush(stdout);
        }
        // After an underrun the same piece is written again: a tone lost there would not be heard at all.
        snd_pcm_sframes_t w;
        while ((w = snd_pcm_writei(pcm, send ? tone : silence, send ? 2 * CHUNK : CHUNK)) < 0)
            if (snd_pcm_recover(pcm, (int)w, 1) < 0) break;
    }
    snd_pcm_close(pcm);
    return 0;
}

static int tone(const char* device, unsigned buffer_us) {
    enum { RATE = 48000, CHUNK = 240 };
    // Set before the device opens, so that the threads its plug-in starts run as this one does.
    struct sched_param priority = {.sched_priority = sched_get_priority_min(SCHED_FIFO)};
    sched_setscheduler(0, SCHED_FIFO, &priority);
    snd_pcm_t* pcm;
    if (snd_pcm_open(&pcm, device, SND_PCM_STREAM_PLAYBACK, 0) < 0 ||
        snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED, 2, RATE, 1, buffer_us) < 0)
        return fprintf(stderr, "no ALSA device %s\n", device), 1;
    static short wave[2 * CHUNK];
    for (long n = 0;; ) {
        for (int i = 0; i < CHUNK; i++, n++) wave[2 * i] = wave[2 * i + 1] = (short)(8000 * sin(n * 2 * M_PI * 400 / RATE));
        snd_pcm_sframes_t w = snd_pcm_writei(pcm, wave, CHUNK);
        if (w < 0) snd_pcm_recover(pcm, (int)w, 1);
    }
}

int main(int argc, char** argv) {
    if (argc == 4 && !strcmp(argv[1], "key")) return keys(argv[2], atoi(argv[3]));
    if (argc == 3 && !strcmp(argv[1], "click")) return click((unsigned)atoi(argv[2]));
    if (argc == 4 && !strcmp(argv[1], "tone")) return tone(argv[2], (unsigned)atoi(argv[3]));
    fprintf(stderr, "usage: sound_probe key KEYSYM HOLD_MS | click BUFFER_US | tone DEVICE BUFFER_US\n");
    return 2;
}
