// Preloaded into the game by the stall tests: its sound-device trial child is slow to die once killed.
// In that child, ALSA's opening of a device first fills a gigabyte of memory, so that the child, once killed,
// takes a while to die (the kernel gives the memory back), longer than the game waits to reap it on the spot.
#define _GNU_SOURCE
#include <alsa/asoundlib.h>
#include <dlfcn.h>
#include <stdlib.h>
#include <sys/mman.h>

int snd_pcm_open(snd_pcm_t** pcm, const char* name, snd_pcm_stream_t stream, int mode) {
    static int (*real)(snd_pcm_t**, const char*, snd_pcm_stream_t, int);
    if (!real) real = (int (*)(snd_pcm_t**, const char*, snd_pcm_stream_t, int))dlsym(RTLD_NEXT, "snd_pcm_open");
    if (getenv("ZELMORA_SOUND_TRIAL_CHILD")) {
        const size_t size = (size_t)1 << 30;
        char* memory = mmap(NULL, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (memory != MAP_FAILED)
            for (size_t i = 0; i < size; i += 4096) memory[i] = 1;
    }
    return real(pcm, name, stream, mode);
}
