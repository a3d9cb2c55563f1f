// The real backend: the keyboard, timer, sound and MIDI library, its OpenGL add-on, OpenGL and GLU.
#include <allegro.h>
#include <alleggl.h>
#include <GL/gl.h>
#include <GL/glu.h>
#include <xalleg.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "data/songs.h"
#include "platform/display_mode.h"
#include "platform/file_paths.h"
#include "platform/monitors.h"
#include "platform/platform.h"
#include "platform/screen_fit.h"
#include "platform/signals.h"
#include "platform/single_copy.h"
#include "platform/sound_check.h"
#include "platform/steady_clock.h"
#include "platform/window_identity.h"
#include "platform/window_manager.h"
#include "platform/x_input.h"

static_assert(SCANCODE_M == KEY_M && SCANCODE_ESC == KEY_ESC && SCANCODE_ENTER == KEY_ENTER, "scancodes");
static_assert(SCANCODE_LEFT == KEY_LEFT && SCANCODE_RIGHT == KEY_RIGHT && SCANCODE_UP == KEY_UP, "scancodes");
static_assert(SCANCODE_DOWN == KEY_DOWN && SCANCODE_RCONTROL == KEY_RCONTROL && SCANCODE_COUNT == KEY_MAX + 1,
              "scancodes");
static_assert(sizeof(SongData) == sizeof(MIDI), "the song record has the library's layout");

namespace {

constexpr int EXIT_ALREADY_RUNNING = 3;  // another copy of the game runs on this display

int library_up = 0;           // allegro_init succeeded
ScreenFit picture_fit = {1.0f, 0, 0, PICTURE_WIDTH, PICTURE_HEIGHT};  // where the picture lies on the surface
int surface_width = PICTURE_WIDTH;    // size of the window or screen drawn into, in its pixels
int surface_height = PICTURE_HEIGHT;
int picture_scaled = 0;       // 1 when the picture is drawn scaled or with bars: viewport, scissor, widths
int fit_follows_window = 0;   // full screen: the picture is fitted again whenever its window changes size
int own_mode_watched = 0;     // the monitor was switched to 640x480, and is watched for another program undoing it
long long next_window_look_ns = 0;  // when the window's size is asked for next
GLUquadricObj* disk_quadric = nullptr;

constexpr int MAX_SAMPLES = 8;
SAMPLE* samples[MAX_SAMPLES];
int sample_count = 0;

// The window's close button: end as Escape on the title does.
void ask_to_quit() { request_end(); }

// The display went away under the game (the X server ended): say so and end at once. The library's own
// handling would run its exit handlers against the dead connection and never finish.
int display_lost(Display*) { display_lost_exit(); }

// Notes how the picture lies on a surface of the given size.
void use_fit(const ScreenFit& fit, int width, int height) {
    picture_fit = fit;
    surface_width = width;
    surface_height = height;
    picture_scaled = width != PICTURE_WIDTH || height != PICTURE_HEIGHT;  // else the picture is the surface
}

// The game's own 640x480 full-screen mode, counted only when the monitor really shows 640x480 afterwards: some
// servers accept the request and keep their mode, leaving the picture in a corner of a larger screen.
int open_full_screen() {
    if (set_gfx_mode(GFX_OPENGL_FULLSCREEN, PICTURE_WIDTH, PICTURE_HEIGHT, 0, 0) < 0) return 0;
    if (!display_shows_mode(PICTURE_WIDTH, PICTURE_HEIGHT)) return 0;
    use_fit(screen_fit_full(PICTURE_WIDTH, PICTURE_HEIGHT), PICTURE_WIDTH, PICTURE_HEIGHT);
    fit_follows_window = own_mode_watched = 1;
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
    fit_follows_window = 1;
    return 1;
}

// A full screen on one monitor at its own size, the picture scaled to fit it; no video mode is switched. Under a
// window manager it is a managed window that asks for the full-screen state; without one it covers the monitor.
int open_monitor_full_screen(const MonitorRect& monitor, int managed) {
    if (set_gfx_mode(GFX_OPENGL_WINDOWED, monitor.width, monitor.height, 0, 0) < 0) return 0;
    set_close_button_callback(ask_to_quit);
    if (managed) {
        window_manager_full_screen(display_connection(), _xwin.window, monitor);
    } else {
        window_cover_monitor(display_connection(), _xwin.window, monitor);
    }
    use_fit(screen_fit_full(monitor.width, monitor.height), monitor.width, monitor.height);
    fit_follows_window = 1;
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
    // Without an X display the library cannot start, and its later calls would crash: give up early.
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display || !display_connection()) return 0;
    // A second copy on the same display would open behind the first one's full screen: it ends at once instead.
    if (!single_copy_claim(display_connection())) {
        std::fputs("ZELMORA is already running.\n", stderr);
        std::exit(EXIT_ALREADY_RUNNING);
    }
    sound_check_start();
    if (allegro_init() != 0) return 0;
    file_paths_settle();
    library_up = 1;
    // A request to end from outside ends the game the ordinary way, so the display is put back.
    signals_install();
    set_color_depth(16);
    install_allegro_gl();
    allegro_gl_set(AGL_COLOR_DEPTH, 16);
    allegro_gl_set(AGL_DOUBLEBUFFER, 1);
    allegro_gl_set(AGL_RENDERMETHOD, 1);
    allegro_gl_set(AGL_SUGGEST, AGL_COLOR_DEPTH | AGL_DOUBLEBUFFER | AGL_RENDERMETHOD);
    XSetIOErrorHandler(display_lost);
    x_input_prepare();
    window_identity_prepare();
    Display* own = display_connection();
    MonitorRect monitor{0, 0, DisplayWidth(own, DefaultScreen(own)), DisplayHeight(own, DefaultScreen(own)), 0};
    const int monitors = monitors_primary(own, &monitor);
    const int managed = window_manager_running(own);
    // The video mode is switched only where one monitor shows the whole screen and no window manager runs; else
    // the full screen is the primary monitor at its own size, and the other monitors stay as they are.
    const int one_monitor = monitors <= 1 && monitor_covers_screen(own, monitor);
    const int opened = (!managed && one_monitor && (open_full_screen() || open_scaled_full_screen())) ||
                       open_monitor_full_screen(monitor, managed) || open_scaled_window();
    if (!opened) return 0;
    window_identity_set(own, _xwin.window);
    display_hide_pointer();
    return 1;
}

void platform_report_failure(const char* text) {
    std::fputs(text, stderr);
    std::fflush(stderr);
    if (library_up) {
        set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
        allegro_message("%s", text);
    }
}

void platform_install_input_and_timer(void (*tick)(), int per_second) {
    install_keyboard();
    install_mouse();
    install_timer();
    x_input_install();
    if (!steady_clock_start(tick, per_second)) install_int_ex(tick, BPS_TO_TIMER(per_second));
}

namespace {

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
    const long long now = steady_clock_now_ns();
    if (now < next_window_look_ns) return;
    next_window_look_ns = now + 250000000LL;
    int w = 0;
    int h = 0;
    if (own_mode_watched && !display_shows_mode(PICTURE_WIDTH, PICTURE_HEIGHT) && display_desktop_size(&w, &h)) {
        own_mode_watched = 0;
        display_resize_window(w, h);
    }
    if (!display_window_size(&w, &h) || (w == surface_width && h == surface_height) || w <= 0 || h <= 0) return;
    use_fit(screen_fit_full(w, h), w, h);
    apply_fit();
}

}  // namespace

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

void platform_install_sound() {
    // When the music's driver cannot start (its patch set gone), the library would give up the effects too:
    // keep the effects and go on without music. Without a device that takes sound, there is nothing to install.
    if (!sound_check_device_works()) {
        install_sound(DIGI_NONE, MIDI_NONE, nullptr);
        return;
    }
    if (install_sound(DIGI_AUTODETECT, MIDI_AUTODETECT, nullptr) != 0) install_sound(DIGI_AUTODETECT, MIDI_NONE, nullptr);
}

ScreenFit display_picture_fit(int* width, int* height) {
    *width = surface_width;
    *height = surface_height;
    return picture_fit;
}

// The game's screen is 640x480 in every mode: a larger surface only shows it scaled.
int platform_screen_width() { return PICTURE_WIDTH; }
int platform_screen_height() { return PICTURE_HEIGHT; }

int platform_key_held(int scancode) {
    return (scancode >= 0 && scancode < SCANCODE_COUNT) ? (key[scancode] ? 1 : 0) : 0;
}
int platform_key_waiting() {
    x_input_read_if_stalled();
    return keypressed() ? 1 : 0;
}
int platform_read_key() { return readkey() >> 8; }

int platform_create_sample(int len, int freq) {
    if (sample_count >= MAX_SAMPLES) return -1;
    SAMPLE* s = create_sample(8, 0, freq, len);
    if (!s) return -1;
    samples[sample_count] = s;
    return sample_count++;
}

unsigned char* platform_sample_data(int handle) {
    if (handle < 0 || handle >= sample_count) return nullptr;
    return static_cast<unsigned char*>(samples[handle]->data);
}

void platform_play_sample(int handle, int volume, int pan, int frequency, int loop) {
    if (handle < 0 || handle >= sample_count) return;
    play_sample(samples[handle], volume, pan, frequency, loop);
}

void platform_play_song(const SongData* song, int loop) {
    // A song without track bytes would keep the library's player looping inside its timer: play nothing.
    if (!song || !song->track[0].data || song->track[0].len <= 0) {
        play_midi(nullptr, FALSE);
        return;
    }
    // The player only reads the song's bytes; the record is constant data of the library's layout.
    play_midi(reinterpret_cast<MIDI*>(const_cast<SongData*>(song)), loop ? TRUE : FALSE);
}
void platform_pause_song() { midi_pause(); }
void platform_resume_song() { midi_resume(); }

// Drawing. Lines wait in a fixed vertex array and go to OpenGL together, in the order they were drawn, as one
// GL_LINES draw with a colour per point: before any other primitive, at a flush or a flip, and whenever the
// array is full. The picture is the one that a begin/end pair per line gives; only the calls are fewer.
// The quads and the disk are opaque (alpha 1), so blending them would only give back their own colour: they
// are drawn with blending off, which spares the renderer reading the screen under them, and it is back on after.
namespace {

constexpr int LINE_BATCH = 8192;       // lines held at most before they go to OpenGL: a whole frame, as a rule
GLfloat line_points[LINE_BATCH * 4];   // x, y of both ends of each waiting line
GLubyte line_colours[LINE_BATCH * 8];  // red, green, blue and an opaque alpha for both ends
int waiting_lines = 0;

// Hands the waiting lines to OpenGL and leaves the last one's colour current, as drawing it alone would.
void draw_waiting_lines() {
    if (waiting_lines == 0) return;
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, line_points);
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, line_colours);
    glDrawArrays(GL_LINES, 0, 2 * waiting_lines);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    const GLubyte* last = &line_colours[8 * (waiting_lines - 1)];
    glColor3ub(last[0], last[1], last[2]);
    waiting_lines = 0;
}

}  // namespace

void platform_clear() {
    draw_waiting_lines();
    // With a scaled picture the whole surface is cleared, so the bars beside it stay black in every buffer.
    if (picture_scaled) glDisable(GL_SCISSOR_TEST);
    glClear(GL_COLOR_BUFFER_BIT);
    if (picture_scaled) glEnable(GL_SCISSOR_TEST);
}

void platform_line(float x0, float y0, float x1, float y1, int red, int green, int blue) {
    if (waiting_lines == LINE_BATCH) draw_waiting_lines();
    GLfloat* p = &line_points[4 * waiting_lines];
    p[0] = x0;
    p[1] = y0;
    p[2] = x1;
    p[3] = y1;
    GLubyte* c = &line_colours[8 * waiting_lines];
    c[0] = c[4] = static_cast<GLubyte>(red);
    c[1] = c[5] = static_cast<GLubyte>(green);
    c[2] = c[6] = static_cast<GLubyte>(blue);
    c[3] = c[7] = 255;
    waiting_lines += 1;
}

void platform_quad(const float* c, int red, int green, int blue) {
    draw_waiting_lines();
    const GLboolean blending = glIsEnabled(GL_BLEND);
    if (blending) glDisable(GL_BLEND);
    glBegin(GL_QUADS);
    glColor3ub(static_cast<GLubyte>(red), static_cast<GLubyte>(green), static_cast<GLubyte>(blue));
    for (int i = 0; i < 4; i++) glVertex3f(c[2 * i], c[2 * i + 1], 0);
    glEnd();
    if (blending) glEnable(GL_BLEND);
}

void platform_points(int count, const float* p, float size, int red, int green, int blue) {
    draw_waiting_lines();
    glColor3ub(static_cast<GLubyte>(red), static_cast<GLubyte>(green), static_cast<GLubyte>(blue));
    glPointSize(size * picture_fit.scale);
    glBegin(GL_POINTS);
    for (int i = 0; i < count; i++) glVertex3f(p[2 * i], p[2 * i + 1], 0);
    glEnd();
}

void platform_disk(int x, int y, float inner, float outer, int slices, int loops, int red, int green, int blue) {
    draw_waiting_lines();
    if (!disk_quadric) disk_quadric = gluNewQuadric();  // made once, kept for the whole run
    if (!disk_quadric) return;
    glColor3ub(static_cast<GLubyte>(red), static_cast<GLubyte>(green), static_cast<GLubyte>(blue));
    glPushMatrix();
    glTranslatef(static_cast<float>(x), static_cast<float>(y), 0);
    const GLboolean blending = glIsEnabled(GL_BLEND);
    if (blending) glDisable(GL_BLEND);
    gluDisk(disk_quadric, inner, outer, slices, loops);
    if (blending) glEnable(GL_BLEND);
    glPopMatrix();
}

void platform_flush() {
    draw_waiting_lines();
    glFlush();
}

void platform_flip() {
    draw_waiting_lines();
    allegro_gl_flip();
    follow_the_window();
}

int platform_quit_requested() { return end_requested(); }

void platform_exit(int status) {
    // A window destroyed by another program ends the game as a lost display does.
    if (x_input_window_lost()) status = 1;
    x_input_leave();
    // With the background thread blocked (in a sound device that stopped taking sound), the library's shutdown
    // would wait for it for ever: put the video mode back and end here. A short wait first tells a blocked
    // thread from one that was only kept from running for a moment.
    for (int i = 0; i < 30 && library_up && x_input_stalled(); i++) usleep(10000);
    if (library_up && x_input_stalled()) {
        set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
        x_input_flush_output();
        std::fflush(nullptr);
        _exit(status);
    }
    std::exit(status);
}
