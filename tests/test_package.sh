#!/usr/bin/env bash
# The Debian package: built with cpack into a scratch folder; lintian and the metadata validators pass it, its files,
# links, settings, icons, manual page and dependencies are checked, and a plain install and uninstall leave nothing.
set -uo pipefail
build=$(cd "${1:-build}" && pwd)
tmp=$(mktemp -d /tmp/zelmora-package.XXXXXX)
# A plain install below writes the build folder's install manifest; the one there before is put back.
manifest="$build/install_manifest.txt"
[ -f "$manifest" ] && cp -p "$manifest" "$tmp.manifest"
restore() {
  if [ -f "$tmp.manifest" ]; then mv -f "$tmp.manifest" "$manifest"; else rm -f "$manifest"; fi
  rm -rf "$tmp"
}
trap restore EXIT
fails=0
fail() { echo "FAIL: $*" >&2; fails=$((fails + 1)); }
ok() { echo "ok: $*"; }

for tool in cpack dpkg-deb lintian appstreamcli desktop-file-validate; do command -v $tool >/dev/null || { echo "FAIL: $tool is not installed" >&2; exit 1; }; done
[ -x "$build/zelmora" ] || { echo "FAIL: no game binary in $build (build first)" >&2; exit 1; }

# The package, built from the build folder's install rules.
if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$tmp/pack" >"$tmp/cpack.out" 2>&1; then
  cat "$tmp/cpack.out" >&2
  echo "FAIL: cpack could not build the package" >&2
  exit 1
fi
debs=("$tmp"/pack/zelmora_*.deb)
[ -f "${debs[0]}" ] && [ ${#debs[@]} = 1 ] || { echo "FAIL: cpack made no single zelmora_*.deb" >&2; exit 1; }
deb=${debs[0]}
ok "built $(basename "$deb")"

# The control fields.
dpkg-deb -I "$deb" >"$tmp/info" || fail "dpkg-deb cannot read the package's control fields"
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = zelmora ] || fail "the package is called '$(field Package)'"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "architecture '$(field Architecture)'"
[ "$(field Section)" = games ] || fail "section '$(field Section)', not games"
[ -n "$(field Description)" ] || fail "no description"
depends=$(field Depends)
# Each needed package must be a dependency of its own (or the first of alternatives), not merely mentioned.
for need in liballegro4.4 liballeggl4.4 libgl1 libglu1-mesa freepats; do
  echo "$depends" | tr ',' '\n' | sed 's/^ *//; s/ *(.*//; s/ *|.*//' | grep -qx "$need" \
    || fail "Depends does not name $need: $depends"
done
ok "control: $(field Package) $(field Version) $(field Architecture), Depends: $depends"

# The files: everything under /usr, in the places games take, with the links pointing where they must.
dpkg-deb -c "$deb" >"$tmp/list" || fail "dpkg-deb cannot list the package"
awk '{print $6}' "$tmp/list" | grep -v -e '^\./$' -e '^\./usr/' -e '^\./usr$' >"$tmp/outside"
[ -s "$tmp/outside" ] && fail "files outside /usr: $(tr '\n' ' ' <"$tmp/outside")"
awk '$2 != "root/root" {print $6}' "$tmp/list" >"$tmp/owners"
[ -s "$tmp/owners" ] && fail "files not owned by root: $(tr '\n' ' ' <"$tmp/owners")"
# Prints the listing's line for a path: permissions, owner, size, date, time, path[, "->", target].
entry() { awk -v p="./$1" '$6 == p' "$tmp/list"; }
expect() {  # path, permission pattern, link target or ""
  local line
  line=$(entry "$1")
  [ -n "$line" ] || { fail "no $1 in the package"; return; }
  echo "$line" | awk '{print $1}' | grep -qE "$2" || fail "$1 is $(echo "$line" | awk '{print $1}'), not $2"
  if [ -n "$3" ]; then
    [ "$(echo "$line" | awk '{print $8}')" = "$3" ] || fail "$1 points to '$(echo "$line" | awk '{print $8}')', not $3"
  fi
}
expect usr/games/zelmora '^l' ../lib/games/zelmora/zelmora
expect usr/lib/games/zelmora/zelmora '^-rwxr-xr-x$' ""
expect usr/lib/games/zelmora/allegro.cfg '^-rw-r--r--$' ""
expect usr/lib/games/zelmora/patches.cfg '^-rw-r--r--$' ""
expect usr/lib/games/zelmora/freepats '^l' ../../../share/midi/freepats
expect usr/share/applications/invalid.zelmora.zelmora.desktop '^-rw-r--r--$' ""
expect usr/share/metainfo/invalid.zelmora.zelmora.metainfo.xml '^-rw-r--r--$' ""
expect usr/share/doc/zelmora/copyright '^-rw-r--r--$' ""
expect usr/share/doc/zelmora/changelog.gz '^-rw-r--r--$' ""
expect usr/share/man/man6/zelmora.6.gz '^-rw-r--r--$' ""
for size in 16 32 48 64 128 256; do
  expect "usr/share/icons/hicolor/${size}x${size}/apps/zelmora.png" '^-rw-r--r--$' ""
done
awk '$1 ~ /^d/ && $1 != "drwxr-xr-x" {print $6}' "$tmp/list" >"$tmp/dirs"
[ -s "$tmp/dirs" ] && fail "folders not 755: $(tr '\n' ' ' <"$tmp/dirs")"
ok "$(grep -vc '^d' "$tmp/list") files and links, all under /usr"

# What the files say.
root="$tmp/root"
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb cannot unpack the package"
game_dir="$root/usr/lib/games/zelmora"
file -L "$game_dir/zelmora" | grep -q 'ELF.*executable\|ELF.*shared object' || fail "the program is not an ELF program"
file -L "$game_dir/zelmora" | grep -q 'not stripped' && fail "the packaged program is not stripped"
cfg="$game_dir/allegro.cfg"
grep -q '^\[sound\]' "$cfg" && grep -q '^midi_card = DIGI$' "$cfg" \
  || fail "allegro.cfg does not pick the software MIDI player: $(cat "$cfg")"
# A bare file name: the library looks for it in the program's folder whatever the working directory.
grep -qx 'patches = patches.cfg' "$cfg" || fail "allegro.cfg does not name patches.cfg beside it: $(cat "$cfg")"
# Every instrument of the patch list must open through the installed link, that is in the freepats folder.
awk '$1 ~ /^[0-9]+$/ && $2 ~ /^freepats\// {print $2}' "$game_dir/patches.cfg" >"$tmp/patches"
[ "$(wc -l <"$tmp/patches")" -ge 100 ] || fail "the patch list names only $(wc -l <"$tmp/patches") instruments"
while read -r name; do
  [ -f "/usr/share/midi/${name}" ] || { fail "the patch list names $name, which is not in freepats"; break; }
done <"$tmp/patches"
grep -q '^129 begin_multipatch$' "$game_dir/patches.cfg" && grep -q '^end_multipatch$' "$game_dir/patches.cfg" \
  || fail "the patch list has no drum section"
ok "allegro.cfg names patches.cfg beside the program; $(wc -l <"$tmp/patches") instruments, all in freepats"

# What a distribution's packager and a software centre check: lintian with no error or warning (its default
# profile), the software-centre entry with no error or warning even when pedantic, and the desktop entry.
lintian "$deb" >"$tmp/lintian" 2>&1
[ $? -le 1 ] || fail "lintian could not check the package: $(cat "$tmp/lintian")"
grep -E '^[EW]: ' "$tmp/lintian" >"$tmp/lintian.faults"
[ -s "$tmp/lintian.faults" ] && fail "lintian: $(cat "$tmp/lintian.faults")"
ok "lintian: no error, no warning"
metainfo="$root/usr/share/metainfo/invalid.zelmora.zelmora.metainfo.xml"
appstreamcli validate --pedantic --no-net "$metainfo" >"$tmp/appstream" 2>&1 \
  || fail "appstreamcli rejects the metainfo: $(cat "$tmp/appstream")"
grep -E '^[EW]: ' "$tmp/appstream" && fail "appstreamcli: $(cat "$tmp/appstream")"
grep -q '<launchable type="desktop-id">invalid.zelmora.zelmora.desktop</launchable>' "$metainfo" \
  || fail "the metainfo does not launch the packaged desktop entry"
grep -q "<release version=\"$(field Version)\"" "$metainfo" || fail "the metainfo has no release $(field Version)"
ok "metainfo validates (pedantic); it launches the desktop entry and lists release $(field Version)"
desktop="$root/usr/share/applications/invalid.zelmora.zelmora.desktop"
desktop-file-validate "$desktop" || fail "the desktop entry does not validate"
for key in 'Type=Application' 'Name=Zelmora' 'Exec=zelmora' 'Icon=zelmora' 'Terminal=false'; do
  grep -qx "$key" "$desktop" || fail "the desktop entry lacks $key"
done
grep -q '^Categories=.*Game;' "$desktop" || fail "the desktop entry is not in the Game category"
ok "desktop entry starts 'zelmora' (found in /usr/games) with icon zelmora"

for size in 16 32 48 64 128 256; do
  icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/zelmora.png"
  file "$icon" | grep -q "PNG image data, $size x $size," || fail "icon ${size}x${size}: $(file -b "$icon")"
done
ok "icons 16 to 256 are PNG pictures of their size"

man_page="$root/usr/share/man/man6/zelmora.6.gz"
gzip -t "$man_page" || fail "the manual page is not gzipped"
gzip -dc "$man_page" | head -5 | grep -q '^\.TH ZELMORA 6 ' || fail "the manual page is not in section 6"
if command -v groff >/dev/null; then
  warnings=$(gzip -dc "$man_page" | groff -man -ww -z 2>&1)
  [ -z "$warnings" ] || fail "the manual page has troff warnings: $warnings"
  text=$(gzip -dc "$man_page" | groff -man -Tutf8 2>/dev/null | col -b)
  for section in NAME SYNOPSIS DESCRIPTION KEYS 'EXIT STATUS' DISPLAY MUSIC FILES; do
    echo "$text" | grep -q "^$section" || fail "the manual page has no $section section"
  done
  for words in 'Right Control' 'Escape' 'freepats' 'allegro.cfg' '255' 'window'; do
    echo "$text" | grep -q "$words" || fail "the manual page does not mention $words"
  done
fi
ok "manual page: gzipped, section 6, keys, exit statuses, music and display"

# The licence: the copyright file is machine-readable and carries the same licence text as LICENSE.
copyright="$root/usr/share/doc/zelmora/copyright"
head -1 "$copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' \
  || fail "the copyright file is not machine-readable"
# The stand-alone licence paragraph: "License: Expat" opening a paragraph, its text indented by one space.
awk 'prev == "" && $0 == "License: Expat" {on = 1; prev = $0; next} on && /^ / {print} on && !/^ / {on = 0} {prev = $0}' \
  "$copyright" | sed 's/^ //; s/^\.$//' >"$tmp/copyright.licence"
sed -n '/^Permission is hereby granted/,/^SOFTWARE\.$/p' LICENSE >"$tmp/LICENSE.licence"
[ -s "$tmp/LICENSE.licence" ] && diff "$tmp/LICENSE.licence" "$tmp/copyright.licence" >"$tmp/licence.diff" \
  || fail "the copyright file's licence differs from LICENSE: $(cat "$tmp/licence.diff")"
gzip -dc "$root/usr/share/doc/zelmora/changelog.gz" | head -1 | grep -q "^zelmora ($(field Version)) " \
  || fail "the changelog does not open with version $(field Version)"
ok "copyright file (machine-readable, the licence of LICENSE) and changelog for $(field Version)"

# A plain install from the same rules puts the same files in place, and the uninstall removes them all.
dest="$tmp/dest"
DESTDIR="$dest" cmake --install "$build" --prefix /usr >"$tmp/install.out" 2>&1 \
  || { cat "$tmp/install.out" >&2; fail "cmake --install failed"; }
(cd "$dest" && find . ! -type d | sort) >"$tmp/installed"
awk '$1 !~ /^d/ {print $6}' "$tmp/list" | sort >"$tmp/packaged"
diff "$tmp/packaged" "$tmp/installed" >"$tmp/diff" || fail "the package and the install differ: $(cat "$tmp/diff")"
DESTDIR="$dest" cmake --build "$build" --target uninstall >"$tmp/uninstall.out" 2>&1 \
  || { cat "$tmp/uninstall.out" >&2; fail "the uninstall target failed"; }
left=$(cd "$dest" && find . ! -type d)
[ -z "$left" ] || fail "the uninstall left files behind: $left"
[ -e "$dest/usr/lib/games/zelmora" ] && fail "the uninstall left the game's folder behind"
ok "cmake --install puts the package's files in place and the uninstall target removes them"

[ "$fails" = 0 ] || { echo "$fails check(s) failed" >&2; exit 1; }
