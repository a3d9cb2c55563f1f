// Preloaded into the game by the sound-server tests: a frame swap 150 ms late every five seconds, on request.
// While the file named by SLOW_SWAP_WHILE exists, one swap in every five seconds sleeps 150 ms first, as a swap
// that waits for a busy compositor does.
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
    const char* flag = getenv("SLOW_SWAP_WHILE");
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    const long long now_ms = t.tv_sec * 1000LL + t.tv_nsec / 1000000;
    if (!flag || access(flag, F_OK) != 0) {
        next_ms = 0;
    } else if (!next_ms) {
        next_ms = now_ms + 5000;
    } else if (now_ms >= next_ms) {
        next_ms = now_ms + 5000;
        usleep(150000);
    }
    real(display, drawable);
}
