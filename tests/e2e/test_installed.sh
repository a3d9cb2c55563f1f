#!/usr/bin/env bash
# End to end: the Debian package installed into this system with dpkg, the game started from it full screen
# from another working directory with its music captured, then removed without a trace.
#
# It changes the system, so it runs only as root (CI's throwaway machine) and skips itself otherwise
# (status 77), and it leaves alone a zelmora package that was installed before it started.
set -uo pipefail
build=$(cd "${1:-build}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
skip() { echo "SKIP: $*"; exit 77; }

[ "$(id -u)" = 0 ] || skip "installing the package with dpkg -i needs root (run as root on a machine you can throw away)"
if dpkg-query -W -f='${Status}' zelmora 2>/dev/null | grep -q 'ok installed'; then
  skip "a zelmora package is already installed here; this test does not replace it"
fi
source "$here/xserver.sh"
[ -x "$build/zelmora" ] || e2e_fail "no game binary in $build (build first)"
for tool in cpack dpkg-deb xdotool xwininfo; do command -v $tool >/dev/null || e2e_fail "$tool is not installed"; done

installed=0
pid=
finish() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  [ "$installed" = 1 ] && dpkg -r zelmora >/dev/null 2>&1
  e2e_cleanup
}
trap finish EXIT

# The package, as the package test builds it.
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$E2E_TMP/pack" >"$E2E_TMP/cpack.out" 2>&1 \
  || e2e_fail "cpack could not build the package: $(cat "$E2E_TMP/cpack.out")"
deb=$(ls "$E2E_TMP"/pack/zelmora_*.deb)
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {sub(/^\./, "", $6); print $6}' >"$E2E_TMP/files"

# Installed: the package's files, the command on the path, the desktop entry and the manual page.
dpkg -i "$deb" >"$E2E_TMP/dpkg.out" 2>&1 || { installed=1; e2e_fail "dpkg -i failed: $(cat "$E2E_TMP/dpkg.out")"; }
installed=1
dpkg-query -W -f='${Status}' zelmora | grep -q 'install ok installed' || e2e_fail "dpkg does not list zelmora as installed"
while read -r f; do [ -e "$f" ] || [ -L "$f" ] || e2e_fail "$f is missing after the install"; done <"$E2E_TMP/files"
for f in /usr/share/doc/zelmora/copyright /usr/share/doc/zelmora/changelog.gz \
         /usr/share/metainfo/invalid.zelmora.zelmora.metainfo.xml; do
  [ -s "$f" ] || e2e_fail "$f is missing or empty after the install"
done
grep -q '^License: Expat$' /usr/share/doc/zelmora/copyright || e2e_fail "the installed copyright file names no licence"
exec_line=$(sed -n 's/^Exec=//p' /usr/share/applications/invalid.zelmora.zelmora.desktop)
command=$(PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games command -v "${exec_line%% *}")
[ "$command" = /usr/games/zelmora ] || e2e_fail "the desktop entry's command '$exec_line' is '$command', not /usr/games/zelmora"
if command -v man >/dev/null; then
  [ "$(man -w 6 zelmora 2>/dev/null)" = /usr/share/man/man6/zelmora.6.gz ] || e2e_fail "man does not find zelmora(6)"
fi
echo "ok: $(wc -l <"$E2E_TMP/files") files installed, copyright, changelog and metainfo among them; the desktop entry"\
  "starts $command; man finds zelmora(6)"

# Runs a game binary ($1) on the title screen for $2 seconds from a scratch working directory, with ALSA's default
# device written to the raw file $3 through a private HOME, then quits with Escape, Escape; sets E2E_STATUS.
run_captured() {
  local game=$1 seconds=$2 capture=$3
  local home="$E2E_TMP/home.$(basename "$capture" .raw)" cwd="$E2E_TMP/cwd"
  mkdir -p "$home" "$cwd"
  cat >"$home/.asoundrc" <<CONF
pcm.!default { type file; slave.pcm "null"; file "$capture"; format "raw" }
CONF
  (cd "$cwd" && HOME="$home" exec "$game" >"$capture.out" 2>&1) &
  pid=$!
  sleep "$seconds"
  kill -0 "$pid" 2>/dev/null || e2e_fail "$game ended early: $(cat "$capture.out")"
  if [ "$game" = /usr/games/zelmora ]; then
    grep -q "in a window" "$capture.out" && e2e_fail "the installed game fell back to a window"
    geometry=$(xwininfo -root -tree | grep '"zelmora"' | grep -o '[0-9]*x[0-9]*+0+0' | head -1)
    [ "$geometry" = "640x480+0+0" ] || e2e_fail "the installed game has no 640x480 full-screen window (saw '$geometry')"
  fi
  e2e_key Escape
  sleep 0.5
  e2e_key Escape
  e2e_wait_exit "$pid" 10
  pid=
  [ "$(ls -A "$home")" = .asoundrc ] || e2e_fail "the game wrote into the player's home: $(ls -A "$home")"
  [ -z "$(ls -A "$cwd")" ] || e2e_fail "the game wrote into its working directory: $(ls -A "$cwd")"
}

# Prints the level of a raw capture (16-bit offset binary) as "rms peak heard", heard the share of
# 50 ms stretches (at 44100 frames a second, stereo) that carry sound.
level() {
  /usr/bin/python3 - "$1" <<'PY'
import array, math, sys
values = array.array("H", open(sys.argv[1], "rb").read())
if sys.byteorder != "little":
    values.byteswap()
mono = [v - 32768 for v in values]
if not mono:
    print("0 0 0"); sys.exit()
n = 2 * 2205
steps = [math.sqrt(sum(x * x for x in mono[i:i + n]) / n) for i in range(0, len(mono) - n + 1, n)] or [0]
print(f"{math.sqrt(sum(x * x for x in mono) / len(mono)):.0f} {max(abs(x) for x in mono)} "
      f"{sum(1 for r in steps if r > 100) / len(steps):.2f}")
PY
}

e2e_start_xorg || e2e_fail "no X server"

# The installed game, full screen, from another working directory: it quits with 0 and its music is heard.
run_captured /usr/games/zelmora 6 "$E2E_TMP/installed.raw"
[ "$E2E_STATUS" = 0 ] || e2e_fail "Escape, Escape gave status '$E2E_STATUS'; output: $(cat "$E2E_TMP/installed.raw.out")"
grep -qi "patch set not found" "$E2E_TMP/installed.raw.out" && e2e_fail "the installed game found no patch set"
[ -s "$E2E_TMP/installed.raw" ] || e2e_fail "nothing was captured: $(cat "$E2E_TMP/installed.raw.out")"
read -r rms peak heard <<<"$(level "$E2E_TMP/installed.raw")"
echo "installed game: rms $rms, peak $peak of 32768, sound in $heard of the 50 ms stretches"
[ "$rms" -ge 300 ] && [ "$peak" -ge 3000 ] || e2e_fail "the installed game's capture is (nearly) silent"
awk -v h="$heard" 'BEGIN { exit !(h >= 0.6) }' || e2e_fail "sound in only $heard of the installed game's capture"
echo "ok: the installed game started full screen from $E2E_TMP/cwd, played its music and quit with 0"

# The same program alone in a folder, without the installed settings beside it, is silent: the music above
# came from the package's settings, not from settings elsewhere on this machine.
mkdir -p "$E2E_TMP/bare"
cp /usr/lib/games/zelmora/zelmora "$E2E_TMP/bare/zelmora"
run_captured "$E2E_TMP/bare/zelmora" 3 "$E2E_TMP/bare.raw"
[ "$E2E_STATUS" = 0 ] || e2e_fail "the bare program gave status '$E2E_STATUS'"
read -r rms peak heard <<<"$(level "$E2E_TMP/bare.raw")"
[ "$peak" -lt 3000 ] || e2e_fail "the program without the installed settings is not silent (peak $peak): the test proves nothing"
echo "ok: without the installed settings the same program is silent (peak $peak)"

# Removed: dpkg forgets it and nothing of it is left.
dpkg -r zelmora >"$E2E_TMP/dpkg-r.out" 2>&1 || e2e_fail "dpkg -r failed: $(cat "$E2E_TMP/dpkg-r.out")"
installed=0
grep -i "not empty\|while removing" "$E2E_TMP/dpkg-r.out" && e2e_fail "dpkg -r could not remove everything"
status=$(dpkg-query -W -f='${Status}' zelmora 2>/dev/null)
[ -z "$status" ] || [ "$status" = "unknown ok not-installed" ] || [ "$status" = "deinstall ok not-installed" ] \
  || e2e_fail "after dpkg -r the package's status is '$status'"
while read -r f; do [ -e "$f" ] || [ -L "$f" ] && e2e_fail "$f is left after dpkg -r"; done <"$E2E_TMP/files"
left=$(find /usr /etc /var/lib/dpkg/info -path /usr/local -prune -o -name '*zelmora*' -print 2>/dev/null)
[ -z "$left" ] || e2e_fail "left after dpkg -r: $left"
echo "ok: dpkg -r removed the package and left nothing behind"
