#!/usr/bin/env bash
# End to end: the Windows download under Wine: built, unpacked, shown, played, heard and quit like the Linux game.
#
# The zip is built (or brought up to date) as `make windows` builds it, into build-windows/, and unpacked into
# a folder whose name holds a space. Wine runs it with its prefix and home in the test's scratch folder.
#   1. A 640x480 desktop (dummy video driver): the intro, then the title, whose lettering lies where the Linux
#      game's does (within 1 px); Enter starts a game at the pad, Up lifts the craft, right Control drops bombs
#      (the energy digits roll), and Up let go while another window has the focus counts as released; Escape,
#      Escape ends with status 0 (the ordinary ending, not cut short) and no Wine process is left. Then, with
#      the sound captured to a file through Wine's ALSA driver, the title song is heard on the title (at its
#      tempo) and the game song in a game, each in time with a render of it.
#   2. No sound device: the game plays silently, says so once, and quits with 0.
#   3. A desktop whose only mode is 1920x1080: full screen at that size, the picture scaled 2.25 between bars.
#   4. Xvfb at 1024x768, which cannot switch modes: Wine offers its one mode as the desktop's own, so the game
#      takes it full screen, the picture scaled 1.6.
# With WINDOWS_SHOTS=FOLDER the screenshots are kept there.
set -uo pipefail
build=${1:-build}
build=$(cd "$build" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
linux_game="$build/zelmora"
source "$here/xserver.sh"
source "$here/sound_capture.sh"
source "$here/wine.sh"
python=$capture_python
WINE_HOME=$capture_home
shots=${WINDOWS_SHOTS:-}
[ -x "$linux_game" ] || e2e_fail "no Linux game at $linux_game (the Linux build comes first)"
for tool in xdotool timidity convert unzip; do command -v $tool >/dev/null || e2e_fail "$tool is not installed"; done

zip=$(bash "$root/scripts/windows-zip.sh" "$root/build-windows") || e2e_fail "the Windows zip could not be built"
[ "$(unzip -Z1 "$zip" | cut -d/ -f1 | sort -u | wc -l)" = 1 ] || e2e_fail "the zip does not hold exactly one folder"
folder="$E2E_TMP/My Games"
mkdir -p "$folder" && (cd "$folder" && unzip -q "$zip") || e2e_fail "the zip does not unpack"
exe=$(echo "$folder"/zelmora-*/zelmora.exe)
[ -f "$exe" ] || e2e_fail "no zelmora.exe in the zip"
echo "ok: $(basename "$zip") built and unpacked into a folder with a space in its name"

# Takes a screenshot of the game's window $1 into $E2E_TMP/$2.png; kept in the shots folder when one is named.
# (Wine draws OpenGL into a window of its own, which a picture of the root window does not show.)
shot() {
  timeout 30 import -window "$1" "$E2E_TMP/$2.png" 2>/dev/null || return 1
  [ -z "$shots" ] || { mkdir -p "$shots" && cp "$E2E_TMP/$2.png" "$shots/windows-$2.png"; }
}

# Reads one key of picture_extent.py's line for a screenshot (and bar edges): e.g. extent F letters.
extent() {
  local file=$1 key=$2
  shift 2
  python3 "$here/picture_extent.py" "$file" "$@" | tr ' ' '\n' | sed -n "s/^$key=//p"
}

# Reads play_pixels.py's query $2 (with its arguments) of the screenshot $1.
pix() { python3 "$here/play_pixels.py" "$@" || e2e_fail "cannot read $1"; }

# Prints the brightest red level (0..255) in the middle band of the 640x480 PNG $1: a quick look for a caption.
band_red() { convert "$1" -crop 640x31+0+215 +repage -format '%[fx:int(255*maxima.r)]' info:; }

# Starts the Windows game (environment for Wine after $1, the output file) and waits for its window; sets WID.
start_windows_game() {
  local out=$1
  shift
  e2e_wine_start "$exe" "$out" "$@"
  WID=$(e2e_wine_window 90 zelmora) || e2e_fail "no game window under Wine: $(cat "$out")"
  # Without a window manager nothing gives the new window the focus, as a desktop does: give it here.
  xdotool windowfocus "$WID" 2>/dev/null
}

# Ends the game with Escape, Escape; checks status 0 and that no Wine process of the prefix is left. Sets
# GAME_ENDED to the moment the game's process ended.
quit_windows_game() {
  local what=$1
  e2e_key Escape
  sleep 0.5
  e2e_key Escape
  e2e_wait_exit "$GAME_PID" 20
  GAME_ENDED=$(date +%s%N)
  [ "$E2E_STATUS" = 0 ] || e2e_fail "$what: Escape, Escape gave status '$E2E_STATUS'; output: $(cat "$E2E_TMP/game.out")"
  ! grep -q "did not end in time" "$E2E_TMP/game.out" ||
    e2e_fail "$what: the ordinary ending was cut short by the watchdog: $(cat "$E2E_TMP/game.out")"
  HOME="$WINE_HOME" timeout 30 wineserver -w
  [ "$(e2e_wine_left)" = 0 ] || e2e_fail "$what: a Wine process is left after the game ended"
  echo "ok: $what: Escape, Escape ends with status 0, and no Wine process is left"
}

# Skips the intro with Escape until the title's lettering shows in the window (screenshot $1): a key sent before
# the game reads the keyboard is lost. Leaves the lettering's extent in $letters.
until_title() {
  letters=none
  for k in $(seq 60); do
    [ $((k % 16)) = 1 ] && e2e_key Escape
    sleep 0.25
    shot "$WID" "$1" && letters=$(extent "$E2E_TMP/$1.png" letters)
    [ -n "$letters" ] && [ "$letters" != none ] && return 0
  done
  e2e_fail "the title did not show: $(cat "$E2E_TMP/game.out")"
}

# Enter on the title, again until the game shows its altimeter in the window (screenshot $1), as a key sent before
# the game reads the keyboard is lost; 1 when no game showed.
until_game() {
  e2e_key Return
  for _ in $(seq 10); do
    sleep 0.5
    shot "$WID" "$1" && [ "$(pix "$E2E_TMP/$1.png" height)" -gt 0 ] && return 0
    e2e_key Return
  done
  return 1
}

# 1. A 640x480 desktop. First the Linux game's title, for where its lettering lies.
e2e_start_xorg || e2e_fail "no X server"
(cd "$E2E_TMP" && HOME="$E2E_TMP" exec "$linux_game" >"$E2E_TMP/linux.out" 2>&1) &
linux_pid=$!
for k in $(seq 40); do
  sleep 0.25
  e2e_screenshot "$E2E_TMP/linux-intro.png" 2>/dev/null && [ "$(band_red "$E2E_TMP/linux-intro.png")" -gt 150 ] && break
done
e2e_key Escape
sleep 1
e2e_screenshot "$E2E_TMP/linux-title.png" || e2e_fail "no screenshot of the Linux title"
e2e_key Escape
e2e_wait_exit "$linux_pid" 10
[ "$E2E_STATUS" = 0 ] || e2e_fail "the Linux game did not quit with 0 ($E2E_STATUS): $(cat "$E2E_TMP/linux.out")"
letters_linux=$(extent "$E2E_TMP/linux-title.png" letters)
[ -n "$letters_linux" ] && [ "$letters_linux" != none ] || e2e_fail "no lettering on the Linux title"
[ -z "$shots" ] || cp "$E2E_TMP/linux-title.png" "$shots/linux-title.png"

e2e_wine_prepare || e2e_fail "Wine could not start"
printf 'pcm.!default { type file; slave.pcm "null"; file "/dev/null"; format "raw" }\n' >"$WINE_HOME/.asoundrc"
started=$(date +%s%N)
start_windows_game "$E2E_TMP/game.out"
echo "the game's window came $(( ($(date +%s%N) - started) / 1000000 )) ms after Wine started it"
intro=""
for k in $(seq 60); do
  shot "$WID" intro || continue
  if [ "$(band_red "$E2E_TMP/intro.png")" -gt 150 ]; then intro=1; break; fi
  sleep 0.2
done
[ -n "$intro" ] || e2e_fail "no screenshot showed an intro caption: $(cat "$E2E_TMP/game.out")"
[ "$(extent "$E2E_TMP/intro.png" letters)" = none ] || e2e_fail "the intro shows the title's lettering"
e2e_key Escape
sleep 1
shot "$WID" title || e2e_fail "no screenshot of the title"
[ "$(extent "$E2E_TMP/title.png" width)x$(extent "$E2E_TMP/title.png" height)" = 640x480 ] ||
  e2e_fail "the window is not 640x480 on a 640x480 desktop"
letters=$(extent "$E2E_TMP/title.png" letters)
python3 -c 'import sys; a, b = ([int(v) for v in s.split(",")] for s in sys.argv[1:]);
sys.exit(0 if all(abs(x - y) <= 1 for x, y in zip(a, b)) else 1)' "$letters" "$letters_linux" 2>/dev/null ||
  e2e_fail "the title's lettering spans $letters under Wine but $letters_linux on Linux"
echo "ok: the intro's caption, then the title; its lettering spans $letters (Linux: $letters_linux)"

e2e_key Return
sleep 1.5
shot "$WID" start || e2e_fail "no screenshot of the start"
h=$(pix "$E2E_TMP/start.png" height)
awk -v h="$h" 'BEGIN { exit !(h > 8800 && h < 9400) }' || e2e_fail "after Enter the altimeter reads $h, not the pad's height"
xdotool keydown Up; sleep 0.5
shot "$WID" thrust || e2e_fail "no screenshot during thrust"
xdotool keyup Up
h_up=$(pix "$E2E_TMP/thrust.png" height)
[ "$h_up" -gt $((h + 100)) ] || e2e_fail "Up did not lift the craft: height $h -> $h_up"
sleep 3
shot "$WID" before-bombs || e2e_fail "no screenshot before bombing"
xdotool keydown Control_R; sleep 1.0; xdotool keyup Control_R; sleep 0.2
shot "$WID" bombs || e2e_fail "no screenshot after bombing"
changed=$(pix "$E2E_TMP/bombs.png" yellowdiff "$E2E_TMP/before-bombs.png" 475 0 160 50)
[ "$changed" -gt 30 ] || e2e_fail "the energy digits did not change while bombing ($changed pixels)"
echo "ok: Enter starts at the pad (height $h), Up lifts the craft (height $h_up), bombs roll the energy digits"
# Up held while another window takes the focus, let go there, and the focus back: the craft must not climb on.
xmessage -geometry 200x100+0+0 "elsewhere" >/dev/null 2>&1 &
other_pid=$!
other=""
for _ in $(seq 50); do other=$(xdotool search --onlyvisible --name '^xmessage$' 2>/dev/null | head -1); [ -n "$other" ] && break; sleep 0.1; done
[ -n "$other" ] || e2e_fail "no other window to take the focus"
xdotool keydown Up; sleep 0.4
xdotool windowfocus "$other"; sleep 0.3
xdotool keyup Up; sleep 0.3
kill "$other_pid" 2>/dev/null
# Back as a desktop brings it back: the focus, and a click on it (Wine makes a clicked window the active one).
xdotool windowfocus "$WID" mousemove --window "$WID" 320 240 click 1; sleep 0.3
shot "$WID" focus-back || e2e_fail "no screenshot after the focus came back"
sleep 1.5
shot "$WID" focus-later || e2e_fail "no screenshot after the focus came back"
h1=$(pix "$E2E_TMP/focus-back.png" height)
h2=$(pix "$E2E_TMP/focus-later.png" height)
[ "$h2" -le "$((h1 + 50))" ] || e2e_fail "Up let go in another window still thrusts: height $h1 -> $h2"
echo "ok: a key let go while another window has the focus counts as released (height $h1 -> $h2)"

quit_windows_game "640x480"
e2e_wine_stop

# The sound, captured at real-time pace: the title song on the title, then the game song in a calm game. The
# capture ends with the game, so the moments of the keys are counted back from its end. A machine too busy to
# mix in real time, or to keep the notes in time, gets another try, three in all.
for name in title_song game_song; do
  timidity -c /etc/timidity/freepats.cfg -Ow -s 44100 -o "$E2E_TMP/$name.wav" "$root/data/$name.mid" \
    >"$E2E_TMP/timidity.out" 2>&1 || e2e_fail "timidity could not render $name"
done
capture="$E2E_TMP/capture.wav"
# Plays the title and a game with the sound captured; 0 when both songs are heard, each in time.
hear_songs() {
  capture_to "$capture"
  start_windows_game "$E2E_TMP/game.out"
  local entered left ended title_to game_from game_to
  until_title song
  sleep 10
  entered=$(date +%s%N)
  until_game song-game
  sleep 8
  left=$(date +%s%N)
  quit_windows_game "with sound"
  ended=$GAME_ENDED
  capture_kept_pace "$capture" || { echo "note: the mixer fell behind (${capture_sound_s:-?} s in ${capture_took_s:-?} s)"; return 1; }
  read -r title_to game_from game_to < <(python3 -c '
import sys
sound, entered, left, ended = float(sys.argv[1]), *(int(v) / 1e9 for v in sys.argv[2:])
at = lambda t: sound - (ended - t)  # a moment, in seconds into the capture
print(f"{at(entered) - 0.3:.2f} {at(entered) + 2:.2f} {at(left) - 0.2:.2f}")
' "$capture_sound_s" "$entered" "$left" "$ended")
  echo "the capture: ${capture_sound_s} s; Enter at ${title_to} + 0.3 s"
  python3 "$here/song_match.py" "$capture" 0.5 "$title_to" "$E2E_TMP/title_song.wav" "$E2E_TMP/game_song.wav" 144 || return 1
  python3 "$here/song_match.py" "$capture" "$game_from" "$game_to" "$E2E_TMP/game_song.wav" \
    "$E2E_TMP/title_song.wav" - || return 1
}
for attempt in 1 2 3; do
  hear_songs && break
  e2e_wine_stop
  cp "$capture" "$build/e2e_windows_capture.wav" 2>/dev/null
  echo "note: try $attempt did not hear both songs in time (load $(cut -d' ' -f1-3 /proc/loadavg))"
  [ "$attempt" = 3 ] && e2e_fail "the songs were not heard in time in three tries (the last capture is kept as $build/e2e_windows_capture.wav)"
done
echo "ok: through Wine's ALSA driver the title song is heard on the title and the game song in the game, in time"
e2e_wine_stop

# 2. No sound device: ALSA's default names a card that is not there.
cat >"$WINE_HOME/.asoundrc" <<'ASOUND'
pcm.!default { type hw; card 99; device 0 }
ctl.!default { type hw; card 99 }
ASOUND
start_windows_game "$E2E_TMP/game.out"
until_title no-sound-title
until_game no-sound-game || e2e_fail "without a sound device no game started (no altimeter)"
xdotool keydown Control_R Up; sleep 1; xdotool keyup Control_R Up
shot "$WID" no-sound || e2e_fail "no screenshot without a sound device"
kill -0 "$GAME_PID" 2>/dev/null || e2e_fail "without a sound device the game ended: $(cat "$E2E_TMP/game.out")"
quit_windows_game "no sound device"
said=$(grep -c 'playing without sound' "$E2E_TMP/game.out")
[ "$said" = 1 ] || e2e_fail "without a sound device the game said so $said times: $(cat "$E2E_TMP/game.out")"
echo "ok: without a sound device the game plays and says once: $(grep 'playing without sound' "$E2E_TMP/game.out")"
printf 'pcm.!default { type file; slave.pcm "null"; file "/dev/null"; format "raw" }\n' >"$WINE_HOME/.asoundrc"
e2e_wine_stop
e2e_stop_servers

# 3. A desktop whose only mode is 1920x1080: full screen at that size, the picture scaled 2.25 between bars.
# 4. Xvfb at 1024x768: full screen at its one mode, the picture scaled 1.6.
for desktop in "xorg 1920x1080 2.25 240" "xvfb 1024x768 1.6 0"; do
  read -r server size scale bar <<<"$desktop"
  if [ "$server" = xorg ]; then e2e_start_xorg "$size"; else e2e_start_xvfb "$size"; fi || e2e_fail "no X server"
  e2e_wine_prepare || e2e_fail "Wine could not start"
  start_windows_game "$E2E_TMP/game.out"
  until_title "title-$size"
  geometry=$(xdotool getwindowgeometry "$WID" | awk '/Position/ {p = $2} /Geometry/ {g = $2} END {print g "+" p}')
  [ "$geometry" = "$size+0,0" ] || e2e_fail "$server $size: the game's window is $geometry, not the whole desktop"
  width=${size%x*}
  outside=$(extent "$E2E_TMP/title-$size.png" outside "$bar" $((width - bar - 1)))
  [ "$outside" = 0 ] || e2e_fail "$server $size: $outside pixels lit in the bars"
  python3 -c 'import sys; a, b = ([int(v) for v in s.split(",")] for s in sys.argv[1:3]); s, x = float(sys.argv[3]), int(sys.argv[4]);
want = [b[0] * s + x, b[1] * s, (b[2] + 1) * s - 1 + x, (b[3] + 1) * s - 1]
sys.exit(0 if all(abs(g - w) <= s + 1 for g, w in zip(a, want)) else 1)' "$letters" "$letters_linux" "$scale" "$bar" ||
    e2e_fail "$server $size: the lettering spans $letters, not the 640x480 one ($letters_linux) scaled $scale from x $bar"
  echo "ok: $server $size: full screen, the lettering at $letters (scaled $scale), the bars black"
  quit_windows_game "$server $size"
  e2e_wine_stop
  e2e_stop_servers
done
