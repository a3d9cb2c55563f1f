// The game itself: a new game, the logic step of play, the order of the world's updates, the end phase.
#pragma once

constexpr int STAR_COUNT = 100;  // stars of the star field
constexpr int END_TIMER_LIMIT = 1 << 30;  // the end phase's counts stop here instead of overflowing

extern int population;            // lifeforms left; the game is won when it is 0 or less
extern int energy;                // the craft's bomb energy
extern int shield;                // the craft's strength divided by 10
extern int end_timer;             // end-phase steps run; 0 while the game is on
extern float star_x[STAR_COUNT];  // the stars' world x
extern float star_y[STAR_COUNT];  // the stars' world y

// Builds a fresh world and resets every counter of a game.
void new_game();
// One logic step of play: the star, the shield and the world while the game is on; else the end phase.
void game_tick();
// Updates the craft, the ship, the pad, the read-outs, the bombs and the awake ground objects, in that order.
void world_update();
