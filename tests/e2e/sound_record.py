"""Recordings of a sound server's monitor with the arrival time of each piece, and what they show.

  sound_record.py record OUT            reads 16-bit mono 48 kHz from standard input into OUT.raw and notes in
                                        OUT.idx, for every piece, the samples so far and the monotonic time in ns
  sound_record.py onsets OUT TIMES      for each time (ns, one a line) in the file TIMES: ms from it to the first
                                        sound in the recording after it (three times louder than the 20 ms
                                        before it), or "none" within 600 ms
  sound_record.py onsets OUT TIMES WITNESS
                                        the same, each followed by " server" where the recording WITNESS had a
                                        hole between the time and the sound (the server was held up)
  sound_record.py holes OUT FROM TO     silent runs of 15 ms or more between FROM and TO (ns): "COUNT LONGEST_MS"
  sound_record.py holes OUT FROM TO WITNESS
                                        the same, but holes that the recording WITNESS has at the same time are
                                        the server's and counted apart: "COUNT LONGEST_MS SHARED SHARED_LONGEST_MS
                                        WITNESS_HOLES_MS"
  sound_record.py loud OUT FROM TO      ms of sound (50 ms windows louder than -50 dBFS) between FROM and TO (ns)
  sound_record.py first OUT FROM        ms from FROM (ns) to the first such window, or "none"
  sound_record.py wav OUT FROM TO FILE  writes what was played between FROM and TO (ns) to FILE as a WAV
"""
import array
import bisect
import os
import sys
import time
import wave

RATE = 48000


def record(out):
    with open(out + ".raw", "wb") as raw, open(out + ".idx", "w") as idx:
        total = 0
        while True:
            piece = os.read(0, 1920)
            if not piece:
                break
            stamp = time.monotonic_ns()
            raw.write(piece)
            total += len(piece) // 2
            idx.write(f"{total} {stamp}\n")
            idx.flush()
            raw.flush()


def load(out):
    samples = array.array("h")
    with open(out + ".raw", "rb") as raw:
        data = raw.read()
    samples.frombytes(data[: len(data) // 2 * 2])
    marks = []
    with open(out + ".idx") as idx:
        for line in idx:
            parts = line.split()
            if len(parts) == 2 and int(parts[0]) <= len(samples):
                marks.append((int(parts[0]), int(parts[1])))
    return samples, marks


def time_of(marks, index):
    """Monotonic time (ns) at which sample index was played. A piece arrives some time after its last sample
    was played, never before; counted back from the pieces that came soon after (within two seconds), the
    earliest arrival gives the tightest bound, whatever the delays of a busy machine added to the others."""
    best = None
    for count, stamp in marks[bisect.bisect_left(marks, (index, -1)):]:
        if count > index + 2 * RATE:
            break
        t = stamp - (count - index) * 1000000000 // RATE
        best = t if best is None else min(best, t)
    return best if best is not None else marks[-1][1]


def sample_at(marks, ns):
    """Index of the first sample played at or after the monotonic time ns."""
    lo, hi = 0, marks[-1][0] if marks else 0
    while lo < hi:
        mid = (lo + hi) // 2
        if time_of(marks, mid) < ns:
            lo = mid + 1
        else:
            hi = mid
    return lo


def onsets(out, times_file, witness=None):
    samples, marks = load(out)
    # With a witness, a sound that a hold-up of the server may have delayed (the witness had a hole between the
    # time and the sound, or within 600 ms when none came) is marked "server".
    stalls = silent_runs(witness, marks[0][1], marks[-1][1]) if witness else []
    for line in open(times_file):
        if not line.strip():
            continue
        t = int(line)
        start = sample_at(marks, t)
        # Sound already playing at the time (a note's tail) raises the bar: the onset is what rises above it.
        bar = max([600] + [3 * abs(x) for x in samples[max(0, start - RATE // 50):start]])
        found = None
        for i in range(start, min(len(samples), start + RATE * 6 // 10)):
            if abs(samples[i]) > bar:
                found = i
                break
        heard = None if found is None else time_of(marks, found)
        until = heard if heard is not None else t + 600000000
        held = any(s - 30000000 <= until and t <= e + 30000000 for s, e in stalls)
        print(("none" if heard is None else f"{(heard - t) / 1e6:.1f}") + (" server" if held else ""))


def silent_runs(out, start_ns, end_ns):
    """The silent runs of 15 ms or more between start_ns and end_ns: (start, end) in monotonic ns each."""
    samples, marks = load(out)
    a, b = sample_at(marks, start_ns), sample_at(marks, end_ns)
    runs, run = [], 0
    for i in range(a, min(b, len(samples))):
        if abs(samples[i]) <= 2:
            run += 1
            continue
        if run >= RATE * 15 // 1000:
            if os.environ.get("HOLES_VERBOSE"):
                edge = max(abs(x) for x in samples[max(0, i - run - 48):i - run])
                print(f"  {out}: hole at {(i - run - a) / RATE:.3f} s, {run * 1000 // RATE} ms, edge {edge}",
                      file=sys.stderr)
            runs.append((time_of(marks, i - run), time_of(marks, i)))
        run = 0
    return runs


def holes(out, start_ns, end_ns, witness=None):
    """Prints the count of holes and the longest (ms). With a witness (a recording of another client that played
    at the same time through the same server), holes that the witness has too, within 30 ms, are the server's:
    they are counted apart, and the witness's own holes added up."""
    runs = silent_runs(out, start_ns, end_ns)
    longest = lambda spans: max((int((e - s) / 1e6) for s, e in spans), default=0)
    if witness is None:
        print(len(runs), longest(runs))
        return
    theirs = silent_runs(witness, start_ns, end_ns)
    slack = 30000000
    shared = [r for r in runs if any(s - slack <= r[1] and r[0] <= e + slack for s, e in theirs)]
    own = [r for r in runs if r not in shared]
    print(len(own), longest(own), len(shared), longest(shared), sum(int((e - s) / 1e6) for s, e in theirs))


def loud_windows(samples, a, b):
    """Start of each 50 ms window from sample a to b that is louder than -50 dBFS."""
    w = RATE // 20
    for i in range(a, b - w + 1, w):
        if sum(x * x for x in samples[i:i + w]) / w > (32768 * 10 ** (-50 / 20)) ** 2:
            yield i


def loud(out, start_ns, end_ns):
    samples, marks = load(out)
    a, b = sample_at(marks, start_ns), min(sample_at(marks, end_ns), len(samples))
    print(50 * sum(1 for _ in loud_windows(samples, a, b)))


def first(out, start_ns):
    samples, marks = load(out)
    for i in loud_windows(samples, sample_at(marks, start_ns), len(samples)):
        print(f"{(time_of(marks, i) - start_ns) / 1e6:.0f}")
        return
    print("none")


def to_wav(out, start_ns, end_ns, path):
    samples, marks = load(out)
    a, b = sample_at(marks, start_ns), min(sample_at(marks, end_ns), len(samples))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(samples[a:b].tobytes())


if __name__ == "__main__":
    what = sys.argv[1]
    if what == "record":
        record(sys.argv[2])
    elif what == "onsets":
        onsets(sys.argv[2], sys.argv[3], *sys.argv[4:5])
    elif what == "holes":
        holes(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), *sys.argv[5:6])
    elif what == "loud":
        loud(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]))
    elif what == "first":
        first(sys.argv[2], int(sys.argv[3]))
    elif what == "wav":
        to_wav(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), sys.argv[5])
