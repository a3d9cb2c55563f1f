// The four sound effects, synthesised at start-up, and the call that plays them.
#pragma once

extern int sfx_drop;       // a tone gliding down: a bomb released
extern int sfx_strike;     // a buzzing tone: a bomb strikes a human
extern int sfx_crash;      // a modulated low tone: a hard landing or ramming
extern int sfx_recharge;   // a short blip: a unit recharged on the pad

// Makes the four samples from their formulas, once; later calls do nothing.
void build_sound_effects();
// Plays an effect when sound is on and the sample exists; the volume is limited to 0..255.
void play_effect(int effect, int volume, int pan, int frequency);
