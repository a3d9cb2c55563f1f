// The game's reading of X input: the library's own routine, watched for focus moves, a destroyed window and a
// background thread that stalls.
#pragma once

// Before the graphics mode is set: X errors about the game's window, once destroyed, will be ignored.
void x_input_prepare();
// Puts the watch around the library's X input routine for the window of the mode just set.
void x_input_install();
// When the library's background thread has not read the X input for a while (a sound device blocks it), reads
// it on the calling thread instead, so the keys keep coming.
void x_input_read_if_stalled();
// 1 when the library's background thread has not come by for a while (it is blocked).
int x_input_stalled();
// Hands the X server every request still waiting, for an exit that skips the library's shutdown.
void x_input_flush_output();
// The game is ending: from now on the window's destruction is its own doing.
void x_input_leave();
// 1 once another program destroyed the game's window.
int x_input_window_lost();
