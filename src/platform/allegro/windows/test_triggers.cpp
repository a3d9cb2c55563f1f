// Faults on demand for the end-to-end tests on Windows: built only into the game's test build, never into the game.
//
// Windows has no signals to pull from outside, so a thread of the test build looks for files in the folder named
// by ZELMORA_TEST_TRIGGERS (a test under Wine creates them from Linux) and acts on each once it appears:
//   fault   writes through a null pointer on that thread: the processor's own access violation
//   abort   calls abort() on that thread, as a failed check would
//   stuck   stops the main thread for good, as a call that never returns would; the other threads run on
// Each says so on standard error first. Without the variable no thread starts.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/allegro/test_triggers.h"

namespace {

char folder[MAX_PATH];      // where the trigger files appear
HANDLE main_thread = nullptr;

void say(const char* text) {
    std::fputs(text, stderr);
    std::fflush(stderr);
}

// 1 when the trigger file `name` exists in the folder.
int pulled(const char* name) {
    char path[MAX_PATH + 16];
    std::snprintf(path, sizeof path, "%s\\%s", folder, name);
    return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

DWORD WINAPI watch_triggers(void*) {
    int stuck = 0;
    for (;;) {
        if (pulled("fault")) {
            say("test trigger: access violation\n");
            volatile int* nowhere = nullptr;
            *nowhere = 1;
        }
        if (pulled("abort")) {
            say("test trigger: abort\n");
            std::abort();
        }
        if (!stuck && pulled("stuck")) {
            stuck = 1;
            if (SuspendThread(main_thread) != static_cast<DWORD>(-1)) say("test trigger: the main thread is stuck\n");
        }
        Sleep(20);
    }
    return 0;
}

}  // namespace

void test_triggers_install() {
    const DWORD length = GetEnvironmentVariableA("ZELMORA_TEST_TRIGGERS", folder, sizeof folder);
    if (length == 0 || length >= sizeof folder) return;
    if (!DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &main_thread, 0, FALSE,
                         DUPLICATE_SAME_ACCESS))
        return;
    HANDLE thread = CreateThread(nullptr, 0, watch_triggers, nullptr, 0, nullptr);
    if (thread) CloseHandle(thread);
}
