// The vector font: the source and target glyph lookups and draw_text, which morphs one text into another.
#pragma once

#include "data/font_glyphs.h"

constexpr int GLYPH_CELL_WIDTH = 12;  // pixels every character position takes, drawn or not

// The glyph whose lines draw character c: A..Z their own, '_' the blank glyph; null for anything else.
const Glyph* font_source_glyph(char c);
// The points character c morphs towards: A..Z their own, a space (and any other character) the blank glyph's.
const ModelVertex* font_target_points(char c);
// Draws text_from morphing into text_to by t (0 shows text_from, 1 text_to) in one packed colour, baseline y.
void draw_text(int x, int y, int colour, const char* text_from, const char* text_to, float t);
