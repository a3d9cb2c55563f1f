// Line models of the mother ship and of the recharge pad, as literal tables.
#include "data/ship_models.h"

// The mother ship: a towering hull in three shades of green over a jagged rim of lights, with two
// big slanted five-sided eyes that rock to and fro. The ship is mirror-symmetric about x = 39.548,
// halfway between its outermost points; the lowest teeth of the rim reach 40 below the origin.

// Eyes slanted down towards the middle.
const ModelVertex SHIP_K1[SHIP_VERTICES] = {
    { -570.452f, 250.0f },  // 0 rim 0
    { -480.452f, 70.0f },  // 1 rim 1
    { -370.452f, 190.0f },  // 2 rim 2
    { -260.452f, 30.0f },  // 3 rim 3
    { -130.452f, 170.0f },  // 4 rim 4
    { -5.452f, -40.0f },  // 5 rim 5
    { 84.548f, -40.0f },  // 6 rim 6
    { 209.548f, 170.0f },  // 7 rim 7
    { 339.548f, 30.0f },  // 8 rim 8
    { 449.548f, 190.0f },  // 9 rim 9
    { 559.548f, 70.0f },  // 10 rim 10
    { 649.548f, 250.0f },  // 11 rim 11
    { 919.495f, 690.0f },  // 12 hull right low
    { 469.548f, 1230.0f },  // 13 hull right high
    { 39.548f, 1433.622f },  // 14 hull top
    { -390.452f, 1230.0f },  // 15 hull left high
    { -840.399f, 690.0f },  // 16 hull left low
    { -85.452f, 610.0f },  // 17 left eye 0
    { -250.452f, 545.0f },  // 18 left eye 1
    { -430.452f, 640.0f },  // 19 left eye 2
    { -425.452f, 790.0f },  // 20 left eye 3
    { -260.452f, 800.0f },  // 21 left eye 4
    { 164.548f, 610.0f },  // 22 right eye 0
    { 329.548f, 545.0f },  // 23 right eye 1
    { 509.548f, 640.0f },  // 24 right eye 2
    { 504.548f, 790.0f },  // 25 right eye 3
    { 339.548f, 800.0f },  // 26 right eye 4
};

// The same ship with the eyes turned 40 degrees, slanted up towards the middle; only the eye points
// differ from SHIP_K1.
const ModelVertex SHIP_K2[SHIP_VERTICES] = {
    { -570.452f, 250.0f },  // 0 rim 0
    { -480.452f, 70.0f },  // 1 rim 1
    { -370.452f, 190.0f },  // 2 rim 2
    { -260.452f, 30.0f },  // 3 rim 3
    { -130.452f, 170.0f },  // 4 rim 4
    { -5.452f, -40.0f },  // 5 rim 5
    { 84.548f, -40.0f },  // 6 rim 6
    { 209.548f, 170.0f },  // 7 rim 7
    { 339.548f, 30.0f },  // 8 rim 8
    { 449.548f, 190.0f },  // 9 rim 9
    { 559.548f, 70.0f },  // 10 rim 10
    { 649.548f, 250.0f },  // 11 rim 11
    { 919.495f, 690.0f },  // 12 hull right low
    { 469.548f, 1230.0f },  // 13 hull right high
    { 39.548f, 1433.622f },  // 14 hull top
    { -390.452f, 1230.0f },  // 15 hull left high
    { -840.399f, 690.0f },  // 16 hull left low
    { -81.399f, 738.865f },  // 17 left eye 0
    { -166.015f, 583.012f },  // 18 left eye 1
    { -364.968f, 540.084f },  // 19 left eye 2
    { -457.556f, 658.205f },  // 20 left eye 3
    { -337.587f, 771.925f },  // 21 left eye 4
    { 160.495f, 738.865f },  // 22 right eye 0
    { 245.111f, 583.012f },  // 23 right eye 1
    { 444.064f, 540.084f },  // 24 right eye 2
    { 536.652f, 658.205f },  // 25 right eye 3
    { 416.683f, 771.925f },  // 26 right eye 4
};

// Rim lights lit, eyes orange.
const ModelEdge SHIP_E1[SHIP_EDGES] = {
    // jagged rim, left corner to right corner
    { 0, 1, 255, 255, 0 },
    { 1, 2, 255, 255, 0 },
    { 2, 3, 255, 255, 0 },
    { 3, 4, 255, 255, 0 },
    { 4, 5, 255, 255, 0 },
    { 5, 6, 255, 255, 0 },
    { 6, 7, 255, 255, 0 },
    { 7, 8, 255, 255, 0 },
    { 8, 9, 255, 255, 0 },
    { 9, 10, 255, 255, 0 },
    { 10, 11, 255, 255, 0 },
    // hull outline, right corner over the top to the left corner, brightest at the top
    { 11, 12, 0, 148, 56 },
    { 12, 13, 0, 192, 112 },
    { 13, 14, 0, 252, 192 },
    { 14, 15, 0, 252, 192 },
    { 15, 16, 0, 192, 112 },
    { 16, 0, 0, 148, 56 },
    // left eye
    { 17, 18, 252, 156, 56 },
    { 18, 19, 252, 156, 56 },
    { 19, 20, 252, 156, 56 },
    { 20, 21, 252, 156, 56 },
    { 21, 17, 252, 156, 56 },
    // right eye
    { 22, 23, 252, 156, 56 },
    { 23, 24, 252, 156, 56 },
    { 24, 25, 252, 156, 56 },
    { 25, 26, 252, 156, 56 },
    { 26, 22, 252, 156, 56 },
};

// Rim lights dark, eyes pale yellow.
const ModelEdge SHIP_E2[SHIP_EDGES] = {
    // jagged rim, left corner to right corner
    { 0, 1, 0, 0, 0 },
    { 1, 2, 0, 0, 0 },
    { 2, 3, 0, 0, 0 },
    { 3, 4, 0, 0, 0 },
    { 4, 5, 0, 0, 0 },
    { 5, 6, 0, 0, 0 },
    { 6, 7, 0, 0, 0 },
    { 7, 8, 0, 0, 0 },
    { 8, 9, 0, 0, 0 },
    { 9, 10, 0, 0, 0 },
    { 10, 11, 0, 0, 0 },
    // hull outline, right corner over the top to the left corner, brightest at the top
    { 11, 12, 0, 148, 56 },
    { 12, 13, 0, 192, 112 },
    { 13, 14, 0, 252, 192 },
    { 14, 15, 0, 252, 192 },
    { 15, 16, 0, 192, 112 },
    { 16, 0, 0, 148, 56 },
    // left eye
    { 17, 18, 252, 255, 156 },
    { 18, 19, 252, 255, 156 },
    { 19, 20, 252, 255, 156 },
    { 20, 21, 252, 255, 156 },
    { 21, 17, 252, 255, 156 },
    // right eye
    { 22, 23, 252, 255, 156 },
    { 23, 24, 252, 255, 156 },
    { 24, 25, 252, 255, 156 },
    { 25, 26, 252, 255, 156 },
    { 26, 22, 252, 255, 156 },
};

// The recharge pad: a landing deck on a tapering body marked with a lightning bolt, mirror-symmetric
// about x = 7.5. Its only pose.
const ModelVertex PAD_K1[PAD_VERTICES] = {
    { -59.0f, 38.0f },  // 0 deck top left
    { 74.0f, 38.0f },  // 1 deck top right
    { 74.0f, 29.0f },  // 2 deck right end
    { 54.0f, 29.0f },  // 3 body top right
    { 46.0f, 8.0f },  // 4 body right
    { 34.0f, -14.0f },  // 5 body right low
    { 20.0f, -27.0f },  // 6 body right bottom
    { 7.5f, -35.0f },  // 7 keel
    { -5.0f, -27.0f },  // 8 body left bottom
    { -19.0f, -14.0f },  // 9 body left low
    { -31.0f, 8.0f },  // 10 body left
    { -39.0f, 29.0f },  // 11 body top left
    { -59.0f, 29.0f },  // 12 deck left end
    { 19.0f, 25.0f },  // 13 bolt top
    { -1.0f, 1.0f },  // 14 bolt left
    { 15.0f, 3.0f },  // 15 bolt right
};

// Landing deck red, outline green, seam dark green, corner braces and bolt orange.
const ModelEdge PAD_E1[PAD_EDGES] = {
    // landing deck
    { 0, 1, 252, 0, 0 },
    // outline, round from the right end of the deck
    { 1, 2, 0, 252, 0 },
    { 2, 3, 0, 252, 0 },
    { 3, 4, 0, 252, 0 },
    { 4, 5, 0, 252, 0 },
    { 5, 6, 0, 252, 0 },
    { 6, 7, 0, 252, 0 },
    { 7, 8, 0, 252, 0 },
    { 8, 9, 0, 252, 0 },
    { 9, 10, 0, 252, 0 },
    { 10, 11, 0, 252, 0 },
    { 11, 12, 0, 252, 0 },
    { 12, 0, 0, 252, 0 },
    // seam under the deck
    { 11, 3, 0, 144, 0 },
    // corner braces
    { 0, 11, 252, 188, 0 },
    { 1, 3, 252, 188, 0 },
    // lightning bolt, striking down to the keel
    { 13, 14, 252, 188, 0 },
    { 14, 15, 252, 188, 0 },
    { 15, 7, 252, 188, 0 },
};
