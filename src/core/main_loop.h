// The program's top-level state, its clocks, the global keys and the fixed-step main loop.
#pragma once

#include <atomic>

// The two top-level states of the program.
enum GameState { title = 0, playing = 1 };

// The clocks count up to this and start again from 0 (after 413 days), instead of overflowing. It is a multiple
// of 9875712 = 256 x 501 x 7 x 11, the least common multiple of every period the pictures take from the logic
// clock (8, 16 x 4, 256 and 501 on the title, 4, 7 and 33 in the instruments), so they run on without a jump.
constexpr int CLOCK_PERIOD = 217 * 9875712;

extern int game_state;             // the current GameState
extern std::atomic<int> timer_ticks;  // ticks counted by the 60 Hz timer since it was installed, modulo CLOCK_PERIOD
extern int logic_clock;            // logic steps run since the loop started, modulo CLOCK_PERIOD; the animation clock
extern int sound_on;               // set once at start-up; gates every song start and sound effect
extern int drawn_at;               // logic_clock when the last frame was drawn
extern int exit_requested;         // 1 once the program is to end
extern int exit_status;            // the status it ends with

// How many ticks the clock value later is ahead of earlier, across the wrap: within -CLOCK_PERIOD/2..CLOCK_PERIOD/2.
int clock_ahead(int later, int earlier);
// The timer callback: counts one tick.
void timer_tick();
// Handles one typed key by its scancode; returns 1 when it started a new game (the step ends there).
int handle_key(int scancode);
// Prepares the loop: the logic clock starts at the tick count; ticks counted so far are not caught up.
void main_loop_start();
// Runs one pass of the loop: the logic steps that are due, then at most one frame; 0 once the program is to end.
int main_loop_pass();
// Runs one logic step: the keys typed, then the title's or the game's step, then the clock.
void logic_step();
