#!/usr/bin/env bash
# Builds the Windows download: the game cross-compiled, its sound settings, instruments, guide and licences, zipped.
#
# scripts/windows-zip.sh [OUTDIR]   (default build-windows; prints the zip's path)
#
# OUTDIR/zelmora-VERSION-windows-x86_64.zip holds one folder, zelmora-VERSION-windows-x86_64/, with
#   zelmora.exe        the game, linked statically (library, OpenGL add-on, compiler runtime)
#   allegro.cfg        the library's sound settings, read beside the program
#   patches.cfg        the freepats instruments the two songs play (tools/song_patches.py)
#   freepats/          those instruments' files, copied from Debian's freepats
#   how-to-play.txt    the player's guide
#   licences/          the game's, the library's, its add-on's and the patch set's, with where its source is
# Beside it, OUTDIR/game/zelmora-test-build.exe: the game with faults on demand for the tests under Wine, never
# zipped.
# The zip is the same byte for byte from any folder: entries sorted, every date the last commit's (or
# SOURCE_DATE_EPOCH), no system-specific attributes. The library comes from scripts/windows-library.sh (cached).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-build-windows}
mkdir -p "$out"
out=$(cd "$out" && pwd)
version=$(sed -n 's/^project(zelmora VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
name=zelmora-$version-windows-x86_64
freepats=${FREEPATS_DIR:-/usr/share/midi/freepats}
[ -d "$freepats" ] || { echo "windows-zip: freepats is missing (bash scripts/install-deps.sh windows)" >&2; exit 1; }

library=$(bash "$root/scripts/windows-library.sh")
cmake -S "$root" -B "$out/game" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DZELMORA_TESTS=OFF -DZELMORA_WINDOWS_LIBRARY="$library" >"$out/game.log" 2>&1 &&
  cmake --build "$out/game" -j "${JOBS:-$(nproc)}" --target zelmora zelmora-test-build >>"$out/game.log" 2>&1 ||
  { tail -30 "$out/game.log" >&2; exit 1; }

stage=$out/stage/$name
rm -rf "$out/stage"
mkdir -p "$stage/licences"
cp "$out/game/zelmora.exe" "$stage/"
# The sound settings and the full patch list as Linux has them, then only the songs' instruments of it.
patches=$out/stage-patches
rm -rf "$patches"
FREEPATS_DIR=$freepats sh "$root/tools/make_patch_config.sh" "$patches" >&2
python3 "$root/tools/song_patches.py" "$patches/patches.cfg" "$root/data/title_song.mid" "$root/data/game_song.mid" \
  > "$stage/patches.cfg"
cp "$patches/allegro.cfg" "$stage/allegro.cfg"
awk '$1 ~ /^[0-9]+$/ && $2 ~ /^freepats\// {print substr($2, 10)}' "$stage/patches.cfg" | while read -r f; do
  mkdir -p "$stage/freepats/$(dirname "$f")"
  cp "$freepats/$f" "$stage/freepats/$f"
done
rm -rf "$patches"

# Texts in the form Windows' own editor shows best: CRLF line ends.
text() { sed 's/$/\r/' "$@"; }
text "$root/packaging/windows/how-to-play.txt" > "$stage/how-to-play.txt"
text "$root/LICENSE" > "$stage/licences/zelmora.txt"
text "$library/license-allegro.txt" > "$stage/licences/allegro.txt"
text "$library/license-allegrogl.txt" > "$stage/licences/allegrogl.txt"
freepats_version=$(dpkg-query -W -f='${Version}' freepats 2>/dev/null || echo unknown)
{ sed "s/FREEPATS_VERSION/$freepats_version/" "$root/packaging/windows/freepats-source.txt"
  sed -n '/^Copyright:/,/^The GPL may be found/p' /usr/share/doc/freepats/copyright | sed '$d'; } | text > "$stage/licences/freepats.txt"
text /usr/share/common-licenses/GPL-2 > "$stage/licences/gpl-2.0.txt"

# The zip: sorted entries, one fixed date, attributes of no particular system.
epoch=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct 2>/dev/null || echo 315532800)}
rm -f "$out/$name.zip"
python3 - "$out/stage" "$name" "$out/$name.zip" "$epoch" <<'EOF'
import os, sys, time, zipfile
base, top, target, epoch = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
date = time.gmtime(max(epoch, 315532800))[:6]  # zip dates start in 1980
paths = []
for folder, dirs, files in os.walk(os.path.join(base, top)):
    rel = os.path.relpath(folder, base)
    paths.append(rel + '/')
    paths += [os.path.join(rel, f) for f in files]
with zipfile.ZipFile(target + '.tmp', 'w') as z:
    for p in sorted(paths):
        info = zipfile.ZipInfo(p, date)
        info.create_system = 0  # MS-DOS: no Unix owner or mode bits
        info.external_attr = 0x10 if p.endswith('/') else 0
        if p.endswith('/'):
            z.writestr(info, b'')
        else:
            info.compress_type = zipfile.ZIP_DEFLATED
            with open(os.path.join(base, p), 'rb') as f:
                z.writestr(info, f.read(), compresslevel=9)
os.replace(target + '.tmp', target)
EOF
echo "$out/$name.zip"
