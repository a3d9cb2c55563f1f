#!/usr/bin/env bash
# End to end: the README's first command on a fresh minimal Debian 12, as a user with sudo and no terminal.
#
# A minimal Debian 12 (debootstrap's minbase from this machine's own package source, plus the README's own line
# for git, make, ca-certificates and sudo, run as root) is made once a day and kept in /var/cache/zelmora-tests.
# Each run unpacks it into a scratch folder, clones this checkout's HEAD commit into it (uncommitted changes are
# not part of the clone), and runs `make play` there as a user with password-less sudo, with no terminal at all
# (a new session, standard input from /dev/null), on a private X server outside whose socket is bound in. The
# play packages are installed by that run itself: their installation is what is tested. Checks: the title
# screen appears, Escape, Escape ends `make play` with status 0, and nothing asked a question on the way (no
# debconf question marked seen, no debconf front end looking for a terminal, no apt or sudo prompt, and not a
# word from debconf, which stays silent only when it has been told to ask nothing).
# It needs root (chroot, mounts) and skips itself otherwise (status 77); every mount is undone on every way out,
# before anything is removed.
# Usage: test_fresh_machine.sh [BUILD_DIR [FOLDER]]; the build folder is not used (the game is built inside the
# chroot); with FOLDER the title screen's screenshot and make play's output are kept there as
# fresh-machine-title.png and fresh-machine-make-play.log.
set -uo pipefail
keep=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xserver.sh"
project=$(git -C "$here" rev-parse --show-toplevel) || e2e_fail "not in a git checkout"
commit=$(git -C "$project" rev-parse HEAD) || e2e_fail "no HEAD commit"
[ "$(id -u)" = 0 ] || { echo "SKIP: making a chroot needs root"; exit 77; }
command -v debootstrap >/dev/null || e2e_fail "debootstrap is not installed"
cache=/var/cache/zelmora-tests
scratch_parent=/var/tmp
play_limit_s=1800   # the installation and build inside, well under the test's own limit
user=player

# Prints the URI of this machine's configured Debian package source for bookworm itself (not its security or
# update suites), from the deb822 .sources files or sources.list.
configured_mirror() {
  python3 - <<'PY'
import glob, re
for path in sorted(glob.glob("/etc/apt/sources.list.d/*.sources")):
    for stanza in re.split(r"\n\s*\n", open(path).read()):
        fields = dict(re.findall(r"^([A-Za-z-]+):[ \t]*(.*)$", stanza, re.M))
        if "deb" in fields.get("Types", "").split() and "bookworm" in fields.get("Suites", "").split():
            print(fields["URIs"].split()[0])
            raise SystemExit
for path in ["/etc/apt/sources.list"] + sorted(glob.glob("/etc/apt/sources.list.d/*.list")):
    try:
        lines = open(path).read().splitlines()
    except OSError:
        continue
    for line in lines:
        m = re.match(r"\s*deb\s+(?:\[[^]]*\]\s+)?(\S+)\s+bookworm\s", line)
        if m:
            print(m.group(1))
            raise SystemExit
PY
}

# Prints the mount points at or below the folder $1, deepest first.
mounts_below() {
  awk -v r="$1" '$2 == r || index($2, r "/") == 1 {print $2}' /proc/self/mounts | sort -r
}

# Ends every process whose root is the folder $1 (the ones this test started in there), by process id.
end_processes_in() {
  local p pids=()
  for p in /proc/[0-9]*; do
    [ "$(readlink "$p/root" 2>/dev/null)" = "$1" ] && pids+=("${p#/proc/}")
  done
  [ ${#pids[@]} -eq 0 ] && return 0
  kill "${pids[@]}" 2>/dev/null
  for _ in $(seq 50); do
    kill -0 "${pids[@]}" 2>/dev/null || return 0
    sleep 0.1
  done
  kill -9 "${pids[@]}" 2>/dev/null
  sleep 0.5
}

# Undoes everything mounted in the chroot folder $1 and removes it, but only once nothing is mounted there
# any more (and rm stays on the folder's own file system besides).
remove_chroot() {
  local dir=$1 m
  [ -d "$dir" ] || return 0
  end_processes_in "$dir"
  for _ in 1 2 3; do
    for m in $(mounts_below "$dir"); do umount "$m" 2>/dev/null || umount -l "$m" 2>/dev/null; done
    [ -z "$(mounts_below "$dir")" ] && break
    sleep 1
  done
  if [ -n "$(mounts_below "$dir")" ]; then
    echo "left $dir in place: still mounted there: $(mounts_below "$dir" | tr '\n' ' ')" >&2
    return 1
  fi
  rm -rf --one-file-system "$dir"
}

# Removes the chroot folders of earlier runs that were stopped before they could clean up after themselves
# (killed outright, say, at the end of their time): their owner process, recorded beside them, is gone. A folder
# with no owner yet is left alone for its first ten minutes: another run may have only just made it.
remove_stale_chroots() {
  local dir owner
  for dir in "$scratch_parent"/zelmora-fresh.*; do
    [ -d "$dir" ] || continue
    owner=$(cat "$dir.owner" 2>/dev/null)
    [ -n "$owner" ] && kill -0 "$owner" 2>/dev/null && continue
    [ -z "$owner" ] && [ -n "$(find "$dir" -maxdepth 0 -mmin -10)" ] && continue
    remove_chroot "$dir" && rm -f "$dir.owner"
  done
}

root=""
cleanup() {
  [ -n "$keep" ] && [ -f "$E2E_TMP/make-play.log" ] && cp "$E2E_TMP/make-play.log" "$keep/fresh-machine-make-play.log"
  if [ -n "$root" ]; then
    remove_chroot "$root" && rm -f "$root.owner"
  fi
  e2e_cleanup
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

remove_stale_chroots
mkdir -p "$cache"
root=$(mktemp -d "$scratch_parent/zelmora-fresh.XXXXXX")
echo $$ >"$root.owner"

# The minimal Debian, made once a day for each package source and README line: debootstrap, then the README's
# line for git and make, run as root as it says.
mirror=$(configured_mirror)
[ -n "$mirror" ] || e2e_fail "no Debian bookworm package source found in /etc/apt"
first_line=$(git -C "$project" show "$commit:README.md" | grep -m1 '^apt-get .*install .*git')
[ -n "$first_line" ] || e2e_fail "the README has no apt-get line that installs git"
key="$(printf '%s' "$mirror" | tr -c 'A-Za-z0-9' _)-$(printf '%s' "$first_line" | cksum | cut -d' ' -f1)"
base="$cache/bookworm-minbase-$key-$(date -u +%Y%m%d).tar"
if [ ! -s "$base" ]; then
  echo "making a minimal Debian 12 from $mirror (once a day): $base"
  debootstrap --variant=minbase bookworm "$root" "$mirror" >"$E2E_TMP/debootstrap.log" 2>&1 ||
    { tail -20 "$E2E_TMP/debootstrap.log" >&2; e2e_fail "debootstrap failed"; }
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  chroot "$root" sh -c "$first_line && apt-get clean" </dev/null >"$E2E_TMP/base.log" 2>&1 ||
    { tail -20 "$E2E_TMP/base.log" >&2; e2e_fail "the README's first line failed"; }
  [ -z "$(mounts_below "$root")" ] || e2e_fail "something is still mounted in the new base: $(mounts_below "$root")"
  rm -f "$cache"/bookworm-minbase-*.tar   # one base at a time: an older one is of no more use
  tar -C "$root" --one-file-system -cf "$base.part" . && mv "$base.part" "$base" || e2e_fail "could not keep the base"
else
  echo "minimal Debian 12 from the cache: $base"
  tar -C "$root" -xf "$base" || e2e_fail "could not unpack $base"
fi
for tool in git make sudo; do
  [ -x "$root/usr/bin/$tool" ] || e2e_fail "the base has no $tool"
done
cp /etc/resolv.conf "$root/etc/resolv.conf"
printf '127.0.0.1\tlocalhost\n127.0.1.1\t%s\n' "$(hostname)" >"$root/etc/hosts"   # as an installed system has it
chmod 755 "$root"   # a root folder as any system's (the scratch folder was made private)

# The system's own file systems, and a /dev of its own (a few device nodes on a tmpfs: nothing of the host's).
mount -t proc proc "$root/proc" &&
  mount -t sysfs -o ro sysfs "$root/sys" &&
  mount -t tmpfs -o mode=755,nosuid dev "$root/dev" || e2e_fail "could not mount proc, sys and dev"
for node in "null c 1 3" "zero c 1 5" "full c 1 7" "random c 1 8" "urandom c 1 9" "tty c 5 0"; do
  read -r name type major minor <<<"$node"
  mknod -m 666 "$root/dev/$name" "$type" "$major" "$minor" || e2e_fail "could not make /dev/$name"
done
mkdir -p "$root/dev/pts" "$root/dev/shm"
ln -s pts/ptmx "$root/dev/ptmx"
ln -s /proc/self/fd "$root/dev/fd"
mount -t devpts -o newinstance,ptmxmode=0666,mode=620 devpts "$root/dev/pts" &&
  mount -t tmpfs -o mode=1777,nosuid,nodev shm "$root/dev/shm" || e2e_fail "could not mount dev/pts and dev/shm"

# A private X server outside; its socket folder bound into the chroot.
e2e_start_xorg || e2e_fail "no X server"
mkdir -p "$root/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix" || e2e_fail "could not bind the X socket folder"

# A user with password-less sudo, and the clone in their home.
chroot "$root" useradd -m -s /bin/bash "$user" || e2e_fail "could not add the user"
echo "$user ALL=(ALL) NOPASSWD: ALL" >"$root/etc/sudoers.d/$user"
chmod 440 "$root/etc/sudoers.d/$user"
home="$root/home/$user"
git clone -q --no-checkout "$project" "$home/zelmora" && git -C "$home/zelmora" checkout -q "$commit" ||
  e2e_fail "could not clone $project at $commit"
chroot "$root" chown -R "$user:$user" "/home/$user/zelmora" || e2e_fail "could not give the clone to the user"
echo "cloned $commit into the chroot"

# The debconf questions already marked seen: the installation must add none.
seen_questions() {
  awk -v RS= '/\nFlags:[^\n]*seen/ { sub(/^Name: */, ""); sub(/\n.*/, ""); print }' \
    "$root/var/cache/debconf/config.dat" 2>/dev/null | sort
}
seen_questions >"$E2E_TMP/seen-before"

before_mb=$(du -sm --one-file-system "$root" | cut -f1)

# `make play`, typed into a fresh login's environment, in a new session with no terminal.
log="$E2E_TMP/make-play.log"
start=$(date +%s)
setsid chroot "$root" /usr/sbin/runuser -u "$user" -- env -i HOME="/home/$user" USER="$user" LOGNAME="$user" \
  SHELL=/bin/bash PATH=/usr/local/bin:/usr/bin:/bin DISPLAY="$DISPLAY" \
  bash -c 'cd ~/zelmora && exec make play' </dev/null >"$log" 2>&1 &
pid=$!
echo "make play runs in the chroot (process $pid), its output in $log"

# Prints the brightest red level (0..255) in the middle band of the PNG $1: one of the intro's captions.
band_red() { convert "$1" -crop 640x31+0+215 +repage -format '%[fx:int(255*maxima.r)]' info: 2>/dev/null || echo 0; }

# Waits for the intro's first caption: the installation and the build come first, so progress is shown.
shot="$E2E_TMP/intro.png"
caption=""
last_report=$start
while kill -0 "$pid" 2>/dev/null && [ $(($(date +%s) - start)) -lt "$play_limit_s" ]; do
  if e2e_screenshot "$shot" 2>/dev/null && [ "$(band_red "$shot")" -gt 150 ]; then
    caption=yes
    break
  fi
  if [ $(($(date +%s) - last_report)) -ge 30 ]; then
    last_report=$(date +%s)
    echo "  $((last_report - start)) s: $(grep -v '^ *$' "$log" | tail -1 | cut -c1-100)"
  fi
  sleep 1
done
ready=$(($(date +%s) - start))
if [ -z "$caption" ]; then
  tail -30 "$log" >&2
  kill -0 "$pid" 2>/dev/null && e2e_fail "no intro caption after $ready s of make play"
  e2e_fail "make play ended after $ready s without showing the game"
fi
echo "the game's intro is up $ready s after make play started"

e2e_key Escape
title="$E2E_TMP/title.png"
sleep 1
e2e_screenshot "$title" || e2e_fail "no screenshot of the title screen"
[ -n "$keep" ] && cp "$title" "$keep/fresh-machine-title.png"
e2e_key Escape
e2e_wait_exit "$pid" 30
[ "$E2E_STATUS" = 0 ] ||
  { tail -20 "$log" >&2; e2e_fail "Escape, Escape left make play with status '$E2E_STATUS', not 0"; }
echo "ok: Escape, Escape ends make play with status 0"

# The title screen: its blue lettering across the top and the red skyline along the bottom.
count() {  # PNG, crop geometry, colour test on r g b (0..1): prints the number of matching pixels
  convert "$1" -crop "$2" +repage -fx "$3" -format '%[fx:int(mean*w*h+0.5)]' info:
}
lettering=$(count "$title" 640x138+0+8 'b > 0.7 && r < 0.3')
skyline=$(count "$title" 558x117+20+343 'r > 0.7 && g < 0.3 && b < 0.3')
echo "title screen: $lettering blue pixels of lettering at the top, $skyline red pixels of skyline below"
[ "$lettering" -ge 1000 ] && [ "$skyline" -ge 400 ] ||
  e2e_fail "the screenshot after the intro is not the title screen"
echo "ok: the title screen appeared"

# No question on the way: none marked seen by debconf, no front end looking for a terminal, no apt or sudo prompt.
seen_questions | comm -13 "$E2E_TMP/seen-before" - >"$E2E_TMP/seen-new"
[ -s "$E2E_TMP/seen-new" ] && e2e_fail "the installation asked: $(tr '\n' ' ' <"$E2E_TMP/seen-new")"
prompts=('debconf: unable to initialize frontend' 'debconf: falling back to frontend'   # debconf's
         'Do you want to continue' '\*\*\* .* \(Y/I/N/O/D/Z\)'                            # apt's, dpkg's
         '\[sudo\] password' 'a terminal is required' 'a password is required')          # sudo's
if grep -E "$(IFS='|'; echo "${prompts[*]}")" "$log" >&2; then
  e2e_fail "the installation looked for someone to answer (lines above)"
fi
# Told to ask nothing, debconf says nothing: a line of its own means the setting did not reach it (sudo resets
# the environment), and the next package with a question would ask it.
if grep '^debconf: ' "$log" >&2; then
  e2e_fail "debconf was not told to ask nothing (its lines above)"
fi
echo "ok: nothing asked a question"
after_mb=$(du -sm --one-file-system "$root" | cut -f1)
echo "make play on a fresh machine: $ready s to the intro; $((after_mb - before_mb)) MB more on disk" \
  "($(du -sm "$root/var/cache/apt/archives" | cut -f1) MB of packages downloaded," \
  "$(du -sm "$home/zelmora/build" | cut -f1) MB of build)"
