#!/usr/bin/python3
"""Measures the songs' mix: layer balance and loop seam on timidity renders, and full-scale samples in captures.

Usage:
  measure_mix.py balance SONG.mid [--sections-from OTHER.mid] [--check]
      Renders every channel alone and the whole mix (timidity, the freepats set), and prints for each
      channel the median of its level against the whole mix's, in half-second windows where the
      channel plays, over the song and per section (the song's marker events name the sections;
      --sections-from takes them from another file with the same timeline). With --check it exits
      with 1 when a melodic channel lies more than 12 dB under the mix or the drums less than 6 dB.
  measure_mix.py seam SONG.mid [--check]
      Renders the song twice in a row and compares the loudness of its last second with the first
      second after the jump back; lists the bars around the jump that have no drum stroke, and the
      longest gap between drum strokes there. With --check it exits with 1 when the two seconds lie
      more than 6 dB apart or a bar within four of the seam has no drum stroke.
  measure_mix.py loudest SONG.mid OUTDIR [--count N]
      Finds the N loudest bars of the song (3 by default; by the whole mix's render, one per section at
      most when the song names its sections) and writes each as OUTDIR/loud-K.mid: the channels' state at
      the bar before it, that bar as a lead-in, then the loud bar. Prints one line per file: its name, the
      second the loud bar starts in it and its length, and where the bar lies in the song.
  measure_mix.py capture WAV [--max-full-scale N] [--loop SECONDS]
      Counts the samples at full scale in a capture of the game's output (16-bit WAV from ALSA's file
      plugin; the zero line is found from the data), per channel and per 5 s window, and prints the
      peak. With --max-full-scale it exits with 1 when more are found. With --loop, the length of the
      song heard from the capture's first sound, it also compares the loudness of the second before
      the song starts again with the second after, and exits with 1 when they lie more than 6 dB apart.

Renders are kept in a cache folder (MEASURE_MIX_CACHE, default /tmp/measure-mix-UID) keyed by the
MIDI bytes, so a second run over the same song is quick.
"""
import array
import hashlib
import math
import os
import statistics
import struct
import subprocess
import sys
import warnings

with warnings.catch_warnings():
    warnings.simplefilter('ignore', DeprecationWarning)
    import audioop

import mido

FREEPATS_CFG = '/etc/timidity/freepats.cfg'
RATE = 44100
WINDOW = 0.5            # seconds per level window
DRUMS = 9               # the percussion channel, counted from 0
SILENT_DB = -70.0       # a solo window below this counts as silent
BEAT = {35, 36, 37, 38, 39, 40, 41, 43, 45, 47, 48, 50}   # kicks, snares, clap and toms: the beat


# ---------------------------------------------------------------------------------------------
# Renders

def cache_dir():
    path = os.environ.get('MEASURE_MIX_CACHE', '/tmp/measure-mix-%d' % os.getuid())
    os.makedirs(path, exist_ok=True)
    return path


def render(mid, label):
    """Mono 16-bit samples of a MidiFile rendered by timidity with freepats, cached by content."""
    tmp_mid = os.path.join(cache_dir(), 'in-%d.mid' % os.getpid())
    mid.save(tmp_mid)
    key = hashlib.sha1(open(tmp_mid, 'rb').read()).hexdigest()[:16]
    wav = os.path.join(cache_dir(), key + '.wav')
    if not os.path.isfile(wav):
        r = subprocess.run(['nice', '-n', '10', 'timidity', '-c', FREEPATS_CFG, '--preserve-silence', '-OwM', '-s', str(RATE),
                            '-o', wav + '.tmp', tmp_mid], capture_output=True, text=True)
        if r.returncode != 0 or not os.path.isfile(wav + '.tmp'):
            sys.exit('measure_mix.py: timidity could not render %s: %s' % (label, r.stderr[-300:]))
        os.replace(wav + '.tmp', wav)
    os.remove(tmp_mid)
    with open(wav, 'rb') as f:
        data = f.read()
    pos = data.find(b'data') + 8
    return data[pos:]


def only_channel(mid, ch):
    """A copy of the song in which only channel ch strikes notes (every other event kept)."""
    out = mido.MidiFile(type=0, ticks_per_beat=mid.ticks_per_beat)
    track = mido.MidiTrack()
    pending = 0
    for msg in mid.tracks[0]:
        if msg.type in ('note_on', 'note_off') and msg.channel != ch:
            pending += msg.time
            continue
        track.append(msg.copy(time=msg.time + pending))
        pending = 0
    out.tracks.append(track)
    return out


def twice(mid):
    """The song played twice in a row, as the game's loop plays it."""
    out = mido.MidiFile(type=0, ticks_per_beat=mid.ticks_per_beat)
    body = [m for m in mid.tracks[0] if m.type != 'end_of_track']
    end = mid.tracks[0][-1]
    track = mido.MidiTrack(body + [body[0].copy(time=body[0].time + end.time)] + body[1:]
                           + [end.copy()])
    out.tracks.append(track)
    return out


def levels(samples, window=WINDOW):
    """Loudness in dBFS of each window of mono 16-bit samples."""
    n = int(window * RATE) * 2
    out = []
    for i in range(0, len(samples) - n + 1, n):
        rms = audioop.rms(samples[i:i + n], 2)
        out.append(20 * math.log10(max(rms, 0.5) / 32768))
    return out


# ---------------------------------------------------------------------------------------------
# The song's timeline

def seconds_map(mid):
    """A function from ticks to seconds, following the song's tempo events."""
    points, tick, sec, tempo = [(0, 0.0, 500000)], 0, 0.0, 500000
    for msg in mid.tracks[0]:
        tick += msg.time
        if msg.type == 'set_tempo':
            sec = points[-1][1] + mido.tick2second(tick - points[-1][0], mid.ticks_per_beat,
                                                   points[-1][2])
            points.append((tick, sec, msg.tempo))

    def to_seconds(t):
        p = [p for p in points if p[0] <= t][-1]
        return p[1] + mido.tick2second(t - p[0], mid.ticks_per_beat, p[2])
    return to_seconds


def events(mid):
    """(tick, message) of every event of the song's one track."""
    tick, out = 0, []
    for msg in mid.tracks[0]:
        tick += msg.time
        out.append((tick, msg))
    return out


def note_spans(mid):
    """Per channel, the (start, end) seconds of each note."""
    sec = seconds_map(mid)
    open_notes, spans = {}, {}
    for tick, msg in events(mid):
        if msg.type == 'note_on' and msg.velocity:
            open_notes[(msg.channel, msg.note)] = tick
        elif msg.type in ('note_on', 'note_off') and (msg.channel, msg.note) in open_notes:
            start = open_notes.pop((msg.channel, msg.note))
            spans.setdefault(msg.channel, []).append((sec(start), sec(tick)))
    return spans


def busy_windows(spans, count):
    """Indexes of the windows in which notes sound at least half the time."""
    cover = [0.0] * count
    for s, e in spans:
        w = int(s / WINDOW)
        while w < count and w * WINDOW < e:
            lo, hi = max(s, w * WINDOW), min(e, (w + 1) * WINDOW)
            cover[w] += max(0.0, hi - lo)
            w += 1
    return {w for w in range(count) if cover[w] >= WINDOW / 2}


def sections(mid):
    """(name, start s, end s) of each section named by a marker event, in order."""
    sec = seconds_map(mid)
    marks = [(sec(t), m.text) for t, m in events(mid) if m.type == 'marker']
    end = sec(events(mid)[-1][0])
    if not marks:
        return [('song', 0.0, end)]
    out = []
    for i, (s, name) in enumerate(marks):
        out.append((name, s, marks[i + 1][0] if i + 1 < len(marks) else end))
    return out


def instrument_names():
    """Program number (from 0) to a short patch name from the freepats config."""
    names = {}
    section = None
    try:
        for line in open(FREEPATS_CFG):
            words = line.split('#')[0].split()
            if not words:
                continue
            if words[0] in ('bank', 'drumset'):
                section = words[0] if words[1:2] == ['0'] else None
            elif section == 'bank' and words[0].isdigit() and len(words) > 1:
                names[int(words[0])] = os.path.basename(words[1]).split('.')[0][4:]
    except OSError:
        pass
    return names


def channel_names(mid):
    names = instrument_names()
    out = {DRUMS: 'drums'}
    for _, msg in events(mid):
        if msg.type == 'program_change' and msg.channel not in out:
            out[msg.channel] = names.get(msg.program, 'program %d' % msg.program)
    return out


# ---------------------------------------------------------------------------------------------
# Commands

def balance(path, sections_from=None, check=False):
    mid = mido.MidiFile(path)
    parts = sections(mido.MidiFile(sections_from) if sections_from else mid)
    mix = levels(render(mid, 'the whole mix'))
    spans = note_spans(mid)
    names = channel_names(mid)
    print('%s: whole mix median %.1f dBFS, loudest half second %.1f dBFS'
          % (os.path.basename(path), statistics.median(mix), max(mix)))
    print('%-4s %-22s %8s %8s  %s' % ('ch', 'instrument', 'median', 'windows',
                                      'per section (median dB against the mix)'))
    misses = []
    for ch in sorted(spans):
        solo = levels(render(only_channel(mid, ch), 'channel %d' % (ch + 1)))
        n = min(len(solo), len(mix))
        busy = [w for w in sorted(busy_windows(spans[ch], n)) if solo[w] > SILENT_DB]
        if not busy:
            continue
        diff = {w: solo[w] - mix[w] for w in busy}
        med = statistics.median(diff.values())
        per = []
        for name, s, e in parts:
            ws = [d for w, d in diff.items() if s <= w * WINDOW < e]
            if len(ws) >= 4:        # at least two seconds of it
                per.append((statistics.median(ws), name))
        worst = min(per) if per else (med, '-')
        print('%-4d %-22s %+7.1f %8d  %s' % (ch + 1, names.get(ch, '?')[:22], med, len(busy),
                                           ', '.join('%s %+.0f' % (nm, v) for v, nm in per)))
        if ch == DRUMS:
            if med > -6:
                misses.append('drums only %.1f dB under the mix' % -med)
        elif worst[0] < -12:
            misses.append('channel %d (%s) %.1f dB under the mix in %s'
                          % (ch + 1, names.get(ch, '?'), -worst[0], worst[1]))
    for m in misses:
        print('MISS: ' + m)
    return 1 if check and misses else 0


def seam(path, check=False):
    mid = mido.MidiFile(path)
    sec = seconds_map(mid)
    length = sec(events(mid)[-1][0])
    fine = levels(render(twice(mid), 'the song twice'), window=0.1)
    cut = int(round(length / 0.1))

    def loudness(a, b):
        vals = [10 ** (v / 10) for v in fine[a:b]]
        return 10 * math.log10(sum(vals) / len(vals))
    before, after = loudness(cut - 10, cut), loudness(cut, cut + 10)
    print('%s: loop of %.1f s; last second %.1f dBFS, first second after the seam %.1f dBFS '
          '(%.1f dB apart)' % (os.path.basename(path), length, before, after, abs(before - after)))
    print('  half seconds either side: %.1f and %.1f dBFS' % (loudness(cut - 5, cut), loudness(cut, cut + 5)))
    steps = ' '.join('%.0f' % v for v in fine[cut - 20:cut + 20])
    print('  loudness in 0.1 s steps from 2 s before to 2 s after the seam: ' + steps)

    # Beats: kick, snare and tom strokes, in bars of the last time signature, 4 bars either side of the seam.
    sigs = [(t, m) for t, m in events(mid) if m.type == 'time_signature']
    bar = sigs[-1][1].numerator * mid.ticks_per_beat * 4 // sigs[-1][1].denominator
    end = events(mid)[-1][0]
    strokes = sorted(t for t, m in events(mid)
                     if m.type == 'note_on' and m.velocity and m.channel == DRUMS and m.note in BEAT)
    empty = []
    for k in range(-4, 4):
        lo = end + k * bar if k < 0 else k * bar
        if not any(lo <= t < lo + bar for t in strokes):
            empty.append('%s bar %d' % ('last' if k < 0 else 'first', -k if k < 0 else k + 1))
    gap = (length - sec(strokes[-1])) + sec(strokes[0]) if strokes else float('inf')
    print('  bars without a beat (kick, snare or tom) within four of the seam: %s; the beat pauses '
          '%.2f s across the seam (last stroke %.2f s before it, first %.2f s after)'
          % (', '.join(empty) or 'none', gap, length - sec(strokes[-1]) if strokes else 0,
             sec(strokes[0]) if strokes else 0))
    ok = abs(before - after) <= 6 and not empty
    return 1 if check and not ok else 0


def bar_starts(mid):
    """Ticks of every bar line, following the time signatures; the last entry is the song's end."""
    sigs = [(t, m) for t, m in events(mid) if m.type == 'time_signature'] or \
        [(0, mido.MetaMessage('time_signature', numerator=4, denominator=4))]
    end = events(mid)[-1][0]
    out = []
    for i, (t, m) in enumerate(sigs):
        stop = sigs[i + 1][0] if i + 1 < len(sigs) else end
        bar = m.numerator * mid.ticks_per_beat * 4 // m.denominator
        out.extend(range(t, stop, bar))
    return out + [end]


def excerpt(mid, start, stop):
    """The ticks start..stop of the song as a song of its own, every channel set up as it was at start."""
    state, sounding, body = {}, {}, []
    for tick, msg in events(mid):
        if msg.type == 'end_of_track':
            continue
        if tick < start:
            if msg.type == 'program_change':
                state[('program', msg.channel)] = msg
            elif msg.type == 'control_change':
                state[('cc', msg.channel, msg.control)] = msg
            elif msg.type in ('set_tempo', 'time_signature'):
                state[msg.type] = msg
            elif msg.type == 'note_on' and msg.velocity:
                sounding[(msg.channel, msg.note)] = msg
            elif msg.type in ('note_on', 'note_off'):
                sounding.pop((msg.channel, msg.note), None)
        elif tick < stop:
            body.append((tick - start, msg))
    head = [m for k, m in state.items() if k[0] in ('set_tempo', 'time_signature', 'program')] + \
        [m for k, m in state.items() if k[0] == 'cc'] + list(sounding.values())
    timed = [(0, m) for m in head] + body
    still = {}
    for tick, msg in timed:
        if msg.type == 'note_on' and msg.velocity:
            still[(msg.channel, msg.note)] = msg
        elif msg.type in ('note_on', 'note_off'):
            still.pop((msg.channel, msg.note), None)
    timed += [(stop - start, m.copy(velocity=0)) for m in still.values()]
    track, now = mido.MidiTrack(), 0
    for tick, msg in timed:
        track.append(msg.copy(time=tick - now))
        now = tick
    track.append(mido.MetaMessage('end_of_track', time=stop - start - now))
    out = mido.MidiFile(type=0, ticks_per_beat=mid.ticks_per_beat)
    out.tracks.append(track)
    return out


def loudest(path, outdir, count=3):
    mid = mido.MidiFile(path)
    sec = seconds_map(mid)
    mix = render(mid, 'the whole mix')
    bars = bar_starts(mid)
    parts = sections(mid)
    ranked = []
    for a, b in zip(bars, bars[1:]):
        lo, hi = int(sec(a) * RATE) * 2, int(sec(b) * RATE) * 2
        rms = audioop.rms(mix[lo:hi], 2) if hi > lo else 0
        part = next((name for name, s, e in parts if s <= sec(a) < e), '')
        ranked.append((rms, a, b, part))
    ranked.sort(reverse=True)
    os.makedirs(outdir, exist_ok=True)
    chosen, used = [], set()
    for rms, a, b, part in ranked:
        if len(chosen) == count:
            break
        if a == 0 or (len(parts) > 1 and part in used):
            continue
        used.add(part)
        chosen.append((rms, a, b, part))
    for k, (rms, a, b, part) in enumerate(chosen):
        lead = bars[bars.index(a) - 1]
        name = os.path.join(outdir, 'loud-%d.mid' % (k + 1))
        excerpt(mid, lead, b).save(name)
        print('%s %.3f %.3f  bar at %.1f s of the song (%s), %.1f dBFS in the render'
              % (name, sec(a) - sec(lead), sec(b) - sec(a), sec(a), part or 'song',
                 20 * math.log10(max(rms, 1) / 32768)))
    return 0


def read_capture(path):
    """(values per channel as signed ints around 0, channels, rate) of a captured WAV."""
    data = open(path, 'rb').read()
    if len(data) < 44 or data[:4] != b'RIFF':
        sys.exit('measure_mix.py: %s has no WAV header' % path)
    channels, rate = struct.unpack('<HI', data[22:28])
    bits = struct.unpack('<H', data[34:36])[0]
    if bits != 16:
        sys.exit('measure_mix.py: %s is %d-bit, expected 16' % (path, bits))
    pos = data.find(b'data', 36) + 8 if data.find(b'data', 36) >= 0 else 44
    values = array.array('H', data[pos:pos + (len(data) - pos) // 2 * 2])
    if sys.byteorder != 'little':
        values.byteswap()
    # Offset binary keeps values around 0x8000, signed data (read unsigned) near 0 and 0xffff.
    probe = values[::97]
    unsigned = sum(1 for v in probe if 16384 <= v < 49152) > len(probe) / 2
    return values, channels, rate, unsigned


def capture(path, max_full=None, loop=None):
    values, channels, rate, unsigned = read_capture(path)
    if unsigned:
        top, bottom = 0xffff, 0x0000
    else:
        top, bottom = 0x7fff, 0x8000
    frames = len(values) // channels
    print('%s: %.1f s, %d channels, %s' % (os.path.basename(path), frames / rate, channels,
                                          'offset binary' if unsigned else 'signed'))
    total = 0
    for c in range(channels):
        v = values[c::channels]
        full = v.count(top) + v.count(bottom)
        total += full
        peak = max(abs(x - 0x8000) if unsigned else abs(x - 65536 if x >= 32768 else x) for x in v) \
            if len(v) else 0
        print('  channel %d: %d samples at full scale, peak %.2f dBFS'
              % (c + 1, full, 20 * math.log10(max(peak, 1) / 32768)))
    per = []
    step = 5 * rate * channels
    for i in range(0, len(values), step):
        v = values[i:i + step]
        per.append(v.count(top) + v.count(bottom))
    print('  full-scale samples per 5 s window: ' + ' '.join(str(x) for x in per))
    print('  total: %d samples at full scale' % total)
    failed = max_full is not None and total > max_full
    if loop is not None:
        raw = values.tobytes()
        if unsigned:
            raw = audioop.bias(raw, 2, -32768)
        mono = audioop.tomono(raw, 2, 0.5, 0.5) if channels == 2 else raw
        first = next((i for i in range(0, len(mono) // 2, 64)
                      if abs(audioop.getsample(mono, 2, i)) > 500), None)
        seam_at = first + int(loop * rate) if first is not None else None
        if seam_at is None or (seam_at + rate) * 2 > len(mono):
            print('  the capture does not reach one second past the loop\'s seam')
            return 1

        def loudness(a, b):
            return 20 * math.log10(max(audioop.rms(mono[a * 2:b * 2], 2), 0.5) / 32768)
        before, after = loudness(seam_at - rate, seam_at), loudness(seam_at, seam_at + rate)
        print('  loop seam at %.2f s: last second %.1f dBFS, first second after it %.1f dBFS (%.1f dB apart)'
              % (seam_at / rate, before, after, abs(before - after)))
        failed = failed or abs(before - after) > 6
    return 1 if failed else 0


def main(argv):
    if len(argv) < 3 or argv[1] not in ('balance', 'seam', 'loudest', 'capture'):
        sys.exit(__doc__)
    cmd, path, rest = argv[1], argv[2], argv[3:]
    check = '--check' in rest
    if cmd == 'balance':
        other = rest[rest.index('--sections-from') + 1] if '--sections-from' in rest else None
        return balance(path, other, check)
    if cmd == 'seam':
        return seam(path, check)
    if cmd == 'loudest':
        count = int(rest[rest.index('--count') + 1]) if '--count' in rest else 3
        return loudest(path, rest[0], count)
    limit = int(rest[rest.index('--max-full-scale') + 1]) if '--max-full-scale' in rest else None
    loop = float(rest[rest.index('--loop') + 1]) if '--loop' in rest else None
    return capture(path, limit, loop)


if __name__ == '__main__':
    sys.exit(main(sys.argv))
