#!/usr/bin/env bash
# End to end: the game on an ordinary desktop: a key let go while the window has no keyboard, a window
# destroyed by another program, and the game installed under folders whose names are not plain ASCII.
set -uo pipefail
build=${1:-build}
build=$(cd "$build" && pwd)
game="$build/zelmora"
source "$(dirname "$0")/xserver.sh"
[ -x "$game" ] || e2e_fail "no game binary at $game"
mkdir -p "$E2E_TMP/home"

# Starts the game in a window on the current display with a home of its own; sets GAME_PID.
start_game() {
  (cd "$E2E_TMP" && exec env HOME="$E2E_TMP/home" "$game" >"$E2E_TMP/game.out" 2>&1) &
  GAME_PID=$!
  sleep 2
  kill -0 "$GAME_PID" 2>/dev/null || e2e_fail "the game ended at start: $(cat "$E2E_TMP/game.out")"
}

# Ends the game with Escape, Escape and checks it quits with 0.
quit_game() {
  e2e_key Escape
  sleep 0.3
  e2e_key Escape
  e2e_wait_exit "$GAME_PID" 10
  [ "$E2E_STATUS" = 0 ] || e2e_fail "$1: Escape, Escape gave status '$E2E_STATUS': $(cat "$E2E_TMP/game.out")"
}

# The top row of the altimeter's bar in the picture (smaller is higher), in the picture's own 640x480 rows, for
# a window at the screen's top left that shows the picture scaled by the whole factor $1 (default 1).
altimeter() {
  local k=${1:-1}
  import -window root -crop "$((640 * k))x$((480 * k))+0+0" "$E2E_TMP/shot.png" &&
    convert "$E2E_TMP/shot.png" -scale 640x480 -depth 8 rgb:- | python3 -c '
import sys
d = sys.stdin.buffer.read()
rows = [j for j in range(480) if d[3 * (j * 640 + 635)] - d[3 * (j * 640 + 635) + 1] > 30
        and d[3 * (j * 640 + 635)] - d[3 * (j * 640 + 635) + 2] > 15]
print(min(rows + [475]))'
}

# Focus that follows the pointer, no window manager (Xvfb): Up is pressed in the window and let go with the
# pointer outside it. The craft must come back down under gravity to the pad (altimeter row about 65), not climb
# on to the top of the scale (row 25) and stay there. Once in a window of the picture's own size (a 1024x768
# desktop), once in a window of twice its size (a 1920x1080 desktop).
for setup in "1024x768 1 900 700" "1920x1080 2 1700 1000"; do
  read -r desktop k out_x out_y <<<"$setup"
  e2e_start_xvfb "$desktop" || e2e_fail "no Xvfb"
  start_game
  xdotool mousemove 100 100
  e2e_key Return
  sleep 0.3
  e2e_key Return
  sleep 0.5
  xdotool keydown Up
  sleep 0.1
  xdotool mousemove "$out_x" "$out_y"
  sleep 0.3
  xdotool keyup Up
  xdotool mousemove 100 100
  top=475
  for _ in $(seq 10); do
    sleep 0.3
    row=$(altimeter "$k")
    [ "$row" -lt "$top" ] && top=$row
  done
  [ "$row" -gt 45 ] ||
    e2e_fail "$desktop: a key let go outside the window stayed held: the craft stays at altimeter row $row (top $top)"
  quit_game "focus"
  echo "ok: $desktop, window scaled ${k}x: a key let go while the pointer was outside the window counts as released (the craft rose to row $top, fell to $row)"
done

# Another program destroys the game's window: a message and status 1, not an invisible game running on.
start_game
window=$(xdotool search --onlyvisible --name '^zelmora$' | head -1)
[ -n "$window" ] || e2e_fail "no visible game window"
xdotool windowclose "$window"
e2e_wait_exit "$GAME_PID" 5
[ "$E2E_STATUS" = 1 ] || { kill -9 "$GAME_PID" 2>/dev/null; e2e_fail "a destroyed window gave status '$E2E_STATUS'"; }
grep -q "window was destroyed" "$E2E_TMP/game.out" || e2e_fail "no message: $(cat "$E2E_TMP/game.out")"
grep -q "X Error" "$E2E_TMP/game.out" && e2e_fail "X errors on the way out: $(cat "$E2E_TMP/game.out")"
echo "ok: a destroyed window ends the game with a message and status 1"

# The game with its sound settings, patch list and patches copied under folders named in UTF-8, in Latin-1
# bytes and with spaces, played from another folder with its sound written to a file: the title music must
# sound in each (the settings beside the program were found), and standard error stays quiet.
[ -f "$build/allegro.cfg" ] && [ -f "$build/patches.cfg" ] || e2e_fail "no music settings beside the build's game"
capture="$E2E_TMP/capture.raw"
cat >"$E2E_TMP/home/.asoundrc" <<CONF
pcm.!default { type file; slave.pcm "null"; file "$capture"; format "raw" }
CONF
for folder in "home-josé" $'home-jos\xe9' "home with spaces"; do
  dir="$E2E_TMP/$folder/games"
  mkdir -p "$dir"
  cp -P "$build/zelmora" "$build/allegro.cfg" "$build/patches.cfg" "$build/freepats" "$dir/"
  rm -f "$capture"
  (cd "$E2E_TMP" && exec env HOME="$E2E_TMP/home" LANG=C.UTF-8 "$dir/zelmora" >"$E2E_TMP/game.out" 2>&1) &
  GAME_PID=$!
  sleep 4
  quit_game "$folder"
  level=$(python3 -c '
import struct, sys
d = open(sys.argv[1], "rb").read()
v = struct.unpack("<%dH" % (len(d) // 2), d[:len(d) // 2 * 2])
print(max((abs(x - 0x8000) for x in v), default=0))' "$capture")
  [ "$level" -gt 1000 ] || e2e_fail "under '$folder' the music was silent (peak $level): $(cat "$E2E_TMP/game.out")"
  grep -v "in a window" "$E2E_TMP/game.out" | grep -q . && e2e_fail "under '$folder': $(cat "$E2E_TMP/game.out")"
  echo "ok: installed under '$folder', the music sounds (peak $level of 32768)"
done
