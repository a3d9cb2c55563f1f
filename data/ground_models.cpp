// The ground population's line models as literal tables: points with y up from the ground line, lines with colours.
#include "data/ground_models.h"

// ---- Human: a stick figure facing +x, feet on the ground line.
// Points: 0-5 head, 6 neck, 7 shoulders, 8 hips; 9-11 and 12-14 the arms (elbow, wrist, fingertips);
// 15-18 and 19-22 the legs (knee, ankle, heel, toe). The walk cycle runs K1, K2, K3, K4 and back to K1.

// Walking: leading foot striking the ground.
const ModelVertex HUMAN_K1[HUMAN_VERTICES] = {
    { 10.221f, 39.47f }, { 13.05f, 37.695f }, { 13.05f, 34.145f }, { 10.221f, 32.37f },
    { 7.393f, 34.145f }, { 7.393f, 37.695f }, { 9.51f, 31.882f }, { 9.217f, 29.803f },
    { 8.059f, 18.785f }, { 5.717f, 23.741f }, { 3.77f, 17.749f }, { 3.423f, 15.779f },
    { 12.504f, 23.622f }, { 18.066f, 20.664f }, { 19.998f, 20.147f }, { 12.276f, 10.272f },
    { 15.511f, 1.553f }, { 14.812f, 0.0f }, { 18.945f, 1.185f }, { 4.847f, 9.845f },
    { -2.102f, 3.664f }, { -3.684f, 3.033f }, { 0.113f, 1.014f },
};

// Walking: trailing leg passing the standing one.
const ModelVertex HUMAN_K2[HUMAN_VERTICES] = {
    { 10.221f, 40.756f }, { 13.05f, 38.981f }, { 13.05f, 35.431f }, { 10.221f, 33.656f },
    { 7.393f, 35.431f }, { 7.393f, 38.981f }, { 9.51f, 33.169f }, { 9.217f, 31.089f },
    { 8.059f, 20.072f }, { 8.243f, 24.157f }, { 8.683f, 17.873f }, { 9.03f, 15.903f },
    { 10.433f, 24.196f }, { 13.771f, 18.853f }, { 15.186f, 17.439f }, { 7.728f, 10.577f },
    { 7.079f, 1.3f }, { 5.979f, 0.0f }, { 10.279f, 0.0f }, { 11.923f, 11.393f },
    { 9.36f, 2.453f }, { 7.853f, 1.66f }, { 11.84f, 0.049f },
};

// Walking: other foot striking the ground.
const ModelVertex HUMAN_K3[HUMAN_VERTICES] = {
    { 10.221f, 39.47f }, { 13.05f, 37.695f }, { 13.05f, 34.145f }, { 10.221f, 32.37f },
    { 7.393f, 34.145f }, { 7.393f, 37.695f }, { 9.51f, 31.882f }, { 9.217f, 29.803f },
    { 8.059f, 18.785f }, { 12.504f, 23.622f }, { 18.066f, 20.664f }, { 19.998f, 20.147f },
    { 5.717f, 23.741f }, { 3.77f, 17.749f }, { 3.423f, 15.779f }, { 4.847f, 9.845f },
    { -2.102f, 3.664f }, { -3.684f, 3.033f }, { 0.113f, 1.014f }, { 12.276f, 10.272f },
    { 15.511f, 1.553f }, { 14.812f, 0.0f }, { 18.945f, 1.185f },
};

// Walking: first leg passing.
const ModelVertex HUMAN_K4[HUMAN_VERTICES] = {
    { 10.221f, 40.756f }, { 13.05f, 38.981f }, { 13.05f, 35.431f }, { 10.221f, 33.656f },
    { 7.393f, 35.431f }, { 7.393f, 38.981f }, { 9.51f, 33.169f }, { 9.217f, 31.089f },
    { 8.059f, 20.072f }, { 10.433f, 24.196f }, { 13.771f, 18.853f }, { 15.186f, 17.439f },
    { 8.243f, 24.157f }, { 8.683f, 17.873f }, { 9.03f, 15.903f }, { 11.923f, 11.393f },
    { 9.36f, 2.453f }, { 7.853f, 1.66f }, { 11.84f, 0.049f }, { 7.728f, 10.577f },
    { 7.079f, 1.3f }, { 5.979f, 0.0f }, { 10.279f, 0.0f },
};

// Reeling back with the arms thrown up.
const ModelVertex HUMAN_K5[HUMAN_VERTICES] = {
    { 4.212f, 39.553f }, { 6.64f, 37.178f }, { 5.96f, 33.706f }, { 2.854f, 32.608f },
    { 0.427f, 34.984f }, { 1.106f, 38.456f }, { 4.8f, 32.182f }, { 5.379f, 30.163f },
    { 8.059f, 19.414f }, { 9.294f, 35.966f }, { 11.654f, 41.807f }, { 12.137f, 43.748f },
    { 0.695f, 35.365f }, { -2.643f, 40.708f }, { -3.457f, 42.535f }, { 11.923f, 10.735f },
    { 13.538f, 1.576f }, { 12.894f, 0.0f }, { 16.983f, 1.329f }, { 6.084f, 10.121f },
    { 1.434f, 2.067f }, { 0.052f, 1.072f }, { 4.225f, 0.032f },
};

// Lying flat on its back.
const ModelVertex HUMAN_K6[HUMAN_VERTICES] = {
    { -26.965f, 2.828f }, { -25.19f, 5.657f }, { -21.64f, 5.657f }, { -19.865f, 2.828f },
    { -21.64f, 0.0f }, { -25.19f, 0.0f }, { -19.315f, 2.828f }, { -17.215f, 2.828f },
    { -6.136f, 2.828f }, { -10.253f, 2.097f }, { -3.957f, 1.877f }, { -1.957f, 1.877f },
    { -10.321f, 4.044f }, { -4.566f, 6.606f }, { -2.834f, 7.606f }, { 3.247f, 4.315f },
    { 12.534f, 3.828f }, { 13.834f, 2.728f }, { 13.834f, 7.028f }, { 3.358f, 2.497f },
    { 12.652f, 2.172f }, { 13.952f, 1.072f }, { 13.952f, 5.372f },
};

// All lines black.
const ModelEdge HUMAN_E1[HUMAN_EDGES] = {
    { 0, 1, 0, 0, 0 }, { 1, 2, 0, 0, 0 }, { 2, 3, 0, 0, 0 },
    { 3, 4, 0, 0, 0 }, { 4, 5, 0, 0, 0 }, { 5, 0, 0, 0, 0 },
    { 7, 6, 0, 0, 0 }, { 7, 8, 0, 0, 0 }, { 7, 9, 0, 0, 0 },
    { 9, 10, 0, 0, 0 }, { 10, 11, 0, 0, 0 }, { 7, 12, 0, 0, 0 },
    { 12, 13, 0, 0, 0 }, { 13, 14, 0, 0, 0 }, { 8, 15, 0, 0, 0 },
    { 15, 16, 0, 0, 0 }, { 16, 17, 0, 0, 0 }, { 17, 18, 0, 0, 0 },
    { 8, 19, 0, 0, 0 }, { 19, 20, 0, 0, 0 }, { 20, 21, 0, 0, 0 },
    { 21, 22, 0, 0, 0 },
};

const ModelEdge (&HUMAN_E2)[HUMAN_EDGES] = HUMAN_E1;
const ModelEdge (&HUMAN_E3)[HUMAN_EDGES] = HUMAN_E1;
const ModelEdge (&HUMAN_E4)[HUMAN_EDGES] = HUMAN_E1;
const ModelEdge (&HUMAN_E5)[HUMAN_EDGES] = HUMAN_E1;
const ModelEdge (&HUMAN_E6)[HUMAN_EDGES] = HUMAN_E1;

// ---- Glider: a rider hanging under a delta wing, flying towards +x.
// Points: 0-4 the wing outline (nose, far tip, keel end, near tip, nose again, so the wreck can tear it open);
// 5-7 the control frame (apex, base bar ends); 8-11 head; 12 shoulders, 13 hips, 14-15 arm, 16-19 legs.

// Flying: wing level, legs trailing.
const ModelVertex GLIDER_K1[GLIDER_VERTICES] = {
    { 30.641f, 32.6f }, { -26.0f, 37.85f }, { -17.0f, 33.5f }, { -34.966f, 27.8f },
    { 30.641f, 32.6f }, { 2.0f, 33.2f }, { -6.8f, 14.2f }, { 12.8f, 14.2f },
    { 5.2f, 24.4f }, { 2.4f, 27.2f }, { -0.4f, 24.4f }, { 2.4f, 21.6f },
    { 1.8f, 19.8f }, { -1.2f, 10.2f }, { 5.6f, 16.0f }, { 9.8f, 14.2f },
    { -4.9f, 5.0f }, { -9.4f, 0.0f }, { -2.6f, 4.8f }, { -5.8f, 0.2f },
};

// Flying: wing pitched up, rider swung back, legs apart.
const ModelVertex GLIDER_K2[GLIDER_VERTICES] = {
    { 30.64f, 33.85f }, { -26.176f, 36.624f }, { -16.995f, 32.671f }, { -34.695f, 26.193f },
    { 30.64f, 33.85f }, { 2.0f, 33.2f }, { -5.963f, 13.834f }, { 13.618f, 14.689f },
    { 5.077f, 24.626f }, { 2.157f, 27.301f }, { -0.518f, 24.382f }, { 2.402f, 21.707f },
    { 1.881f, 19.882f }, { -1.201f, 10.238f }, { 6.143f, 16.265f }, { 10.621f, 14.558f },
    { -5.397f, 5.451f }, { -10.826f, 1.41f }, { -0.566f, 4.861f }, { -2.355f, 0.0f },
};

// Crumpled wreck lying on the ground.
const ModelVertex GLIDER_K3[GLIDER_VERTICES] = {
    { 22.0f, 0.8f }, { -2.0f, 13.0f }, { -13.0f, 5.0f }, { -26.0f, 0.8f },
    { 15.0f, 7.0f }, { 5.0f, 10.5f }, { -3.0f, 0.5f }, { 12.0f, 3.5f },
    { 12.2f, 2.6f }, { 9.8f, 5.0f }, { 7.4f, 2.6f }, { 9.8f, 0.2f },
    { 5.5f, 1.2f }, { -5.0f, 1.0f }, { 8.4f, 5.4f }, { 12.0f, 3.6f },
    { -13.0f, 1.4f }, { -21.0f, 0.4f }, { -12.0f, 3.4f }, { -19.0f, 1.4f },
};

// All lines black.
const ModelEdge GLIDER_E1[GLIDER_EDGES] = {
    { 0, 1, 0, 0, 0 }, { 1, 2, 0, 0, 0 }, { 2, 3, 0, 0, 0 },
    { 3, 4, 0, 0, 0 }, { 5, 6, 0, 0, 0 }, { 6, 7, 0, 0, 0 },
    { 7, 5, 0, 0, 0 }, { 8, 9, 0, 0, 0 }, { 9, 10, 0, 0, 0 },
    { 10, 11, 0, 0, 0 }, { 11, 8, 0, 0, 0 }, { 12, 13, 0, 0, 0 },
    { 12, 14, 0, 0, 0 }, { 14, 15, 0, 0, 0 }, { 13, 16, 0, 0, 0 },
    { 16, 17, 0, 0, 0 }, { 13, 18, 0, 0, 0 }, { 18, 19, 0, 0, 0 },
};

const ModelEdge (&GLIDER_E2)[GLIDER_EDGES] = GLIDER_E1;
const ModelEdge (&GLIDER_E3)[GLIDER_EDGES] = GLIDER_E1;

// ---- Broad-leaved tree: a trunk with boughs under a broad crown, falling towards +x.
// Points: 0-1 trunk foot, 2-3 trunk top, 4-7 bough ends and forks, 8-15 the crown outline.
// The tree tips over its right foot; lying, its crown is crushed on the side that hit the ground.

// Standing.
const ModelVertex TREE_K1[TREE_VERTICES] = {
    { -9.0f, -1.0f }, { 8.0f, -1.0f }, { -5.5f, 62.0f }, { 4.5f, 64.0f },
    { -36.0f, 104.0f }, { 30.0f, 110.0f }, { -4.0f, 118.0f }, { 16.0f, 148.0f },
    { -79.0f, 114.0f }, { -66.0f, 154.0f }, { -26.0f, 180.0f }, { 20.0f, 174.0f },
    { 54.0f, 158.0f }, { 62.0f, 120.0f }, { 30.0f, 88.0f }, { -38.0f, 84.0f },
};

// Tipping over.
const ModelVertex TREE_K2[TREE_VERTICES] = {
    { -6.012f, 9.678f }, { 7.384f, -0.788f }, { 35.533f, 57.168f }, { 44.644f, 52.588f },
    { 37.356f, 109.042f }, { 93.059f, 73.137f }, { 71.192f, 100.373f }, { 105.422f, 111.7f },
    { 9.628f, 143.396f }, { 44.499f, 166.913f }, { 92.027f, 162.774f }, { 124.581f, 129.726f },
    { 141.523f, 96.185f }, { 124.432f, 61.316f }, { 79.514f, 55.8f }, { 23.467f, 94.513f },
};

// Lying on the ground.
const ModelVertex TREE_K3[TREE_VERTICES] = {
    { 7.0f, 11.363f }, { 7.0f, 2.863f }, { 70.0f, 18.275f }, { 72.0f, 13.55f },
    { 112.0f, 36.0f }, { 118.0f, 9.16f }, { 126.0f, 20.0f }, { 156.0f, 12.24f },
    { 122.0f, 57.5f }, { 162.0f, 51.0f }, { 188.0f, 31.0f }, { 182.0f, 11.36f },
    { 166.0f, 3.88f }, { 128.0f, 2.12f }, { 96.0f, 9.16f }, { 92.0f, 37.0f },
};

// Trunk and boughs brown, crown green, its underside darker.
const ModelEdge TREE_E1[TREE_EDGES] = {
    { 0, 2, 160, 104, 0 }, { 1, 3, 160, 104, 0 }, { 2, 4, 160, 104, 0 },
    { 3, 5, 160, 104, 0 }, { 2, 6, 160, 104, 0 }, { 3, 6, 160, 104, 0 },
    { 4, 8, 160, 104, 0 }, { 4, 9, 160, 104, 0 }, { 6, 10, 160, 104, 0 },
    { 6, 7, 160, 104, 0 }, { 5, 12, 160, 104, 0 }, { 7, 11, 172, 116, 0 },
    { 5, 13, 172, 116, 0 }, { 8, 9, 44, 180, 0 }, { 9, 10, 44, 180, 0 },
    { 10, 11, 44, 180, 0 }, { 11, 12, 44, 180, 0 }, { 12, 13, 44, 180, 0 },
    { 13, 14, 44, 152, 0 }, { 14, 15, 44, 152, 0 }, { 15, 8, 44, 180, 0 },
};

// The same lines, all black.
const ModelEdge TREE_E2[TREE_EDGES] = {
    { 0, 2, 0, 0, 0 }, { 1, 3, 0, 0, 0 }, { 2, 4, 0, 0, 0 },
    { 3, 5, 0, 0, 0 }, { 2, 6, 0, 0, 0 }, { 3, 6, 0, 0, 0 },
    { 4, 8, 0, 0, 0 }, { 4, 9, 0, 0, 0 }, { 6, 10, 0, 0, 0 },
    { 6, 7, 0, 0, 0 }, { 5, 12, 0, 0, 0 }, { 7, 11, 0, 0, 0 },
    { 5, 13, 0, 0, 0 }, { 8, 9, 0, 0, 0 }, { 9, 10, 0, 0, 0 },
    { 10, 11, 0, 0, 0 }, { 11, 12, 0, 0, 0 }, { 12, 13, 0, 0, 0 },
    { 13, 14, 0, 0, 0 }, { 14, 15, 0, 0, 0 }, { 15, 8, 0, 0, 0 },
};

const ModelEdge (&TREE_E3)[TREE_EDGES] = TREE_E2;

// ---- Fir tree: a layered conifer on a short trunk, falling towards +x.
// Points: 0-20 one zig-zag outline from the left hem up to the tip (10) and down to the right hem,
// tier ends and notches alternating; 21-24 the two sides of the trunk.

// Standing.
const ModelVertex FIR_K1[FIR_VERTICES] = {
    { -9.0f, 47.0f }, { -113.624f, 42.0f }, { -40.32f, 95.0f }, { -96.0f, 86.0f },
    { -32.76f, 141.0f }, { -78.0f, 132.0f }, { -24.36f, 190.0f }, { -58.0f, 181.0f },
    { -15.96f, 241.0f }, { -38.0f, 232.0f }, { 0.0f, 290.373f }, { 36.0f, 231.0f },
    { 15.12f, 241.0f }, { 60.0f, 182.5f }, { 25.2f, 190.0f }, { 75.0f, 131.0f },
    { 31.5f, 141.0f }, { 97.0f, 87.5f }, { 40.74f, 95.0f }, { 107.312f, 41.0f },
    { 9.0f, 47.0f }, { -8.5f, -6.312f }, { -8.0f, 47.0f }, { 8.5f, -6.312f },
    { 8.0f, 47.0f },
};

// Tipping over.
const ModelVertex FIR_K2[FIR_VERTICES] = {
    { 21.968f, 48.31f }, { -65.613f, 105.761f }, { 24.843f, 105.552f }, { -25.493f, 130.999f },
    { 57.998f, 138.323f }, { 16.108f, 157.634f }, { 93.595f, 173.028f }, { 61.09f, 185.52f },
    { 130.368f, 209.35f }, { 107.247f, 215.024f }, { 172.3f, 239.913f }, { 166.526f, 170.719f },
    { 155.512f, 191.082f }, { 157.435f, 117.375f }, { 133.69f, 143.897f }, { 139.299f, 66.894f },
    { 109.985f, 100.552f }, { 131.529f, 18.77f }, { 90.422f, 57.906f }, { 112.54f, -2.491f },
    { 36.53f, 37.73f }, { -8.963f, 4.886f }, { 22.777f, 47.722f }, { 4.79f, -0.511f },
    { 35.721f, 38.318f },
};

// Lying on the ground.
const ModelVertex FIR_K3[FIR_VERTICES] = {
    { 55.5f, 11.882f }, { 50.5f, 58.696f }, { 103.5f, 28.536f }, { 94.5f, 53.112f },
    { 149.5f, 27.587f }, { 140.5f, 47.465f }, { 198.5f, 24.287f }, { 189.5f, 39.425f },
    { 249.5f, 20.507f }, { 240.5f, 30.425f }, { 298.873f, 13.325f }, { 239.5f, 6.75f },
    { 249.5f, 8.838f }, { 191.0f, 4.35f }, { 198.5f, 7.83f }, { 139.5f, 1.837f },
    { 149.5f, 6.72f }, { 96.0f, -0.268f }, { 103.5f, 3.343f }, { 49.5f, -0.619f },
    { 55.5f, 3.957f }, { 2.188f, 8.813f }, { 55.5f, 11.432f }, { 2.188f, 1.163f },
    { 55.5f, 4.232f },
};

// Trunk brown, lit side light green, shaded side dark green.
const ModelEdge FIR_E1[FIR_EDGES] = {
    { 21, 22, 176, 104, 0 }, { 23, 24, 176, 104, 0 }, { 0, 1, 0, 160, 0 },
    { 1, 2, 56, 220, 0 }, { 2, 3, 0, 160, 0 }, { 3, 4, 56, 220, 0 },
    { 4, 5, 0, 160, 0 }, { 5, 6, 56, 220, 0 }, { 6, 7, 0, 160, 0 },
    { 7, 8, 56, 220, 0 }, { 8, 9, 0, 160, 0 }, { 9, 10, 56, 220, 0 },
    { 10, 11, 0, 124, 0 }, { 11, 12, 0, 124, 0 }, { 12, 13, 0, 124, 0 },
    { 13, 14, 0, 124, 0 }, { 14, 15, 0, 124, 0 }, { 15, 16, 0, 124, 0 },
    { 16, 17, 0, 124, 0 }, { 17, 18, 0, 124, 0 }, { 18, 19, 0, 124, 0 },
    { 19, 20, 0, 160, 0 },
};

const ModelEdge (&FIR_E2)[FIR_EDGES] = FIR_E1;
const ModelEdge (&FIR_E3)[FIR_EDGES] = FIR_E1;

// ---- Building: a tall tower with three window lines, collapsing towards +x.
// Points: 0-3 the outline (foot left, top left, top right, foot right); 4-9 the three window lines.

// Standing.
const ModelVertex BUILDING_K1[BUILDING_VERTICES] = {
    { -74.437f, -4.652f }, { -60.0f, 402.426f }, { 146.0f, 402.426f }, { 160.505f, -4.652f },
    { -15.197f, 23.843f }, { -9.004f, 373.931f }, { 43.032f, 23.843f }, { 43.002f, 373.931f },
    { 101.261f, 23.843f }, { 95.009f, 373.931f },
};

// Breaking and leaning.
const ModelVertex BUILDING_K2[BUILDING_VERTICES] = {
    { -70.0f, -4.652f }, { -6.0f, 386.0f }, { 178.0f, 372.0f }, { 162.0f, -4.652f },
    { -8.36f, 22.449f }, { 39.36f, 349.399f }, { 48.8f, 22.204f }, { 79.2f, 356.144f },
    { 105.96f, 21.959f }, { 136.04f, 350.889f },
};

// Breaking apart, leaning far over.
const ModelVertex BUILDING_K3[BUILDING_VERTICES] = {
    { -62.0f, -4.652f }, { 110.0f, 252.0f }, { 262.0f, 186.0f }, { 166.0f, -4.652f },
    { 9.71f, 22.159f }, { 157.29f, 200.689f }, { 55.38f, 15.004f }, { 162.62f, 225.344f },
    { 127.05f, 3.849f }, { 239.95f, 197.999f },
};

// Rubble.
const ModelVertex BUILDING_K4[BUILDING_VERTICES] = {
    { -92.0f, -4.652f }, { -4.0f, 64.0f }, { 84.0f, 30.0f }, { 184.0f, -4.652f },
    { -58.0f, 4.0f }, { -18.0f, 72.0f }, { 24.0f, 12.0f }, { 118.0f, 52.0f },
    { 92.0f, 34.0f }, { 162.0f, 6.0f },
};

// Outline black, window lines light blue.
const ModelEdge BUILDING_E1[BUILDING_EDGES] = {
    { 0, 1, 0, 0, 0 }, { 1, 2, 0, 0, 0 }, { 2, 3, 0, 0, 0 },
    { 3, 0, 0, 0, 0 }, { 4, 5, 124, 188, 248 }, { 6, 7, 124, 188, 248 },
    { 8, 9, 124, 188, 248 },
};

// The same lines, all black: the windows gone dark.
const ModelEdge BUILDING_E2[BUILDING_EDGES] = {
    { 0, 1, 0, 0, 0 }, { 1, 2, 0, 0, 0 }, { 2, 3, 0, 0, 0 },
    { 3, 0, 0, 0, 0 }, { 4, 5, 0, 0, 0 }, { 6, 7, 0, 0, 0 },
    { 8, 9, 0, 0, 0 },
};

const ModelEdge (&BUILDING_E3)[BUILDING_EDGES] = BUILDING_E2;
const ModelEdge (&BUILDING_E4)[BUILDING_EDGES] = BUILDING_E2;
