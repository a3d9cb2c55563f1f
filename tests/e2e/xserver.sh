# Shared helpers of the end-to-end tests: a private X server (dummy video driver or Xvfb), keys, screenshots.
# Source it; it defines functions and cleans up the servers it started on exit.

XSERVER_PIDS=()
E2E_TMP=$(mktemp -d /tmp/zelmora-e2e.XXXXXX)

# Stops every X server this script started, by its process id, and waits until they are gone.
e2e_stop_servers() {
  for pid in "${XSERVER_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${XSERVER_PIDS[@]}"; do
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
  done
  XSERVER_PIDS=()
}

# Stops the X servers and removes the scratch folder.
e2e_cleanup() {
  e2e_stop_servers
  rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT

# Prints the processes started by the process $1, children first, one id a line.
e2e_descendants() {
  local child
  for child in $(ps -eo pid=,ppid= | awk -v p="$1" '$2 == p {print $1}'); do
    e2e_descendants "$child"
    echo "$child"
  done
}

# The test's own time limit, E2E_BUDGET seconds (570 unless set, inside CTest's 600): a test still running then is
# stuck. A watcher shows what each of its processes waits in (with every thread's stack when gdb is there), whether
# its X servers still answer and the last lines of its logs, then stops them all, so the failure says where it
# stuck rather than CTest's bare timeout.
e2e_watch_budget() {
  local script=$$ budget=${E2E_BUDGET:-570}
  (
    trap - EXIT
    me=$BASHPID
    end=$(($(date +%s) + budget))
    while kill -0 "$script" 2>/dev/null; do
      [ "$(date +%s)" -lt "$end" ] || break
      sleep 1
    done
    kill -0 "$script" 2>/dev/null || exit 0
    stuck=$(e2e_descendants "$script" | grep -vx "$me")
    {
      echo "FAIL: the test ran over its $budget s; its processes, and where each waits:"
      # shellcheck disable=SC2086
      ps -o pid,ppid,stat,etimes,wchan:30,args -p "$script $(echo $stuck)" 2>/dev/null
      for pid in $stuck; do
        case $(cat /proc/"$pid"/comm 2>/dev/null) in Xorg | Xvfb | Xwayland) ;; *) continue ;; esac
        x=$(tr '\0' '\n' </proc/"$pid"/cmdline | grep -m1 '^:[0-9]*$')
        if DISPLAY=$x timeout 3 xdpyinfo >/dev/null 2>&1; then echo "The X server $x answers."
        else echo "The X server $x does not answer (held by a client, or stuck)."; fi
      done
      # Where each of its threads stands, when a debugger is at hand.
      if command -v gdb >/dev/null; then
        for pid in $stuck; do
          case $(cat /proc/"$pid"/comm 2>/dev/null) in "" | bash | sleep | Xorg | Xvfb) continue ;; esac
          echo "--- the threads of $pid ($(cat /proc/"$pid"/comm 2>/dev/null)):"
          timeout 30 gdb -p "$pid" -batch -ex "thread apply all bt 12" 2>/dev/null | grep '^#\|^Thread'
        done
      fi
      for log in "$E2E_TMP"/*.out "$E2E_TMP"/*.log; do
        [ -f "$log" ] && { echo "--- the end of $(basename "$log"):"; tail -8 "$log"; }
      done
    } >&2
    kill -STOP "$script" 2>/dev/null
    # shellcheck disable=SC2086
    kill -9 $stuck 2>/dev/null
    [ -d "$E2E_TMP/wine-prefix" ] && WINEPREFIX="$E2E_TMP/wine-prefix" timeout 10 wineserver -k 2>/dev/null
    kill -9 "$script" 2>/dev/null
    rm -rf "$E2E_TMP"
  ) &
}
e2e_watch_budget

# Picks a free display number, from E2E_DISPLAY_BASE (20 when unset) upwards.
e2e_free_display() {
  local n=${E2E_DISPLAY_BASE:-20}
  while [ -e "/tmp/.X${n}-lock" ] || [ -e "/tmp/.X11-unix/X${n}" ]; do n=$((n + 1)); done
  echo "$n"
}

# Waits up to 15 s until the X server on display $1 answers. A server can take a connection and then never answer
# it (stuck before it serves anyone), so each try is bounded too.
e2e_wait_for_x() {
  local until=$(($(date +%s) + 15))
  while [ "$(date +%s)" -lt "$until" ]; do
    DISPLAY=":$1" timeout 3 xdpyinfo >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "X server :$1 did not come up" >&2
  return 1
}

# Starts Xorg on a free display with the configuration file $1, its log in $2, and waits until it answers; sets
# DISPLAY. A server that does not come up is shown (its log, where it waits) and stopped, and one more is tried.
e2e_launch_xorg() {
  local conf=$1 log=$2 n pid try
  for try in 1 2; do
    n=$(e2e_free_display)
    Xorg ":$n" -config "$conf" -noreset -nolisten tcp -logfile "$log" >/dev/null 2>&1 &
    pid=$!
    XSERVER_PIDS+=($pid)
    if e2e_wait_for_x "$n"; then
      export DISPLAY=":$n"
      return 0
    fi
    {
      echo "Xorg :$n (try $try) did not come up; it waits in: $(cat /proc/$pid/wchan 2>/dev/null)"
      tail -20 "$log"
    } >&2
    kill -9 "$pid" 2>/dev/null
  done
  return 1
}

# Starts the real X server with the dummy video driver; sets DISPLAY. Its modes are the names given
# ("640x480", "1024x768", "1920x1080"; default 640x480, the game's own, so it can switch to full screen). Given
# 1920x1080 alone, that is the server's only mode, as on a desktop that cannot switch: the monitor's sync
# ranges then leave out the server's built-in modes.
e2e_start_xorg() {
  local modes hsync="5.0 - 1000.0" vrefresh="5.0 - 200.0"
  modes=${*:-640x480}
  if [ "$modes" = 1920x1080 ]; then hsync="67.0 - 68.0"; vrefresh="59.5 - 60.5"; fi
  modes="\"${modes// /\" \"}\""
  cat >"$E2E_TMP/xorg.conf" <<CONF
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 65536
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync $hsync
  VertRefresh $vrefresh
  Modeline "640x480" 25.175 640 656 752 800 480 490 492 525 -hsync -vsync
  Modeline "1024x768" 65.00 1024 1048 1184 1344 768 771 777 806 -hsync -vsync
  Modeline "1920x1080" 148.50 1920 2008 2052 2200 1080 1084 1089 1125 +hsync +vsync
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Modes $modes
  EndSubSection
EndSection
CONF
  e2e_launch_xorg "$E2E_TMP/xorg.conf" "$E2E_TMP/xorg.log"
}

# Starts Xvfb, a server that cannot switch video modes, with a screen of $1 (default 1024x768); sets DISPLAY.
e2e_start_xvfb() {
  local n
  n=$(e2e_free_display)
  Xvfb ":$n" -screen 0 "${1:-1024x768}x24" -nolisten tcp >/dev/null 2>&1 &
  XSERVER_PIDS+=($!)
  e2e_wait_for_x "$n" || return 1
  export DISPLAY=":$n"
}

# Starts a Wayland compositor (weston, headless, one output of $1, default 1920x1080) with its X compatibility
# server (Xwayland, started when the first X client connects); sets DISPLAY to that server.
e2e_start_weston() {
  local size=${1:-1920x1080} log="$E2E_TMP/weston.log"
  export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
  weston --backend=headless-backend.so --width="${size%x*}" --height="${size#*x}" --xwayland \
    --socket=zelmora-e2e --idle-time=0 --log="$log" >/dev/null 2>&1 &
  XSERVER_PIDS+=($!)
  local n=""
  for _ in $(seq 100); do
    n=$(sed -n 's/.*xserver listening on display :\([0-9]*\).*/\1/p' "$log" 2>/dev/null | tail -1)
    [ -n "$n" ] && break
    sleep 0.1
  done
  [ -n "$n" ] || { echo "weston did not start its X server" >&2; tail -20 "$log" >&2; return 1; }
  e2e_wait_for_x "$n" || return 1
  export DISPLAY=":$n"
}

# Sends one key press (xdotool key name) to the focused window of the display.
e2e_key() { xdotool key "$1"; }

# Takes a screenshot of the whole screen into the PNG file $1.
e2e_screenshot() { timeout 30 import -window root "$1"; }

# Prints the screen size of the display as WxH.
e2e_screen_size() { xdpyinfo | awk '/dimensions:/ {print $2}'; }

# Waits up to $2 seconds for the child process $1 to end; sets E2E_STATUS to its exit status, or "running", and
# E2E_ENDED_AT to the time (date +%s%N) its end was seen.
e2e_wait_exit() {
  local pid=$1 secs=$2
  E2E_STATUS=running
  for _ in $(seq $((secs * 50))); do
    if ! kill -0 "$pid" 2>/dev/null; then
      E2E_ENDED_AT=$(date +%s%N)
      wait "$pid"
      E2E_STATUS=$?
      return 0
    fi
    sleep 0.02
  done
}

# Fails the test with a message.
e2e_fail() { echo "FAIL: $*" >&2; exit 1; }

# Runs the command after $1 every 0.05 s until it succeeds, for at most $1 seconds; its status is the last try's.
e2e_poll() {
  local secs=$1
  shift
  local until=$(($(date +%s%N) + secs * 1000000000))
  while ! "$@"; do
    [ "$(date +%s%N)" -lt "$until" ] || return 1
    sleep 0.05
  done
}

# Prints the video mode the X server shows now, as WxH (through the video-mode extension).
e2e_video_mode() {
  python3 -c '
import ctypes
x11 = ctypes.CDLL("libX11.so.6")
vm = ctypes.CDLL("libXxf86vm.so.1")
x11.XOpenDisplay.restype = ctypes.c_void_p
d = x11.XOpenDisplay(None)
line = (ctypes.c_ushort * 32)()
clock = ctypes.c_int()
vm.XF86VidModeGetModeLine(ctypes.c_void_p(d), 0, ctypes.byref(clock), line)
print("%dx%d" % (line[0], line[5]))'
}

# Succeeds when the X server shows the video mode $1 (WxH).
e2e_mode_is() { [ "$(e2e_video_mode)" = "$1" ]; }

# The game's window id, once it is mapped; empty when there is none.
e2e_game_window() { e2e_game_windows | head -1; }
# Every mapped window of the game's name, one id a line: under Wine one name can have two X windows.
e2e_game_windows() { xdotool search --onlyvisible --name '^zelmora(-test-build)?$' 2>/dev/null; }

# Waits up to 30 s for the game $1 to show its window and draw in it (its main loop runs, so it reads its keys);
# fails the test when the game ended or never did, with the output file $2 (when given) in the message.
e2e_wait_started() {
  local pid=$1 out=${2:-/dev/null}
  e2e_poll 30 e2e_started_once "$pid" || {
    kill -0 "$pid" 2>/dev/null && kill -9 "$pid"
    e2e_fail "the game did not start: $(cat "$out" 2>/dev/null)"
  }
  kill -0 "$pid" 2>/dev/null || e2e_fail "the game ended at start: $(cat "$out" 2>/dev/null)"
}
e2e_started_once() {
  kill -0 "$1" 2>/dev/null || return 0
  local window
  # Any window of the game's name that shows a lit picture: under Wine only one of them holds what OpenGL draws.
  for window in $(e2e_game_windows); do
    # xwd reads the window as it is; ImageMagick's import holds the whole server meanwhile and, given a window
    # that the game unmaps under it (as it does while it tries one way of showing its picture after another),
    # waits for it for good, with the game itself held up behind it.
    [ "$(timeout 10 xwd -silent -id "$window" 2>/dev/null |
      convert xwd:- -format '%[fx:maxima > 0.2]' info: 2>/dev/null)" = 1 ] &&
      return 0
  done
  return 1
}

# Succeeds when a thread of process $1 is blocked writing to a pipe (a sound device that stopped taking sound).
e2e_blocked_on_pipe() { grep -qs pipe_write /proc/"$1"/task/*/wchan; }
