// The title screen: the once-per-run intro captions and the main view.
#pragma once

extern int intro_countdown;  // logic steps of the intro still to run; 0 once it is over

// One logic step of the title screen: the intro counts down, then the ticker counts.
void title_tick();
// Draws one frame of the title screen.
void draw_title();
