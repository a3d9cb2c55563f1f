// The captions of the intro that runs once before the title screen.
#pragma once

constexpr int INTRO_CAPTION_COUNT = 12;  // captions shown one after another, a second each
constexpr int INTRO_CAPTION_CHARS = 52;  // every caption's length, spaces included

// The intro captions in order: blank, then each text twice (shown, then dissolving), then blank.
extern const char* const INTRO_CAPTIONS[INTRO_CAPTION_COUNT];
