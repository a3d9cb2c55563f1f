#!/usr/bin/env bash
# End to end: the picture fills screens of every kind: the game's own 640x480 mode unchanged, a desktop whose only
# mode is 1920x1080 (full screen, scaled 2.25 between black bars), a compositor's X server that only pretends to
# switch modes (full screen at its output's size), and a server with no full screen at all (a window scaled 2x).
# The mouse pointer is hidden over the game everywhere.
set -uo pipefail
build=${1:-build}
game="$(cd "$build" && pwd)/zelmora"
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
source "$here/xserver.sh"
[ -x "$game" ] || e2e_fail "no game binary at $game"
export HOME="$E2E_TMP"
printf 'pcm.!default { type file; slave.pcm "null"; file "/dev/null"; format "raw" }\n' >"$HOME/.asoundrc"

# Starts the game on the current display and waits until it draws; sets GAME_PID, its output in
# $E2E_TMP/game.out.
start_game() {
  (cd "$E2E_TMP" && exec "$game" >"$E2E_TMP/game.out" 2>&1) &
  GAME_PID=$!
  e2e_wait_started "$GAME_PID" "$E2E_TMP/game.out"
}

# Ends the game of $1 with the keys given after it, a little apart; checks that it quits with status 0.
quit_game() {
  local what=$1
  shift
  for k in "$@"; do e2e_key "$k"; sleep 0.4; done
  e2e_wait_exit "$GAME_PID" 10
  [ "$E2E_STATUS" = 0 ] || { kill -9 "$GAME_PID" 2>/dev/null; e2e_fail "$what: status '$E2E_STATUS', not 0"; }
  echo "ok: $what: quits with status 0"
}

# The size and place of the game's window, as WxH+X+Y.
window_geometry() {
  xwininfo -root -tree | grep '"zelmora"' | grep -v ' 320x200+' | grep -o '[0-9]*x[0-9]*[-+][0-9]*[-+][0-9]*' | head -1
}

# Reads one key of picture_extent.py's line for the screenshot $1 (and bar edges $2 $3): e.g. extent F letters.
extent() {
  local file=$1 key=$2
  shift 2
  python3 "$here/picture_extent.py" "$file" "$@" | tr ' ' '\n' | sed -n "s/^$key=//p"
}

# Checks that the box $2 lies within 3 pixels of the 640x480 box $3 scaled by $4 and moved right by $5.
check_scaled_box() {
  python3 - "$@" <<'PY' || exit 1
import sys
what, got, ref, scale, dx = sys.argv[1], sys.argv[2], sys.argv[3], float(sys.argv[4]), int(sys.argv[5])
g = list(map(int, got.split(","))); r = list(map(int, ref.split(",")))
# A pixel of the small picture covers [p, p + 1); scaled, its first and last screen pixels are these.
want = [dx + scale * r[0], scale * r[1], dx + scale * (r[2] + 1) - 1, scale * (r[3] + 1) - 1]
off = max(abs(a - b) for a, b in zip(g, want))
if off > 3:
    print(f"FAIL: {what}: the lettering spans {g}, the 640x480 lettering scaled gives {[round(w, 1) for w in want]}")
    sys.exit(1)
print(f"ok: {what}: the lettering spans {g}, within {off:.2f} px of the 640x480 lettering scaled by {scale}")
PY
}

# Checks that the pointer over the game is hidden.
check_pointer_hidden() {
  xdotool mousemove 300 200
  sleep 0.3
  [ "$(python3 "$here/pointer_visible.py")" = hidden ] || e2e_fail "$1: the mouse pointer shows over the game"
  echo "ok: $1: no mouse pointer over the game"
}

# Starts the game on a dummy-driver Xorg whose monitor shows the mode $1 and checks that it runs full screen in
# that mode (the monitor's mode unchanged), its window covering the screen, without a pointer; then ends the intro.
start_full_screen() {
  local mode=$1
  start_game "$mode"
  [ "$(window_geometry)" = "$mode+0+0" ] || e2e_fail "$mode: the window is $(window_geometry)"
  xvidtune -show | grep -q "\"$mode\"" || e2e_fail "$mode: the monitor no longer shows $mode"
  grep -q "in a window" "$E2E_TMP/game.out" && e2e_fail "$mode: it played in a window"
  check_pointer_hidden "$mode"
  e2e_key Escape
}

# 1. The game's own mode: 640x480 full screen, the picture as it always was.
e2e_start_xorg
start_full_screen 640x480
sleep 1.5
e2e_screenshot "$E2E_TMP/title-640.png"
letters_640=$(extent "$E2E_TMP/title-640.png" letters)
# The lettering stands still on the title, so it lies exactly where the README's picture of the title has it.
letters_doc=$(extent "$root/docs/title.png" letters)
[ "$letters_640" = "$letters_doc" ] || e2e_fail "640x480: the lettering spans $letters_640, not $letters_doc as before"
# Within the lettering's box only the dove's passes may differ from that picture: a few per cent of its pixels.
box=$(echo "$letters_doc" | awk -F, '{print $3-$1+1 "x" $4-$2+1 "+" $1 "+" $2}')
compare -metric AE -extract "$box" "$E2E_TMP/title-640.png" "$root/docs/title.png" null: 2>"$E2E_TMP/ae"
[ $? -le 1 ] && grep -qx '[0-9]*' "$E2E_TMP/ae" || e2e_fail "640x480: the pictures could not be compared: $(cat "$E2E_TMP/ae")"
area=$(( ${box%%x*} * $(echo "$box" | sed 's/^[0-9]*x\([0-9]*\)+.*/\1/') ))
[ $(( 100 * $(cat "$E2E_TMP/ae") )) -le $(( 5 * area )) ] ||
  e2e_fail "640x480: $(cat "$E2E_TMP/ae") of the $area pixels in the lettering's box differ from the README's picture"
echo "ok: 640x480: full screen, the lettering where it always was ($letters_640; pixels differing in its box, the dove's passes included: $(cat "$E2E_TMP/ae") of $area)"
quit_game "640x480" Escape
e2e_stop_servers

# 2. A desktop whose only mode is 1920x1080: full screen at that size, the picture scaled 2.25 between black bars.
e2e_start_xorg 1920x1080
start_full_screen 1920x1080
sleep 1.5
e2e_screenshot "$E2E_TMP/title-1080.png"
[ "$(extent "$E2E_TMP/title-1080.png" outside 240 1679)" = 0 ] || e2e_fail "1920x1080: the bars are not black"
check_scaled_box "1920x1080" "$(extent "$E2E_TMP/title-1080.png" letters)" "$letters_640" 2.25 240
e2e_key Return
sleep 2
e2e_screenshot "$E2E_TMP/play-1080.png"
# In play the sky fills the picture, so what is lit is the picture itself.
lit=$(extent "$E2E_TMP/play-1080.png" lit 240 1679)
[ "$lit" = "240,0,1679,1079" ] || e2e_fail "1920x1080: the picture spans $lit, not 240,0,1679,1079"
[ "$(extent "$E2E_TMP/play-1080.png" outside 240 1679)" = 0 ] || e2e_fail "1920x1080: in play the bars are not black"
echo "ok: 1920x1080: the picture spans x 240..1679, y 0..1079, the bars black"
quit_game "1920x1080" Escape Escape
e2e_stop_servers

# 3. No full screen at all (Xvfb) on a 1920x1080 desktop: a 1280x960 window, the picture scaled 2x.
e2e_start_xvfb 1920x1080
start_game "Xvfb 1920x1080"
grep -q "Full screen is not available here; playing in a window." "$E2E_TMP/game.out" ||
  e2e_fail "Xvfb: no note about the window"
[ "$(window_geometry | sed 's/+.*//')" = "1280x960" ] || e2e_fail "Xvfb: the window is $(window_geometry)"
check_pointer_hidden "Xvfb"
e2e_key Escape
sleep 1.5
win=$(xwininfo -root -tree | awk '/"zelmora"/ && / 1280x960[-+]/ {print $1; exit}')
timeout 30 import -window "$win" "$E2E_TMP/title-xvfb.png"
check_scaled_box "Xvfb window" "$(extent "$E2E_TMP/title-xvfb.png" letters)" "$letters_640" 2 0
e2e_key Return
sleep 2
timeout 30 import -window "$win" "$E2E_TMP/play-xvfb.png"
lit=$(extent "$E2E_TMP/play-xvfb.png" lit)
[ "$lit" = "0,0,1279,959" ] || e2e_fail "Xvfb: the picture spans $lit, not the whole 1280x960 window"
echo "ok: Xvfb: a 1280x960 window holds the picture scaled 2x"
quit_game "Xvfb" Escape Escape
e2e_stop_servers

# 4. A Wayland compositor's X server (weston, headless, 1920x1080, with Xwayland): it accepts the 640x480 switch
#    without making it, so the game takes the whole output instead.
command -v weston >/dev/null && command -v Xwayland >/dev/null ||
  e2e_fail "weston and Xwayland are not installed (scripts/install-deps.sh test installs them)"
e2e_start_weston 1920x1080 || e2e_fail "weston with Xwayland did not start"
start_game "weston"
[ "$(window_geometry)" = "1920x1080+0+0" ] || e2e_fail "weston: the window is $(window_geometry), not the output"
echo "ok: weston: the game's window covers the whole 1920x1080 output"
# What the window shows: the picture scaled 2.25 between black bars, as on the 1920x1080 desktop.
e2e_key Escape
sleep 1.5
win=$(xwininfo -root -tree | awk '/"zelmora"/ && / 1920x1080[-+]/ {print $1; exit}')
timeout 30 import -window "$win" "$E2E_TMP/title-weston.png" || e2e_fail "weston: no picture of the window"
[ "$(extent "$E2E_TMP/title-weston.png" outside 240 1679)" = 0 ] || e2e_fail "weston: the bars are not black"
check_scaled_box "weston" "$(extent "$E2E_TMP/title-weston.png" letters)" "$letters_640" 2.25 240
quit_game "weston" Escape
