// Faults on demand, for the end-to-end tests: built only into the game's test build, never into the game itself.
#pragma once

// Arms the faults: on Linux SIGRTMAX holds the main thread stuck for good and SIGRTMAX - 1 raises a real
// segmentation fault on a thread of the game's, and ZELMORA_TEST_INTERNALS=version or =window makes the checks
// of the library's internals see another library version or a window record that does not match; on Windows
// files in a folder pull them (windows/test_triggers.cpp).
void test_triggers_install();
