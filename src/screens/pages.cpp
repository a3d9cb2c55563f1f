// The page texts: the story ticker of the title screen and the credits page of a won game.
#include "screens/pages.h"

int credits_scroll = 0;
int ticker_count = 0;

void story_reset() {}
void draw_ticker() {}
void draw_credits() {}
