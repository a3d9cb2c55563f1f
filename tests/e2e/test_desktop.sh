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

# Starts the program $1 (default the game) on the current display with a home of its own; waits until its
# window shows; sets GAME_PID.
start_game() {
  (cd "$E2E_TMP" && exec env HOME="$E2E_TMP/home" "${1:-$game}" >"$E2E_TMP/game.out" 2>&1) &
  GAME_PID=$!
  e2e_wait_started "$GAME_PID" "$E2E_TMP/game.out"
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
# a picture scaled by the whole factor $1 (default 1) at the screen's top left; "none" when no bar shows.
altimeter() {
  local k=${1:-1}
  import -window root -crop "$((640 * k))x$((480 * k))+0+0" "$E2E_TMP/shot.png" || { echo none; return; }
  convert "$E2E_TMP/shot.png" -scale 640x480 -depth 8 rgb:- | python3 -c '
import sys
d = sys.stdin.buffer.read()
rows = [j for j in range(480) if d[3 * (j * 640 + 635)] - d[3 * (j * 640 + 635) + 1] > 30
        and d[3 * (j * 640 + 635)] - d[3 * (j * 640 + 635) + 2] > 15]
print(min(rows) if rows else "none")'
}

# Starts a game with Return, Return, holds Up until the craft is seen to climb off its pad (the pad is at
# altimeter row about 67), then runs the command given, which must let Up go while the game cannot see it. The
# craft must then come back down under gravity to within 6 rows of the pad, instead of climbing on to the top
# of the scale (row 25) and staying there. $1 names the case, $2 is the picture's scale.
climb_then() {
  local what=$1 k=$2 row pad top
  shift 2
  e2e_key Return
  sleep 0.3
  e2e_key Return
  on_pad() { row=$(altimeter "$k"); [ "$row" != none ] && [ "$row" -gt 62 ]; }
  e2e_poll 5 on_pad || e2e_fail "$what: the craft is not on its pad (altimeter row $row)"
  pad=$row
  xdotool keydown Up
  climbing() { row=$(altimeter "$k"); [ "$row" != none ] && [ "$row" -le $((pad - 3)) ]; }
  e2e_poll 5 climbing || { xdotool keyup Up; e2e_fail "$what: Up did not lift the craft off row $pad"; }
  top=$row
  "$@"
  back_down() {
    row=$(altimeter "$k")
    [ "$row" != none ] || return 1
    [ "$row" -lt "$top" ] && top=$row
    [ "$row" -gt $((pad - 6)) ]
  }
  e2e_poll 30 back_down ||
    e2e_fail "$what: a key let go unseen stayed held: the craft stays at altimeter row $row (top $top)"
  echo "ok: $what: a key let go unseen counts as released (the craft rose from row $pad to $top, fell to $row)"
}

# Focus that follows the pointer, no window manager (Xvfb): Up is pressed in the window and let go with the
# pointer outside it. Once in a window of the picture's own size (a 1024x768 desktop), once in a window of twice
# its size (a 1920x1080 desktop).
let_go_outside() {
  xdotool mousemove "$1" "$2"
  sleep 0.3
  xdotool keyup Up
  xdotool mousemove 100 100
}
for setup in "1024x768 1 900 700" "1920x1080 2 1700 1000"; do
  read -r desktop k out_x out_y <<<"$setup"
  e2e_start_xvfb "$desktop" || e2e_fail "no Xvfb"
  start_game
  xdotool mousemove 100 100
  climb_then "$desktop, window scaled ${k}x, Up let go with the pointer outside" "$k" let_go_outside "$out_x" "$out_y"
  quit_game "focus"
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
  e2e_wait_started "$GAME_PID" "$E2E_TMP/game.out"
  e2e_poll 10 test -s "$capture" || e2e_fail "under '$folder' no sound was written"
  sleep 2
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

# Full screen (the keyboard grabbed): Up let go while the game's window is away (unmapped, as a desktop's switch
# to another program does) and the focus elsewhere; then the window comes back.
let_go_while_away() {
  local window
  window=$(e2e_game_window)
  [ -n "$window" ] || e2e_fail "no visible game window"
  xdotool windowunmap --sync "$window"
  xdotool keyup Up
  sleep 0.3
  xdotool windowmap --sync "$window"
}
e2e_start_xorg 640x480 || e2e_fail "no X server"
start_game
e2e_poll 10 e2e_mode_is 640x480 || e2e_fail "the game is not full screen"
climb_then "full screen, Up let go during a focus change" 1 let_go_while_away
# Back from that switch the game's window no longer holds the keyboard: its keys come to it as the window under
# the pointer. Another window comes up over a corner of it (here a small program's, no window manager placing
# it), and Up, pressed over the game, is let go with the pointer on that window: the key goes there, and the
# game's window sees no focus change at all (the pointer crossed into another window; the focus stayed the
# pointer's). The other window is up before Up is pressed, so that the craft does not climb for long.
xclock -geometry 160x120+40+320 2>/dev/null &
other=$!
e2e_poll 10 xdotool search --onlyvisible --class xclock >/dev/null || { kill "$other"; e2e_fail "no other window came up"; }
let_go_over_another_window() {
  xdotool mousemove 120 380
  sleep 0.3
  xdotool keyup Up
  xdotool mousemove 320 240
}
xdotool mousemove 320 240
climb_then "full screen after a switch away, Up let go over another window" 1 let_go_over_another_window
kill "$other"
wait "$other" 2>/dev/null
quit_game "full screen focus"
