// The ten rolling digit shapes of the status line: eight points each, numbered so one rolls into the next.
#include "data/digit_models.h"

namespace {

// A digit line; its colour is not used, the read-out draws every digit in its own packed colour.
constexpr ModelEdge stroke(int from, int to) { return {from, to, 0, 0, 0}; }

}  // namespace

// Each digit's points follow its strokes as one walk, so several points may rest on the same spot
// and spread out into the next digit's strokes while it rolls.
const ModelVertex DIGIT_POINTS[10][DIGIT_VERTICES] = {
    // 0: an eight-cornered oval, clockwise from the top left
    {{-9.0f, 24.0f}, {8.0f, 24.0f}, {15.0f, 13.0f}, {14.0f, -9.0f},
     {7.0f, -20.0f}, {-9.0f, -19.0f}, {-16.0f, -8.0f}, {-15.0f, 13.0f}},
    // 1: flag, upright and foot, each stroke walked there and back
    {{-9.0f, 13.0f}, {2.0f, 24.0f}, {2.0f, 4.0f}, {2.0f, -20.0f},
     {11.0f, -20.0f}, {-7.0f, -20.0f}, {2.0f, -20.0f}, {2.0f, 24.0f}},
    // 2: hook over the top, diagonal down to the foot, foot to the right, and back
    {{-13.0f, 15.0f}, {0.0f, 24.0f}, {14.0f, 12.0f}, {-16.0f, -20.0f},
     {15.0f, -20.0f}, {-16.0f, -20.0f}, {14.0f, 12.0f}, {0.0f, 24.0f}},
    // 3: top stroke, then two angular bays opening to the left, and back
    {{-14.0f, 22.0f}, {14.0f, 15.0f}, {-3.0f, 3.0f}, {15.0f, -8.0f},
     {-14.0f, -19.0f}, {15.0f, -8.0f}, {-3.0f, 3.0f}, {14.0f, 15.0f}},
    // 4: closed top: diagonal, crossbar through the upright, and the upright
    {{-5.0f, 9.0f}, {5.0f, 24.0f}, {5.0f, 9.0f}, {5.0f, -6.0f},
     {5.0f, -20.0f}, {5.0f, -6.0f}, {15.0f, -6.0f}, {-16.0f, -6.0f}},
    // 5: top bar, upright, an angular bay, and back
    {{-12.0f, 24.0f}, {14.0f, 24.0f}, {-12.0f, 24.0f}, {-14.0f, 4.0f},
     {15.0f, -5.0f}, {-15.0f, -18.0f}, {15.0f, -5.0f}, {-14.0f, 4.0f}},
    // 6: tail from the top right down into a four-cornered loop
    {{-6.0f, 12.0f}, {10.0f, 24.0f}, {-6.0f, 12.0f}, {-15.0f, -6.0f},
     {-4.0f, -20.0f}, {14.0f, -10.0f}, {1.0f, 3.0f}, {-15.0f, -6.0f}},
    // 7: serif, top bar and slanting stem, and back
    {{-15.0f, 16.0f}, {-15.0f, 24.0f}, {15.0f, 24.0f}, {4.0f, 2.0f},
     {-5.0f, -20.0f}, {4.0f, 2.0f}, {15.0f, 24.0f}, {-15.0f, 24.0f}},
    // 8: two diamonds meeting at the waist, crossing there
    {{-13.0f, 12.0f}, {0.0f, 24.0f}, {13.0f, 12.0f}, {0.0f, 1.0f},
     {-16.0f, -9.0f}, {0.0f, -20.0f}, {15.0f, -9.0f}, {0.0f, 1.0f}},
    // 9: diamond loop with a tail down from its right corner
    {{-14.0f, 12.0f}, {1.0f, 24.0f}, {14.0f, 11.0f}, {9.0f, -5.0f},
     {2.0f, -20.0f}, {9.0f, -5.0f}, {14.0f, 11.0f}, {0.0f, -1.0f}},
};

// Every point joined to the next, round the walk (the outline).
const ModelEdge DIGIT_0_EDGES[8] = {
    stroke(0, 1), stroke(1, 2), stroke(2, 3), stroke(3, 4), stroke(4, 5), stroke(5, 6), stroke(6, 7), stroke(7, 0),
};

// Every point joined to the next, round the walk.
const ModelEdge DIGIT_1_EDGES[8] = {
    stroke(0, 1), stroke(1, 2), stroke(2, 3), stroke(3, 4), stroke(4, 5), stroke(5, 6), stroke(6, 7), stroke(7, 0),
};

// Every point joined to the next, round the walk.
const ModelEdge DIGIT_2_EDGES[8] = {
    stroke(0, 1), stroke(1, 2), stroke(2, 3), stroke(3, 4), stroke(4, 5), stroke(5, 6), stroke(6, 7), stroke(7, 0),
};

// Every point joined to the next, round the walk.
const ModelEdge DIGIT_3_EDGES[8] = {
    stroke(0, 1), stroke(1, 2), stroke(2, 3), stroke(3, 4), stroke(4, 5), stroke(5, 6), stroke(6, 7), stroke(7, 0),
};

// Every point joined to the next, round the walk.
const ModelEdge DIGIT_4_EDGES[8] = {
    stroke(0, 1), stroke(1, 2), stroke(2, 3), stroke(3, 4), stroke(4, 5), stroke(5, 6), stroke(6, 7), stroke(7, 0),
};

// Every point joined to the next, round the walk.
const ModelEdge DIGIT_5_EDGES[8] = {
    stroke(0, 1), stroke(1, 2), stroke(2, 3), stroke(3, 4), stroke(4, 5), stroke(5, 6), stroke(6, 7), stroke(7, 0),
};

// The walk less one of its two passes over the top stroke of the tail.
const ModelEdge DIGIT_6_EDGES[7] = {
    stroke(1, 2), stroke(2, 3), stroke(3, 4), stroke(4, 5), stroke(5, 6), stroke(6, 7), stroke(7, 0),
};

// Every point joined to the next, round the walk.
const ModelEdge DIGIT_7_EDGES[8] = {
    stroke(0, 1), stroke(1, 2), stroke(2, 3), stroke(3, 4), stroke(4, 5), stroke(5, 6), stroke(6, 7), stroke(7, 0),
};

// The walk with the waist passed straight through: the two diagonals cross there.
const ModelEdge DIGIT_8_EDGES[6] = {
    stroke(0, 1), stroke(1, 2), stroke(2, 4), stroke(4, 5), stroke(5, 6), stroke(6, 0),
};

// The walk less one of its two passes over the upper stroke of the tail.
const ModelEdge DIGIT_9_EDGES[7] = {
    stroke(0, 1), stroke(1, 2), stroke(3, 4), stroke(4, 5), stroke(5, 6), stroke(6, 7), stroke(7, 0),
};

const ModelEdge* const DIGIT_EDGES[10] = {DIGIT_0_EDGES, DIGIT_1_EDGES, DIGIT_2_EDGES, DIGIT_3_EDGES,
                                          DIGIT_4_EDGES, DIGIT_5_EDGES, DIGIT_6_EDGES, DIGIT_7_EDGES,
                                          DIGIT_8_EDGES, DIGIT_9_EDGES};

const int DIGIT_EDGE_COUNT[10] = {8, 8, 8, 8, 8, 8, 7, 8, 6, 7};
