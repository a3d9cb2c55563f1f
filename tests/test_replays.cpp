// Golden replays: seeded runs of the whole program with scripted keys, summarised and compared with tests/replays/.
//
// Each replay starts the program as its main routine does, on the headless backend, and plays a script of
// segments: keys held for a number of steps, a key typed at a segment's first step, and, for a quick end, the
// population lowered by hand right after a new game. At its checkpoints it writes a summary of the state
// (clocks, counters, the craft, the bombs, the awake objects, the grid, the read-outs, the title's state, the
// sounds made and a digest of the last drawn frame). The summaries are compared line by line with
// tests/replays/NAME.txt; a missing file, or ZELMORA_UPDATE_REPLAYS=1, writes it instead.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "audio/music.h"
#include "audio/sound_effects.h"
#include "core/game.h"
#include "core/invariants.h"
#include "core/main_loop.h"
#include "core/readouts.h"
#include "gfx/game_screen.h"
#include "gfx/instruments.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "screens/pages.h"
#include "screens/title.h"
#include "world/bomb.h"
#include "world/mother_ship.h"
#include "world/player.h"
#include "world/spatial_grid.h"

namespace {

constexpr int NO_KEY = 0;
constexpr int KEEP = -1;  // population left as the new game made it

// A stretch of a script: keys held (letters R, L, U, D and C for right Control) for a number of steps, a key
// typed at its first step, the population set after its first step, and a checkpoint after its last.
struct Segment {
    int steps;
    const char* keys;
    int typed;
    int population;
    const char* checkpoint;
};

// The title's intro, its main view with the dove and the ticker, M twice, a short game, and back to the title.
const Segment TITLE_SCRIPT[] = {
    {200, "", NO_KEY, KEEP, nullptr},
    {1, "", SCANCODE_M, KEEP, nullptr},
    {199, "", NO_KEY, KEEP, "intro with the music paused"},
    {1, "", SCANCODE_M, KEEP, nullptr},
    {1100, "RC", NO_KEY, KEEP, "title main view"},
    {1, "", SCANCODE_ENTER, KEEP, nullptr},
    {300, "", NO_KEY, KEEP, "craft settled on the pad"},
    {1, "", SCANCODE_ESC, KEEP, nullptr},
    {400, "", NO_KEY, KEEP, "back on the title"},
};

// A game: bombs from the pad, a dive, a bombing run that strikes humans and a building, a climb through the
// gliders, a landing on the pad that recharges, and a dive into the ground that wrecks the craft.
const Segment FLIGHT_SCRIPT[] = {
    {1, "", SCANCODE_ENTER, KEEP, nullptr},
    {1, "", SCANCODE_ENTER, KEEP, nullptr},
    {60, "C", NO_KEY, KEEP, nullptr},
    {40, "", NO_KEY, KEEP, nullptr},
    {20, "R", NO_KEY, KEEP, nullptr},
    {335, "D", NO_KEY, KEEP, nullptr},
    {46, "U", NO_KEY, KEEP, "hovering low"},
    {25, "RC", NO_KEY, KEEP, nullptr},
    {8, "UC", NO_KEY, KEEP, nullptr},
    {25, "RC", NO_KEY, KEEP, nullptr},
    {8, "UC", NO_KEY, KEEP, nullptr},
    {25, "RC", NO_KEY, KEEP, nullptr},
    {8, "UC", NO_KEY, KEEP, "after the bombing run"},
    {480, "U", NO_KEY, KEEP, nullptr},
    {34, "L", NO_KEY, KEEP, nullptr},
    {600, "", NO_KEY, KEEP, "recharged on the pad"},
    {20, "R", NO_KEY, KEEP, nullptr},
    {400, "D", NO_KEY, KEEP, "crashed"},
    {300, "RUC", NO_KEY, KEEP, "the wreck has sunk"},
};

// A game on a nearly empty world: one bomb on a building wins it; the closing messages, the credits, the title
// and a second game.
const Segment END_SCRIPT[] = {
    {1, "", SCANCODE_ESC, KEEP, nullptr},
    {1, "", SCANCODE_ENTER, 100, nullptr},
    {20, "R", NO_KEY, KEEP, nullptr},
    {335, "D", NO_KEY, KEEP, nullptr},
    {46, "U", NO_KEY, KEEP, nullptr},
    {25, "RC", NO_KEY, KEEP, nullptr},
    {8, "UC", NO_KEY, KEEP, nullptr},
    {25, "RC", NO_KEY, KEEP, nullptr},
    {8, "UC", NO_KEY, KEEP, nullptr},
    {150, "D", NO_KEY, KEEP, "closing messages"},
    {500, "UC", NO_KEY, KEEP, "credits rolling"},
    {1, "", SCANCODE_ESC, KEEP, nullptr},
    {100, "", NO_KEY, KEEP, "title after the won game"},
    {1, "", SCANCODE_ENTER, KEEP, nullptr},
    {200, "D", NO_KEY, KEEP, "second game"},
};

// One replay: its name (the file tests/replays/NAME.txt), the game's seed and its script.
struct Replay {
    const char* name;
    unsigned seed;
    const Segment* script;
    int segments;
};

// Names a replay in test listings by its name.
void PrintTo(const Replay& replay, std::ostream* os) { *os << replay.name; }

const Replay REPLAYS[] = {
    {"title", 7, TITLE_SCRIPT, sizeof TITLE_SCRIPT / sizeof TITLE_SCRIPT[0]},
    {"flight", 11, FLIGHT_SCRIPT, sizeof FLIGHT_SCRIPT / sizeof FLIGHT_SCRIPT[0]},
    {"end_phase", 11, END_SCRIPT, sizeof END_SCRIPT / sizeof END_SCRIPT[0]},
};

// Sounds made during a replay, counted per step since the backend keeps only the latest.
struct SoundTally {
    int drops, strikes, crashes, recharges, songs, pauses, resumes;
};

// Appends a formatted line to the summary.
void line(std::string* out, const char* format, ...) {
    char buffer[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    *out += buffer;
    *out += '\n';
}

// FNV-1a over bytes, continuing from h.
uint64_t fnv1a(uint64_t h, const void* data, size_t size) {
    const unsigned char* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; i++) {
        h ^= p[i];
        h *= 1099511628211ULL;
    }
    return h;
}

// A digest of the last drawn frame's primitives: their kinds, colours, points and disk settings, in order.
uint64_t frame_digest() {
    uint64_t h = 14695981039346656037ULL;
    const float* coords = headless_coords();
    for (int i = 0; i < headless_record_count(); i++) {
        const DrawRecord* r = headless_record(i);
        const int head[] = {r->type, r->red, r->green, r->blue, r->count, r->disk_x, r->disk_y, r->slices, r->loops};
        h = fnv1a(h, head, sizeof head);
        const float sizes[] = {r->size, r->inner, r->outer};
        h = fnv1a(h, sizes, sizeof sizes);
        h = fnv1a(h, &coords[r->first], 2 * static_cast<size_t>(r->count) * sizeof(float));
    }
    return h;
}

// Writes a record's place and motion.
void record_line(std::string* out, const char* label, const Entity* e) {
    line(out, "%s: kind %d x %.9g y %.9g vx %.9g vy %.9g state %d frame %d hit %d strength %d timer %d", label,
         e->kind, e->x, e->y, e->vx, e->vy, e->state, e->frame, e->hit, e->strength, e->timer);
}

// The digits a read-out shows and their roll frames.
void readout_line(std::string* out, const char* label, const Entity* digits, int count) {
    std::string text = label;
    char buffer[32];
    for (int i = 0; i < count; i++) {
        std::snprintf(buffer, sizeof buffer, " %d/%d", digits[i].state, digits[i].frame);
        text += buffer;
    }
    line(out, "%s", text.c_str());
}

// The summary of the program's state at a checkpoint.
void summarise(std::string* out, const char* checkpoint, int step, const SoundTally& sounds) {
    line(out, "== %s (step %d)", checkpoint, step);
    line(out, "clock: logic %d timer %d drawn %d; state %s; intro %d; music paused %d", logic_clock, timer_ticks,
         drawn_at, game_state == playing ? "playing" : "title", intro_countdown, music_paused);
    line(out, "game: population %d energy %d shield %d end_timer %d credits_scroll %d", population, energy, shield,
         end_timer, credits_scroll);
    record_line(out, "craft", &player);
    line(out, "ship: state %d frame %d; pad at %.9g %.9g", mother_ship.state, mother_ship.frame, recharge_pad.x,
         recharge_pad.y);
    line(out, "bombs: %d", bomb_count);
    char label[32];
    for (int i = 0; i < bomb_count; i++) {
        std::snprintf(label, sizeof label, "  bomb %d", i);
        record_line(out, label, &bomb_table[i]);
    }
    line(out, "ground: %d objects, %d awake", ground_pool_count, active_count);
    for (int i = 0; i < active_count; i++) {
        std::snprintf(label, sizeof label, "  awake %d #%d", i, static_cast<int>(active_list[i] - ground_pool));
        record_line(out, label, active_list[i]);
    }
    for (int row = 0; row < GRID_COLUMNS; row += 16) {
        std::string text = "grid";
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, " %2d:", row);
        text += buffer;
        for (int k = row; k < row + 16; k++) {
            std::snprintf(buffer, sizeof buffer, " %d", grid_count[k]);
            text += buffer;
        }
        line(out, "%s", text.c_str());
    }
    readout_line(out, "population read-out:", population_readout, POPULATION_DIGITS);
    readout_line(out, "shield read-out:", shield_readout, SHIELD_DIGITS);
    readout_line(out, "energy read-out:", energy_readout, ENERGY_DIGITS);
    line(out, "screen: camera lead %.9g %.9g; sky %d %d %d; high altitude %d; descend prompt %d", camera_lead.x,
         camera_lead.y, sky_colour.red, sky_colour.green, sky_colour.blue, high_altitude_count,
         descend_prompt_timer);
    line(out, "title: dove wait %d at %.9g %.9g dir %d; story pos %d; ticker %d \"%s\"", dove_wait, dove_x, dove_y,
         dove_dir, story_pos, ticker_count, ticker_line);
    line(out, "sounds: drops %d strikes %d crashes %d recharges %d; songs %d pauses %d resumes %d", sounds.drops,
         sounds.strikes, sounds.crashes, sounds.recharges, sounds.songs, sounds.pauses, sounds.resumes);
    int kinds[5] = {0, 0, 0, 0, 0};
    for (int i = 0; i < headless_record_count(); i++) {
        const int type = headless_record(i)->type;
        if (type >= 0 && type < 5) kinds[type] += 1;
    }
    line(out, "frame %d: clears %d lines %d quads %d points %d disks %d; digest %016" PRIx64, headless_flip_count(),
         kinds[PRIM_CLEAR], kinds[PRIM_LINE], kinds[PRIM_QUAD], kinds[PRIM_POINTS], kinds[PRIM_DISK],
         frame_digest());
}

// Counts the sounds made since the last call and forgets them.
void tally_sounds(SoundTally* t) {
    for (int i = 0; i < headless_sound_event_count(); i++) {
        const SoundEvent* e = headless_sound_event(i);
        if (e->type == SOUND_SAMPLE) {
            t->drops += e->handle == sfx_drop;
            t->strikes += e->handle == sfx_strike;
            t->crashes += e->handle == sfx_crash;
            t->recharges += e->handle == sfx_recharge;
        }
        t->songs += e->type == SOUND_SONG_PLAY;
        t->pauses += e->type == SOUND_SONG_PAUSE;
        t->resumes += e->type == SOUND_SONG_RESUME;
    }
    headless_clear_sound_events();
}

// Puts every global that a run reads back to its value at program start, then starts the program as its main
// routine does, with the generator seeded.
void start_program(unsigned seed) {
    headless_reset();
    timer_ticks = 0;
    logic_clock = 0;
    drawn_at = 0;
    exit_requested = 0;
    exit_status = 0;
    music_paused = 0;
    intro_countdown = 719;
    dove_wait = 1;
    dove_x = dove_y = 0;
    dove_dir = 1;
    camera_lead = {0, 0};
    sky_colour = {0, 0, 0};
    high_altitude_count = descend_prompt_timer = 0;
    population = energy = shield = end_timer = credits_scroll = 0;
    std::memset(&player, 0, sizeof player);
    std::memset(&mother_ship, 0, sizeof mother_ship);
    std::memset(&recharge_pad, 0, sizeof recharge_pad);
    std::memset(population_readout, 0, sizeof population_readout);
    std::memset(shield_readout, 0, sizeof shield_readout);
    std::memset(energy_readout, 0, sizeof energy_readout);
    std::memset(star_x, 0, sizeof star_x);
    std::memset(star_y, 0, sizeof star_y);
    grid_clear();
    ground_pool_count = active_count = bomb_count = 0;

    std::srand(seed);
    platform_open_display();
    platform_install_input_and_timer(timer_tick, 60);
    platform_set_drawing_state();
    game_state = title;
    story_reset();
    build_sound_effects();
    sound_on = 1;
    platform_install_sound();
    music_start_title();
    main_loop_start();
}

// Plays a replay's script, checking the world after every step, and returns its summaries.
std::string play(const Replay& replay) {
    start_program(replay.seed);
    std::string out;
    line(&out, "replay %s, seed %u", replay.name, replay.seed);
    SoundTally sounds = {};
    tally_sounds(&sounds);
    InvariantReport report;
    PopulationWatch watch = {0, 0};
    const int driven[5] = {SCANCODE_RIGHT, SCANCODE_LEFT, SCANCODE_UP, SCANCODE_DOWN, SCANCODE_RCONTROL};
    int step = 0;
    for (int s = 0; s < replay.segments; s++) {
        const Segment& seg = replay.script[s];
        for (int k = 0; k < 5; k++) headless_hold_key(driven[k], std::strchr(seg.keys, "RLUDC"[k]) != nullptr);
        if (seg.typed != NO_KEY) headless_type_key(seg.typed);
        for (int i = 0; i < seg.steps; i++) {
            const int state_before = game_state;
            headless_advance_clock(1);
            EXPECT_EQ(main_loop_pass(), 1) << replay.name << ": the program ended at step " << step + 1;
            step += 1;
            if (i == 0 && seg.population != KEEP) population = seg.population;
            if (state_before == title && game_state == playing) population_watch_start(&watch);
            invariant_report_clear(&report);
            check_world(&report);
            check_population(&watch, &report);
            check_frame(&report);
            EXPECT_EQ(report.faults, 0) << replay.name << " step " << step << ": " << report.first;
            tally_sounds(&sounds);
        }
        if (seg.checkpoint) summarise(&out, seg.checkpoint, step, sounds);
    }
    return out;
}

// Splits a text into its lines.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// A readable account of where two summaries differ, line by line.
std::string difference(const std::string& expected, const std::string& actual) {
    const std::vector<std::string> want = lines_of(expected);
    const std::vector<std::string> got = lines_of(actual);
    std::string text;
    const size_t n = want.size() > got.size() ? want.size() : got.size();
    std::string section;
    int shown = 0;
    for (size_t i = 0; i < n && shown < 40; i++) {
        const std::string* w = i < want.size() ? &want[i] : nullptr;
        const std::string* g = i < got.size() ? &got[i] : nullptr;
        if (g && g->rfind("==", 0) == 0) section = *g;
        if (w && g && *w == *g) continue;
        text += "line " + std::to_string(i + 1) + (section.empty() ? "" : " in " + section) + "\n";
        text += "  expected: " + (w ? *w : std::string("(nothing)")) + "\n";
        text += "  actual:   " + (g ? *g : std::string("(nothing)")) + "\n";
        shown += 1;
    }
    return text;
}

// The path of a replay's expected summary, in the source tree's tests/replays/ (the build names the tree, as the
// source file's own path is mapped out of the objects).
std::string expected_path(const char* name) {
    return std::string(ZELMORA_SOURCE_DIR) + "/tests/replays/" + name + ".txt";
}

// Reads a whole file; false when it cannot be read.
bool read_file(const std::string& path, std::string* text) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    char buffer[4096];
    size_t n;
    text->clear();
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text->append(buffer, n);
    std::fclose(f);
    return true;
}

class ReplayTest : public ::testing::TestWithParam<Replay> {};

TEST_P(ReplayTest, MatchesItsGoldenSummary) {
    const Replay& replay = GetParam();
    const std::string actual = play(replay);
    const std::string path = expected_path(replay.name);
    std::string expected;
    const char* update = std::getenv("ZELMORA_UPDATE_REPLAYS");
    if ((update && std::strcmp(update, "1") == 0) || !read_file(path, &expected)) {
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr) << "cannot write " << path;
        std::fwrite(actual.data(), 1, actual.size(), f);
        std::fclose(f);
        std::printf("wrote %s\n", path.c_str());
        return;
    }
    EXPECT_TRUE(expected == actual) << "replay " << replay.name << " differs from " << path << ":\n"
                                    << difference(expected, actual)
                                    << "(ZELMORA_UPDATE_REPLAYS=1 rewrites the file when the change is meant)";
}

// The same replay twice gives the same summary: nothing of one run leaks into the next.
TEST(ReplayRepeat, SecondRunEqualsFirst) {
    const std::string first = play(REPLAYS[1]);
    const std::string second = play(REPLAYS[1]);
    EXPECT_TRUE(first == second) << difference(first, second);
}

INSTANTIATE_TEST_SUITE_P(Golden, ReplayTest, ::testing::ValuesIn(REPLAYS),
                         [](const ::testing::TestParamInfo<Replay>& param) { return std::string(param.param.name); });

}  // namespace
