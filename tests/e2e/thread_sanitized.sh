#!/usr/bin/env bash
# Runs the desktop, signal and stall end-to-end tests on a ThreadSanitizer build of the real game; fails on any report.
#
# tests/e2e/thread_sanitized.sh BUILD_DIR
#   BUILD_DIR holds zelmora and zelmora-test-build built with -DZELMORA_SANITIZE_THREAD=ON (make thread-sanitize-test).
# Address-space randomisation is turned off for the run (setarch -R): on kernels with more random bits than the
# sanitizer's memory layout allows it would stop at start. The sanitizer leaves fault signals to the game (its
# own handlers would hide the game's), ignores Mesa's renderer (thread_sanitizer.supp), and writes each report to
# a file of its own, so that a report from a process the tests end on purpose is still seen. The game runs
# several times slower: the tests take their time limits as generous (ZELMORA_E2E_SANITIZED), and checks of
# timing that only a full-speed game can meet are left out.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:?usage: thread_sanitized.sh BUILD_DIR}" && pwd)
for program in zelmora zelmora-test-build; do
  [ -x "$build/$program" ] || { echo "FAIL: no $program in $build" >&2; exit 1; }
  [[ "$(ldd "$build/$program")" == *libtsan* ]] || { echo "FAIL: $build/$program is not built with ThreadSanitizer" >&2; exit 1; }
done
reports=$(mktemp -d /tmp/zelmora-tsan.XXXXXX)
trap 'rm -rf "$reports"' EXIT
export TSAN_OPTIONS="log_path=$reports/report suppressions=$root/tests/e2e/thread_sanitizer.supp handle_segv=0 handle_sigbus=0 handle_abort=0 handle_sigill=0 handle_sigfpe=0 report_signal_unsafe=1 second_deadlock_stack=1"
export ZELMORA_E2E_SANITIZED=1
# Each test's own limit on how long it may run, before it is taken as stuck, grows the same way.
export E2E_BUDGET=1800
status=0
for test in desktop signals stalls; do
  echo "== $test (ThreadSanitizer)"
  setarch "$(uname -m)" -R bash "$root/tests/e2e/test_$test.sh" "$build" || status=1
done
if compgen -G "$reports/report*" >/dev/null; then
  cat "$reports"/report* >&2
  echo "FAIL: ThreadSanitizer reported the above" >&2
  status=1
fi
[ "$status" = 0 ] && echo "ok: the desktop, signal and stall tests pass on the ThreadSanitizer build with no report"
exit "$status"
