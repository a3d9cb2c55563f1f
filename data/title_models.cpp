// Line models of the title screen: the title lettering, the start prompt, the ruined skyline and the dove.
#include "data/title_models.h"

namespace {

// One line of each colour group; the lettering and the prompt are drawn in one packed colour, but keep theirs.
constexpr ModelEdge title_line(int from, int to) { return {from, to, 0, 36, 255}; }
constexpr ModelEdge prompt_line(int from, int to) { return {from, to, 0, 0, 255}; }
constexpr ModelEdge ruin(int from, int to) { return {from, to, 255, 0, 0}; }
constexpr ModelEdge hollow(int from, int to) { return {from, to, 0, 0, 244}; }
constexpr ModelEdge body(int from, int to) { return {from, to, 208, 228, 244}; }
constexpr ModelEdge eye_beak(int from, int to) { return {from, to, 252, 252, 0}; }
constexpr ModelEdge twig(int from, int to) { return {from, to, 0, 188, 8}; }

}  // namespace

// ZELMORA: each letter an outline leaning and bobbing on its own; x from 2 to 640, y from -10 to -143.
const ModelVertex TITLE_LOGO_K1[TITLE_LOGO_VERTICES] = {
    // Z (points 0..9)
    {9.0f, -21.0f}, {91.0f, -10.0f}, {86.0f, -37.0f}, {33.0f, -111.0f}, {87.0f, -104.0f}, {82.0f, -132.0f},
    {2.0f, -141.0f}, {6.0f, -115.0f}, {59.0f, -42.0f}, {12.0f, -43.0f},
    // E (points 10..21)
    {110.0f, -22.0f}, {180.0f, -22.0f}, {166.0f, -46.0f}, {126.0f, -46.0f}, {122.0f, -70.0f}, {161.0f, -68.0f},
    {150.0f, -91.0f}, {119.0f, -92.0f}, {117.0f, -117.0f}, {167.0f, -118.0f}, {157.0f, -142.0f}, {93.0f, -139.0f},
    // L (points 22..27)
    {184.0f, -16.0f}, {207.0f, -18.0f}, {201.0f, -109.0f}, {240.0f, -104.0f}, {231.0f, -134.0f}, {176.0f, -133.0f},
    // M (points 28..39)
    {243.0f, -139.0f}, {263.0f, -23.0f}, {288.0f, -21.0f}, {304.0f, -70.0f}, {333.0f, -21.0f}, {358.0f, -27.0f},
    {343.0f, -143.0f}, {318.0f, -140.0f}, {328.0f, -78.0f}, {297.0f, -123.0f}, {277.0f, -75.0f}, {267.0f, -137.0f},
    // O: outside, then inside (points 40..53)
    {389.0f, -14.0f}, {429.0f, -15.0f}, {450.0f, -38.0f}, {446.0f, -105.0f}, {422.0f, -132.0f}, {382.0f, -133.0f},
    {363.0f, -110.0f}, {367.0f, -40.0f}, {397.0f, -39.0f}, {422.0f, -37.0f}, {427.0f, -69.0f}, {417.0f, -108.0f},
    {393.0f, -108.0f}, {386.0f, -74.0f},
    // R: outside, then the bowl's hole (points 54..68)
    {456.0f, -139.0f}, {474.0f, -22.0f}, {533.0f, -25.0f}, {548.0f, -41.0f}, {543.0f, -74.0f}, {525.0f, -89.0f},
    {539.0f, -143.0f}, {511.0f, -140.0f}, {499.0f, -97.0f}, {483.0f, -97.0f}, {478.0f, -136.0f}, {490.0f, -43.0f},
    {521.0f, -45.0f}, {522.0f, -68.0f}, {487.0f, -76.0f},
    // A: outside, then the hole (points 69..79)
    {551.0f, -137.0f}, {590.0f, -13.0f}, {613.0f, -16.0f}, {640.0f, -131.0f}, {613.0f, -132.0f}, {609.0f, -109.0f},
    {585.0f, -110.0f}, {576.0f, -135.0f}, {591.0f, -88.0f}, {606.0f, -87.0f}, {600.0f, -49.0f},
};

// Every outline closed on itself, letter by letter.
const ModelEdge TITLE_LOGO_E1[TITLE_LOGO_EDGES] = {
    // Z
    title_line(0, 1), title_line(1, 2), title_line(2, 3), title_line(3, 4), title_line(4, 5), title_line(5, 6),
    title_line(6, 7), title_line(7, 8), title_line(8, 9), title_line(9, 0),
    // E
    title_line(10, 11), title_line(11, 12), title_line(12, 13), title_line(13, 14), title_line(14, 15),
    title_line(15, 16), title_line(16, 17), title_line(17, 18), title_line(18, 19), title_line(19, 20),
    title_line(20, 21), title_line(21, 10),
    // L
    title_line(22, 23), title_line(23, 24), title_line(24, 25), title_line(25, 26), title_line(26, 27),
    title_line(27, 22),
    // M
    title_line(28, 29), title_line(29, 30), title_line(30, 31), title_line(31, 32), title_line(32, 33),
    title_line(33, 34), title_line(34, 35), title_line(35, 36), title_line(36, 37), title_line(37, 38),
    title_line(38, 39), title_line(39, 28),
    // O: outside, then inside
    title_line(40, 41), title_line(41, 42), title_line(42, 43), title_line(43, 44), title_line(44, 45),
    title_line(45, 46), title_line(46, 47), title_line(47, 40), title_line(48, 49), title_line(49, 50),
    title_line(50, 51), title_line(51, 52), title_line(52, 53), title_line(53, 48),
    // R: outside, then the bowl's hole
    title_line(54, 55), title_line(55, 56), title_line(56, 57), title_line(57, 58), title_line(58, 59),
    title_line(59, 60), title_line(60, 61), title_line(61, 62), title_line(62, 63), title_line(63, 64),
    title_line(64, 54), title_line(65, 66), title_line(66, 67), title_line(67, 68), title_line(68, 65),
    // A: outside, then the hole
    title_line(69, 70), title_line(70, 71), title_line(71, 72), title_line(72, 73), title_line(73, 74),
    title_line(74, 75), title_line(75, 76), title_line(76, 69), title_line(77, 78), title_line(78, 79),
    title_line(79, 77),
};

// START over PRESS ENTER around the screen centre; x from -148 to 163, y from 52 to -87.
const ModelVertex START_LOGO_K1[START_LOGO_VERTICES] = {
    // S (points 0..11)
    {-143.0f, 45.0f}, {-88.0f, 50.0f}, {-92.0f, 31.0f}, {-129.0f, 29.0f}, {-129.0f, 13.0f}, {-93.0f, 15.0f},
    {-94.0f, -34.0f}, {-148.0f, -37.0f}, {-144.0f, -20.0f}, {-108.0f, -18.0f}, {-108.0f, -1.0f}, {-145.0f, -2.0f},
    // T (points 12..17)
    {-82.0f, 52.0f}, {-24.0f, 48.0f}, {-46.0f, 28.0f}, {-53.0f, -32.0f}, {-69.0f, -33.0f}, {-62.0f, 30.0f},
    // A: outside, then the hole (points 18..27)
    {-23.0f, -39.0f}, {10.0f, 50.0f}, {36.0f, -35.0f}, {18.0f, -35.0f}, {18.0f, -17.0f}, {-3.0f, -18.0f},
    {-6.0f, -38.0f}, {0.0f, -2.0f}, {15.0f, -2.0f}, {9.0f, 21.0f},
    // R: outside, then the bowl's hole (points 28..39)
    {40.0f, -32.0f}, {51.0f, 49.0f}, {101.0f, 47.0f}, {90.0f, 0.0f}, {95.0f, -34.0f}, {75.0f, -32.0f},
    {59.0f, -7.0f}, {56.0f, -32.0f}, {63.0f, 31.0f}, {84.0f, 30.0f}, {77.0f, 15.0f}, {61.0f, 16.0f},
    // T (points 40..45)
    {106.0f, 43.0f}, {163.0f, 44.0f}, {141.0f, 24.0f}, {140.0f, -37.0f}, {123.0f, -40.0f}, {125.0f, 24.0f},
    // P of PRESS (points 46..49)
    {-96.0f, -86.0f}, {-95.0f, -63.0f}, {-83.0f, -70.0f}, {-96.0f, -77.0f},
    // R of PRESS (points 50..54)
    {-77.0f, -86.0f}, {-75.0f, -63.0f}, {-62.0f, -71.0f}, {-77.0f, -76.0f}, {-63.0f, -87.0f},
    // E of PRESS (points 55..60)
    {-43.0f, -63.0f}, {-55.0f, -64.0f}, {-57.0f, -75.0f}, {-45.0f, -75.0f}, {-57.0f, -86.0f}, {-44.0f, -87.0f},
    // S of PRESS (points 61..66)
    {-23.0f, -64.0f}, {-36.0f, -64.0f}, {-36.0f, -71.0f}, {-24.0f, -79.0f}, {-25.0f, -86.0f}, {-38.0f, -87.0f},
    // S of PRESS (points 67..72)
    {-3.0f, -63.0f}, {-16.0f, -63.0f}, {-17.0f, -71.0f}, {-4.0f, -79.0f}, {-5.0f, -86.0f}, {-18.0f, -86.0f},
    // E of ENTER (points 73..78)
    {36.0f, -64.0f}, {24.0f, -64.0f}, {22.0f, -75.0f}, {33.0f, -74.0f}, {21.0f, -87.0f}, {35.0f, -87.0f},
    // N of ENTER (points 79..82)
    {41.0f, -87.0f}, {43.0f, -64.0f}, {54.0f, -87.0f}, {56.0f, -63.0f},
    // T of ENTER (points 83..86)
    {63.0f, -64.0f}, {76.0f, -64.0f}, {69.0f, -64.0f}, {67.0f, -87.0f},
    // E of ENTER (points 87..92)
    {96.0f, -64.0f}, {82.0f, -64.0f}, {82.0f, -75.0f}, {92.0f, -75.0f}, {80.0f, -87.0f}, {93.0f, -87.0f},
    // R of ENTER (points 93..97)
    {101.0f, -87.0f}, {102.0f, -63.0f}, {115.0f, -70.0f}, {101.0f, -77.0f}, {113.0f, -87.0f},
};

// Outlines and bevels of START, then the strokes of PRESS ENTER.
const ModelEdge START_LOGO_E1[START_LOGO_EDGES] = {
    // S, then its four corner bevels
    prompt_line(0, 1), prompt_line(1, 2), prompt_line(2, 3), prompt_line(3, 4), prompt_line(4, 5),
    prompt_line(5, 6), prompt_line(6, 7), prompt_line(7, 8), prompt_line(8, 9), prompt_line(9, 10),
    prompt_line(10, 11), prompt_line(11, 0), prompt_line(0, 3), prompt_line(4, 11), prompt_line(5, 10),
    prompt_line(6, 9),
    // T
    prompt_line(12, 13), prompt_line(13, 14), prompt_line(14, 15), prompt_line(15, 16), prompt_line(16, 17),
    prompt_line(17, 12),
    // A: outside, hole, then the bevel at the apex
    prompt_line(18, 19), prompt_line(19, 20), prompt_line(20, 21), prompt_line(21, 22), prompt_line(22, 23),
    prompt_line(23, 24), prompt_line(24, 18), prompt_line(25, 26), prompt_line(26, 27), prompt_line(27, 25),
    prompt_line(19, 27),
    // R: outside, hole, then two corner bevels
    prompt_line(28, 29), prompt_line(29, 30), prompt_line(30, 31), prompt_line(31, 32), prompt_line(32, 33),
    prompt_line(33, 34), prompt_line(34, 35), prompt_line(35, 28), prompt_line(36, 37), prompt_line(37, 38),
    prompt_line(38, 39), prompt_line(39, 36), prompt_line(29, 36), prompt_line(30, 37),
    // T
    prompt_line(40, 41), prompt_line(41, 42), prompt_line(42, 43), prompt_line(43, 44), prompt_line(44, 45),
    prompt_line(45, 40),
    // P of PRESS
    prompt_line(46, 49), prompt_line(49, 47), prompt_line(47, 48), prompt_line(48, 49),
    // R of PRESS
    prompt_line(50, 53), prompt_line(53, 51), prompt_line(51, 52), prompt_line(52, 53), prompt_line(53, 54),
    // E of PRESS
    prompt_line(55, 56), prompt_line(56, 57), prompt_line(57, 58), prompt_line(57, 59), prompt_line(59, 60),
    // S of PRESS
    prompt_line(61, 62), prompt_line(62, 63), prompt_line(63, 64), prompt_line(64, 65), prompt_line(65, 66),
    // S of PRESS
    prompt_line(67, 68), prompt_line(68, 69), prompt_line(69, 70), prompt_line(70, 71), prompt_line(71, 72),
    // E of ENTER
    prompt_line(73, 74), prompt_line(74, 75), prompt_line(75, 76), prompt_line(75, 77), prompt_line(77, 78),
    // N of ENTER
    prompt_line(79, 80), prompt_line(80, 81), prompt_line(81, 82),
    // T of ENTER
    prompt_line(83, 85), prompt_line(85, 84), prompt_line(85, 86),
    // E of ENTER
    prompt_line(87, 88), prompt_line(88, 89), prompt_line(89, 90), prompt_line(89, 91), prompt_line(91, 92),
    // R of ENTER
    prompt_line(93, 96), prompt_line(96, 94), prompt_line(94, 95), prompt_line(95, 96), prompt_line(96, 97),
};

// The ruins from left to right; x from 2 to 555, y from 3 to 115 above the drawing position.
const ModelVertex SKYLINE_K1[SKYLINE_VERTICES] = {
    // ground: low on the left, up to the plateau, falling away to the right (points 0..7)
    {2.0f, 6.0f}, {118.0f, 9.0f}, {150.0f, 24.0f}, {182.0f, 52.0f}, {336.0f, 53.0f}, {364.0f, 26.0f},
    {430.0f, 11.0f}, {555.0f, 3.0f},
    // stranded sailing boat, heeled over: stern, keel, bow, forestay to the masthead, mast (points 8..13)
    {11.0f, 20.5f}, {23.0f, 9.0f}, {47.5f, 14.0f}, {56.0f, 31.0f}, {28.0f, 53.0f}, {34.0f, 24.5f},
    // car: body profile standing on the ground (points 14..20)
    {78.0f, 9.0f}, {78.0f, 19.0f}, {90.0f, 27.0f}, {107.0f, 27.0f}, {114.0f, 19.0f}, {127.0f, 17.0f},
    {127.0f, 9.0f},
    // toppled tower blocks: a broken slab propped on a fallen block, the block's row of windows (points 21..30)
    {246.0f, 86.5f}, {187.5f, 65.0f}, {192.0f, 53.0f}, {250.5f, 74.0f}, {236.0f, 53.0f}, {276.0f, 57.0f},
    {274.5f, 71.0f}, {234.5f, 67.0f}, {240.0f, 60.5f}, {270.0f, 63.5f},
    // leaning tower with a pointed roof, and a floor line (points 31..37)
    {286.0f, 53.0f}, {300.0f, 104.0f}, {312.0f, 115.0f}, {318.0f, 100.0f}, {304.0f, 53.0f}, {293.0f, 78.5f},
    {311.0f, 76.5f},
    // dart-shaped aircraft, nose buried in the falling ground (points 38..41)
    {462.0f, 7.0f}, {511.0f, 24.0f}, {492.5f, 28.0f}, {495.0f, 47.0f},
    // the hollow under the plateau (points 42..45)
    {226.0f, 44.0f}, {252.0f, 18.0f}, {262.0f, 18.0f}, {288.0f, 44.0f},
};

// 35 red lines of ground and wrecks, then the 3 blue lines of the hollow.
const ModelEdge SKYLINE_E1[SKYLINE_EDGES] = {
    // ground: low on the left, up to the plateau, falling away to the right
    ruin(0, 1), ruin(1, 2), ruin(2, 3), ruin(3, 4), ruin(4, 5), ruin(5, 6), ruin(6, 7),
    // stranded sailing boat, heeled over: stern, keel, bow, forestay to the masthead, mast
    ruin(8, 9), ruin(9, 10), ruin(10, 11), ruin(11, 12), ruin(12, 13),
    // car: body profile standing on the ground
    ruin(14, 15), ruin(15, 16), ruin(16, 17), ruin(17, 18), ruin(18, 19), ruin(19, 20),
    // toppled tower blocks: a broken slab propped on a fallen block, the block's row of windows
    ruin(21, 22), ruin(22, 23), ruin(23, 24), ruin(25, 26), ruin(26, 27), ruin(27, 28), ruin(28, 25), ruin(29, 30),
    // leaning tower with a pointed roof, and a floor line
    ruin(31, 32), ruin(32, 33), ruin(33, 34), ruin(34, 35), ruin(36, 37),
    // dart-shaped aircraft, nose buried in the falling ground
    ruin(38, 39), ruin(39, 40), ruin(40, 41), ruin(41, 38),
    // the hollow under the plateau
    hollow(42, 43), hollow(43, 44), hollow(44, 45),
};

// The dove with its wing raised; only the wing's points differ between the three poses.
const ModelVertex DOVE_K1[DOVE_VERTICES] = {
    // outline from the forehead over the back and round the tail to the throat (points 0..11)
    {25.0f, 8.0f}, {21.0f, 13.0f}, {15.0f, 12.0f}, {11.0f, 7.0f}, {-6.0f, 5.0f}, {-20.0f, 2.0f}, {-36.0f, 8.0f},
    {-36.0f, -7.0f}, {-20.0f, -5.0f}, {-4.0f, -13.0f}, {15.0f, -8.0f}, {24.0f, 4.0f},
    // tail feather line (points 12..13)
    {-21.0f, -1.5f}, {-35.0f, 0.5f},
    // wing: shoulder, wrist, long feather, notch, short feather, wing root (points 14..19)
    {7.0f, 6.0f}, {1.0f, 20.0f}, {-12.0f, 31.0f}, {-14.0f, 23.0f}, {-27.0f, 24.0f}, {-14.0f, 4.0f},
    // eye (points 20..22)
    {18.0f, 9.0f}, {20.5f, 9.5f}, {19.0f, 7.5f},
    // beak: upper tip, corner, lower tip (points 23..25)
    {32.0f, 6.5f}, {27.0f, 5.0f}, {31.0f, 3.5f},
    // twig: stem end, leaf, leaf (points 26..28)
    {34.0f, -3.0f}, {32.0f, -11.0f}, {40.0f, -7.0f},
};

// The dove with its wing level; only the wing's points differ between the three poses.
const ModelVertex DOVE_K2[DOVE_VERTICES] = {
    // outline from the forehead over the back and round the tail to the throat (points 0..11)
    {25.0f, 8.0f}, {21.0f, 13.0f}, {15.0f, 12.0f}, {11.0f, 7.0f}, {-6.0f, 5.0f}, {-20.0f, 2.0f}, {-36.0f, 8.0f},
    {-36.0f, -7.0f}, {-20.0f, -5.0f}, {-4.0f, -13.0f}, {15.0f, -8.0f}, {24.0f, 4.0f},
    // tail feather line (points 12..13)
    {-21.0f, -1.5f}, {-35.0f, 0.5f},
    // wing: shoulder, wrist, long feather, notch, short feather, wing root (points 14..19)
    {7.0f, 6.0f}, {-1.0f, 12.0f}, {-28.0f, 16.0f}, {-23.0f, 11.0f}, {-33.0f, 9.0f}, {-14.0f, 4.0f},
    // eye (points 20..22)
    {18.0f, 9.0f}, {20.5f, 9.5f}, {19.0f, 7.5f},
    // beak: upper tip, corner, lower tip (points 23..25)
    {32.0f, 6.5f}, {27.0f, 5.0f}, {31.0f, 3.5f},
    // twig: stem end, leaf, leaf (points 26..28)
    {34.0f, -3.0f}, {32.0f, -11.0f}, {40.0f, -7.0f},
};

// The dove with its wing lowered; only the wing's points differ between the three poses.
const ModelVertex DOVE_K3[DOVE_VERTICES] = {
    // outline from the forehead over the back and round the tail to the throat (points 0..11)
    {25.0f, 8.0f}, {21.0f, 13.0f}, {15.0f, 12.0f}, {11.0f, 7.0f}, {-6.0f, 5.0f}, {-20.0f, 2.0f}, {-36.0f, 8.0f},
    {-36.0f, -7.0f}, {-20.0f, -5.0f}, {-4.0f, -13.0f}, {15.0f, -8.0f}, {24.0f, 4.0f},
    // tail feather line (points 12..13)
    {-21.0f, -1.5f}, {-35.0f, 0.5f},
    // wing: shoulder, wrist, long feather, notch, short feather, wing root (points 14..19)
    {7.0f, 6.0f}, {3.0f, -7.0f}, {-10.0f, -22.0f}, {-13.0f, -13.0f}, {-24.0f, -15.0f}, {-14.0f, 4.0f},
    // eye (points 20..22)
    {18.0f, 9.0f}, {20.5f, 9.5f}, {19.0f, 7.5f},
    // beak: upper tip, corner, lower tip (points 23..25)
    {32.0f, 6.5f}, {27.0f, 5.0f}, {31.0f, 3.5f},
    // twig: stem end, leaf, leaf (points 26..28)
    {34.0f, -3.0f}, {32.0f, -11.0f}, {40.0f, -7.0f},
};

// The dove's 27 lines, the same for every pose: 17 of the body (outline, tail line, wing),
// 7 of the eye and beak (the beak closes the outline), 3 of the twig held in the beak's corner.
#define DOVE_LINES \
    body(0, 1), body(1, 2), body(2, 3), body(3, 4), body(4, 5), body(5, 6), body(6, 7), body(7, 8), body(8, 9), \
    body(9, 10), body(10, 11), body(12, 13), body(14, 15), body(15, 16), body(16, 17), body(17, 18), body(18, 19), \
    eye_beak(20, 21), eye_beak(21, 22), eye_beak(22, 20), eye_beak(0, 23), eye_beak(23, 24), eye_beak(24, 25), \
    eye_beak(25, 11), \
    twig(24, 26), twig(26, 27), twig(26, 28),

// The dove's lines for the raised wing.
const ModelEdge DOVE_E1[DOVE_EDGES] = {DOVE_LINES};

// The dove's lines for the level wing.
const ModelEdge DOVE_E2[DOVE_EDGES] = {DOVE_LINES};

// The dove's lines for the lowered wing.
const ModelEdge DOVE_E3[DOVE_EDGES] = {DOVE_LINES};

#undef DOVE_LINES
