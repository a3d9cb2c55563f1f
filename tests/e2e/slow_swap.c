// Preloaded into the game by the sound-server tests: one frame swap in every SLOW_SWAP_EVERY_MS (default 5000)
// takes 150 ms longer, sleeping, as a swap that waits for a busy compositor does.
#define _GNU_SOURCE
#include <GL/glx.h>
#include <dlfcn.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

void glXSwapBuffers(Display* display, GLXDrawable drawable) {
    static void (*real)(Display*, GLXDrawable);
    static long long next_ms;
    if (!real) real = (void (*)(Display*, GLXDrawable))dlsym(RTLD_NEXT, "glXSwapBuffers");
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    const long long now_ms = t.tv_sec * 1000LL + t.tv_nsec / 1000000;
    const char* every = getenv("SLOW_SWAP_EVERY_MS");
    if (!next_ms) next_ms = now_ms + (every ? atoll(every) : 5000);
    if (now_ms >= next_ms) {
        next_ms = now_ms + (every ? atoll(every) : 5000);
        usleep(150000);
    }
    real(display, drawable);
}
