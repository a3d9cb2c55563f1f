// The screen: the full-screen mode chosen, the picture scaled onto it, the flip and the pointer.
#include "platform/allegro/video.h"

#include <allegro.h>
#include <alleggl.h>
#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/allegro/clock.h"
#include "platform/allegro/drawing.h"
#include "platform/allegro/library_internals.h"
#include "platform/allegro/system.h"
#include "platform/allegro/window_system.h"
#include "platform/platform.h"

namespace {

constexpr int EXIT_ALREADY_RUNNING = 3;  // another copy of the game runs on this display

ScreenFit picture_fit = {1.0f, 0, 0, PICTURE_WIDTH, PICTURE_HEIGHT};  // where the picture lies on the surface
int surface_width = PICTURE_WIDTH;    // size of the window or screen drawn into, in its pixels
int surface_height = PICTURE_HEIGHT;
int picture_scaled = 0;       // 1 when the picture is drawn scaled or with bars: viewport, scissor, widths
int fit_follows_window = 0;   // full screen: the picture is fitted again whenever its window changes size
int own_mode_watched = 0;     // the monitor was switched to 640x480, and is watched for another program undoing it
long long next_window_look_ns = 0;  // when the window's size is asked for next

// The window's close button: end as Escape on the title does.
void ask_to_quit() { request_end(); }

// The picture's place on a full-screen surface of w x h. In the game's own mode it lies unscaled at the top left,
// the part of the screen the monitor shows: a window manager may make the window the size of the desktop it
// knows, larger than the mode. Else it is scaled to fill the surface.
ScreenFit full_screen_fit(int w, int h) {
    if (own_mode_watched) return {1.0f, 0, 0, PICTURE_WIDTH, PICTURE_HEIGHT};
    return screen_fit_full(w, h);
}

// Notes how the picture lies on a surface of the given size.
void use_fit(const ScreenFit& fit, int width, int height) {
    picture_fit = fit;
    surface_width = width;
    surface_height = height;
    picture_scaled = width != PICTURE_WIDTH || height != PICTURE_HEIGHT;  // else the picture is the surface
    drawing_set_scale(picture_fit.scale, picture_scaled);
}

// Sets the library's full screen of w x h; 1 when it is set. A failure takes down what the library left up.
int set_full_screen_mode(int w, int h) {
    if (set_gfx_mode(GFX_OPENGL_FULLSCREEN, w, h, 0, 0) == 0) return 1;
    internals_remove_focus_windows();
    return 0;
}

// The game's own 640x480 full-screen mode, counted only when the monitor really shows 640x480 afterwards: some
// servers accept the request and keep their mode, leaving the picture in a corner of a larger screen.
int open_full_screen() {
    if (!set_full_screen_mode(PICTURE_WIDTH, PICTURE_HEIGHT)) return 0;
    if (!display_shows_mode(PICTURE_WIDTH, PICTURE_HEIGHT)) return 0;
    own_mode_watched = 1;
    use_fit(full_screen_fit(PICTURE_WIDTH, PICTURE_HEIGHT), PICTURE_WIDTH, PICTURE_HEIGHT);
    fit_follows_window = 1;
    return 1;
}

// A full screen at the desktop's own resolution, the picture scaled to fit it, centred between black bars.
int open_scaled_full_screen() {
    int w = 0;
    int h = 0;
    if (!display_desktop_size(&w, &h)) return 0;
    if (!set_full_screen_mode(w, h)) return 0;
    // The window the library made is what is drawn into; it is the screen's size where all went well.
    int window_w = w;
    int window_h = h;
    display_window_size(&window_w, &window_h);
    use_fit(screen_fit_full(window_w, window_h), window_w, window_h);
    fit_follows_window = 1;
    return 1;
}

// A full screen on one monitor at its own size, the picture scaled to fit it; no video mode is switched. Under a
// window manager it is a managed window that asks for the full-screen state; without one it covers the monitor.
int open_monitor_full_screen(const FullScreenPlace& place) {
    if (place.width <= 0 || place.height <= 0) return 0;
    if (set_gfx_mode(GFX_OPENGL_WINDOWED, place.width, place.height, 0, 0) < 0) return 0;
    set_close_button_callback(ask_to_quit);
    internals_check();  // the window to place is read from the library's records, once they are known to hold it
    display_take_full_screen(place);
    use_fit(full_screen_fit(place.width, place.height), place.width, place.height);
    fit_follows_window = 1;
    return 1;
}

// Under a window manager, on one monitor that can show 640x480: the same switch to the game's own mode as without
// one, and the game's window the window manager's full screen from the screen's top left corner, which is what
// the monitor shows. Where the switch is refused or another mode ends up shown, 0: the desktop's mode stays.
int open_managed_own_mode(const FullScreenPlace& place) {
    if (!display_switch_mode(PICTURE_WIDTH, PICTURE_HEIGHT)) return 0;
    const FullScreenPlace corner = {0, 0, PICTURE_WIDTH, PICTURE_HEIGHT, place.monitor, place.managed, 1};
    own_mode_watched = 1;
    if (open_monitor_full_screen(corner)) {
        display_fence_pointer(PICTURE_WIDTH, PICTURE_HEIGHT);
        return 1;
    }
    own_mode_watched = 0;
    display_switch_back();
    return 0;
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

// The window, tried again twice, a quarter of a second apart, when the library cannot make it: on a heavily
// loaded machine the start has been seen to fail here once in many, with nothing wrong that stays wrong. Each
// failure is said on standard error with the library's own reason.
int open_window_trying_again() {
    for (int attempt = 1;; attempt++) {
        allegro_gl_error[0] = 0;
        if (open_scaled_window()) return 1;
        const int detail = static_cast<int>(std::strcspn(allegro_gl_error, "\n"));  // its own texts may end a line
        std::fprintf(stderr, "The game's window could not be opened (%s%s%.*s)%s\n", allegro_error,
                     detail ? ": " : "", detail, allegro_gl_error, attempt < 3 ? "; trying again." : ".");
        if (attempt == 3) return 0;
        rest(250);
    }
}

// Maps the picture's projection onto its place on the surface; lines keep their look by widening with the
// scale, and nothing drawn spills into the bars.
void apply_fit() {
    if (!picture_scaled) {
        glViewport(0, 0, PICTURE_WIDTH, PICTURE_HEIGHT);
        glDisable(GL_SCISSOR_TEST);
        glLineWidth(1.0f);
        return;
    }
    const int bottom = screen_fit_bottom(picture_fit, surface_height);
    glViewport(picture_fit.x, bottom, picture_fit.width, picture_fit.height);
    glScissor(picture_fit.x, bottom, picture_fit.width, picture_fit.height);
    glEnable(GL_SCISSOR_TEST);
    glLineWidth(picture_fit.scale);
}

// A few times a second, in full screen: when another program has put the monitor's mode back, the window covers
// what the monitor now shows; and when the window's size has changed (the window manager's full screen, or that
// cover), the picture is fitted to its new size.
void follow_the_window() {
    if (!fit_follows_window) return;
    const long long now = clock_now_ns();
    if (now < next_window_look_ns) return;
    next_window_look_ns = now + 250000000LL;
    int w = 0;
    int h = 0;
    int mode_lost = 0;
    if (own_mode_watched && !display_shows_mode(PICTURE_WIDTH, PICTURE_HEIGHT) && display_desktop_size(&w, &h)) {
        own_mode_watched = 0;
        mode_lost = 1;  // scaled from now on, even where the window manager's window keeps its size
        display_unfence_pointer();
        display_resize_window(w, h);
    }
    if (!display_window_size(&w, &h) || w <= 0 || h <= 0) return;
    if (!mode_lost && w == surface_width && h == surface_height) return;
    use_fit(full_screen_fit(w, h), w, h);
    apply_fit();
}

}  // namespace

int platform_open_display() {
    // A second copy on the same display would open behind the first one's full screen: it ends at once instead.
    if (!display_claim_for_this_copy()) {
        std::fputs("ZELMORA is already running.\n", stderr);
        std::exit(EXIT_ALREADY_RUNNING);
    }
    if (!system_start()) return 0;
    set_color_depth(16);
    install_allegro_gl();
    allegro_gl_set(AGL_COLOR_DEPTH, 16);
    allegro_gl_set(AGL_DOUBLEBUFFER, 1);
    allegro_gl_set(AGL_RENDERMETHOD, 1);
    allegro_gl_set(AGL_SUGGEST, AGL_COLOR_DEPTH | AGL_DOUBLEBUFFER | AGL_RENDERMETHOD);
    display_remember_desktop_mode();
    window_identity_prepare();
    // The video mode is switched only where one monitor shows the whole screen; else the full screen is the
    // primary monitor at its own size, and the other monitors stay as they are. Without a window manager the
    // library makes its own full screen; under one, the window manager makes the game's window full screen.
    const FullScreenPlace place = display_full_screen_place();
    int full_screen = 0;
    if (!place.managed && place.may_switch_mode) {
        full_screen = open_full_screen() || open_scaled_full_screen();
    } else if (place.managed && place.may_switch_mode) {
        full_screen = open_managed_own_mode(place) || open_monitor_full_screen(place);
    } else {
        full_screen = open_monitor_full_screen(place);
    }
    if (!full_screen && !open_window_trying_again()) return 0;
    // The library's records are read only where they hold what they are read for.
    internals_check();
    window_identity_set();
    display_hide_pointer();
    return 1;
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
    // The same projection in the picture's own units, mapped onto its place on a larger surface.
    if (picture_scaled) apply_fit();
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
    follow_the_window();
}
