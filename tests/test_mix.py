#!/usr/bin/python3
"""Checks the songs' mix on timidity renders: every layer heard where it plays, drums under the mix, a seamless title loop.

The title loop goes round without a drop in loudness or a bar without a beat. The renders take a few
minutes of processor time (timidity at a lower priority)."""
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
MEASURE = os.path.join(ROOT, 'tools', 'measure_mix.py')
PY = sys.executable or '/usr/bin/python3'

# (what, arguments of measure_mix.py) for every check; each exits with 1 when its figures miss.
CHECKS = [
    ('title song balance', ['balance', 'data/title_song.mid', '--check']),
    ('game song balance', ['balance', 'data/game_song.mid', '--check']),
    ('title song loop seam', ['seam', 'data/title_song.mid', '--check']),
]


def main():
    if not shutil.which('timidity') or not os.path.isfile('/etc/timidity/freepats.cfg'):
        print('skipped: no timidity with freepats to render the songs')
        return 0
    failed = 0
    with tempfile.TemporaryDirectory() as cache:
        env = dict(os.environ, MEASURE_MIX_CACHE=cache)
        for what, args in CHECKS:
            r = subprocess.run([PY, MEASURE] + args, cwd=ROOT, env=env, capture_output=True, text=True)
            print(r.stdout.rstrip())
            if r.returncode != 0:
                failed += 1
                print('FAIL: %s %s' % (what, r.stderr.strip()[-300:]))
    print('test_mix: %d of %d checks failed' % (failed, len(CHECKS)))
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
