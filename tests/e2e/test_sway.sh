#!/usr/bin/env bash
# End to end: the full screen under sway, with keys typed into sway's output window (sway's own keyboard and focus).
# The game starts while a Wayland-native terminal has the focus: Escape, Up and Enter reach the game and not the
# terminal, and in play the picture covers the output, scaled. With the terminal focused by sway the keys go there,
# and with the game focused again Escape, Escape ends the game with status 0.
set -uo pipefail
build=${1:-build}
game="$(cd "$build" && pwd)/zelmora"
E2E_HERE=$(cd "$(dirname "$0")" && pwd)
source "$E2E_HERE/xserver.sh"
source "$E2E_HERE/compositors.sh"
[ -x "$game" ] || e2e_fail "no game binary at $game"
for tool in sway swaymsg grim Xvfb weston-terminal; do
  command -v "$tool" >/dev/null || e2e_fail "$tool is not installed (scripts/install-deps.sh test installs it)"
done
export HOME="$DESK_DIR/home"  # where the clients inside the namespace see it
mkdir -p "$HOME"
printf 'pcm.!default { type file; slave.pcm "null"; file "/dev/null"; format "raw" }\n' >"$HOME/.asoundrc"
shots=${ZELMORA_SHOTS:-}  # a folder to keep the screenshots in, when set
terminal='[app_id="org.freedesktop.weston.wayland-terminal"]'

# 0 when sway's focused window matches the criteria $1 (app_id or class, as in $terminal).
focused_is() {
  desk_run swaymsg -t get_tree | python3 -c '
import json, sys
def walk(node):
    yield node
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        yield from walk(child)
key, value = sys.argv[1].strip("[]").replace("\"", "").split("=")
focused = [n for n in walk(json.load(sys.stdin)) if n.get("focused")]
props = dict(focused[0], **(focused[0].get("window_properties") or {})) if focused else {}
sys.exit(0 if props.get(key) == value else 1)' "$1"
}

# Waits up to 5 s for sway to focus the window that matches $1.
wait_focus() {
  for _ in $(seq 50); do focused_is "$1" && return 0; sleep 0.1; done
  e2e_fail "sway: the focus did not go to $1"
}

desk_start_sway 1920x1080 || e2e_fail "sway did not start"
desk_start_typist || e2e_fail "sway: no Wayland terminal"
wait_focus "$terminal"
desk_typist_focused desk_outer_keys || e2e_fail "sway: the focused terminal got $(desk_typed)"  # the keyboard too
desk_start_game "$game"
desk_wait_for_window || e2e_fail "sway: no game window: $(cat "$DESK_DIR/game.out")"
wait_focus '[class="zelmora"]'
sleep 1
desk_outer_keys Escape Up
sleep 0.5
[ "$(cat "$DESK_DIR/typed")" = "$DESK_TYPED" ] || e2e_fail "sway: the terminal got the keys: $(desk_typed)"
echo "ok: sway: the terminal that had the focus before the game got none of its keys"
desk_outer_keys Return
sleep 2
desk_run grim "$DESK_DIR/sway.png" || e2e_fail "sway: no screenshot"
[ -n "$shots" ] && cp "$DESK_DIR/sway.png" "$shots/"
# Escape ended the intro and Enter started play: the sky now fills the picture, scaled onto the whole output.
lit=$(desk_picture_at "$DESK_DIR/sway.png" 240,0,1679,1079) ||
  e2e_fail "sway: the picture spans $lit, not 240,0,1679,1079 (in play)"
echo "ok: sway: the game got Escape and Enter; in play the picture spans $lit"
# The terminal focused by sway, then the game again: the keys follow the focus. (sway takes the full screen away
# from a window when another one on its workspace gets the focus, so the picture is checked before.)
desk_run swaymsg "$terminal focus" >/dev/null || e2e_fail "sway: the terminal could not be focused"
wait_focus "$terminal"
desk_outer_keys q
for _ in $(seq 50); do [ "$(cat "$DESK_DIR/typed")" = "${DESK_TYPED}q" ] && break; sleep 0.1; done
[ "$(cat "$DESK_DIR/typed")" = "${DESK_TYPED}q" ] || e2e_fail "sway: the focused terminal got $(desk_typed), not q"
desk_run swaymsg '[class="zelmora"] focus' >/dev/null || e2e_fail "sway: the game could not be focused"
wait_focus '[class="zelmora"]'
desk_outer_keys Escape Escape
desk_check_quit sway
[ "$(cat "$DESK_DIR/typed")" = "${DESK_TYPED}q" ] || e2e_fail "sway: the terminal got $(desk_typed), not q alone"
echo "ok: sway"
