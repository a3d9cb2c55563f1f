// Preloaded into the game by the sound-server tests: ALSA answers "busy" when it opens a playback device.
// BUSY_DEVICE=always: in every process, as for a device another program holds; BUSY_DEVICE=late: only in the
// process that loaded it first (the game), not in a child it forks (its trial of the device), as when another
// program takes the device between the two.
#define _GNU_SOURCE
#include <alsa/asoundlib.h>
#include <dlfcn.h>
#include <errno.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static pid_t first_pid;

__attribute__((constructor)) static void note_pid(void) { first_pid = getpid(); }

int snd_pcm_open(snd_pcm_t** pcm, const char* name, snd_pcm_stream_t stream, int mode) {
    static int (*real)(snd_pcm_t**, const char*, snd_pcm_stream_t, int);
    if (!real) real = (int (*)(snd_pcm_t**, const char*, snd_pcm_stream_t, int))dlsym(RTLD_NEXT, "snd_pcm_open");
    const char* how = getenv("BUSY_DEVICE");
    if (stream == SND_PCM_STREAM_PLAYBACK && how &&
        (!strcmp(how, "always") || (!strcmp(how, "late") && getpid() == first_pid)))
        return -EBUSY;
    return real(pcm, name, stream, mode);
}
