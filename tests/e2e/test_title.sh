#!/usr/bin/env bash
# End to end: the real binary's title screen on a private X server: an intro caption and the main view, by pixels.
# Usage: test_title.sh BUILD_DIR [FOLDER]; with FOLDER the screenshots are kept there as title-*.png.
set -uo pipefail
build=${1:-build}
keep=${2:-}
game="$(cd "$build" && pwd)/zelmora"
source "$(dirname "$0")/xserver.sh"
[ -x "$game" ] || e2e_fail "no game binary at $game"
intro=

# Copies the screenshots taken so far into the keep folder (also when a check failed), then cleans up.
keep_shots() {
  if [ -n "$keep" ]; then
    [ -n "$intro" ] && cp "$intro" "$keep/title-intro.png"
    [ -f "$E2E_TMP/main.png" ] && cp "$E2E_TMP/main.png" "$keep/title-main.png"
    [ -f "$E2E_TMP/dove.png" ] && cp "$E2E_TMP/dove.png" "$keep/title-dove.png"
  fi
  e2e_cleanup
}
trap keep_shots EXIT

# Prints how many pixels of the PNG $1 inside the box x0 y0 x1 y1 (inclusive) match the colour class $6:
# orange, blue (the lettering and the prompt), red, yellow, cyan, pale (the dove's body) or lit (anything not black).
# With the box "outside" as $2 and a band y0 y1 as $3 $4, counts lit pixels above and below that band instead.
# With "dove" as $2, prints the mean x of the dove's pale body and of its yellow eye and beak (or "none").
count_pixels() {
  convert "$1" -depth 8 rgb:- | python3 -c '
import sys
data = sys.stdin.buffer.read()
w, h = 640, 480
args = sys.argv[1:]
tests = {
    "orange": lambda r, g, b: r > 180 and 0.4 * r < g < 0.75 * r and b < 80,
    "blue":   lambda r, g, b: b > 180 and r < 80,
    "red":    lambda r, g, b: r > 180 and g < 80 and b < 80,
    "yellow": lambda r, g, b: r > 180 and g > 180 and b < 80,
    "cyan":   lambda r, g, b: r < 80 and g > 180 and b > 180,
    "pale":   lambda r, g, b: r > 140 and g > 160 and b > 180,
    "lit":    lambda r, g, b: max(r, g, b) > 40,
}
def mean_x(pixels):
    return sum(p[0] for p in pixels) / len(pixels)
if args[0] == "dove":
    pale = [(x, y) for y in range(h) for x in range(w) if tests["pale"](*data[3 * (y * w + x):3 * (y * w + x) + 3])]
    if not pale:
        print("none")
        sys.exit(0)
    x0, x1 = min(p[0] for p in pale) - 15, max(p[0] for p in pale) + 15
    y0, y1 = min(p[1] for p in pale), max(p[1] for p in pale)
    head = [(x, y) for y in range(y0, y1 + 1) for x in range(max(x0, 0), min(x1, w - 1) + 1)
            if tests["yellow"](*data[3 * (y * w + x):3 * (y * w + x) + 3])]
    print("%.1f %.1f" % (mean_x(pale), mean_x(head)) if head else "none")
    sys.exit(0)
if args[0] == "outside":
    y0, y1 = int(args[1]), int(args[2])
    rows = [y for y in range(h) if y < y0 or y > y1]
    xs, test = range(w), tests["lit"]
else:
    x0, y0, x1, y1 = map(int, args[:4])
    rows, xs, test = range(y0, y1 + 1), range(x0, x1 + 1), tests[args[4]]
n = 0
for y in rows:
    for x in xs:
        i = 3 * (y * w + x)
        n += test(data[i], data[i + 1], data[i + 2])
print(n)
' "${@:2}"
}

e2e_start_xorg || e2e_fail "no X server"
(cd "$E2E_TMP" && exec "$game" >"$E2E_TMP/game.out" 2>&1) &
pid=$!

# Prints the brightest red level (0..255) in the middle band of the PNG $1: a quick look for a caption.
band_red() { convert "$1" -crop 640x31+0+215 +repage -format '%[fx:int(255*maxima.r)]' info:; }

# The intro: a blank second, then the maker's caption stands for a second (about 1 to 2 s after the loop starts),
# and further captions follow for about ten seconds more. Start-up takes a moment of its own, so shots are taken
# about a quarter second apart until one shows light in the middle band; Escape follows at once, well inside the
# intro, and the shot is examined afterwards.
for k in $(seq 0 39); do
  sleep 0.25
  shot="$E2E_TMP/intro-$k.png"
  e2e_screenshot "$shot" 2>/dev/null || continue
  if [ "$(band_red "$shot")" -gt 150 ]; then
    intro=$shot
    break
  fi
done
kill -0 "$pid" 2>/dev/null || e2e_fail "the game ended during the intro: $(cat "$E2E_TMP/game.out")"
[ -n "$intro" ] || e2e_fail "no screenshot of the intro showed a caption in the middle band"

# Escape ends the intro: the main view, at once. A few seconds later the dove has flown into view, and a second
# later it has moved on, head first.
e2e_key Escape
sleep 0.7
e2e_screenshot "$E2E_TMP/main.png" || e2e_fail "no screenshot of the main view"
kill -0 "$pid" 2>/dev/null || e2e_fail "the first Escape ended the program instead of the intro"
sleep 3.3
e2e_screenshot "$E2E_TMP/dove.png" || e2e_fail "no screenshot of the dove"
sleep 1
e2e_screenshot "$E2E_TMP/dove2.png" || e2e_fail "no second screenshot of the dove"
e2e_key Escape
e2e_wait_exit "$pid" 5; status=$E2E_STATUS
[ "$status" = 0 ] || e2e_fail "Escape on the main view gave status '$status', not 0"
echo "ok: Escape ends the intro, a second Escape quits with 0"

band=$(count_pixels "$intro" 0 215 639 245 orange)
stray=$(count_pixels "$intro" outside 215 245)
echo "intro: $band orange pixels in the middle band, $stray lit pixels outside it"
[ "$band" -ge 40 ] || e2e_fail "the intro's caption is not orange ($band orange pixels)"
[ "$stray" -eq 0 ] || e2e_fail "the intro shows more than its caption ($stray lit pixels outside the middle band)"
echo "ok: the intro shows an orange caption across the middle of a black screen"

check() {  # shot, what, x0 y0 x1 y1, colour class, least pixels
  local n
  n=$(count_pixels "$1" "$3" "$4" "$5" "$6" "$7")
  echo "$2: $n $7 pixels"
  [ "$n" -ge "$8" ] || e2e_fail "no sign of $2 ($n $7 pixels in $3,$4 to $5,$6)"
}
check "$E2E_TMP/main.png" "the title lettering at the top" 0 8 639 145 blue 1000
check "$E2E_TMP/main.png" "the start prompt in the centre" 170 186 485 329 blue 600
check "$E2E_TMP/main.png" "the skyline at the bottom" 20 343 577 459 red 400
check "$E2E_TMP/main.png" "the key legend on the left" 0 220 200 262 yellow 80
check "$E2E_TMP/main.png" "the competition name on the right" 488 220 639 242 cyan 25
check "$E2E_TMP/main.png" "the story ticker along the bottom edge" 80 460 560 479 yellow 60
[ "$(count_pixels "$E2E_TMP/main.png" 0 215 639 245 orange)" -eq 0 ] || e2e_fail "a caption is still shown"
echo "ok: the main view shows lettering, prompt, skyline, legend, competition name and ticker in their places"

check "$E2E_TMP/dove.png" "the dove in the upper half" 0 0 639 300 pale 40
read -r body1 head1 <<<"$(count_pixels "$E2E_TMP/dove.png" dove)"
read -r body2 _ <<<"$(count_pixels "$E2E_TMP/dove2.png" dove)"
[ "$body1" != none ] && [ "$body2" != none ] || e2e_fail "the dove is not in both shots"
echo "dove: body at x $body1 with its head at x $head1, a second later the body at x $body2"
python3 -c "import sys; b1, h1, b2 = map(float, sys.argv[1:]);
sys.exit(not (abs(b2 - b1) >= 20 and (b2 - b1) * (h1 - b1) > 0))" "$body1" "$head1" "$body2" ||
  e2e_fail "the dove does not fly head first (body $body1 -> $body2, head at $head1)"
echo "ok: the dove flies across, head first"
