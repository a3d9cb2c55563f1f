// Sound effects and music through the library's mixer and MIDI player, started once the device was tried.
#include <allegro.h>

#include "data/songs.h"
#include "platform/allegro/sound_trial.h"
#include "platform/platform.h"

static_assert(sizeof(SongData) == sizeof(MIDI), "the song record has the library's layout");

namespace {

constexpr int MAX_SAMPLES = 8;
SAMPLE* samples[MAX_SAMPLES];
int sample_count = 0;

}  // namespace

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

