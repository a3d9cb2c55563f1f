// The program's entry point in the library's way; the game's own main routine does the rest.
#include <allegro.h>

#include <cstdio>

#include "core/main_routine.h"
#ifdef ZELMORA_TEST_TRIGGERS
#include "platform/allegro/test_triggers.h"
#endif

int main() {
    // What the game says reaches a redirected log at once: the Windows runtime buffers a redirected stderr.
    std::setvbuf(stderr, nullptr, _IONBF, 0);
#ifdef ZELMORA_TEST_TRIGGERS
    test_triggers_install();
#endif
    return main_routine();
}
END_OF_MAIN()
