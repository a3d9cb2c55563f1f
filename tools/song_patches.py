#!/usr/bin/python3
"""Picks out of a patch list the instruments that some songs play: their programs and their drum notes.

Usage: song_patches.py PATCHES.cfg SONG.mid... > SUBSET.cfg

PATCHES.cfg is a patch list in the sound library's syntax (as tools/make_patch_config.sh writes it):
melodic lines "N name" with N the General MIDI program counted from 1, drum lines "NOTE name" between
"129 begin_multipatch" and "end_multipatch". The songs are Standard MIDI Files. Printed is the same
list with only the programs the songs choose on their melodic channels (program 1 where a channel plays
before it chooses one) and the notes they play on the drum channel (channel 10). A program or drum note
that the list lacks is named on standard error and left out: the song then plays without it, as it
would from the full list. Status 2 on a file that cannot be read as MIDI.
"""
import struct
import sys

DRUM_CHANNEL = 9  # channel 10, counted from 0


def tracks(data):
    """The bodies of the MTrk chunks of a Standard MIDI File."""
    if data[:4] != b'MThd':
        raise ValueError('not a Standard MIDI File')
    pos = 8 + struct.unpack('>I', data[4:8])[0]
    while pos + 8 <= len(data):
        kind, length = data[pos:pos + 4], struct.unpack('>I', data[pos + 4:pos + 8])[0]
        if kind == b'MTrk':
            yield data[pos + 8:pos + 8 + length]
        pos += 8 + length


def variable_length(body, pos):
    """(value, next position) of a variable-length quantity."""
    value = 0
    while True:
        if pos >= len(body):
            raise ValueError('track cut short')
        byte = body[pos]
        pos += 1
        value = (value << 7) | (byte & 0x7f)
        if not byte & 0x80:
            return value, pos


def instruments(data):
    """(programs counted from 1, drum notes) that a song's tracks use."""
    programs, drums = set(), set()
    chosen = [False] * 16
    for body in tracks(data):
        pos, status = 0, 0
        while pos < len(body):
            _, pos = variable_length(body, pos)
            if body[pos] & 0x80:
                status = body[pos]
                pos += 1
            if status in (0xff,):
                pos += 1
                length, pos = variable_length(body, pos)
                pos += length
                status = 0
                continue
            if status in (0xf0, 0xf7):
                length, pos = variable_length(body, pos)
                pos += length
                status = 0
                continue
            kind, channel = status & 0xf0, status & 0x0f
            if kind == 0:
                raise ValueError('data byte without a status')
            size = 1 if kind in (0xc0, 0xd0) else 2
            args = body[pos:pos + size]
            pos += size
            if kind == 0xc0 and channel != DRUM_CHANNEL:
                programs.add(args[0] + 1)
                chosen[channel] = True
            elif kind == 0x90 and len(args) == 2 and args[1] > 0:
                if channel == DRUM_CHANNEL:
                    drums.add(args[0])
                elif not chosen[channel]:
                    programs.add(1)
    return programs, drums


def main():
    if len(sys.argv) < 3:
        sys.exit('usage: song_patches.py PATCHES.cfg SONG.mid...')
    programs, drums = set(), set()
    for path in sys.argv[2:]:
        try:
            with open(path, 'rb') as f:
                p, d = instruments(f.read())
        except (OSError, ValueError, IndexError) as e:
            print('song_patches.py: %s: %s' % (path, e), file=sys.stderr)
            sys.exit(2)
        programs |= p
        drums |= d
    tones, kit = {}, {}
    in_kit = False
    with open(sys.argv[1]) as f:
        for line in f:
            words = line.split()
            if words[:2] == ['129', 'begin_multipatch']:
                in_kit = True
            elif words[:1] == ['end_multipatch']:
                in_kit = False
            elif len(words) >= 2 and words[0].isdigit():
                (kit if in_kit else tones)[int(words[0])] = words[1]
    for n in sorted(programs - tones.keys()):
        print('song_patches.py: no patch for program %d' % n, file=sys.stderr)
    for n in sorted(drums - kit.keys()):
        print('song_patches.py: no patch for drum note %d' % n, file=sys.stderr)
    print('# The instruments the game\'s songs play, taken from the freepats patch set.')
    for n in sorted(programs & tones.keys()):
        print('%d %s' % (n, tones[n]))
    if drums & kit.keys():
        print('129 begin_multipatch')
        for n in sorted(drums & kit.keys()):
            print('%d %s' % (n, kit[n]))
        print('end_multipatch')


if __name__ == '__main__':
    main()
