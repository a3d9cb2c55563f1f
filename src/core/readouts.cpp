// The status line's rolling digits: set-up at a new game, one roll step per logic step, and drawing.
#include "core/readouts.h"

#include "data/digit_models.h"
#include "gfx/model.h"

ScoreDigitCounter population_readout[POPULATION_DIGITS];
ScoreDigitCounter shield_readout[SHIELD_DIGITS];
ScoreDigitCounter energy_readout[ENERGY_DIGITS];

namespace {

constexpr int READOUT_COLOURS[3] = {224, 3, 252};  // packed red, blue, yellow by read-out index

// Sets up the digits of one read-out, the highest place value first.
void readout_init(ScoreDigitCounter* digits, int count, int readout_index) {
    int place = 1;
    for (int i = 1; i < count; i++) place *= 10;
    for (int i = 0; i < count; i++) {
        Entity* e = &digits[i];
        entity_init(e);
        e->kind = place;
        set_box_from_model(e, DIGIT_VERTICES, DIGIT_POINTS[0]);
        e->draw = digit_draw;
        e->timer = readout_index;
        place /= 10;
    }
}

}  // namespace

void readouts_init() {
    readout_init(population_readout, POPULATION_DIGITS, 0);
    readout_init(shield_readout, SHIELD_DIGITS, 1);
    readout_init(energy_readout, ENERGY_DIGITS, 2);
}

void readout_update(Entity* counter, const int& value) {
    // A digit that was never set up has no place value to divide by.
    if (counter->kind <= 0) return;
    // Truncating division: a negative value gives a target below 0, which the digit never reaches.
    const int target = (value / counter->kind) % 10;
    if (counter->state == target) return;
    if (counter->frame >= DIGIT_ROLL_STEPS - 1) {
        counter->frame = 0;
        counter->state = (counter->state == 9) ? 0 : counter->state + 1;
    } else {
        counter->frame += 1;
    }
}

void digit_draw(Entity* counter, int screen_x, int screen_y) {
    const int d = counter->state;
    if (d < 0 || d > 9) return;
    const int colour = (counter->timer == 0) ? READOUT_COLOURS[0]
                       : (counter->timer == 1) ? READOUT_COLOURS[1]
                                               : READOUT_COLOURS[2];
    draw_model_packed_colour(screen_x, screen_y, DIGIT_VERTICES, DIGIT_EDGE_COUNT[d], DIGIT_POINTS[d],
                             DIGIT_POINTS[(d + 1) % 10], DIGIT_EDGES[d], static_cast<float>(counter->frame) * 0.0625f,
                             colour);
}
