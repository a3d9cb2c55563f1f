#!/usr/bin/env bash
# End to end: the game after a long stop of its clock, with a sound device that blocks (from the start, or after
# a while), and with no sound card at all.
set -uo pipefail
build=${1:-build}
build=$(cd "$build" && pwd)
game="$build/zelmora"
source "$(dirname "$0")/xserver.sh"
[ -x "$game" ] || e2e_fail "no game binary at $game"
faketime_lib=$(ls /usr/lib/*/faketime/libfaketimeMT.so.1 2>/dev/null | head -1)
[ -n "$faketime_lib" ] || e2e_fail "libfaketime is not installed (Debian package faketime)"
mkdir -p "$E2E_TMP/home"
e2e_start_xvfb || e2e_fail "no Xvfb"
xdotool mousemove 100 100

# Starts the game in a window with the home $1 and the environment after it; waits until it draws; sets GAME_PID.
start_game() {
  local home=$1
  shift
  # Only standard input, output and error go to the game: what it passes on is its own.
  (cd "$E2E_TMP" && for fd in /proc/$BASHPID/fd/*; do [ "${fd##*/}" -gt 2 ] && eval "exec ${fd##*/}>&-"; done
   exec env HOME="$home" "$@" "${STALLS_GAME:-$game}" >"$E2E_TMP/game.out" 2>&1) &
  GAME_PID=$!
  e2e_wait_started "$GAME_PID" "$E2E_TMP/game.out"
}

# Ends the game by $2 ("keys" for Escape, Escape, or a signal's name) and checks it is gone within 2 seconds
# with status 0; $1 names the case.
end_game() {
  local what=$1 how=$2 start
  start=$(date +%s%N)
  if [ "$how" = keys ]; then
    e2e_key Escape
    sleep 0.3
    e2e_key Escape
  else
    kill -s "$how" "$GAME_PID"
  fi
  e2e_wait_exit "$GAME_PID" 2
  [ "$E2E_STATUS" = running ] && { kill -9 "$GAME_PID"; e2e_fail "$what: the game did not end within 2 s"; }
  [ "$E2E_STATUS" = 0 ] || e2e_fail "$what: status '$E2E_STATUS': $(cat "$E2E_TMP/game.out")"
  echo "ok: $what: ended by $how with 0 in $(( ($(date +%s%N) - start) / 1000000 )) ms"
}

# A stop of the monotonic clock of 45 minutes, made with libfaketime in the middle of a game: the game catches
# up the 162000 steps it missed, then its picture moves again and it answers Escape, Escape. The time until the
# picture moves again is the catch-up's. The music (its sound written to a file) must go on too: its loudness
# over its last two seconds, in 50 ms windows, varies as music does, not as one note held on does.
mkdir -p "$E2E_TMP/capture"
cat >"$E2E_TMP/capture/.asoundrc" <<CONF
pcm.!default { type file; slave.pcm "null"; file "$E2E_TMP/capture/sound.raw"; format "raw" }
CONF
echo "+0" >"$E2E_TMP/offset"
start_game "$E2E_TMP/capture" LD_PRELOAD="$faketime_lib" FAKETIME_TIMESTAMP_FILE="$E2E_TMP/offset" FAKETIME_NO_CACHE=1 \
  FAKETIME_DONT_FAKE_MONOTONIC=0
e2e_key Return
sleep 0.3
e2e_key Return
sleep 0.5
echo "+2700" >"$E2E_TMP/offset"
jumped=$(date +%s%N)
import -window root -crop 640x480+0+0 "$E2E_TMP/before.png"
moving=""
for _ in $(seq 60); do
  import -window root -crop 640x480+0+0 "$E2E_TMP/now.png"
  if [ "$(compare -metric AE "$E2E_TMP/before.png" "$E2E_TMP/now.png" null: 2>&1)" != 0 ]; then
    moving=$(( ($(date +%s%N) - jumped) / 1000000 ))
    break
  fi
  cp "$E2E_TMP/now.png" "$E2E_TMP/before.png"
done
[ -n "$moving" ] || { kill -9 "$GAME_PID"; e2e_fail "45 minutes on, the picture stayed frozen"; }
echo "ok: after a 45-minute stop the picture moves again within $moving ms"
sleep 2
if [ -n "${ZELMORA_E2E_SANITIZED:-}" ]; then
  echo "skipped under ThreadSanitizer: the music's loudness after the stop (the mixer cannot keep up there)"
else
variation=$(python3 -c '
import math, struct, sys
d = open(sys.argv[1], "rb").read()
w = 8820  # 50 ms of 16-bit stereo at 44100 frames a second
end = len(d) // w * w
levels = []
for i in range(1, 41):
    v = struct.unpack("<%dH" % (w // 2), d[end - i * w:end - (i - 1) * w])
    levels.append(math.sqrt(sum((x - 0x8000) ** 2 for x in v) / len(v)))
mean = sum(levels) / len(levels)
print(int(100 * math.sqrt(sum((x - mean) ** 2 for x in levels) / len(levels)) / mean) if mean > 0 else 0)
' "$E2E_TMP/capture/sound.raw")
[ "$variation" -ge 25 ] || e2e_fail "after the stop the music stands still (loudness varies by $variation% only)"
echo "ok: after a 45-minute stop the music goes on (loudness varies by $variation% over its last two seconds)"
fi
end_game "after a 45-minute stop" keys

# A storm of signals whose handler does not restart what they interrupt (tests/e2e/signal_storm.c, one every
# millisecond at the main thread, through the device trial's wait for its answer): the trial must still find the
# working device (the music is written to it) and the game plays and quits with 0. The storm is seen to have run.
gcc -O2 -shared -fPIC -o "$E2E_TMP/signal_storm.so" "$(dirname "$0")/signal_storm.c" -ldl -lasound ||
  e2e_fail "could not build signal_storm.so"
mkdir -p "$E2E_TMP/storm"
cat >"$E2E_TMP/storm/.asoundrc" <<CONF
pcm.!default { type file; slave.pcm "null"; file "$E2E_TMP/storm/sound.raw"; format "raw" }
CONF
start_game "$E2E_TMP/storm" LD_PRELOAD="$E2E_TMP/signal_storm.so" SIGNAL_STORM_COUNT="$E2E_TMP/storm/count"
e2e_key Return
sleep 0.3
e2e_key Return
e2e_poll 10 test -s "$E2E_TMP/storm/sound.raw" || e2e_fail "under a storm of signals no sound reached the device"
end_game "a storm of signals" keys
grep -q "playing without sound" "$E2E_TMP/game.out" &&
  e2e_fail "under a storm of signals the trial lost the device: $(cat "$E2E_TMP/game.out")"
taken=$(awk -v pid="$GAME_PID" '$1 == pid {print $2}' "$E2E_TMP/storm/count" 2>/dev/null)
[ "${taken:-0}" -ge 100 ] || e2e_fail "the storm of signals did not reach the game (${taken:-no} signals)"
echo "ok: under a storm of $taken signals the trial found the device and the game played and quit"

# A sound device that never opens: ALSA's default is a named pipe nobody reads, whose opening blocks. The
# game must start (without sound, saying so) and answer its keys and a terminate signal.
mkdir -p "$E2E_TMP/fifo"
mkfifo "$E2E_TMP/fifo/sound"
cat >"$E2E_TMP/fifo/.asoundrc" <<CONF
pcm.!default { type file; slave.pcm "null"; file "$E2E_TMP/fifo/sound"; format "raw" }
CONF
for how in keys TERM; do
  start_game "$E2E_TMP/fifo"
  e2e_poll 10 grep -q "playing without sound" "$E2E_TMP/game.out" || e2e_fail "no word about the silent sound device"
  end_game "a sound device that never opens" "$how"
done

# The same device, tried by a child that is slow to die once killed (tests/e2e/slow_to_die.c: it fills a gigabyte
# of memory first): start-up goes on at the trial's limit, the child is reaped soon after (no zombie is left for
# the game's life), and no descriptor of the trial stays open in the game.
gcc -O2 -shared -fPIC -o "$E2E_TMP/slow_to_die.so" "$(dirname "$0")/slow_to_die.c" -ldl -lasound ||
  e2e_fail "could not build slow_to_die.so"
started=$(date +%s%N)
start_game "$E2E_TMP/fifo" LD_PRELOAD="$E2E_TMP/slow_to_die.so"
e2e_poll 10 grep -q "playing without sound" "$E2E_TMP/game.out" || e2e_fail "no word about the silent sound device"
said=$(( ($(date +%s%N) - started) / 1000000 ))
no_child() { [ -z "$(ps -o pid= --ppid "$GAME_PID")" ]; }
e2e_poll 5 no_child || e2e_fail "the trial's child was left behind: $(ps -o pid,stat,cmd --ppid "$GAME_PID")"
pipes=$(ls -l /proc/"$GAME_PID"/fd | grep -c "pipe:")
[ "$pipes" = 0 ] || e2e_fail "the game holds $pipes pipes after the trial: $(ls -l /proc/"$GAME_PID"/fd)"
end_game "a trial child slow to die" keys
echo "ok: a trial child slow to die: the game drew and said it plays without sound $said ms after its start, the child reaped, no descriptor left"

# The same device named by the library's settings file beside the program (its ALSA device) while ALSA's own
# default works: the trial must follow the library's choice, or the library would hang opening the pipe.
custom="$E2E_TMP/custom"
mkdir -p "$custom/home"
cp -P "$game" "$build/patches.cfg" "$build/freepats" "$custom/"
sed 's/^\[sound\]$/[sound]\nalsa_device = zelmora_fifo/' "$build/allegro.cfg" >"$custom/allegro.cfg"
grep -q "^alsa_device = zelmora_fifo" "$custom/allegro.cfg" || e2e_fail "the settings file has no [sound] section"
cat >"$custom/home/.asoundrc" <<CONF
pcm.!default { type file; slave.pcm "null"; file "$E2E_TMP/custom/sound.raw"; format "raw" }
pcm.zelmora_fifo { type file; slave.pcm "null"; file "$E2E_TMP/fifo/sound"; format "raw" }
CONF
STALLS_GAME="$custom/zelmora" start_game "$custom/home"
e2e_poll 10 grep -q "playing without sound" "$E2E_TMP/game.out" || e2e_fail "the settings file's device was not tried"
end_game "a sound device named by the settings file that never opens" keys

# A sound device that takes sound for a while (a pipe into a program that reads 400 kB, about two seconds,
# then stops reading): once its writes block (a thread of the game is seen waiting in a pipe write), the game
# must still answer its keys and a terminate signal. The program behind the pipe lists the descriptors it
# inherited: none of the game's may reach it.
mkdir -p "$E2E_TMP/stalls"
cat >"$E2E_TMP/stalls/.asoundrc" <<CONF
pcm.!default { type file; slave.pcm "null"; file "|exec 2>/dev/null; ls -l /proc/self/fd >$E2E_TMP/stalls/fds.\$\$; head -c 400000 >/dev/null; exec sleep 20"; format "raw" }
CONF
for how in keys TERM; do
  start_game "$E2E_TMP/stalls"
  e2e_poll 20 e2e_blocked_on_pipe "$GAME_PID" || e2e_fail "the sound device never blocked"
  sleep 0.5
  end_game "a sound device that stops taking sound" "$how"
done
for list in "$E2E_TMP"/stalls/fds.*; do
  [ -e "$list" ] || e2e_fail "the sound device's program never ran"
  # Beyond its standard three, ls's own look at the folder and ALSA's /dev/null, nothing may be open.
  extra=$(awk '/ -> / && $9 > 2 && $11 != "/dev/null" && $11 !~ "^/proc/" {print $9 " -> " $11}' "$list" | tr '\n' ' ')
  [ -z "$extra" ] || e2e_fail "the sound device's program inherited descriptors: $extra"
done
echo "ok: the sound device's program inherits no descriptor of the game"

# No sound card (ALSA's default names a card that is not there): one line on standard error saying the game
# plays without sound, none of ALSA's own lines; the game plays and quits with 0.
mkdir -p "$E2E_TMP/nocard"
cat >"$E2E_TMP/nocard/.asoundrc" <<'CONF'
pcm.!default { type hw; card "zelmora_no_such_card" }
ctl.!default { type hw; card "zelmora_no_such_card" }
CONF
start_game "$E2E_TMP/nocard"
e2e_key Return
sleep 0.3
e2e_key Return
xdotool keydown Control_R
sleep 1
xdotool keyup Control_R
e2e_key Escape
sleep 0.3
end_game "no sound card" keys
errors=$(grep -v "in a window" "$E2E_TMP/game.out")
[ "$errors" = "No sound device found; playing without sound." ] ||
  e2e_fail "without a sound card standard error held: $errors"
echo "ok: without a sound card standard error holds the one line"
