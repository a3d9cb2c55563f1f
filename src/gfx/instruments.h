// The instrument layer over the play field: game-over sign, radar, world strip, altimeter, labels, prompts.
#pragma once

extern int high_altitude_count;   // drawn frames counted while the craft is above height 2000
extern int descend_prompt_timer;  // drawn frames for which the descend prompt still shows

// Draws every instrument in its order and runs the prompts' frame-counted timing.
void draw_instruments();
// Draws the radar: dashes for the awake objects near the craft and the arrow towards the pad.
void draw_radar();
// Draws the strip map of the whole world with the craft's marker.
void draw_world_strip();
// Draws the altimeter bar and its mark at height 800.
void draw_altimeter();
// Draws GAME above OVER at a screen position.
void draw_game_over(int x, int y);
// Draws DORUD above a down arrow at a screen position, blended between its two keyframes by t.
void draw_descend_prompt(int x, int y, float t);
// Draws an up arrow above PULL UP at a screen position, flickering with the logic clock.
void draw_pull_up(int x, int y);
// Draws the word POPULATION at a screen position.
void draw_population_label(int x, int y);
// Draws the word AMMO at a screen position.
void draw_ammo_label(int x, int y);
// Draws the word SHIELD at a screen position.
void draw_shield_label(int x, int y);
