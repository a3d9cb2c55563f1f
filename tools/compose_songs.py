#!/usr/bin/python3
"""Composes the game's two songs and writes them as format-0 MIDI files.

Usage: compose_songs.py [OUTPUT_FOLDER]   (default: the data folder beside this tools folder)

Both songs are written out note by note from the tables and phrase texts below; nothing is random
except a fixed-seed velocity shimmer, so every run writes byte-identical files. Velocities follow
the phrase (melodies swell towards their high point, arpeggios, pads and bass over their bars), the
bass leans into each change of chord, and each song's table of channel levels sets the balance.
Marker events name the sections, for tools/measure_mix.py.

Title song: A minor, 144 bpm, 92 bars of 4/4 (70656 ticks), six melodic channels and drums.
  intro 8 | theme 16 | theme again, fuller 16 | bridge 16 | theme in B minor 16 |
  breakdown 8 | theme 8 | outro 4 (ends on the dominant and steps back to the intro's level, a
  snare pick-up leading into it; the intro keeps a soft beat from its first bar, so the loop goes
  round without a hole).

Game song: D minor, 182752 ticks, all sixteen channels, fourteen tempo events from 44 to 126 bpm.
  dawn | lift-off | theme | chase (E minor) | turn | drift (3/4, F major) | night | fermata |
  awakening | horn theme | orbit | break | theme | storm (E minor) | horn theme | climax | turn |
  wind-down | coda (ends on the dominant A, falling back onto the dawn in D minor).
  With 192 ticks to the quarter every bar of any metre is a multiple of 3 ticks, and 182752 is not,
  so the song has one bar outside the metre: the fermata bar is a 3/4 bar held 160 ticks longer
  (a breath at 44 bpm, about a second), and the next section's time signature starts the bar
  count afresh there. Every other section starts on a bar line and the end falls on one.
"""
import math
import os
import random
import sys

import mido

PPQ = 192          # ticks per quarter note
MIX = 0.82         # every channel volume is scaled by this, leaving headroom in the game's mixer
STEP = PPQ // 4    # one sixteenth note: the grid that phrases and patterns are written on

# ---------------------------------------------------------------------------------------------
# Pitches and chords

NOTE_PC = {'C': 0, 'D': 2, 'E': 4, 'F': 5, 'G': 7, 'A': 9, 'B': 11}

CHORD_SHAPES = {
    '': (0, 4, 7), 'm': (0, 3, 7), '7': (0, 4, 7, 10), 'm7': (0, 3, 7, 10),
    'maj7': (0, 4, 7, 11), 'sus4': (0, 5, 7), 'sus2': (0, 2, 7), 'dim': (0, 3, 6),
}


def pitch(name):
    """MIDI note number of a name like 'C4' (60), 'F#5', 'Bb3'."""
    pc = NOTE_PC[name[0]]
    rest = name[1:]
    while rest and rest[0] in '#b':
        pc += 1 if rest[0] == '#' else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + pc


def chord(name, transpose=0):
    """(root pitch class, intervals) of a chord symbol like 'Am', 'Bb', 'F#', 'E7'."""
    pc = NOTE_PC[name[0]]
    rest = name[1:]
    while rest and rest[0] in '#b':
        pc += 1 if rest[0] == '#' else -1
        rest = rest[1:]
    return ((pc + transpose) % 12, CHORD_SHAPES[rest])


def prog(text, bar_steps=16, transpose=0):
    """Bars of a progression: 'Am F G-E' gives one chord per bar, '-' splits a bar evenly.

    Each bar is a list of segments (root pc, intervals, offset in steps, length in steps)."""
    bars = []
    for token in text.split():
        names = token.split('-')
        each = bar_steps // len(names)
        bars.append([chord(n, transpose) + (i * each, each) for i, n in enumerate(names)])
    return bars


def tones_in(root, shape, low, high):
    """All pitches of a chord between low and high inclusive, ascending."""
    pcs = {(root + i) % 12 for i in shape}
    return [p for p in range(low, high + 1) if p % 12 in pcs]


def root_in(root, low):
    """The chord root at or just above the pitch low."""
    return low + (root - low) % 12


# ---------------------------------------------------------------------------------------------
# The song record: a list of timed events, turned into one MIDI track at the end

def new_song(name, length_ticks, levels=None):
    """An empty song of the given length with its track name; levels scales the channel volumes
    of some channels (channel: factor), where the mix puts them."""
    song = {'events': [], 'notes': [], 'length': length_ticks, 'seq': 0,
            'rng': random.Random(1979), 'levels': levels or {}}
    add_meta(song, 0, mido.MetaMessage('track_name', name=name), order=-2)
    return song


def _push(song, tick, order, msg):
    song['events'].append((tick, order, song['seq'], msg))
    song['seq'] += 1


def add_meta(song, tick, msg, order=0):
    """Adds a meta event (tempo, time signature, text) at a tick."""
    _push(song, tick, order, msg)


def section(song, tick, name):
    """Names the section that starts at a tick (a marker event; players ignore it)."""
    add_meta(song, tick, mido.MetaMessage('marker', text=name))


def swell(tick, t0, span, depth):
    """Velocity offset of a swell repeated every span ticks from t0: 0 at its start, depth two
    thirds of the way through (where phrases climb to), back to 0 at its end."""
    x = ((tick - t0) % span) / span
    return round(depth * math.sin(math.pi * x ** 1.71))


def tempo(song, tick, bpm):
    """Sets the tempo in beats per minute from a tick on."""
    add_meta(song, tick, mido.MetaMessage('set_tempo', tempo=round(60000000 / bpm)))


def meter(song, tick, num, den):
    """Sets the time signature from a tick on; a new bar starts there."""
    add_meta(song, tick, mido.MetaMessage('time_signature', numerator=num, denominator=den,
                                          clocks_per_click=24, notated_32nd_notes_per_beat=8))


def cc(song, tick, ch, control, value):
    """A controller change (7 volume, scaled by MIX and the channel's level in the song; 10 pan)."""
    if control == 7:
        value = round(value * MIX * song['levels'].get(ch, 1.0))
    _push(song, tick, 1, mido.Message('control_change', channel=ch, control=control,
                                      value=max(0, min(127, int(value)))))


def ramp(song, t0, t1, ch, v0, v1, every=STEP * 2):
    """Channel volume moving from v0 to v1 between two ticks, in steps of an eighth note."""
    n = max(1, (t1 - t0) // every)
    for i in range(n + 1):
        cc(song, t0 + i * (t1 - t0) // n, ch, 7, v0 + (v1 - v0) * i / n)


def setup(song, ch, program, volume, pan):
    """Program, volume and pan of a channel at tick 0, so each loop starts the same."""
    if ch != 9:
        _push(song, 0, 1, mido.Message('program_change', channel=ch, program=program))
    cc(song, 0, ch, 7, volume)
    cc(song, 0, ch, 10, pan)


def note(song, ch, start, length, key, vel, shimmer=True):
    """One note; velocity gets a small fixed-seed variation unless shimmer is off."""
    if shimmer:
        vel += song['rng'].randint(-4, 4)
    vel = max(1, min(127, int(vel)))
    if 0 <= key <= 127 and length > 0:
        song['notes'].append((start, start + length, ch, key, vel))


def finish(song):
    """The song as a format-0 MidiFile: notes trimmed so none overlaps itself or the end."""
    end = song['length']
    by_key = {}
    for n in song['notes']:
        by_key.setdefault((n[2], n[3]), []).append(n)
    for (ch, key), notes in sorted(by_key.items()):
        notes.sort()
        for i, (s, e, _, _, v) in enumerate(notes):
            if i + 1 < len(notes):
                e = min(e, notes[i + 1][0])
            e = min(e, end)
            if e <= s:
                continue          # a note struck again at the same tick: keep the later one
            _push(song, s, 2, mido.Message('note_on', channel=ch, note=key, velocity=v))
            _push(song, e, -1, mido.Message('note_on', channel=ch, note=key, velocity=0))
    events = sorted(song['events'], key=lambda e: (e[0], e[1], e[2]))
    track = mido.MidiTrack()
    now = 0
    for tick, _, _, msg in events:
        assert 0 <= tick <= end, (tick, msg)
        track.append(msg.copy(time=tick - now))
        now = tick
    track.append(mido.MetaMessage('end_of_track', time=end - now))
    mid = mido.MidiFile(type=0, ticks_per_beat=PPQ)
    mid.tracks.append(track)
    return mid


# ---------------------------------------------------------------------------------------------
# Phrases: melodies written as 'A4:2 C5:2 r:4', each length in sixteenths

def phrase(text, transpose=0):
    """Parses a phrase into (offset, length, key or None) in steps."""
    out = []
    t = 0
    for token in text.split():
        name, steps = token.split(':')
        steps = int(steps)
        out.append((t, steps, None if name == 'r' else pitch(name) + transpose))
        t += steps
    return out, t


def melody(song, ch, t0, text, vel, transpose=0, legato=0.92, accent=8, expect=None, arc=8):
    """Plays a phrase from tick t0. Notes on beats are a little louder, each four-bar phrase swells
    towards its high point and eases off at its end (arc), and higher notes speak a little more
    than lower ones. Returns the end tick."""
    notes, steps = phrase(text, transpose)
    if expect is not None:
        assert steps == expect, (steps, expect, text[:40])
    keys = [k for _, _, k in notes if k is not None]
    middle = sorted(keys)[len(keys) // 2] if keys else 60
    for off, length, key in notes:
        if key is None:
            continue
        on_beat = off % 4 == 0
        contour = max(-4, min(4, (key - middle) // 2))
        shape = swell(off, 0, 64, arc) - arc // 2
        note(song, ch, t0 + off * STEP, max(STEP // 2, int(length * STEP * legato)), key,
             vel + (accent if on_beat else 0) + contour + shape)
    return t0 + steps * STEP


def phrase_slice(text, start, end):
    """The part of a phrase from step start to step end (both must fall between notes)."""
    out = []
    t = 0
    for token in text.split():
        if start <= t < end:
            out.append(token)
        t += int(token.split(':')[1])
    assert phrase(' '.join(out))[1] == end - start, (start, end)
    return ' '.join(out)


def second_voice(text, bars, scale_pcs):
    """A voice above a phrase: on beats and long notes the next chord tone at least a minor third
    up, on short passing notes a third up in the scale (with the chord's own notes put in)."""
    bar_steps = sum(seg[3] for seg in bars[0])
    out = []
    t = 0
    for token in text.split():
        name, steps = token.split(':')
        steps = int(steps)
        if name != 'r':
            p = pitch(name)
            bar = bars[t // bar_steps]
            root, shape = [(r, sh) for r, sh, off, n in bar if off <= t % bar_steps < off + n][0]
            pcs = {(root + i) % 12 for i in shape}
            if t % 4 == 0 or steps >= 3:
                q = next(x for x in range(p + 3, p + 12) if x % 12 in pcs)
            else:
                scale = {pc for pc in scale_pcs
                         if not any((pc - c) % 12 in (1, 11) and c not in scale_pcs for c in pcs)}
                scale |= pcs
                q, count = p, 0
                while count < 2:
                    q += 1
                    count += q % 12 in scale
            name = midi_name(q)
        out.append('%s:%d' % (name, steps))
        t += steps
    return ' '.join(out)


def midi_name(p):
    """Name of a MIDI note number, sharps only ('C#5')."""
    names = ['C', 'C#', 'D', 'D#', 'E', 'F', 'F#', 'G', 'G#', 'A', 'A#', 'B']
    return '%s%d' % (names[p % 12], p // 12 - 1)


# ---------------------------------------------------------------------------------------------
# Accompaniment writers; each takes the bars of a progression and the tick of the first bar

def bar_ticks(bars):
    """Length of a bar of the progression in ticks."""
    return sum(seg[3] for seg in bars[0]) * STEP


def segments(bars, t0):
    """Every chord segment as (tick, length in steps, root, shape)."""
    bt = bar_ticks(bars)
    for b, bar in enumerate(bars):
        for root, shape, off, steps in bar:
            yield t0 + b * bt + off * STEP, steps, root, shape


def pad(song, ch, t0, bars, vel, low=55, high=74, voices=3, hits=None, legato=1.0):
    """Sustained chords, voice-led: each chord takes the voicing nearest the last one.

    hits: optional rhythm in steps within each segment, e.g. (6, 6, 4) for syncopated stabs."""
    last = None
    for tick, steps, root, shape in segments(bars, t0):
        pool = tones_in(root, shape[:voices], low, high)
        best = None
        for i in range(len(pool) - voices + 1):
            cand = pool[i:i + voices]
            if {p % 12 for p in cand} != {(root + s) % 12 for s in shape[:voices]}:
                continue
            centre = (low + high) / 2
            score = (sum(abs(a - b) for a, b in zip(cand, last)) if last
                     else abs(sum(cand) / voices - centre))
            if best is None or score < best[0]:
                best = (score, cand)
        voicing = best[1] if best else pool[:voices]
        last = voicing
        rhythm = hits or (steps,)
        t = tick
        i = 0
        while t < tick + steps * STEP:
            length = rhythm[i % len(rhythm)] * STEP
            length = min(length, tick + steps * STEP - t)
            for k, p in enumerate(voicing):
                note(song, ch, t, int(length * legato), p,
                     vel - 4 * k + (6 if i == 0 else 0) + swell(t, t0, 64 * STEP, 8) - 3)
            t += length
            i += 1


def arp(song, ch, t0, bars, vel, pattern=(0, 1, 2, 3, 2, 1, 2, 3), low=57, rate=1, legato=0.8,
        octaves=2):
    """Broken chords on sixteenths (rate 1) or eighths (rate 2), pattern indexes chord tones upward."""
    for tick, steps, root, shape in segments(bars, t0):
        pool = tones_in(root, shape, root_in(root, low), root_in(root, low) + 12 * octaves)
        for k in range(steps // rate):
            idx = pattern[k % len(pattern)]
            p = pool[min(idx, len(pool) - 1)]
            accent = 10 if (k * rate) % 4 == 0 else 0
            at = tick + k * rate * STEP
            note(song, ch, at, int(rate * STEP * legato), p,
                 vel + accent + swell(at, t0, 32 * STEP, 10) - 4)


BASS_STYLES = {
    # (offset in steps, length in steps, octave up, accent) repeated through each segment
    'drive': [(0, 2, 0, 12), (2, 2, 12, 0), (4, 2, 0, 6), (6, 2, 12, 0)],
    'pulse': [(0, 2, 0, 12), (2, 2, 0, 0), (4, 2, 0, 6), (6, 2, 0, 0)],
    'gallop': [(0, 2, 0, 12), (2, 1, 0, 0), (3, 1, 0, 0), (4, 2, 12, 6), (6, 1, 0, 0), (7, 1, 0, 0)],
    'half': [(0, 7, 0, 10), (8, 5, 0, 0), (14, 2, 12, 0)],
    'whole': [(0, 16, 0, 8)],
    'dotted': [(0, 6, 0, 10), (6, 6, 0, 4), (12, 4, 12, 0)],
    'waltz': [(0, 6, 0, 10), (6, 2, 0, 0), (8, 4, 12, 0)],
}


def bass(song, ch, t0, bars, vel, style='drive', low=38, legato=0.85, walk=True):
    """Bass line on the chord roots in one of the BASS_STYLES rhythms.

    With walk, the last note before a change of chord leaves the root for the tone of the chord
    nearest the next root (a leading tone, a third or a fifth), so the line moves into the change;
    and the line swells a little over each four bars."""
    pat = BASS_STYLES[style]
    cycle = max(o + l for o, l, _, _ in pat)
    segs = list(segments(bars, t0))
    for n, (tick, steps, root, shape) in enumerate(segs):
        r = root_in(root, low)
        nxt = root_in(segs[n + 1][2], low) if n + 1 < len(segs) else None
        approach = None
        if walk and nxt is not None and nxt % 12 != r % 12:
            tones = [p for p in tones_in(root, shape[:3], low - 3, low + 14)
                     if p % 12 != r % 12 and p != nxt]
            approach = min(tones, key=lambda p: (abs(p - nxt), p)) if tones else None
        starts = [base + off for base in range(0, steps, cycle) for off, _, _, _ in pat
                  if base + off < steps]
        last = max(starts) if starts else None
        base = 0
        while base < steps:
            for off, length, up, acc in pat:
                if base + off >= steps:
                    break
                length = min(length, steps - base - off)
                at = tick + (base + off) * STEP
                key = r + up
                if approach is not None and base + off == last and base + off > 0:
                    key = approach
                note(song, ch, at, int(length * STEP * legato), key,
                     vel + acc + swell(at, t0, 64 * STEP, 6) - 2)
            base += cycle


def power(song, ch, t0, bars, vel, rhythm, low=40, mute=0.45):
    """Power chords (root, fifth, octave) struck on the 'x' steps of a rhythm string."""
    for tick, steps, root, shape in segments(bars, t0):
        r = root_in(root, low)
        for k in range(steps):
            c = rhythm[k % len(rhythm)]
            if c == '.':
                continue
            if c in 'xXo':
                length = STEP * 2
            else:   # a held chord: until the next stroke of the rhythm or the segment's end
                n = 1
                while k + n < steps and rhythm[(k + n) % len(rhythm)] == '.':
                    n += 1
                length = STEP * n
            v = vel + (12 if c in 'XL' else 0)
            for p in (r, r + 7, r + 12):
                note(song, ch, tick + k * STEP, int(length * mute) if c in 'xX' else length, p, v)


def line(song, ch, t0, bars, vel, degree=1, low=60, high=76, rhythm=(16,), legato=0.95):
    """A chord-tone line (degree 0 root, 1 third, 2 fifth) moving to the nearest such tone."""
    last = None
    for tick, steps, root, shape in segments(bars, t0):
        pc = (root + shape[min(degree, len(shape) - 1)]) % 12
        cands = [p for p in range(low, high + 1) if p % 12 == pc]
        p = min(cands, key=lambda q: abs(q - last) if last else abs(q - (low + high) / 2))
        last = p
        t = tick
        i = 0
        while t < tick + steps * STEP:
            length = min(rhythm[i % len(rhythm)] * STEP, tick + steps * STEP - t)
            note(song, ch, t, int(length * legato), p, vel + (6 if i == 0 else 0))
            t += length
            i += 1


def roll(song, ch, t0, length, key, v0, v1, every=STEP // 2):
    """A roll (timpani, snare): repeated strokes every 32nd note growing from v0 to v1."""
    n = max(1, length // every)
    for i in range(n):
        note(song, ch, t0 + i * every, every, key, v0 + (v1 - v0) * i / n)


# ---------------------------------------------------------------------------------------------
# Drums (channel 10): patterns of sixteenth steps; X loud, x normal, o soft, - ghost

KICK, RIM, SNARE, CLAP, HAT, PEDAL, OPEN, CRASH, RIDE, BELL = 36, 37, 38, 39, 42, 44, 46, 49, 51, 53
TOM_HI, TOM_MID, TOM_LO, TOM_FLOOR, TAMB, SHAKER, CRASH2 = 50, 48, 45, 41, 54, 82, 57
DRUM_VEL = {'X': 118, 'x': 96, 'o': 68, '-': 46}

GROOVES = {
    'drive':  {KICK: 'X.....x.X.x.....', SNARE: '....X.......X...', HAT: 'x.o.x.o.x.o.x...',
               OPEN: '..............x.'},
    'drive16': {KICK: 'X.....x.X.x...x.', SNARE: '....X.......X..-', HAT: 'xoxoxoxoxoxoxo..',
                OPEN: '..............x.'},
    'four':   {KICK: 'X...X...X...X...', SNARE: '....x.......x...', HAT: '..x...x...x...x.'},
    'kick':   {KICK: 'X.......X.......', HAT: '..o...o...o...o.'},
    'hats':   {HAT: 'x.o.x.o.x.o.x.o.', PEDAL: '....o.......o...'},
    'rim':    {RIM: '....x.......x..o', HAT: '..o...o...o...o.'},
    'half':   {KICK: 'X.........x.....', SNARE: '........X.......', HAT: 'x.o.x.o.x.o.x.o.'},
    'halfride': {KICK: 'X.........x.....', CLAP: '........x.......', RIDE: 'x.o.x.o.x.o.x.o.'},
    'rock16': {KICK: 'X..x..X.X..x..X.', SNARE: '....X.......X..o', HAT: 'xoxoxoxoxoxoxoxo'},
    'storm':  {KICK: 'X.X...X.X.X...X.', SNARE: '....X..-....X..o', HAT: 'xoxoxoxoxoxoxoxo',
               BELL: 'x...x...x...x...'},
    'waltz':  {KICK: 'X...........', RIDE: 'o...o...o...', SHAKER: '..-...-...-.'},
    'pulse':  {KICK: 'X...X...X...X...', HAT: 'o.o.o.o.o.o.o.o.', SHAKER: '.-.-.-.-.-.-.-.-'},
}

FILLS = {
    'short': {SNARE: '............x.xX', TOM_LO: '.............x..'},
    'toms':  {SNARE: '........X.x.....', TOM_HI: '..........xx....', TOM_MID: '............xx..',
              TOM_FLOOR: '..............XX'},
    'snare': {SNARE: '........oxoxxxXX', KICK: 'X...............'},
    'long':  {SNARE: 'X.x.X.x.xxxxXXXX', TOM_FLOOR: 'X...X...........', KICK: 'X...X...........'},
}


def drums(song, t0, nbars, groove, vel=0, fill_every=8, fill='toms', crash=True, bar_steps=16,
          crash_every=0):
    """Bars of a groove from tick t0, a fill replacing the last half of every fill_every-th bar."""
    pat = GROOVES[groove]
    for b in range(nbars):
        t = t0 + b * bar_steps * STEP
        use = dict(pat)
        fill_pat = FILLS[fill] if fill and fill_every and (b + 1) % fill_every == 0 else None
        for k in range(bar_steps):
            in_fill = fill_pat is not None and k >= bar_steps // 2
            source = fill_pat if in_fill else use
            if in_fill:
                # keep the hats and kick of the groove going under a short fill
                for inst in (KICK, HAT):
                    if fill == 'short' and inst in use and use[inst][k] != '.':
                        note(song, 9, t + k * STEP, STEP, inst, DRUM_VEL[use[inst][k]] + vel)
            for inst, grid in source.items():
                c = grid[k % len(grid)]
                if c != '.':
                    note(song, 9, t + k * STEP, STEP, inst, DRUM_VEL[c] + vel)
        if (crash and b == 0) or (crash_every and b % crash_every == 0):
            note(song, 9, t, STEP * 8, CRASH if (b // max(1, crash_every)) % 2 == 0 else CRASH2,
                 112 + vel)


# ---------------------------------------------------------------------------------------------
# The title song

TITLE_PROG_A = 'Am F C G Am F G E'
TITLE_PROG_A2 = 'Am F C G Am F E7 Am'
TITLE_PROG_B = 'Dm Am F C Dm Am Bb E Dm Am F C Dm Am G F#'

TITLE_THEME_1 = (
    'A4:2 C5:2 E5:3 D5:3 C5:2 E5:2 A5:2 '     # Am
    'A5:4 G5:2 F5:2 E5:2 F5:2 C5:4 '          # F
    'E5:2 G5:2 C6:3 B5:3 G5:2 E5:4 '          # C
    'D5:6 B4:2 G4:4 r:2 G4:2 '                # G
    'A4:2 C5:2 E5:3 D5:3 C5:2 E5:2 A5:2 '     # Am
    'C6:4 A5:2 F5:2 G5:2 A5:2 C6:4 '          # F
    'B5:4 D6:2 B5:2 G5:2 A5:2 B5:4 '          # G
    'G#5:6 E5:2 B4:4 r:4')                    # E
TITLE_THEME_2 = (
    'A4:2 C5:2 E5:3 D5:3 C5:2 E5:2 A5:2 '
    'A5:4 G5:2 F5:2 E5:2 F5:2 C5:4 '
    'E5:2 G5:2 C6:3 B5:3 G5:2 E5:4 '
    'D6:6 B5:2 G5:4 r:2 E5:2 '                # G
    'A5:2 G5:2 E5:4 A5:2 G5:2 E5:2 C5:2 '     # Am
    'D5:2 C5:2 A4:4 C5:2 D5:2 F5:4 '          # F
    'E5:4 G#5:4 B5:4 D6:4 '                   # E7
    'C6:2 B5:2 A5:10 r:2')                    # Am
TITLE_BRIDGE = (
    'F5:8 E5:4 D5:4 E5:8 C5:8 A5:8 G5:4 F5:4 G5:12 E5:4 '
    'F5:8 A5:4 D6:4 C6:8 B5:4 A5:4 Bb5:8 A5:4 F5:4 G#5:12 r:4 '
    'F5:8 E5:4 D5:4 E5:8 C5:8 A5:8 G5:4 F5:4 G5:12 E5:4 '
    'F5:8 A5:4 D6:4 C6:8 B5:4 A5:4 D6:8 B5:4 G5:4 A#5:8 F#5:4 C#5:4')
TITLE_OUTRO = ('E5:2 A5:2 C6:3 B5:3 A5:2 E5:2 A5:2 F5:2 A5:2 C6:3 A5:3 F5:2 A5:2 C6:2 '
               'D6:4 B5:4 G5:4 D5:4 E5:4 G#5:4 B5:4 r:4')

T_LEAD, T_BASS, T_ARP, T_PAD, T_GTR, T_BRASS = 0, 1, 2, 3, 4, 5
# Where the mix puts each channel, against the volumes written in the sections below: the drums
# back, the arpeggio, pad and brass forward, so each layer is heard where it plays.
TITLE_LEVELS = {T_BASS: 0.9, T_ARP: 1.45, T_PAD: 1.55, T_BRASS: 1.3, 9: 0.75}


def compose_title():
    """The title song: catchy and driving, 92 bars at 144 bpm."""
    bar = 16 * STEP
    song = new_song('ZELMORA - Title', 92 * bar, TITLE_LEVELS)
    tempo(song, 0, 144)
    meter(song, 0, 4, 4)
    add_meta(song, 0, mido.MetaMessage('key_signature', key='Am'))
    add_meta(song, 0, mido.MetaMessage('text', text='Title theme: the craft rises over the grid'))
    setup(song, T_LEAD, 80, 96, 64)     # square lead
    setup(song, T_BASS, 38, 112, 64)    # synth bass
    setup(song, T_ARP, 5, 70, 44)       # electric piano arpeggios
    setup(song, T_PAD, 95, 64, 92)      # sweep pad
    setup(song, T_GTR, 29, 0, 38)       # overdriven guitar, silent until the second theme
    setup(song, T_BRASS, 61, 90, 100)   # brass section
    setup(song, 9, 0, 104, 64)

    a, a2, bprog = prog(TITLE_PROG_A), prog(TITLE_PROG_A2), prog(TITLE_PROG_B)

    # Intro, 8 bars: the arpeggio over held bass notes and a rim-shot pulse, the pad from bar 3, then
    # the driving bass and the full beat. It picks up where the outro leaves off, so the loop goes
    # round without a hole.
    t = 0
    section(song, t, 'intro')
    ramp(song, t, t + 2 * bar, T_ARP, 72, 80)
    arp(song, T_ARP, t, a, 78)
    pad(song, T_PAD, t + 2 * bar, a[2:], 58)
    drums(song, t, 4, 'rim', vel=-6, fill=None, crash=False)
    bass(song, T_BASS, t, a[:4], 72, 'whole', walk=False)
    drums(song, t + 2 * bar, 2, 'hats', vel=-20, fill=None, crash=False)
    bass(song, T_BASS, t + 4 * bar, a[4:], 84, 'drive')
    drums(song, t + 4 * bar, 4, 'four', vel=-8, fill_every=4, fill='snare', crash=True)

    # Theme, 16 bars: square lead over the driving bass and the arpeggio.
    t = 8 * bar
    section(song, t, 'theme')
    cc(song, t, T_ARP, 7, 66)
    melody(song, T_LEAD, t, TITLE_THEME_1, 96, expect=128)
    melody(song, T_LEAD, t + 8 * bar, TITLE_THEME_2, 98, expect=128)
    for off, p in ((0, a), (8 * bar, a2)):
        arp(song, T_ARP, t + off, p, 72)
        bass(song, T_BASS, t + off, p, 88, 'drive')
        pad(song, T_PAD, t + off, p, 54)
    drums(song, t, 16, 'drive', fill_every=8, fill='short')

    # The theme again, fuller: guitar chugs, brass answers, sixteenth hats.
    t = 24 * bar
    section(song, t, 'theme, fuller')
    cc(song, t, T_GTR, 7, 78)
    cc(song, t, T_LEAD, 7, 100)
    melody(song, T_LEAD, t, TITLE_THEME_1, 98)
    melody(song, T_LEAD, t + 8 * bar, TITLE_THEME_2, 100)
    for off, p in ((0, a), (8 * bar, a2)):
        arp(song, T_ARP, t + off, p, 68, pattern=(0, 2, 1, 3, 0, 2, 1, 3))
        bass(song, T_BASS, t + off, p, 90, 'gallop')
        power(song, T_GTR, t + off, p, 84, 'x.xx.xx.x.xx.xX.')
        line(song, T_BRASS, t + off, p, 84, degree=1, low=60, high=72, rhythm=(6, 6, 4))
    drums(song, t, 16, 'drive16', fill_every=8, fill='toms', crash_every=8)

    # Bridge, 16 bars: the brass sings over half-time drums; the lead joins the second half.
    t = 40 * bar
    section(song, t, 'bridge')
    cc(song, t, T_GTR, 7, 60)
    cc(song, t, T_ARP, 10, 88)
    ramp(song, t, t + bar, T_BRASS, 80, 100)
    melody(song, T_BRASS, t, TITLE_BRIDGE, 94, legato=0.98, expect=256)
    melody(song, T_LEAD, t + 8 * bar, phrase_slice(TITLE_BRIDGE, 128, 256), 80, legato=0.98)
    pad(song, T_PAD, t, bprog, 60, voices=3)
    arp(song, T_ARP, t, bprog, 62, pattern=(0, 1, 2, 1), rate=2)
    bass(song, T_BASS, t, bprog[:8], 90, 'half')
    bass(song, T_BASS, t + 8 * bar, bprog[8:], 90, 'pulse')
    power(song, T_GTR, t, bprog, 70, 'L...............', mute=0.9)
    drums(song, t, 8, 'half', fill_every=8, fill='short', crash=True)
    drums(song, t + 8 * bar, 8, 'drive', fill_every=8, fill='long', crash=True)
    ramp(song, t + 15 * bar, t + 16 * bar, T_LEAD, 90, 104)

    # The theme lifted to B minor, guitar and brass doubling; it turns on G to fall back to A minor.
    t = 56 * bar
    section(song, t, 'theme in B minor')
    cc(song, t, T_ARP, 10, 44)
    cc(song, t, T_GTR, 7, 84)
    cc(song, t, T_BRASS, 7, 84)
    a_up = prog('Bm G D A Bm G A F#')
    a2_up = prog('Bm G D A Bm G F#7 G')
    melody(song, T_LEAD, t, TITLE_THEME_1, 100, transpose=2)
    melody(song, T_LEAD, t + 8 * bar, TITLE_THEME_2, 102, transpose=2)
    melody(song, T_BRASS, t, TITLE_THEME_1, 86, transpose=-10)
    melody(song, T_BRASS, t + 8 * bar, TITLE_THEME_2, 88, transpose=-10)
    for off, p in ((0, a_up), (8 * bar, a2_up)):
        arp(song, T_ARP, t + off, p, 76)
        bass(song, T_BASS, t + off, p, 92, 'drive')
        power(song, T_GTR, t + off, p, 86, 'x.x.x.x.x.x.xxX.')
        pad(song, T_PAD, t + off, p, 64)
    drums(song, t, 16, 'drive16', fill_every=8, fill='toms', crash_every=8)

    # Breakdown, 8 bars: no drums at first, the theme low and soft, arpeggio panning side to side.
    t = 72 * bar
    section(song, t, 'breakdown')
    cc(song, t, T_LEAD, 7, 70)
    cc(song, t, T_GTR, 7, 0)
    cc(song, t, T_BRASS, 7, 84)
    melody(song, T_LEAD, t, TITLE_THEME_1, 80, transpose=-12)
    arp(song, T_ARP, t, a, 70)
    for b in range(8):
        cc(song, t + b * bar, T_ARP, 10, 28 if b % 2 == 0 else 100)
    pad(song, T_PAD, t, a, 66, voices=4)
    bass(song, T_BASS, t, a, 84, 'whole')
    line(song, T_BRASS, t + 4 * bar, a[4:], 74, degree=2, low=55, high=67)
    drums(song, t + 4 * bar, 3, 'hats', vel=-10, fill=None, crash=False)
    roll(song, 9, t + 7 * bar, bar, SNARE, 40, 110, every=STEP)
    ramp(song, t + 7 * bar, t + 8 * bar, T_LEAD, 70, 100)

    # The theme once more, full band, then a four-bar outro that ends on E for the loop.
    t = 80 * bar
    section(song, t, 'theme again')
    cc(song, t, T_ARP, 10, 44)
    cc(song, t, T_GTR, 7, 84)
    cc(song, t, T_BRASS, 7, 86)
    melody(song, T_LEAD, t, TITLE_THEME_1, 102)
    melody(song, T_BRASS, t, TITLE_THEME_1, 86, transpose=-12)
    arp(song, T_ARP, t, a, 72)
    bass(song, T_BASS, t, a, 92, 'gallop')
    power(song, T_GTR, t, a, 86, 'x.xx.xx.x.xx.xX.')
    pad(song, T_PAD, t, a, 62)
    drums(song, t, 8, 'drive16', fill_every=8, fill='short', crash_every=4)

    # Outro: the band lands on G and E and steps back for the last two bars, the lead finishing its
    # phrase over arpeggio, pad, bass and a soft kick, a snare pick-up leading into the intro's first bar.
    t = 88 * bar
    section(song, t, 'outro')
    outro = prog('Am F G E')
    melody(song, T_LEAD, t, TITLE_OUTRO, 100, expect=64)
    arp(song, T_ARP, t, outro, 72)
    bass(song, T_BASS, t, outro[:2], 92, 'drive')
    bass(song, T_BASS, t + 2 * bar, outro[2:3], 80, 'pulse')
    power(song, T_GTR, t, outro[:2], 88, 'X..X..X.X..X..X.')
    power(song, T_GTR, t + 2 * bar, outro[2:3], 76, 'L...............', mute=0.9)
    pad(song, T_PAD, t, outro, 64)
    line(song, T_BRASS, t, outro[:3], 96, degree=1, low=60, high=72, rhythm=(3, 3, 2, 8))
    drums(song, t, 2, 'drive', fill=None, crash=True)
    drums(song, t + 2 * bar, 2, 'kick', vel=-16, fill_every=2, fill='snare', crash=False)
    ramp(song, t + 3 * bar, t + 4 * bar, T_ARP, 72, 64)
    ramp(song, t + 3 * bar, t + 4 * bar, T_LEAD, 100, 80)
    return finish(song)


# ---------------------------------------------------------------------------------------------
# The game song

G_LEAD, G_BASS, G_ARP, G_SWEEP, G_HALO, G_GTR, G_BRASS, G_STR = 0, 1, 2, 3, 4, 5, 6, 7
G_GLOCK, G_FLUTE, G_CELLO, G_TIMP, G_HORN, G_CHOIR, G_PIZZ = 8, 10, 11, 12, 13, 14, 15
# Where the mix puts each channel, against the volumes written in the sections below: the drums
# back; arpeggio, pads, strings, glockenspiel and voices forward, so each is heard where it plays.
GAME_LEVELS = {G_ARP: 1.45, G_SWEEP: 1.8, G_HALO: 1.2, G_BRASS: 1.4, G_STR: 1.75, G_GLOCK: 2.0,
               G_FLUTE: 0.85, G_TIMP: 1.2, G_CHOIR: 1.8, G_PIZZ: 1.4, 9: 0.72}

GAME_THEME = (
    'D5:6 F5:2 A5:4 G5:2 F5:2 F5:4 D5:4 Bb4:4 C5:2 D5:2 E5:6 G5:2 C6:4 Bb5:2 A5:2 A5:8 E5:4 r:4 '
    'D5:6 F5:2 A5:4 D6:4 D6:4 C6:2 Bb5:2 F5:4 Bb5:4 G5:4 Bb5:4 D6:2 C6:2 Bb5:2 G5:2 '
    'A5:8 G5:2 F5:2 E5:2 C#5:2 '
    'D5:6 F5:2 A5:4 G5:2 F5:2 F5:4 D5:4 Bb4:4 C5:2 D5:2 E5:6 G5:2 C6:4 Bb5:2 A5:2 '
    'A5:4 C6:4 E6:4 D6:2 C6:2 D6:8 Bb5:4 F5:4 G5:4 E5:2 F5:2 G5:4 C6:4 C#6:6 A5:2 E5:4 C#5:4 '
    'D5:12 r:4')
GAME_THEME_PROG = 'Dm Bb C Am Dm Bb Gm A Dm Bb C Am Bb C A Dm'
CHASE = ('E5:3 E5:3 G5:2 B5:4 A5:2 G5:2 E5:3 E5:3 G5:2 C6:4 B5:2 G5:2 '
         'F#5:3 F#5:3 A5:2 D6:4 C6:2 A5:2 B5:6 A5:2 F#5:4 D#5:4 '
         'E5:3 E5:3 G5:2 B5:4 E6:4 E6:4 D6:2 C6:2 G5:4 E5:4 '
         'A5:3 A5:3 C6:2 E6:4 D6:2 C6:2 B5:8 A5:2 F#5:2 D#5:2 F#5:2')
CHASE_PROG = 'Em C D B Em C Am B'
E_MINOR = {4, 6, 7, 9, 11, 0, 2}
DRIFT = ('A5:6 G5:2 F5:4 D5:8 F5:4 D6:6 C6:2 Bb5:4 C6:8 G5:4 '
         'A5:6 Bb5:2 C6:4 E6:8 C6:4 D6:4 C6:4 Bb5:4 G5:12 '
         'A5:6 G5:2 F5:4 D5:8 F5:4 D6:6 C6:2 Bb5:4 C6:8 G5:4 '
         'F5:6 E5:2 D5:4 C5:8 E5:4 D5:4 F5:4 Bb5:4 E5:12')
DRIFT_PROG = 'F Dm Bb C F Am Bb C F Dm Bb C Dm Am Bb C'
HORN_THEME = ('D5:4 F5:4 Bb5:8 A5:8 F5:4 C5:4 E5:4 G5:4 C6:6 Bb5:2 A5:12 F5:4 '
              'D5:4 F5:4 Bb5:6 C6:2 C6:8 A5:4 F5:4 G5:4 Bb5:4 D6:4 Bb5:4 A5:8 E5:4 C#5:4 '
              'D5:4 F5:4 Bb5:8 A5:8 F5:4 C5:4 E5:4 G5:4 C6:6 Bb5:2 A5:12 F5:4 '
              'D5:4 F5:4 Bb5:6 C6:2 C6:8 A5:4 F5:4 D6:6 C6:2 Bb5:4 G5:4 A5:12 r:4')
HORN_PROG = 'Bb F C Dm Bb F Gm A Bb F C Dm Bb F Gm A'
ORBIT = ('Bb5:12 A5:4 F5:12 A5:4 D6:8 C6:4 Bb5:4 A5:16 G5:8 Bb5:8 A5:8 F5:8 G5:8 Bb5:4 Eb6:4 '
         'E6:8 C#6:8 '
         'Bb5:12 A5:4 F5:12 A5:4 D6:8 C6:4 Bb5:4 A5:16 G5:8 Bb5:8 A5:8 F5:8 G5:8 Bb5:4 Eb6:4 '
         'C#6:8 E6:4 A5:4')
ORBIT_PROG = 'Gm Dm Bb F Gm Dm Eb A Gm Dm Bb F Gm Dm Eb A'
DUEL_CALL = 'E6:2 D6:2 B5:4 G5:2 A5:2 B5:4 r:16 C6:2 B5:2 G5:4 E5:2 F#5:2 G5:4 r:16'
DUEL_ANSWER = 'r:16 D5:2 D5:2 F#5:2 A5:4 F#5:2 E5:2 D5:2 r:16 B4:2 B4:2 D#5:2 F#5:4 D#5:2 C#5:2 B4:2'
DUEL_PROG = 'Em D C B Em D C B Em D C B Em D C B'


def compose_game():
    """The game song: long and evolving, calm and intense sections, 182752 ticks."""
    b4, b3 = 16 * STEP, 12 * STEP
    song = new_song('ZELMORA - Flight', 182752, GAME_LEVELS)
    add_meta(song, 0, mido.MetaMessage('key_signature', key='Dm'))
    add_meta(song, 0, mido.MetaMessage('text', text='Game theme: dawn, chase, drift, night, storm'))
    setup(song, G_LEAD, 80, 92, 64)      # square lead
    setup(song, G_BASS, 38, 110, 64)     # synth bass
    setup(song, G_ARP, 5, 0, 40)         # electric piano arpeggios, faded in at lift-off
    setup(song, G_SWEEP, 95, 60, 88)     # sweep pad
    setup(song, G_HALO, 94, 80, 40)      # halo pad
    setup(song, G_GTR, 29, 0, 36)        # overdriven guitar
    setup(song, G_BRASS, 61, 86, 104)    # brass section
    setup(song, G_STR, 48, 70, 76)       # string ensemble
    setup(song, G_GLOCK, 9, 72, 96)      # glockenspiel
    setup(song, 9, 0, 100, 64)           # drums
    setup(song, G_FLUTE, 73, 92, 56)     # flute
    setup(song, G_CELLO, 42, 80, 48)     # cello
    setup(song, G_TIMP, 47, 96, 64)      # timpani
    setup(song, G_HORN, 60, 96, 72)      # French horn
    setup(song, G_CHOIR, 53, 72, 84)     # voices
    setup(song, G_PIZZ, 45, 84, 30)      # pizzicato strings

    t = 0
    # Dawn, 72 bpm, 4 bars: pads, voices, a low cello and the glockenspiel's first glints.
    section(song, t, 'dawn')
    tempo(song, t, 72)
    meter(song, t, 4, 4)
    dawn = prog('Dm Bb F C')
    pad(song, G_HALO, t, dawn, 70, low=50, high=69)
    pad(song, G_CHOIR, t + b4, dawn[1:], 58, low=57, high=74)
    line(song, G_CELLO, t, dawn, 66, degree=0, low=38, high=50)
    melody(song, G_GLOCK, t, 'r:8 D6:4 F6:4 D6:16 r:8 A5:4 C6:4 E6:8 G6:8', 78, expect=64)
    ramp(song, t, t + 2 * b4, G_HALO, 40, 84)
    t += 4 * b4

    # Lift-off, 100 bpm, 8 bars: the arpeggio fades in, bass pulse, four-on-the-floor from bar 5.
    section(song, t, 'lift-off')
    tempo(song, t, 100)
    lift = prog('Dm Bb F C Dm Bb Gm A')
    ramp(song, t, t + 4 * b4, G_ARP, 30, 76)
    arp(song, G_ARP, t, lift, 74, pattern=(0, 1, 2, 3, 4, 3, 2, 1))
    pad(song, G_SWEEP, t, lift, 58)
    cc(song, t, G_HALO, 7, 60)
    pad(song, G_HALO, t, lift[:4], 60, low=50, high=69)
    bass(song, G_BASS, t + 2 * b4, lift[2:], 82, 'pulse')
    drums(song, t, 4, 'kick', vel=-16, fill=None, crash=False)
    drums(song, t + 4 * b4, 4, 'four', vel=-6, fill_every=4, fill='snare', crash=True)
    roll(song, G_TIMP, t + 7 * b4, b4, pitch('A2'), 40, 110)
    t += 8 * b4

    # Theme, 120 bpm, 32 bars: the square lead; second time brass, guitar and glockenspiel join.
    section(song, t, 'theme')
    tempo(song, t, 120)
    theme = prog(GAME_THEME_PROG)
    cc(song, t, G_ARP, 7, 66)
    cc(song, t, G_HALO, 7, 0)
    for rep in range(2):
        s = t + rep * 16 * b4
        melody(song, G_LEAD, s, GAME_THEME, 96 + 4 * rep, expect=256)
        arp(song, G_ARP, s, theme, 70, pattern=(0, 2, 1, 3, 0, 2, 1, 3) if rep else
            (0, 1, 2, 3, 2, 1, 2, 3))
        bass(song, G_BASS, s, theme, 88, 'drive' if rep == 0 else 'gallop')
        pad(song, G_SWEEP, s, theme, 54)
        line(song, G_STR, s, theme, 70, degree=2, low=55, high=67)
        drums(song, s, 16, 'drive' if rep == 0 else 'drive16', fill_every=8,
              fill='short' if rep == 0 else 'toms', crash_every=8)
    s = t + 16 * b4
    cc(song, s, G_GTR, 7, 84)
    power(song, G_GTR, s, theme, 82, 'x..x..x.x..x..X.')
    line(song, G_BRASS, s, theme, 86, degree=1, low=58, high=70, rhythm=(6, 6, 4))
    melody(song, G_GLOCK, s, GAME_THEME, 70, transpose=12, legato=0.5)
    t += 32 * b4

    # Chase, 126 bpm, 32 bars in E minor: riff melody, chugging guitar, rock beat with fills.
    section(song, t, 'chase')
    tempo(song, t, 126)
    chase = prog(' '.join([CHASE_PROG] * 2))
    cc(song, t, G_GTR, 7, 84)
    cc(song, t, G_BRASS, 7, 90)
    cc(song, t, G_STR, 7, 76)
    for rep in range(2):
        s = t + rep * 16 * b4
        for half in range(2):
            h = s + half * 8 * b4
            if rep == 0:
                melody(song, G_LEAD, h, CHASE, 98, expect=128)
            else:
                melody(song, G_BRASS, h, CHASE, 96)
                melody(song, G_LEAD, h, second_voice(CHASE, prog(CHASE_PROG), E_MINOR), 86)
        bass(song, G_BASS, s, chase, 92, 'gallop' if rep == 0 else 'drive')
        power(song, G_GTR, s, chase, 84, 'x.xx.xx.x.xx.xX.' if rep == 0 else 'xxxxxxxxxxxxX.X.')
        arp(song, G_ARP, s, chase, 70, pattern=(0, 2, 4, 2), octaves=2)
        line(song, G_STR, s, chase, 74, degree=1, low=64, high=76, rhythm=(8, 8))
        drums(song, s, 16, 'rock16', fill_every=8, fill='toms', crash_every=8)
    roll(song, G_TIMP, t + 31 * b4, b4, pitch('B2'), 50, 112)
    t += 32 * b4

    # Turn, 108 bpm, 4 bars: strings step down from C to Bb and G minor, C leads into F major.
    section(song, t, 'turn')
    tempo(song, t, 108)
    turn = prog('C Bb Gm C')
    cc(song, t, G_GTR, 7, 0)
    cc(song, t, G_STR, 7, 86)
    melody(song, G_STR, t, 'G5:16 F5:16 D5:8 Bb4:8 C5:8 E5:8', 82, legato=1.0, expect=64)
    pad(song, G_STR, t, turn, 66, low=48, high=64)
    line(song, G_CELLO, t, turn, 78, degree=0, low=36, high=48)
    bass(song, G_BASS, t, turn, 90, 'whole')
    note(song, G_TIMP, t, b4, pitch('C3'), 100)
    note(song, 9, t, b4, CRASH, 104)
    ramp(song, t + 2 * b4, t + 4 * b4, G_ARP, 66, 0)
    arp(song, G_ARP, t, turn[:2], 70, rate=2)
    t += 4 * b4

    # Drift, 88 bpm, 16 bars of 3/4 in F major: flute over pizzicato, soft ride and shaker.
    section(song, t, 'drift')
    tempo(song, t, 88)
    meter(song, t, 3, 4)
    drift = prog(DRIFT_PROG, bar_steps=12)
    cc(song, t, G_HALO, 7, 62)
    cc(song, t, G_BASS, 7, 96)
    cc(song, t, G_ARP, 7, 70)
    cc(song, t, G_STR, 7, 66)
    melody(song, G_FLUTE, t, DRIFT, 92, legato=0.96, expect=192)
    arp(song, G_PIZZ, t, drift, 70, pattern=(0, 2, 1, 2, 3, 2), rate=2, low=48)
    arp(song, G_ARP, t, drift, 52, pattern=(2, 3, 4, 5, 4, 3), rate=1, low=60, octaves=2)
    pad(song, G_HALO, t, drift, 60, low=53, high=70)
    bass(song, G_BASS, t, drift, 76, 'waltz')
    line(song, G_STR, t + 8 * b3, drift[8:], 62, degree=1, low=60, high=72)
    drums(song, t, 16, 'waltz', vel=-18, fill=None, crash=False, bar_steps=12)
    for b in range(16):
        cc(song, t + b * b3, G_PIZZ, 10, 30 if b % 2 == 0 else 98)
    t += 16 * b3

    # Night, 60 bpm, 4 bars: the horn alone over voices and cello, a soft timpani roll.
    section(song, t, 'night')
    tempo(song, t, 60)
    meter(song, t, 4, 4)
    night = prog('Dm Gm Bb Gm')
    cc(song, t, G_CHOIR, 7, 76)
    melody(song, G_HORN, t, 'A4:8 D5:4 F5:4 G5:8 F5:4 D5:4 F5:8 D5:4 Bb4:4 D5:8 Bb4:4 G4:4', 88,
           legato=1.0, expect=64)
    pad(song, G_CHOIR, t, night, 60, low=52, high=69)
    line(song, G_CELLO, t, night, 70, degree=0, low=38, high=50)
    pad(song, G_HALO, t, night, 62, low=50, high=66)
    roll(song, G_TIMP, t + 3 * b4, b4, pitch('D2'), 30, 70, every=STEP)
    t += 4 * b4

    # Fermata, 44 bpm: one 3/4 bar on A held 160 ticks longer, a breath before the awakening.
    section(song, t, 'fermata')
    tempo(song, t, 44)
    meter(song, t, 3, 4)
    held = b3 + 160
    hold = prog('A', bar_steps=12)
    for p, v in ((pitch('A3'), 66), (pitch('C#4'), 62), (pitch('E4'), 60), (pitch('A4'), 64)):
        note(song, G_CHOIR, t, held - 40, p, v)
        note(song, G_STR, t, held - 40, p, v - 6)
    melody(song, G_HORN, t, 'C#5:12', 84, legato=1.0)
    line(song, G_CELLO, t, hold, 72, degree=0, low=33, high=45)
    roll(song, G_TIMP, t, b3, pitch('A2'), 40, 90, every=STEP)
    note(song, G_TIMP, t + b3, 96, pitch('A2'), 60)
    t += held

    # Awakening, 92 bpm, 8 bars: the arpeggio and bass pulse return, the glockenspiel calls.
    section(song, t, 'awakening')
    tempo(song, t, 92)
    meter(song, t, 4, 4)
    wake = prog('Dm Dm Bb Bb C C A A')
    cc(song, t, G_ARP, 7, 70)
    cc(song, t, G_BASS, 7, 108)
    arp(song, G_ARP, t, wake, 70)
    bass(song, G_BASS, t, wake, 84, 'pulse')
    pad(song, G_SWEEP, t, wake, 56)
    melody(song, G_GLOCK, t, 'D6:6 F6:2 A6:4 r:4 r:16 D6:6 F6:2 Bb6:4 r:4 r:16 '
           'E6:6 G6:2 C7:4 r:4 r:16 C#6:6 E6:2 A6:4 r:4 r:16', 76, expect=128)
    drums(song, t, 4, 'pulse', vel=-14, fill=None, crash=False)
    drums(song, t + 4 * b4, 4, 'four', vel=-6, fill_every=4, fill='snare', crash=False)
    roll(song, G_TIMP, t + 7 * b4, b4, pitch('A2'), 40, 112)
    t += 8 * b4

    # Horn theme, 116 bpm, 16 bars: horn and strings sing a broad major-key tune.
    section(song, t, 'horn theme')
    tempo(song, t, 116)
    horn = prog(HORN_PROG)
    cc(song, t, G_STR, 7, 78)
    cc(song, t, G_BRASS, 7, 80)
    melody(song, G_HORN, t, HORN_THEME, 92, transpose=-12, legato=0.98, expect=256)
    melody(song, G_STR, t + 8 * b4, phrase_slice(HORN_THEME, 128, 256), 80, legato=1.0)
    pad(song, G_STR, t, horn[:8], 62, low=55, high=72)
    pad(song, G_BRASS, t + 8 * b4, horn[8:], 70, low=53, high=67, hits=(6, 6, 4))
    arp(song, G_ARP, t, horn, 64, pattern=(0, 1, 2, 1), rate=2)
    bass(song, G_BASS, t, horn, 86, 'dotted')
    pad(song, G_SWEEP, t, horn, 52)
    drums(song, t, 16, 'half', fill_every=8, fill='toms', crash=True)
    note(song, G_TIMP, t, STEP * 4, pitch('Bb2'), 100)
    note(song, G_TIMP, t + 8 * b4, STEP * 4, pitch('Bb2'), 104)
    t += 16 * b4

    # Orbit, 126 bpm, 16 bars: half-time and calm in feel; strings and glockenspiel float above.
    section(song, t, 'orbit')
    tempo(song, t, 126)
    orbit = prog(ORBIT_PROG)
    cc(song, t, G_STR, 7, 80)
    cc(song, t, G_CHOIR, 7, 66)
    melody(song, G_STR, t, ORBIT, 80, legato=1.0, expect=256)
    melody(song, G_GLOCK, t, ORBIT, 80, transpose=12, legato=0.4)
    arp(song, G_ARP, t, orbit, 60, pattern=(0, 1, 2, 3, 4, 3, 2, 1))
    pad(song, G_CHOIR, t, orbit, 58, low=52, high=67)
    bass(song, G_BASS, t, orbit, 84, 'half')
    line(song, G_CELLO, t, orbit, 72, degree=0, low=38, high=50)
    drums(song, t, 16, 'halfride', vel=-8, fill_every=16, fill='short', crash=True)
    for b in range(0, 16, 2):
        cc(song, t + b * b4, G_ARP, 10, 24 + 10 * b)
    t += 16 * b4

    # Break, 1 bar: drums and timpani alone, the bass stabbing A.
    section(song, t, 'break')
    cc(song, t, G_ARP, 10, 40)
    drums(song, t, 1, 'four', fill_every=1, fill='long', crash=False)
    roll(song, G_TIMP, t, b4, pitch('A2'), 60, 118)
    for k in (0, 3, 6, 10, 12, 14):
        note(song, G_BASS, t + k * STEP, STEP, pitch('A2'), 100)
    t += b4

    # Theme returns, 16 bars, full band: brass an octave under the lead, guitar, strings.
    section(song, t, 'theme returns')
    cc(song, t, G_GTR, 7, 82)
    cc(song, t, G_BRASS, 7, 86)
    cc(song, t, G_ARP, 7, 66)
    melody(song, G_LEAD, t, GAME_THEME, 102)
    melody(song, G_BRASS, t, GAME_THEME, 80, transpose=-12)
    arp(song, G_ARP, t, theme, 70)
    bass(song, G_BASS, t, theme, 92, 'gallop')
    power(song, G_GTR, t, theme, 86, 'x.xx.xx.x.xx.xX.')
    pad(song, G_STR, t, theme, 64, low=60, high=76)
    drums(song, t, 16, 'drive16', fill_every=8, fill='toms', crash_every=8)
    t += 16 * b4

    # Storm, 32 bars in E minor: the chase riff on brass with the lead a third above,
    # then a duel: the lead calls and the brass answers, the guitar drives under both.
    section(song, t, 'storm')
    storm = prog(' '.join([CHASE_PROG] * 2))
    cc(song, t, G_GTR, 7, 88)
    for half in range(2):
        h = t + half * 8 * b4
        melody(song, G_BRASS, h, CHASE, 98)
        melody(song, G_LEAD, h, second_voice(CHASE, prog(CHASE_PROG), E_MINOR), 90)
    bass(song, G_BASS, t, storm, 94, 'gallop')
    power(song, G_GTR, t, storm, 88, 'xxxxxxxxxxxxX.X.')
    line(song, G_STR, t, storm, 66, degree=0, low=64, high=76, rhythm=(4,))
    drums(song, t, 16, 'storm', fill_every=8, fill='toms', crash_every=4)
    t += 16 * b4
    duel = prog(DUEL_PROG)
    for rep in range(2):
        s = t + rep * 8 * b4
        melody(song, G_LEAD, s, DUEL_CALL + ' ' + DUEL_CALL, 100, expect=128)
        melody(song, G_BRASS, s, DUEL_ANSWER + ' ' + DUEL_ANSWER, 98, expect=128)
        if rep:
            melody(song, G_GLOCK, s, DUEL_CALL + ' ' + DUEL_CALL, 76, legato=0.5)
    bass(song, G_BASS, t, duel, 94, 'drive')
    power(song, G_GTR, t, duel, 86, 'X..X..X.X..X..X.')
    pad(song, G_SWEEP, t, duel, 56)
    drums(song, t, 16, 'rock16', fill_every=4, fill='short', crash_every=8)
    roll(song, G_TIMP, t + 15 * b4, b4, pitch('B2'), 50, 116)
    t += 16 * b4

    # Horn theme again in C major, 16 bars, everyone together.
    section(song, t, 'horn theme again')
    horn_up = prog(HORN_PROG, transpose=2)
    cc(song, t, G_HORN, 7, 104)
    cc(song, t, G_GTR, 7, 70)
    melody(song, G_HORN, t, HORN_THEME, 96, transpose=-10, legato=0.98)
    melody(song, G_LEAD, t, HORN_THEME, 84, transpose=2)
    melody(song, G_STR, t, HORN_THEME, 78, transpose=2, legato=1.0)
    pad(song, G_BRASS, t, horn_up, 74, low=55, high=69, hits=(6, 6, 4))
    pad(song, G_CHOIR, t, horn_up, 70, low=52, high=67)
    arp(song, G_ARP, t, horn_up, 78)
    bass(song, G_BASS, t, horn_up, 90, 'drive')
    power(song, G_GTR, t, horn_up, 76, 'L.......L.......', mute=0.9)
    drums(song, t, 16, 'drive', fill_every=8, fill='toms', crash_every=8)
    note(song, G_TIMP, t, STEP * 4, pitch('C3'), 110)
    t += 16 * b4

    # Climax, 16 bars: the theme in E minor, everything at full strength.
    section(song, t, 'climax')
    climax = prog('Em C D Bm Em C Am B Em C D Bm C D B Em')
    cc(song, t, G_GTR, 7, 80)
    cc(song, t, G_LEAD, 7, 100)
    melody(song, G_LEAD, t, GAME_THEME, 98, transpose=2)
    melody(song, G_BRASS, t, GAME_THEME, 94, transpose=-10)
    melody(song, G_GLOCK, t, GAME_THEME, 82, transpose=14, legato=0.4)
    arp(song, G_ARP, t, climax, 80, pattern=(0, 2, 1, 3, 0, 2, 1, 3))
    bass(song, G_BASS, t, climax, 96, 'gallop')
    power(song, G_GTR, t, climax, 88, 'x.xx.xx.x.xx.xX.')
    pad(song, G_STR, t, climax, 66, low=60, high=79, voices=3)
    pad(song, G_CHOIR, t, climax, 72, low=52, high=67)
    drums(song, t, 16, 'storm', fill_every=8, fill='toms', crash_every=4)
    for b in (0, 4, 8, 12):
        note(song, G_TIMP, t + b * b4, STEP * 4, pitch('E2') + 12 * (b % 8 == 4), 112)
    t += 16 * b4

    # Turn back home, 4 bars: C, Bb, G minor and A bring the music down to D minor.
    section(song, t, 'turn back home')
    back = prog('C Bb Gm A')
    melody(song, G_STR, t, 'G5:16 F5:16 D5:8 Bb4:8 C#5:8 E5:8', 86, legato=1.0)
    melody(song, G_LEAD, t, 'E5:8 G5:8 D5:8 F5:8 Bb4:8 D5:8 A4:8 C#5:8', 78)
    bass(song, G_BASS, t, back, 90, 'half')
    power(song, G_GTR, t, back, 80, 'L.......L.......', mute=0.9)
    pad(song, G_CHOIR, t, back, 62, low=52, high=69)
    drums(song, t, 4, 'half', fill_every=4, fill='long', crash=True)
    ramp(song, t + 2 * b4, t + 4 * b4, G_GTR, 80, 0)
    roll(song, G_TIMP, t + 3 * b4, b4, pitch('A2'), 60, 110)
    t += 4 * b4

    # Wind-down, 104 bpm, 8 bars: the theme softly on the lead, half-time drums.
    section(song, t, 'wind-down')
    tempo(song, t, 104)
    wind = prog('Dm Bb C Am Dm Bb Gm A')
    cc(song, t, G_LEAD, 7, 74)
    cc(song, t, G_ARP, 7, 60)
    melody(song, G_LEAD, t, phrase_slice(GAME_THEME, 0, 128), 84)
    melody(song, G_GLOCK, t, phrase_slice(GAME_THEME, 0, 128), 54, transpose=12, legato=0.4)
    arp(song, G_ARP, t, wind, 62, rate=2, pattern=(0, 1, 2, 3, 2, 1))
    bass(song, G_BASS, t, wind, 84, 'half')
    pad(song, G_SWEEP, t, wind, 56)
    drums(song, t, 8, 'half', vel=-10, fill_every=8, fill='short', crash=True)
    ramp(song, t + 6 * b4, t + 8 * b4, G_ARP, 60, 30)
    t += 8 * b4

    # Coda, 80 then 72 bpm, 8 bars: horn, voices and pads, dying away on A for the loop.
    section(song, t, 'coda')
    tempo(song, t, 80)
    coda = prog('Bb C Dm Dm Bb Gm A A')
    cc(song, t, G_HALO, 7, 80)
    melody(song, G_HORN, t, 'F5:8 D5:4 Bb4:4 E5:8 G5:8 F5:8 D5:8 A4:16', 86, transpose=-12,
           legato=1.0)
    pad(song, G_HALO, t, coda, 62, low=50, high=69)
    pad(song, G_CHOIR, t, coda, 58, low=52, high=69)
    line(song, G_CELLO, t, coda, 66, degree=0, low=36, high=50)
    note(song, G_TIMP, t + 2 * b4, b4, pitch('D2'), 70)
    t += 4 * b4
    tempo(song, t, 72)
    melody(song, G_GLOCK, t, 'D6:8 F6:8 Bb5:8 D6:8 C#6:8 E6:8 A5:16', 64)
    ramp(song, t + 2 * b4, t + 4 * b4 - STEP * 2, G_HALO, 80, 20)
    ramp(song, t + 2 * b4, t + 4 * b4 - STEP * 2, G_CHOIR, 72, 20)
    roll(song, G_TIMP, t + 3 * b4, b4 - STEP * 2, pitch('A2'), 60, 24, every=STEP)
    t += 4 * b4
    assert t == song['length'], (t, song['length'])
    return finish(song)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), '..', 'data')
    os.makedirs(out, exist_ok=True)
    compose_title().save(os.path.join(out, 'title_song.mid'))
    compose_game().save(os.path.join(out, 'game_song.mid'))


if __name__ == '__main__':
    main()
