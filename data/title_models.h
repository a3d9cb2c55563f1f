// Line models of the title screen: the title lettering, the start prompt, the ruined skyline and the dove.
#pragma once
#include "gfx/model.h"

constexpr int TITLE_LOGO_VERTICES = 80;  // points of the title lettering
constexpr int TITLE_LOGO_EDGES = 80;     // lines of the title lettering
constexpr int START_LOGO_VERTICES = 98;  // points of the start prompt
constexpr int START_LOGO_EDGES = 98;     // lines of the start prompt
constexpr int SKYLINE_VERTICES = 46;     // points of the ruined skyline
constexpr int SKYLINE_EDGES = 38;        // lines of the ruined skyline
constexpr int DOVE_VERTICES = 29;        // points per keyframe of the dove
constexpr int DOVE_EDGES = 27;           // lines per edge list of the dove

// ZELMORA in outlined, jagged capitals across the top of the screen; drawn at (0, 0).
extern const ModelVertex TITLE_LOGO_K1[TITLE_LOGO_VERTICES];
// The title lettering's outlines, all in blue (0, 36, 255); the game draws them in one packed colour.
extern const ModelEdge TITLE_LOGO_E1[TITLE_LOGO_EDGES];

// START in large chiselled capitals over PRESS ENTER in small ones, around the screen centre.
extern const ModelVertex START_LOGO_K1[START_LOGO_VERTICES];
// The start prompt's lines, stored blue (0, 0, 255); the game draws them in a cycling packed colour.
extern const ModelEdge START_LOGO_E1[START_LOGO_EDGES];

// A ruined skyline along the bottom of the screen; drawn 20 from the left and 20 above the bottom.
extern const ModelVertex SKYLINE_K1[SKYLINE_VERTICES];
// The skyline's lines: the ground and the wrecks red (255, 0, 0), the hollow under the plateau blue (0, 0, 244).
extern const ModelEdge SKYLINE_E1[SKYLINE_EDGES];

// The dove facing right with an olive twig in its beak, wing raised.
extern const ModelVertex DOVE_K1[DOVE_VERTICES];
// The dove with its wing level.
extern const ModelVertex DOVE_K2[DOVE_VERTICES];
// The dove with its wing lowered.
extern const ModelVertex DOVE_K3[DOVE_VERTICES];
// The dove's lines: body pale blue-white (208, 228, 244), eye and beak yellow (252, 252, 0), twig green (0, 188, 8).
extern const ModelEdge DOVE_E1[DOVE_EDGES];
// The dove's lines for the level wing, the same as DOVE_E1.
extern const ModelEdge DOVE_E2[DOVE_EDGES];
// The dove's lines for the lowered wing, the same as DOVE_E1.
extern const ModelEdge DOVE_E3[DOVE_EDGES];
