#!/usr/bin/env bash
# Checks that the Windows download is reproducible: one commit, two clones in different folders, one zip.
#
# scripts/check-windows-reproducible.sh [COMMIT]   (default HEAD; only committed work is cloned)
#
# Each clone builds the zip with scripts/windows-zip.sh: the first into a build folder inside it, the second from
# a deeper folder of another name into a build folder outside it. Both use the same cached library build
# (scripts/windows-library.sh). The two zips must be the same byte for byte; if not, the entries that differ are
# named. Status 0 when they are the same, 1 when not, 2 when a build could not be made.
set -uo pipefail
cd "$(dirname "$0")/.."
commit=$(git rev-parse --verify "${1:-HEAD}^{commit}") || exit 2
tmp=$(mktemp -d /tmp/zelmora-windows-reproducible.XXXXXX)
trap '[ -n "${KEEP:-}" ] || rm -rf "$tmp"' EXIT
unset SOURCE_DATE_EPOCH

# Clones the commit into $1 and builds its zip in $2; prints the zip's path.
build_one() {
  git clone --quiet --no-hardlinks . "$1" && git -C "$1" checkout --quiet "$commit" || return 1
  bash "$1/scripts/windows-zip.sh" "$2" 2>"$tmp/log" | tail -1 || { tail -20 "$tmp/log" >&2; return 1; }
}

one=$(build_one "$tmp/one/zelmora" "$tmp/one/zelmora/build-windows") && [ -f "$one" ] ||
  { echo "FAIL: first build" >&2; exit 2; }
two=$(build_one "$tmp/elsewhere/deeper/zelmora-copy" "$tmp/elsewhere/out-of-tree") && [ -f "$two" ] ||
  { echo "FAIL: second build" >&2; exit 2; }
if cmp -s "$one" "$two"; then
  echo "ok: the two zips are the same byte for byte: $(basename "$one"), $(stat -c %s "$one") bytes," \
    "sha256 $(sha256sum "$one" | cut -c1-16)..."
  exit 0
fi
echo "FAIL: the two zips differ" >&2
python3 - "$one" "$two" <<'EOF' >&2
import sys, zipfile
a, b = (zipfile.ZipFile(p) for p in sys.argv[1:3])
names = sorted(set(a.namelist()) | set(b.namelist()))
for n in names:
    if n not in a.namelist() or n not in b.namelist():
        print("  only in one:", n)
    elif a.read(n) != b.read(n) or a.getinfo(n).date_time != b.getinfo(n).date_time:
        print("  differs:", n)
EOF
exit 1
