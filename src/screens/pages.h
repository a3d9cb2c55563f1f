// The page texts: the story ticker of the title screen and the credits page of a won game.
#pragma once

#include "data/page_texts.h"

constexpr int STORY_TEXT_SIZE = 4096;    // bytes of the joined story buffer, terminator included
constexpr int TICKER_LINE_STEPS = 200;   // logic steps each story line takes in the ticker
constexpr int TICKER_HOLD_STEPS = 150;   // of those, the steps it stands still before morphing
constexpr int TICKER_X = 80;             // left edge of the ticker and of the credits lines
constexpr int PAGE_COLOUR = 0xFC;        // packed yellow of both pages
constexpr int CREDITS_LINE_SPACING = 30; // pixels between two credits lines

extern char story_text[STORY_TEXT_SIZE];             // the story's two texts joined
extern int story_pos;                                // the ticker's read position in story_text
extern int ticker_count;                             // logic steps since the ticker's last line change
extern char ticker_line[PAGE_LINE_CHARS + 1];        // the story line the ticker shows or morphs into
extern char ticker_prev[PAGE_LINE_CHARS + 1];        // the story line the ticker morphs from
extern int credits_pos;                              // the credits page's read position in CREDITS_TEXT
extern char credits_line[PAGE_LINE_CHARS + 1];       // the credits line being drawn
extern int credits_scroll;                           // logic steps since the credits began to move

// Cuts the line at *pos of a page into line (40 characters padded with spaces) and moves *pos past its '|';
// at the page's end it starts over from the first line.
void next_text_line(const char* page, int* pos, char line[PAGE_LINE_CHARS + 1]);
// Copies first and then second into buffer, cutting them short rather than writing past size bytes.
void page_join(char* buffer, int size, const char* first, const char* second);
// Joins the story, rewinds the ticker and cuts its first line.
void story_reset();
// Steps and draws the story ticker along the bottom edge; once per drawn frame of the title's main view.
void draw_ticker();
// Clears the screen and draws the credits page scrolled by credits_scroll.
void draw_credits();
