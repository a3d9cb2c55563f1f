// Faults on demand, for the end-to-end tests: built only into the game's test build, never into the game itself.
#pragma once

// Makes SIGRTMAX hold the main thread stuck for good, and SIGRTMAX - 1 raise a real segmentation fault on a
// thread of the game's; each says so on standard error first. ZELMORA_TEST_INTERNALS=version or =window makes
// the checks of the library's internals see another library version, or a window record that does not match.
void test_triggers_install();
