#!/usr/bin/env bash
# End to end: the full screen under Wayland compositors (mutter, sway), with keys through their own input paths.
# Under mutter the game starts while a Wayland-native terminal has the focus: Escape, Enter and Up typed through
# mutter's remote desktop reach the game, none reaches the terminal, and the picture covers the monitor, scaled.
# Under sway the game covers the output, scaled, and quits on its keys.
set -uo pipefail
build=${1:-build}
game="$(cd "$build" && pwd)/zelmora"
E2E_HERE=$(cd "$(dirname "$0")" && pwd)
source "$E2E_HERE/xserver.sh"
source "$E2E_HERE/compositors.sh"
[ -x "$game" ] || e2e_fail "no game binary at $game"
for tool in mutter sway grim weston-terminal gst-launch-1.0 pipewire wireplumber; do
  command -v "$tool" >/dev/null || e2e_fail "$tool is not installed (scripts/install-deps.sh test installs it)"
done
export HOME="$DESK_DIR/home"  # where the clients inside the namespace see it
mkdir -p "$HOME"
printf 'pcm.!default { type file; slave.pcm "null"; file "/dev/null"; format "raw" }\n' >"$HOME/.asoundrc"
shots=${ZELMORA_SHOTS:-}  # a folder to keep the screenshots in, when set

# The box of everything lit in the screenshot $1, as x0,y0,x1,y1.
lit_box() { python3 "$E2E_HERE/picture_extent.py" "$1" | tr ' ' '\n' | sed -n 's/^lit=//p'; }

# Waits up to 10 s for the game to end; checks its status is 0.
check_quit() {
  e2e_wait_exit "$GAME_PID" 10
  [ "$E2E_STATUS" = 0 ] || { kill -9 "$GAME_PID" 2>/dev/null; e2e_fail "$1: status '$E2E_STATUS', not 0"; }
  echo "ok: $1: Escape, Escape quits with status 0"
}

# 1. mutter, with a Wayland terminal holding the focus when the game starts.
desk_start_mutter 1920x1080 || e2e_fail "mutter did not start"
desk_start_typist || e2e_fail "no Wayland terminal"
desk_start_game "$game"
desk_wait_for_window || e2e_fail "mutter: no game window: $(cat "$DESK_DIR/game.out")"
sleep 1
desk_mutter_keys Escape Return Up || e2e_fail "mutter: its remote desktop took no keys"
sleep 2
desk_mutter_screenshot "$DESK_DIR/mutter.png" || e2e_fail "mutter: no screenshot"
[ -n "$shots" ] && cp "$DESK_DIR/mutter.png" "$shots/"
[ ! -s "$DESK_DIR/typed" ] || e2e_fail "mutter: the terminal got the keys: $(od -c "$DESK_DIR/typed" | head -2)"
echo "ok: mutter: the terminal behind the game got none of the keys"
# Escape ended the intro and Enter started play: the sky now fills the picture, scaled onto the whole monitor.
lit=$(lit_box "$DESK_DIR/mutter.png")
[ "$lit" = "240,0,1679,1079" ] || e2e_fail "mutter: the picture spans $lit, not 240,0,1679,1079 (in play)"
echo "ok: mutter: the game got Escape and Enter; in play the picture spans $lit"
desk_mutter_keys Escape Escape
check_quit "mutter"
[ ! -s "$DESK_DIR/typed" ] || e2e_fail "mutter: the terminal got the keys: $(od -c "$DESK_DIR/typed" | head -2)"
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
lit=$(lit_box "$DESK_DIR/sway.png")
[ "$lit" = "240,0,1679,1079" ] || e2e_fail "sway: the picture spans $lit, not 240,0,1679,1079 (in play)"
echo "ok: sway: in play the picture spans $lit"
desk_run xdotool key Escape
sleep 0.4
desk_run xdotool key Escape
check_quit "sway"
echo "ok: all compositors"
