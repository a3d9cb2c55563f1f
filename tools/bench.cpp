// Benchmark: starts the game as it always starts, then measures scenes built from a seed on the real backend.
//
// build/bench [--seed S] [--frames N] [--steps N] [--launched-at NS] [--shots DIR] [--first-frame-only]
//
// The game's own start-up runs unchanged up to its first drawn frame; the flip of that frame calls back
// into this tool, which notes the time since the process began and then measures each scene:
// - the logic step: game_tick (or title_tick) timed one at a time, each on the scene freshly built;
// - the frame: draw, flush and flip as the main loop does, then a finish, timed over many frames, with the
//   frame-counted state (camera lead, prompt counters, dove) set back before each so every frame is the same;
// - what one frame hands to OpenGL: lines, quads, points, disks and draw calls, counted by wrapping
//   OpenGL's entry points at link time.
// It prints one Markdown table, the goals and the peak resident memory, then ends with status 0.
// --launched-at takes CLOCK_REALTIME in nanoseconds taken just before the process was started; without it
// the process's start time comes from the kernel (1/100 s resolution). --shots DIR saves a screenshot of
// every scene (ImageMagick's import) for comparing pictures. --first-frame-only prints only the time to the
// first frame and ends there, for repeated start-ups.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "core/game.h"
#include "core/main_loop.h"
#include "core/main_routine.h"
#include "core/readouts.h"
#include "data/ground_models.h"
#include "gfx/game_screen.h"
#include "gfx/instruments.h"
#include "platform/allegro/video.h"
#include "platform/platform.h"
#include "screens/pages.h"
#include "screens/title.h"
#include "world/bomb.h"
#include "world/player.h"
#include "world/spatial_grid.h"
#include "command_line.h"
#include "gl_counts.h"

namespace {

constexpr int MAX_FRAMES = 5000;         // frames timed per scene at most
constexpr int MAX_STEPS = 20000;         // logic steps timed per scene at most
constexpr int WARMUP_FRAMES = 30;        // frames drawn before timing starts
constexpr int SCENE_CLOCK = 1127;        // logic_clock of every scene: the legend halfway through its morph
constexpr int TICKER_MID_MORPH = 175;    // ticker_count halfway through a line's morph
constexpr int COLUMN_WIDTH = 1024;       // world units of one grid column
constexpr float FALL_SPEED = -29.0f;     // close to the fastest fall thrust and damping allow (-29.4)
constexpr int PROMPT_TIMER = 120;        // the descend prompt's timer as it is set
constexpr double FRAME_GOAL_MS = 5.5;    // a third of a 60 Hz frame
constexpr double SCALED_FRAME_GOAL_MS = 8.3;  // half a 60 Hz frame, for the picture scaled up to a large screen
constexpr double LOGIC_GOAL_US = 166.7;  // 1% of a 60 Hz frame
constexpr double FIRST_FRAME_GOAL_MS = 500.0;
constexpr double RSS_GOAL_MIB = 128.0;

// What the command line asks for.
struct Options {
    unsigned seed;
    int frames;
    int steps;
    long long launched_at_ns;  // CLOCK_REALTIME at launch, or -1
    const char* shots_dir;     // where to save screenshots, or null
    int first_frame_only;      // 1: print the time to the first frame and end
    int scaled;                // 1: only the heaviest scenes, on a screen where the picture is drawn scaled
};
Options options = {1, 600, 2000, -1, nullptr, 0, 0};

// The craft's place and motion in a play scene, and the frame-counted state held with it.
struct PlayScene {
    float height;
    float vy;
    int prompt_timer;
};

// What a scene's frame and logic step are.
enum SceneKind { SCENE_PLAY, SCENE_TITLE, SCENE_EMPTY };

// One scene: how it is built and held still, and what it draws.
struct Scene {
    const char* name;       // its row in the table
    const char* shot_name;  // file name of its screenshot
    void (*build)();        // builds it from the seed
    void (*hold)();         // sets the frame-counted state back before a frame
    SceneKind kind;         // the game screen, the title screen, or only a clear and a flip
    int heaviest;           // 1 for the candidates of the heaviest play frame, judged against the frame goal
};

// What was measured of one scene.
struct SceneResult {
    GlCounts counts;
    int awake;
    int bombs;
    double logic_median_us;
    double frame_median_ms;
    double frame_p99_ms;
    double frame_worst_ms;
    double frame_cpu_ms;
    double frame_cpu_worst_ms;
};

double frame_ms[MAX_FRAMES];
double frame_cpu[MAX_FRAMES];
double step_us[MAX_STEPS];
double first_frame_ms = -1;
const char* first_frame_source = "";
PlayScene play_scene = {0, 0, 0};

// Nanoseconds of a clock.
long long clock_ns(clockid_t clock) {
    timespec ts;
    clock_gettime(clock, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// Milliseconds since the process was started: from the launch time given, else from the kernel's record.
double ms_since_process_start() {
    if (options.launched_at_ns >= 0) {
        first_frame_source = "from the launch time given";
        return static_cast<double>(clock_ns(CLOCK_REALTIME) - options.launched_at_ns) / 1e6;
    }
    first_frame_source = "from the kernel's process start time, 10 ms steps";
    FILE* f = std::fopen("/proc/self/stat", "r");
    if (!f) return -1;
    char line[1024];
    const bool read = std::fgets(line, sizeof line, f) != nullptr;
    std::fclose(f);
    if (!read) return -1;
    // The start time is the 20th field after the command name's closing parenthesis.
    const char* p = std::strrchr(line, ')');
    if (!p) return -1;
    long long start_ticks = -1;
    for (int field = 0; field < 20 && p; field++) p = std::strchr(p + 1, ' ');
    if (!p || std::sscanf(p + 1, "%lld", &start_ticks) != 1) return -1;
    const double start_ms = static_cast<double>(start_ticks) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
    return static_cast<double>(clock_ns(CLOCK_BOOTTIME)) / 1e6 - start_ms;
}

// The value at fraction q (0..1) of the sorted first n values.
double quantile(double* values, int n, double q) {
    if (n <= 0) return 0;
    std::sort(values, values + n);
    int i = static_cast<int>(q * (n - 1) + 0.5);
    return values[i];
}

// Lines drawn by one ground object of a kind.
int kind_lines(int kind) {
    switch (kind) {
        case KIND_HUMAN: return HUMAN_EDGES;
        case KIND_TREE: return TREE_EDGES;
        case KIND_GLIDER: return GLIDER_EDGES;
        case KIND_BUILDING: return BUILDING_EDGES;
        case KIND_FIR_TREE: return FIR_EDGES;
        default: return 0;
    }
}

// The middle column of the three neighbouring columns with the most sleeping objects (ties: the most lines).
int densest_column() {
    int best = 0;
    long best_score = -1;
    for (int c = 0; c < GRID_COLUMNS; c++) {
        long objects = 0, lines = 0;
        for (int d = -1; d <= 1; d++) {
            const int k = (c + d) & (GRID_COLUMNS - 1);
            objects += grid_count[k];
            for (int i = 0; i < grid_count[k]; i++) lines += kind_lines(grid_slot[k][i]->kind);
        }
        const long score = objects * 100000 + lines;
        if (score > best_score) {
            best_score = score;
            best = c;
        }
    }
    return best;
}

// A new game from the seed, without starting its song.
void fresh_game() {
    std::srand(options.seed);
    const int sound = sound_on;
    sound_on = 0;
    new_game();
    sound_on = sound;
    game_state = playing;
}

// Sets every read-out digit to show its counter's value.
void show_readouts() {
    for (Entity& d : population_readout) d.state = (population / d.kind) % 10;
    for (Entity& d : shield_readout) d.state = (shield / d.kind) % 10;
    for (Entity& d : energy_readout) d.state = (energy / d.kind) % 10;
}

// The heaviest play frame: the craft falling over the densest stretch with the list of awake objects as full
// as the world fills it, 64 bombs in view, GAME OVER (strength 0, still flying) and the descend prompt's timer
// running; the craft's height and fall decide whether the ground or the pull-up sign is in view.
// The columns are woken outwards from the densest three until the list is full (256), more than play keeps
// awake (objects over 3000 units away go back to sleep at their next step, which the timed step includes):
// an upper bound for both the frame and the step.
void build_heavy(float height, float vy) {
    fresh_game();
    const int centre = densest_column();
    grid_wake(centre);
    grid_wake(centre - 1);
    grid_wake(centre + 1);
    for (int d = 2; d <= GRID_COLUMNS / 2 && active_count < ACTIVE_MAX; d++) {
        grid_wake(centre - d);
        grid_wake(centre + d);
    }
    player.x = static_cast<float>(centre * COLUMN_WIDTH + COLUMN_WIDTH / 2);
    player.y = height;
    player.vx = 0;
    player.vy = vy;
    player.strength = 0;
    shield = 0;
    play_scene = {height, vy, PROMPT_TIMER};

    // The bombs spread over the view, between the craft and the lower edge of the screen (or the ground).
    const float camera_y = height + 4 * vy;
    const float low = std::max(10.0f, camera_y - 230.0f);
    const float high = std::min(height - 10.0f, camera_y + 230.0f);
    while (Entity* b = bomb_spawn()) {
        b->x = player.x + static_cast<float>(std::rand() % 600 - 300);
        b->y = low + static_cast<float>(std::rand() % 1000) * (high - low) / 1000.0f;
        b->vx = 0.8f * player.vx;
        b->vy = 0.8f * player.vy - 10.0f - static_cast<float>(std::rand() % 30) * 0.1f;
        b->frame = std::rand() % 8;
        b->state = std::rand() % 2;
        energy -= 2;
    }
    show_readouts();
}

// The heaviest frame with the pull-up sign: just above its height, at the fastest fall.
void build_heavy_prompts() { build_heavy(450.0f, FALL_SPEED); }

// The heaviest frame low over the ground, which is then in view (no pull-up sign this low).
void build_heavy_low() { build_heavy(150.0f, -2.0f); }

// The quiet frame: the world right after a new game, the craft above the pad.
void build_quiet() {
    fresh_game();
    play_scene = {player.y, player.vy, 0};
    show_readouts();
}

// The title's main view: the intro over, the ticker between two story lines, the dove in mid-flight.
void build_title() {
    game_state = title;
    intro_countdown = 0;
    story_reset();
    std::memcpy(ticker_prev, ticker_line, sizeof ticker_prev);
    next_text_line(story_text, &story_pos, ticker_line);
}

// A won game in its end phase: the two closing messages over the last play frame.
void build_won_messages() {
    fresh_game();
    population = 0;
    end_timer = 150;
    play_scene = {player.y, player.vy, 0};
}

// A won game later on: the credits page rolled up by 100 pixels.
void build_won_credits() {
    fresh_game();
    population = 0;
    end_timer = 600;
    credits_scroll = 300;
    play_scene = {player.y, player.vy, 0};
}

// Nothing to build for a frame that is only cleared and flipped.
void build_nothing() {}

// Nothing to hold for a frame that is only cleared and flipped.
void hold_nothing() {}

// Sets back what drawing a play frame counts, so that every frame is the same.
void hold_play() {
    logic_clock = SCENE_CLOCK;
    camera_lead.x = 5 * player.vx;
    camera_lead.y = 4 * player.vy;
    high_altitude_count = 0;
    descend_prompt_timer = play_scene.prompt_timer;
}

// Sets back what drawing a title frame moves, so that every frame is the same.
void hold_title() {
    logic_clock = SCENE_CLOCK;
    ticker_count = TICKER_MID_MORPH;
    dove_wait = 0;
    dove_dir = 1;
    dove_x = 280;
    dove_y = 120;
}

const Scene SCENES[] = {
    {"heaviest play, pull-up sign (height 450, falling)", "heavy-prompts", build_heavy_prompts, hold_play,
     SCENE_PLAY, 1},
    {"heaviest play, ground in view (height 150)", "heavy-low", build_heavy_low, hold_play, SCENE_PLAY, 1},
    {"quiet play (new game, craft above the pad)", "quiet", build_quiet, hold_play, SCENE_PLAY, 0},
    {"won game, closing messages", "won-messages", build_won_messages, hold_play, SCENE_PLAY, 0},
    {"won game, credits page", "won-credits", build_won_credits, hold_play, SCENE_PLAY, 0},
    {"title, main view", "title", build_title, hold_title, SCENE_TITLE, 0},
    {"baseline: clear and flip only", "empty", build_nothing, hold_nothing, SCENE_EMPTY, 0},
};
constexpr int SCENE_COUNT = sizeof(SCENES) / sizeof(SCENES[0]);

// Draws one frame of the scene as the main loop does, and waits until the renderer has finished it.
void draw_frame(const Scene& s) {
    s.hold();
    if (s.kind == SCENE_PLAY) {
        draw_game_screen();
    } else if (s.kind == SCENE_TITLE) {
        draw_title();
    } else {
        platform_clear();
    }
    platform_flush();
    platform_flip();
    gl_finish();
}

// Saves a screenshot of the scene's frame.
void take_shot(const Scene& s) {
    draw_frame(s);
    usleep(300000);
    char command[1024];
    std::snprintf(command, sizeof command, "import -window root '%s/%s.png'", options.shots_dir, s.shot_name);
    if (std::system(command) != 0) std::fprintf(stderr, "bench: screenshot failed: %s\n", command);
}

// Measures one scene: what a frame draws, the logic step, the frame's time.
SceneResult measure(const Scene& s) {
    SceneResult r;
    s.build();
    r.awake = s.kind == SCENE_PLAY ? active_count : 0;
    r.bombs = s.kind == SCENE_PLAY ? bomb_count : 0;
    gl_counts_reset();
    draw_frame(s);
    r.counts = gl_counts_read();
    if (options.shots_dir) take_shot(s);

    for (int i = 0; i < WARMUP_FRAMES; i++) draw_frame(s);
    for (int i = 0; i < options.frames; i++) {
        const long long c0 = clock_ns(CLOCK_PROCESS_CPUTIME_ID);
        const long long t0 = clock_ns(CLOCK_MONOTONIC);
        draw_frame(s);
        frame_ms[i] = static_cast<double>(clock_ns(CLOCK_MONOTONIC) - t0) / 1e6;
        frame_cpu[i] = static_cast<double>(clock_ns(CLOCK_PROCESS_CPUTIME_ID) - c0) / 1e6;
    }
    r.frame_cpu_worst_ms = *std::max_element(frame_cpu, frame_cpu + options.frames);
    r.frame_cpu_ms = quantile(frame_cpu, options.frames, 0.5);
    r.frame_worst_ms = *std::max_element(frame_ms, frame_ms + options.frames);
    r.frame_median_ms = quantile(frame_ms, options.frames, 0.5);
    r.frame_p99_ms = quantile(frame_ms, options.frames, 0.99);

    for (int i = 0; i < options.steps; i++) {
        s.build();
        s.hold();
        const long long t0 = clock_ns(CLOCK_MONOTONIC);
        if (s.kind == SCENE_PLAY) {
            game_tick();
        } else if (s.kind == SCENE_TITLE) {
            title_tick();
        }
        step_us[i] = static_cast<double>(clock_ns(CLOCK_MONOTONIC) - t0) / 1e3;
    }
    r.logic_median_us = quantile(step_us, options.steps, 0.5);
    return r;
}

// The processor's model name from /proc/cpuinfo.
void cpu_model(char* out, int size) {
    std::snprintf(out, static_cast<size_t>(size), "unknown");
    FILE* f = std::fopen("/proc/cpuinfo", "r");
    if (!f) return;
    char line[512];
    while (std::fgets(line, sizeof line, f)) {
        if (std::strncmp(line, "model name", 10) != 0) continue;
        const char* colon = std::strchr(line, ':');
        if (!colon) break;
        std::snprintf(out, static_cast<size_t>(size), "%s", colon + 2);
        out[std::strcspn(out, "\n")] = '\0';
        break;
    }
    std::fclose(f);
}

// "yes" or "NO".
const char* met(bool ok) { return ok ? "yes" : "NO"; }

// Runs every measurement and prints the table; called once, right after the game's first frame.
void run_benchmarks() {
    double load_before[3] = {0, 0, 0};
    if (getloadavg(load_before, 3) < 0) load_before[0] = -1;
    SceneResult results[SCENE_COUNT];
    // Scaled: only the heaviest scenes, each named with the surface it was drawn on.
    const auto wanted = [](int i) { return !options.scaled || SCENES[i].heaviest; };
    for (int i = 0; i < SCENE_COUNT; i++) {
        if (wanted(i)) results[i] = measure(SCENES[i]);
    }
    int surface_w = 0;
    int surface_h = 0;
    const ScreenFit fit = display_picture_fit(&surface_w, &surface_h);
    char where[128] = "";
    if (options.scaled) {
        std::snprintf(where, sizeof where, ", at %dx%d (picture %dx%d at +%d+%d, scale %.2f)", surface_w, surface_h,
                      fit.width, fit.height, fit.x, fit.y, static_cast<double>(fit.scale));
    }
    const double frame_goal = options.scaled ? SCALED_FRAME_GOAL_MS : FRAME_GOAL_MS;

    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    const double rss_mib = static_cast<double>(usage.ru_maxrss) / 1024.0;
    char cpu[256];
    cpu_model(cpu, sizeof cpu);

    double load[3] = {0, 0, 0};
    if (getloadavg(load, 3) < 0) load[0] = -1;
    std::printf("Machine: %s, %ld cores; renderer: %s; load average %.2f before, %.2f after\n", cpu,
                sysconf(_SC_NPROCESSORS_ONLN), gl_renderer_name(), load_before[0], load[0]);
    std::printf("Seed %u; %d frames (after %d unmeasured) and %d logic steps per scene\n\n", options.seed,
                options.frames, WARMUP_FRAMES, options.steps);
    std::printf("| scene | awake | bombs | lines | quads | points | disks | draw calls | logic step us (median) "
                "| frame ms (median) | frame ms (p99) | frame ms (worst) | frame CPU ms (median) | frame CPU ms (worst) |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    double heaviest_median = 0, heaviest_p99 = 0, heaviest_worst = 0, worst_logic = 0;
    for (int i = 0; i < SCENE_COUNT; i++) {
        if (!wanted(i)) continue;
        const SceneResult& r = results[i];
        char logic[32] = "-";
        if (SCENES[i].kind != SCENE_EMPTY) std::snprintf(logic, sizeof logic, "%.2f", r.logic_median_us);
        std::printf("| %s%s | %d | %d | %ld | %ld | %ld | %ld | %ld | %s | %.3f | %.3f | %.3f | %.3f | %.3f |\n",
                    SCENES[i].name, where, r.awake, r.bombs, r.counts.lines, r.counts.quads, r.counts.points,
                    r.counts.disks, r.counts.primitives, logic, r.frame_median_ms, r.frame_p99_ms,
                    r.frame_worst_ms, r.frame_cpu_ms, r.frame_cpu_worst_ms);
        if (SCENES[i].heaviest) {
            heaviest_median = std::max(heaviest_median, r.frame_median_ms);
            heaviest_p99 = std::max(heaviest_p99, r.frame_p99_ms);
            heaviest_worst = std::max(heaviest_worst, r.frame_worst_ms);
        }
        worst_logic = std::max(worst_logic, r.logic_median_us);
    }
    std::printf("\n| goal | limit | measured | met |\n|---|---:|---:|---|\n");
    const char* scaled_name = options.scaled ? " scaled" : "";
    std::printf("| heaviest%s scene, frame median | %.1f ms | %.3f ms | %s |\n", scaled_name, frame_goal,
                heaviest_median, met(heaviest_median <= frame_goal));
    std::printf("| heaviest%s scene, frame p99 | %.1f ms | %.3f ms | %s |\n", scaled_name, frame_goal, heaviest_p99,
                met(heaviest_p99 <= frame_goal));
    std::printf("| heaviest%s scene, worst frame | %.1f ms | %.3f ms | %s |\n", scaled_name, frame_goal,
                heaviest_worst, met(heaviest_worst <= frame_goal));
    std::printf("| logic step, costliest scene (median) | %.1f us | %.2f us | %s |\n", LOGIC_GOAL_US, worst_logic,
                met(worst_logic < LOGIC_GOAL_US));
    std::printf("| first frame after the process started | %.0f ms | %.1f ms | %s |\n", FIRST_FRAME_GOAL_MS,
                first_frame_ms, met(first_frame_ms >= 0 && first_frame_ms <= FIRST_FRAME_GOAL_MS));
    std::printf("| peak resident memory | %.0f MiB | %.1f MiB | %s |\n", RSS_GOAL_MIB, rss_mib,
                met(rss_mib <= RSS_GOAL_MIB));
    std::printf("\nFrame times run from the start of drawing to the end of flush, flip and finish. Frame CPU is the\n"
                "processor time the whole process spent on it, the renderer's threads included: a frame far longer\n"
                "than its CPU time was waiting for a processor. First frame time %s.\n",
                first_frame_source);
    std::fflush(stdout);
}

// Called after every flip: the first one ends the game's start-up; the benchmarks run from here.
void after_first_flip() {
    first_frame_ms = ms_since_process_start();
    gl_set_flip_hook(nullptr);
    if (options.first_frame_only) {
        std::printf("first frame after %.1f ms\n", first_frame_ms);
        std::fflush(stdout);
        platform_exit(0);
    }
    run_benchmarks();
    platform_exit(0);
}

// The command line: one line per option, filling options.
const ToolOption OPTIONS[] = {
    number_option("--seed", "S", &options.seed, 0, 4294967295LL, "the seed every scene is built from (default 1)"),
    number_option("--frames", "N", &options.frames, 1, MAX_FRAMES, "frames timed per scene (default 600)"),
    number_option("--steps", "N", &options.steps, 1, MAX_STEPS, "logic steps timed per scene (default 2000)"),
    number_option("--launched-at", "NS", &options.launched_at_ns, 0, 9223372036854775807LL,
                  "CLOCK_REALTIME in nanoseconds just before the process was started"),
    text_option("--shots", "DIR", &options.shots_dir, "saves a screenshot of every scene into DIR"),
    flag_option("--first-frame-only", &options.first_frame_only, "prints only the time to the first frame and ends"),
    flag_option("--scaled", &options.scaled,
                "only the heaviest scenes, as drawn on this display (run it where the picture is scaled)"),
};
const ToolCommandLine COMMAND_LINE = {
    "bench",
    "Starts the game as it always starts, then measures scenes built from a seed on the real backend: the\n"
    "logic step, the frame, and what one frame hands to OpenGL. Prints a Markdown table and the goals.\n"
    "Needs an X server with OpenGL (DISPLAY).\n",
    OPTIONS, sizeof OPTIONS / sizeof OPTIONS[0], "", 0};

}  // namespace

int main(int argc, char** argv) {
    const int status = read_command_line(&COMMAND_LINE, argc, argv, nullptr);
    if (status >= 0) return status;
    gl_set_flip_hook(after_first_flip);
    return main_routine();
}
