// The vector font: looks up glyphs for both sides of a morph and draws a line of text cell by cell.
#include "gfx/font.h"

#include "gfx/model.h"

const Glyph* font_source_glyph(char c) {
    if (c >= 'A' && c <= 'Z') return &FONT_GLYPHS[c - 'A'];
    if (c == '_') return &FONT_GLYPHS[BLANK_GLYPH];
    return nullptr;
}

const ModelVertex* font_target_points(char c) {
    if (c >= 'A' && c <= 'Z') return FONT_GLYPHS[c - 'A'].points;
    // A space collapses a letter onto the baseline; other characters have no points of their own, so they do too.
    return FONT_GLYPHS[BLANK_GLYPH].points;
}

void draw_text(int x, int y, int colour, const char* text_from, const char* text_to, float t) {
    if (text_from == nullptr || text_to == nullptr) return;
    // Past halfway the lines come from the text the picture is nearer to.
    if (t > 0.5f) {
        const char* swap = text_from;
        text_from = text_to;
        text_to = swap;
        t = 1.0f - t;
    }
    // Stop at the end of either text: a shorter target has no characters to read beyond its terminator.
    for (int i = 0; text_from[i] != '\0' && text_to[i] != '\0'; i++) {
        const Glyph* glyph = font_source_glyph(text_from[i]);
        if (glyph == nullptr) continue;
        draw_model_packed_colour(x + GLYPH_CELL_WIDTH * i, y, GLYPH_POINTS, glyph->edge_count, glyph->points,
                                 font_target_points(text_to[i]), glyph->edges, t, colour);
    }
}
