// The main routine: start-up in its fixed order, then the main loop until the program ends.
#pragma once

// Starts the game and runs it; returns the exit status when the player quits, or -1 without a display.
int main_routine();
