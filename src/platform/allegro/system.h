// Start-up, signals, the program's paths, and every ending of the game.
#pragma once

// Starts the library after the sound trial has begun: its settings found beside the program whatever bytes the
// path holds, and the signals that end the game taken over. 0 when there is no display or the library fails.
int system_start();
// 1 once a signal (or the desktop) has asked the game to end.
int end_requested();
// Asks the game to end the ordinary way; safe inside a signal handler.
void request_end();
// Says that the connection to the display was lost and ends at once with status 1; safe inside a signal handler.
[[noreturn]] void display_lost_exit();
