// The status line's rolling digits: population, shield and energy read-outs.
#pragma once

#include "world/entity.h"

// One rolling digit: kind = place value, state = digit shown, frame = roll progress 0..15, timer = read-out index.
typedef Entity ScoreDigitCounter;

constexpr int POPULATION_DIGITS = 4;  // digits of the population read-out (1000 .. 1)
constexpr int SHIELD_DIGITS = 3;      // digits of the shield read-out (100 .. 1)
constexpr int ENERGY_DIGITS = 4;      // digits of the energy read-out (1000 .. 1)
constexpr int DIGIT_ROLL_STEPS = 16;  // logic steps one digit takes to roll into the next

extern ScoreDigitCounter population_readout[POPULATION_DIGITS];  // shows population, red
extern ScoreDigitCounter shield_readout[SHIELD_DIGITS];          // shows shield, blue
extern ScoreDigitCounter energy_readout[ENERGY_DIGITS];          // shows energy, yellow

// Sets up all eleven digits showing 0, with their place values, boxes, draw operation and read-out index.
void readouts_init();
// Rolls one digit a step towards its place of value (upwards only, wrapping 9 to 0).
void readout_update(Entity* counter, const int& value);
// Draws one digit, mid-roll blended towards the next digit's shape, in its read-out's colour.
void digit_draw(Entity* counter, int screen_x, int screen_y);
