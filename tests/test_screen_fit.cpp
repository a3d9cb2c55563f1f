// The picture's fit on screens of other sizes: full-screen scale and bars, and the whole-factor window.
#include <gtest/gtest.h>

#include "platform/screen_fit.h"

namespace {

TEST(ScreenFit, FullScreenFillsTheLimitingSideCentredWithBars) {
    struct Case { int w, h; float scale; int x, y, width, height; };
    const Case cases[] = {
        {640, 480, 1.0f, 0, 0, 640, 480},          // the picture's own mode: nothing moves
        {1920, 1080, 2.25f, 240, 0, 1440, 1080},   // wide: bars left and right
        {1366, 768, 1.6f, 171, 0, 1024, 768},
        {3840, 2160, 4.5f, 480, 0, 2880, 2160},
        {1280, 1024, 2.0f, 0, 32, 1280, 960},      // taller than 4:3: bars above and below
        {1024, 768, 1.6f, 0, 0, 1024, 768},
        {800, 600, 1.25f, 0, 0, 800, 600},
        {0, 0, 1.0f, 0, 0, 640, 480},              // nothing known of the screen: the picture as it is
    };
    for (const Case& c : cases) {
        const ScreenFit fit = screen_fit_full(c.w, c.h);
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        EXPECT_FLOAT_EQ(fit.scale, c.scale);
        EXPECT_EQ(fit.x, c.x);
        EXPECT_EQ(fit.y, c.y);
        EXPECT_EQ(fit.width, c.width);
        EXPECT_EQ(fit.height, c.height);
        if (c.w > 0) {
            // Centred: the two bars differ by a pixel at most, and the picture never leaves the screen.
            EXPECT_LE(c.w - fit.width - 2 * fit.x, 1);
            EXPECT_LE(c.h - fit.height - 2 * fit.y, 1);
            EXPECT_EQ(screen_fit_bottom(fit, c.h), c.h - fit.y - fit.height);
        }
    }
}

TEST(ScreenFit, WindowTakesTheLargestWholeFactorThatFits) {
    struct Case { int w, h, factor; };
    const Case cases[] = {
        {1024, 768, 1}, {1920, 1080, 2}, {1280, 960, 2}, {1279, 960, 1}, {3840, 2160, 4},
        {2560, 1440, 3}, {640, 480, 1}, {320, 200, 1},  // a desktop smaller than the picture still gets it whole
    };
    for (const Case& c : cases) {
        EXPECT_EQ(screen_fit_window_factor(c.w, c.h), c.factor) << c.w << "x" << c.h;
    }
    const ScreenFit fit = screen_fit_window(2);
    EXPECT_FLOAT_EQ(fit.scale, 2.0f);
    EXPECT_EQ(fit.width, 1280);
    EXPECT_EQ(fit.height, 960);
    EXPECT_EQ(fit.x, 0);
    EXPECT_EQ(fit.y, 0);
}

}  // namespace
