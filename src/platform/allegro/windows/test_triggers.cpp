// Faults on demand for the end-to-end tests on Windows: built only into the game's test build, never into the game.
//
// Windows has no signals to pull from outside, so a thread of the test build looks for files in the folder named
// by ZELMORA_TEST_TRIGGERS (a test under Wine creates them from Linux) and acts on each once it appears:
//   fault   writes through a null pointer on that thread: the processor's own access violation
//   abort   calls abort() on that thread, as a failed check would
//   stuck   keeps the main thread in the game's clock for good, as an endless loop would; the others run on
// Each says so on standard error first. Without the variable no thread starts.
//
// A file `refuse-modes` there at start makes the system refuse every change of the display's mode, as some
// systems do (a remote session, a locked-down desktop): the program's own calls to change it are answered with a
// failure, so the full screen cannot be had at any size and the game must fall back to a window.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/allegro/test_triggers.h"

namespace {

char folder[MAX_PATH];      // where the trigger files appear
DWORD main_thread = 0;      // the main thread's id
volatile LONG stuck_asked = 0;
BOOL(WINAPI* system_clock)(LARGE_INTEGER*) = nullptr;  // the system's own, called past the replaced import

void say(const char* text) {
    std::fputs(text, stderr);
    std::fflush(stderr);
}

// The clock, as the game reads it once or more a frame; the main thread stays in here for good once `stuck` is
// pulled. It stops there, in the game's own code between frames, as a game caught in an endless loop would, not
// at a random point inside a call of the system's, where it could hold the system's own locks.
BOOL WINAPI clock_or_stuck(LARGE_INTEGER* now) {
    if (stuck_asked && GetCurrentThreadId() == main_thread) {
        say("test trigger: the main thread is stuck\n");
        for (;;) Sleep(INFINITE);
    }
    return system_clock(now);
}

// 1 when the trigger file `name` exists in the folder.
int pulled(const char* name) {
    char path[MAX_PATH + 16];
    std::snprintf(path, sizeof path, "%s\\%s", folder, name);
    return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

LONG WINAPI refuse_mode_a(DEVMODEA*, DWORD) { return DISP_CHANGE_FAILED; }
LONG WINAPI refuse_mode_w(DEVMODEW*, DWORD) { return DISP_CHANGE_FAILED; }
LONG WINAPI refuse_mode_ex_a(LPCSTR, DEVMODEA*, HWND, DWORD, void*) { return DISP_CHANGE_FAILED; }
LONG WINAPI refuse_mode_ex_w(LPCWSTR, DEVMODEW*, HWND, DWORD, void*) { return DISP_CHANGE_FAILED; }

struct Replacement {
    const char* name;
    void* with;
};

// Points the program's imports named in `replacements`, from the system library `dll_name`, at the given calls.
void replace_imports(const char* dll_name, const Replacement* replacements, int count) {
    auto* base = reinterpret_cast<unsigned char*>(GetModuleHandleA(nullptr));
    auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
    auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (!imports.VirtualAddress) return;
    for (auto* dll = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); dll->Name; dll++) {
        if (lstrcmpiA(reinterpret_cast<char*>(base + dll->Name), dll_name) != 0 || !dll->OriginalFirstThunk)
            continue;
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + dll->OriginalFirstThunk);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + dll->FirstThunk);
        for (; names->u1.AddressOfData; names++, slots++) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
            const char* name = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData)->Name;
            for (int i = 0; i < count; i++) {
                if (std::strcmp(name, replacements[i].name) != 0) continue;
                DWORD before = 0;
                if (!VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, PAGE_READWRITE, &before)) continue;
                slots->u1.Function = reinterpret_cast<ULONG_PTR>(replacements[i].with);
                VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, before, &before);
            }
        }
    }
}

// Points the program's imports of the mode-changing calls at the refusals above.
void refuse_mode_changes() {
    const Replacement refusals[] = {{"ChangeDisplaySettingsA", reinterpret_cast<void*>(refuse_mode_a)},
                                    {"ChangeDisplaySettingsW", reinterpret_cast<void*>(refuse_mode_w)},
                                    {"ChangeDisplaySettingsExA", reinterpret_cast<void*>(refuse_mode_ex_a)},
                                    {"ChangeDisplaySettingsExW", reinterpret_cast<void*>(refuse_mode_ex_w)}};
    replace_imports("user32.dll", refusals, 4);
    say("test trigger: changes of the display's mode are refused\n");
}

DWORD WINAPI watch_triggers(void*) {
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
        if (!stuck_asked && pulled("stuck")) stuck_asked = 1;
        Sleep(20);
    }
    return 0;
}

}  // namespace

void test_triggers_install() {
    const DWORD length = GetEnvironmentVariableA("ZELMORA_TEST_TRIGGERS", folder, sizeof folder);
    if (length == 0 || length >= sizeof folder) return;
    if (pulled("refuse-modes")) refuse_mode_changes();
    main_thread = GetCurrentThreadId();
    system_clock = reinterpret_cast<BOOL(WINAPI*)(LARGE_INTEGER*)>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "QueryPerformanceCounter")));
    if (!system_clock) return;
    const Replacement clock[] = {{"QueryPerformanceCounter", reinterpret_cast<void*>(clock_or_stuck)}};
    replace_imports("kernel32.dll", clock, 1);
    HANDLE thread = CreateThread(nullptr, 0, watch_triggers, nullptr, 0, nullptr);
    if (thread) CloseHandle(thread);
}
