#!/usr/bin/env bash
# End to end: a game played on the real binary: the start picture, flying, bombing, the ground, GAME OVER, the title.
set -uo pipefail
build=${1:-build}
game="$(cd "$build" && pwd)/zelmora"
source "$(dirname "$0")/xserver.sh"
[ -x "$game" ] || e2e_fail "no game binary at $game"
command -v convert >/dev/null || e2e_fail "ImageMagick's convert is needed to read the screenshots"

# Reads the pixels of screenshots: pix PICTURE QUERY ARGS..., the queries of play_pixels.py.
pix() { python3 "$(dirname "$0")/play_pixels.py" "$@" || e2e_fail "cannot read $1"; }

# Prints the sky colour the game draws at height $1, and the colours one level either side (the altimeter
# reads the height to about 22 units): g = trunc((h - 500) / 200); (4 max(53 - g, 0), same, 4 (63 - g)).
sky_colours() {
  awk -v h="$1" 'BEGIN { g = int((h - 500) / 200)
    for (k = g - 1; k <= g + 1; k++) { if (k < 0 || k > 63) continue; v = 53 - k; if (v < 0) v = 0
      print 4 * v, 4 * v, 4 * (63 - k) } }'
}

# 1 when the colour "R G B" in $1 is within 8 of one of the colours on standard input.
colour_is_one_of() {
  awk -v px="$1" 'BEGIN { split(px, q, " ") } { if ((q[1]-$1)^2 < 64 && (q[2]-$2)^2 < 64 && (q[3]-$3)^2 < 64) ok = 1 }
    END { print ok + 0 }'
}

# Takes a screenshot into $E2E_TMP/$1.png and keeps a copy as /tmp/play-$1.png for a person to look at.
shot() {
  e2e_screenshot "$E2E_TMP/$1.png" || e2e_fail "no screenshot $1"
  cp "$E2E_TMP/$1.png" "/tmp/play-$1.png"
}

# Holds key $1 (or none) while screenshots are taken, until the awk condition $2 holds for the value the pix query $4
# (with its arguments) reads off them, at most $3 seconds; prints the last value read.
hold_until() {
  local key=$1 cond=$2 secs=$3 v=-1 start=$SECONDS
  shift 3
  [ "$key" = none ] || xdotool keydown "$key"
  while [ $((SECONDS - start)) -lt "$secs" ]; do
    e2e_screenshot "$E2E_TMP/probe.png"
    v=$(pix "$E2E_TMP/probe.png" "$@")
    awk -v v="$v" "BEGIN { exit !($cond) }" && break
  done
  [ "$key" = none ] || xdotool keyup "$key"
  echo "$v"
}

# Taps key $1 for $2 seconds at a time, taking a screenshot after each tap, until the awk condition $3 holds
# for the value the pix query $5 (with its arguments) reads off it, at most $4 seconds; prints the last value.
# Short taps keep the craft slow enough for every screenshot to catch it in time on a busy machine.
tap_until() {
  local key=$1 tap=$2 cond=$3 secs=$4 v=-1 start=$SECONDS
  shift 4
  while [ $((SECONDS - start)) -lt "$secs" ]; do
    xdotool keydown "$key"; sleep "$tap"; xdotool keyup "$key"
    e2e_screenshot "$E2E_TMP/probe.png"
    v=$(pix "$E2E_TMP/probe.png" "$@")
    awk -v v="$v" "BEGIN { exit !($cond) }" && break
  done
  echo "$v"
}

# Fails unless the number $1 is above $2, with the message $3.
above() { [ "${1:-0}" -gt "$2" ] || e2e_fail "$3 ($1, wanted more than $2)"; }

e2e_start_xorg || e2e_fail "no X server"
(cd "$E2E_TMP" && exec "$game" >"$E2E_TMP/game.out" 2>&1) &
pid=$!
# Whatever ends the test also ends the game it started, then the X server.
stop_game() { kill "$pid" 2>/dev/null; e2e_cleanup; }
trap stop_game EXIT
trap 'exit 1' HUP INT TERM
sleep 2
kill -0 "$pid" 2>/dev/null || e2e_fail "the game ended at start: $(cat "$E2E_TMP/game.out")"
e2e_key Escape
sleep 0.5
e2e_key Return
sleep 1.5

# The start: the craft has dropped onto the pad in front of the disk; the mother ship hangs out of sight above.
shot start
h=$(pix "$E2E_TMP/start.png" height)
awk -v h="$h" 'BEGIN { exit !(h > 8800 && h < 9400) }' || e2e_fail "at the start the altimeter reads $h, not the pad's height"
for p in "600 300" "40 300" "600 420"; do
  read -r x y <<<"$p"
  px=$(pix "$E2E_TMP/start.png" pixel "$x" "$y")
  [ "$(sky_colours "$h" | colour_is_one_of "$px")" = 1 ] ||
    e2e_fail "the sky at ($p) is ($px), not the colour of height $h: $(sky_colours "$h" | tr '\n' ' ')"
done
above "$(pix "$E2E_TMP/start.png" count 120 0 400 200 255 255 200 10)" 20000 "no disk behind the craft"
above "$(pix "$E2E_TMP/start.png" count 200 240 240 200 0 252 0 40)" 20 "no green outline of the pad"
above "$(pix "$E2E_TMP/start.png" count 200 240 240 200 252 188 0 40)" 5 "no orange bolt on the pad"
above "$(pix "$E2E_TMP/start.png" count 0 0 160 50 255 0 0 40)" 50 "no red population digits"
above "$(pix "$E2E_TMP/start.png" count 250 0 140 50 0 0 255 40)" 50 "no blue shield digits"
above "$(pix "$E2E_TMP/start.png" count 475 0 160 50 255 255 0 40)" 50 "no yellow energy digits"
above "$(pix "$E2E_TMP/start.png" count 30 445 20 26 36 218 0 40)" 5 "no green radar arrow down to the pad"
above "$(pix "$E2E_TMP/start.png" reddish 4 474 72 3)" 40 "no red world strip of sleeping columns"
echo "ok: the start shows the sky of height $h ($px), the disk, the pad, the status line and the radar arrow"

# A short burst of Up lifts the craft off the pad: the world, and the disk with it, slides down the screen.
bottom0=$(pix "$E2E_TMP/start.png" diskbottom)
xdotool keydown Up; sleep 0.5; xdotool keyup Up
shot up
bottom1=$(pix "$E2E_TMP/up.png" diskbottom)
[ "$bottom0" -ge 0 ] && [ "$bottom1" -gt $((bottom0 + 20)) ] ||
  e2e_fail "after Up the disk's bottom edge went from y $bottom0 to $bottom1, not down"
echo "ok: Up moves the view up (the disk's bottom edge from y $bottom0 to $bottom1)"

# Back on the pad, a short burst of Right moves the craft to the right: the disk slides to the left.
sleep 3
shot pad
middle1=$(pix "$E2E_TMP/pad.png" diskmiddle)
xdotool keydown Right; sleep 0.15; xdotool keyup Right
shot right
middle2=$(pix "$E2E_TMP/right.png" diskmiddle)
[ "$middle1" -ge 0 ] && [ "$middle2" -ge 0 ] && [ "$middle2" -lt $((middle1 - 20)) ] ||
  e2e_fail "after Right the disk's middle went from x $middle1 to $middle2, not to the left"
echo "ok: Right moves the view right (the disk's middle from x $middle1 to $middle2)"

# Right Control drops bombs beside the pad: the energy digits roll.
xdotool keydown Control_R; sleep 1.0; xdotool keyup Control_R; sleep 0.2
shot bombs
changed=$(pix "$E2E_TMP/bombs.png" yellowdiff "$E2E_TMP/right.png" 475 0 160 50)
above "$changed" 30 "the energy digits did not change while bombing"
echo "ok: bombing rolls the energy digits ($changed of their pixels changed)"

# Up beside the pad in short bursts until the mother ship comes into view: its rim, the green-blue side of
# its hull and an eye stand to the left.
tap_until Up 0.8 "v > 150" 30 ship >/dev/null
cp "$E2E_TMP/probe.png" "$E2E_TMP/ship.png"
cp "$E2E_TMP/ship.png" /tmp/play-ship.png
ship=$(pix "$E2E_TMP/ship.png" ship)
above "$ship" 150 "no mother ship in view up high"
echo "ok: up high the mother ship is in view ($ship pixels of its colours)"

# Down to the ground: dive to below 5000 (a screenshot may come late at full diving speed), then fall freely,
# slowing to a gentle landing, until the ground line is in view with its population.
hold_until Down "v >= 0 && v < 5000" 30 height >/dev/null
h=$(hold_until none "v < 150" 60 height)
sleep 0.5
shot ground
above "$(pix "$E2E_TMP/ground.png" count 0 468 640 10 0 0 0 8)" 3000 "near the ground (height $h) no black ground band"
above "$(pix "$E2E_TMP/ground.png" standing)" 30 "near the ground nothing stands on the ground line"
above "$(pix "$E2E_TMP/ground.png" reddish 10 435 60 30)" 2 "near the ground the radar shows no awake objects"
echo "ok: near the ground the ground band, the population and the radar's dots show"

# GAME OVER: climb, then dive into the ground; the wreck lies there under the red sign. (A glider's ramming and
# the bounces of the landing may already have wrecked the craft; then it lies there already.)
game_over() {  # 1 when picture $1 shows the red GAME above OVER at the centre
  local upper lower
  upper=$(pix "$1" count 155 115 330 125 255 0 0 30)
  lower=$(pix "$1" count 155 240 330 125 255 0 0 30)
  [ "$upper" -gt 150 ] && [ "$lower" -gt 150 ] && echo 1 || echo 0
}
if [ "$(game_over "$E2E_TMP/ground.png")" = 1 ]; then
  echo "note: the craft was wrecked on the way down"
else
  hold_until Up "v > 1500" 20 height >/dev/null
  xdotool keydown Down
  start=$SECONDS
  while [ $((SECONDS - start)) -lt 20 ]; do
    e2e_screenshot "$E2E_TMP/probe.png"
    [ "$(pix "$E2E_TMP/probe.png" height)" -lt 200 ] && [ "$(game_over "$E2E_TMP/probe.png")" = 1 ] && break
  done
  xdotool keyup Down
fi
sleep 0.5
shot gameover
[ "$(game_over "$E2E_TMP/gameover.png")" = 1 ] || e2e_fail "after the crash no GAME OVER sign in red at the centre"
above "$(pix "$E2E_TMP/gameover.png" count 0 468 640 10 0 0 0 8)" 3000 "the wreck does not lie on the ground"
kill -0 "$pid" 2>/dev/null || e2e_fail "the game ended with the craft"
echo "ok: the crash shows GAME OVER over the wreck on the ground, and the game goes on"

# Escape leaves the game for the title with its blue lettering; Escape there quits with 0.
e2e_key Escape
sleep 0.5
shot title
above "$(pix "$E2E_TMP/title.png" count 0 0 640 150 0 36 255 40)" 300 "Escape did not return to the title's blue lettering"
e2e_key Escape
e2e_wait_exit "$pid" 5
[ "$E2E_STATUS" = 0 ] || e2e_fail "Escape on the title gave status '$E2E_STATUS', not 0"
echo "ok: Escape returns to the title, Escape there exits 0"
