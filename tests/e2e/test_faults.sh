#!/usr/bin/env bash
# End to end: faults from outside on the real binary: no display or an unreachable one, a server that cannot go
# full screen, no sound device, no MIDI patch set, and every key held at once with a flood typed on top.
set -uo pipefail
build=${1:-build}
game="$(cd "$build" && pwd)/zelmora"
source "$(dirname "$0")/xserver.sh"
[ -x "$game" ] || e2e_fail "no game binary at $game"

# Starts the game from folder $1 with the environment given after it; sets GAME_PID, output in $1/game.out.
start_game() {
  local dir=$1
  shift
  (cd "$dir" && exec env "$@" "$game_in_dir" >"$dir/game.out" 2>&1) &
  GAME_PID=$!
}

# Plays a little: ends the intro, starts a game, drops bombs and thrusts, leaves it and quits; checks status 0.
play_and_quit() {
  local what=$1 dir=$2
  sleep 2
  kill -0 "$GAME_PID" 2>/dev/null || e2e_fail "$what: the game ended at start: $(cat "$dir/game.out")"
  e2e_key Return
  sleep 0.3
  e2e_key Return
  xdotool keydown Control_R Down
  sleep 1.5
  xdotool keyup Control_R Down
  kill -0 "$GAME_PID" 2>/dev/null || e2e_fail "$what: the game ended in play: $(cat "$dir/game.out")"
  e2e_key Escape
  sleep 0.3
  e2e_key Escape
  e2e_wait_exit "$GAME_PID" 10
  [ "$E2E_STATUS" = 0 ] || e2e_fail "$what: the status was '$E2E_STATUS', not 0: $(cat "$dir/game.out")"
  grep -qi "segmentation\|sanitizer\|core dumped" "$dir/game.out" && e2e_fail "$what: $(cat "$dir/game.out")"
  echo "ok: $what: runs and quits with 0"
}

game_in_dir=$game

# No display at all, and a display that no server answers: the message and status 255, quickly, no crash.
for display in "" ":$(e2e_free_display)"; do
  out=$(cd "$E2E_TMP" && DISPLAY="$display" timeout 20 "$game" 2>&1); status=$?
  [ "$status" = 255 ] || e2e_fail "with DISPLAY='$display' the status was $status, not 255: $out"
  echo "$out" | grep -q "Cannot set graphics mode." || e2e_fail "with DISPLAY='$display' the message was: $out"
  echo "ok: DISPLAY='$display' gives the message and status 255"
done

# A server that cannot switch video modes: the game plays in a window.
e2e_start_xvfb || e2e_fail "no Xvfb"
mkdir -p "$E2E_TMP/window"
start_game "$E2E_TMP/window"
e2e_wait_started "$GAME_PID" "$E2E_TMP/window/game.out"
grep -q "in a window" "$E2E_TMP/window/game.out" || e2e_fail "no note about the window fallback: $(cat "$E2E_TMP/window/game.out")"
xdotool mousemove 100 100
play_and_quit "Xvfb, in a window" "$E2E_TMP/window"

# The server refuses the game's first OpenGL context (tests/e2e/refuse_context.c), as a busy one has been seen to
# do for a moment: the game says why, tries the window again and plays.
gcc -O2 -shared -fPIC -o "$E2E_TMP/refuse_context.so" "$(dirname "$0")/refuse_context.c" -ldl ||
  e2e_fail "could not build refuse_context.so"
mkdir -p "$E2E_TMP/refused"
start_game "$E2E_TMP/refused" LD_PRELOAD="$E2E_TMP/refuse_context.so" REFUSE_CONTEXTS=1
e2e_wait_started "$GAME_PID" "$E2E_TMP/refused/game.out"
grep -q "could not be opened (.*GLX context.*); trying again" "$E2E_TMP/refused/game.out" ||
  e2e_fail "a refused context: no word of it: $(cat "$E2E_TMP/refused/game.out")"
play_and_quit "a refused OpenGL context, the window tried again" "$E2E_TMP/refused"

e2e_start_xorg || e2e_fail "no X server"

# No sound device: ALSA's default names a card that is not there; then ALSA without any configuration.
mkdir -p "$E2E_TMP/nosound/home"
cat >"$E2E_TMP/nosound/home/.asoundrc" <<'ASOUND'
pcm.!default { type hw; card 99; device 0 }
ctl.!default { type hw; card 99 }
ASOUND
start_game "$E2E_TMP/nosound" HOME="$E2E_TMP/nosound/home"
play_and_quit "no sound card" "$E2E_TMP/nosound"
mkdir -p "$E2E_TMP/noalsa/home"
start_game "$E2E_TMP/noalsa" HOME="$E2E_TMP/noalsa/home" ALSA_CONFIG_PATH="$E2E_TMP/noalsa/missing.conf"
play_and_quit "no ALSA configuration" "$E2E_TMP/noalsa"

# No MIDI patch set: the binary alone in a folder, without the settings and patches beside it, and a home
# without any of the library's settings files: the music is silent, the game plays.
mkdir -p "$E2E_TMP/bare/home"
cp "$game" "$E2E_TMP/bare/zelmora"
game_in_dir="$E2E_TMP/bare/zelmora"
start_game "$E2E_TMP/bare" HOME="$E2E_TMP/bare/home" ALLEGRO="$E2E_TMP/bare/home"
play_and_quit "no MIDI patch set" "$E2E_TMP/bare"
game_in_dir=$game

# The library's internals found not to be what the game was built for (the test build makes the checks see
# another library version, or a window record that does not match its OpenGL context): the game plays and quits
# with 0, says once on standard error which mends are off, and reads nothing of what failed the check: the
# window's icon (set through the library's window record) stays unset, and with another version the window's
# class (set through the library's common records) stays the library's own.
game_in_dir="${game%/*}/zelmora-test-build"
[ -x "$game_in_dir" ] || e2e_fail "no test build at $game_in_dir"
for mismatch in "version:another version:the version the game was built for" \
  "window:a window record that does not match:window record does not match"; do
  IFS=: read -r how what says <<<"$mismatch"
  mkdir -p "$E2E_TMP/internals-$how"
  start_game "$E2E_TMP/internals-$how" HOME="$E2E_TMP/internals-$how" ZELMORA_TEST_INTERNALS="$how"
  e2e_wait_started "$GAME_PID" "$E2E_TMP/internals-$how/game.out"
  window=$(e2e_game_window)
  icon=$(xprop -id "$window" _NET_WM_ICON 2>&1 | head -c 80)
  class=$(xprop -id "$window" WM_CLASS 2>&1)
  play_and_quit "library internals, $what" "$E2E_TMP/internals-$how"
  [[ "$icon" == *"not found"* ]] || e2e_fail "$what: the window's icon was set through the library's records: $icon"
  if [ "$how" = version ]; then
    [[ "$class" != *'"zelmora"'* ]] || e2e_fail "$what: the window's class was set through the library's records"
  else
    [[ "$class" == *'"zelmora", "zelmora"'* ]] || e2e_fail "$what: the window's class is not the game's: $class"
  fi
  told=$(grep -c "mends to the library" "$E2E_TMP/internals-$how/game.out")
  [ "$told" = 1 ] && grep -q "$says" "$E2E_TMP/internals-$how/game.out" ||
    e2e_fail "$what: standard error did not say once which mends are off: $(cat "$E2E_TMP/internals-$how/game.out")"
  echo "ok: library internals, $what: the mends are off, said once"
done
game_in_dir=$game

# Every key at once: letters, digits, function keys, cursor keys, modifiers and Return held down together, a
# flood of key presses typed over them, then everything let go; the game runs on, answers Escape and quits with
# 0. End is left out here: with Control and Alt it is the library's emergency exit, tried on its own below.
mkdir -p "$E2E_TMP/keys"
start_game "$E2E_TMP/keys"
sleep 2
kill -0 "$GAME_PID" 2>/dev/null || e2e_fail "keys: the game ended at start: $(cat "$E2E_TMP/keys/game.out")"
held=(a b c d e f g h i j k l m n o p q r s t u v w x y z 0 1 2 3 4 5 6 7 8 9 F1 F2 F3 F4 F5 F6 F7 F8 F9 F10
  F11 F12 Left Right Up Down Control_L Control_R Shift_L Shift_R Alt_L space Tab BackSpace Insert Delete Home
  Prior Next minus equal bracketleft bracketright semicolon apostrophe comma period slash backslash grave
  KP_0 KP_1 KP_2 KP_3 KP_4 KP_5 KP_6 KP_7 KP_8 KP_9 KP_Add KP_Subtract KP_Multiply KP_Divide KP_Enter Return)
xdotool keydown "${held[@]}"
sleep 2
kill -0 "$GAME_PID" 2>/dev/null || e2e_fail "keys: the game ended with every key held: $(cat "$E2E_TMP/keys/game.out")"
flood=()
for _ in $(seq 20); do flood+=(Return m Left Right Up Down Control_R x space 7 F5 KP_Enter); done
xdotool key --delay 5 "${flood[@]}"
sleep 1
kill -0 "$GAME_PID" 2>/dev/null || e2e_fail "keys: the game ended under the flood: $(cat "$E2E_TMP/keys/game.out")"
xdotool keyup "${held[@]}"
sleep 1
kill -0 "$GAME_PID" 2>/dev/null || e2e_fail "keys: the game ended when the keys were let go"
e2e_key Escape
sleep 0.5
e2e_key Escape
e2e_wait_exit "$GAME_PID" 10
[ "$E2E_STATUS" = 0 ] || e2e_fail "keys: Escape, Escape gave status '$E2E_STATUS': $(cat "$E2E_TMP/keys/game.out")"
echo "ok: every key held and a flood typed; the game ran on and quit with 0"

# Control, Alt and End together, the library's emergency exit, end the game the ordinary way: status 0.
mkdir -p "$E2E_TMP/salute"
start_game "$E2E_TMP/salute"
sleep 2
kill -0 "$GAME_PID" 2>/dev/null || e2e_fail "salute: the game ended at start: $(cat "$E2E_TMP/salute/game.out")"
xdotool keydown Control_L Alt_L End
sleep 0.5
xdotool keyup Control_L Alt_L End
e2e_wait_exit "$GAME_PID" 10
[ "$E2E_STATUS" = 0 ] || e2e_fail "Control, Alt and End gave status '$E2E_STATUS': $(cat "$E2E_TMP/salute/game.out")"
echo "ok: Control, Alt and End end the game with 0"
