// Line models of the player's craft and of its bombs, as literal tables.
#include "data/craft_models.h"

// The craft: a flat saucer with a domed cabin and two bomb chutes underneath, holding up two bent
// arms; each hand is a lamp (a diamond with its diagonals) that carries the flashing colours.
// Points come in left/right pairs mirrored about x = 0; the origin lies 13 above the chutes' feet.

// Flying pose, arms raised.
const ModelVertex CRAFT_K1[CRAFT_VERTICES] = {
    { -64.0f, 19.0f },  // 0 rim top, left
    { 64.0f, 19.0f },  // 1 rim top, right
    { -64.0f, 14.0f },  // 2 rim bottom, left
    { 64.0f, 14.0f },  // 3 rim bottom, right
    { -40.0f, 28.0f },  // 4 shoulder, left
    { 40.0f, 28.0f },  // 5 shoulder, right
    { -24.0f, 28.0f },  // 6 dome base, left
    { 24.0f, 28.0f },  // 7 dome base, right
    { -21.0f, 42.0f },  // 8 dome side, left
    { 21.0f, 42.0f },  // 9 dome side, right
    { -11.0f, 51.0f },  // 10 dome top, left
    { 11.0f, 51.0f },  // 11 dome top, right
    { -40.0f, 3.0f },  // 12 belly, left
    { 40.0f, 3.0f },  // 13 belly, right
    { -30.0f, 3.0f },  // 14 chute outer top, left
    { 30.0f, 3.0f },  // 15 chute outer top, right
    { -34.0f, -13.0f },  // 16 chute outer foot, left
    { 34.0f, -13.0f },  // 17 chute outer foot, right
    { -17.0f, -13.0f },  // 18 chute inner foot, left
    { 17.0f, -13.0f },  // 19 chute inner foot, right
    { -21.0f, 3.0f },  // 20 chute inner top, left
    { 21.0f, 3.0f },  // 21 chute inner top, right
    { -80.0f, 42.0f },  // 22 elbow, left
    { 80.0f, 42.0f },  // 23 elbow, right
    { -72.0f, 70.0f },  // 24 wrist, left
    { 72.0f, 70.0f },  // 25 wrist, right
    { -60.0f, 84.0f },  // 26 hand in, left
    { 60.0f, 84.0f },  // 27 hand in, right
    { -72.0f, 98.0f },  // 28 hand top, left
    { 72.0f, 98.0f },  // 29 hand top, right
    { -84.0f, 84.0f },  // 30 hand out, left
    { 84.0f, 84.0f },  // 31 hand out, right
};

// Flying pose, arms swung a little lower.
const ModelVertex CRAFT_K2[CRAFT_VERTICES] = {
    { -64.0f, 19.0f },  // 0 rim top, left
    { 64.0f, 19.0f },  // 1 rim top, right
    { -64.0f, 14.0f },  // 2 rim bottom, left
    { 64.0f, 14.0f },  // 3 rim bottom, right
    { -40.0f, 28.0f },  // 4 shoulder, left
    { 40.0f, 28.0f },  // 5 shoulder, right
    { -24.0f, 28.0f },  // 6 dome base, left
    { 24.0f, 28.0f },  // 7 dome base, right
    { -21.0f, 42.0f },  // 8 dome side, left
    { 21.0f, 42.0f },  // 9 dome side, right
    { -11.0f, 51.0f },  // 10 dome top, left
    { 11.0f, 51.0f },  // 11 dome top, right
    { -40.0f, 3.0f },  // 12 belly, left
    { 40.0f, 3.0f },  // 13 belly, right
    { -30.0f, 3.0f },  // 14 chute outer top, left
    { 30.0f, 3.0f },  // 15 chute outer top, right
    { -34.0f, -13.0f },  // 16 chute outer foot, left
    { 34.0f, -13.0f },  // 17 chute outer foot, right
    { -17.0f, -13.0f },  // 18 chute inner foot, left
    { 17.0f, -13.0f },  // 19 chute inner foot, right
    { -21.0f, 3.0f },  // 20 chute inner top, left
    { 21.0f, 3.0f },  // 21 chute inner top, right
    { -80.879f, 39.176f },  // 22 elbow, left
    { 80.879f, 39.176f },  // 23 elbow, right
    { -77.358f, 68.082f },  // 24 wrist, left
    { 77.358f, 68.082f },  // 25 wrist, right
    { -67.696f, 83.787f },  // 26 hand in, left
    { 67.696f, 83.787f },  // 27 hand in, right
    { -81.738f, 95.738f },  // 28 hand top, left
    { 81.738f, 95.738f },  // 29 hand top, right
    { -91.4f, 80.033f },  // 30 hand out, left
    { 91.4f, 80.033f },  // 31 hand out, right
};

// The wreck on the ground: hull tipped and squashed, cabin caved in, left arm folded over the hull,
// right arm snapped off beside it. All points lie between 0 and 43 above the origin.
const ModelVertex CRAFT_K3[CRAFT_VERTICES] = {
    { -63.656f, 23.846f },  // 0 rim top, left
    { 68.472f, 16.826f },  // 1 rim top, right
    { -64.289f, 21.613f },  // 2 rim bottom, left
    { 67.838f, 14.593f },  // 3 rim bottom, right
    { -37.741f, 26.55f },  // 4 shoulder, left
    { 44.839f, 22.162f },  // 5 shoulder, right
    { -21.225f, 25.672f },  // 6 dome base, left
    { 28.323f, 23.04f },  // 7 dome base, right
    { -24.0f, 26.0f },  // 8 dome side, left
    { 15.0f, 21.0f },  // 9 dome side, right
    { -14.0f, 27.0f },  // 10 dome top, left
    { 6.0f, 22.0f },  // 11 dome top, right
    { -40.91f, 15.384f },  // 12 belly, left
    { 41.67f, 10.996f },  // 13 belly, right
    { -30.587f, 14.835f },  // 14 chute outer top, left
    { 31.348f, 11.545f },  // 15 chute outer top, right
    { -40.0f, 4.0f },  // 16 chute outer foot, left
    { 40.0f, 0.0f },  // 17 chute outer foot, right
    { -26.0f, 1.0f },  // 18 chute inner foot, left
    { 23.0f, 0.0f },  // 19 chute inner foot, right
    { -21.297f, 14.342f },  // 20 chute inner top, left
    { 22.057f, 12.038f },  // 21 chute inner top, right
    { -76.0f, 33.0f },  // 22 elbow, left
    { 84.0f, 5.0f },  // 23 elbow, right
    { -60.0f, 36.0f },  // 24 wrist, left
    { 90.0f, 8.0f },  // 25 wrist, right
    { -47.0f, 31.0f },  // 26 hand in, left
    { 103.0f, 15.0f },  // 27 hand in, right
    { -35.0f, 37.0f },  // 28 hand top, left
    { 115.0f, 6.0f },  // 29 hand top, right
    { -48.0f, 43.0f },  // 30 hand out, left
    { 102.0f, 0.0f },  // 31 hand out, right
};

// Body black; left lamp yellow, right lamp cyan.
const ModelEdge CRAFT_E1[CRAFT_EDGES] = {
    // hull, cabin and bomb chutes
    { 4, 5, 0, 0, 0 },
    { 10, 11, 0, 0, 0 },
    { 12, 13, 0, 0, 0 },
    { 0, 2, 0, 0, 0 },
    { 1, 3, 0, 0, 0 },
    { 0, 4, 0, 0, 0 },
    { 1, 5, 0, 0, 0 },
    { 6, 8, 0, 0, 0 },
    { 7, 9, 0, 0, 0 },
    { 8, 10, 0, 0, 0 },
    { 9, 11, 0, 0, 0 },
    { 2, 12, 0, 0, 0 },
    { 3, 13, 0, 0, 0 },
    { 14, 16, 0, 0, 0 },
    { 15, 17, 0, 0, 0 },
    { 16, 18, 0, 0, 0 },
    { 17, 19, 0, 0, 0 },
    { 18, 20, 0, 0, 0 },
    { 19, 21, 0, 0, 0 },
    // arms
    { 4, 22, 0, 0, 0 },
    { 5, 23, 0, 0, 0 },
    { 22, 24, 0, 0, 0 },
    { 23, 25, 0, 0, 0 },
    // left hand
    { 24, 26, 252, 252, 0 },
    { 26, 28, 252, 252, 0 },
    { 28, 30, 252, 252, 0 },
    { 30, 24, 252, 252, 0 },
    { 24, 28, 252, 252, 0 },
    { 26, 30, 252, 252, 0 },
    // right hand
    { 25, 27, 0, 252, 252 },
    { 27, 29, 0, 252, 252 },
    { 29, 31, 0, 252, 252 },
    { 31, 25, 0, 252, 252 },
    { 25, 29, 0, 252, 252 },
    { 27, 31, 0, 252, 252 },
};

// Body black; left lamp red, right lamp green.
const ModelEdge CRAFT_E2[CRAFT_EDGES] = {
    // hull, cabin and bomb chutes
    { 4, 5, 0, 0, 0 },
    { 10, 11, 0, 0, 0 },
    { 12, 13, 0, 0, 0 },
    { 0, 2, 0, 0, 0 },
    { 1, 3, 0, 0, 0 },
    { 0, 4, 0, 0, 0 },
    { 1, 5, 0, 0, 0 },
    { 6, 8, 0, 0, 0 },
    { 7, 9, 0, 0, 0 },
    { 8, 10, 0, 0, 0 },
    { 9, 11, 0, 0, 0 },
    { 2, 12, 0, 0, 0 },
    { 3, 13, 0, 0, 0 },
    { 14, 16, 0, 0, 0 },
    { 15, 17, 0, 0, 0 },
    { 16, 18, 0, 0, 0 },
    { 17, 19, 0, 0, 0 },
    { 18, 20, 0, 0, 0 },
    { 19, 21, 0, 0, 0 },
    // arms
    { 4, 22, 0, 0, 0 },
    { 5, 23, 0, 0, 0 },
    { 22, 24, 0, 0, 0 },
    { 23, 25, 0, 0, 0 },
    // left hand
    { 24, 26, 252, 0, 0 },
    { 26, 28, 252, 0, 0 },
    { 28, 30, 252, 0, 0 },
    { 30, 24, 252, 0, 0 },
    { 24, 28, 252, 0, 0 },
    { 26, 30, 252, 0, 0 },
    // right hand
    { 25, 27, 0, 252, 0 },
    { 27, 29, 0, 252, 0 },
    { 29, 31, 0, 252, 0 },
    { 31, 25, 0, 252, 0 },
    { 25, 29, 0, 252, 0 },
    { 27, 31, 0, 252, 0 },
};

// The bomb: two triangles sharing the nose point 0; blending the keyframes spins it.
const ModelVertex BOMB_K1[BOMB_VERTICES] = {
    { 1.0f, 0.0f }, { -8.0f, 13.0f }, { 11.0f, 13.0f }, { 0.0f, 13.0f }, { 0.0f, 13.0f },
};

const ModelVertex BOMB_K2[BOMB_VERTICES] = {
    { 0.643f, 0.0f }, { -5.142f, 13.0f }, { 7.071f, 13.0f }, { 6.128f, 13.0f }, { -7.66f, 13.0f },
};

const ModelEdge BOMB_E1[BOMB_EDGES] = {
    { 0, 1, 0, 0, 255 }, { 1, 2, 0, 0, 255 }, { 2, 0, 0, 0, 255 },
    { 0, 3, 0, 155, 255 }, { 3, 4, 0, 155, 255 }, { 4, 0, 0, 155, 255 },
};

const ModelEdge BOMB_E2[BOMB_EDGES] = {
    { 0, 1, 0, 0, 255 }, { 1, 2, 0, 0, 255 }, { 2, 0, 0, 0, 255 },
    { 0, 3, 0, 155, 255 }, { 3, 4, 0, 155, 255 }, { 4, 0, 0, 155, 255 },
};
