#!/usr/bin/env bash
# The long sound check, outside the default test run: the whole game song (510 s) in a real game, captured, never at full scale.
#
# Usage: tests/e2e/long_game_song.sh [BUILD_FOLDER]   (about nine minutes; E2E_DISPLAY_BASE as for the others)
#
# Starts the real game (Enter skips the intro, Enter starts a game, which starts the game song), captures
# its sound at real-time pace (sound_capture.sh) for the song's whole length and a few seconds into its
# next loop, with right Control held from time to time so bombs drop and their effect plays over the
# music, then Escape, Escape. It fails when any sample reaches full scale, and prints the counts.
set -uo pipefail
build=${1:-build}
build=$(cd "$build" && pwd)
game="$build/zelmora"
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
source "$here/xserver.sh"
source "$here/sound_capture.sh"
song_s=510.5

[ -x "$game" ] || e2e_fail "no game binary at $game"
grep -q '^patches = ' "$build/allegro.cfg" 2>/dev/null || e2e_fail "allegro.cfg names no patch set (is freepats installed?)"
e2e_start_xorg || e2e_fail "no X server"
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; xdotool keyup Control_R 2>/dev/null; e2e_cleanup' EXIT

capture="$E2E_TMP/game_song.wav"
capture_to "$capture"
(cd "$E2E_TMP" && HOME="$capture_home" exec "$game" >"$E2E_TMP/game.out" 2>&1) &
pid=$!
sleep 2
e2e_key Return
sleep 1
e2e_key Return
started=$(date +%s)
# Bombs now and then: two seconds of right Control every half minute (the energy lasts the song).
while [ $(( $(date +%s) - started )) -lt "${song_s%.*}" ]; do
  kill -0 "$pid" 2>/dev/null || e2e_fail "the game ended early: $(cat "$E2E_TMP/game.out")"
  xdotool keydown Control_R; sleep 2; xdotool keyup Control_R
  sleep 28
done
sleep 5
e2e_key Escape
sleep 0.5
e2e_key Escape
e2e_wait_exit "$pid" 10
[ "$E2E_STATUS" = 0 ] || e2e_fail "Escape, Escape gave status '$E2E_STATUS': $(cat "$E2E_TMP/game.out")"
pid=""
capture_kept_pace "$capture" || e2e_fail "the mixer fell behind real time (${capture_sound_s:-?} s of sound in ${capture_took_s:-?} s)"
echo "the game song in a game, ${capture_sound_s} s captured:"
"$capture_python" "$root/tools/measure_mix.py" capture "$capture" --max-full-scale 0 ||
  { cp "$capture" "$build/long_game_song.wav"; e2e_fail "samples at full scale (capture kept as $build/long_game_song.wav)"; }
echo "ok: the whole game song in a game stays below full scale"
