// The program's own folder, reachable by the library whatever bytes its path holds.
// The library reads the program's path from the system as 8-bit text and widens each byte to a letter of its
// own UTF-8 strings, then looks files up by the UTF-8 form of those letters: a path with an é in it (two bytes
// already) comes out as four, and the sound settings and patches beside the program are never found. Under its
// string rules no form of such a path survives both its string handling and its file lookups. So the folder is
// opened here and the library is told that the program lives in /proc/self/fd/N, which names the same folder
// in plain ASCII. Paths of plain ASCII, spaces included, are left as they are.
#include "platform/file_paths.h"

#include <fcntl.h>
#include <unistd.h>

#include <allegro.h>

#include <cstdio>
#include <cstring>

namespace {

char ascii_path[64];  // "/proc/self/fd/N/zelmora", the program as the library sees it

void ascii_executable_name(char* output, int size) { do_uconvert(ascii_path, U_ASCII, output, U_CURRENT, size); }

}  // namespace

void file_paths_settle() {
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0 || !system_driver) return;
    path[length] = 0;
    int plain = 1;
    for (ssize_t i = 0; i < length; i++) plain &= static_cast<unsigned char>(path[i]) < 128;
    if (plain) return;
    char* slash = std::strrchr(path, '/');
    if (!slash) return;
    *slash = 0;
    const int folder = open(slash == path ? "/" : path, O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return;
    std::snprintf(ascii_path, sizeof ascii_path, "/proc/self/fd/%d/zelmora", folder);
    system_driver->get_executable_name = ascii_executable_name;
    // The library read its settings at start, through the unusable path: read them again, in its own order
    // (beside the program first, then the home folder and /etc).
    char name[32];
    char found[1024];
    const char* settings = uconvert_ascii("allegro.cfg", name);
    if (find_allegro_resource(found, settings, nullptr, nullptr, nullptr, nullptr, nullptr, sizeof found) == 0)
        set_config_file(found);
}
