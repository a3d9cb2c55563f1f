#!/usr/bin/env bash
# End to end: the full screen under the X11 window managers players use (xfwm4, mutter, KWin): keys, mode, picture.
# Each runs on a dummy-driver Xorg whose desktop is 1024x768 on one monitor that can also show 640x480. Under each,
# a terminal holds the focus when the game starts: Escape, Enter and Up then reach the game and none reaches the
# terminal; the monitor shows the game's own 640x480 mode while it plays, the picture unscaled from the top left
# corner; Alt+Tab to the terminal and back gives the keys to each in turn; Escape, Escape ends the game with
# status 0 and the desktop's mode back. On a monitor whose only mode is 1920x1080 the picture is scaled and centred
# as on any desktop.
set -uo pipefail
build=${1:-build}
game="$(cd "$build" && pwd)/zelmora"
E2E_HERE=$(cd "$(dirname "$0")" && pwd)
source "$E2E_HERE/xserver.sh"
source "$E2E_HERE/compositors.sh"
[ -x "$game" ] || e2e_fail "no game binary at $game"
for tool in xfwm4 mutter kwin_x11 xterm dbus-run-session; do
  command -v "$tool" >/dev/null || e2e_fail "$tool is not installed (scripts/install-deps.sh test installs it)"
done
export HOME="$E2E_TMP"
printf 'pcm.!default { type file; slave.pcm "null"; file "/dev/null"; format "raw" }\n' >"$HOME/.asoundrc"
shots=${ZELMORA_SHOTS:-}  # a folder to keep the screenshots in, when set
typed="$E2E_TMP/typed"

# The window the window manager names active, as a number; 0 when none.
active_window() {
  local id
  id=$(xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | grep -o '0x[0-9a-f]*' | head -1)
  echo $((${id:-0}))
}
is_active() { [ "$(active_window)" = "$(($1))" ]; }

# Succeeds when the terminal has received exactly the text $1.
typed_is() { [ "$(cat "$typed" 2>/dev/null)" = "$1" ]; }

# Starts the window manager named $1 (the command after it) in a session bus of its own, and a terminal whose
# program copies every byte typed into $typed; waits until the window manager has made the terminal the active
# window, and a key typed reaches it. Sets TERM_WINDOW.
start_desktop() {
  local what=$1
  shift
  rm -f "$typed"
  setsid dbus-run-session -- "$@" >"$E2E_TMP/$what.log" 2>&1 &
  DESK_PIDS+=($!)
  e2e_poll 60 eval 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' ||
    e2e_fail "$what did not start: $(tail -5 "$E2E_TMP/$what.log")"
  printf '#!/bin/sh\nstty raw -echo\nexec cat >%s\n' "$typed" >"$E2E_TMP/typist.sh"
  setsid xterm -geometry 80x20+40+40 -title typist -e sh "$E2E_TMP/typist.sh" >"$E2E_TMP/xterm.log" 2>&1 &
  DESK_PIDS+=($!)
  e2e_poll 30 eval 'TERM_WINDOW=$(xdotool search --onlyvisible --name "^typist$" 2>/dev/null | head -1); [ -n "$TERM_WINDOW" ] && [ -e "$typed" ]' ||
    e2e_fail "$what: the terminal did not start: $(cat "$E2E_TMP/xterm.log")"
  # A window manager that has only just started may not take the first request to focus the terminal.
  e2e_poll 30 eval 'is_active "$TERM_WINDOW" || { xdotool windowactivate "$TERM_WINDOW" 2>/dev/null; false; }' ||
    e2e_fail "$what: the terminal never became the active window"
  e2e_key x
  e2e_poll 10 typed_is x || e2e_fail "$what: the terminal did not get the key typed into it"
}

# Switches with Alt+Tab until the window $2 is active (up to four tries), under the window manager named $1.
alt_tab_to() {
  for _ in 1 2 3 4; do
    xdotool key alt+Tab
    e2e_poll 3 is_active "$2" && return 0
  done
  e2e_fail "$1: Alt+Tab did not make $2 the active window (active: $(active_window))"
}

# The craft's height read off the picture's altimeter, the picture lying unscaled at the screen's top left.
height() {
  import -window root -crop 640x480+0+0 +repage "$E2E_TMP/height.png" 2>/dev/null &&
    python3 "$E2E_HERE/play_pixels.py" "$E2E_TMP/height.png" height
}

# Takes screenshots until the picture in play spans the box $2 of the screen; keeps the last one as $1.png. Fails
# naming $1 when it never does.
picture_at() {
  local lit
  lit=$(desk_expect_picture "$E2E_TMP/$1.png" "$2") || e2e_fail "$1: the picture spans $lit, not $2"
  echo "ok: $1: in play the picture spans $lit"
}

# Waits up to 10 s for the game to end; checks its status is 0.
check_quit() {
  e2e_wait_exit "$GAME_PID" 10
  [ "$E2E_STATUS" = 0 ] || { kill -9 "$GAME_PID" 2>/dev/null; e2e_fail "$1: status '$E2E_STATUS', not 0"; }
}

# The whole case under the window manager named $1 (the command after $2). With $2 "put-back", another program's
# query puts the desktop's mode back at the end of play, and the picture must then fill the screen, scaled.
# Moves the mouse to the middle of the 640x480 part, then by $1,$2 as a mouse moves (relative); sets PX and PY.
pointer_after_push() {
  xdotool mousemove 320 240 mousemove_relative -- "$1" "$2"
  eval "$(xdotool getmouselocation --shell | grep -E '^[XY]=' | sed 's/^/P/')"
}

play_under() {
  local what=$1 put_back=$2 window start
  shift 2
  e2e_start_xorg 1024x768 640x480 || e2e_fail "the dummy X server did not start"
  start_desktop "$what" "$@"
  (cd "$E2E_TMP" && exec "$game" >"$E2E_TMP/game.out" 2>&1) &
  GAME_PID=$!
  e2e_wait_started "$GAME_PID" "$E2E_TMP/game.out"
  window=$(e2e_game_window)
  e2e_poll 10 is_active "$window" || e2e_fail "$what: the game's window did not become the active window"
  e2e_poll 3 e2e_mode_is 640x480 || e2e_fail "$what: the monitor shows $(e2e_video_mode) in play, not 640x480"
  xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN ||
    e2e_fail "$what: the game's window is not in the full-screen state: $(xprop -id "$window" _NET_WM_STATE)"
  echo "ok: $what: the monitor shows 640x480; the game's window is the active one, full screen at" \
    "$(xwininfo -id "$window" | awk '/geometry/ {print $2}')"
  # A mouse pushed far right and down stays on the shown 640x480, so that part never pans off the picture.
  pointer_after_push 600 400
  [ "$PX" -lt 640 ] && [ "$PY" -lt 480 ] || e2e_fail "$what: a pushed mouse went to $PX,$PY, off the shown 640x480"

  # Escape ends the intro, Enter starts play, Up lifts the craft: all seen in the picture.
  e2e_key Escape
  sleep 1
  e2e_key Return
  picture_at "$what" 0,0,639,479
  e2e_poll 5 eval 'start=$(height); [ "${start:--1}" -ge 0 ]' || e2e_fail "$what: no altimeter in play"
  xdotool keydown Up
  e2e_poll 5 eval '[ "$(height)" -gt $((start + 100)) ]' || { xdotool keyup Up; e2e_fail "$what: Up did not lift the craft"; }
  xdotool keyup Up
  typed_is x || e2e_fail "$what: the terminal got $(od -c "$typed" | head -2), not x alone"
  echo "ok: $what: Escape, Enter and Up reached the game, none the terminal behind it"

  # Alt+Tab to the terminal, which gets a key, and back to the game, which gets Escape, Escape and ends.
  alt_tab_to "$what" "$TERM_WINDOW"
  e2e_key q
  e2e_poll 5 typed_is xq || e2e_fail "$what: after Alt+Tab the terminal got $(od -c "$typed" | head -2), not xq"
  alt_tab_to "$what" "$window"
  if [ "$put_back" = put-back ]; then
    xrandr -q >/dev/null
    e2e_mode_is 1024x768 || e2e_fail "$what: the query did not put 1024x768 back"
    picture_at "$what-mode-put-back" 0,0,1023,767
    pointer_after_push 600 400
    [ "$PX" -ge 640 ] || e2e_fail "$what: with the desktop's mode back the mouse is still held in 640x480 ($PX,$PY)"
  fi
  e2e_key Escape
  sleep 0.4
  e2e_key Escape
  check_quit "$what"
  e2e_poll 3 e2e_mode_is 1024x768 || e2e_fail "$what: the desktop's mode is not back: $(e2e_video_mode)"
  typed_is xq || e2e_fail "$what: the terminal got $(od -c "$typed" | head -2), not xq"
  echo "ok: $what: after Alt+Tab away and back the game got its keys again; it ended with status 0, 1024x768 back"
  desk_stop
  e2e_stop_servers
}

play_under xfwm4 - xfwm4
play_under mutter put-back mutter --x11 --replace
play_under kwin - kwin_x11 --replace

# A monitor whose only mode is 1920x1080, under one of them: the picture scaled 2.25 and centred, the mode kept.
e2e_start_xorg 1920x1080 || e2e_fail "the dummy X server did not start"
start_desktop xfwm4 xfwm4
(cd "$E2E_TMP" && exec "$game" >"$E2E_TMP/game.out" 2>&1) &
GAME_PID=$!
e2e_wait_started "$GAME_PID" "$E2E_TMP/game.out"
e2e_key Escape
sleep 1
e2e_key Return
picture_at xfwm4-1920x1080 240,0,1679,1079
e2e_key Escape
sleep 0.4
e2e_key Escape
check_quit "xfwm4 at 1920x1080"
typed_is x || e2e_fail "xfwm4 at 1920x1080: the terminal got $(od -c "$typed" | head -2), not x alone"
echo "ok: all window managers"
