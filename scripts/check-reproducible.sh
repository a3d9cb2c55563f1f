#!/usr/bin/env bash
# Checks that the Debian package is reproducible: one commit, two clones, two folders, two clocks, one .deb.
#
# scripts/check-reproducible.sh [COMMIT]   (default HEAD; only committed work is cloned)
#
# Each clone is built and packed on its own: the first with its build folder inside it, the second in another
# folder with a build folder outside it and the clock (faketime) three days and a few hours ahead. Both run
# without SOURCE_DATE_EPOCH, so the package takes the commit's time. The two .deb files must be the same byte
# for byte; if not, the files that differ are named. Status 0 when they are the same, 1 when not.
set -uo pipefail
cd "$(dirname "$0")/.."
commit=$(git rev-parse --verify "${1:-HEAD}^{commit}") || exit 2
command -v faketime >/dev/null || { echo "faketime is not installed (scripts/install-deps.sh test)" >&2; exit 2; }
tmp=$(mktemp -d /tmp/zelmora-reproducible.XXXXXX)
trap '[ -n "${KEEP:-}" ] || rm -rf "$tmp"' EXIT
jobs=$(nproc)
unset SOURCE_DATE_EPOCH

# Clones the commit into $1, builds it in $2 and packs it into $3, all under the clock prefix in the rest.
build_one() {
  local source=$1 build=$2 pack=$3
  shift 3
  git clone --quiet --no-hardlinks . "$source" && git -C "$source" checkout --quiet "$commit" || return 1
  "$@" cmake -S "$source" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELMORA_TESTS=OFF >"$tmp/log" 2>&1 &&
    "$@" nice -n 10 cmake --build "$build" -j "$jobs" >>"$tmp/log" 2>&1 &&
    "$@" cpack --config "$build/CPackConfig.cmake" -G DEB -B "$pack" >>"$tmp/log" 2>&1 ||
    { tail -20 "$tmp/log" >&2; return 1; }
  ls "$pack"/zelmora_*.deb
}

echo "building $(git log -1 --format='%h %ci' "$commit") twice..."
one=$(build_one "$tmp/one/zelmora" "$tmp/one/zelmora/build" "$tmp/one/pack" env) || { echo "FAIL: first build" >&2; exit 1; }
two=$(build_one "$tmp/elsewhere/deeper/zelmora-copy" "$tmp/elsewhere/out-of-tree" "$tmp/elsewhere/pack" \
  faketime -f '+77h') || { echo "FAIL: second build" >&2; exit 1; }

if cmp -s "$one" "$two"; then
  echo "ok: the two packages are the same byte for byte: $(basename "$one"), $(stat -c %s "$one") bytes," \
    "sha256 $(sha256sum "$one" | cut -c1-16)..."
  exit 0
fi
echo "FAIL: the two packages differ" >&2
for deb in "$one" "$two"; do
  mkdir -p "$deb.x" && dpkg-deb -R "$deb" "$deb.x"
  dpkg-deb -c "$deb" >"$deb.list"
done
diff "$one.list" "$two.list" >&2
diff -r "$one.x" "$two.x" >&2
exit 1
