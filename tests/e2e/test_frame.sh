#!/usr/bin/env bash
# End to end: the real binary full screen on a private X server, in a window on Xvfb, and without a display.
set -uo pipefail
build=${1:-build}
game="$(cd "$build" && pwd)/zelmora"
source "$(dirname "$0")/xserver.sh"
[ -x "$game" ] || e2e_fail "no game binary at $game"

# No display: a clear message and status 255, quickly, without a crash.
out=$(cd "$E2E_TMP" && DISPLAY= timeout 10 "$game" 2>&1); status=$?
[ "$status" = 255 ] || e2e_fail "without a display the status was $status, not 255"
echo "$out" | grep -q "Cannot set graphics mode." || e2e_fail "without a display the message was: $out"
echo "ok: no display gives the message and status 255"

# Full screen on the real X server with the dummy driver: Escape ends the intro, a second Escape quits with 0.
e2e_start_xorg || e2e_fail "no X server"
(cd "$E2E_TMP" && exec "$game" >"$E2E_TMP/game.out" 2>&1) &
pid=$!
sleep 2
kill -0 "$pid" 2>/dev/null || e2e_fail "the game ended at start: $(cat "$E2E_TMP/game.out")"
grep -q "in a window" "$E2E_TMP/game.out" && e2e_fail "the game fell back to a window on a server that can go full screen"
geometry=$(xwininfo -root -tree | grep '"zelmora"' | grep -o '[0-9]*x[0-9]*+0+0' | head -1)
[ "$geometry" = "640x480+0+0" ] || e2e_fail "no 640x480 full-screen window (saw '$geometry')"
e2e_screenshot "$E2E_TMP/start.png" || e2e_fail "no screenshot"
[ "$(identify -format '%wx%h' "$E2E_TMP/start.png")" = 640x480 ] || e2e_fail "the screen is not 640x480"
e2e_key Escape
sleep 0.5
kill -0 "$pid" 2>/dev/null || e2e_fail "the first Escape ended the program instead of the intro"
e2e_key Escape
e2e_wait_exit "$pid" 5; status=$E2E_STATUS
[ "$status" = 0 ] || e2e_fail "Escape, Escape gave status '$status', not 0"
echo "ok: full screen, Escape Escape exits 0"

# Xvfb cannot switch modes: the game plays in a window instead and still answers its keys.
e2e_start_xvfb || e2e_fail "no Xvfb"
(cd "$E2E_TMP" && exec "$game" >"$E2E_TMP/game2.out" 2>&1) &
pid=$!
sleep 2
kill -0 "$pid" 2>/dev/null || e2e_fail "the game did not start in a window: $(cat "$E2E_TMP/game2.out")"
grep -q "in a window" "$E2E_TMP/game2.out" || e2e_fail "no note about the window fallback"
xdotool mousemove 100 100
e2e_key Escape
sleep 0.5
e2e_key Escape
e2e_wait_exit "$pid" 5; status=$E2E_STATUS
[ "$status" = 0 ] || e2e_fail "in a window Escape, Escape gave status '$status'"
echo "ok: Xvfb gives a window, Escape Escape exits 0"

# The display going away ends the game with a message instead of leaving it spinning; a terminate signal
# ends it the ordinary way with status 0.
e2e_start_xorg || e2e_fail "no X server"
(cd "$E2E_TMP" && exec "$game" >"$E2E_TMP/game3.out" 2>&1) &
pid=$!
sleep 2
kill -TERM "$pid"
e2e_wait_exit "$pid" 5
[ "$E2E_STATUS" = 0 ] || e2e_fail "a terminate signal gave status '$E2E_STATUS'"
(cd "$E2E_TMP" && exec "$game" >"$E2E_TMP/game4.out" 2>&1) &
pid=$!
sleep 2
kill "${XSERVER_PIDS[-1]}"
e2e_wait_exit "$pid" 10
[ "$E2E_STATUS" = running ] && { kill -9 "$pid"; e2e_fail "the game kept running after its display went away"; }
grep -q "connection to the display was lost" "$E2E_TMP/game4.out" || e2e_fail "no message when the display went away"
echo "ok: a terminate signal exits 0; losing the display ends the game with a message"
