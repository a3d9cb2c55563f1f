// Start-up, requests to end, crashes and every ending of the game on Windows.
// A crash anywhere in the program first puts the desktop's own video mode back, so a player is never left in
// the game's 640x480 after a fault; the process then ends with the fault's code. A console's Ctrl+C or its
// closing (when the game was started from one) ends the game the ordinary way.
#include <allegro.h>
#include <winalleg.h>

#include <cstdio>
#include <cstdlib>

#include "platform/allegro/sound_trial.h"
#include "platform/allegro/system.h"
#include "platform/platform.h"

namespace {

int library_up = 0;            // allegro_init succeeded
volatile LONG end_asked = 0;   // set from the console's handler thread or the window's close button

// A fault: the desktop's mode back first (the registry's own), then the end of the process with the fault's code.
LONG WINAPI on_crash(EXCEPTION_POINTERS* exception) {
    ChangeDisplaySettingsW(nullptr, 0);
    const DWORD code = exception && exception->ExceptionRecord ? exception->ExceptionRecord->ExceptionCode : 0;
    std::fprintf(stderr, "The game stopped on a fault (code 0x%08lx).\n", static_cast<unsigned long>(code));
    std::fflush(stderr);
    return EXCEPTION_EXECUTE_HANDLER;
}

// Ctrl+C, Ctrl+Break, the console closed, the user logging off: end the game the ordinary way.
BOOL WINAPI on_console(DWORD) {
    InterlockedExchange(&end_asked, 1);
    return TRUE;
}

}  // namespace

int system_start() {
    SetUnhandledExceptionFilter(on_crash);
    sound_trial_start();
    if (allegro_init() != 0) return 0;
    library_up = 1;
    SetConsoleCtrlHandler(on_console, TRUE);
    return 1;
}

void platform_report_failure(const char* text) {
    std::fputs(text, stderr);
    std::fflush(stderr);
    if (library_up) {
        set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
        allegro_message("%s", text);
    }
}

int platform_quit_requested() { return end_requested(); }

// The library's exit handler puts the desktop's mode back and closes the window.
void platform_exit(int status) { std::exit(status); }

int end_requested() { return end_asked != 0; }

void request_end() { InterlockedExchange(&end_asked, 1); }

void display_lost_exit() {
    std::fputs("The connection to the display was lost.\n", stderr);
    std::fflush(stderr);
    ExitProcess(1);
}
