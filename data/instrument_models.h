// Line models of the instrument pictures: the game-over sign, the altitude prompts and the read-out labels.
#pragma once
#include "gfx/model.h"

// GAME OVER: the two words in large angular outline capitals, drawn red at the screen's centre.
constexpr int GAME_OVER_VERTICES = 56;  // points of the game-over sign
constexpr int GAME_OVER_EDGES = 56;     // lines of the game-over sign
extern const ModelVertex GAME_OVER_K1[GAME_OVER_VERTICES];  // GAME above OVER, each letter one closed outline
extern const ModelEdge GAME_OVER_E1[GAME_OVER_EDGES];       // every outline closed on itself, red

// Descend prompt: DORUD above a large arrow pointing down; blending the two keyframes makes it pulse.
constexpr int DESCEND_VERTICES = 27;  // points of the descend prompt: 0..6 the arrow, 7..26 the letters
constexpr int DESCEND_EDGES = 24;     // lines of the descend prompt
extern const ModelVertex DESCEND_K1[DESCEND_VERTICES];  // broad arrow, letters at full height
extern const ModelVertex DESCEND_K2[DESCEND_VERTICES];  // narrow arrow, letters squashed (same x)
extern const ModelEdge DESCEND_E1[DESCEND_EDGES];       // arrow outline and letters, red

// Pull-up warning: a large arrow pointing up above the words PULL UP.
constexpr int PULL_UP_VERTICES = 29;  // points of the pull-up warning
constexpr int PULL_UP_EDGES = 23;     // lines of the pull-up warning
extern const ModelVertex PULL_UP_K1[PULL_UP_VERTICES];  // arrow over the words
extern const ModelEdge PULL_UP_E1[PULL_UP_EDGES];       // arrow outline and letters, stored red (drawn flickering)

// Label under the population read-out: POPULATION in plain stroke capitals.
constexpr int POPULATION_LABEL_VERTICES = 38;  // points of the population label
constexpr int POPULATION_LABEL_EDGES = 34;     // lines of the population label
extern const ModelVertex POPULATION_LABEL_K1[POPULATION_LABEL_VERTICES];  // the word, centred on its place
extern const ModelEdge POPULATION_LABEL_E1[POPULATION_LABEL_EDGES];       // letters, dark red

// Label under the energy read-out: AMMO in plain stroke capitals.
constexpr int AMMO_LABEL_VERTICES = 19;  // points of the ammunition label
constexpr int AMMO_LABEL_EDGES = 17;     // lines of the ammunition label
extern const ModelVertex AMMO_LABEL_K1[AMMO_LABEL_VERTICES];  // the word, centred on its place
extern const ModelEdge AMMO_LABEL_E1[AMMO_LABEL_EDGES];       // letters, dark yellow

// Label under the shield read-out: SHIELD in plain stroke capitals.
constexpr int SHIELD_LABEL_VERTICES = 22;  // points of the shield label
constexpr int SHIELD_LABEL_EDGES = 17;     // lines of the shield label
extern const ModelVertex SHIELD_LABEL_K1[SHIELD_LABEL_VERTICES];  // the word, centred on its place
extern const ModelEdge SHIELD_LABEL_E1[SHIELD_LABEL_EDGES];       // letters, dark blue
