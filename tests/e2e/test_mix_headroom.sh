#!/usr/bin/env bash
# End to end: the game's real sound output never reaches full scale, through a whole title loop and with crashes over each song's loudest bars.
#
# The library mixes every voice (the synthesiser's notes and the sound effects) into one 16-bit stream
# and clips what goes past full scale: a player hears that as crackle. Two checks, both captured at
# real-time pace (sound_capture.sh):
#   - the real game on the title screen for one whole loop of the title song and a few seconds into
#     the next, from another working directory: not one sample at full scale, and the second after
#     the loop's seam within 6 dB of the second before it;
#   - the loudest bars of each song (picked by tools/measure_mix.py on a render), each played after
#     a bar of lead-in by build/play-mix through the real backend with the crash, the game's loudest
#     effect, at volume 255 one after another through the whole bar: not one sample at full scale.
#     In the game the crash only sounds during play, and the title song's loudest bars only on the
#     title screen, so this is the way to hear the effects over both songs' loudest moments.
# The game song's full length (510 s) is checked outside the default run by long_game_song.sh.
set -uo pipefail
build=${1:-build}
build=$(cd "$build" && pwd)
game="$build/zelmora"
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
source "$here/xserver.sh"
source "$here/sound_capture.sh"
python=$capture_python
loop_s=153.3   # the title song's length

[ -x "$game" ] || e2e_fail "no game binary at $game"
[ -x "$build/play-mix" ] || e2e_fail "no play-mix tool at $build/play-mix"
grep -q '^patches = ' "$build/allegro.cfg" 2>/dev/null || e2e_fail "allegro.cfg names no patch set (is freepats installed?)"
command -v timidity >/dev/null || e2e_fail "timidity is not installed"
e2e_start_xorg || e2e_fail "no X server"
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; e2e_cleanup' EXIT

# Runs a command with its sound captured to $1, up to three times until the mixer keeps real time; a try is
# made again only when it still fits, at the length the last one took, within the test's time limit (600 s).
budget_s=560
captured() {
  local out=$1 started
  shift
  for attempt in 1 2 3; do
    started=$SECONDS
    capture_to "$out"
    "$@" || return 1
    capture_kept_pace "$out" && return 0
    echo "note: the mixer fell behind real time (${capture_sound_s} s of sound in ${capture_took_s} s; load $(cut -d' ' -f1-3 /proc/loadavg))"
    [ $((SECONDS + SECONDS - started)) -lt "$budget_s" ] || break
  done
  e2e_fail "the machine was too busy to mix sound in real time in $attempt tries within the time limit"
}

# Counts the capture's samples at full scale (and measures more with the further arguments of
# measure_mix.py capture); fails the test with the figures when there are any or the measure misses.
no_full_scale() {
  "$python" "$root/tools/measure_mix.py" capture "$1" --max-full-scale 0 "${@:3}" >"$E2E_TMP/count.out" 2>&1
  local status=$?
  sed 's/^/  /' "$E2E_TMP/count.out"
  [ $status = 0 ] || e2e_fail "$2: see the figures above (capture kept as $build/e2e_mix_headroom.wav)" \
    "$(cp "$1" "$build/e2e_mix_headroom.wav")"
}

# Crashes over the loudest bars of each song.
export MEASURE_MIX_CACHE="$E2E_TMP/renders"
for song in title_song game_song; do
  "$python" "$root/tools/measure_mix.py" loudest "$root/data/$song.mid" "$E2E_TMP/$song" --count 3 \
    >"$E2E_TMP/loudest.out" || e2e_fail "could not find the loudest bars of $song: $(cat "$E2E_TMP/loudest.out")"
  while read -r excerpt lead bar rest; do
    read -r lead_ms end_ms < <("$python" -c "print(round($lead * 1000), round(($lead + $bar) * 1000))")
    run_excerpt() {
      (cd "$E2E_TMP" && HOME="$capture_home" "$build/play-mix" --length $((end_ms + 500)) \
        --crash-from "$lead_ms" --crash-to "$end_ms" "$excerpt" \
        >"$E2E_TMP/play-mix.out" 2>&1) || e2e_fail "play-mix failed: $(cat "$E2E_TMP/play-mix.out")"
    }
    captured "$E2E_TMP/excerpt.wav" run_excerpt
    echo "$song, $rest, crashes at volume 255 over it:"
    no_full_scale "$E2E_TMP/excerpt.wav" "$song's loud bar at $rest with crashes"
  done <"$E2E_TMP/loudest.out"
done
echo "ok: crashes at volume 255 over each song's three loudest bars stay below full scale"

# The real game on the title screen for a whole loop of the title song.
title_run() {
  (cd "$E2E_TMP" && HOME="$capture_home" exec "$game" >"$E2E_TMP/game.out" 2>&1) &
  pid=$!
  # A whole loop and a few seconds more, with a line every half minute on the way.
  local left
  left=$(awk "BEGIN { print $loop_s + 5 }")
  while awk "BEGIN { exit !($left > 30) }"; do
    sleep 30
    left=$(awk "BEGIN { print $left - 30 }")
    echo "  the title song plays in the game: $left s to go"
  done
  sleep "$left"
  kill -0 "$pid" 2>/dev/null || e2e_fail "the game ended early: $(cat "$E2E_TMP/game.out")"
  e2e_key Escape
  sleep 0.5
  e2e_key Escape
  e2e_wait_exit "$pid" 10
  [ "$E2E_STATUS" = 0 ] || e2e_fail "Escape, Escape gave status '$E2E_STATUS': $(cat "$E2E_TMP/game.out")"
  pid=""
}
captured "$E2E_TMP/title.wav" title_run
"$python" -c "import sys; sys.exit(0 if float(sys.argv[1]) >= float(sys.argv[2]) else 1)" \
  "$capture_sound_s" "$loop_s" || e2e_fail "only ${capture_sound_s} s of sound captured, less than one loop"
echo "the game on the title screen, ${capture_sound_s} s captured:"
no_full_scale "$E2E_TMP/title.wav" "the title song in the game" --loop "$loop_s"
echo "ok: a whole loop of the title song in the game stays below full scale and goes round smoothly"
