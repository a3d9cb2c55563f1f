# Shared helpers of the end-to-end sound tests: the game's output captured to a file at real-time pace.
# Source it after xserver.sh. It writes the pacer into $E2E_TMP and makes a private HOME there.
#
# How the sound is caught without a sound card: the private HOME holds an .asoundrc that turns ALSA's
# default device into the "file" plugin in front of the "null" device. The library's ALSA driver
# autodetects that device and writes everything it mixes through it. The null device takes data as
# fast as it comes: into a plain file the mixer ran about 2.2 times faster than real time, in bursts
# a quarter of a second long, while the music's notes come on the library's real-time timer. So the
# file plugin writes into a pipe of one page instead, read by a small pacer that passes the stream
# on at the byte rate named in the stream's own WAV header: the mixer then works one fragment at a
# time in real time and the capture's time line is the game's (onsets fall within about 10 ms of
# the song's sixteenth-note grid).
#
# What a capture is (seen with liballegro4.4 4.4.3.1 and alsa-lib 1.2.8): a WAV header from the file
# plugin saying 16-bit, 2 channels, 44100 frames a second (its length fields stay unset: a pipe cannot
# be rewound), then little-endian 16-bit frames whose values are offset binary (unsigned, silence at
# 0x8000), although the header's format tag says signed PCM. Readers find the zero line from the data.

capture_python=/usr/bin/python3
capture_home="$E2E_TMP/home"
mkdir -p "$capture_home"

# The pacer: copies its input to the file $1 no faster than the byte rate in the input's WAV header.
# Its pipe is shrunk to one page, so the mixer can never be more than a fragment or two ahead of it.
# At the end it writes to $1.timing the seconds of sound passed on and the seconds it took: a mixer
# starved of processor time falls behind, and its capture no longer keeps the music's time.
cat >"$E2E_TMP/pacer.py" <<'PY'
import fcntl, os, struct, sys, time
try:
    fcntl.fcntl(0, getattr(fcntl, "F_SETPIPE_SZ", 1031), 4096)
except OSError:
    pass
out = open(sys.argv[1], "wb")
header = b""
while len(header) < 44:
    piece = os.read(0, 44 - len(header))
    if not piece:
        break
    header += piece
out.write(header)
rate = struct.unpack("<I", header[28:32])[0] if len(header) == 44 else 176400
start, done = time.monotonic(), 0
while True:
    chunk = os.read(0, 4096)
    if not chunk:
        break
    out.write(chunk)
    done += len(chunk)
    ahead = done / rate - (time.monotonic() - start)
    if ahead > 0.005:
        time.sleep(ahead)
out.close()
with open(sys.argv[1] + ".timing", "w") as timing:
    timing.write(f"{done / rate:.3f} {time.monotonic() - start:.3f}\n")
PY

# Points ALSA's default device of the private HOME at the file $1, through the pacer.
capture_to() {
  rm -f "$1" "$1.timing"
  cat >"$capture_home/.asoundrc" <<CONF
pcm.!default { type file; slave.pcm "null"; file "|$capture_python $E2E_TMP/pacer.py $1"; format "wav" }
CONF
}

# Waits for the pacer of the capture $1 to finish; sets capture_sound_s and capture_took_s from its timing.
capture_timing() {
  for _ in $(seq 50); do [ -s "$1.timing" ] && break; sleep 0.1; done
  read -r capture_sound_s capture_took_s <"$1.timing" || return 1
}

# 0 when the capture $1 kept up with real time (its sound lasts as long as it took, within 0.3 s).
capture_kept_pace() {
  capture_timing "$1" || return 1
  "$capture_python" -c 'import sys; sys.exit(0 if float(sys.argv[1]) >= float(sys.argv[2]) - 0.3 else 1)' \
    "$capture_sound_s" "$capture_took_s"
}
