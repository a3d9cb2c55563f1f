// Line models of the ground population: humans, gliders, broad-leaved trees, fir trees and buildings.
#pragma once
#include "gfx/model.h"

// Human: a stick figure facing +x, feet on the ground line.
constexpr int HUMAN_VERTICES = 23;  // points per keyframe of the human
constexpr int HUMAN_EDGES = 22;     // lines per edge list of the human
extern const ModelVertex HUMAN_K1[HUMAN_VERTICES];  // walking: leading foot striking the ground
extern const ModelVertex HUMAN_K2[HUMAN_VERTICES];  // walking: trailing leg passing the standing one
extern const ModelVertex HUMAN_K3[HUMAN_VERTICES];  // walking: other foot striking the ground
extern const ModelVertex HUMAN_K4[HUMAN_VERTICES];  // walking: first leg passing
extern const ModelVertex HUMAN_K5[HUMAN_VERTICES];  // reeling back with the arms thrown up
extern const ModelVertex HUMAN_K6[HUMAN_VERTICES];  // lying flat on its back
extern const ModelEdge HUMAN_E1[HUMAN_EDGES];  // all lines black
extern const ModelEdge (&HUMAN_E2)[HUMAN_EDGES];  // same lines as E1
extern const ModelEdge (&HUMAN_E3)[HUMAN_EDGES];  // same lines as E1
extern const ModelEdge (&HUMAN_E4)[HUMAN_EDGES];  // same lines as E1
extern const ModelEdge (&HUMAN_E5)[HUMAN_EDGES];  // same lines as E1
extern const ModelEdge (&HUMAN_E6)[HUMAN_EDGES];  // same lines as E1

// Glider: a rider hanging under a delta wing, flying towards +x.
constexpr int GLIDER_VERTICES = 20;  // points per keyframe of the glider
constexpr int GLIDER_EDGES = 18;     // lines per edge list of the glider
extern const ModelVertex GLIDER_K1[GLIDER_VERTICES];  // flying: wing level, legs trailing
extern const ModelVertex GLIDER_K2[GLIDER_VERTICES];  // flying: wing pitched up, rider swung back, legs apart
extern const ModelVertex GLIDER_K3[GLIDER_VERTICES];  // crumpled wreck lying on the ground
extern const ModelEdge GLIDER_E1[GLIDER_EDGES];  // all lines black
extern const ModelEdge (&GLIDER_E2)[GLIDER_EDGES];  // same lines as E1
extern const ModelEdge (&GLIDER_E3)[GLIDER_EDGES];  // same lines as E1

// Broad-leaved tree: a trunk with boughs under a broad crown, falling towards +x.
constexpr int TREE_VERTICES = 16;  // points per keyframe of the broad-leaved tree
constexpr int TREE_EDGES = 21;     // lines per edge list of the broad-leaved tree
extern const ModelVertex TREE_K1[TREE_VERTICES];  // standing
extern const ModelVertex TREE_K2[TREE_VERTICES];  // tipping over
extern const ModelVertex TREE_K3[TREE_VERTICES];  // lying on the ground
extern const ModelEdge TREE_E1[TREE_EDGES];  // trunk and boughs brown, crown green, its underside darker
extern const ModelEdge TREE_E2[TREE_EDGES];  // the same lines, all black
extern const ModelEdge (&TREE_E3)[TREE_EDGES];  // the same lines as E2, all black

// Fir tree: a layered conifer on a short trunk, falling towards +x.
constexpr int FIR_VERTICES = 25;  // points per keyframe of the fir tree
constexpr int FIR_EDGES = 22;     // lines per edge list of the fir tree
extern const ModelVertex FIR_K1[FIR_VERTICES];  // standing
extern const ModelVertex FIR_K2[FIR_VERTICES];  // tipping over
extern const ModelVertex FIR_K3[FIR_VERTICES];  // lying on the ground
extern const ModelEdge FIR_E1[FIR_EDGES];  // trunk brown, lit side light green, shaded side dark green
extern const ModelEdge (&FIR_E2)[FIR_EDGES];  // the same lines and colours as E1
extern const ModelEdge (&FIR_E3)[FIR_EDGES];  // the same lines and colours as E1

// Building: a tall tower with three window lines, collapsing towards +x.
constexpr int BUILDING_VERTICES = 10;  // points per keyframe of the building
constexpr int BUILDING_EDGES = 7;     // lines per edge list of the building
extern const ModelVertex BUILDING_K1[BUILDING_VERTICES];  // standing
extern const ModelVertex BUILDING_K2[BUILDING_VERTICES];  // breaking and leaning
extern const ModelVertex BUILDING_K3[BUILDING_VERTICES];  // breaking apart, leaning far over
extern const ModelVertex BUILDING_K4[BUILDING_VERTICES];  // rubble
extern const ModelEdge BUILDING_E1[BUILDING_EDGES];  // outline black, window lines light blue
extern const ModelEdge BUILDING_E2[BUILDING_EDGES];  // the same lines, all black: the windows gone dark
extern const ModelEdge (&BUILDING_E3)[BUILDING_EDGES];  // the same lines as E2, all black
extern const ModelEdge (&BUILDING_E4)[BUILDING_EDGES];  // the same lines as E2, all black
