#!/usr/bin/env bash
# End to end: every ending of the Windows game under Wine puts the desktop's mode back, and the window fallback.
#
# The Windows build's test build (zelmora-test-build.exe, never in the zip) runs from the unpacked zip, its faults
# pulled by files the test creates in a folder it names. On a private dummy-driver Xorg at 1024x768, where the
# game switches the mode to 640x480 (read with xrandr):
#   - a real access violation inside the game: the mode back, the process ends with Windows' own code for it
#     (0xC0000005, read in full by the command interpreter that started it and waited for it, which also ends
#     with its low byte, as Wine passes on any exit code);
#   - abort(): the mode back, the abort's status 3;
#   - the main thread stuck, then the window asked to close as a window manager does: the watchdog ends the game
#     within a few seconds, status 0, the mode back.
# No Wine process is left after each. Then on Xvfb at 1024x768 with the system refusing every change of the
# display's mode, so no full screen can be had: a 640x480 window and none of the library's left from the failed
# full screens, the picture drawn in it, keys reach it, and Escape, Escape ends it with status 0. With
# WINDOWS_SHOTS=FOLDER the screenshots are kept there.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
source "$here/xserver.sh"
source "$here/wine.sh"
shots=${WINDOWS_SHOTS:-}
for tool in xdotool xrandr convert unzip; do command -v $tool >/dev/null || e2e_fail "$tool is not installed"; done

zip=$(bash "$root/scripts/windows-zip.sh" "$root/build-windows") || e2e_fail "the Windows zip could not be built"
test_exe="$root/build-windows/game/zelmora-test-build.exe"
[ -f "$test_exe" ] || e2e_fail "no Windows test build at $test_exe"
unzip -Z1 "$zip" | grep -q 'zelmora-test-build' && e2e_fail "the zip holds the test build"
folder="$E2E_TMP/game"
mkdir -p "$folder" && (cd "$folder" && unzip -q "$zip") || e2e_fail "the zip does not unpack"
game_dir=$(echo "$folder"/zelmora-*)
cp "$test_exe" "$game_dir/" || e2e_fail "cannot place the test build beside the game"
triggers="$E2E_TMP/triggers"
# Prints the X screen's size as WxH, as xrandr reports it.
screen_mode() { xrandr 2>/dev/null | sed -n 's/.* current \([0-9]*\) x \([0-9]*\),.*/\1x\2/p'; }
mode_is() { [ "$(screen_mode)" = "$1" ]; }

# Starts the test build under Wine with an empty trigger folder, by the command after $1 (the output file):
# "game" runs it directly, "batch" through the command interpreter, which prints its full exit code. Waits until
# it draws and has switched the desktop to $2 (default 640x480); sets GAME_PID and WID.
start_test_game() {
  local how=$1 mode=${2:-640x480}
  rm -rf "$triggers" && mkdir -p "$triggers"
  if [ "$how" = batch ]; then
    printf '@start "" /wait zelmora-test-build.exe\r\n@echo exit code %%errorlevel%%\r\n' >"$game_dir/run.bat"
    (cd "$game_dir" && exec env HOME="$WINE_HOME" ZELMORA_TEST_TRIGGERS="Z:$triggers" wine cmd /c run.bat \
      >"$E2E_TMP/game.out" 2>&1) &
    GAME_PID=$!
  else
    [ -z "${REFUSE_MODES:-}" ] || touch "$triggers/refuse-modes"
    e2e_wine_start "$game_dir/zelmora-test-build.exe" "$E2E_TMP/game.out" ZELMORA_TEST_TRIGGERS="Z:$triggers"
  fi
  WID=$(e2e_wine_window 90 zelmora-test-build) || e2e_fail "no game window under Wine: $(cat "$E2E_TMP/game.out")"
  xdotool windowfocus "$WID" 2>/dev/null
  e2e_wait_started "$GAME_PID" "$E2E_TMP/game.out"
  e2e_poll 20 mode_is "$mode" || e2e_fail "the game did not switch the desktop to $mode (it shows $(screen_mode))"
}

# Waits up to $2 seconds for the game to end; checks its status is $1, the desktop's mode is back at 1024x768
# and no Wine process of the prefix is left; $3 names the case.
check_end() {
  local want=$1 secs=$2 what=$3
  e2e_wait_exit "$GAME_PID" "$secs"
  [ "$E2E_STATUS" = running ] && e2e_fail "$what: the game did not end within $secs s: $(cat "$E2E_TMP/game.out")"
  [ "$E2E_STATUS" = "$want" ] || e2e_fail "$what: status '$E2E_STATUS', not $want: $(cat "$E2E_TMP/game.out")"
  mode_is 1024x768 || e2e_fail "$what: the desktop stayed at $(screen_mode)"
  HOME="$WINE_HOME" timeout 30 wineserver -w
  [ "$(e2e_wine_left)" = 0 ] || e2e_fail "$what: a Wine process is left"
}

e2e_start_xorg 1024x768 640x480 || e2e_fail "no X server"
mode_is 1024x768 || e2e_fail "the desktop is not at 1024x768 but $(screen_mode)"
e2e_wine_prepare || e2e_fail "Wine could not start"
printf 'pcm.!default { type file; slave.pcm "null"; file "/dev/null"; format "raw" }\n' >"$WINE_HOME/.asoundrc"

# A real access violation inside the game.
start_test_game batch
touch "$triggers/fault"
check_end 5 10 "an access violation"
grep -q "exit code -1073741819" "$E2E_TMP/game.out" ||
  e2e_fail "an access violation did not end the game with 0xC0000005: $(grep 'exit code' "$E2E_TMP/game.out")"
echo "ok: an access violation puts the desktop's mode back and ends the game with 0xC0000005"

# abort(), as a failed check would call it.
start_test_game game
touch "$triggers/abort"
check_end 3 10 "abort()"
grep -q "test trigger: abort" "$E2E_TMP/game.out" || e2e_fail "abort() was not called"
echo "ok: abort() puts the desktop's mode back and ends the game with status 3"

# The main thread stuck for good, then the window asked to close: only the watchdog can end the game.
start_test_game game
touch "$triggers/stuck"
e2e_poll 5 grep -q "main thread is stuck" "$E2E_TMP/game.out" || e2e_fail "the main thread was not made stuck"
asked=$(date +%s%N)
python3 "$here/wm_close.py" "$WID" || e2e_fail "the window could not be asked to close"
# The watchdog gives the main loop a second to answer, then says so and ends the game; Wine's own ending of the
# process comes on top of that, seconds on a busy machine.
e2e_poll 10 grep -q "did not end in time" "$E2E_TMP/game.out" ||
  e2e_fail "a close asked while the game is stuck: its watchdog did not end it: $(cat "$E2E_TMP/game.out")"
decided=$(( ($(date +%s%N) - asked) / 1000000 ))
check_end 0 10 "a close asked while the game is stuck"
took=$(( (E2E_ENDED_AT - asked) / 1000000 ))
[ "$decided" -lt 3000 ] || e2e_fail "a close asked while the game is stuck: its watchdog took $decided ms"
echo "ok: a close asked while the game is stuck: its watchdog ends it after $decided ms (the process gone after" \
  "$took ms), status 0, with the desktop's mode back"
e2e_wine_stop
e2e_stop_servers

# No full screen at any size (the system refuses every mode change): a 640x480 window on a 1024x768 desktop.
e2e_start_xvfb 1024x768 || e2e_fail "no X server"
e2e_wine_prepare || e2e_fail "Wine could not start"
REFUSE_MODES=1 start_test_game game 1024x768
geometry=$(xdotool getwindowgeometry "$WID" | awk '/Geometry/ {print $2}')
[ "$geometry" = 640x480 ] || e2e_fail "without full screen the game's window is $geometry, not 640x480"
# Each full screen that failed on the way put up a small window of the library's own to hold the focus; none may
# be left over the desktop, where it would keep the keys from the game.
left=$(xdotool search --onlyvisible --name '^Allegro$' 2>/dev/null | wc -l)
[ "$left" = 0 ] || e2e_fail "without full screen, $left of the library's focus windows are left on the desktop"
letters=none
for k in $(seq 60); do
  [ $((k % 16)) = 1 ] && e2e_key Escape
  sleep 0.25
  timeout 30 import -window "$WID" "$E2E_TMP/window-title.png" 2>/dev/null &&
    letters=$(python3 "$here/picture_extent.py" "$E2E_TMP/window-title.png" | tr ' ' '\n' | sed -n 's/^letters=//p')
  [ -n "$letters" ] && [ "$letters" != none ] && break
done
[ -n "$letters" ] && [ "$letters" != none ] || e2e_fail "no title drawn in the window (keys did not reach it?)"
[ -z "$shots" ] || { mkdir -p "$shots" && cp "$E2E_TMP/window-title.png" "$shots/windows-window-title.png"; }
e2e_key Escape
e2e_wait_exit "$GAME_PID" 20
[ "$E2E_STATUS" = 0 ] || e2e_fail "in a window Escape, Escape gave status '$E2E_STATUS': $(cat "$E2E_TMP/game.out")"
grep -q "test trigger: changes of the display's mode are refused" "$E2E_TMP/game.out" || e2e_fail "mode changes were not refused"
grep -q "playing in a window" "$E2E_TMP/game.out" || e2e_fail "the game did not say it plays in a window"
HOME="$WINE_HOME" timeout 30 wineserver -w
[ "$(e2e_wine_left)" = 0 ] || e2e_fail "in a window: a Wine process is left"
echo "ok: with no full screen, a 640x480 window, no other window left up: the title drawn in it (lettering $letters)," \
  "Escape, Escape ends with 0"
