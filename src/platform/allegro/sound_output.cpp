// The game's digital sound driver: the library's mixer, written to ALSA's default device by a thread of its own.
//
// The library's own ALSA driver feeds the device from its background thread, after that thread has read the X
// input under the display lock; a slow frame swap holds that lock and the device runs dry. It also keeps five
// periods of 1024 frames queued (116 ms between an effect and its sound), gives up on a device whose server
// went away, and its shutdown waits for ever on a server that stopped answering. Here the same mixer fills a
// short buffer (six periods of 256 frames, about 35 ms; the [sound] settings alsa_fragsize and alsa_numfrags
// change it) from a thread that takes no lock but the mixer's, and:
//   - a device that stops working (its server gone) is said to be lost, once, and tried again every half
//     second; the mixer goes on at the device's pace meanwhile, so the song is where it should be on return;
//   - the driver's shutdown waits a little for the thread and the device's closing, never longer.
#include "platform/allegro/sound_output.h"

#include <alsa/asoundlib.h>
#include <pthread.h>
#include <sched.h>
#include <time.h>
#include <unistd.h>

#include <allegro.h>
#include <allegro/internal/aintern.h>
#include <allegro/platform/aintunix.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>

namespace {

constexpr int DRIVER_ID = AL_ID('Z', 'E', 'L', 'A');
constexpr unsigned RATE = 44100;
constexpr int DEFAULT_PERIOD = 256;       // frames
constexpr int DEFAULT_PERIODS = 6;
constexpr int MAX_PERIOD = 4096;
constexpr int64_t RETRY_NS = 500000000;   // a lost device is tried again this often
constexpr int64_t LOST_NS = 1000000000;   // a device that has taken nothing for this long is lost
constexpr int SHUTDOWN_WAIT_MS = 150;     // the most the shutdown waits for the thread, then for the closing

DIGI_DRIVER driver;
int registered = 0;
SoundOpenResult open_result = SOUND_OPENED;

snd_pcm_t* pcm = nullptr;
char device_name[256] = "default";     // the [sound] setting alsa_device, as the library's own driver reads it
int period = DEFAULT_PERIOD;
int periods = DEFAULT_PERIODS;
int is_signed = 0;                        // the device takes signed samples (else offset binary, as preferred)
unsigned short mix_buffer[MAX_PERIOD * 2];

pthread_mutex_t mix_lock = PTHREAD_MUTEX_INITIALIZER;  // held while mixing; stopping is set under it
std::atomic<int> stopping{0};
std::atomic<int> running{0};              // the writer thread has not yet returned
std::atomic<int> lost_said{0};

int64_t now_ns() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

void sleep_ns(int64_t ns) {
    if (ns <= 0) return;
    timespec pause = {static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
    nanosleep(&pause, nullptr);
}

void say(const char* text) {
    int length = 0;
    while (text[length]) length++;
    ssize_t written = write(2, text, length);
    (void)written;
}

// ALSA's error handler: says nothing. The game tells the player itself what it means.
void quiet(const char*, int, const char*, int, const char*, ...) {}

// Opens the ALSA device (the default one unless the settings name another) without waiting and sets it up: 16-bit stereo at 44.1 kHz, offset binary where
// it is taken (as the library's own driver prefers), the short buffer. 0 on success, else ALSA's error.
int open_device(snd_pcm_t** out) {
    snd_pcm_t* handle = nullptr;
    int err = snd_pcm_open(&handle, device_name, SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK);
    if (err < 0) return err;
    snd_pcm_hw_params_t* hw;
    snd_pcm_sw_params_t* sw;
    snd_pcm_hw_params_alloca(&hw);
    snd_pcm_sw_params_alloca(&sw);
    unsigned rate = RATE;
    snd_pcm_uframes_t frames = period;
    snd_pcm_uframes_t buffer = static_cast<snd_pcm_uframes_t>(period) * periods;
    int signed_format = snd_pcm_hw_params_any(handle, hw) >= 0 &&
                        snd_pcm_hw_params_test_format(handle, hw, SND_PCM_FORMAT_U16_LE) < 0;
    if ((err = snd_pcm_hw_params_any(handle, hw)) < 0 ||
        (err = snd_pcm_hw_params_set_access(handle, hw, SND_PCM_ACCESS_RW_INTERLEAVED)) < 0 ||
        (err = snd_pcm_hw_params_set_format(handle, hw, signed_format ? SND_PCM_FORMAT_S16_LE : SND_PCM_FORMAT_U16_LE)) < 0 ||
        (err = snd_pcm_hw_params_set_channels(handle, hw, 2)) < 0 ||
        (err = snd_pcm_hw_params_set_rate_near(handle, hw, &rate, nullptr)) < 0 ||
        (err = snd_pcm_hw_params_set_period_size_near(handle, hw, &frames, nullptr)) < 0 ||
        (err = snd_pcm_hw_params_set_buffer_size_near(handle, hw, &buffer)) < 0 ||
        (err = snd_pcm_hw_params(handle, hw)) < 0 || (err = snd_pcm_sw_params_current(handle, sw)) < 0 ||
        (err = snd_pcm_sw_params_set_start_threshold(handle, sw, frames)) < 0 ||
        (err = snd_pcm_sw_params_set_avail_min(handle, sw, frames)) < 0 || (err = snd_pcm_sw_params(handle, sw)) < 0) {
        snd_pcm_close(handle);
        return err;
    }
    is_signed = signed_format;
    *out = handle;
    return 0;
}

// Where the system allows it, the writer runs before ordinary threads: a busy machine (the picture's own
// rendering threads among its load) would otherwise keep it waiting past the short buffer. It never spins: it
// sleeps in the device's wait or for part of a period. Without the right, the thread runs as it is. Returns
// the thread's policy and priority before, to put back.
sched_param prefer_sound(pthread_t thread, int* policy_before = nullptr) {
    sched_param before = {};
    int policy = SCHED_OTHER;
    pthread_getschedparam(thread, &policy, &before);
    if (policy_before) *policy_before = policy;
    sched_param priority = {};
    priority.sched_priority = sched_get_priority_min(SCHED_FIFO);
    pthread_setschedparam(thread, SCHED_FIFO, &priority);
    return before;
}

// Opens the device from the main thread with the writer's priority for that moment: the threads that a
// plug-in starts for its device (the PulseAudio plug-in's among them) take the priority of the thread that
// opened it, and starved of time they leave holes in the sound as the writer would.
int open_device_preferred(snd_pcm_t** out) {
    int policy = SCHED_OTHER;
    const sched_param before = prefer_sound(pthread_self(), &policy);
    const int err = open_device(out);
    pthread_setschedparam(pthread_self(), policy, &before);
    return err;
}

// Mixes one period, unless the driver is being shut down; 0 then.
int mix_period() {
    pthread_mutex_lock(&mix_lock);
    const int go_on = !stopping;
    if (go_on) _mix_some_samples(reinterpret_cast<uintptr_t>(mix_buffer), 0, is_signed);
    pthread_mutex_unlock(&mix_lock);
    return go_on;
}

std::atomic<int> closings_done{0};  // closings that have returned, counted by close_device

void* close_device(void* handle) {
    snd_pcm_close(static_cast<snd_pcm_t*>(handle));
    closings_done++;
    return nullptr;
}

// Closes the device on a thread of its own and waits a little for it: a server that stopped answering keeps
// the closing waiting, and nothing of the game's may wait with it.
void close_device_briefly(snd_pcm_t* handle, int wait_ms) {
    const int before = closings_done;
    pthread_t closer;
    if (pthread_create(&closer, nullptr, close_device, handle) != 0) return;
    pthread_detach(closer);
    for (int i = 0; i < wait_ms && closings_done == before; i++) usleep(1000);
}

// The device stopped working: say so once, let it go, and go on mixing at its pace until it opens again.
void lose_device() {
    if (!lost_said.exchange(1))
        say("The sound device was lost; the game plays on and its sound comes back with the device.\n");
    close_device_briefly(pcm, 100);
    pcm = nullptr;
}

void* writer(void*) {
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, nullptr);  // signals go to the main thread
    prefer_sound(pthread_self());
    const int64_t period_ns = static_cast<int64_t>(period) * 1000000000 / RATE;
    int64_t started = now_ns();
    int64_t written = 0;      // frames handed over since started
    int64_t next_try = 0;
    int64_t last_taken = started;  // when the device last took sound (or was opened)
    while (!stopping) {
        if (!pcm) {
            // No device: mix in real time into nothing, and try the device again now and then.
            if (now_ns() >= next_try) {
                snd_pcm_t* handle = nullptr;
                if (open_device(&handle) == 0) {
                    pcm = handle;
                    started = last_taken = now_ns();
                    written = 0;
                    continue;
                }
                next_try = now_ns() + RETRY_NS;
            }
            if (!mix_period()) break;
            sleep_ns(period_ns);
            continue;
        }
        // Never more than the buffer ahead of the clock: a device that takes everything at once (a file) is
        // fed at the pace of a real one.
        const int64_t due = (now_ns() - started) * RATE / 1000000000 + static_cast<int64_t>(period) * periods;
        if (due - written < period) {
            sleep_ns(period_ns / 2);
            continue;
        }
        // A server that went away shows, through some plug-ins, as an underrun that starts afresh without end,
        // through others as an error or a device that waits for ever: whatever the form, a device that has
        // taken nothing for a second is lost.
        if (now_ns() - last_taken > LOST_NS) {
            lose_device();
            next_try = now_ns() + RETRY_NS;
            continue;
        }
        const int ready = snd_pcm_wait(pcm, 50);
        if (stopping) break;
        if (ready == 0) continue;  // the device takes nothing for now
        snd_pcm_sframes_t room = ready > 0 ? snd_pcm_avail_update(pcm) : ready;
        if (room >= 0 && room < period) {
            sleep_ns(period_ns / 4);
            continue;
        }
        snd_pcm_sframes_t done = room;
        if (room >= 0) {
            if (!mix_period()) break;
            done = snd_pcm_writei(pcm, mix_buffer, period);
            if (done > 0) {
                written += done;
                last_taken = now_ns();
            }
            if (done == -EAGAIN) done = 0;
        }
        if (done < 0) {
            // An underrun (or a suspend) starts the device afresh; an error that cannot be recovered from means
            // it is gone.
            if (snd_pcm_recover(pcm, static_cast<int>(done), 1) < 0) {
                lose_device();
                next_try = now_ns() + RETRY_NS;
            }
            started = now_ns();
            written = 0;
        }
    }
    running = 0;
    return nullptr;
}

int detect(int) { return TRUE; }

int init(int input, int voices) {
    if (input || running) return -1;  // no recording; a writer left stuck in an old device is not reused
    snd_lib_error_set_handler(quiet);
    const char* device = get_config_string("sound", "alsa_device", "default");
    do_uconvert(device, U_CURRENT, device_name, U_ASCII, sizeof device_name);
    if (!device_name[0]) snprintf(device_name, sizeof device_name, "default");
    period = get_config_int("sound", "alsa_fragsize", DEFAULT_PERIOD);
    periods = get_config_int("sound", "alsa_numfrags", DEFAULT_PERIODS);
    if (period < 64 || period > MAX_PERIOD) period = DEFAULT_PERIOD;
    if (periods < 2 || periods > 64) periods = DEFAULT_PERIODS;
    const int err = open_device_preferred(&pcm);
    if (err < 0) {
        open_result = err == -EBUSY ? SOUND_DEVICE_BUSY : SOUND_DEVICE_FAILED;
        pcm = nullptr;
        return -1;
    }
    open_result = SOUND_OPENED;
    driver.voices = voices;
    if (_mixer_init(period * 2, RATE, TRUE, TRUE, &driver.voices) != 0) {
        close_device_briefly(pcm, SHUTDOWN_WAIT_MS);
        pcm = nullptr;
        return -1;
    }
    stopping = 0;
    lost_said = 0;
    running = 1;
    pthread_t thread;
    if (pthread_create(&thread, nullptr, writer, nullptr) != 0) {
        running = 0;
        _mixer_exit();
        close_device_briefly(pcm, SHUTDOWN_WAIT_MS);
        pcm = nullptr;
        return -1;
    }
    pthread_detach(thread);
    return 0;
}

void exit_driver(int input) {
    if (input) return;
    pthread_mutex_lock(&mix_lock);
    stopping = 1;
    pthread_mutex_unlock(&mix_lock);
    for (int i = 0; i < SHUTDOWN_WAIT_MS && running; i++) usleep(1000);
    // A writer still inside the device keeps it; one that returned leaves it to be closed here.
    if (!running && pcm) close_device_briefly(pcm, SHUTDOWN_WAIT_MS);
    if (!running) pcm = nullptr;
    _mixer_exit();
}

int no_mixer_volume(int) { return 0; }
int unknown_mixer_volume() { return -1; }
int buffer_size() { return period; }

}  // namespace

int sound_output_driver_id() {
    if (registered) return DRIVER_ID;
    registered = 1;
    driver.id = DRIVER_ID;
    driver.name = driver.desc = driver.ascii_name = "ALSA, own thread";
    driver.max_voices = MIXER_MAX_SFX;
    driver.def_voices = MIXER_DEF_SFX;
    driver.detect = detect;
    driver.init = init;
    driver.exit = exit_driver;
    driver.set_mixer_volume = no_mixer_volume;
    driver.get_mixer_volume = unknown_mixer_volume;
    driver.buffer_size = buffer_size;
    driver.init_voice = _mixer_init_voice;
    driver.release_voice = _mixer_release_voice;
    driver.start_voice = _mixer_start_voice;
    driver.stop_voice = _mixer_stop_voice;
    driver.loop_voice = _mixer_loop_voice;
    driver.get_position = _mixer_get_position;
    driver.set_position = _mixer_set_position;
    driver.get_volume = _mixer_get_volume;
    driver.set_volume = _mixer_set_volume;
    driver.ramp_volume = _mixer_ramp_volume;
    driver.stop_volume_ramp = _mixer_stop_volume_ramp;
    driver.get_frequency = _mixer_get_frequency;
    driver.set_frequency = _mixer_set_frequency;
    driver.sweep_frequency = _mixer_sweep_frequency;
    driver.stop_frequency_sweep = _mixer_stop_frequency_sweep;
    driver.get_pan = _mixer_get_pan;
    driver.set_pan = _mixer_set_pan;
    driver.sweep_pan = _mixer_sweep_pan;
    driver.stop_pan_sweep = _mixer_stop_pan_sweep;
    driver.set_echo = _mixer_set_echo;
    driver.set_tremolo = _mixer_set_tremolo;
    driver.set_vibrato = _mixer_set_vibrato;
    _unix_register_digi_driver(DRIVER_ID, &driver, TRUE, TRUE);
    return DRIVER_ID;
}

SoundOpenResult sound_output_open_result() { return open_result; }
