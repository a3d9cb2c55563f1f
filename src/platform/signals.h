// Signals: requests to end from outside, a broken pipe, and crashes that come from a vanished display.
#pragma once

// Makes every signal that would end the process a request to end the game the ordinary way (a broken pipe is
// ignored), and turns a crash caused by a vanished display into the lost-display message; call after the library
// is up, so these handlers replace its own.
void signals_install();
// 1 once a signal (or the desktop) has asked the game to end.
int end_requested();
// Asks the game to end the ordinary way; safe inside a signal handler.
void request_end();
// Says that the connection to the display was lost and ends at once with status 1; safe inside a signal handler.
[[noreturn]] void display_lost_exit();
