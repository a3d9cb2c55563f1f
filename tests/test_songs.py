#!/usr/bin/python3
"""Checks the game's two songs: their MIDI form, the compiled-in track bytes, that the composer
remakes them byte for byte, and the patch set settings that make them audible."""
import os
import re
import subprocess
import sys
import tempfile

import mido

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
DATA = os.path.join(ROOT, 'data')
TOOLS = os.path.join(ROOT, 'tools')
PY = sys.executable or '/usr/bin/python3'
FREEPATS = '/usr/share/midi/freepats'
FREEPATS_CFG = '/etc/timidity/freepats.cfg'

# What each song must be: length in ticks, tempo events (count, lowest and highest bpm),
# the MIDI channels (counted from 0) that play notes, and the playing time in seconds.
SONGS = [
    {'name': 'title_song', 'ticks': 70656, 'tempos': (1, 144, 144),
     'channels': {0, 1, 2, 3, 4, 5, 9}, 'seconds': 153},
    {'name': 'game_song', 'ticks': 182752, 'tempos': (14, 44, 126),
     'channels': set(range(16)), 'seconds': 510},
]

failures = []
passed = 0


def check(ok, what):
    """Records one check's result; what says what was expected."""
    global passed
    if ok:
        passed += 1
    else:
        failures.append(what)
        print('FAIL: ' + what)


def track_body(path):
    """The bytes of the file's one MTrk chunk body."""
    with open(path, 'rb') as f:
        data = f.read()
    hlen = int.from_bytes(data[4:8], 'big')
    pos = 8 + hlen
    assert data[pos:pos + 4] == b'MTrk', path
    n = int.from_bytes(data[pos + 4:pos + 8], 'big')
    return data[pos + 8:pos + 8 + n]


def timeline(mid):
    """The track's messages with their absolute ticks."""
    tick = 0
    out = []
    for msg in mid.tracks[0]:
        tick += msg.time
        out.append((tick, msg))
    return out


def check_song_form(song):
    """Format, division, length, tempo map, bar line at the end, channels and clean note ends."""
    name = song['name']
    mid = mido.MidiFile(os.path.join(DATA, name + '.mid'))
    check(mid.type == 0 and len(mid.tracks) == 1, '%s: format 0 with one track' % name)
    check(mid.ticks_per_beat == 192, '%s: 192 ticks per quarter note, found %d'
          % (name, mid.ticks_per_beat))
    events = timeline(mid)
    end_tick, last = events[-1]
    check(last.type == 'end_of_track' and end_tick == song['ticks'],
          '%s: end-of-track at tick %d, found %s at %d' % (name, song['ticks'], last.type, end_tick))
    check(any(m.type == 'track_name' for _, m in events), '%s: has a track name' % name)

    tempos = [(t, mido.tempo2bpm(m.tempo)) for t, m in events if m.type == 'set_tempo']
    count, low, high = song['tempos']
    check(len(tempos) == count and tempos[0][0] == 0,
          '%s: %d tempo events, the first at tick 0; found %d' % (name, count, len(tempos)))
    check(all(low - 0.5 <= bpm <= high + 0.5 for _, bpm in tempos),
          '%s: tempos within %d..%d bpm, found %s' % (name, low, high,
                                                      [round(b, 1) for _, b in tempos]))
    seconds = mido.MidiFile(os.path.join(DATA, name + '.mid')).length
    check(abs(seconds - song['seconds']) <= 5,
          '%s: plays about %d s, found %.1f s' % (name, song['seconds'], seconds))

    # Bars: each time signature starts a bar; the end must fall on a bar line of the last one.
    sigs = [(t, m) for t, m in events if m.type == 'time_signature']
    check(bool(sigs) and sigs[0][0] == 0, '%s: a time signature at tick 0' % name)
    if sigs:
        t, sig = sigs[-1]
        bar = sig.numerator * 192 * 4 // sig.denominator
        check((end_tick - t) % bar == 0,
              '%s: end-of-track at %d is not on a bar line (%d/%d from tick %d)'
              % (name, end_tick, sig.numerator, sig.denominator, t))

    # Notes: ended by note-on at velocity 0, never struck twice unreleased, all off by the end.
    sounding = set()
    played = set()
    problems = []
    for t, m in events:
        if m.type == 'note_off':
            problems.append('note-off message at %d' % t)
        elif m.type == 'note_on':
            key = (m.channel, m.note)
            if m.velocity:
                if key in sounding:
                    problems.append('note %s struck again unreleased at %d' % (key, t))
                sounding.add(key)
                played.add(m.channel)
            else:
                sounding.discard(key)
    check(not problems, '%s: clean note ends: %s' % (name, problems[:3]))
    check(not sounding, '%s: notes still sounding at the end: %s' % (name, sorted(sounding)[:5]))
    check(played == song['channels'], '%s: notes on channels %s, found %s'
          % (name, sorted(c + 1 for c in song['channels']), sorted(c + 1 for c in played)))

    # The loop restarts cleanly only if every channel is set up before its first note.
    first_note = next(i for i, (_, m) in enumerate(events) if m.type == 'note_on')
    at_start = [m for t, m in events[:first_note] if t == 0]
    for ch in sorted(played):
        has = {(m.type, getattr(m, 'control', None)) for m in at_start
               if getattr(m, 'channel', None) == ch}
        need = {('control_change', 7), ('control_change', 10)}
        if ch != 9:
            need.add(('program_change', None))
        check(need <= has, '%s: channel %d sets program, volume and pan at tick 0'
              % (name, ch + 1))
    return mid


def freepats_sets():
    """The melodic programs and drum notes that Debian's freepats config provides."""
    tones, drums, section = set(), set(), None
    with open(FREEPATS_CFG) as f:
        for line in f:
            words = line.split('#')[0].split()
            if not words:
                continue
            if words[0] in ('bank', 'drumset'):
                section = words[0] if words[1:2] == ['0'] else None
            elif words[0].isdigit() and section:
                (tones if section == 'bank' else drums).add(int(words[0]))
    return tones, drums


def check_instruments(song, mid):
    """Every program and drum the song uses has a patch in freepats, so nothing plays silent."""
    if not os.path.isfile(FREEPATS_CFG):
        print('skipped: %s instruments (no freepats)' % song['name'])
        return
    tones, drums = freepats_sets()
    events = timeline(mid)
    programs = {m.program for _, m in events if m.type == 'program_change'}
    kit = {m.note for _, m in events if m.type == 'note_on' and m.channel == 9 and m.velocity}
    check(programs <= tones, '%s: programs without a freepats patch: %s'
          % (song['name'], sorted(programs - tones)))
    check(kit <= drums, '%s: drum notes without a freepats patch: %s'
          % (song['name'], sorted(kit - drums)))


def cpp_track(path, symbol):
    """(bytes of the track array, declared array size, length in the song record) of a .cpp."""
    with open(path) as f:
        text = f.read()
    m = re.search(r'%s_track\[(\d+)\]\s*=\s*\{(.*?)\};' % symbol, text, re.S)
    if not m:
        return None, None, None
    body = bytes(int(h, 16) for h in re.findall(r'0x([0-9a-fA-F]{2})', m.group(2)))
    rec = re.search(r'const SongData %s = \{192, \{\{%s_track, (\d+)\}\}\};' % (symbol, symbol),
                    text)
    return body, int(m.group(1)), int(rec.group(1)) if rec else None


def check_compiled_bytes(song):
    """The .cpp holds exactly the file's track bytes, and its record gives their length."""
    name = song['name']
    body = track_body(os.path.join(DATA, name + '.mid'))
    cpp, size, length = cpp_track(os.path.join(DATA, name + '.cpp'), name)
    check(cpp == body, '%s.cpp: array bytes differ from the .mid track (%s vs %d bytes)'
          % (name, None if cpp is None else len(cpp), len(body)))
    check(size == len(body) and length == len(body),
          '%s.cpp: array size %s and record length %s, track has %d bytes'
          % (name, size, length, len(body)))


def check_remake():
    """The composer and converter remake the committed files byte for byte."""
    with tempfile.TemporaryDirectory() as tmp:
        r = subprocess.run([PY, os.path.join(TOOLS, 'compose_songs.py'), tmp],
                           capture_output=True, text=True)
        check(r.returncode == 0, 'compose_songs.py ran: %s' % r.stderr.strip()[-300:])
        for song in SONGS:
            name = song['name']
            made = os.path.join(tmp, name + '.mid')
            same = os.path.isfile(made) and open(made, 'rb').read() == open(
                os.path.join(DATA, name + '.mid'), 'rb').read()
            check(same, '%s.mid: compose_songs.py makes a different file' % name)
            cpp = os.path.join(tmp, name + '.cpp')
            r = subprocess.run([PY, os.path.join(TOOLS, 'midi_to_cpp.py'),
                                os.path.join(DATA, name + '.mid'), cpp, name],
                               capture_output=True, text=True)
            same = r.returncode == 0 and open(cpp).read() == open(
                os.path.join(DATA, name + '.cpp')).read()
            check(same, '%s.cpp: midi_to_cpp.py makes a different file %s'
                  % (name, r.stderr.strip()))


def check_converter_refuses_bad_input():
    """The converter stops with a message on files it cannot turn into a song record."""
    with tempfile.TemporaryDirectory() as tmp:
        two = mido.MidiFile(type=1, ticks_per_beat=192)
        for _ in range(2):
            two.tracks.append(mido.MidiTrack([mido.MetaMessage('end_of_track')]))
        two.save(os.path.join(tmp, 'two.mid'))
        good = open(os.path.join(DATA, 'title_song.mid'), 'rb').read()
        cases = [('two.mid', None), ('cut.mid', good[:len(good) // 2]),
                 ('text.mid', b'not a midi file at all')]
        for fname, content in cases:
            if content is not None:
                with open(os.path.join(tmp, fname), 'wb') as f:
                    f.write(content)
            out = os.path.join(tmp, fname + '.cpp')
            r = subprocess.run([PY, os.path.join(TOOLS, 'midi_to_cpp.py'),
                                os.path.join(tmp, fname), out, 'x_song'],
                               capture_output=True, text=True)
            check(r.returncode != 0 and r.stderr and not os.path.exists(out),
                  'midi_to_cpp.py refuses %s with a message and writes nothing' % fname)


def read_settings(folder):
    """The lines of allegro.cfg and patches.cfg in a folder (empty when missing)."""
    out = {}
    for fname in ('allegro.cfg', 'patches.cfg'):
        path = os.path.join(folder, fname)
        out[fname] = open(path).read().splitlines() if os.path.isfile(path) else []
    return out


def check_patch_config():
    """The patch set settings: every named patch opens through the link; the settings pick
    the wavetable driver and the given patches path; without freepats nothing names patches."""
    script = os.path.join(TOOLS, 'make_patch_config.sh')
    with tempfile.TemporaryDirectory() as tmp:
        if os.path.isdir(FREEPATS) and os.path.isfile(FREEPATS_CFG):
            out = os.path.join(tmp, 'with')
            r = subprocess.run(['sh', script, out, '/opt/game/patches.cfg'],
                               capture_output=True, text=True)
            check(r.returncode == 0, 'make_patch_config.sh succeeds: %s' % r.stderr)
            cfg = read_settings(out)
            lines = [l for l in cfg['patches.cfg'] if l and not l.startswith('#')]
            tones = [l for l in lines[:lines.index('129 begin_multipatch')]] \
                if '129 begin_multipatch' in lines else lines
            check(lines[-1:] == ['end_multipatch'] and len(tones) >= 60,
                  'patches.cfg: melodic lines then one drum block, found %d lines' % len(lines))
            named = [l.split()[1] for l in lines if len(l.split()) == 2 and l.split()[0].isdigit()
                     and l.split()[1] != 'begin_multipatch']
            missing = [n for n in named if not os.path.isfile(os.path.join(out, n))]
            check(len(named) == len(lines) - 2 and not missing,
                  'patches.cfg: names that do not open: %s'
                  % missing[:3])
            check('1 freepats/Tone_000/000_Acoustic_Grand_Piano.pat' in lines and
                  '81 freepats/Tone_000/080_Square_Wave.pat' in lines and
                  '36 freepats/Drum_000/036_Kick_2.pat' in lines,
                  'patches.cfg: programs counted from 1, drums by their own note')
            a = cfg['allegro.cfg']
            check('[sound]' in a and 'midi_card = DIGI' in a
                  and 'patches = /opt/game/patches.cfg' in a
                  and not any(l.startswith('digi_card') for l in a),
                  'allegro.cfg: [sound] with midi_card = DIGI and the given patches path: %s' % a)
            # The mix's headroom in the library's mixer: both volumes set, the music's well down.
            volume = {l.split('=')[0].strip(): int(l.split('=')[1]) for l in a
                      if l.startswith(('digi_volume', 'midi_volume'))}
            check(0 < volume.get('digi_volume', 0) < 255 and 32 <= volume.get('midi_volume', 0) <= 128,
                  'allegro.cfg: digital and MIDI volumes that leave the mix headroom: %s' % volume)
            r = subprocess.run(['sh', script, out], capture_output=True, text=True)
            check(r.returncode == 0 and 'patches = patches.cfg' in read_settings(out)['allegro.cfg'],
                  'make_patch_config.sh runs again over its own output, default patches path')
        else:
            print('skipped: patch set settings with freepats (not installed)')

        # Naming the wavetable driver without its patches would make the library's sound
        # start-up fail as a whole, taking the sound effects with it.
        out = os.path.join(tmp, 'without')
        env = dict(os.environ, FREEPATS_DIR=os.path.join(tmp, 'no-such-folder'))
        r = subprocess.run(['sh', script, out], capture_output=True, text=True, env=env)
        cfg = read_settings(out)
        check(r.returncode == 0 and r.stdout.strip() != '', 'without freepats: status 0 and a message')
        check(not any(l.startswith(('patches', 'midi_card')) for l in cfg['allegro.cfg'])
              and not cfg['patches.cfg'],
              'without freepats: no patch set and no forced MIDI driver: %s' % cfg['allegro.cfg'])


def main():
    for song in SONGS:
        mid = check_song_form(song)
        check_instruments(song, mid)
        check_compiled_bytes(song)
    check_remake()
    check_converter_refuses_bad_input()
    check_patch_config()
    print('test_songs: %d passed, %d failed' % (passed, len(failures)))
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
