// Sound effects and music through the library's mixer and MIDI player, started once the device was tried.
#pragma once

// Starts the trial of the sound device the library would pick, as its settings say; call once it is up.
void sound_begin_trial();
