#!/usr/bin/env bash
# End to end: the game ended from outside: signals that would end a process, standard error into a pipe nobody
# reads, and an X server that dies while the game is starting.
set -uo pipefail
build=${1:-build}
build=$(cd "$build" && pwd)
game="$build/zelmora"
source "$(dirname "$0")/xserver.sh"
[ -x "$game" ] || e2e_fail "no game binary at $game"
mkdir -p "$E2E_TMP/home"

# Prints the video mode the X server shows now, as WxH (through the video-mode extension).
video_mode() {
  python3 -c '
import ctypes
x11 = ctypes.CDLL("libX11.so.6")
vm = ctypes.CDLL("libXxf86vm.so.1")
x11.XOpenDisplay.restype = ctypes.c_void_p
d = x11.XOpenDisplay(None)
line = (ctypes.c_ushort * 32)()
clock = ctypes.c_int()
vm.XF86VidModeGetModeLine(ctypes.c_void_p(d), 0, ctypes.byref(clock), line)
print("%dx%d" % (line[0], line[5]))'
}

# Starts the game full screen with a home of its own (no sound device), standard error to $1; sets GAME_PID.
start_game() {
  (cd "$E2E_TMP" && exec env HOME="$E2E_TMP/home" "$game" >"$E2E_TMP/game.out" 2>"$1") &
  GAME_PID=$!
  sleep 2
  kill -0 "$GAME_PID" 2>/dev/null || e2e_fail "the game ended at start: $(cat "$E2E_TMP/game.out")"
  [ "$(video_mode)" = 640x480 ] || e2e_fail "the game did not switch the desktop to 640x480"
}

# A desktop at 1024x768: every signal whose own action would end the process ends the game the ordinary way,
# status 0, with the desktop's mode back. Those a fault would raise count the same when another process sends
# them.
e2e_start_xorg 1024x768 640x480 || e2e_fail "no X server"
[ "$(video_mode)" = 1024x768 ] || e2e_fail "the desktop is not at 1024x768 but $(video_mode)"
for signal in HUP INT QUIT TERM USR1 USR2 ALRM VTALRM XCPU IO RTMIN+4 SEGV; do
  start_game "$E2E_TMP/game.err"
  kill -s "$signal" "$GAME_PID"
  e2e_wait_exit "$GAME_PID" 5
  [ "$E2E_STATUS" = running ] && kill -9 "$GAME_PID"
  [ "$E2E_STATUS" = 0 ] || e2e_fail "SIG$signal gave status '$E2E_STATUS': $(cat "$E2E_TMP/game.err")"
  [ "$(video_mode)" = 1024x768 ] || e2e_fail "after SIG$signal the desktop stayed at $(video_mode)"
done
echo "ok: each signal that would end the game ends it with status 0 and the desktop's mode back"

# The same with a sound device that stops taking sound after a second or two (a pipe into a program that stops
# reading), so that the library's own shutdown would wait for ever: the game still ends with 0 and the mode back.
mkdir -p "$E2E_TMP/stalls"
cat >"$E2E_TMP/stalls/.asoundrc" <<'CONF'
pcm.!default { type file; slave.pcm "null"; file "|exec 2>/dev/null; head -c 400000 >/dev/null; exec sleep 20"; format "raw" }
CONF
(cd "$E2E_TMP" && exec env HOME="$E2E_TMP/stalls" "$game" >"$E2E_TMP/game.out" 2>&1) &
GAME_PID=$!
sleep 4
[ "$(video_mode)" = 640x480 ] || e2e_fail "with a blocked sound device the game did not switch to 640x480"
kill -TERM "$GAME_PID"
e2e_wait_exit "$GAME_PID" 2
[ "$E2E_STATUS" = running ] && { kill -9 "$GAME_PID"; e2e_fail "with a blocked sound device SIGTERM did not end the game"; }
[ "$E2E_STATUS" = 0 ] || e2e_fail "with a blocked sound device SIGTERM gave status '$E2E_STATUS'"
[ "$(video_mode)" = 1024x768 ] || e2e_fail "with a blocked sound device the desktop stayed at $(video_mode)"
echo "ok: with a blocked sound device a terminate signal ends the game with 0 and the desktop's mode back"

# Standard error into a pipe whose reader is gone: the game's note about the missing sound device must not end
# it (it used to die of SIGPIPE, leaving the desktop at 640x480). It plays on and quits with Escape, Escape.
start_game >(exec true)
e2e_key Escape
sleep 0.5
e2e_key Escape
e2e_wait_exit "$GAME_PID" 5
[ "$E2E_STATUS" = running ] && kill -9 "$GAME_PID"
[ "$E2E_STATUS" = 0 ] || e2e_fail "with standard error into a closed pipe the status was '$E2E_STATUS'"
[ "$(video_mode)" = 1024x768 ] || e2e_fail "after a broken pipe the desktop stayed at $(video_mode)"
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
