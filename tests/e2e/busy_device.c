// Preloaded into the game by the sound-server tests: ALSA answers "busy" when it opens a playback device.
// BUSY_DEVICE=always: every time, as for a device another program holds. BUSY_DEVICE=late:FILE: the first
// opening in any process (the game's trial of the device) goes through and creates FILE, every later one is
// busy, as when another program takes the device between the trial and the game's own opening.
#define _GNU_SOURCE
#include <alsa/asoundlib.h>
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

int snd_pcm_open(snd_pcm_t** pcm, const char* name, snd_pcm_stream_t stream, int mode) {
    static int (*real)(snd_pcm_t**, const char*, snd_pcm_stream_t, int);
    if (!real) real = (int (*)(snd_pcm_t**, const char*, snd_pcm_stream_t, int))dlsym(RTLD_NEXT, "snd_pcm_open");
    const char* how = getenv("BUSY_DEVICE");
    if (stream == SND_PCM_STREAM_PLAYBACK && how) {
        if (!strcmp(how, "always")) return -EBUSY;
        if (!strncmp(how, "late:", 5)) {
            const int first = open(how + 5, O_CREAT | O_EXCL | O_WRONLY, 0600);
            if (first < 0) return -EBUSY;
            close(first);
        }
    }
    return real(pcm, name, stream, mode);
}
