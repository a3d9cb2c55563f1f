// Where the game's 640x480 picture goes on a screen of another size: the sums, apart from any library.
#include "platform/screen_fit.h"

ScreenFit screen_fit_full(int w, int h) {
    if (w <= 0 || h <= 0) return {1.0f, 0, 0, PICTURE_WIDTH, PICTURE_HEIGHT};
    // The limiting side fills the screen exactly; the other side is rounded to whole pixels.
    ScreenFit fit{};
    if (static_cast<long>(w) * PICTURE_HEIGHT >= static_cast<long>(h) * PICTURE_WIDTH) {
        fit.scale = static_cast<float>(h) / PICTURE_HEIGHT;
        fit.height = h;
        fit.width = static_cast<int>((static_cast<long>(h) * PICTURE_WIDTH * 2 + PICTURE_HEIGHT) / (2 * PICTURE_HEIGHT));
    } else {
        fit.scale = static_cast<float>(w) / PICTURE_WIDTH;
        fit.width = w;
        fit.height = static_cast<int>((static_cast<long>(w) * PICTURE_HEIGHT * 2 + PICTURE_WIDTH) / (2 * PICTURE_WIDTH));
    }
    fit.x = (w - fit.width) / 2;
    fit.y = (h - fit.height) / 2;
    return fit;
}

int screen_fit_window_factor(int w, int h) {
    const int across = w / PICTURE_WIDTH;
    const int down = h / PICTURE_HEIGHT;
    const int factor = across < down ? across : down;
    return factor < 1 ? 1 : factor;
}

ScreenFit screen_fit_window(int factor) {
    if (factor < 1) factor = 1;
    return {static_cast<float>(factor), 0, 0, PICTURE_WIDTH * factor, PICTURE_HEIGHT * factor};
}

int screen_fit_bottom(const ScreenFit& fit, int surface_height) { return surface_height - fit.y - fit.height; }
