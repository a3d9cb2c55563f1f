// The headless backend: scripted keys and clock; every primitive and every sound call is recorded.
#include "platform/headless/headless.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/platform.h"

namespace {

// The value platform_open_display returns; headless_reset sets it back to 1.
int display_available = 1;
int samples_fail = 0;
// One flag per scancode; scancodes outside 0..SCANCODE_COUNT-1 are ignored when set and read as 0.
int held[SCANCODE_COUNT];
constexpr int QUEUE_SIZE = 256;
// A ring buffer in which one slot always stays empty, so head == tail means empty and at most 255
// keys wait at once.
int key_queue[QUEUE_SIZE];
int queue_head = 0;
int queue_tail = 0;
void (*tick_callback)() = nullptr;

// Each record's points live in coords as 2 * count floats, starting at its first.
DrawRecord records[HEADLESS_MAX_RECORDS];
float coords[HEADLESS_MAX_COORDS];
int record_count = 0;
int coord_count = 0;
int dropped = 0;
// Set by platform_flip; the next primitive clears the finished frame's record, so after a flip the
// last frame stays readable until something new is drawn.
int frame_done = 0;
int flips = 0;

// A ring: sound_total keeps counting past the capacity and each event goes to slot sound_total %
// HEADLESS_MAX_SOUND_EVENTS.
SoundEvent sound_events[HEADLESS_MAX_SOUND_EVENTS];
int sound_total = 0;

constexpr int MAX_SAMPLES = 8;
constexpr int MAX_SAMPLE_BYTES = 65536;
// headless_reset leaves sample_count as it is, so samples made earlier keep their handles and
// still count toward the eight.
unsigned char sample_bytes[MAX_SAMPLES][MAX_SAMPLE_BYTES];
int sample_count = 0;

// -2 stands for no platform_exit call so far, as headless_exit_status reports it.
int exit_status = -2;
int quit_requested = 0;

// Starts a new frame's record when the previous one was flipped.
void begin_primitive() {
    if (frame_done) {
        record_count = 0;
        coord_count = 0;
        dropped = 0;
        frame_done = 0;
    }
}

// Takes a record with room for count points, or null when the record is full.
DrawRecord* take_record(int type, int count, int red, int green, int blue) {
    begin_primitive();
    // For example, a points primitive of 5 needs 10 floats; with coord_count at 262140, 262140 +
    // 10 > 262144, so it is counted as dropped and not drawn.
    if (record_count >= HEADLESS_MAX_RECORDS || coord_count + 2 * count > HEADLESS_MAX_COORDS) {
        dropped += 1;
        return nullptr;
    }
    DrawRecord* r = &records[record_count++];
    // Zeroes the fields the type does not use, such as size and the disk fields of a line.
    std::memset(r, 0, sizeof *r);
    r->type = type;
    r->red = red;
    r->green = green;
    r->blue = blue;
    r->first = coord_count;
    r->count = count;
    coord_count += 2 * count;
    return r;
}

void log_sound(int type, int handle, const SongData* song, int volume, int pan, int frequency, int loop) {
    // With 4096 slots, call number 4097 (sound_total 4096) overwrites slot 0, the oldest.
    SoundEvent* e = &sound_events[sound_total % HEADLESS_MAX_SOUND_EVENTS];
    e->type = type;
    e->handle = handle;
    e->song = song;
    e->volume = volume;
    e->pan = pan;
    e->frequency = frequency;
    e->loop = loop;
    sound_total += 1;
}

}  // namespace

// The samples made so far are not forgotten here.
void headless_reset() {
    display_available = 1;
    samples_fail = 0;
    std::memset(held, 0, sizeof held);
    queue_head = queue_tail = 0;
    tick_callback = nullptr;
    record_count = coord_count = dropped = frame_done = flips = 0;
    sound_total = 0;
    exit_status = -2;
    quit_requested = 0;
}

void headless_set_display_available(int available) { display_available = available; }
void headless_set_samples_fail(int fail) { samples_fail = fail; }

void headless_hold_key(int scancode, int is_held) {
    if (scancode >= 0 && scancode < SCANCODE_COUNT) held[scancode] = is_held ? 1 : 0;
}

void headless_type_key(int scancode) {
    int next = (queue_tail + 1) % QUEUE_SIZE;
    if (next == queue_head) return;  // a full queue drops the key, as a keyboard buffer does
    key_queue[queue_tail] = scancode;
    queue_tail = next;
}

void headless_advance_clock(int ticks) {
    for (int i = 0; i < ticks; i++) {
        if (tick_callback) tick_callback();
    }
}

int headless_record_count() { return record_count; }
const DrawRecord* headless_record(int i) { return (i >= 0 && i < record_count) ? &records[i] : nullptr; }
const float* headless_coords() { return coords; }
// The flip count is kept.
void headless_clear_records() { record_count = coord_count = dropped = frame_done = 0; }
int headless_records_dropped() { return dropped; }
int headless_flip_count() { return flips; }

int headless_sound_event_total() { return sound_total; }
int headless_sound_event_count() {
    return sound_total < HEADLESS_MAX_SOUND_EVENTS ? sound_total : HEADLESS_MAX_SOUND_EVENTS;
}
const SoundEvent* headless_sound_event(int i) {
    int kept = headless_sound_event_count();
    if (i < 0 || i >= kept) return nullptr;
    // For example, with 5000 calls and 4096 kept, oldest is 904, so i = 0 reads slot 904 and i =
    // 3192 wraps to slot 0.
    int oldest = sound_total - kept;
    return &sound_events[(oldest + i) % HEADLESS_MAX_SOUND_EVENTS];
}
void headless_clear_sound_events() { sound_total = 0; }
int headless_exit_status() { return exit_status; }
void headless_request_quit(int quit) { quit_requested = quit; }
int platform_quit_requested() { return quit_requested; }

// ---- the platform interface ----

int platform_open_display() { return display_available; }

// The text goes out as given, with no newline added.
void platform_report_failure(const char* text) { std::fputs(text, stderr); }

void platform_install_input_and_timer(void (*tick)(), int per_second) {
    (void)per_second;
    tick_callback = tick;
}

void platform_set_drawing_state() {}
void platform_install_sound() { log_sound(SOUND_INSTALL, -1, nullptr, 0, 0, 0, 0); }
// Fixed at the game's own 640x480, the size the drawing state assumes.
int platform_screen_width() { return 640; }
int platform_screen_height() { return 480; }

int platform_key_held(int scancode) {
    return (scancode >= 0 && scancode < SCANCODE_COUNT) ? held[scancode] : 0;
}
int platform_key_waiting() { return queue_head != queue_tail; }
int platform_read_key() {
    if (queue_head == queue_tail) return 0;
    int k = key_queue[queue_head];
    queue_head = (queue_head + 1) % QUEUE_SIZE;
    return k;
}

int platform_create_sample(int len, int freq) {
    (void)freq;
    // The rate is ignored; a failure switch, eight samples made, or a length outside 1..65536
    // gives -1.
    if (samples_fail || sample_count >= MAX_SAMPLES || len <= 0 || len > MAX_SAMPLE_BYTES) return -1;
    // Only the first len bytes are zeroed, the part the caller may write.
    std::memset(sample_bytes[sample_count], 0, static_cast<size_t>(len));
    return sample_count++;
}
unsigned char* platform_sample_data(int handle) {
    return (handle >= 0 && handle < sample_count) ? sample_bytes[handle] : nullptr;
}
void platform_play_sample(int handle, int volume, int pan, int frequency, int loop) {
    if (handle < 0 || handle >= sample_count) return;
    log_sound(SOUND_SAMPLE, handle, nullptr, volume, pan, frequency, loop);
}
void platform_play_song(const SongData* song, int loop) { log_sound(SOUND_SONG_PLAY, -1, song, 0, 0, 0, loop); }
void platform_pause_song() { log_sound(SOUND_SONG_PAUSE, -1, nullptr, 0, 0, 0, 0); }
void platform_resume_song() { log_sound(SOUND_SONG_RESUME, -1, nullptr, 0, 0, 0, 0); }

// A clear takes no points from the coordinate pool.
void platform_clear() { take_record(PRIM_CLEAR, 0, 0, 0, 0); }

void platform_line(float x0, float y0, float x1, float y1, int red, int green, int blue) {
    DrawRecord* r = take_record(PRIM_LINE, 2, red, green, blue);
    if (!r) return;
    float* c = &coords[r->first];
    c[0] = x0;
    c[1] = y0;
    c[2] = x1;
    c[3] = y1;
}

void platform_quad(const float* corners, int red, int green, int blue) {
    DrawRecord* r = take_record(PRIM_QUAD, 4, red, green, blue);
    if (!r) return;
    std::memcpy(&coords[r->first], corners, 8 * sizeof(float));
}

void platform_points(int count, const float* points, float size, int red, int green, int blue) {
    DrawRecord* r = take_record(PRIM_POINTS, count, red, green, blue);
    if (!r) return;
    r->size = size;
    // A count of 0 records the primitive but copies nothing.
    if (count > 0) std::memcpy(&coords[r->first], points, 2 * static_cast<size_t>(count) * sizeof(float));
}

void platform_disk(int x, int y, float inner, float outer, int slices, int loops, int red, int green, int blue) {
    // A disk takes no points; its place and shape go into the record's own fields.
    DrawRecord* r = take_record(PRIM_DISK, 0, red, green, blue);
    if (!r) return;
    r->disk_x = x;
    r->disk_y = y;
    r->inner = inner;
    r->outer = outer;
    r->slices = slices;
    r->loops = loops;
}

void platform_flush() {}

void platform_flip() {
    // A flip with nothing drawn since the last one clears that frame's record, so two flips in a
    // row leave an empty record.
    begin_primitive();
    frame_done = 1;
    flips += 1;
}

void platform_exit(int status) {
    exit_status = status;
    std::exit(status);
}
