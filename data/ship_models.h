// Line models of the mother ship and of the recharge pad.
#pragma once
#include "gfx/model.h"

constexpr int SHIP_VERTICES = 27;  // points per keyframe of the mother ship
constexpr int SHIP_EDGES = 27;     // lines per edge list of the mother ship
constexpr int PAD_VERTICES = 16;   // points of the recharge pad
constexpr int PAD_EDGES = 19;      // lines of the recharge pad

extern const ModelVertex SHIP_K1[SHIP_VERTICES];  // mother ship, eyes in their first turn
extern const ModelVertex SHIP_K2[SHIP_VERTICES];  // mother ship, eyes turned (only the eye points differ)
extern const ModelEdge SHIP_E1[SHIP_EDGES];       // rim lights yellow, hull green, eyes orange
extern const ModelEdge SHIP_E2[SHIP_EDGES];       // rim lights dark, hull green, eyes pale yellow

extern const ModelVertex PAD_K1[PAD_VERTICES];  // the recharge pad's only pose
extern const ModelEdge PAD_E1[PAD_EDGES];       // deck red, outline green, corners and bolt orange
