// The screen: the full-screen mode chosen, the picture scaled onto it, the flip and the pointer.
#include "platform/allegro/video.h"

#include <allegro.h>
#include <alleggl.h>
#include <GL/gl.h>

#include <cstdio>

#include "platform/allegro/drawing.h"
#include "platform/allegro/system.h"
#include "platform/allegro/window_system.h"
#include "platform/platform.h"

namespace {

ScreenFit picture_fit = {1.0f, 0, 0, PICTURE_WIDTH, PICTURE_HEIGHT};  // where the picture lies on the surface
int surface_width = PICTURE_WIDTH;    // size of the window or screen drawn into, in its pixels
int surface_height = PICTURE_HEIGHT;
int picture_scaled = 0;       // 1 when the picture is drawn scaled or with bars: viewport, scissor, widths

// The window's close button: end as Escape on the title does.
void ask_to_quit() { request_end(); }

// Notes how the picture lies on a surface of the given size.
void use_fit(const ScreenFit& fit, int width, int height) {
    picture_fit = fit;
    surface_width = width;
    surface_height = height;
    picture_scaled = width != PICTURE_WIDTH || height != PICTURE_HEIGHT;  // else the picture is the surface
    drawing_set_scale(picture_fit.scale, picture_scaled);
}

// The game's own 640x480 full-screen mode, counted only when the monitor really shows 640x480 afterwards: some
// servers accept the request and keep their mode, leaving the picture in a corner of a larger screen.
int open_full_screen() {
    if (set_gfx_mode(GFX_OPENGL_FULLSCREEN, PICTURE_WIDTH, PICTURE_HEIGHT, 0, 0) < 0) return 0;
    if (!display_shows_mode(PICTURE_WIDTH, PICTURE_HEIGHT)) return 0;
    use_fit(screen_fit_full(PICTURE_WIDTH, PICTURE_HEIGHT), PICTURE_WIDTH, PICTURE_HEIGHT);
    return 1;
}

// A full screen at the desktop's own resolution, the picture scaled to fit it, centred between black bars.
int open_scaled_full_screen() {
    int w = 0;
    int h = 0;
    if (!display_desktop_size(&w, &h)) return 0;
    if (set_gfx_mode(GFX_OPENGL_FULLSCREEN, w, h, 0, 0) < 0) return 0;
    // The window the library made is what is drawn into; it is the screen's size where all went well.
    int window_w = w;
    int window_h = h;
    display_window_size(&window_w, &window_h);
    use_fit(screen_fit_full(window_w, window_h), window_w, window_h);
    return 1;
}

// Where no full screen can be had: a window of the picture scaled by the largest whole factor that fits.
int open_scaled_window() {
    int w = 0;
    int h = 0;
    if (!display_desktop_size(&w, &h)) w = h = 0;
    const int factor = screen_fit_window_factor(w, h);
    if (set_gfx_mode(GFX_OPENGL_WINDOWED, PICTURE_WIDTH * factor, PICTURE_HEIGHT * factor, 0, 0) < 0) return 0;
    set_close_button_callback(ask_to_quit);
    std::fputs("Full screen is not available here; playing in a window.\n", stderr);
    use_fit(screen_fit_window(factor), PICTURE_WIDTH * factor, PICTURE_HEIGHT * factor);
    return 1;
}

}  // namespace

int platform_open_display() {
    if (!system_start()) return 0;
    set_color_depth(16);
    install_allegro_gl();
    allegro_gl_set(AGL_COLOR_DEPTH, 16);
    allegro_gl_set(AGL_DOUBLEBUFFER, 1);
    allegro_gl_set(AGL_RENDERMETHOD, 1);
    allegro_gl_set(AGL_SUGGEST, AGL_COLOR_DEPTH | AGL_DOUBLEBUFFER | AGL_RENDERMETHOD);
    window_watch_prepare();
    if (open_full_screen() || open_scaled_full_screen() || open_scaled_window()) {
        display_hide_pointer();
        return 1;
    }
    return 0;
}

void platform_set_drawing_state() {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 640, 480, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_LINE_SMOOTH);
    glEnable(GL_POINT_SMOOTH);
    glDrawBuffer(GL_BACK);
    if (picture_scaled) {
        // The same projection in the picture's own units, mapped onto its place on a larger surface; lines keep
        // their look by widening with the scale, and nothing drawn spills into the bars.
        const int bottom = screen_fit_bottom(picture_fit, surface_height);
        glViewport(picture_fit.x, bottom, picture_fit.width, picture_fit.height);
        glScissor(picture_fit.x, bottom, picture_fit.width, picture_fit.height);
        glEnable(GL_SCISSOR_TEST);
        glLineWidth(picture_fit.scale);
    }
}

ScreenFit display_picture_fit(int* width, int* height) {
    *width = surface_width;
    *height = surface_height;
    return picture_fit;
}

// The game's screen is 640x480 in every mode: a larger surface only shows it scaled.
int platform_screen_width() { return PICTURE_WIDTH; }
int platform_screen_height() { return PICTURE_HEIGHT; }

void platform_flip() {
    drawing_send_lines();
    allegro_gl_flip();
}
