// The status-line digits: set-up at a new game, rolling up one digit per sixteen steps, and their drawing.
#include <gtest/gtest.h>

#include <string>

#include "core/readouts.h"
#include "data/digit_models.h"
#include "platform/headless/headless.h"

namespace {

// Ties a read-out's name, used in failure traces, to its digit records and how many there are;
// index 0 of `digits` is the most significant digit.
struct Readout {
    const char* name;
    ScoreDigitCounter* digits;
    int count;
};

// The order here matters: `run_steps` pairs entry r with the r-th counter, and the set-up test
// expects each digit's `timer` to equal r.
const Readout READOUTS[3] = {
    {"population", population_readout, POPULATION_DIGITS},
    {"shield", shield_readout, SHIELD_DIGITS},
    {"energy", energy_readout, ENERGY_DIGITS},
};

// The number a read-out shows when every digit is read at its settled shape.
int shown(const Readout& r) {
    int n = 0;
    // Reads the digits left to right as decimal places; for example, states 2, 3, 4, 5 give 2345.
    for (int i = 0; i < r.count; i++) n = n * 10 + r.digits[i].state;
    return n;
}

// Runs logic steps, updating all eleven digits with the three counters as the world update does.
void run_steps(int steps, int population, int shield, int energy) {
    const int values[3] = {population, shield, energy};
    for (int s = 0; s < steps; s++) {
        for (int r = 0; r < 3; r++) {
            // Each digit is handed the whole counter value rather than its own digit, so it must
            // pick out its place itself.
            for (int i = 0; i < READOUTS[r].count; i++) readout_update(&READOUTS[r].digits[i], values[r]);
        }
    }
}

class Readouts : public ::testing::Test {
protected:
    void SetUp() override {
        // Both calls run before every test, so no digit state carries over from one test to the
        // next.
        headless_reset();
        readouts_init();
    }
};

TEST_F(Readouts, NewGameSetsEveryDigitToZeroWithItsPlaceValueAndReadout) {
    for (const Readout& r : READOUTS) {
        for (int i = 0; i < r.count; i++) {
            Entity& e = r.digits[i];
            // Fills each field with junk so the checks below prove that `readouts_init` writes
            // every one of them.
            e.state = 7;
            e.frame = 9;
            e.kind = 5;
            e.timer = 9;
            e.draw = nullptr;
        }
    }
    readouts_init();
    // The shield read-out has three digits, so its fourth entry is never read.
    const int places[3][4] = {{1000, 100, 10, 1}, {100, 10, 1, 0}, {1000, 100, 10, 1}};
    for (int r = 0; r < 3; r++) {
        for (int i = 0; i < READOUTS[r].count; i++) {
            SCOPED_TRACE(std::string(READOUTS[r].name) + " digit " + std::to_string(i));
            const Entity& e = READOUTS[r].digits[i];
            EXPECT_EQ(e.kind, places[r][i]);
            EXPECT_EQ(e.state, 0);
            EXPECT_EQ(e.frame, 0);
            // The timer holds the read-out's index in READOUTS: 0 for population, 1 for shield, 2
            // for energy.
            EXPECT_EQ(e.timer, r);
            EXPECT_EQ(e.draw, digit_draw);
            // The box of the digit-0 shape.
            EXPECT_FLOAT_EQ(e.box_left, -16);
            EXPECT_FLOAT_EQ(e.box_right, 15);
            EXPECT_FLOAT_EQ(e.box_top, 24);
            EXPECT_FLOAT_EQ(e.box_bottom, -20);
        }
    }
}

// For 1990 after 143 steps (8 × 16 + 15), each digit has rolled 8 times, so the nines reach only 8
// and the read-out shows 1880; one more step makes nine rolls and shows 1990.
TEST_F(Readouts, RollUpFromZeroOneDigitPerSixteenStepsShowingTheLastFourDigits) {
    const struct {
        int population, shield, energy, steps;
        int population_shown, shield_shown, energy_shown;
    } cases[] = {
        {1110, 0, 1000, 15, 0, 0, 0},
        {1110, 0, 1000, 16, 1110, 0, 1000},
        {1990, 100, 1000, 143, 1880, 100, 1000},  // the nines take nine rolls
        {1990, 100, 1000, 144, 1990, 100, 1000},
        {12345, 999, 9999, 144, 2345, 999, 9999},  // only the last four digits of a value
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("after " + std::to_string(c.steps) + " steps");
        readouts_init();
        run_steps(c.steps, c.population, c.shield, c.energy);
        EXPECT_EQ(shown(READOUTS[0]), c.population_shown);
        EXPECT_EQ(shown(READOUTS[1]), c.shield_shown);
        EXPECT_EQ(shown(READOUTS[2]), c.energy_shown);
    }
    // A digit that has arrived stays put.
    run_steps(100, 12345, 999, 9999);
    EXPECT_EQ(shown(READOUTS[0]), 2345);
    for (const Readout& r : READOUTS) {
        // A frame of 0 means the digit is not partway through a roll.
        for (int i = 0; i < r.count; i++) EXPECT_EQ(r.digits[i].frame, 0);
    }
}

TEST_F(Readouts, ADropRollsForwardThroughNineAndZero) {
    ScoreDigitCounter& units = energy_readout[3];
    // Eighty steps give the units digit five rolls, taking it from 0 to 5; the other energy digits
    // already match their target of 0.
    run_steps(5 * 16, 0, 0, 5);
    ASSERT_EQ(units.state, 5);
    int previous = units.state;
    // Going from 5 down to 4 rolls forward through 6, 7, 8, 9, 0, 1, 2 and 3, which is nine rolls,
    // or 144 steps.
    for (int step = 1; step <= 9 * 16; step++) {
        readout_update(&units, 4);
        if (units.state != previous) {
            EXPECT_EQ(units.state, (previous + 1) % 10) << "step " << step;
            EXPECT_EQ(step % 16, 0) << "step " << step;
        }
        // The digit reaches 4 on the last step and not on any earlier one.
        EXPECT_EQ(units.state == 4, step == 9 * 16) << "step " << step;
        previous = units.state;
    }
}

TEST_F(Readouts, DigitsOfANegativeValueRollWithoutEnd) {
    const struct {
        int shield;
        bool rolling[3];  // hundreds, tens, units
    } cases[] = {
        {-1, {false, false, true}},
        {-15, {false, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("shield " + std::to_string(c.shield));
        readouts_init();
        run_steps(1000, 0, c.shield, 0);
        for (int i = 0; i < SHIELD_DIGITS; i++) {
            SCOPED_TRACE("digit " + std::to_string(i));
            const Entity& e = shield_readout[i];
            // A digit that never settles has made 62 whole rolls by step 1000 (1000 / 16), so it
            // shows 2, and 8 steps into the next roll.
            EXPECT_EQ(e.state, c.rolling[i] ? (1000 / 16) % 10 : 0);
            EXPECT_EQ(e.frame, c.rolling[i] ? 1000 % 16 : 0);
        }
    }

    // A record that was never set up has no place value: it stays as it is rather than dividing by zero.
    Entity blank = {};
    // The blank record's kind, which is its place value, is 0.
    readout_update(&blank, 5);
    EXPECT_EQ(blank.state, 0);
    EXPECT_EQ(blank.frame, 0);
}

TEST_F(Readouts, EachReadoutDrawsItsDigitMorphingTowardsTheNext) {
    const struct {
        ScoreDigitCounter* digit;
        int state, frame;
        int red, green, blue;
    } cases[] = {
        {&population_readout[0], 3, 0, 255, 0, 0},   // settled: its own shape
        {&shield_readout[2], 9, 8, 0, 0, 255},       // halfway from 9 to 0
        {&energy_readout[1], 6, 4, 255, 255, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("digit " + std::to_string(c.state) + " frame " + std::to_string(c.frame));
        headless_reset();
        c.digit->state = c.state;
        c.digit->frame = c.frame;
        c.digit->draw(c.digit, 100, 25);
        const int d = c.state;
        // The frame sets how far the shape has blended: frame 8 gives t = 0.5, halfway.
        const float t = static_cast<float>(c.frame) / 16.0f;
        // The drawing makes one record per edge of the current digit's shape.
        ASSERT_EQ(headless_record_count(), DIGIT_EDGE_COUNT[d]);
        for (int e = 0; e < DIGIT_EDGE_COUNT[d]; e++) {
            const DrawRecord* r = headless_record(e);
            EXPECT_EQ(r->red, c.red);
            EXPECT_EQ(r->green, c.green);
            EXPECT_EQ(r->blue, c.blue);
            const float* xy = headless_coords() + r->first;
            const int ends[2] = {DIGIT_EDGES[d][e].from, DIGIT_EDGES[d][e].to};
            for (int k = 0; k < 2; k++) {
                const ModelVertex& a = DIGIT_POINTS[d][ends[k]];
                // The target shape wraps around, so a 9 blends toward the same vertex of digit 0.
                const ModelVertex& b = DIGIT_POINTS[(d + 1) % 10][ends[k]];
                EXPECT_NEAR(xy[2 * k], 100 + (1 - t) * a.x + t * b.x, 1e-4);
                // Vertex y is subtracted from the origin's y, so the model's y axis points the
                // opposite way to the screen's.
                EXPECT_NEAR(xy[2 * k + 1], 25 - ((1 - t) * a.y + t * b.y), 1e-4);
            }
        }
    }
}

}  // namespace
