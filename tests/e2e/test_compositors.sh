#!/usr/bin/env bash
# End to end: the full screen under mutter and KWin in Wayland mode and openbox, keys through their own input.
# Under mutter and KWin the game starts while a Wayland-native terminal has the focus (a key typed then reaches
# it). Escape and Up, typed as a keyboard would (mutter's remote desktop; KWin's output window on an outer X
# server), reach the game, and so does Enter after Alt+Tab to the terminal and back; the terminal gets only what
# was typed while it had the focus. Escape, Escape ends the game with status 0, and the picture covers the
# monitor, scaled. Under openbox (X11) the game takes the full screen and the keys from another window.
set -uo pipefail
build=${1:-build}
game="$(cd "$build" && pwd)/zelmora"
E2E_HERE=$(cd "$(dirname "$0")" && pwd)
source "$E2E_HERE/xserver.sh"
source "$E2E_HERE/compositors.sh"
[ -x "$game" ] || e2e_fail "no game binary at $game"
for tool in mutter kwin_wayland Xvfb weston-terminal gst-launch-1.0 pipewire wireplumber openbox; do
  command -v "$tool" >/dev/null || e2e_fail "$tool is not installed (scripts/install-deps.sh test installs it)"
done
export HOME="$DESK_DIR/home"  # where the clients inside the namespace see it
mkdir -p "$HOME"
printf 'pcm.!default { type file; slave.pcm "null"; file "/dev/null"; format "raw" }\n' >"$HOME/.asoundrc"
shots=${ZELMORA_SHOTS:-}  # a folder to keep the screenshots in, when set

# Presses Alt+Tab, typed by the command $1 (desk_mutter_keys, desk_outer_keys), until the X window manager's active
# window is (want=game) or is not (want=other) the game's window, up to six times: a chord typed through mutter's
# remote desktop does not always take.
alt_tab_until() {
  local type=$1 want=$2 active
  for _ in 1 2 3 4 5 6; do
    "$type" Alt_L+Tab
    sleep 1.5
    active=$(desk_run xprop -root _NET_ACTIVE_WINDOW | grep -o '0x[0-9a-f]*$')
    if [ "$want" = game ] && [ "$((active))" = "$((game_window))" ]; then return 0; fi
    if [ "$want" = other ] && [ "$((active))" != "$((game_window))" ]; then return 0; fi
  done
  e2e_fail "$desk: Alt+Tab did not switch to the $want window"
}

# The game started while a Wayland terminal holds the focus under the running compositor $desk: keys typed by $1
# reach the game, and none the terminal; Alt+Tab away and back; a screenshot by $2 into $desk.png shows the game in
# play over the whole monitor; Escape, Escape ends it.
keys_reach_game() {
  local type=$1 screenshot=$2
  desk_start_typist || e2e_fail "$desk: no Wayland terminal"
  # The terminal has the focus when the game starts: the keys typed now reach it.
  desk_typist_focused "$type" || e2e_fail "$desk: the terminal did not get the focus: it got $(desk_typed)"
  desk_start_game "$game"
  desk_wait_for_window || e2e_fail "$desk: no game window: $(cat "$DESK_DIR/game.out")"
  game_window=$(desk_game_window)
  sleep 1
  "$type" Escape Up
  sleep 0.5
  [ "$(cat "$DESK_DIR/typed")" = "$DESK_TYPED" ] || e2e_fail "$desk: the terminal got the keys: $(desk_typed)"
  echo "ok: $desk: the terminal behind the game got none of the keys"
  # Alt+Tab to the terminal and back: the keys go where the focus is, and come back to the game with it.
  alt_tab_until "$type" other
  "$type" q
  alt_tab_until "$type" game
  "$type" Return
  sleep 2
  "$screenshot" "$DESK_DIR/$desk.png" || e2e_fail "$desk: no screenshot"
  [ -n "$shots" ] && cp "$DESK_DIR/$desk.png" "$shots/"
  [ "$(cat "$DESK_DIR/typed")" = "${DESK_TYPED}q" ] ||
    e2e_fail "$desk: the terminal got $(desk_typed), not $DESK_TYPED and q alone"
  # Escape ended the intro and Enter started play: the sky now fills the picture, scaled onto the whole monitor.
  lit=$(desk_picture_at "$DESK_DIR/$desk.png" 240,0,1679,1079) ||
    e2e_fail "$desk: the picture spans $lit, not 240,0,1679,1079 (in play)"
  echo "ok: $desk: the game got Escape, and Enter after Alt+Tab away and back; in play the picture spans $lit"
  "$type" Escape Escape
  desk_check_quit "$desk"
  [ "$(cat "$DESK_DIR/typed")" = "${DESK_TYPED}q" ] ||
    e2e_fail "$desk: the terminal got $(desk_typed), not $DESK_TYPED and q alone"
}

# 1. mutter, keys through its remote desktop, pictures through its screen cast.
desk=mutter
desk_start_mutter 1920x1080 || e2e_fail "mutter did not start"
keys_reach_game desk_mutter_keys desk_mutter_screenshot
desk_stop

# 2. KWin, keys typed into its output window.
desk=kwin
desk_start_kwin 1920x1080 || e2e_fail "KWin did not start"
keys_reach_game desk_outer_keys desk_outer_screenshot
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
desk_check_quit "openbox"
echo "ok: all desktops"
