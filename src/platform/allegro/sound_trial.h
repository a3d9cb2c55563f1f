// The sound device, tried out in a child process before the library opens it, and ALSA's own error lines.
#pragma once

// Starts trying the sound device in a child process; call before the library starts any thread.
void sound_trial_start();
// Waits (a little at most) for the trial's answer and keeps ALSA's error lines off the terminal. Returns 1 when
// the device opened and took sound; otherwise says once on standard error that the game plays without sound
// and returns 0.
int sound_trial_device_works();
