// The headless backend's controls: scripted keys and clock, and the record of every drawn primitive and sound call.
#pragma once

struct SongData;

// Kinds of recorded primitive.
enum PrimitiveType { PRIM_CLEAR, PRIM_LINE, PRIM_QUAD, PRIM_POINTS, PRIM_DISK };

// One recorded primitive; its points are coords[first .. first + 2 * count).
struct DrawRecord {
    int type;
    int red;
    int green;
    int blue;
    int first;
    int count;
    float size;                 // point size of PRIM_POINTS
    int disk_x;                 // translation of PRIM_DISK
    int disk_y;
    float inner;                // radii, slices and loops of PRIM_DISK
    float outer;
    int slices;
    int loops;
};

// Kinds of recorded sound call.
enum SoundEventType { SOUND_INSTALL, SOUND_SAMPLE, SOUND_SONG_PLAY, SOUND_SONG_PAUSE, SOUND_SONG_RESUME };

// One recorded sound call.
struct SoundEvent {
    int type;
    int handle;                 // sample handle of SOUND_SAMPLE
    const SongData* song;       // song of SOUND_SONG_PLAY
    int volume;
    int pan;
    int frequency;
    int loop;
};

constexpr int HEADLESS_MAX_RECORDS = 65536;    // primitives kept per frame
constexpr int HEADLESS_MAX_COORDS = 262144;    // floats kept per frame
constexpr int HEADLESS_MAX_SOUND_EVENTS = 4096; // most recent sound calls kept

// Puts the backend back to its start: no keys, clock 0, empty records and logs, display and samples working.
void headless_reset();
// Makes the next platform_open_display fail (0) or succeed (1).
void headless_set_display_available(int available);
// Makes sample creation fail (1) or work (0).
void headless_set_samples_fail(int fail);
// Holds (1) or releases (0) a key in the held-key table.
void headless_hold_key(int scancode, int held);
// Puts a typed key into the key queue.
void headless_type_key(int scancode);
// Advances the scripted clock by ticks, calling the installed tick callback once per tick.
void headless_advance_clock(int ticks);
// Number of primitives recorded since the last frame began (a frame begins with the first primitive after a flip).
int headless_record_count();
// The recorded primitive number i.
const DrawRecord* headless_record(int i);
// The coordinate pool of the recorded primitives.
const float* headless_coords();
// Forgets the primitives recorded so far.
void headless_clear_records();
// Primitives that did not fit into the record since the last clear.
int headless_records_dropped();
// Number of frames flipped since the reset.
int headless_flip_count();
// Number of sound calls made since the last clear (may exceed what is kept).
int headless_sound_event_total();
// Sound call number i counted from the oldest kept one; null when not kept.
const SoundEvent* headless_sound_event(int i);
// Number of sound calls kept (at most HEADLESS_MAX_SOUND_EVENTS).
int headless_sound_event_count();
// Forgets the recorded sound calls.
void headless_clear_sound_events();
// Asks the game to end as the desktop would (1), or withdraws the request (0).
void headless_request_quit(int quit);
// Status of the last platform_exit call, or -2 when none was made.
int headless_exit_status();
