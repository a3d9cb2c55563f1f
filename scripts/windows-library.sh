#!/usr/bin/env bash
# Fetches the sound/graphics library's Debian source, checks it, and cross-builds it statically for Windows.
#
# scripts/windows-library.sh        prints the folder the library was installed to (include/, lib/)
#
# Everything is kept under ZELMORA_CACHE (default ${XDG_CACHE_HOME:-~/.cache}/zelmora/windows):
#   source/   Debian's .dsc and .orig.tar.gz of allegro4.4, the tarball checked against the .dsc's SHA-256
#   apt/      a private apt sources list, lists and cache: the machine's own apt setup is not touched
#   allegro-VERSION-KEY/  the library and its OpenGL add-on, built static by x86_64-w64-mingw32, with their
#             licence texts (KEY follows the toolchain file, this script and the compiler's version, so a
#             change of any of them rebuilds it)
# A second run finds all of it there and does nothing. Debian's patch set is neither fetched nor needed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cache=${ZELMORA_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zelmora/windows}
toolchain=$root/cmake/mingw-w64-x86_64.cmake
package=allegro4.4
say() { echo "windows-library: $*" >&2; }

command -v x86_64-w64-mingw32-gcc >/dev/null ||
  { say "the cross-compiler is missing (bash scripts/install-deps.sh windows)"; exit 1; }
mkdir -p "$cache/source"

# The .orig.tar.gz named by a .dsc, checked against the .dsc's Checksums-Sha256; prints its path.
checked_tarball() {
  local dsc=$1 line sum name
  line=$(awk '/^Checksums-Sha256:/ {on=1; next} /^[^ ]/ {on=0} on && $3 ~ /\.orig\.tar\./ {print $1, $3; exit}' "$dsc")
  [ -n "$line" ] || { say "no original tarball listed in $dsc"; return 1; }
  sum=${line%% *}
  name=${line#* }
  [ -f "$cache/source/$name" ] || return 1
  if [ "$(sha256sum "$cache/source/$name" | cut -d' ' -f1)" != "$sum" ]; then
    say "$name does not match the checksum in $(basename "$dsc"); removing it"
    rm -f "$cache/source/$name"
    return 1
  fi
  echo "$cache/source/$name"
}

# The machine's Debian mirror and release, read from apt's own sources (one-line or deb822 form).
debian_mirror() {
  local f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && awk '$1 == "deb" && $2 !~ /^\[/ && $0 ~ / main/ && $2 !~ /security/ {print $2, $3; exit}
                        $1 == "deb" && $2 ~ /^\[/ && $0 ~ / main/ {for (i = 2; i <= NF; i++) if ($i ~ /\]$/) {print $(i+1), $(i+2); exit}}' "$f"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && awk 'BEGIN {RS = ""} /Types:[^\n]*deb( |\n|$)/ && /Components:[^\n]* main/ {
                          u = ""; s = ""
                          n = split($0, lines, "\n")
                          for (i = 1; i <= n; i++) {
                            if (lines[i] ~ /^URIs:/) { split(lines[i], w, " "); u = w[2] }
                            if (lines[i] ~ /^Suites:/) { split(lines[i], w, " "); s = w[2] }
                          }
                          if (u != "" && s != "" && u !~ /security/) { print u, s; exit }
                        }' "$f"
  done
}

fetch_source() {
  local apt=$cache/apt mirror suite keyring opts uris
  read -r mirror suite < <(debian_mirror | head -1) || true
  [ -n "${mirror:-}" ] || { say "no Debian mirror found in apt's sources"; return 1; }
  keyring=/usr/share/keyrings/debian-archive-keyring.gpg
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/sources.list.d"
  echo "deb-src [signed-by=$keyring] $mirror $suite main" > "$apt/sources.list"
  opts=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/sources.list.d"
        -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o "Debug::NoLocking=1"
        -o "APT::Sandbox::User=root")
  say "fetching the source list of $suite from $mirror"
  apt-get "${opts[@]}" -qq update >&2
  # Only the .dsc and the .orig.tar.gz: Debian's patch set is not needed (and cannot always be had).
  uris=$(cd "$cache/source" && apt-get "${opts[@]}" -qq source --print-uris "$package" | grep -E "\.dsc'|\.orig\.tar\.")
  [ -n "$uris" ] || { say "$package's source is not in the list"; return 1; }
  while read -r uri name _ hash; do
    uri=${uri//\'/}
    say "fetching $name"
    /usr/lib/apt/apt-helper "${opts[@]}" download-file "$uri" "$cache/source/$name" "$hash" >&2
  done <<< "$uris"
}

dsc=$(ls "$cache"/source/"${package}"_*.dsc 2>/dev/null | sort | tail -1 || true)
if [ -z "$dsc" ] || ! tarball=$(checked_tarball "$dsc"); then
  fetch_source
  dsc=$(ls "$cache"/source/"${package}"_*.dsc | sort | tail -1)
  tarball=$(checked_tarball "$dsc") || { say "the fetched source does not match its .dsc"; exit 1; }
fi
version=$(awk '$1 == "Version:" {print $2; exit}' "$dsc")
version=${version#*:}
version=${version%-*}

key=$( (cat "$toolchain" "$0"; x86_64-w64-mingw32-gcc-posix --version | head -1) | sha256sum | cut -c1-12)
prefix=$cache/allegro-$version-$key
if [ ! -f "$prefix/done" ]; then
  work=$(mktemp -d "$cache/build.XXXXXX")
  trap 'rm -rf "$work"' EXIT
  say "cross-building the library $version (a minute or two)"
  tar -xzf "$tarball" -C "$work"
  src=$(echo "$work"/allegro-*)
  # The library asks DirectInput for the keyboard and mouse at its "emulation level 2" devices; Wine offers
  # only the plain system keyboard and mouse, and without them no key reaches the game. Windows offers both,
  # with the same keys: the plain devices are asked for.
  sed -i 's/GUID_SysKeyboardEm2/GUID_SysKeyboard/' "$src/src/win/wkeybd.c"
  sed -i 's/GUID_SysMouseEm2/GUID_SysMouse/' "$src/src/win/wmouse.c"
  grep -q 'GUID_SysKeyboard,' "$src/src/win/wkeybd.c" && grep -q 'GUID_SysMouse,' "$src/src/win/wmouse.c" ||
    { say "the library's input devices are not where they were expected"; exit 1; }
  # Build paths are mapped out of the objects, so the library is the same from any cache folder.
  cmake -S "$src" -B "$work/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DSHARED=OFF -DWANT_ALLEGROGL=ON \
    -DWANT_EXAMPLES=OFF -DWANT_TOOLS=OFF -DWANT_TESTS=OFF -DWANT_DOCS=OFF \
    -DWANT_LOADPNG=OFF -DWANT_LOGG=OFF -DWANT_JPGALLEG=OFF \
    -DCMAKE_C_FLAGS="-ffile-prefix-map=$work=. -w" >"$work/log" 2>&1 &&
    cmake --build "$work/build" -j "${JOBS:-$(nproc)}" >>"$work/log" 2>&1 &&
    cmake --install "$work/build" >>"$work/log" 2>&1 || { tail -30 "$work/log" >&2; exit 1; }
  # The licences that go with it: the library's giftware terms, and the zlib terms chosen for its add-on.
  cp "$src/docs/txt/license.txt" "$prefix/license-allegro.txt"
  cp "$src/addons/allegrogl/zlib.txt" "$prefix/license-allegrogl.txt"
  touch "$prefix/done"
fi
echo "$prefix"
