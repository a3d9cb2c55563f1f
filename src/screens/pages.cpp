// The page texts: the story ticker of the title screen and the credits page of a won game.
#include "screens/pages.h"

#include <cstring>

#include "gfx/font.h"
#include "platform/platform.h"

char story_text[STORY_TEXT_SIZE];
int story_pos = 0;
int ticker_count = 0;
char ticker_line[PAGE_LINE_CHARS + 1];
char ticker_prev[PAGE_LINE_CHARS + 1];
int credits_pos = 0;
char credits_line[PAGE_LINE_CHARS + 1];
int credits_scroll = 0;

void next_text_line(const char* page, int* pos, char line[PAGE_LINE_CHARS + 1]) {
    if (*pos < 0 || page[*pos] == '\0') *pos = 0;
    std::memset(line, ' ', PAGE_LINE_CHARS);
    line[PAGE_LINE_CHARS] = '\0';
    int p = *pos;
    int n = 0;
    while (page[p] != '|' && page[p] != '\0') {
        // A line longer than the buffer keeps its first 40 characters; the rest is passed over.
        if (n < PAGE_LINE_CHARS) line[n++] = page[p];
        p++;
    }
    // Step over the closing '|', but never over the terminator of an unclosed last line.
    *pos = (page[p] == '|') ? p + 1 : p;
}

void page_join(char* buffer, int size, const char* first, const char* second) {
    if (size <= 0) return;
    const char* const parts[2] = {first, second};
    int n = 0;
    for (const char* part : parts) {
        for (int i = 0; part[i] != '\0' && n < size - 1; i++) buffer[n++] = part[i];
    }
    buffer[n] = '\0';
}

void story_reset() {
    page_join(story_text, STORY_TEXT_SIZE, STORY_TEXT_FIRST, STORY_TEXT_SECOND);
    story_pos = 0;
    ticker_count = 0;
    next_text_line(story_text, &story_pos, ticker_line);
    std::memcpy(ticker_prev, ticker_line, sizeof ticker_prev);
}

void draw_ticker() {
    // Several logic steps may run between two frames: a count that has passed the line's end still changes it.
    if (ticker_count >= TICKER_LINE_STEPS) {
        ticker_count = 0;
        std::memcpy(ticker_prev, ticker_line, sizeof ticker_prev);
        next_text_line(story_text, &story_pos, ticker_line);
    }
    float t = 0.0f;
    if (ticker_count > TICKER_HOLD_STEPS) {
        t = static_cast<float>(ticker_count - TICKER_HOLD_STEPS) /
            static_cast<float>(TICKER_LINE_STEPS - TICKER_HOLD_STEPS);
    }
    draw_text(TICKER_X, platform_screen_height(), PAGE_COLOUR, ticker_prev, ticker_line, t);
}

void draw_credits() {
    platform_clear();
    const int top = platform_screen_height() - credits_scroll / 3;
    credits_pos = 0;
    int k = 0;
    do {
        next_text_line(CREDITS_TEXT, &credits_pos, credits_line);
        draw_text(TICKER_X, top + CREDITS_LINE_SPACING * k, PAGE_COLOUR, credits_line, credits_line, 0.0f);
        k++;
    } while (CREDITS_TEXT[credits_pos] != '\0');
}
