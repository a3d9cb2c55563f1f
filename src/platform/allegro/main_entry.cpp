// The program's entry point in the library's way; the game's own main routine does the rest.
#include <allegro.h>

#include "core/main_routine.h"

int main() { return main_routine(); }
END_OF_MAIN()
