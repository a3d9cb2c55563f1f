// The two fixed objects high above the start: the mother ship and the recharge pad below it.
#pragma once

#include "world/entity.h"

extern Entity mother_ship;   // the mother ship, drawn behind everything; nothing collides with it
extern Entity recharge_pad;  // the pad on which the craft rests and recharges

// Sets up the mother ship record: cleared, box from its first keyframe, drawn by mother_ship_draw.
Entity* mother_ship_spawn();
// One tick of the mother ship: its lights and eyes run through a 128-tick cycle.
void mother_ship_update();
// Draws the mother ship at its screen position in its current pose.
void mother_ship_draw(Entity* record, int screen_x, int screen_y);
// Sets up the recharge pad record: cleared, box from its keyframe, drawn by recharge_pad_draw.
Entity* recharge_pad_spawn();
// One tick of the recharge pad: it does nothing; its effects belong to the craft.
void recharge_pad_update();
// Draws the recharge pad at its screen position.
void recharge_pad_draw(Entity* record, int screen_x, int screen_y);
