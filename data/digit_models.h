// The ten rolling digit shapes of the status line: eight points each, numbered so one rolls into the next.
#pragma once
#include "gfx/model.h"

constexpr int DIGIT_VERTICES = 8;  // points of every digit shape; digit 0 spans x -16..15, y -20..24

// Points of the digits 0..9; point k of a digit moves to point k of the next digit during a roll.
extern const ModelVertex DIGIT_POINTS[10][DIGIT_VERTICES];

extern const ModelEdge DIGIT_0_EDGES[8];  // lines of the digit 0
extern const ModelEdge DIGIT_1_EDGES[8];  // lines of the digit 1
extern const ModelEdge DIGIT_2_EDGES[8];  // lines of the digit 2
extern const ModelEdge DIGIT_3_EDGES[8];  // lines of the digit 3
extern const ModelEdge DIGIT_4_EDGES[8];  // lines of the digit 4
extern const ModelEdge DIGIT_5_EDGES[8];  // lines of the digit 5
extern const ModelEdge DIGIT_6_EDGES[7];  // lines of the digit 6
extern const ModelEdge DIGIT_7_EDGES[8];  // lines of the digit 7
extern const ModelEdge DIGIT_8_EDGES[6];  // lines of the digit 8
extern const ModelEdge DIGIT_9_EDGES[7];  // lines of the digit 9

// Lines of each digit, indexed by the digit.
extern const ModelEdge* const DIGIT_EDGES[10];
// Number of lines of each digit: 8, 8, 8, 8, 8, 8, 7, 8, 6, 7.
extern const int DIGIT_EDGE_COUNT[10];
