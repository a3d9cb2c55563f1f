#!/usr/bin/env bash
# Runs the benchmark on a private X server (dummy video driver, Mesa's software renderer) and prints its table.
#
# scripts/run-bench.sh [BUILD_DIR] [bench options...]
#   BUILD_DIR defaults to build; it must hold the bench tool (cmake --build BUILD_DIR --target bench).
#   Options go to the tool: --seed S, --frames N, --steps N, --shots DIR.
# After the table it starts the program STARTS more times (default 9) up to its first frame and prints the
# median and the longest of those start-ups, as one start-up on a busy machine says little. Last, on a second
# server whose only mode is 1920x1080, it measures the heaviest scenes again, drawn scaled to fill that screen.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=build
if [ $# -gt 0 ] && [ "${1#--}" = "$1" ]; then
  BUILD=$1
  shift
fi
case "$BUILD" in /*) ;; *) BUILD="$ROOT/$BUILD" ;; esac
if [ ! -x "$BUILD/bench" ]; then
  echo "no benchmark tool at $BUILD/bench: build it with cmake --build $BUILD --target bench" >&2
  exit 1
fi

# shellcheck source=../tests/e2e/xserver.sh
source "$ROOT/tests/e2e/xserver.sh"
e2e_start_xorg

# The sound is mixed as on a machine with a sound card, into a scratch file (ALSA's file plug-in).
export HOME="$E2E_TMP"
printf 'pcm.!default { type file; slave.pcm "null"; file "%s/sound.raw"; format "raw" }\n' "$E2E_TMP" \
  >"$E2E_TMP/.asoundrc"

# The sound and display libraries' notes go to a file, shown only when the tool fails.
status=0
"$BUILD/bench" --launched-at "$(date +%s%N)" "$@" 2>"$E2E_TMP/bench.err" || status=$?
if [ "$status" != 0 ]; then
  cat "$E2E_TMP/bench.err" >&2
  echo "the benchmark ended with status $status" >&2
fi
[ "$status" = 0 ] || exit "$status"

starts=${STARTS:-9}
times=()
for _ in $(seq "$starts"); do
  line=$("$BUILD/bench" --first-frame-only --launched-at "$(date +%s%N)" 2>>"$E2E_TMP/bench.err")
  times+=("$(echo "$line" | awk '{print $4}')")
done
printf '%s\n' "${times[@]}" | sort -n | awk -v n="$starts" '
  { t[NR] = $1 }
  END { printf "\nFirst frame over %d more start-ups: median %.1f ms, longest %.1f ms\n", n, t[int((n + 1) / 2)], t[n] }'

# The same heaviest frames on a desktop that cannot show 640x480: full screen at 1920x1080, the picture scaled.
e2e_stop_servers
e2e_start_xorg 1920x1080
echo
echo "On a screen whose only mode is 1920x1080:"
echo
scaled_args=()
while [ $# -gt 0 ]; do
  case "$1" in --shots) shift ;; *) scaled_args+=("$1") ;; esac  # the 640x480 pictures stay as they are
  shift
done
status=0
"$BUILD/bench" --scaled "${scaled_args[@]}" 2>"$E2E_TMP/bench.err" | sed -n '/^| scene/,/^| heaviest scaled scene, frame p99/p' || status=$?
[ "$status" = 0 ] || { cat "$E2E_TMP/bench.err" >&2; exit "$status"; }
