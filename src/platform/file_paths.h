// The program's own folder, reachable by the library whatever bytes its path holds.
#pragma once

// After the library started: when the program's path holds bytes beyond ASCII, the library is given a plain
// ASCII path to the same folder, and its settings beside the program are read again through it.
void file_paths_settle();
