#!/usr/bin/env bash
# End to end: the game's sound on a real PipeWire (or PulseAudio): delay, holes, quitting, restarts, resume, busy.
# The server is private: PipeWire with WirePlumber and its PulseAudio service, a null sink whose monitor is
# recorded with timestamps, and ALSA's
# default device (the server's own ALSA plug-in) as the game's. With SOUND_SERVER=pulseaudio (see
# pulseaudio_sound.sh) the same cases run on PulseAudio and its ALSA plug-in.
#
# What is checked (every case runs; the test fails at the end if any did):
#   - an effect is heard soon after its key: the median time from the key (sent through XTEST after XSync) to
#     the bomb's sound is at most 40 ms above the median of an ordinary ALSA client with a 20 ms buffer,
#     measured in the same recording, and no bomb is more than 80 ms above it;
#   - music resumed with M is heard at once (the notes held at that point struck again);
#   - no hole in the music while one frame swap in five seconds takes 150 ms longer and a second process
#     keeps a processor busy, but for holes that a second client playing at the same time has too (the server's);
#   - Escape, Escape and a terminate signal each end the game within a second while the server is stopped;
#   - when the server is restarted, the game says once that the device was lost, and its sound is back within
#     3 s of the server's return, with the song where it stands by then (its clock ran on while the device was
#     away): matched with the song's render (song_match.py) at the place found before the server went, plus the
#     time between;
#   - a device that another program holds is named as busy, whether it is taken before the game's trial of the
#     device or between that trial and the game's own opening of it.
set -uo pipefail
build=${1:-build}
build=$(cd "$build" && pwd)
game="$build/zelmora"
here=$(cd "$(dirname "$0")" && pwd)
server=${SOUND_SERVER:-pipewire}
source "$here/xserver.sh"
for tool in gcc pactl parec dbus-run-session xdotool timidity; do
  command -v $tool >/dev/null || e2e_fail "$tool is not installed"
done
freepats_cfg=/etc/timidity/freepats.cfg
[ -f "$freepats_cfg" ] || e2e_fail "no $freepats_cfg to render the songs with"
if [ "$server" = pipewire ]; then
  for tool in pipewire wireplumber pipewire-pulse; do command -v $tool >/dev/null || e2e_fail "$tool is not installed"; done
  [ -n "$(ls /usr/lib/*/alsa-lib/libasound_module_pcm_pipewire.so 2>/dev/null)" ] ||
    e2e_fail "PipeWire's ALSA plug-in is not installed (pipewire-alsa)"
  export SOUND_ALSA_TYPE=pipewire
else
  [ -n "${PULSEAUDIO_COMMAND:-}" ] || e2e_fail "no PULSEAUDIO_COMMAND to start PulseAudio with"
  export SOUND_ALSA_TYPE=pulse
fi
source "$here/sound_server.sh"
[ -x "$game" ] || e2e_fail "no game binary at $game"
GAME_PID=""
BUSY_PID=""
trap '[ -n "$GAME_PID" ] && kill -9 "$GAME_PID" 2>/dev/null; [ -n "$BUSY_PID" ] && kill "$BUSY_PID" 2>/dev/null
      sound_cleanup; e2e_cleanup' EXIT
gcc -O2 -shared -fPIC -o "$E2E_TMP/slow_swap.so" "$here/slow_swap.c" -ldl || e2e_fail "could not build slow_swap.so"
gcc -O2 -shared -fPIC -o "$E2E_TMP/busy_device.so" "$here/busy_device.c" -ldl -lasound ||
  e2e_fail "could not build busy_device.so"
failures=0

# Notes a failed case and goes on with the next.
fail_case() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

now_ns() { python3 -c 'import time; print(time.monotonic_ns())'; }
record() { python3 "$here/sound_record.py" "$@"; }

# Starts the game with the private home, the environment given, and the slowed swap; sets GAME_PID. With
# "heard", waits until its title music is in the recording $rec.
start_game() {
  local wait_for=$1 since
  shift
  since=$(now_ns)
  (cd "$E2E_TMP" && exec env HOME="$sound_home" LD_PRELOAD="$E2E_TMP/slow_swap.so" SLOW_SWAP_WHILE="$E2E_TMP/slow" \
    "$@" "$game" >"$E2E_TMP/game.out" 2>&1) &
  GAME_PID=$!
  [ "$wait_for" = heard ] || return 0
  for _ in $(seq 100); do
    kill -0 "$GAME_PID" 2>/dev/null || e2e_fail "the game ended at start: $(cat "$E2E_TMP/game.out")"
    [ "$(record first "$rec" "$since")" != none ] && return 0
    sleep 0.1
  done
  e2e_fail "the game's title music was never heard: $(cat "$E2E_TMP/game.out")"
}

# Ends the game by $2 ("keys" for Escape twice, or a signal's name); the case $1 fails unless it is gone within
# a second of the last key or the signal, with status 0.
end_game() {
  local what=$1 how=$2 start
  if [ "$how" = keys ]; then
    xdotool key Escape
    sleep 0.4
    start=$(date +%s%N)
    xdotool key Escape
  else
    start=$(date +%s%N)
    kill -s "$how" "$GAME_PID"
  fi
  e2e_wait_exit "$GAME_PID" 5
  local took=$(( ($(date +%s%N) - start) / 1000000 ))
  if [ "$E2E_STATUS" = running ]; then
    kill -9 "$GAME_PID"
    wait "$GAME_PID" 2>/dev/null
    fail_case "$what: the game did not end within 5 s of $how"
  elif [ "$E2E_STATUS" != 0 ]; then
    fail_case "$what: ended by $how with status $E2E_STATUS: $(cat "$E2E_TMP/game.out")"
  elif [ "$took" -gt 1000 ]; then
    fail_case "$what: the game took $took ms to end after $how"
  else
    echo "ok: $what: ended by $how with 0 in $took ms"
  fi
  GAME_PID=""
}

e2e_start_xorg || e2e_fail "no X server"
sound_server_start "$server"
echo "the server's threads by scheduling class: $(for pid in $(sound_server_pids); do ps -L -o cls=,ni=,comm= -p "$pid"
  done | sort | uniq -c | awk '{printf "%s %s (nice %s) %s; ", $1, $2, $3, $4}')"
rec="$E2E_TMP/rec"
record_start "$rec"

# The reference: an ordinary ALSA client with a 20 ms buffer, a short tone per line, in the same recording.
(for _ in $(seq 16); do sleep 0.35; echo; done; sleep 0.3) |
  HOME="$sound_home" "$sound_probe" click 20000 >"$E2E_TMP/reference.times" || e2e_fail "the reference client failed"

start_game heard
xdotool key Return
sleep 0.3
xdotool key Return

# M pauses the game song four seconds in (in its opening chords); M again resumes it, heard at once.
sleep 4
xdotool key m
sleep 1
echo | "$sound_probe" key m 40 >"$E2E_TMP/resume.times"
sleep 1
resumed=$(record onsets "$rec" "$E2E_TMP/resume.times")
if [ "$resumed" = none ] || [ "${resumed%.*}" -gt 200 ]; then
  fail_case "the music resumed with M was heard after ${resumed} ms (no more than 200 expected)"
else
  echo "ok: the music resumed with M is heard after $resumed ms"
fi

# Twenty seconds of music with a frame swap 150 ms late every five seconds, and a second process busy. The
# witness plays at the same time: a hole it has too is the server's, held up by the machine's load (the server
# runs as a desktop's does: its device threads real-time, its main thread, which takes every client's sound
# over the socket, only at a raised priority). Those are named but not held against the game; a server held up
# for more than three of the 21 seconds says nothing of the game, and the stretch is tried again (three in all).
touch "$E2E_TMP/slow"
for attempt in 1 2 3; do
  witness_start "$E2E_TMP/witness"
  python3 -c 'while True: pass' &
  BUSY_PID=$!
  from=$(now_ns)
  sleep 21
  to=$(now_ns)
  kill "$BUSY_PID"
  BUSY_PID=""
  witness_stop
  read -r holes longest shared shared_longest starved < <(record holes "$rec" "$from" "$to" "$E2E_TMP/witness")
  : "${starved:=0}"
  [ "$starved" -le 3000 ] && break
  echo "note: the server was held up for $starved ms of the 21 s (load $(cut -d' ' -f1-3 /proc/loadavg))"
done
rm -f "$E2E_TMP/slow"
heard=$(record loud "$rec" "$from" "$to")
witness_heard=$(record loud "$E2E_TMP/witness" "$from" "$to")
[ "$shared" = 0 ] || echo "note: $shared holes in the music (the longest $shared_longest ms) were the server's:" \
  "the witness had them too; $starved ms of holes in the witness in all"
if [ "$heard" -lt 15000 ] || [ "$witness_heard" -lt 15000 ]; then
  fail_case "only $heard ms of the 21 s with slowed swaps were heard from the game, $witness_heard from the witness"
elif [ "$starved" -gt 3000 ]; then
  fail_case "the server was held up for $starved ms of the 21 s in three tries: the machine is too busy"
elif [ "$holes" != 0 ]; then
  fail_case "$holes holes in the music with slowed swaps and a busy processor (the longest $longest ms)" \
    "$(cat "$E2E_TMP/game.out")"
else
  echo "ok: no hole of the game's own in $heard ms of music with slowed swaps and a busy processor"
fi

# Key to sound: the music paused (M), bombs dropped with the right Control key, each timed from its key. The
# witness plays meanwhile: a bomb during which the server was held up is set aside as the server's.
xdotool key m
sleep 1
witness_start "$E2E_TMP/witness"
(for _ in $(seq 18); do sleep 0.8; echo; done) | "$sound_probe" key Control_R 60 >"$E2E_TMP/bomb.times"
sleep 1
witness_stop
record onsets "$rec" "$E2E_TMP/reference.times" | grep -v none >"$E2E_TMP/reference.ms"
record onsets "$rec" "$E2E_TMP/bomb.times" "$E2E_TMP/witness" >"$E2E_TMP/bomb.all"
grep -v -e none -e server "$E2E_TMP/bomb.all" >"$E2E_TMP/bomb.ms"
held=$(grep -c server "$E2E_TMP/bomb.all")
[ "$held" = 0 ] || echo "note: $held bombs fell in a hold-up of the server (the witness had a hole): $(grep server \
  "$E2E_TMP/bomb.all" | cut -d' ' -f1 | paste -sd' ') ms; set aside"
reference=$(median <"$E2E_TMP/reference.ms")
bombs=$(median <"$E2E_TMP/bomb.ms")
slowest=$(sort -n "$E2E_TMP/bomb.ms" | tail -1)
echo "key to sound ($server): game $(sort -n "$E2E_TMP/bomb.ms" | sed -n '1p;$p' | paste -sd-) ms, median $bombs" \
  "($(wc -l <"$E2E_TMP/bomb.ms") bombs); reference client $(sort -n "$E2E_TMP/reference.ms" | sed -n '1p;$p' |
  paste -sd-) ms, median $reference"
if [ "$(wc -l <"$E2E_TMP/bomb.ms")" -lt 12 ] || [ "$(wc -l <"$E2E_TMP/reference.ms")" -lt 8 ]; then
  fail_case "too few sounds were found in the recording to measure the delay: $(wc -l <"$E2E_TMP/bomb.ms") of 18 bombs" \
    "(besides $held set aside), $(wc -l <"$E2E_TMP/reference.ms") of 16 clicks of the reference"
elif awk -v g="$bombs" -v r="$reference" -v s="$slowest" 'BEGIN {exit !(g - r <= 40 && s - r <= 80)}'; then
  echo "ok: effects are heard at most 40 ms (median) and 80 ms (slowest) after the reference"
else
  fail_case "effects come late: median $bombs ms and slowest $slowest ms against the reference's $reference ms"
fi

# Escape, Escape with the server stopped.
sound_server_signal STOP
sleep 1
end_game "a stopped sound server" keys
sound_server_signal CONT

# A terminate signal with the server stopped.
start_game heard
sound_server_signal STOP
sleep 1
end_game "a stopped sound server" TERM
sound_server_signal CONT

# The server restarted under a running game: one word about the lost device, then its sound back within 3 s,
# and the song where it stands by then: the place it had reached before the server went, and the time since.
start_game heard
xdotool key Return
sleep 0.3
xdotool key Return
sleep 10
gone=$(now_ns)
record_stop
sound_server_stop
sleep 1.5
sound_server_start "$server"
record_start "$rec.2"
back=$(now_ns)
sleep 5
back_after=$(record first "$rec.2" "$back")
said=$(grep -c "sound device was lost" "$E2E_TMP/game.out")
if [ "$said" != 1 ]; then
  fail_case "the lost sound device was mentioned $said times: $(cat "$E2E_TMP/game.out")"
elif [ "$back_after" = none ] || [ "$back_after" -gt 3000 ]; then
  fail_case "after the server came back the game's sound came after ${back_after} ms (3000 at most)"
else
  echo "ok: the lost device was said once; the sound was back $back_after ms after the server"
  # Seven seconds from a second after the sound's return, matched with the song's render at the place where the
  # seven seconds that ended a second before the server went were found, plus the time between the two.
  before=$((gone - 8000000000)) after=$((back + (back_after + 1000) * 1000000))
  python3 -c 'import sys, time; time.sleep(max(0, int(sys.argv[1]) - time.monotonic_ns()) / 1e9)' \
    $((after + 7300000000))
  record wav "$rec" "$before" $((before + 7000000000)) "$E2E_TMP/before.wav"
  record wav "$rec.2" "$after" $((after + 7000000000)) "$E2E_TMP/after.wav"
  for name in title_song game_song; do  # the first minute of each
    timidity -c "$freepats_cfg" -Ow -s 44100 -o - "$here/../../data/$name.mid" 2>/dev/null |
      head -c $((44100 * 4 * 60)) >"$E2E_TMP/$name.wav"
  done
  match() { python3 "$here/song_match.py" "$1" 0 7 "$E2E_TMP/game_song.wav" "$E2E_TMP/title_song.wav" - "${@:2}"; }
  if ! match "$E2E_TMP/before.wav" >"$E2E_TMP/before.match"; then
    fail_case "the song before the restart was not the game's: $(cat "$E2E_TMP/before.match")"
  else
    place=$(awk '/best at/ {print $(NF-3)}' "$E2E_TMP/before.match")
    at=$(awk -v p="$place" -v d=$((after - before)) 'BEGIN {printf "%.1f", p + d / 1e9}')
    if match "$E2E_TMP/after.wav" "$at" >"$E2E_TMP/after.match"; then
      echo "ok: after the restart the song stands where it should, $at s in ($place s before the server went)"
    else
      fail_case "after the restart the song does not stand where it should:" \
        "$(grep -e 'best at' -e 'at .* s into' -e FAIL "$E2E_TMP/after.match")"
    fi
  fi
fi
end_game "after a restart of the server" keys

# A busy device: named as busy, whether taken before the game's trial of it or only after.
for when in always late; do
  rm -f "$E2E_TMP/first-open"
  how=$when
  [ "$when" = late ] && how="late:$E2E_TMP/first-open"
  start_game quiet LD_PRELOAD="$E2E_TMP/slow_swap.so:$E2E_TMP/busy_device.so" BUSY_DEVICE=$how
  for _ in $(seq 50); do grep -q "playing without sound" "$E2E_TMP/game.out" && break; sleep 0.1; done
  if grep -qx "The sound device is busy (another program holds it); playing without sound." "$E2E_TMP/game.out"; then
    echo "ok: a device busy ($when) is named as busy"
  else
    fail_case "a device busy ($when) gave: $(cat "$E2E_TMP/game.out")"
  fi
  end_game "a busy device" keys
done

[ -n "${KEEP_GAME_OUT:-}" ] && cp "$E2E_TMP"/game.out "$E2E_TMP"/rec* "$KEEP_GAME_OUT"/ 2>/dev/null
[ "$failures" = 0 ] || e2e_fail "$failures cases failed"
echo "ok: all cases passed on $server"
