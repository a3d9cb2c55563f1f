// Preloaded into the game by the fault tests: its first OpenGL contexts are refused.
// The first REFUSE_CONTEXTS requests for a context (default one) fail, as on a server that cannot make one for a
// moment.
#define _GNU_SOURCE
#include <GL/glx.h>
#include <dlfcn.h>
#include <stdlib.h>

static int refuse(void) {
    static int refused;
    const char* count = getenv("REFUSE_CONTEXTS");
    return refused++ < (count ? atoi(count) : 1);
}

GLXContext glXCreateNewContext(Display* display, GLXFBConfig config, int type, GLXContext share, Bool direct) {
    static GLXContext (*real)(Display*, GLXFBConfig, int, GLXContext, Bool);
    if (!real)
        real = (GLXContext(*)(Display*, GLXFBConfig, int, GLXContext, Bool))dlsym(RTLD_NEXT, "glXCreateNewContext");
    return refuse() ? NULL : real(display, config, type, share, direct);
}

GLXContext glXCreateContext(Display* display, XVisualInfo* visual, GLXContext share, Bool direct) {
    static GLXContext (*real)(Display*, XVisualInfo*, GLXContext, Bool);
    if (!real) real = (GLXContext(*)(Display*, XVisualInfo*, GLXContext, Bool))dlsym(RTLD_NEXT, "glXCreateContext");
    return refuse() ? NULL : real(display, visual, share, direct);
}
