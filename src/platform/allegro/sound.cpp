// Sound effects and music through the library's mixer and MIDI player, started once the device was tried.
#include "platform/allegro/sound.h"

#include <allegro.h>

#include <atomic>
#include <cstdio>

#include "data/songs.h"
#include "platform/allegro/sound_output.h"
#include "platform/allegro/sound_trial.h"
#include "platform/platform.h"

static_assert(sizeof(SongData) == sizeof(MIDI), "the song record has the library's layout");

namespace {

constexpr int MAX_SAMPLES = 8;
SAMPLE* samples[MAX_SAMPLES];
int sample_count = 0;

// The song's notes sounding now, by channel and key: the velocity each was struck with, 0 for none. Kept by
// the player's message hook (on its timer thread) and read while the player is paused.
constexpr int PERCUSSION = 9;  // channel 10: its notes are hits, not held tones
std::atomic<unsigned char> held_notes[16][128];

void forget_held_notes() {
    for (auto& channel : held_notes)
        for (auto& note : channel) note = 0;
}

// Sees every message the player sends: note on and note off (a note on with velocity 0 is an off too).
void note_message(int message, int note, int velocity) {
    const int kind = message & 0xF0;
    const int channel = message & 0x0F;
    if (note < 0 || note > 127) return;
    if (kind == 0x90) held_notes[channel][note] = static_cast<unsigned char>(velocity);
    if (kind == 0x80) held_notes[channel][note] = 0;
}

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
    // The player's messages are watched from the start: the hook is set once, before any song plays.
    midi_msg_callback = note_message;
    // Without a device that takes sound, there is nothing to install (the trial has said why).
    if (!sound_trial_device_works()) {
        install_sound(DIGI_NONE, MIDI_NONE, nullptr);
        return;
    }
    // The game's own driver writes to ALSA; a digital driver named in the settings (OSS) is the library's.
    char section[16];
    char entry[32];
    const int card = get_config_id(uconvert_ascii("sound", section), uconvert_ascii("digi_card", entry), DIGI_AUTODETECT);
#ifdef DIGI_ALSA
    const int own_card = DIGI_ALSA;
#else
    const int own_card = DIGI_AUTODETECT;  // a system without ALSA: the game's driver is the library's own choice
#endif
    if (card != DIGI_AUTODETECT && card != own_card) {
        if (install_sound(DIGI_AUTODETECT, MIDI_AUTODETECT, nullptr) != 0) install_sound(DIGI_AUTODETECT, MIDI_NONE, nullptr);
        return;
    }
    const int digital = sound_output_driver_id();
    if (install_sound(digital, MIDI_AUTODETECT, nullptr) == 0) return;
    // When the music's driver cannot start (its patch set gone), the library gives up the effects too: keep
    // the effects and go on without music.
    if (sound_output_open_result() == SOUND_OPENED && install_sound(digital, MIDI_NONE, nullptr) == 0) return;
    // The device worked in the trial and was taken since, or failed now: say so, and play on without sound.
    std::fputs(sound_output_open_result() == SOUND_DEVICE_BUSY
                   ? "The sound device is busy (another program holds it); playing without sound.\n"
                   : "The sound device could not be opened; playing without sound.\n",
               stderr);
    install_sound(DIGI_NONE, MIDI_NONE, nullptr);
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
    forget_held_notes();
    play_midi(reinterpret_cast<MIDI*>(const_cast<SongData*>(song)), loop ? TRUE : FALSE);
}

void platform_pause_song() { midi_pause(); }

void platform_resume_song() {
    // The pause silenced every note; those still held at this point of the song are struck again, so a long
    // chord goes on sounding instead of leaving silence until the next note.
    midi_resume();
    for (int channel = 0; channel < 16; channel++) {
        if (channel == PERCUSSION) continue;
        for (int note = 0; note < 128; note++) {
            const unsigned char velocity = held_notes[channel][note];
            if (!velocity) continue;
            unsigned char message[3] = {static_cast<unsigned char>(0x90 | channel), static_cast<unsigned char>(note),
                                        velocity};
            midi_out(message, 3);
        }
    }
}

