// The game's digital sound driver on Windows: the library's own (DirectSound, else the wave mapper), as it picks.
// Its drivers play from the library's own window thread and never hold up the keys, so no driver of the game's
// stands in between; what they found when they opened the device is not told, so it counts as opened.
#include <allegro.h>

#include "platform/allegro/sound_output.h"

int sound_output_driver_id() { return DIGI_AUTODETECT; }

SoundOpenResult sound_output_open_result() { return SOUND_OPENED; }
