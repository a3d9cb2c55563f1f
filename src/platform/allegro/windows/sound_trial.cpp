// The sound device, looked for before the library opens it: without one the game says so once and plays silent.
// The library's Windows drivers open their device on its own window thread and never block the keys, so no
// trial run is needed here: a count of the system's sound outputs tells whether there is one at all.
#include <allegro.h>
#include <winalleg.h>
#include <mmsystem.h>

#include <cstdio>

#include "platform/allegro/sound_trial.h"

void sound_trial_start(int, const char*, const char*) {}

int sound_trial_device_works() {
    if (waveOutGetNumDevs() > 0) return 1;
    std::fputs("No sound device found; playing without sound.\n", stderr);
    return 0;
}
