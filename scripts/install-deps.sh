#!/usr/bin/env bash
# Installs, asking nothing, the Debian packages that building and playing ("play"), testing ("test") or "windows" need.
set -euo pipefail
what=${1:-play}
packages=(build-essential cmake pkg-config liballegro4-dev liballeggl4-dev libxxf86vm-dev libxrandr-dev libxinerama-dev
          libxfixes-dev libglu1-mesa-dev libasound2-dev freepats)
if [ "$what" = windows ] || [ "$what" = test ]; then
  packages+=(g++-mingw-w64-x86-64 python3 debian-archive-keyring)
fi
if [ "$what" = test ]; then
  packages+=(libgtest-dev libpng-dev xserver-xorg-core xserver-xorg-video-dummy xvfb xdotool imagemagick x11-utils
             python3 python3-mido timidity sox dpkg-dev file bc x11-apps desktop-file-utils gdb
             weston xwayland x11-xserver-utils
             lintian appstream faketime debootstrap
             pipewire pipewire-bin wireplumber pipewire-alsa pipewire-pulse pulseaudio-utils dbus-daemon libxtst-dev
             libasound2-plugins libwrap0
             mutter kwin-wayland sway grim openbox xfwm4 kwin-x11 xterm gstreamer1.0-pipewire gstreamer1.0-tools
             python3-dbus gir1.2-glib-2.0 dbus
             iproute2 util-linux
             wine wine64)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
# No questions, with or without a terminal: debconf takes its defaults and keeps its warnings to itself, and
# dpkg keeps any configuration file as it is. sudo resets the environment, so the settings go on its command line.
quiet=(DEBIAN_FRONTEND=noninteractive DEBCONF_NOWARNINGS=yes)
dpkg_options=(-o Dpkg::Options::=--force-confdef -o Dpkg::Options::=--force-confold)
as_root=(env)
if [ "$(id -u)" != 0 ]; then
  command -v sudo >/dev/null || { echo "Please install as root: apt-get install ${missing[*]}" >&2; exit 1; }
  as_root=(sudo)
fi
"${as_root[@]}" "${quiet[@]}" apt-get update -qq || true
"${as_root[@]}" "${quiet[@]}" apt-get install -y -qq --no-install-recommends "${dpkg_options[@]}" "${missing[@]}"
