// The page texts: the story ticker of the title screen and the credits page of a won game.
#pragma once

extern int credits_scroll;  // logic steps since the credits began to move
extern int ticker_count;    // logic steps since the ticker's last line change

// Joins the story, rewinds the ticker and cuts its first line.
void story_reset();
// Steps and draws the story ticker along the bottom edge; once per drawn frame of the title's main view.
void draw_ticker();
// Clears the screen and draws the credits page scrolled by credits_scroll.
void draw_credits();
