// Sound effects and music through the library's mixer and MIDI player, started once the device was tried.
#include "platform/allegro/sound.h"

#include <allegro.h>

#include "data/songs.h"
#include "platform/allegro/sound_trial.h"
#include "platform/platform.h"

static_assert(sizeof(SongData) == sizeof(MIDI), "the song record has the library's layout");

namespace {

constexpr int MAX_SAMPLES = 8;
SAMPLE* samples[MAX_SAMPLES];
int sample_count = 0;

// A setting of the library's [sound] section as plain text, or fallback when it is not set or not plain.
const char* sound_setting(const char* name, const char* fallback, char* text, int size) {
    char section[16];
    char entry[32];
    const char* value = get_config_string(uconvert_ascii("sound", section), uconvert_ascii(name, entry), nullptr);
    if (!value) return fallback;
    do_uconvert(value, U_CURRENT, text, U_ASCII, size);  // always copied: the value is the library's
    return text[0] ? text : fallback;
}

}  // namespace

void sound_begin_trial() {
    char section[16];
    char entry[32];
    const int card = get_config_id(uconvert_ascii("sound", section), uconvert_ascii("digi_card", entry), DIGI_AUTODETECT);
    int driver = SOUND_TRIAL_NONE;
#ifdef DIGI_ALSA
    if (card == DIGI_AUTODETECT || card == DIGI_ALSA) driver = SOUND_TRIAL_ALSA;  // autodetection tries ALSA first
    if (card == DIGI_OSS) driver = SOUND_TRIAL_OSS;
#else
    (void)card;  // a system without ALSA or OSS: its own drivers need no trial child
#endif
    static char alsa_device[256];
    static char oss_device[256];
    sound_trial_start(driver, sound_setting("alsa_device", "default", alsa_device, sizeof alsa_device),
                      sound_setting("oss_driver", "/dev/dsp", oss_device, sizeof oss_device));
}

void platform_install_sound() {
    // When the music's driver cannot start (its patch set gone), the library would give up the effects too:
    // keep the effects and go on without music. Without a device that takes sound, there is nothing to install.
    if (!sound_trial_device_works()) {
        install_sound(DIGI_NONE, MIDI_NONE, nullptr);
        return;
    }
    if (install_sound(DIGI_AUTODETECT, MIDI_AUTODETECT, nullptr) != 0) install_sound(DIGI_AUTODETECT, MIDI_NONE, nullptr);
}

int platform_create_sample(int len, int freq) {
    if (sample_count >= MAX_SAMPLES) return -1;
    SAMPLE* s = create_sample(8, 0, freq, len);
    if (!s) return -1;
    samples[sample_count] = s;
    return sample_count++;
}

unsigned char* platform_sample_data(int handle) {
    if (handle < 0 || handle >= sample_count) return nullptr;
    return static_cast<unsigned char*>(samples[handle]->data);
}

void platform_play_sample(int handle, int volume, int pan, int frequency, int loop) {
    if (handle < 0 || handle >= sample_count) return;
    play_sample(samples[handle], volume, pan, frequency, loop);
}

void platform_play_song(const SongData* song, int loop) {
    // A song without track bytes would keep the library's player looping inside its timer: play nothing.
    if (!song || !song->track[0].data || song->track[0].len <= 0) {
        play_midi(nullptr, FALSE);
        return;
    }
    // The player only reads the song's bytes; the record is constant data of the library's layout.
    play_midi(reinterpret_cast<MIDI*>(const_cast<SongData*>(song)), loop ? TRUE : FALSE);
}
void platform_pause_song() { midi_pause(); }
void platform_resume_song() { midi_resume(); }

