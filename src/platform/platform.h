// What the game needs of the machine, in the game's own terms: display, keys, clock, sound, primitives.
#pragma once

struct SongData;

// Scancodes of the keys the game reads (the keyboard library's own numbering).
constexpr int SCANCODE_M = 13;
constexpr int SCANCODE_ESC = 59;
constexpr int SCANCODE_ENTER = 67;
constexpr int SCANCODE_LEFT = 82;
constexpr int SCANCODE_RIGHT = 83;
constexpr int SCANCODE_UP = 84;
constexpr int SCANCODE_DOWN = 85;
constexpr int SCANCODE_RCONTROL = 118;
constexpr int SCANCODE_COUNT = 128;  // size of the held-key table

// Brings up the library and the 640x480 OpenGL mode (full screen, else a window); 0 when none could be had.
int platform_open_display();
// Tells the player why the game cannot run (standard error, and the library's message box when it has a display).
void platform_report_failure(const char* text);
// Installs the keyboard, the mouse and the timer, then calls tick per_second times a second.
void platform_install_input_and_timer(void (*tick)(), int per_second);
// Sets the fixed drawing state: blending, no depth test, a 640x480 pixel projection with y down, smoothing.
void platform_set_drawing_state();
// Installs the sound system with automatic driver detection.
void platform_install_sound();
// Screen width in pixels of the current graphics mode.
int platform_screen_width();
// Screen height in pixels of the current graphics mode.
int platform_screen_height();

// 1 while the key with this scancode is held down.
int platform_key_held(int scancode);
// 1 when a typed key waits in the key queue.
int platform_key_waiting();
// Takes the next typed key from the queue and returns its scancode.
int platform_read_key();

// Creates an unsigned 8-bit mono sample of len values at rate freq; returns its handle, or -1 when it cannot.
int platform_create_sample(int len, int freq);
// The writable data of a sample made by platform_create_sample, or null for an invalid handle.
unsigned char* platform_sample_data(int handle);
// Plays a sample (volume 0..255, pan 0..255, frequency in thousandths, loop 0/1); ignores invalid handles.
void platform_play_sample(int handle, int volume, int pan, int frequency, int loop);
// Stops the current song and starts song from its beginning, looping when loop is 1.
void platform_play_song(const SongData* song, int loop);
// Pauses the current song and silences its notes.
void platform_pause_song();
// Resumes the paused song where it stopped.
void platform_resume_song();

// Clears the colour buffer to black.
void platform_clear();
// Draws one line from (x0, y0) to (x1, y1) in an opaque colour, screen pixels, y down.
void platform_line(float x0, float y0, float x1, float y1, int red, int green, int blue);
// Draws one filled quad through four corners (x, y pairs in order) in an opaque colour.
void platform_quad(const float* corners, int red, int green, int blue);
// Draws count points (x, y pairs) of the given size in one colour, as one primitive; the size stays set.
void platform_points(int count, const float* points, float size, int red, int green, int blue);
// Draws a filled disk of radius outer (hole inner) with slices and loops, translated by (x, y).
void platform_disk(int x, int y, float inner, float outer, int slices, int loops, int red, int green, int blue);
// Hands everything drawn so far to the renderer.
void platform_flush();
// Shows the back buffer (the finished frame).
void platform_flip();

// 1 once the desktop has asked the game to end (its window closed, or a terminate or interrupt signal).
int platform_quit_requested();

// Ends the program with the given exit status.
[[noreturn]] void platform_exit(int status);
