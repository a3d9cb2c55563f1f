// The screen: the full-screen mode chosen, the picture scaled onto it, the flip and the pointer.
#pragma once

#include "platform/screen_fit.h"

// How the real backend lays the picture on the surface it draws into, and that surface's size (for the tools).
ScreenFit display_picture_fit(int* width, int* height);
