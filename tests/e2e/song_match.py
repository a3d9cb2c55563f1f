#!/usr/bin/env python3
"""Tells which song a stretch of captured sound plays, and whether its notes keep the song's time.

song_match.py CAPTURE.wav FROM TO EXPECTED.wav OTHER.wav BPM
CAPTURE is the game's output caught by the ALSA file plug-in (sound_capture.sh): 16-bit, or the 32-bit floats
that Wine's mixer hands over; FROM and TO are seconds into it. EXPECTED and OTHER are renders of the song that
should be heard and of the other one, each from its start. The stretch's pitch classes, per half second, are
matched with each render at the one offset that fits best (searched over the render's first 20 s), each half
second then within 0.1 s of its place, so that notes out of time match badly. Unless BPM is "-", its onsets
must also lie on a sixteenth-note grid of BPM beats a minute. Prints the figures, and where in the expected
render the stretch fits best; status 1 when the stretch is silent, or does not follow the expected song clearly
better than the other, in time.

song_match.py CAPTURE FROM TO EXPECTED OTHER BPM AT
The same, and the stretch must also fit the expected render within 0.5 s of AT seconds into it as well as it
fits anywhere (within 0.02 of the best cosine, as a song repeats itself): the song is heard where it should
stand, not from its top nor late.
"""
import array
import cmath
import math
import struct
import sys
import wave


def read_capture(path):
    """The capture as one mono list of signed values on a 16-bit scale around 0, and its frame rate."""
    data = open(path, "rb").read()
    if len(data) < 44 or data[:4] != b"RIFF":
        sys.exit("FAIL: the capture has no WAV header")
    channels, rate = struct.unpack("<HI", data[22:28])
    bits = struct.unpack("<H", data[34:36])[0]
    body = data[44:]
    if bits == 32:
        # Wine's mixer hands ALSA 32-bit floats (full scale 1.0), whatever format tag the file plug-in writes.
        floats = array.array("f", body[:len(body) // 4 * 4])
        if sys.byteorder != "little":
            floats.byteswap()
        if any(abs(v) > 4 for v in floats[::97]):
            sys.exit("FAIL: a 32-bit capture that is not floating point")
        centred = [v * 32768 for v in floats]
    else:
        values = array.array("H", body[:len(body) // 2 * 2])
        if sys.byteorder != "little":
            values.byteswap()
        # The zero line: offset binary keeps the values around 32768, signed data (read unsigned) near 0 and 65535.
        sample = values[::97]
        unsigned = sum(1 for v in sample if 16384 <= v < 49152) > len(sample) / 2
        centred = [v - 32768 for v in values] if unsigned else [v - 65536 if v >= 32768 else v for v in values]
    mono = [sum(centred[i:i + channels]) / channels for i in range(0, len(centred) - channels + 1, channels)]
    print(f"capture: {channels} channels, {rate} Hz, {bits}-bit, {len(mono) / rate:.2f} s")
    return mono, rate


def read_render(path, seconds):
    with wave.open(path) as w:
        rate, channels = w.getframerate(), w.getnchannels()
        frames = array.array("h", w.readframes(int(seconds * rate)))
    if sys.byteorder != "little":
        frames.byteswap()
    return [sum(frames[i:i + channels]) / channels for i in range(0, len(frames), channels)], rate


def chroma(mono, rate, start, seconds, window=0.5, hop=0.5):
    """Energy of each of the twelve pitch classes (notes A2 to E6), per window, as unit vectors."""
    step = 8
    low_rate = rate / step
    out, t = [], start
    while t + window <= start + seconds + 1e-9:
        a, b = int(t * rate), int((t + window) * rate)
        seg = [sum(mono[i:i + step]) / step for i in range(a, b - step + 1, step)]
        classes = [0.0] * 12
        for note in range(45, 89):
            k = 2 * math.cos(2 * math.pi * 440 * 2 ** ((note - 69) / 12) / low_rate)
            s1 = s2 = 0.0
            for x in seg:
                s1, s2 = x + k * s1 - s2, s1
            classes[note % 12] += s1 * s1 + s2 * s2 - k * s1 * s2
        norm = math.sqrt(sum(c * c for c in classes)) or 1.0
        out.append([c / norm for c in classes])
        t += hop
    return out


HOP = 0.005


def onset_strength(mono, rate):
    """Rises of the loudness in decibels from one 5 ms step to the next. The loudness is taken over 20 ms,
    longer than the period of a low bass note, so a held note's own waves do not read as onsets."""
    n, w = int(HOP * rate), int(0.02 * rate)
    sums = [0.0]
    for x in mono:
        sums.append(sums[-1] + x * x)
    level = [10 * math.log10((sums[i + w] - sums[i]) / w + 1.0) for i in range(0, len(mono) - w + 1, n)]
    return [0.0] + [max(0.0, level[i] - level[i - 1]) for i in range(1, len(level))]


def grid_fit(onsets, bpm):
    """How well the onsets line up on a sixteenth-note grid of bpm beats a minute: 1 perfectly, 0 not at all."""
    period = 60.0 / bpm / 4 / HOP
    z = sum(w * cmath.exp(2j * math.pi * n / period) for n, w in enumerate(onsets) if w > 0)
    return abs(z) / (sum(onsets) or 1.0)


def fits(heard, render, rate):
    """Mean cosine of the heard windows with the render's, at each render offset: (cosine, offset in seconds)."""
    fine = chroma(render, rate, 0.0, len(render) / rate - 0.6, hop=0.1)
    out = []
    for offset in range(0, max(1, len(fine) - 5 * len(heard))):
        sims = []
        for w, h in enumerate(heard):
            around = fine[max(0, offset + 5 * w - 1):offset + 5 * w + 2]
            sims.append(max((sum(x * y for x, y in zip(h, r)) for r in around), default=0.0))
        out.append((sum(sims) / len(sims), offset / 10))
    return out


def main():
    capture, start, end, expected, other, bpm = sys.argv[1:7]
    at = float(sys.argv[7]) if len(sys.argv) > 7 else None
    mono, rate = read_capture(capture)
    a, b = int(float(start) * rate), int(float(end) * rate)
    part = mono[a:b]
    if len(part) < rate * 2:
        sys.exit(f"FAIL: the capture holds {len(mono) / rate:.1f} s, too little for {start}..{end} s")
    rms = math.sqrt(sum(x * x for x in part) / len(part))
    print(f"{start}..{end} s of the capture: rms {rms:.0f} of 32768")
    if rms < 300:
        sys.exit("FAIL: the stretch is (nearly) silent")
    heard = chroma(part, rate, 0.0, len(part) / rate - 0.5)
    fitted = []
    searched = max(20.0, at + 5 if at is not None else 0)
    for path in (expected, other):
        render, render_rate = read_render(path, searched + len(part) / rate)
        fitted.append(fits(heard, render, render_rate))
    (score, place), (other_score, _) = max(fitted[0]), max(fitted[1])
    print(f"notes against the expected song: {score:.2f}, against the other: {other_score:.2f}")
    print(f"the stretch fits the expected song best at {place:.1f} s into it")
    failures = []
    if score < 0.6 or score < other_score + 0.15:
        failures.append("the notes heard are not clearly the expected song's, in its time")
    if at is not None:
        # A song repeats itself: a place that fits as well, within what tells two takes of one bar apart, will do.
        there = max((s for s, o in fitted[0] if abs(o - at) <= 0.5), default=0.0)
        print(f"at {at:.1f} s into it: {there:.2f}")
        if there < score - 0.02:
            failures.append(f"the song stands at {place:.1f} s, not at {at:.1f} s")
    if bpm != "-":
        onsets = onset_strength(part, rate)
        fit, best = max((grid_fit(onsets, q / 4), q / 4) for q in range(400, 801))
        print(f"onsets fit a sixteenth grid of {best:.2f} beats a minute best (fit {fit:.2f})")
        if abs(best - float(bpm)) > 2 or fit < 0.2:
            failures.append(f"the onsets keep {best:.2f} beats a minute, not {bpm}")
    for f in failures:
        print("FAIL: " + f)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
