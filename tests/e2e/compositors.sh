# Helpers of the end-to-end tests on real desktops: mutter, KWin and sway, and a dummy X server for two monitors.
# Each compositor runs in Wayland mode with its X server, in a private mount and network namespace. Source it
# after xserver.sh; it stops what it started when the test ends.
#
# A compositor picks its X display number itself, counting from :0. In its own namespace, with a fresh /tmp, that
# is :0 inside and nothing outside: no lock file, no socket, nothing another test could meet.
#
# KWin and sway show their output as a window on an outer X server of their own (:9 inside the namespace). Keys
# typed on that server reach the compositor as a real keyboard's would: through its own input handling and its
# own idea of which window has the focus.

DESK_PIDS=()
DESK_DIR=$(mktemp -d /var/tmp/zelmora-desk.XXXXXX)  # outside /tmp, which the namespace replaces
chmod 755 "$DESK_DIR"
DESK_NS=""       # a process inside the compositor's namespace
DESK_ENV=()      # what a client inside needs: the display, its authority, the session bus, the runtime folder

# Stops the compositor and its clients, by their process ids, and empties the scratch folder for the next one
# (all but home/, the clients' home folder).
desk_stop() {
  for pid in "${DESK_PIDS[@]}"; do kill -- "-$pid" 2>/dev/null || kill "$pid" 2>/dev/null || true; done
  for pid in "${DESK_PIDS[@]}"; do
    # Every process of the group, the session's own helpers too (they write their state as they end).
    for _ in $(seq 50); do kill -0 -- "-$pid" 2>/dev/null || kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 -- "-$pid" 2>/dev/null || kill -9 "$pid" 2>/dev/null || true
  done
  DESK_PIDS=()
  find "$DESK_DIR" -mindepth 1 -maxdepth 1 ! -name home -exec rm -rf {} +
}

# Stops everything the test started and removes the scratch folders.
desk_cleanup() {
  desk_stop
  rm -rf "$DESK_DIR"
  e2e_cleanup
}
trap desk_cleanup EXIT

# Runs a command inside the compositor's namespace with the session's environment.
desk_run() { nsenter -t "$DESK_NS" -m -n -- env "${DESK_ENV[@]}" "$@"; }

# Starts "$@" in a private namespace (own /tmp, own loopback) under its own session bus, with a private pipewire
# and wireplumber beside it for screen casts; in its own process group, so it can be stopped whole. With DESK_OUTER
# set (WxH), the compositor runs on an outer X server of that size.
desk_start_namespace() {
  mkdir -p -m 700 "$DESK_DIR/run"
  cat >"$DESK_DIR/session.sh" <<'SH'
#!/bin/sh
# Inside the namespace and the session bus: the sound and video server for screen casts, then the compositor.
desk=$1; shift
export XDG_RUNTIME_DIR=$desk/run
# The outer X server, when asked for (DESK_OUTER=WxH), whose window shows the compositor's output.
if [ -n "${DESK_OUTER:-}" ]; then
  Xvfb :9 -screen 0 "${DESK_OUTER}x24" -nolisten tcp -ac >"$desk/outer-x.log" 2>&1 &
  for _ in $(seq 100); do DISPLAY=:9 xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  export DISPLAY=:9
fi
echo "$DBUS_SESSION_BUS_ADDRESS" >"$desk/bus"
pipewire >"$desk/pipewire.log" 2>&1 &
wireplumber >"$desk/wireplumber.log" 2>&1 &
exec "$@" >"$desk/compositor.log" 2>&1
SH
  # The project, its build and the test's scratch folder may live under /tmp (a clone made with mktemp): the
  # folders of /tmp they are in are carried over into the namespace's own /tmp.
  local keep="" p top
  for p in "$PWD" "$E2E_HERE" "${game:-}" "$HOME" "$E2E_TMP"; do
    case "$p" in /tmp/?*) top=${p#/tmp/}; keep="$keep /tmp/${top%%/*}" ;; esac
  done
  mkdir -p "$DESK_DIR/outer-tmp"
  DESK_KEEP=$keep DESK_OUTER=${DESK_OUTER:-} setsid unshare -m -n --propagation private sh -c '
    mount --bind /tmp "$1/outer-tmp" &&
    mount -t tmpfs -o mode=1777 tmpfs /tmp && mkdir -m 1777 /tmp/.X11-unix &&
    for p in $DESK_KEEP; do
      mkdir -p "$p" && mount --bind "$1/outer-tmp/${p#/tmp/}" "$p" || exit 1
    done &&
    ip link set lo up &&
    exec dbus-run-session -- sh "$0" "$@"' "$DESK_DIR/session.sh" "$DESK_DIR" "$@" >/dev/null 2>&1 &
  DESK_NS=$!
  DESK_PIDS+=("$DESK_NS")
  for _ in $(seq 100); do [ -s "$DESK_DIR/bus" ] && return 0; sleep 0.1; done
  echo "the compositor's session did not start" >&2
  return 1
}

# Waits until the compositor's X server answers inside the namespace, with the authority file matching $1.
desk_wait_for_x() {
  local auth=""
  for _ in $(seq 200); do
    [ -n "$1" ] && auth=$(ls $1 2>/dev/null | head -1)
    if [ -z "$1" ] || [ -n "$auth" ]; then
      DESK_ENV=(DISPLAY=:0 XAUTHORITY="$auth" DBUS_SESSION_BUS_ADDRESS="$(cat "$DESK_DIR/bus")"
                XDG_RUNTIME_DIR="$DESK_DIR/run" HOME="$HOME")
      desk_run xdpyinfo >/dev/null 2>&1 && return 0
    fi
    sleep 0.1
  done
  echo "the compositor's X server did not come up" >&2
  tail -20 "$DESK_DIR/compositor.log" >&2
  return 1
}

# GNOME's compositor, headless in Wayland mode with one virtual monitor of $1 (default 1920x1080), and its X server.
desk_start_mutter() {
  desk_start_namespace mutter --wayland --headless --virtual-monitor "${1:-1920x1080}" --wayland-display zelmora-wl \
    || return 1
  desk_wait_for_x "$DESK_DIR/run/.mutter-Xwaylandauth.*" || return 1
  DESK_ENV+=(WAYLAND_DISPLAY=zelmora-wl)
}

# KDE's compositor in Wayland mode, its output of $1 (default 1920x1080) a window on the outer X server, with its
# own X server. The installed program carries a file capability, and where that cannot be granted (a container)
# it does not run at all; a copy carries none.
desk_start_kwin() {
  local size=${1:-1920x1080}
  cp /usr/bin/kwin_wayland "$DESK_DIR/kwin_wayland" || return 1
  DESK_OUTER=$size desk_start_namespace "$DESK_DIR/kwin_wayland" --x11-display :9 --xwayland --socket zelmora-wl \
    --width "${size%x*}" --height "${size#*x}" --no-lockscreen || return 1
  desk_wait_for_x "" || return 1
  DESK_ENV+=(WAYLAND_DISPLAY=zelmora-wl)
}

# sway as user nobody (it refuses to run as root), its one output of $1 (default 1920x1080) a window on the outer X
# server, with its own X server; root's clients are let in.
desk_start_sway() {
  local size=${1:-1920x1080}
  mkdir -p -m 700 "$DESK_DIR/run" && chown 65534:65534 "$DESK_DIR/run"
  printf 'xwayland enable\noutput X11-1 resolution %s\nexec_always touch %s/run/sway-ready\n' \
    "$size" "$DESK_DIR" >"$DESK_DIR/sway.conf"
  chmod 644 "$DESK_DIR/sway.conf"
  DESK_OUTER=$size desk_start_namespace setpriv --reuid=65534 --regid=65534 --clear-groups env HOME="$DESK_DIR" \
    WLR_BACKENDS=x11 WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman sway -c "$DESK_DIR/sway.conf" || return 1
  for _ in $(seq 100); do [ -e "$DESK_DIR/run/sway-ready" ] && break; sleep 0.1; done
  local socket
  socket=$(ls "$DESK_DIR/run" | grep '^wayland-[0-9]*$' | head -1)
  [ -n "$socket" ] || { echo "sway did not start" >&2; tail -20 "$DESK_DIR/compositor.log" >&2; return 1; }
  DESK_ENV=(XDG_RUNTIME_DIR="$DESK_DIR/run" WAYLAND_DISPLAY="$socket" HOME="$HOME")
  # Its X server starts with the first X client; it lets in the user nobody, and root once told to.
  for _ in $(seq 200); do
    nsenter -t "$DESK_NS" -m -n -- setpriv --reuid=65534 --regid=65534 --clear-groups env DISPLAY=:0 \
      xhost +si:localuser:root >/dev/null 2>&1 && break
    sleep 0.1
  done
  desk_wait_for_x "" || return 1
  DESK_ENV+=(WAYLAND_DISPLAY="$socket" SWAYSOCK="$(ls "$DESK_DIR"/run/sway-ipc.* 2>/dev/null | head -1)")
}

# Starts the game inside the namespace; sets GAME_PID, its output in $DESK_DIR/game.out.
desk_start_game() {
  desk_run "$@" >"$DESK_DIR/game.out" 2>&1 &
  GAME_PID=$!
}

# Prints the X window id of the game's window (by its title) on the compositor's X server, if it is there.
desk_game_window() {
  desk_run xwininfo -root -tree 2>/dev/null | grep -i '^ *0x[0-9a-f]* "zelmora"' | grep -v ' 320x200+' | awk '{print $1}'
}

# Waits until the game's window is mapped on the compositor's X server, up to $1 seconds (default 20).
desk_wait_for_window() {
  for _ in $(seq $((${1:-20} * 10))); do
    [ -n "$(desk_game_window)" ] && return 0
    kill -0 "$GAME_PID" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# A Wayland-native terminal holding the focus, whose program copies every byte typed into $DESK_DIR/typed.
desk_start_typist() {
  printf '#!/bin/sh\nstty raw -echo\nexec cat >%s/typed\n' "$DESK_DIR" >"$DESK_DIR/typist.sh"
  chmod 755 "$DESK_DIR/typist.sh"
  desk_run weston-terminal --shell="$DESK_DIR/typist.sh" >"$DESK_DIR/terminal.log" 2>&1 &
  DESK_PIDS+=($!)
  for _ in $(seq 100); do [ -e "$DESK_DIR/typed" ] && return 0; sleep 0.1; done
  echo "the Wayland terminal did not start" >&2
  return 1
}

# Waits up to 20 s until the Wayland terminal has the keyboard: types x with the command $1 (desk_mutter_keys,
# desk_outer_keys) once a second until one arrives (a terminal still being shown drops them). Leaves what it got
# in DESK_TYPED.
desk_typist_focused() {
  for _ in $(seq 20); do
    "$1" x || return 1
    for _ in $(seq 10); do [ -s "$DESK_DIR/typed" ] && break 2; sleep 0.1; done
  done
  sleep 0.5  # an x typed just before may still be on its way
  DESK_TYPED=$(cat "$DESK_DIR/typed")
  [ -n "$DESK_TYPED" ]
}

# What the Wayland terminal got, for messages.
desk_typed() { od -c "$DESK_DIR/typed" | head -2; }

# Waits up to 10 s for the game to end; checks its status is 0. $1 names the desktop.
desk_check_quit() {
  e2e_wait_exit "$GAME_PID" 10
  [ "$E2E_STATUS" = 0 ] || { kill -9 "$GAME_PID" 2>/dev/null; e2e_fail "$1: status '$E2E_STATUS', not 0"; }
  echo "ok: $1: Escape, Escape quits with status 0"
}

# Types keys on the outer X server, into the compositor's output window: KWin and sway take them as their keyboard's.
desk_outer_keys() { desk_run env DISPLAY=:9 xdotool key --delay 150 "$@"; }

# A picture of the compositor's output window on the outer X server, into the PNG file $1.
desk_outer_screenshot() { desk_run env DISPLAY=:9 import -window root "$1"; }

# Types keys through mutter's own input path (its remote desktop interface), as a real keyboard does.
desk_mutter_keys() { desk_run /usr/bin/python3 "$E2E_HERE/desktop_bus.py" keys "$@"; }

# A picture of what mutter's monitor shows, into the PNG file $1.
desk_mutter_screenshot() { desk_run timeout 90 /usr/bin/python3 "$E2E_HERE/desktop_bus.py" shot "$1"; }

# Starts the real X server with the dummy video driver and a virtual screen of $1 (WxH) for several outputs;
# its only mode at first is 1920x1080 on DUMMY0. Sets DISPLAY.
e2e_start_xorg_virtual() {
  cat >"$E2E_TMP/xorg.conf" <<CONF
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 262144
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0 - 1000.0
  VertRefresh 5.0 - 200.0
  Modeline "640x480" 25.175 640 656 752 800 480 490 492 525 -hsync -vsync
  Modeline "1280x1024" 108.00 1280 1328 1440 1688 1024 1025 1028 1066 +hsync +vsync
  Modeline "1920x1080" 148.50 1920 2008 2052 2200 1080 1084 1089 1125 +hsync +vsync
  Modeline "3840x1080" 297.00 3840 4016 4104 4400 1080 1084 1089 1125 +hsync +vsync
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Virtual ${1%x*} ${1#*x}
    Modes "1920x1080" "1280x1024" "640x480"
  EndSubSection
EndSection
CONF
  e2e_launch_xorg "$E2E_TMP/xorg.conf" "$E2E_TMP/xorg.log"
}

# 0 when the picture in play lies where it should in the screenshot $1: what is lit spans exactly the columns and
# the bottom row of the box $2 (x0,y0,x1,y1), and starts at most 40 rows below its top (at times the view shows
# black space above the sky there). Prints the lit box.
desk_picture_at() {
  local lit
  lit=$(python3 "$E2E_HERE/picture_extent.py" "$1" | tr ' ' '\n' | sed -n 's/^lit=//p')
  echo "$lit"
  python3 - "$lit" "$2" <<'PY'
import sys
if sys.argv[1] == "none":
    sys.exit(1)
got = list(map(int, sys.argv[1].split(","))); want = list(map(int, sys.argv[2].split(",")))
sys.exit(0 if got[0] == want[0] and got[2] == want[2] and got[3] == want[3] and want[1] <= got[1] <= want[1] + 40 else 1)
PY
}

# Screenshots of the current X display into $1, a second apart, up to five, until the picture in play lies where
# desk_picture_at wants it in the box $2 (a busy machine may still be drawing the first frames of play); the last
# one is kept in $shots too when that is set. Prints the lit box of the last one; 0 when it was where wanted.
desk_expect_picture() {
  local lit=none
  for _ in 1 2 3 4 5; do
    e2e_screenshot "$1"
    lit=$(desk_picture_at "$1" "$2") && break
    sleep 1
  done
  [ -n "${shots:-}" ] && cp "$1" "$shots/"
  echo "$lit"
  desk_picture_at "$1" "$2" >/dev/null
}
