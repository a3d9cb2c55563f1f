// The title screen: the once-per-run intro captions and the main view.
#include "screens/title.h"

#include "screens/pages.h"

int intro_countdown = 719;

void title_tick() {
    if (intro_countdown != 0) {
        intro_countdown -= 1;
    } else {
        ticker_count += 1;
    }
}

void draw_title() {}
