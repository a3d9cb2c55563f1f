// The page texts: the story shown by the title ticker and the credits page rolled after a won game.
#pragma once

// Page text format: lines of exactly 40 characters (capitals and spaces), each closed by '|'.
constexpr int PAGE_LINE_CHARS = 40;

// First part of the story (title, headings and the opening briefing); the second part is appended to it.
extern const char STORY_TEXT_FIRST[];
// Second part of the story, starting with a blank line and ending with the closing wish.
extern const char STORY_TEXT_SECOND[];
// The credits page: centred lines with a blank line between each two.
extern const char CREDITS_TEXT[];
