// The title screen: the once-per-run intro captions and the main view with its dove and story ticker.
#pragma once

extern int intro_countdown;  // logic steps of the intro still to run; 0 once it is over
extern int dove_wait;        // drawn frames until the dove's next pass starts; 0 while it flies
extern float dove_x;         // the dove's screen x in pixels
extern float dove_y;         // the dove's screen y in pixels, drifting with the clock's sine
extern int dove_dir;         // +1 flying right, -1 flying left

// One logic step of the title screen: the intro counts down, then the ticker counts.
void title_tick();
// Draws one frame of the title screen: the intro view while it runs, else the main view.
void draw_title();
// Draws the dove at a screen position facing dir (nothing for 0), wing phase 0..3 blended by t.
void draw_dove(int x, int y, int dir, int phase, float t);
// Draws the colour-cycling start prompt at a screen position.
void draw_start_logo(int x, int y);
// Draws the title lettering at a screen position.
void draw_title_logo(int x, int y);
// Draws the ruined skyline at a screen position.
void draw_skyline(int x, int y);
