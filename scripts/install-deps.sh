#!/usr/bin/env bash
# Installs the Debian packages that building and playing (argument "play"), testing ("test") or "windows" need.
set -euo pipefail
what=${1:-play}
packages=(build-essential cmake pkg-config liballegro4-dev liballeggl4-dev libxxf86vm-dev libglu1-mesa-dev libasound2-dev
          libpng-dev freepats)
if [ "$what" = windows ] || [ "$what" = test ]; then
  packages+=(g++-mingw-w64-x86-64 python3 debian-archive-keyring)
fi
if [ "$what" = test ]; then
  packages+=(libgtest-dev xserver-xorg-core xserver-xorg-video-dummy xvfb xdotool imagemagick x11-utils
             python3 python3-mido timidity sox dpkg-dev file bc x11-apps desktop-file-utils gdb
             weston xwayland x11-xserver-utils
             lintian appstream faketime
             wine wine64)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" != 0 ]; then
  command -v sudo >/dev/null || { echo "Please install as root: apt-get install ${missing[*]}" >&2; exit 1; }
  sudo=sudo
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq || true
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
