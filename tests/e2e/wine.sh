# Shared helpers of the end-to-end tests of the Windows build: the program run by Wine in the test's scratch folder.
# Source it after xserver.sh. Wine's prefix and the home folder it sees are private to the test; on exit every
# Wine process of that prefix is ended and waited for, before the X servers stop.

WINE_HOME="$E2E_TMP/wine-home"
export WINEPREFIX="$E2E_TMP/wine-prefix"
export WINEDEBUG=-all
# No offer to install Wine's .NET and HTML engines into a new prefix, and no crash dialog: a fault the game
# passes on to the system ends the process with the fault's code, as where no debugger is set up.
export WINEDLLOVERRIDES="mscoree=;mshtml=;winedbg.exe="
mkdir -p "$WINE_HOME"

# Ends every process of the test's Wine prefix and waits until they are gone.
e2e_wine_stop() {
  [ -d "$WINEPREFIX" ] || return 0
  HOME="$WINE_HOME" wineserver -k 2>/dev/null || true
  HOME="$WINE_HOME" timeout 30 wineserver -w 2>/dev/null || true
}

# Ends Wine, then does the X servers' own cleanup.
e2e_wine_cleanup() {
  e2e_wine_stop
  e2e_cleanup
}
trap e2e_wine_cleanup EXIT

# Makes the prefix on the current display (Wine's first start takes ten seconds or more) before any game starts.
e2e_wine_prepare() {
  command -v wine >/dev/null || { echo "wine is not installed (scripts/install-deps.sh test)" >&2; return 1; }
  [ -f "$WINEPREFIX/system.reg" ] && return 0
  HOME="$WINE_HOME" timeout 300 wine wineboot --init >"$E2E_TMP/wineboot.out" 2>&1 &&
    HOME="$WINE_HOME" timeout 120 wineserver -w ||
    { echo "Wine could not make its prefix: $(tail -5 "$E2E_TMP/wineboot.out")" >&2; return 1; }
}

# Starts the Windows program $1 under Wine from its own folder, output in $E2E_TMP/game.out (or $2); sets
# GAME_PID. Further variables for Wine's environment may follow as NAME=VALUE.
e2e_wine_start() {
  local exe=$1 out=${2:-$E2E_TMP/game.out}
  shift 2 || shift
  (cd "$(dirname "$exe")" && exec env HOME="$WINE_HOME" "$@" wine "$(basename "$exe")" >"$out" 2>&1) &
  GAME_PID=$!
}

# Waits up to $1 seconds for a visible window of the Wine program (its title is $2) and prints its id.
e2e_wine_window() {
  local id
  for _ in $(seq $(($1 * 5))); do
    id=$(xdotool search --onlyvisible --name "^$2\$" 2>/dev/null | head -1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    kill -0 "$GAME_PID" 2>/dev/null || return 1
    sleep 0.2
  done
  return 1
}

# 1 when a process of the test's Wine prefix still runs (a program, wineserver or one of Wine's services).
e2e_wine_left() {
  local p
  for p in /proc/[0-9]*; do
    case $(readlink "$p/exe" 2>/dev/null) in *wine*) ;; *) continue ;; esac
    if tr '\0' '\n' <"$p/environ" 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX"; then
      echo 1
      return 0
    fi
  done
  echo 0
}
