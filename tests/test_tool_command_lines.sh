#!/usr/bin/env bash
# The tools' command lines: --help, unknown options and missing values with their statuses; no file named after an option.
set -uo pipefail
build=$(cd "${1:-build}" && pwd)
source_dir=$(cd "$(dirname "$0")/.." && pwd)
tmp=$(mktemp -d /tmp/zelmora-command-lines.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
fails=0
fail() { echo "FAIL: $*" >&2; fails=$((fails + 1)); }

# tool | arguments | status | what it shows: help (usage text on standard output, nothing on standard error)
# or error (one line "tool: ..." and the usage line on standard error, nothing on standard output)
cases='
model-sheet  | --help                  | 0 | help
model-sheet  | --icon 16 --help        | 0 | help
model-sheet  | --bogus                 | 2 | error
model-sheet  | --icon                  | 2 | error
model-sheet  | --icon big out.png      | 2 | error
model-sheet  | --icon 8 out.png        | 2 | error
model-sheet  |                         | 2 | error
model-sheet  | a.png b.png             | 2 | error
model-sheet  | --table out.inc         | 2 | error
render-scene | --help                  | 0 | help
render-scene | --bogus                 | 2 | error
render-scene | credits                 | 2 | error
render-scene | credits --bogus         | 2 | error
render-scene | nowhere out.png         | 2 | error
soak         | --help                  | 0 | help
soak         | --bogus                 | 2 | error
soak         | --steps                 | 2 | error
soak         | --steps -5              | 2 | error
soak         | --seed 1 surplus        | 2 | error
bench        | --help                  | 0 | help
bench        | --bogus                 | 2 | error
bench        | --seed                  | 2 | error
bench        | --frames many           | 2 | error
play-mix     | --help                  | 0 | help
play-mix     | --bogus                 | 2 | error
play-mix     | --length                | 2 | error
play-mix     | --length long song.mid  | 2 | error
play-mix     |                         | 2 | error
play-mix     | nowhere.mid             | 2 | error
'

cd "$tmp" || exit 1
while IFS='|' read -r tool args status shows; do
  tool=$(echo "$tool" | xargs)
  [ -n "$tool" ] || continue
  status=$(echo "$status" | xargs)
  shows=$(echo "$shows" | xargs)
  read -r -a words <<<"$args"
  what="$tool ${words[*]}"
  [ -x "$build/$tool" ] || { fail "no $build/$tool (build first)"; continue; }
  # Without a display: bench must answer before it ever starts the game.
  env -u DISPLAY timeout 20 "$build/$tool" "${words[@]}" >out 2>err
  got=$?
  [ "$got" = "$status" ] || fail "$what: status $got, not $status"
  if [ "$shows" = help ]; then
    head -1 out | grep -q "^usage: $tool" || fail "$what: standard output does not open with the usage line"
    grep -q -- '--help' out || fail "$what: the help does not list --help"
    [ -s err ] && fail "$what: wrote to standard error: $(cat err)"
  else
    [ "$(wc -l <err)" = 2 ] || fail "$what: standard error is not one error line and the usage line: $(cat err)"
    head -1 err | grep -q "^$tool: ." || fail "$what: the error line does not name the tool: $(head -1 err)"
    sed -n 2p err | grep -q "^usage: $tool" || fail "$what: no usage line after the error"
    [ -s out ] && fail "$what: wrote to standard output: $(cat out)"
  fi
  rm -f out err
  left=$(ls -A)
  [ -z "$left" ] && continue
  fail "$what: wrote files: $left"
  rm -rf ./* ./.[!.]*
done <<<"$cases"

# No file named after an option, here or where a tool is usually run from.
named=$(find "$tmp" "$build" "$source_dir" -maxdepth 2 \( -name '--help' -o -name '--bogus' -o -name '--icon' \) 2>/dev/null)
[ -z "$named" ] || fail "files named after options: $named"

[ "$fails" = 0 ] || { echo "$fails check(s) failed" >&2; exit 1; }
echo "ok: the tools' command lines answer --help with 0 and faults with one line, the usage and 2"
