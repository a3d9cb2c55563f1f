// The sound device, tried out in a child process before the library opens it, and ALSA's own error lines.
#pragma once

// The drivers a trial can follow: the library's ALSA and OSS drivers (autodetection starts with ALSA).
constexpr int SOUND_TRIAL_NONE = 0;
constexpr int SOUND_TRIAL_ALSA = 1;
constexpr int SOUND_TRIAL_OSS = 2;

// Starts trying, in a child process (the program itself, started afresh), the device of the driver the library
// would pick (the settings file's choice included). Other drivers are not tried: their choice stands.
void sound_trial_start(int driver, const char* alsa_device, const char* oss_device);
// Waits (a little at most) for the trial's answer and keeps ALSA's error lines off the terminal. Returns 1 when
// the device opened and took sound; otherwise says once on standard error that the game plays without sound
// and returns 0.
int sound_trial_device_works();
