#!/bin/sh
# Writes the music patch set settings for the game's software MIDI player from Debian's freepats.
#
# Usage: make_patch_config.sh OUTDIR [PATCHES_PATH]
#
# In OUTDIR it writes:
#   patches.cfg  the freepats instruments in the syntax the sound library's patch reader takes:
#                melodic lines "N name" with N the General MIDI program counted from 1, drum lines
#                "NOTE name" between "129 begin_multipatch" and "end_multipatch"; each name is
#                relative to the folder that holds patches.cfg
#   freepats     a symbolic link to the freepats folder, which those names go through
#   allegro.cfg  the library's settings: [sound] with the software wavetable driver (DIGMID) as
#                the MIDI driver, "patches = PATCHES_PATH" and the mixer's volumes (digi_volume,
#                midi_volume); the digital driver is left to autodetection
# PATCHES_PATH is what the settings name as the patch config, "patches.cfg" by default. The
# library opens a bare file name in the program's own folder, and any name with a folder in it
# as given (a relative one against the working directory), so a build that puts allegro.cfg
# beside the program can keep the default and anything else should pass an absolute path.
#
# Without freepats it says so, writes settings without a patch set and exits with status 0:
# the game then runs with its music silent. FREEPATS_DIR and FREEPATS_CFG override where
# freepats and its timidity config are looked for.
set -eu

if [ $# -lt 1 ] || [ $# -gt 2 ] || [ -z "$1" ]; then
    echo "usage: $0 OUTDIR [PATCHES_PATH]" >&2
    exit 2
fi
out=$1
patches_path=${2:-patches.cfg}
case $patches_path in
    *'
'*) echo "$0: the patches path must be one line" >&2; exit 2 ;;
esac
freepats=${FREEPATS_DIR:-/usr/share/midi/freepats}
if [ -n "${FREEPATS_CFG:-}" ]; then
    cfg=$FREEPATS_CFG
elif [ -f "$freepats/freepats.cfg" ]; then
    cfg=$freepats/freepats.cfg
else
    cfg=/etc/timidity/freepats.cfg
fi

# The volumes of the library's mixer, out of 255 (linear): see the settings below.
DIGI_VOLUME=208
MIDI_VOLUME=80

mkdir -p "$out"
rm -f "$out/patches.cfg" "$out/patches.cfg.tmp" "$out/allegro.cfg.tmp"
if [ -L "$out/freepats" ]; then
    rm -f "$out/freepats"
elif [ -e "$out/freepats" ]; then
    echo "$0: $out/freepats is in the way (not a symbolic link)" >&2
    exit 1
fi

# The settings, with or without a patch set.
write_settings() {
    {
        echo "# The game's sound settings, made by tools/make_patch_config.sh."
        echo "[sound]"
        echo "# The digital driver (digi_card) is left to autodetection."
        if [ -n "$1" ]; then
            echo "# MIDI through the software wavetable player (DIGMID) and the freepats patch set."
            echo "midi_card = DIGI"
            echo "patches = $1"
            echo "# The library's mixer adds every note and effect into one 16-bit stream and clips"
            echo "# what goes past full scale. Its digital volume scales every voice, notes and"
            echo "# effects alike, its MIDI volume the notes only: with these the loudest bars of"
            echo "# the songs with a crash at full volume on top stay about 2 dB under full scale"
            echo "# (measured by tests/e2e/test_mix_headroom.sh)."
            echo "digi_volume = $DIGI_VOLUME"
            echo "midi_volume = $MIDI_VOLUME"
        else
            echo "# No patch set was found when this was made: the music stays silent."
        fi
    } > "$out/allegro.cfg.tmp"
    mv "$out/allegro.cfg.tmp" "$out/allegro.cfg"
}

if [ ! -d "$freepats" ] || [ ! -f "$cfg" ]; then
    echo "make_patch_config.sh: freepats not found ($freepats, $cfg); the music will be silent."
    write_settings ""
    exit 0
fi

# Turn timidity's config into the library's: "bank 0" is the melodic set, "drumset 0" the
# drums; other banks, "dir", "source" and comments are left out. A name without ".pat" gets it,
# and a name whose file is missing is skipped with a note.
awk -v root="$freepats" -v tmp="$out/patches.cfg.tmp" '
    function exists(path) { return (system("test -f \"" path "\"") == 0) }
    function take(n, name,    file) {
        file = name
        if (!exists(root "/" file) && exists(root "/" file ".pat")) file = file ".pat"
        if (!exists(root "/" file)) { printf "make_patch_config.sh: skipped missing %s\n", name > "/dev/stderr"; missing++; return }
        line = n " freepats/" file
        if (section == "drum") drums[++nd] = line; else tones[++nt] = line
    }
    { sub(/#.*/, "") }
    $1 == "bank"    { section = ($2 == "0") ? "tone" : ""; next }
    $1 == "drumset" { section = ($2 == "0") ? "drum" : ""; next }
    $1 ~ /^[0-9]+$/ && NF >= 2 && section != "" {
        if (section == "tone" && $1 <= 127) take($1 + 1, $2)
        if (section == "drum" && $1 <= 127) take($1, $2)
    }
    END {
        print "# The freepats patch set for the game, made by tools/make_patch_config.sh." > tmp
        for (i = 1; i <= nt; i++) print tones[i] > tmp
        if (nd > 0) {
            print "129 begin_multipatch" > tmp
            for (i = 1; i <= nd; i++) print drums[i] > tmp
            print "end_multipatch" > tmp
        }
        close(tmp)
        if (nt + nd == 0) exit 3
    }
' "$cfg" || {
    rm -f "$out/patches.cfg.tmp"
    echo "make_patch_config.sh: no usable patches in $cfg; the music will be silent."
    write_settings ""
    exit 0
}
mv "$out/patches.cfg.tmp" "$out/patches.cfg"
ln -s "$freepats" "$out/freepats"
write_settings "$patches_path"
