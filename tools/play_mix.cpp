// Plays a MIDI file through the game's real sound backend, with the crash effect fired at full volume over part of it.
//
// build/play-mix [--length MS] [--crash-from MS] [--crash-to MS] SONG.mid
//
// Starts the library as the game does (display, timer, the game's four effects, the sound system with the
// settings beside the program), plays the format-0 song in SONG.mid once from its beginning, and from
// --crash-from to --crash-to milliseconds plays the crash at volume 255 in the centre every third step of the
// 60 Hz clock, the loudest effect the game makes, one after another without a gap. After --length
// milliseconds it ends with status 0. With the sound captured (ALSA's file plugin), this shows how much room
// the music leaves the effects; the tests feed it the loudest bars of each song. A file it cannot read ends
// it with status 2 and a message; no display, with status 1.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "audio/sound_effects.h"
#include "command_line.h"
#include "core/main_loop.h"
#include "data/songs.h"
#include "platform/platform.h"

namespace {

constexpr int STEPS_PER_SECOND = 60;
constexpr int CRASH_EVERY = 3;          // steps between crashes: the crash lasts about a step and a half
constexpr long MAX_FILE = 1 << 20;

unsigned char file_bytes[MAX_FILE];
SongData song;
volatile int steps = 0;

void tick() { steps = steps + 1; }

unsigned read_be(const unsigned char* p, int n) {
    unsigned v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | p[i];
    return v;
}

// Reads a format-0 file into the song record; null when it can, else what is wrong with it.
const char* load_song(const char* path) {
    std::FILE* f = std::fopen(path, "rb");
    if (!f) return "cannot open the song file";
    long size = static_cast<long>(std::fread(file_bytes, 1, MAX_FILE, f));
    std::fclose(f);
    if (size < 22 || std::memcmp(file_bytes, "MThd", 4) != 0) return "not a MIDI file";
    long header = read_be(file_bytes + 4, 4);
    int format = static_cast<int>(read_be(file_bytes + 8, 2));
    int division = static_cast<int>(read_be(file_bytes + 12, 2));
    long track = 8 + header;
    if (format != 0 || division & 0x8000 || track + 8 > size || std::memcmp(file_bytes + track, "MTrk", 4) != 0)
        return "not a format-0 MIDI file with ticks per quarter note";
    long len = read_be(file_bytes + track + 4, 4);
    if (track + 8 + len > size) return "the song file is cut short";
    song.divisions = division;
    song.track[0].data = file_bytes + track + 8;
    song.track[0].len = static_cast<int>(len);
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    int length_ms = 10000;
    int crash_from_ms = 0;
    int crash_to_ms = 0;
    const ToolOption options[] = {
        number_option("--length", "MS", &length_ms, 1, 3600000, "how long to play, in milliseconds (10000)"),
        number_option("--crash-from", "MS", &crash_from_ms, 0, 3600000, "when the crashes start, in milliseconds (0)"),
        number_option("--crash-to", "MS", &crash_to_ms, 0, 3600000, "when they stop, in milliseconds (0: no crashes)"),
    };
    const ToolCommandLine line = {"play-mix",
                                  "Plays a format-0 MIDI song once through the game's real sound backend, with the\n"
                                  "crash effect at volume 255 every third step of the 60 Hz clock over part of it.\n"
                                  "Needs a display, as the game does.\n",
                                  options, 3, "SONG.mid", 1};
    const char* operands[1] = {nullptr};
    const int status = read_command_line(&line, argc, argv, operands);
    if (status >= 0) return status;
    if (const char* fault = load_song(operands[0])) return command_line_error(&line, fault, operands[0]);
    const int end = length_ms * STEPS_PER_SECOND / 1000;
    const int from = crash_from_ms * STEPS_PER_SECOND / 1000;
    const int to = crash_to_ms * STEPS_PER_SECOND / 1000;
    if (!platform_open_display()) {
        platform_report_failure("Cannot set graphics mode.\n");
        return 1;
    }
    platform_install_input_and_timer(tick, STEPS_PER_SECOND);
    build_sound_effects();
    sound_on = 1;
    platform_install_sound();
    steps = 0;
    platform_play_song(&song, 0);
    int fired = -1;
    int crashes = 0;
    while (steps < end) {
        int now = steps;
        if (now >= from && now < to && now % CRASH_EVERY == 0 && now != fired) {
            play_effect(sfx_crash, 255, 128, 1000);
            fired = now;
            ++crashes;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::printf("play-mix: %.1f s of %s, %d crashes at volume 255\n", static_cast<double>(end) / STEPS_PER_SECOND,
                operands[0], crashes);
    std::fflush(stdout);
    platform_exit(0);
}
