// Faults on demand for the end-to-end tests on Windows: built only into the game's test build, never into the game.
//
// Windows has no signals to pull from outside, so a thread of the test build looks for files in the folder named
// by ZELMORA_TEST_TRIGGERS (a test under Wine creates them from Linux) and acts on each once it appears:
//   fault   writes through a null pointer on that thread: the processor's own access violation
//   abort   calls abort() on that thread, as a failed check would
//   stuck   stops the main thread for good, as a call that never returns would; the other threads run on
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

LONG WINAPI refuse_mode_a(DEVMODEA*, DWORD) { return DISP_CHANGE_FAILED; }
LONG WINAPI refuse_mode_w(DEVMODEW*, DWORD) { return DISP_CHANGE_FAILED; }
LONG WINAPI refuse_mode_ex_a(LPCSTR, DEVMODEA*, HWND, DWORD, void*) { return DISP_CHANGE_FAILED; }
LONG WINAPI refuse_mode_ex_w(LPCWSTR, DEVMODEW*, HWND, DWORD, void*) { return DISP_CHANGE_FAILED; }

// Points the program's imports of the mode-changing calls at the refusals above.
void refuse_mode_changes() {
    struct Refusal {
        const char* name;
        void* with;
    };
    const Refusal refusals[] = {{"ChangeDisplaySettingsA", reinterpret_cast<void*>(refuse_mode_a)},
                                {"ChangeDisplaySettingsW", reinterpret_cast<void*>(refuse_mode_w)},
                                {"ChangeDisplaySettingsExA", reinterpret_cast<void*>(refuse_mode_ex_a)},
                                {"ChangeDisplaySettingsExW", reinterpret_cast<void*>(refuse_mode_ex_w)}};
    auto* base = reinterpret_cast<unsigned char*>(GetModuleHandleA(nullptr));
    auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
    auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (!imports.VirtualAddress) return;
    for (auto* dll = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); dll->Name; dll++) {
        if (lstrcmpiA(reinterpret_cast<char*>(base + dll->Name), "user32.dll") != 0 || !dll->OriginalFirstThunk)
            continue;
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + dll->OriginalFirstThunk);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + dll->FirstThunk);
        for (; names->u1.AddressOfData; names++, slots++) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
            const char* name = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData)->Name;
            for (const Refusal& refusal : refusals) {
                if (std::strcmp(name, refusal.name) != 0) continue;
                DWORD before = 0;
                if (!VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, PAGE_READWRITE, &before)) continue;
                slots->u1.Function = reinterpret_cast<ULONG_PTR>(refusal.with);
                VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, before, &before);
            }
        }
    }
    say("test trigger: changes of the display's mode are refused\n");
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
    if (pulled("refuse-modes")) refuse_mode_changes();
    if (!DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &main_thread, 0, FALSE,
                         DUPLICATE_SAME_ACCESS))
        return;
    HANDLE thread = CreateThread(nullptr, 0, watch_triggers, nullptr, 0, nullptr);
    if (thread) CloseHandle(thread);
}
