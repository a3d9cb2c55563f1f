#!/usr/bin/env bash
# End to end: the full screen under Wayland compositors (mutter, sway), with keys through their own input paths.
# Under mutter the game starts while a Wayland-native terminal has the focus: Escape, Up and Enter typed through
# mutter's remote desktop reach the game (Enter after Alt+Tab to the terminal and back), none reaches the
# terminal, and the picture covers the monitor, scaled.
# Under sway the game covers the output, scaled, and quits on its keys; so it does under openbox (X11).
set -uo pipefail
build=${1:-build}
game="$(cd "$build" && pwd)/zelmora"
E2E_HERE=$(cd "$(dirname "$0")" && pwd)
source "$E2E_HERE/xserver.sh"
source "$E2E_HERE/compositors.sh"
[ -x "$game" ] || e2e_fail "no game binary at $game"
for tool in mutter sway grim weston-terminal gst-launch-1.0 pipewire wireplumber openbox; do
  command -v "$tool" >/dev/null || e2e_fail "$tool is not installed (scripts/install-deps.sh test installs it)"
done
export HOME="$DESK_DIR/home"  # where the clients inside the namespace see it
mkdir -p "$HOME"
printf 'pcm.!default { type file; slave.pcm "null"; file "/dev/null"; format "raw" }\n' >"$HOME/.asoundrc"
shots=${ZELMORA_SHOTS:-}  # a folder to keep the screenshots in, when set

# Waits up to 10 s for the game to end; checks its status is 0.
check_quit() {
  e2e_wait_exit "$GAME_PID" 10
  [ "$E2E_STATUS" = 0 ] || { kill -9 "$GAME_PID" 2>/dev/null; e2e_fail "$1: status '$E2E_STATUS', not 0"; }
  echo "ok: $1: Escape, Escape quits with status 0"
}

# Presses Alt+Tab under mutter until the X window manager's active window is (want=game) or is not (want=other)
# the game's window, up to six times: a chord typed through the remote desktop does not always take.
alt_tab_until() {
  local want=$1 active
  for _ in 1 2 3 4 5 6; do
    desk_mutter_keys Alt_L+Tab
    sleep 1.5
    active=$(desk_run xprop -root _NET_ACTIVE_WINDOW | grep -o '0x[0-9a-f]*$')
    if [ "$want" = game ] && [ "$((active))" = "$((game_window))" ]; then return 0; fi
    if [ "$want" = other ] && [ "$((active))" != "$((game_window))" ]; then return 0; fi
  done
  e2e_fail "mutter: Alt+Tab did not switch to the $want window"
}

# 1. mutter, with a Wayland terminal holding the focus when the game starts.
desk_start_mutter 1920x1080 || e2e_fail "mutter did not start"
desk_start_typist || e2e_fail "no Wayland terminal"
desk_start_game "$game"
desk_wait_for_window || e2e_fail "mutter: no game window: $(cat "$DESK_DIR/game.out")"
game_window=$(desk_run xwininfo -root -tree | grep -i '^ *0x[0-9a-f]* "zelmora"' | grep -v ' 320x200+' | awk '{print $1}')
sleep 1
desk_mutter_keys Escape Up || e2e_fail "mutter: its remote desktop took no keys"
sleep 0.5
[ ! -s "$DESK_DIR/typed" ] || e2e_fail "mutter: the terminal got the keys: $(od -c "$DESK_DIR/typed" | head -2)"
echo "ok: mutter: the terminal behind the game got none of the keys"
# Alt+Tab to the terminal and back: the keys go where the focus is, and come back to the game with it.
alt_tab_until other
desk_mutter_keys q
alt_tab_until game
desk_mutter_keys Return
sleep 2
desk_mutter_screenshot "$DESK_DIR/mutter.png" || e2e_fail "mutter: no screenshot"
[ -n "$shots" ] && cp "$DESK_DIR/mutter.png" "$shots/"
[ "$(cat "$DESK_DIR/typed")" = q ] || e2e_fail "mutter: the terminal got $(od -c "$DESK_DIR/typed" | head -2), not q alone"
# Escape ended the intro and Enter started play: the sky now fills the picture, scaled onto the whole monitor.
lit=$(desk_picture_at "$DESK_DIR/mutter.png" 240,0,1679,1079) ||
  e2e_fail "mutter: the picture spans $lit, not 240,0,1679,1079 (in play)"
echo "ok: mutter: the game got Escape, and Enter after Alt+Tab away and back; in play the picture spans $lit"
desk_mutter_keys Escape Escape
check_quit "mutter"
[ "$(cat "$DESK_DIR/typed")" = q ] || e2e_fail "mutter: the terminal got $(od -c "$DESK_DIR/typed" | head -2), not q alone"
desk_stop


# 2. sway: the game covers the output, the picture scaled, and its keys end it.
desk_start_sway || e2e_fail "sway did not start"
desk_start_game "$game"
desk_wait_for_window || e2e_fail "sway: no game window: $(cat "$DESK_DIR/game.out")"
sleep 1
desk_run xdotool key Escape
sleep 1
desk_run xdotool key Return
sleep 2
desk_run grim "$DESK_DIR/sway.png" || e2e_fail "sway: no screenshot"
[ -n "$shots" ] && cp "$DESK_DIR/sway.png" "$shots/"
lit=$(desk_picture_at "$DESK_DIR/sway.png" 240,0,1679,1079) ||
  e2e_fail "sway: the picture spans $lit, not 240,0,1679,1079 (in play)"
echo "ok: sway: in play the picture spans $lit"
desk_run xdotool key Escape
sleep 0.4
desk_run xdotool key Escape
check_quit "sway"
desk_stop

# 3. openbox, an X11 window manager, with another window focused when the game starts: the window manager makes
#    the game's window full screen and gives it the keys.
e2e_start_xorg 1920x1080 || e2e_fail "the dummy X server did not start"
openbox >"$E2E_TMP/openbox.log" 2>&1 &
DESK_PIDS+=($!)
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done
xmessage -geometry 300x100+50+50 "another window" &
DESK_PIDS+=($!)
sleep 1
(cd "$E2E_TMP" && exec "$game" >"$E2E_TMP/game.out" 2>&1) &
GAME_PID=$!
sleep 3
e2e_key Escape
sleep 1
e2e_key Return
sleep 2
e2e_screenshot "$E2E_TMP/openbox.png"
[ -n "$shots" ] && cp "$E2E_TMP/openbox.png" "$shots/"
lit=$(desk_picture_at "$E2E_TMP/openbox.png" 240,0,1679,1079) ||
  e2e_fail "openbox: the picture spans $lit, not 240,0,1679,1079 (in play)"
echo "ok: openbox: in play the picture spans $lit"
e2e_key Escape
sleep 0.4
e2e_key Escape
check_quit "openbox"
echo "ok: all desktops"
