# Shared helpers of the sound-server tests: a private PipeWire or PulseAudio with a null sink, recorded, and probes.
# ALSA's default device of a private HOME is pointed at the server, its null sink's monitor is recorded with the
# arrival time of each piece, and the probes (key presses, an ordinary ALSA client) are built from
# sound_probe.c. Source it after xserver.sh.
#
# The servers run in their own session bus (dbus-run-session) with their own runtime folder, so nothing of the
# machine's own sound setup is touched; they are stopped by process id.

sound_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
sound_home="$E2E_TMP/sound-home"
mkdir -p "$sound_home"
SOUND_SESSION_PID=""
RECORD_PID=""
sound_probe="$E2E_TMP/sound_probe"
gcc -O2 -o "$sound_probe" "$sound_here/sound_probe.c" -lasound -lX11 -lXtst -lm || e2e_fail "could not build the probes"

# Starts the session bus and, inside it, the sound server $1 ("pipewire": pipewire, wireplumber and
# pipewire-pulse; "pulseaudio"), waits until it takes a null sink "zelmora", and makes that sink the default.
sound_server_start() {
  local kind=$1 runner="$E2E_TMP/sound-session.sh"
  cat >"$runner" <<RUN
echo "\$DBUS_SESSION_BUS_ADDRESS" >"$E2E_TMP/session.env"
if [ "$kind" = pipewire ]; then
  pipewire >"$E2E_TMP/pipewire.log" 2>&1 & echo \$! >"$E2E_TMP/server.pids"
  wireplumber >"$E2E_TMP/wireplumber.log" 2>&1 & echo \$! >>"$E2E_TMP/server.pids"
  pipewire-pulse >"$E2E_TMP/pipewire-pulse.log" 2>&1 & echo \$! >>"$E2E_TMP/server.pids"
else
  ${PULSEAUDIO_COMMAND:-pulseaudio} >"$E2E_TMP/pulseaudio.log" 2>&1 & echo \$! >"$E2E_TMP/server.pids"
fi
exec sleep 100000
RUN
  if [ -z "$SOUND_SESSION_PID" ]; then
    dbus-run-session -- bash "$runner" >/dev/null 2>&1 &
    SOUND_SESSION_PID=$!
    for _ in $(seq 50); do [ -s "$E2E_TMP/session.env" ] && break; sleep 0.1; done
  else
    # A restart in the same session: the servers alone, as a restart of the user's services does.
    DBUS_SESSION_BUS_ADDRESS=$(cat "$E2E_TMP/session.env") bash -c "$(sed '/exec sleep/d;1d' "$runner")"
  fi
  for _ in $(seq 100); do
    pactl info >/dev/null 2>&1 && break
    sleep 0.1
  done
  pactl info >/dev/null 2>&1 || e2e_fail "$kind did not start"
  # A server that has only just started may turn the sink down ("Not supported"): ask again.
  for _ in $(seq 20); do
    pactl list short sinks 2>/dev/null | grep -q zelmora && break
    pactl load-module module-null-sink sink_name=zelmora >/dev/null 2>&1 || sleep 0.3
  done
  pactl list short sinks 2>/dev/null | grep -q zelmora || e2e_fail "$kind took no null sink"
  pactl set-default-sink zelmora
  # A second null sink for the witness (witness_start), the ALSA device "witness".
  pactl load-module module-null-sink sink_name=witness >/dev/null || e2e_fail "$kind took no second null sink"
  local witness="device witness"
  [ "$SOUND_ALSA_TYPE" = pipewire ] && witness="playback_node witness"
  cat >"$sound_home/.asoundrc" <<CONF
pcm.!default { type $SOUND_ALSA_TYPE }
ctl.!default { type $SOUND_ALSA_TYPE }
pcm.witness { type $SOUND_ALSA_TYPE; $witness }
CONF
}

# The process ids of the running servers.
sound_server_pids() { cat "$E2E_TMP/server.pids" 2>/dev/null; }

# Sends the signal $1 to every server process.
sound_server_signal() {
  local pid
  for pid in $(sound_server_pids); do kill -s "$1" "$pid" 2>/dev/null || true; done
}

# Stops the servers and waits until they are gone.
sound_server_stop() {
  local pid
  sound_server_signal CONT
  sound_server_signal TERM
  for pid in $(sound_server_pids); do
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
  done
}

# Records the monitor of the null sink $2 (zelmora unless given) into $1.raw and $1.idx (see sound_record.py)
# until record_stop; the recorder's process id goes into the variable named $3 (RECORD_PID unless given).
record_start() {
  local attempt sink=${2:-zelmora} pid_var=${3:-RECORD_PID}
  for attempt in 1 2 3; do
    rm -f "$1.raw" "$1.idx"
    (parec --raw --format=s16le --rate=48000 --channels=1 --latency-msec=5 -d "$sink.monitor" 2>>"$E2E_TMP/parec.log" |
      python3 "$sound_here/sound_record.py" record "$1") &
    printf -v "$pid_var" %s $!
    # The session manager links the recorder to the monitor; on a busy machine that can take seconds.
    for _ in $(seq 80); do [ -s "$1.idx" ] && return 0; sleep 0.1; done
    record_stop "$pid_var"
  done
  e2e_fail "the monitor of $sink could not be recorded: $(tail -3 "$E2E_TMP/parec.log"; pactl list short sinks)"
}

# Stops the recorder whose process id is in the variable named $1 (RECORD_PID unless given).
record_stop() {
  local pid_var=${1:-RECORD_PID}
  [ -n "${!pid_var}" ] || return 0
  pkill -P "${!pid_var}" 2>/dev/null || true
  wait "${!pid_var}" 2>/dev/null
  printf -v "$pid_var" %s ""
}

# The witness: another client, an ordinary ALSA one with a 20 ms buffer whose threads have the game's writer's
# priority, plays a steady tone on the sink "witness", its monitor recorded into $1. Where its recording has a hole
# at the same time as the game's, the server itself was held up (see sound_record.py holes).
WITNESS_PID=""
WITNESS_RECORD_PID=""
witness_start() {
  record_start "$1" witness WITNESS_RECORD_PID
  local since
  since=$(python3 -c 'import time; print(time.monotonic_ns())')
  HOME="$sound_home" "$sound_probe" tone witness 20000 2>>"$E2E_TMP/witness.log" &
  WITNESS_PID=$!
  for _ in $(seq 50); do
    [ "$(python3 "$sound_here/sound_record.py" first "$1" "$since")" != none ] && return 0
    sleep 0.1
  done
  e2e_fail "the witness was never heard: $(cat "$E2E_TMP/witness.log")"
}

witness_stop() {
  [ -n "$WITNESS_PID" ] && kill "$WITNESS_PID" 2>/dev/null && wait "$WITNESS_PID" 2>/dev/null
  WITNESS_PID=""
  record_stop WITNESS_RECORD_PID
}

# Stops everything this file started.
sound_cleanup() {
  witness_stop
  record_stop
  sound_server_stop
  [ -n "$SOUND_SESSION_PID" ] || return 0
  # The session's bus and its placeholder first: once the session runner is gone they belong to no one, and would
  # stay.
  pkill -P "$SOUND_SESSION_PID" 2>/dev/null || true
  kill "$SOUND_SESSION_PID" 2>/dev/null || true
}

# The median of numbers given one a line on standard input.
median() { sort -n | awk '{v[NR]=$1} END {if (NR) print (NR % 2 ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2)}'; }
