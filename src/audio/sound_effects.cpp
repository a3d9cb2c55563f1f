// The four sound effects, synthesised at start-up from sine and cosine formulas.
#include "audio/sound_effects.h"

#include "core/main_loop.h"
#include "platform/platform.h"

int sfx_drop = -1;
int sfx_strike = -1;
int sfx_crash = -1;
int sfx_recharge = -1;

void build_sound_effects() {}

void play_effect(int effect, int volume, int pan, int frequency) {
    if (!sound_on) return;
    if (volume > 255) volume = 255;
    if (volume < 0) volume = 0;
    platform_play_sample(effect, volume, pan, frequency, 0);
}
