#!/usr/bin/env bash
# End to end: the full screen on several monitors, a mode put back by another program, the window's name, two copies.
# On two-monitor layouts (dummy driver, no window manager) the picture lies on the primary monitor only, scaled to
# its size, the video mode left alone; the game's own mode, put back by another program's query, is followed; the
# window carries the launcher's class, a title and an icon; a second copy says so and ends.
set -uo pipefail
build=${1:-build}
game="$(cd "$build" && pwd)/zelmora"
E2E_HERE=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$E2E_HERE/../.." && pwd)
source "$E2E_HERE/xserver.sh"
source "$E2E_HERE/compositors.sh"
[ -x "$game" ] || e2e_fail "no game binary at $game"
export HOME="$E2E_TMP"
printf 'pcm.!default { type file; slave.pcm "null"; file "/dev/null"; format "raw" }\n' >"$HOME/.asoundrc"
shots=${ZELMORA_SHOTS:-}  # a folder to keep the screenshots in, when set

# Starts the game on the current display and waits for its window; sets GAME_PID.
start_game() {
  (cd "$E2E_TMP" && exec "$game" >"$E2E_TMP/game.out" 2>&1) &
  GAME_PID=$!
  for _ in $(seq 200); do
    [ -n "$(window_geometry)" ] && return 0
    kill -0 "$GAME_PID" 2>/dev/null || e2e_fail "$1: the game ended at start: $(cat "$E2E_TMP/game.out")"
    sleep 0.1
  done
  e2e_fail "$1: no game window came up"
}

# The size and place of the game's window (by its title), as WxH+X+Y.
window_geometry() {
  xwininfo -root -tree | grep -i '^ *0x[0-9a-f]* "zelmora"' | grep -v ' 320x200+' | grep -o '[0-9]*x[0-9]*+[0-9]*+[0-9]*' |
    head -1
}

# Checks that the game's window comes to lie at $2 (WxH+X+Y) within a few seconds, on the layout named $1.
check_window() {
  for _ in $(seq 50); do [ "$(window_geometry)" = "$2" ] && return 0; sleep 0.1; done
  e2e_fail "$1: the window is $(window_geometry), not $2"
}

# Ends the game of $1 with Escape, Escape; checks that it quits with status 0.
quit_game() {
  e2e_key Escape
  sleep 0.4
  e2e_key Escape
  e2e_wait_exit "$GAME_PID" 10
  [ "$E2E_STATUS" = 0 ] || { kill -9 "$GAME_PID" 2>/dev/null; e2e_fail "$1: status '$E2E_STATUS', not 0"; }
}

# Skips the intro, starts play (the sky then fills the picture, so what is lit is the picture itself) and checks
# that the picture spans exactly the box $2 (x0,y0,x1,y1) of the whole screen, on the layout named $1.
check_picture() {
  local what=$1 want=$2 file="$E2E_TMP/$1.png"
  e2e_key Escape
  sleep 1
  e2e_key Return
  sleep 2.5
  local lit
  lit=$(desk_expect_picture "$file" "$want") || e2e_fail "$what: the picture spans $lit, not $want"
  echo "ok: $what: the picture spans $lit, on the primary monitor only"
}

# 1. Two outputs, the primary on the right: the game fills the right monitor, the left one stays black.
e2e_start_xorg_virtual 3840x1080 || e2e_fail "the dummy X server did not start"
xrandr --addmode DUMMY1 1920x1080
xrandr --output DUMMY1 --mode 1920x1080 --right-of DUMMY0 --primary
start_game "primary on the right"
check_window "primary on the right" "1920x1080+1920+0"
check_picture "primary-right" "2160,0,3599,1079"
xvidtune -show | grep -q '"1920x1080"' || e2e_fail "primary on the right: the video mode was switched"
quit_game "primary on the right"
e2e_stop_servers

# 2. A 1280x1024 primary above a 1920x1080 monitor: the picture scaled 2x on the upper one, between bars.
e2e_start_xorg_virtual 1920x2104 || e2e_fail "the dummy X server did not start"
xrandr --addmode DUMMY1 1920x1080
xrandr --output DUMMY0 --mode 1280x1024 --pos 0x0 --primary --output DUMMY1 --mode 1920x1080 --pos 0x1024
start_game "stacked"
check_window "stacked" "1280x1024+0+0"
check_picture "stacked" "0,32,1279,991"
quit_game "stacked"
e2e_stop_servers

# 3. One 3840x1080 output that RandR describes as two 1920x1080 monitors (as a dock does): the first one only.
e2e_start_xorg_virtual 3840x1080 || e2e_fail "the dummy X server did not start"
xrandr --output DUMMY0 --mode 3840x1080
xrandr --setmonitor LEFT 1920/508x1080/286+0+0 DUMMY0 >/dev/null
xrandr --setmonitor RIGHT 1920/508x1080/286+1920+0 none >/dev/null
start_game "split"
check_picture "split" "240,0,1679,1079"
quit_game "split"
e2e_stop_servers

# 4. The game's own 640x480 mode on a 1024x768 desktop, put back by another program's query: within a second the
#    window covers what the monitor shows again, and the picture is scaled onto it.
e2e_start_xorg 1024x768 640x480
start_game "mode put back"
xvidtune -show | grep -q '"640x480"' || e2e_fail "mode put back: the game did not switch to 640x480"
xrandr -q >/dev/null
xvidtune -show | grep -q '"1024x768"' || e2e_fail "mode put back: the query did not put 1024x768 back"
check_window "mode put back" "1024x768+0+0"
check_picture "mode-put-back" "0,0,1023,767"

# 5. The window as desktops name it: the launcher's class, the title, the icon.
win=$(xwininfo -root -tree | grep -i '^ *0x[0-9a-f]* "zelmora"' | grep -v ' 320x200+' | awk '{print $1; exit}')
xprop -id "$win" WM_CLASS | grep -q '= "zelmora", "zelmora"$' || e2e_fail "the window's class: $(xprop -id "$win" WM_CLASS)"
xprop -id "$win" _NET_WM_NAME | grep -q '= "Zelmora"$' || e2e_fail "the window's title: $(xprop -id "$win" _NET_WM_NAME)"
icon=$(xprop -id "$win" _NET_WM_ICON)  # read whole: a grep that stops early would break the pipe
grep -q 'Icon (48 x 48)' <<<"$icon" || e2e_fail "the window has no 48x48 icon"
grep -qx 'StartupWMClass=zelmora' "$root"/packaging/*.desktop || e2e_fail "the launcher names no StartupWMClass=zelmora"
echo "ok: the window's class is zelmora, as the launcher's StartupWMClass; its title Zelmora; a 48x48 icon"

# 6. A second copy on the same display: it says so and ends with status 3 at once; the first plays on.
(cd "$E2E_TMP" && exec "$game" >"$E2E_TMP/second.out" 2>&1) &
second=$!
e2e_wait_exit "$second" 10
[ "$E2E_STATUS" = 3 ] || { kill -9 "$second" 2>/dev/null; e2e_fail "second copy: status '$E2E_STATUS', not 3"; }
grep -qx "ZELMORA is already running." "$E2E_TMP/second.out" || e2e_fail "second copy said: $(cat "$E2E_TMP/second.out")"
[ "$(xwininfo -root -tree | grep -ic '^ *0x[0-9a-f]* "zelmora"')" -le 2 ] ||
  e2e_fail "second copy: it opened a window"
kill -0 "$GAME_PID" 2>/dev/null || e2e_fail "second copy: the first one ended"
echo "ok: a second copy says \"ZELMORA is already running.\" and ends with status 3; the first plays on"
quit_game "mode put back"
echo "ok: all monitor layouts"
