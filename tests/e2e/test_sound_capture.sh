#!/usr/bin/env bash
# End to end: the real game on the title screen with its sound captured to a file; the music heard is the title song.
#
# How the sound is caught and what a capture is: see sound_capture.sh.
#
# What is checked:
#   - the game starts with the library's settings beside it and quits with 0 after Escape, Escape;
#   - the capture lasts about as long as the game ran and kept up with real time (on a machine too busy
#     for the mixer to keep up, the capture is taken again, three times at most), and is not silent;
#   - its notes, as pitch classes in half-second windows from its first sound, match an independent
#     render (timidity with the same freepats patch set) of data/title_song.mid, and match a render
#     of data/game_song.mid far worse;
#   - its onsets lie on a sixteenth-note grid of 144 beats a minute, the title song's tempo;
#   - a copy of the game whose settings were made where freepats is missing runs, quits with 0 and
#     is silent.
set -uo pipefail
build=${1:-build}
build=$(cd "$build" && pwd)
game="$build/zelmora"
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
source "$here/xserver.sh"
source "$here/sound_capture.sh"
python=$capture_python
seconds=8

[ -x "$game" ] || e2e_fail "no game binary at $game"
[ -f "$build/allegro.cfg" ] || e2e_fail "no allegro.cfg beside the game: the build did not write the music settings"
grep -q '^midi_card = DIGI' "$build/allegro.cfg" || e2e_fail "allegro.cfg does not pick the software MIDI player"
grep -q '^patches = ' "$build/allegro.cfg" || e2e_fail "allegro.cfg names no patch set (is freepats installed?)"
[ -f "$build/patches.cfg" ] && [ -d "$build/freepats/" ] || e2e_fail "no patches.cfg and freepats link beside the game"
for tool in timidity xdotool; do command -v $tool >/dev/null || e2e_fail "$tool is not installed"; done
"$python" -c 'import mido' 2>/dev/null || e2e_fail "python3-mido is not installed"
freepats_cfg=/etc/timidity/freepats.cfg
[ -f "$freepats_cfg" ] || e2e_fail "no $freepats_cfg for the reference render"

capture="$E2E_TMP/capture.wav"
e2e_start_xorg || e2e_fail "no X server"
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; e2e_cleanup' EXIT

# Runs the game from another working directory on the title screen for a few seconds, then Escape,
# Escape; sets ran_ms to how long it ran.
capture_title() {
  capture_to "$capture"
  (cd "$E2E_TMP" && HOME="$capture_home" exec "$game" >"$E2E_TMP/game.out" 2>&1) &
  pid=$!
  local started
  started=$(date +%s%N)
  sleep "$seconds"
  kill -0 "$pid" 2>/dev/null || e2e_fail "the game ended early: $(cat "$E2E_TMP/game.out")"
  e2e_key Escape
  sleep 0.5
  e2e_key Escape
  e2e_wait_exit "$pid" 10
  ran_ms=$(( ($(date +%s%N) - started) / 1000000 ))
  [ "$E2E_STATUS" = 0 ] || e2e_fail "Escape, Escape gave status '$E2E_STATUS'; game output: $(cat "$E2E_TMP/game.out")"
  pid=""
  [ -s "$capture" ] || e2e_fail "nothing was captured; game output: $(cat "$E2E_TMP/game.out")"
}

# A machine too busy to mix in real time gives a capture out of time with the music: try again, up to three times.
for attempt in 1 2 3; do
  capture_title
  capture_timing "$capture" || e2e_fail "the pacer left no timing"
  sound_s=$capture_sound_s took_s=$capture_took_s
  capture_kept_pace "$capture" && break
  echo "note: the mixer fell behind real time (${sound_s} s of sound in ${took_s} s; load $(cut -d' ' -f1-3 /proc/loadavg))"
  [ "$attempt" = 3 ] && e2e_fail "the machine was too busy to mix sound in real time in three tries"
done
echo "ok: the game ran $((ran_ms / 1000)) s on the title and quit with 0; ${sound_s} s of sound captured in ${took_s} s"

# The two songs' first twenty seconds, rendered by timidity with the same patch set.
"$python" - "$root/data" "$E2E_TMP" <<'PY' || e2e_fail "could not cut the songs"
import sys, mido
for name in ("title_song", "game_song"):
    song = mido.MidiFile(f"{sys.argv[1]}/{name}.mid")
    cut = mido.MidiFile(type=0, ticks_per_beat=song.ticks_per_beat)
    track, seconds, tempo = mido.MidiTrack(), 0.0, 500000
    for msg in song.tracks[0]:
        seconds += mido.tick2second(msg.time, song.ticks_per_beat, tempo)
        if seconds > 20:
            break
        if msg.type == "set_tempo":
            tempo = msg.tempo
        if msg.type != "end_of_track":
            track.append(msg)
    track.append(mido.MetaMessage("end_of_track", time=0))
    cut.tracks.append(track)
    cut.save(f"{sys.argv[2]}/{name}_start.mid")
PY
for name in title_song game_song; do
  timidity -c "$freepats_cfg" -Ow -s 44100 -o "$E2E_TMP/$name.wav" "$E2E_TMP/${name}_start.mid" \
    >"$E2E_TMP/timidity.out" 2>&1 || e2e_fail "timidity could not render $name: $(cat "$E2E_TMP/timidity.out")"
done

# The analysis: format, level, notes against each render, tempo.
"$python" - "$capture" "$E2E_TMP/title_song.wav" "$E2E_TMP/game_song.wav" "$ran_ms" "$here" <<'PY'
import array, cmath, math, struct, sys, wave

def read_capture(path):
    """The capture as one mono list of signed values around 0, and its frame rate."""
    data = open(path, "rb").read()
    if len(data) < 44 or data[:4] != b"RIFF" or data[8:16] != b"WAVEfmt ":
        sys.exit("FAIL: the capture has no WAV header")
    tag, channels, rate = struct.unpack("<HHI", data[20:28])
    bits = struct.unpack("<H", data[34:36])[0]
    if bits != 16 or channels not in (1, 2):
        sys.exit(f"FAIL: the capture is {bits}-bit with {channels} channels; expected 16-bit mono or stereo")
    values = array.array("H", data[44:44 + (len(data) - 44) // 2 * 2])
    if sys.byteorder != "little":
        values.byteswap()
    # The zero line: offset binary keeps the values around 32768, signed data (read unsigned) near 0 and 65535.
    sample = values[::97]
    unsigned = sum(1 for v in sample if 16384 <= v < 49152) > len(sample) / 2
    centred = [v - 32768 for v in values] if unsigned else [v - 65536 if v >= 32768 else v for v in values]
    mono = [sum(centred[i:i + channels]) / channels for i in range(0, len(centred) - channels + 1, channels)]
    kind = "offset binary (unsigned, zero line 0x8000)" if unsigned else "signed"
    print(f"capture: WAV tag {tag}, {channels} channels, {rate} Hz, 16-bit little-endian, {kind}, "
          f"{len(mono) / rate:.2f} s")
    return mono, rate

def first_sound(mono, rate, level=500):
    """Seconds to the first value more than level away from the zero line (the song's first note)."""
    return next((i / rate for i, x in enumerate(mono) if abs(x) > level), None)

# The renders, the pitch classes and the onsets are read as song_match.py reads them.
sys.path.insert(0, sys.argv[5])
from song_match import chroma, grid_fit, onset_strength, read_render

capture_path, title_path, game_path, ran = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4]) / 1000
mono, rate = read_capture(capture_path)
seconds = len(mono) / rate
failures = []

# In real time: about as long as the game ran, less its start before the sound was installed.
if not ran - 3.0 <= seconds <= ran + 0.5:
    failures.append(f"the capture lasts {seconds:.2f} s but the game ran {ran:.2f} s: not in real time")

# Not silent: overall level, and sound in most of the 50 ms steps.
rms = math.sqrt(sum(x * x for x in mono) / len(mono))
peak = max(abs(x) for x in mono)
n = int(0.05 * rate)
steps = [math.sqrt(sum(x * x for x in mono[i:i + n]) / n) for i in range(0, len(mono) - n + 1, n)]
heard = sum(1 for r in steps if r > 100) / len(steps)  # 100 of 32768: about -50 dB
print(f"level: rms {rms:.0f} and peak {peak:.0f} of 32768; sound in {100 * heard:.0f}% of the 50 ms steps")
if rms < 300 or peak < 3000:
    failures.append("the capture is (nearly) silent")
if heard < 0.6:
    failures.append("sound is heard in less than 60% of the capture")

# The notes: pitch classes per half second from the first sound, against each song's render from its first
# sound. Each half second is matched with the render's best one within 0.3 s either way, so that a stall of
# the mixer on a busy machine does not put the rest out of step.
start = first_sound(mono, rate)
if start is None:
    sys.exit("FAIL: no sound at all in the capture")
span = seconds - start - 0.5
heard_notes = chroma(mono, rate, start, span)
likeness = {}
for name, path in (("title", title_path), ("game", game_path)):
    render, render_rate = read_render(path, span + 3.0)
    render_start = first_sound(render, render_rate)
    fine = chroma(render, render_rate, render_start, span + 0.5, hop=0.1)  # render windows every 0.1 s
    sims = []
    for w, heard in enumerate(heard_notes):
        around = fine[max(0, 5 * w - 3):5 * w + 4]
        sims.append(max(sum(x * y for x, y in zip(heard, r)) for r in around))
    likeness[name] = sum(sims) / len(sims)
    print(f"notes against the {name} song's render: mean cosine {likeness[name]:.2f} over {len(sims)} half seconds")
if likeness["title"] < 0.5:
    failures.append("the notes heard do not follow the title song")
if likeness["title"] < likeness["game"] + 0.25:
    failures.append("the notes heard are not clearly the title song's rather than the game song's")

# The tempo: the best sixteenth-note grid between 100 and 200 beats a minute, in quarter beats.
onsets = onset_strength(mono, rate)
fit, bpm = max((grid_fit(onsets, q / 4), q / 4) for q in range(400, 801))
print(f"tempo: onsets fit a sixteenth grid of {bpm:.2f} beats a minute best (fit {fit:.2f}; at 144: "
      f"{grid_fit(onsets, 144):.2f})")
if abs(bpm - 144) > 2 or fit < 0.3:
    failures.append(f"the onsets keep {bpm:.2f} beats a minute (fit {fit:.2f}), not the title song's 144")

for f in failures:
    print("FAIL: " + f)
sys.exit(1 if failures else 0)
PY
if [ $? != 0 ]; then
  cp "$capture" "$build/e2e_sound_capture.wav" 2>/dev/null
  e2e_fail "the captured sound is not the title song (see above; the capture is kept as $build/e2e_sound_capture.wav)"
fi
echo "ok: the capture is the title song, heard at its tempo"

# Without a patch set (settings made by the same script where freepats is missing) the game runs silently.
bare="$E2E_TMP/bare"
mkdir -p "$bare"
cp "$game" "$bare/zelmora"
FREEPATS_DIR="$E2E_TMP/no-freepats" FREEPATS_CFG="$E2E_TMP/no-freepats.cfg" \
  sh "$root/tools/make_patch_config.sh" "$bare" >/dev/null || e2e_fail "the settings script failed without freepats"
grep -q '^patches' "$bare/allegro.cfg" && e2e_fail "settings made without freepats still name a patch set"
silent="$E2E_TMP/silent.wav"
capture_to "$silent"
(cd "$E2E_TMP" && HOME="$capture_home" exec "$bare/zelmora" >"$E2E_TMP/bare.out" 2>&1) &
pid=$!
sleep 3
kill -0 "$pid" 2>/dev/null || e2e_fail "without a patch set the game ended early: $(cat "$E2E_TMP/bare.out")"
e2e_key Escape
sleep 0.5
e2e_key Escape
e2e_wait_exit "$pid" 10; status=$E2E_STATUS
[ "$status" = 0 ] || e2e_fail "without a patch set Escape, Escape gave status '$status'"
if [ -s "$silent" ]; then
  "$python" - "$silent" <<'PY' || e2e_fail "without a patch set the title screen was not silent"
import array, sys
data = open(sys.argv[1], "rb").read()[44:]
values = array.array("H", data[:len(data) // 2 * 2])
loudest = max((abs(v - 32768) for v in values), default=0)
print(f"without a patch set: {len(values)} values captured, loudest {loudest} from the zero line")
sys.exit(0 if loudest < 64 else 1)
PY
fi
echo "ok: without a patch set the game runs silently and quits with 0"
