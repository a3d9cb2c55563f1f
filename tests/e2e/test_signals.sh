#!/usr/bin/env bash
# End to end: the game ended from outside: signals, faults, a second signal while the game is stuck, a quit as
# the sound device starts to block, the game's connection cut (xkill), standard error into a pipe nobody reads,
# and an X server that dies while the game is starting. Every ending puts the desktop's video mode back.
set -uo pipefail
build=${1:-build}
build=$(cd "$build" && pwd)
game="$build/zelmora"
test_game="$build/zelmora-test-build"
source "$(dirname "$0")/xserver.sh"
[ -x "$game" ] || e2e_fail "no game binary at $game"
[ -x "$test_game" ] || e2e_fail "no test build of the game at $test_game"
mkdir -p "$E2E_TMP/home" "$E2E_TMP/nocard"
# No sound card: ALSA's default names a card that is not there, so the game always writes its one line about it.
cat >"$E2E_TMP/nocard/.asoundrc" <<'CONF'
pcm.!default { type hw; card "zelmora_no_such_card" }
ctl.!default { type hw; card "zelmora_no_such_card" }
CONF

# Starts the program $1 (default the game) full screen with the home $2 (default one without sound device),
# standard error to $3 (default game.err); waits until it has switched the desktop to 640x480; sets GAME_PID.
start_game() {
  local program=${1:-$game} home=${2:-$E2E_TMP/nocard} err=${3:-$E2E_TMP/game.err}
  (cd "$E2E_TMP" && ulimit -c 0 && exec env HOME="$home" "$program" >"$E2E_TMP/game.out" 2>"$err") &
  GAME_PID=$!
  e2e_wait_started "$GAME_PID" "$err"
  e2e_poll 10 e2e_mode_is 640x480 || e2e_fail "the game did not switch the desktop to 640x480"
}

# Waits up to $2 seconds for the game to end and checks its status is $1 and the desktop's mode is back; $3
# names the case.
check_end() {
  local want=$1 secs=$2 what=$3
  e2e_wait_exit "$GAME_PID" "$secs"
  [ "$E2E_STATUS" = running ] && { kill -9 "$GAME_PID"; e2e_fail "$what: the game did not end within $secs s"; }
  [ "$E2E_STATUS" = "$want" ] || e2e_fail "$what: status '$E2E_STATUS', not $want: $(cat "$E2E_TMP/game.err")"
  e2e_mode_is 1024x768 || e2e_fail "$what: the desktop stayed at $(e2e_video_mode)"
}

e2e_start_xorg 1024x768 640x480 || e2e_fail "no X server"
e2e_mode_is 1024x768 || e2e_fail "the desktop is not at 1024x768 but $(e2e_video_mode)"

# A desktop at 1024x768: every signal whose own action would end the process ends the game the ordinary way,
# status 0, with the desktop's mode back.
for signal in HUP INT TERM USR1 USR2 ALRM VTALRM XCPU IO RTMIN+4; do
  start_game
  kill -s "$signal" "$GAME_PID"
  check_end 0 5 "SIG$signal"
done
echo "ok: each signal that asks the game to end ends it with status 0 and the desktop's mode back"

# A signal the game was started with ignored (SIGUSR1 here) is left as it was: it does not end the game.
(cd "$E2E_TMP" && trap '' USR1 && exec env HOME="$E2E_TMP/nocard" "$game" >"$E2E_TMP/game.out" 2>"$E2E_TMP/game.err") &
GAME_PID=$!
e2e_wait_started "$GAME_PID" "$E2E_TMP/game.err"
kill -USR1 "$GAME_PID"
sleep 1
kill -0 "$GAME_PID" 2>/dev/null || e2e_fail "SIGUSR1, ignored at start, ended the game"
kill -TERM "$GAME_PID"
check_end 0 5 "SIGTERM after an ignored SIGUSR1"
echo "ok: a signal ignored at start stays ignored"

# Signals whose action is a core dump, sent by another process: the mode back, then death by the same signal
# (status 128 + its number), so that a hung game can still be made to dump core for a bug report.
for signal in QUIT SEGV ABRT; do
  start_game
  kill -s "$signal" "$GAME_PID"
  check_end $((128 + $(kill -l "$signal"))) 5 "SIG$signal"
done
echo "ok: SIGQUIT, SIGSEGV and SIGABRT put the desktop's mode back and end the game by the same signal"

# A real segmentation fault inside the game (the test build's trigger): the mode back, death by SIGSEGV.
start_game "$test_game"
kill -s RTMAX-1 "$GAME_PID"
check_end 139 5 "a segmentation fault"
grep -q "test trigger: segmentation fault" "$E2E_TMP/game.err" || e2e_fail "the fault was not raised"
echo "ok: a segmentation fault inside the game puts the desktop's mode back and ends it by SIGSEGV"

# The main thread stuck for good (the test build's trigger): a terminate signal alone cannot be answered by the
# game, a second one ends it at once, by that signal, with the mode back.
start_game "$test_game"
kill -s RTMAX "$GAME_PID"
e2e_poll 5 grep -q "main thread is stuck" "$E2E_TMP/game.err" || e2e_fail "the main thread was not made stuck"
kill -TERM "$GAME_PID"
sleep 0.2
kill -0 "$GAME_PID" 2>/dev/null || e2e_fail "a stuck game ended on the first terminate signal"
second=$(date +%s%N)
kill -TERM "$GAME_PID"
check_end 143 2 "a second SIGTERM while the game is stuck"
[ $(( (E2E_ENDED_AT - second) / 1000000 )) -lt 1000 ] || e2e_fail "a second SIGTERM took $(( (E2E_ENDED_AT - second) / 1000000 )) ms"
echo "ok: a second SIGTERM ends a stuck game at once ($(( (E2E_ENDED_AT - second) / 1000000 )) ms) with the mode back"

# The game's own connection cut by another program (xkill of its window): the server lives on, so the mode is
# put back over the platform's own connection, and the game ends with status 1 and its message.
start_game
window=$(e2e_game_window)
[ -n "$window" ] || e2e_fail "no visible game window"
xkill -id "$window" >/dev/null
check_end 1 5 "xkill"
grep -q "connection to the display was lost" "$E2E_TMP/game.err" || e2e_fail "xkill: no message"
echo "ok: xkill of the game's window ends it with status 1 and the desktop's mode back"

# A sound device that stops taking sound (a pipe into a program that reads 100 kB, then stops reading). A
# terminate signal once the device is seen blocked (a thread of the game waits in a pipe write): ended at once,
# status 0, the mode back. A terminate signal sent the moment the device starts to block, before the game can
# tell a blocked thread from a slow one: the library's shutdown would wait for that thread for ever, so the
# ending must still finish within a second.
mkdir -p "$E2E_TMP/stalls"
cat >"$E2E_TMP/stalls/.asoundrc" <<'CONF'
pcm.!default { type file; slave.pcm "null"; file "|exec 2>/dev/null; head -c 100000 >/dev/null; exec sleep 60"; format "raw" }
CONF
start_game "$game" "$E2E_TMP/stalls"
e2e_poll 20 e2e_blocked_on_pipe "$GAME_PID" || e2e_fail "the sound device never blocked"
sleep 0.5
kill -TERM "$GAME_PID"
check_end 0 2 "a blocked sound device"
echo "ok: with a blocked sound device a terminate signal ends the game with 0 and the desktop's mode back"
# Under ThreadSanitizer the ordinary ending alone takes over a second, so the watchdog waits longer there.
limit_ms=1000
[ -n "${ZELMORA_E2E_SANITIZED:-}" ] && limit_ms=5000
for try in 1 2 3; do
  start_game "$game" "$E2E_TMP/stalls"
  python3 - "$GAME_PID" >"$E2E_TMP/race" <<'PY'
import glob, os, signal, sys, time
pid = int(sys.argv[1])
def blocked():
    for f in glob.glob("/proc/%d/task/*/wchan" % pid):
        try:
            if "pipe_write" in open(f).read():
                return True
        except OSError:
            pass
    return False
until = time.time() + 20
while not blocked() and time.time() < until:
    time.sleep(0.002)
os.kill(pid, signal.SIGTERM)
print("blocked" if blocked() else "never")
PY
  [ "$(cat "$E2E_TMP/race")" = blocked ] || e2e_fail "the sound device never blocked"
  sent=$(date +%s%N)
  check_end 0 $((limit_ms / 1000 + 2)) "a terminate signal as the sound device starts to block"
  [ $(( (E2E_ENDED_AT - sent) / 1000000 )) -lt "${limit_ms}" ] ||
    e2e_fail "a terminate signal as the sound device starts to block: ended after $(( (E2E_ENDED_AT - sent) / 1000000 )) ms"
  echo "ok: a terminate signal as the sound device starts to block: ended in $(( (E2E_ENDED_AT - sent) / 1000000 )) ms with 0 and the mode back"
done

# Standard error into a pipe whose reader is gone: the game's note about the missing sound device must not end
# it (it used to die of SIGPIPE, leaving the desktop at 640x480). It plays on and quits with Escape, Escape.
start_game "$game" "$E2E_TMP/nocard" >(exec true)
sleep 0.5
kill -0 "$GAME_PID" 2>/dev/null || e2e_fail "the game died writing to a closed pipe"
e2e_key Escape
sleep 0.5
e2e_key Escape
e2e_wait_exit "$GAME_PID" 5
[ "$E2E_STATUS" = running ] && kill -9 "$GAME_PID"
[ "$E2E_STATUS" = 0 ] || e2e_fail "with standard error into a closed pipe the status was '$E2E_STATUS'"
e2e_mode_is 1024x768 || e2e_fail "after a broken pipe the desktop stayed at $(e2e_video_mode)"
echo "ok: a broken pipe on standard error does not end the game"

# The X server killed within the first few tenths of a second of the game's start, at a range of moments: the
# lost-display message and status 1, or "Cannot set graphics mode." and 255; never a silent crash.
for delay in 0.05 0.08 0.09 0.10 0.11 0.12 0.14 0.17 0.20; do
  e2e_start_xvfb || e2e_fail "no Xvfb"
  (cd "$E2E_TMP" && exec env HOME="$E2E_TMP/home" "$game" >"$E2E_TMP/game.out" 2>&1) &
  pid=$!
  sleep "$delay"
  kill -9 "${XSERVER_PIDS[-1]}"
  { wait "${XSERVER_PIDS[-1]}"; } 2>/dev/null
  rm -f "/tmp/.X${DISPLAY#:}-lock" "/tmp/.X11-unix/X${DISPLAY#:}"  # a killed server leaves them behind
  e2e_wait_exit "$pid" 10
  [ "$E2E_STATUS" = running ] && { kill -9 "$pid"; e2e_fail "the game hung when its display died after ${delay}s"; }
  case "$E2E_STATUS" in
    1) grep -q "connection to the display was lost" "$E2E_TMP/game.out" || e2e_fail "status 1 without the message" ;;
    255) grep -q "Cannot set graphics mode." "$E2E_TMP/game.out" || e2e_fail "status 255 without the message" ;;
    *) e2e_fail "the display died after ${delay}s: status $E2E_STATUS: $(cat "$E2E_TMP/game.out")" ;;
  esac
  echo "ok: the display killed ${delay}s after start: status $E2E_STATUS with its message"
done
