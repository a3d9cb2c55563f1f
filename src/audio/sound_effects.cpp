// The four sound effects, synthesised at start-up from sine and cosine formulas.
#include "audio/sound_effects.h"

#include <cmath>

#include "core/main_loop.h"
#include "platform/platform.h"

int sfx_drop = -1;
int sfx_strike = -1;
int sfx_crash = -1;
int sfx_recharge = -1;

// 1 once the samples have been made; they are made only once per run.
int sound_effects_built = 0;

namespace {

constexpr int SAMPLE_RATE = 44100;
constexpr int LONG_LENGTH = 1024;     // the drop, strike and crash
constexpr int SHORT_LENGTH = 128;     // the recharge blip
constexpr int SHORT_STEP = 8;         // the blip is sampled eight times coarser

// One waveform value around the zero line 128, cut to its integer part (the value always lies in 1..255).
unsigned char to_byte(double value) { return static_cast<unsigned char>(static_cast<int>(value)); }

// Time in seconds of sample position n, held as a 32-bit float.
float time_at(int n) { return static_cast<float>(n) / static_cast<float>(SAMPLE_RATE); }

// The envelope at sample position n: one whole sine period across 1024 positions, held as a 32-bit float.
// The position is divided as a real number, not as an integer: n / 512 runs from 0 to 2 over the sample.
float envelope_at(int n) { return static_cast<float>(std::sin(static_cast<double>(n) / 512.0 * 3.1415)); }

}  // namespace

void build_sound_effects() {
    if (sound_effects_built) return;
    sound_effects_built = 1;

    sfx_drop = platform_create_sample(LONG_LENGTH, SAMPLE_RATE);
    sfx_strike = platform_create_sample(LONG_LENGTH, SAMPLE_RATE);
    sfx_crash = platform_create_sample(LONG_LENGTH, SAMPLE_RATE);
    sfx_recharge = platform_create_sample(SHORT_LENGTH, SAMPLE_RATE);

    // A sample that could not be made stays silent (handle -1); the others are still filled.
    unsigned char* drop = platform_sample_data(sfx_drop);
    unsigned char* strike = platform_sample_data(sfx_strike);
    unsigned char* crash = platform_sample_data(sfx_crash);
    unsigned char* recharge = platform_sample_data(sfx_recharge);

    for (int i = 0; i < LONG_LENGTH; i++) {
        const double t = time_at(i);
        const double e = envelope_at(i);
        const double a = 127.0 * e;
        const int h = i / 2;
        if (crash) crash[i] = to_byte(a * std::sin(2000.0 * t + 5.0 * std::sin(600.0 * t * t)) + 128.0);
        if (strike) strike[i] = to_byte(a * std::sin(std::cos(6283.0 * (1.0 - e) * t)) + 128.0);
        if (drop) drop[i] = to_byte(a * std::cos(6.283 * (2000 - h) * t) + 128.0);
    }
    for (int i = 0; i < SHORT_LENGTH; i++) {
        const int j = SHORT_STEP * i;
        const double t = time_at(j);
        const double e = envelope_at(j);
        const double a = 127.0 * e;
        if (recharge) recharge[i] = to_byte(a * std::sin(300.0 * t + 5.0 * std::sin(600.0 * t * t)) + 128.0);
    }
}

void play_effect(int effect, int volume, int pan, int frequency) {
    if (!sound_on) return;
    if (volume > 255) volume = 255;
    if (volume < 0) volume = 0;
    platform_play_sample(effect, volume, pan, frequency, 0);
}
