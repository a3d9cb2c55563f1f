// The game's digital sound driver: the library's mixer, written to ALSA's default device by a thread of its own.
#pragma once

// What the last attempt to open the device found.
enum SoundOpenResult { SOUND_OPENED, SOUND_DEVICE_BUSY, SOUND_DEVICE_FAILED };

// Registers the driver with the library (once) and returns the id to pass to install_sound.
int sound_output_driver_id();
// What the driver's last start found when it opened the device.
SoundOpenResult sound_output_open_result();
