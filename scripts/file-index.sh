#!/usr/bin/env bash
# Prints the README's index of files: every source, data, test, tool and script file with its one-line purpose.
set -euo pipefail
cd "$(dirname "$0")/.."
echo "| file | what it is for |"
echo "|---|---|"
git ls-files 'src/*' 'data/*.h' 'data/*.cpp' 'tests/*' 'tools/*' 'scripts/*' 'cmake/*' 'packaging/*' .ci/run Makefile CMakeLists.txt |
  grep -v -E '^tests/replays/|\.mid$|\.png$' | sort | while read -r f; do
    line=$(grep -m1 -E '^(//|#[^!]|\.\\")' "$f" 2>/dev/null | sed -E 's@^(//|#|\.\\")[[:space:]]*@@' || true)
    case "$f" in
      *.desktop) line="The desktop menu entry that starts the game." ;;
      *.xml) line=$(grep -m1 '^<!--' "$f" | sed -E 's/^<!-- *//; s/ *-->$//') ;;
      packaging/copyright) line="The package's copyright file: the licence in the machine-readable form distributions read." ;;
      packaging/changelog) line="The package's changelog: one entry per release, in the form Debian's tools read." ;;
      packaging/windows/*.txt) line="Shipped in the Windows download: $(head -1 "$f")." ;;
      *.py) line=$(grep -m1 '^"""' "$f" | sed 's/^"""//; s/"""$//') ;;
    esac
    echo "| \`$f\` | ${line//|/\\|} |"
  done
