// Where the game's 640x480 picture goes on a screen of another size: its scale, place and the bars beside it.
#pragma once

constexpr int PICTURE_WIDTH = 640;   // the game's own screen, in the units every drawing uses
constexpr int PICTURE_HEIGHT = 480;

// The picture's place on a surface: its scale and its rectangle in surface pixels (origin top left).
struct ScreenFit {
    float scale;   // surface pixels per picture unit; also the width of a line and the size factor of points
    int x;         // left edge of the picture
    int y;         // top edge of the picture
    int width;     // picture width on the surface
    int height;    // picture height on the surface
};

// The picture filling a full screen of w x h: the largest scale that fits, centred, bars on the spare sides.
ScreenFit screen_fit_full(int w, int h);
// The whole factor of a window that still fits a desktop of w x h (at least 1, even on a smaller desktop).
int screen_fit_window_factor(int w, int h);
// The picture scaled by a whole factor, filling a window of exactly its size.
ScreenFit screen_fit_window(int factor);
// The rectangle's bottom edge counted from the surface's bottom, as OpenGL's viewport wants it.
int screen_fit_bottom(const ScreenFit& fit, int surface_height);
