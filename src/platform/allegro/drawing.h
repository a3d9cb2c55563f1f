// The game's primitives drawn with OpenGL, lines sent in batches.
#pragma once

// Hands the lines still waiting to OpenGL, before a flip or a change of state.
void drawing_send_lines();
// Notes how wide lines and points are drawn: the picture's scale on the surface.
void drawing_set_scale(float scale, int scaled);
