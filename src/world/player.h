// The player's craft: thrust, bombs, ground and pad contact, waking the grid, ramming, and the wreck.
#pragma once

#include "world/entity.h"

extern Entity player;  // the craft

// Sets up the craft record: cleared, box from its first keyframe, drawn by player_draw; the caller places it.
Entity* player_spawn();
// One tick of the craft: the wreck's sinking, or the keys, movement, contacts, waking and ramming in flight.
void player_update();
// Draws the craft at its screen position in its flying or wrecked pose.
void player_draw(Entity* record, int screen_x, int screen_y);
