// Line models of the player's craft and of its bombs.
#pragma once
#include "gfx/model.h"

constexpr int CRAFT_VERTICES = 32;  // points per keyframe of the craft
constexpr int CRAFT_EDGES = 35;     // lines per edge list of the craft
constexpr int BOMB_VERTICES = 5;    // points per keyframe of a bomb
constexpr int BOMB_EDGES = 6;       // lines per edge list of a bomb

extern const ModelVertex CRAFT_K1[CRAFT_VERTICES];  // flying pose, arms raised
extern const ModelVertex CRAFT_K2[CRAFT_VERTICES];  // flying pose, arms swung a little lower
extern const ModelVertex CRAFT_K3[CRAFT_VERTICES];  // the wreck lying on the ground
extern const ModelEdge CRAFT_E1[CRAFT_EDGES];       // body black, left lamp yellow, right lamp cyan
extern const ModelEdge CRAFT_E2[CRAFT_EDGES];       // body black, left lamp red, right lamp green

extern const ModelVertex BOMB_K1[BOMB_VERTICES];  // bomb seen edge-on: second fin folded flat
extern const ModelVertex BOMB_K2[BOMB_VERTICES];  // bomb turned: both fins spread
extern const ModelEdge BOMB_E1[BOMB_EDGES];       // front fin blue, back fin light blue
extern const ModelEdge BOMB_E2[BOMB_EDGES];       // the same lines as BOMB_E1
