#!/usr/bin/env bash
# End to end, outside the default run: the sound-server test on PulseAudio, its daemon unpacked privately.
# test_sound_servers.sh runs on PulseAudio and its ALSA plug-in instead of PipeWire. On Debian 12 the pulseaudio package cannot be installed beside PipeWire's ALSA
# plug-in (pipewire-alsa conflicts with it), so this fetches the package with apt-get download and runs its
# daemon from a private folder, without installing it. Needs the network to Debian's mirror, and the libraries
# the daemon links (scripts/install-deps.sh test installs them).
#   bash tests/e2e/pulseaudio_sound.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
unpacked=$(mktemp -d /tmp/zelmora-pulseaudio.XXXXXX)
trap 'rm -rf "$unpacked"' EXIT
chmod 755 "$unpacked"  # apt-get download fetches as its own user where it can
(cd "$unpacked" && apt-get download -qq pulseaudio 2>/dev/null) || { echo "FAIL: could not fetch pulseaudio" >&2; exit 1; }
dpkg -x "$unpacked"/pulseaudio_*.deb "$unpacked/root"
daemon="$unpacked/root/usr/bin/pulseaudio"
modules=$(ls -d "$unpacked"/root/usr/lib/pulse-*/modules)
libraries="$unpacked/root/usr/lib/x86_64-linux-gnu/pulseaudio:$modules"
missing=$(LD_LIBRARY_PATH="$libraries" ldd "$daemon" | awk '/not found/ {print $1}')
[ -z "$missing" ] || { echo "FAIL: the daemon needs libraries that are not installed: $missing" >&2; exit 1; }
# As a desktop's: its device threads real-time, its main thread at a raised priority (where the system allows).
export PULSEAUDIO_COMMAND="env LD_LIBRARY_PATH=$libraries $daemon -n --daemonize=no --exit-idle-time=-1 \
--realtime=yes --high-priority=yes --dl-search-path=$modules --load=module-native-protocol-unix"
SOUND_SERVER=pulseaudio bash "$here/test_sound_servers.sh" "$build"
