#!/usr/bin/env bash
# Takes the README's pictures into docs/: the real game on a private X server, played with keys, plus two tools.
#
# Usage: scripts/take-screenshots.sh [BUILD] [OUTDIR]    (defaults: build, docs)
#
# From the game itself, full screen on a private X server (tests/e2e/xserver.sh), its sound sent nowhere:
#   intro.png        the intro showing its last caption
#   title.png        the title screen's main view: the key legend at rest, the dove in flight, the ticker
#   game.png         a game near the ground: the craft hovers over the population, dropping bombs
#   game-over.png    the wreck on the ground after repeated hard landings, with the GAME OVER sign
# From the tools:
#   credits.png      the credits page of a won game (render-scene: the game's own end phase, run headless
#                    after the population has been set to nothing left, drawn by the project's rasteriser)
#   model-sheet.png  every line model of the game (model-sheet)
#
# Timing. The intro's captions come at fixed steps of the game's 60-a-second clock from the moment its loop
# starts; the script finds that moment from the first caption to appear. The title's key legend morphs to
# and fro on a clock the script cannot see, so it grabs the screen several times a second while the dove
# crosses and keeps the grab in which the legend stands at rest (measured from the letters' heights: a
# letter morphing into a space shrinks onto its baseline). The game is flown by a small pilot that looks
# at the screen (altimeter and ground line) and presses the keys, since a fixed schedule of keys drifts as
# soon as the machine is busy: the game then runs its steps in bursts, each burst reading the keys of one
# moment. A run whose pictures do not come out as planned is taken again.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
out=${2:-$root/docs}
mkdir -p "$out"
out=$(cd "$out" && pwd)
python=/usr/bin/python3
for tool in Xorg xdotool xwininfo xwd convert bc; do
  command -v $tool >/dev/null || { echo "$tool is not installed (make deps-test installs it)" >&2; exit 1; }
done

cmake --build "$build" --target zelmora model-sheet render-scene >/dev/null
source "$root/tests/e2e/xserver.sh"
trap 'set +e; e2e_cleanup' EXIT  # the helpers' clean-up expects commands that may fail
mkdir -p "$E2E_TMP/home"
echo 'pcm.!default { type null }' >"$E2E_TMP/home/.asoundrc"

STEP=0.0166667        # seconds of one logic step
INTRO_STEPS=719       # the intro's length; its first caption shows from step 60, its last from 540 to 599
TICKER_HOLD=140       # of every 200 steps of the story ticker, those in which its line stands still (150, less a margin)

# The measurements, in one helper: reads screens grabbed by xwd.
cat >"$E2E_TMP/measure.py" <<'PY'
import struct, sys

def load(path):
    data = open(path, "rb").read()
    header_size, = struct.unpack(">I", data[0:4])
    width, height = struct.unpack(">II", data[16:24])
    step = struct.unpack(">I", data[44:48])[0] // 8
    line, = struct.unpack(">I", data[48:52])
    colours, = struct.unpack(">I", data[76:80])
    return data[header_size + 12 * colours:], width, height, line, step

def lit(pixels, line, step, x, y):
    at = y * line + x * step
    return pixels[at:at + 3] != b"\0\0\0"

def black_share(pixels, width, line, step, y):
    return sum(1 for x in range(width) if not lit(pixels, line, step, x, y)) / width

def lit_height(pixels, line, step, x0, x1, y0, y1):
    rows = [y for y in range(y0, y1) if any(lit(pixels, line, step, x, y) for x in range(x0, x1))]
    return rows[-1] - rows[0] + 1 if rows else 0

what, paths = sys.argv[1], sys.argv[2:]
for path in paths:
    pixels, width, height, line, step = load(path)
    if what == "lit":      # rows (of every fourth) with anything drawn
        print(sum(1 for y in range(0, height, 4) if black_share(pixels, width, line, step, y) < 1.0))
    elif what == "sky":    # share of the upper half's pixels that are not black
        print(int(100 * sum(1 - black_share(pixels, width, line, step, y) for y in range(0, height // 2, 8))
                  / len(range(0, height // 2, 8))))
    elif what == "ground": # the ground line's row: the first below which nine pixels in ten are black
        ground = height
        for y in range(height - 12, -1, -1):
            if black_share(pixels, width, line, step, y) < 0.9:
                break
            ground = y
        print(ground)
    elif what == "legend": # height of the legend's outer letters on its second line, 17 at rest
        # Cells 0-2 hold "BRI" only while the legend leans to its second text, cells 11-12 "UN" only while it
        # leans to its first; either shrinks onto the baseline (row 260) as the legend turns towards the other.
        print(max(lit_height(pixels, line, step, 0, 36, 241, 263), lit_height(pixels, line, step, 132, 156, 241, 263)))
PY
measure() { "$python" "$E2E_TMP/measure.py" "$@"; }
# The pilot: flies the game by looking at the screen.
cat >"$E2E_TMP/pilot.py" <<'PY'
"""Flies the craft from the pad down over the population, bombs, takes the picture, then crashes it.

Usage: pilot.py GAME.xwd GAME_OVER.xwd, with the game on its title screen after the intro. Status 0 when
both pictures were taken as planned. The pilot looks at the screen about eight times a second (more often
starves the game of time) and reads the craft's height from the altimeter, a red bar up the right edge
(450 pixels for 10000 units), and near the ground from the ground line itself (one pixel a unit)."""
import struct, subprocess, sys, time

CYCLE = 0.12       # seconds between two looks at the screen
BRAKE_AT = 2600    # altimeter height at which the dive ends and the braking burn begins
HOVER = 150        # camera height above the ground (one pixel a unit) that the descent slows down to
BOMBS_AT = 300     # height at which the first bombs go
SETTLED = 2.6      # seconds after the first bombs when the read-outs have rolled to their new values
PICTURE_AT = 170   # camera height at or below which the picture may be taken
START = time.monotonic()
LOG = []
last_look = 0.0


def note(text):
    LOG.append(f"{time.monotonic() - START:6.2f}  {text}")


def xdo(*words):
    subprocess.run(["xdotool", *words], check=True)


def fail(text):
    for key in ("Up", "Down", "Right", "Control_R"):
        xdo("keyup", key)
    sys.exit(f"pilot: {text}; the end of the flight (seconds, what was seen and done):\n" + "\n".join(LOG[-30:]))


def grab():
    """The screen: (pixels, width, height, bytes per line, bytes per pixel, the xwd file's bytes)."""
    global last_look
    time.sleep(max(0.0, CYCLE - (time.monotonic() - last_look)))
    last_look = time.monotonic()
    data = subprocess.run(["xwd", "-root", "-silent"], capture_output=True, check=True).stdout
    header_size, = struct.unpack(">I", data[0:4])
    width, height = struct.unpack(">II", data[16:24])
    step = struct.unpack(">I", data[44:48])[0] // 8
    line, = struct.unpack(">I", data[48:52])
    colours, = struct.unpack(">I", data[76:80])
    return data[header_size + 12 * colours:], width, height, line, step, data


def pixel(screen, x, y):
    pixels, _, _, line, step, _ = screen
    at = y * line + x * step
    return pixels[at + 2], pixels[at + 1], pixels[at]  # red, green, blue of a 32-bit little-endian pixel


def ground_row(screen):
    """The first row below which nine pixels in ten are black (the earth); the screen's height when none is."""
    _, width, height, _, _, _ = screen
    columns = range(0, width, 8)
    ground = height
    for y in range(height - 12, -1, -1):
        if sum(1 for x in columns if pixel(screen, x, y) == (0, 0, 0)) < 0.9 * len(columns):
            break
        ground = y
    return ground


def altimeter(screen):
    """The height the altimeter shows: the top of its red bar (the bar's colour is smoothed into the sky)."""
    _, width, height, _, _, _ = screen
    top = height - 5
    for y in range(height - 6, 20, -1):
        if any(pixel(screen, x, y)[0] - pixel(screen, x, y)[1] > 25 for x in (width - 6, width - 5)):
            top = y
    return (height - 5 - top) * 10000 / (height - 30)


def height_now(screen):
    """(height, source): the camera's height above the ground from the ground line when it shows ("ground"),
    else the craft's from the altimeter ("altimeter")."""
    _, _, height, _, _, _ = screen
    g = ground_row(screen)
    return (g - height // 2, "ground") if g < height - 10 else (altimeter(screen), "altimeter")


def sky_share(screen):
    _, width, height, _, _, _ = screen
    samples = [(x, y) for y in range(0, height // 2, 16) for x in range(0, width, 16)]
    return sum(1 for x, y in samples if pixel(screen, x, y) != (0, 0, 0)) / len(samples)


def sign_pixels(screen):
    """Strong red pixels in the middle of the screen: the GAME OVER sign."""
    return sum(1 for y in range(150, 330, 2) for x in range(160, 480, 2)
               if pixel(screen, x, y)[0] > 150 and max(pixel(screen, x, y)[1:]) < 80)


def speed_of(readings):
    """Units a step (a 60th of a second), the least-squares slope of (seconds, height) readings."""
    if len(readings) < 2 or readings[-1][0] - readings[0][0] < 0.1:
        return 0.0
    n = len(readings)
    mt = sum(t for t, _ in readings) / n
    mh = sum(h for _, h in readings) / n
    slope = sum((t - mt) * (h - mh) for t, h in readings) / sum((t - mt) ** 2 for t, _ in readings)
    return slope / 60


def main(game_path, over_path):
    xdo("key", "Return")
    while sky_share(grab()) < 0.5:  # the game screen shows once its song has started
        if time.monotonic() - START > 10:
            fail("the game screen did not show")
    time.sleep(5)  # the craft falls onto the pad and comes to rest

    # Up off the pad and a push sideways (the pad is solid to the side), then the dive at full thrust.
    xdo("keydown", "Up", "sleep", "0.17", "keydown", "Right", "sleep", "0.08", "keyup", "Up", "sleep", "0.42",
        "keyup", "Right", "keydown", "Down")
    deadline = time.monotonic() + 30
    while True:
        h = altimeter(grab())
        note(f"dive: altimeter {h:.0f}")
        if h <= BRAKE_AT:
            break
        if time.monotonic() > deadline:
            fail("the dive did not come down")
    xdo("keyup", "Down", "keydown", "Up")
    readings = []
    while True:
        t, h = time.monotonic(), altimeter(grab())
        readings = [r for r in readings if t - r[0] < 0.4] + [(t, h)]
        note(f"braking: altimeter {h:.0f}, speed {speed_of(readings):.1f}")
        if (len(readings) > 2 and speed_of(readings) > -3) or time.monotonic() > deadline:
            break
    xdo("keyup", "Up")

    # The descent: a wanted speed from the height above the hover (at most 6 units a step, none at the hover),
    # held by pressing Up for the share of each look that the speed's shortfall and gravity call for. Bombs
    # go on the way down. The picture is taken near the ground just after a bomb, once the read-outs have
    # rolled to their values after the bombs before; a busy machine can throw the craft off the band for a
    # moment (the game reads a short press for a whole burst of steps), so the pilot then tries again.
    readings, source, bombs, picture_bomb = [], None, None, None
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline:
        screen = grab()
        t = time.monotonic()
        h, seen_by = height_now(screen)
        if seen_by != source:
            readings, source = [], seen_by
        readings = [r for r in readings if t - r[0] < 0.4] + [(t, h)]
        speed = speed_of(readings)
        wanted = -max(0.0, min(6.0, (h - HOVER) / 40))
        steps = CYCLE * 60
        share = max(0.0, min(1.0, ((wanted - speed) * 0.3 / steps + 0.1 + 0.02 * speed) / 0.5))
        note(f"{seen_by} {h:.0f}, speed {speed:.2f}, wanted {wanted:.2f}, Up for {share:.2f}")
        if picture_bomb is not None and t - picture_bomb >= 0.3:
            xdo("keyup", "Control_R")
            row = ground_row(screen)
            note(f"picture: ground line at row {row}")
            if 300 <= row <= 450:
                open(game_path, "wb").write(screen[5])
                break
            bombs, picture_bomb = picture_bomb, None
        elif bombs is None and h <= BOMBS_AT:
            xdo("keydown", "Control_R")
            bombs = t
        elif bombs is not None and picture_bomb is None and t - bombs < SETTLED:
            if t - bombs >= 0.4:
                xdo("keyup", "Control_R")
        elif bombs is not None and seen_by == "ground" and 80 <= h <= PICTURE_AT:
            xdo("keydown", "Control_R")
            picture_bomb = t
        if share > 0.02:
            xdo("keydown", "Up", "sleep", f"{share * CYCLE:.3f}", "keyup", "Up")
    else:
        fail("no picture near the ground within a minute")

    # GAME OVER: Down held into the ground; each bounce comes back harder until the shield is gone.
    xdo("keydown", "Down", "sleep", "2.5", "keyup", "Down")
    time.sleep(2)
    screen = grab()
    if sign_pixels(screen) < 40:
        fail("no GAME OVER sign after the crash")
    open(over_path, "wb").write(screen[5])


main(sys.argv[1], sys.argv[2])
PY


# Seconds since the epoch, with fractions.
now() { date +%s.%N; }
# Sleeps until the moment $1 (seconds since the epoch); at once when it has passed.
sleep_until() { local d; d=$(echo "$1 - $(now)" | bc -l); [ "${d:0:1}" = - ] || sleep "$d"; }
# Grabs the screen into the file $1 (xwd is quick, so the moment is the one asked for).
grab() { xwd -root -silent >"$1"; }

# One run of the game from start to quit; 0 when every picture came out as planned.
take_game_pictures() {
  rm -f "$E2E_TMP"/*.xwd
  (cd "$E2E_TMP" && HOME="$E2E_TMP/home" exec "$build/zelmora" >"$E2E_TMP/game.out" 2>&1) &
  local pid=$! i t_caption t_end t
  for i in $(seq 250); do
    xwininfo -root -tree 2>/dev/null | grep -q '"zelmora"' && break
    sleep 0.02
  done
  kill -0 $pid 2>/dev/null || { echo "the game did not start: $(cat "$E2E_TMP/game.out")" >&2; return 1; }

  # The intro: the screen goes black, the first caption shows one second after the loop starts, the last
  # caption (ZELMORA) stands still from nine to ten seconds.
  for i in $(seq 500); do grab "$E2E_TMP/shot.xwd"; [ "$(measure lit "$E2E_TMP/shot.xwd")" = 0 ] && break; done
  for i in $(seq 500); do grab "$E2E_TMP/shot.xwd"; [ "$(measure lit "$E2E_TMP/shot.xwd")" != 0 ] && break; done
  t_caption=$(now)
  sleep_until "$(echo "$t_caption + 8.45" | bc -l)"
  grab "$E2E_TMP/intro.xwd"

  # The title's main view: grabs from 2.5 to 11 seconds after the intro, while the dove crosses; a grab's
  # name is the number of steps since the intro ended.
  t_end=$(echo "$t_caption - 1 + $INTRO_STEPS * $STEP" | bc -l)
  sleep_until "$(echo "$t_end + 2.5" | bc -l)"
  while :; do
    t=$(now)
    [ "$(echo "$t > $t_end + 11" | bc -l)" = 1 ] && break
    grab "$E2E_TMP/title-$(echo "($t - $t_end) * 60 / 1" | bc).xwd"
    sleep 0.06
  done

  # The game, flown by the pilot (below) from Enter to the wreck.
  "$python" "$E2E_TMP/pilot.py" "$E2E_TMP/game.xwd" "$E2E_TMP/game-over.xwd" || { kill $pid; return 1; }

  # Escape leaves the game, Escape on the title quits.
  e2e_key Escape
  sleep 0.5
  e2e_key Escape
  e2e_wait_exit $pid 10
  [ "$E2E_STATUS" = 0 ] || { echo "the game ended with status $E2E_STATUS" >&2; return 1; }

  # The title grab: the legend most nearly at rest, among those where the ticker's line stands still.
  local best="" best_height=-1 f after height
  for f in "$E2E_TMP"/title-*.xwd; do
    after=${f##*title-}; after=${after%.xwd}
    # The ticker shows its first line for 350 steps; from then on it morphs to the next line in the last 50
    # of every 200.
    [ "$after" -ge 340 ] && [ $((after % 200)) -ge $TICKER_HOLD ] && continue
    height=$(measure legend "$f")
    if [ "$height" -gt "$best_height" ]; then best=$f; best_height=$height; fi
  done
  [ -n "$best" ] && cp "$best" "$E2E_TMP/title.xwd"

  local ground intro_lit
  ground=$(measure ground "$E2E_TMP/game.xwd")
  intro_lit=$(measure lit "$E2E_TMP/intro.xwd")
  echo "intro: $intro_lit lit rows; title: legend letters $best_height high (17 at rest) at step" \
    "$(basename "$best" .xwd | cut -d- -f2) after the intro; game: ground line at row $ground (planned: 300 to 450)"
  [ "$intro_lit" -gt 0 ] && [ "$best_height" -ge 16 ] && [ "$ground" -ge 300 ] && [ "$ground" -le 450 ]
}

e2e_start_xorg
for attempt in 1 2 3 4 5; do
  if take_game_pictures; then
    for name in intro title game game-over; do convert "xwd:$E2E_TMP/$name.xwd" "$out/$name.png"; done
    break
  fi
  [ $attempt = 5 ] && { echo "the game's pictures did not come out as planned in five runs" >&2; exit 1; }
  echo "run $attempt did not come out as planned; taking the pictures again"
done

"$build/render-scene" credits "$out/credits.png"
"$build/model-sheet" "$out/model-sheet.png"
echo "pictures written to $out: intro, title, game, game-over, credits, model-sheet"
