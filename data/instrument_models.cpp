// Line models of the instrument pictures: the game-over sign, the altitude prompts and the read-out labels.
#include "data/instrument_models.h"

namespace {

// One line in each picture's colour; the pictures are drawn in one packed colour, the stored one is a reminder.
constexpr ModelEdge red(int from, int to) { return {from, to, 255, 0, 0}; }
constexpr ModelEdge dark_red(int from, int to) { return {from, to, 145, 0, 0}; }
constexpr ModelEdge dark_yellow(int from, int to) { return {from, to, 145, 145, 0}; }
constexpr ModelEdge dark_blue(int from, int to) { return {from, to, 0, 0, 170}; }

}  // namespace

// GAME above OVER; x from -162.3 to 164.7, y from -123.1 to 112.3.
const ModelVertex GAME_OVER_K1[GAME_OVER_VERTICES] = {
    // G (points 0..7)
    {-88.3f, 112.3f}, {-162.3f, 112.3f}, {-162.3f, 8.3f}, {-88.3f, 8.3f}, {-88.3f, 65.5f}, {-129.0f, 65.5f},
    {-142.3f, 28.3f}, {-142.3f, 92.3f},
    // A (points 8..13)
    {-38.3f, 112.3f}, {-0.3f, 8.3f}, {-23.3f, 8.3f}, {-38.3f, 45.7f}, {-53.3f, 8.3f}, {-76.3f, 8.3f},
    // M (points 14..21)
    {11.7f, 8.3f}, {11.7f, 112.3f}, {51.7f, 55.1f}, {91.7f, 112.3f}, {91.7f, 8.3f}, {71.7f, 76.9f},
    {51.7f, 18.7f}, {31.7f, 76.9f},
    // E (points 22..28)
    {103.7f, 112.3f}, {164.7f, 112.3f}, {123.7f, 83.3f}, {152.5f, 60.3f}, {123.7f, 37.3f}, {164.7f, 8.3f},
    {103.7f, 8.3f},
    // O (points 29..34)
    {-143.1f, -19.1f}, {-107.5f, -19.1f}, {-88.3f, -71.1f}, {-107.5f, -123.1f}, {-143.1f, -123.1f}, {-162.3f, -71.1f},
    // V (points 35..40)
    {-76.3f, -19.1f}, {-53.3f, -19.1f}, {-38.3f, -87.7f}, {-23.3f, -19.1f}, {-0.3f, -19.1f}, {-38.3f, -123.1f},
    // E (points 41..47)
    {11.7f, -19.1f}, {72.7f, -19.1f}, {31.7f, -48.1f}, {60.5f, -71.1f}, {31.7f, -94.1f}, {72.7f, -123.1f},
    {11.7f, -123.1f},
    // R (points 48..55)
    {84.7f, -123.1f}, {84.7f, -19.1f}, {164.7f, -51.3f}, {118.3f, -78.4f}, {164.7f, -123.1f}, {139.7f, -123.1f},
    {104.7f, -91.9f}, {104.7f, -123.1f},
};

// Each letter one closed outline, in point order.
const ModelEdge GAME_OVER_E1[GAME_OVER_EDGES] = {
    red(0, 1), red(1, 2), red(2, 3), red(3, 4), red(4, 5), red(5, 6), red(6, 7), red(7, 0), red(8, 9), red(9, 10),
    red(10, 11), red(11, 12), red(12, 13), red(13, 8), red(14, 15), red(15, 16), red(16, 17), red(17, 18),
    red(18, 19), red(19, 20), red(20, 21), red(21, 14), red(22, 23), red(23, 24), red(24, 25), red(25, 26),
    red(26, 27), red(27, 28), red(28, 22), red(29, 30), red(30, 31), red(31, 32), red(32, 33), red(33, 34),
    red(34, 29), red(35, 36), red(36, 37), red(37, 38), red(38, 39), red(39, 40), red(40, 35), red(41, 42),
    red(42, 43), red(43, 44), red(44, 45), red(45, 46), red(46, 47), red(47, 41), red(48, 49), red(49, 50),
    red(50, 51), red(51, 52), red(52, 53), red(53, 54), red(54, 55), red(55, 48),
};

// Broad arrow with its point at y -58, letters standing 48 to 89 high.
const ModelVertex DESCEND_K1[DESCEND_VERTICES] = {
    // arrow (points 0..6)
    {-3.5f, -58.0f}, {40.0f, -10.0f}, {15.0f, -10.0f}, {15.0f, 38.0f}, {-14.0f, 38.0f}, {-14.0f, -10.0f},
    {-47.0f, -10.0f},
    // D (points 7..9)
    {-73.0f, 48.0f}, {-73.0f, 89.0f}, {-49.0f, 68.5f},
    // O (points 10..13)
    {-38.8f, 68.2f}, {-26.8f, 47.5f}, {-14.8f, 68.2f}, {-26.8f, 89.0f},
    // R (points 14..19)
    {-4.5f, 48.0f}, {-4.5f, 88.5f}, {19.5f, 76.3f}, {-4.5f, 65.8f}, {6.3f, 70.7f}, {19.5f, 48.0f},
    // U (points 20..23)
    {29.8f, 88.0f}, {30.9f, 48.5f}, {52.5f, 48.5f}, {53.8f, 88.0f},
    // D (points 24..26)
    {64.0f, 48.0f}, {64.0f, 88.5f}, {88.0f, 68.2f},
};

// Narrow arrow with its point at y -60, letters squashed to tops between 72.9 and 79.6; every letter keeps its x.
const ModelVertex DESCEND_K2[DESCEND_VERTICES] = {
    // arrow (points 0..6)
    {0.0f, -60.0f}, {30.0f, -22.0f}, {10.0f, -22.0f}, {10.0f, 42.0f}, {-7.0f, 42.0f}, {-7.0f, -22.0f},
    {-30.0f, -22.0f},
    // D (points 7..9)
    {-73.0f, 50.5f}, {-73.0f, 79.6f}, {-49.0f, 65.0f},
    // O (points 10..13)
    {-38.8f, 63.4f}, {-26.8f, 51.0f}, {-14.8f, 63.4f}, {-26.8f, 75.8f},
    // R (points 14..19)
    {-4.5f, 50.0f}, {-4.5f, 72.9f}, {19.5f, 66.0f}, {-4.5f, 60.1f}, {6.3f, 62.8f}, {19.5f, 50.0f},
    // U (points 20..23)
    {29.8f, 75.5f}, {30.9f, 51.5f}, {52.5f, 51.5f}, {53.8f, 75.5f},
    // D (points 24..26)
    {64.0f, 50.5f}, {64.0f, 79.0f}, {88.0f, 64.8f},
};

// The arrow's outline, then the letters: D and O closed, R a bowl with its leg, U open, D closed.
const ModelEdge DESCEND_E1[DESCEND_EDGES] = {
    red(0, 1), red(1, 2), red(2, 3), red(3, 4), red(4, 5), red(5, 6), red(6, 0), red(7, 8), red(8, 9), red(9, 7),
    red(10, 11), red(11, 12), red(12, 13), red(13, 10), red(14, 15), red(15, 16), red(16, 17), red(18, 19),
    red(20, 21), red(21, 22), red(22, 23), red(24, 25), red(25, 26), red(26, 24),
};

// Arrow from y 8 to its point at 75, PULL UP below it from -17 to 0.
const ModelVertex PULL_UP_K1[PULL_UP_VERTICES] = {
    // arrow (points 0..6)
    {4.5f, 75.0f}, {33.5f, 39.0f}, {14.5f, 39.0f}, {14.5f, 8.0f}, {-5.5f, 8.0f}, {-5.5f, 39.0f},
    {-24.5f, 39.0f},
    // P (points 7..10)
    {-39.0f, -17.0f}, {-39.0f, 0.0f}, {-29.3f, -4.6f}, {-39.0f, -9.3f},
    // U (points 11..14)
    {-25.0f, 0.0f}, {-24.5f, -17.0f}, {-16.0f, -17.0f}, {-15.4f, 0.0f},
    // L (points 15..17)
    {-11.1f, 0.0f}, {-11.1f, -17.0f}, {-2.5f, -17.0f},
    // L (points 18..20)
    {1.8f, 0.0f}, {1.8f, -17.0f}, {10.4f, -17.0f},
    // U (points 21..24)
    {24.4f, 0.0f}, {25.0f, -17.0f}, {33.5f, -17.0f}, {34.0f, 0.0f},
    // P (points 25..28)
    {38.3f, -17.0f}, {38.3f, 0.0f}, {48.0f, -4.6f}, {38.3f, -9.3f},
};

// The arrow's outline, then the letters.
const ModelEdge PULL_UP_E1[PULL_UP_EDGES] = {
    red(0, 1), red(1, 2), red(2, 3), red(3, 4), red(4, 5), red(5, 6), red(6, 0), red(7, 8), red(8, 9), red(9, 10),
    red(11, 12), red(12, 13), red(13, 14), red(15, 16), red(16, 17), red(18, 19), red(19, 20), red(21, 22),
    red(22, 23), red(23, 24), red(25, 26), red(26, 27), red(27, 28),
};

// POPULATION; x from -41.2 to 47.6, y from -6.9 to 10.6; the L's foot runs on into the A's left foot.
const ModelVertex POPULATION_LABEL_K1[POPULATION_LABEL_VERTICES] = {
    // P (points 0..3)
    {-41.2f, -6.9f}, {-41.2f, 1.2f}, {-41.2f, 10.6f}, {-34.5f, 6.0f},
    // O (points 4..7)
    {-31.5f, 1.8f}, {-28.0f, -6.9f}, {-24.4f, 1.8f}, {-28.0f, 10.6f},
    // P (points 8..11)
    {-21.4f, -6.9f}, {-21.4f, 1.2f}, {-21.4f, 10.6f}, {-14.7f, 6.0f},
    // U (points 12..16)
    {-11.7f, 10.6f}, {-11.7f, -3.1f}, {-8.2f, -6.9f}, {-4.8f, -3.1f}, {-4.8f, 10.6f},
    // L (points 17..19)
    {-1.8f, 10.6f}, {-1.8f, -6.9f}, {6.9f, -6.9f},
    // A, its left foot being the L's point 19 (points 20..23)
    {8.8f, 0.4f}, {10.7f, 10.6f}, {12.6f, 0.4f}, {14.4f, -6.9f},
    // T (points 24..27)
    {17.5f, 10.6f}, {21.0f, 10.6f}, {24.5f, 10.6f}, {21.0f, -6.9f},
    // I (points 28..29)
    {27.6f, -6.9f}, {27.6f, 10.6f},
    // O (points 30..33)
    {30.6f, 1.8f}, {34.1f, -6.9f}, {37.7f, 1.8f}, {34.1f, 10.6f},
    // N (points 34..37)
    {40.7f, -6.9f}, {40.7f, 10.6f}, {47.6f, -6.9f}, {47.6f, 10.6f},
};

// Letter by letter, left to right.
const ModelEdge POPULATION_LABEL_E1[POPULATION_LABEL_EDGES] = {
    dark_red(0, 1), dark_red(1, 2), dark_red(2, 3), dark_red(3, 1), dark_red(4, 5), dark_red(5, 6), dark_red(6, 7),
    dark_red(7, 4), dark_red(8, 9), dark_red(9, 10), dark_red(10, 11), dark_red(11, 9), dark_red(12, 13),
    dark_red(13, 14), dark_red(14, 15), dark_red(15, 16), dark_red(17, 18), dark_red(18, 19), dark_red(19, 20),
    dark_red(20, 21), dark_red(21, 22), dark_red(22, 23), dark_red(20, 22), dark_red(24, 25), dark_red(25, 26),
    dark_red(25, 27), dark_red(28, 29), dark_red(30, 31), dark_red(31, 32), dark_red(32, 33), dark_red(33, 30),
    dark_red(34, 35), dark_red(35, 36), dark_red(36, 37),
};

// AMMO; x from -30.3 to 22.2, y from -6.4 to 13.4.
const ModelVertex AMMO_LABEL_K1[AMMO_LABEL_VERTICES] = {
    // A (points 0..4)
    {-30.3f, -6.4f}, {-27.4f, 1.9f}, {-24.5f, 13.4f}, {-21.7f, 1.9f}, {-18.8f, -6.4f},
    // M (points 5..9)
    {-16.5f, -6.4f}, {-16.5f, 13.4f}, {-10.7f, -0.5f}, {-5.0f, 13.4f}, {-5.0f, -6.4f},
    // M (points 10..14)
    {-2.6f, -6.4f}, {-2.6f, 13.4f}, {3.1f, -0.5f}, {8.9f, 13.4f}, {8.9f, -6.4f},
    // O (points 15..18)
    {11.2f, 3.5f}, {16.7f, -6.4f}, {22.2f, 3.5f}, {16.7f, 13.4f},
};

// Letter by letter, left to right.
const ModelEdge AMMO_LABEL_E1[AMMO_LABEL_EDGES] = {
    dark_yellow(0, 1), dark_yellow(1, 2), dark_yellow(2, 3), dark_yellow(3, 4), dark_yellow(1, 3),
    dark_yellow(5, 6), dark_yellow(6, 7), dark_yellow(7, 8), dark_yellow(8, 9), dark_yellow(10, 11),
    dark_yellow(11, 12), dark_yellow(12, 13), dark_yellow(13, 14), dark_yellow(15, 16), dark_yellow(16, 17),
    dark_yellow(17, 18), dark_yellow(18, 15),
};

// SHIELD; x from -27.6 to 31.0, y from -7.7 to 11.6; the E's foot runs on into the L and the L's into the D.
const ModelVertex SHIELD_LABEL_K1[SHIELD_LABEL_VERTICES] = {
    // S (points 0..3)
    {-18.4f, 11.6f}, {-27.6f, 4.3f}, {-18.4f, -0.4f}, {-27.6f, -7.7f},
    // H (points 4..9)
    {-15.4f, 11.6f}, {-15.4f, -7.7f}, {-15.4f, 2.0f}, {-6.1f, 2.0f}, {-6.1f, 11.6f}, {-6.1f, -7.7f},
    // I (points 10..11)
    {-3.1f, -7.7f}, {-3.1f, 11.6f},
    // E (points 12..17)
    {8.2f, 11.6f}, {-0.1f, 11.6f}, {-0.1f, 2.0f}, {6.5f, 2.0f}, {-0.1f, -7.7f}, {11.2f, -7.7f},
    // L, its corner being the E's point 17 (points 18..19)
    {11.2f, 11.6f}, {21.8f, -7.7f},
    // D, its upright rising from the L's point 19 (points 20..21)
    {21.8f, 11.6f}, {31.0f, 2.0f},
};

// Letter by letter, left to right.
const ModelEdge SHIELD_LABEL_E1[SHIELD_LABEL_EDGES] = {
    dark_blue(0, 1), dark_blue(1, 2), dark_blue(2, 3), dark_blue(4, 5), dark_blue(6, 7), dark_blue(8, 9),
    dark_blue(10, 11), dark_blue(12, 13), dark_blue(13, 14), dark_blue(14, 15), dark_blue(14, 16),
    dark_blue(16, 17), dark_blue(18, 17), dark_blue(17, 19), dark_blue(19, 20), dark_blue(20, 21),
    dark_blue(21, 19),
};
