#!/usr/bin/env bash
# Run .ci/run as on a newcomer's machine: in a fresh minimal Debian 12
# (debootstrap's minbase), on a clone of this repository's HEAD in root's
# home (mode 700, as a newcomer working as root has it, so that a test run
# as another user cannot reach the build), with the shared schemas beside
# it as on a developer's machine. Whatever the checks
# need, .ci/run must install itself. Needs root and debootstrap.
#   tools/ci_in_fresh_debian.sh [BASE]
# BASE: a minbase tree made before, copied rather than used (default: a new
# one, made with debootstrap). The copy is left for a look afterwards; its
# path is printed.
set -euo pipefail
repo=$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel)
schemas=$repo/../shared/schemas

root=$(mktemp -d /var/tmp/ponddist-ci.XXXXXX)
if [ -n "${1:-}" ]; then
  cp -a "$1/." "$root/"
else
  debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian
fi
echo "fresh Debian 12 in $root"

home=$root/root/work
mkdir -p "$home/shared"
chmod 700 "$root/root"
git clone -q "$repo" "$home/main"
[ -d "$schemas" ] && cp -r "$schemas" "$home/shared/"
cp /etc/resolv.conf "$root/etc/resolv.conf"

mounted=()
cleanup() {
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[i]}" || true; done
}
trap cleanup EXIT
mount -t proc proc "$root/proc"
mounted+=("$root/proc")
# The host's devices and /sys with what is mounted under them (/dev/shm and
# /dev/pts for the browser), as slaves, so that nothing done here reaches
# the host's mounts.
for place in sys dev; do
  mount --rbind "/$place" "$root/$place"
  mount --make-rslave "$root/$place"
  mounted+=("$root/$place")
done

chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
  /bin/bash -c 'cd /root/work/main && bash .ci/run'
