#!/usr/bin/env bash
# Run the README's two set-up commands as on a newcomer's machine, one
# after the other (with --ci, then .ci/run): in a fresh minimal Debian 12
# (debootstrap's minbase), on a clone of this repository's HEAD in root's
# home (mode 700, as a newcomer working as root has it, so that a test run
# as another user cannot reach the build), with the shared schemas beside
# it as on a developer's machine. Whatever the tests (and the checks) need,
# the commands must install themselves. Needs root and debootstrap.
#   tools/ci_in_fresh_debian.sh [--ci] [BASE]
# BASE: a minbase tree made before, copied rather than used (default: a new
# one, made with debootstrap). The copy is left for a look afterwards; its
# path is printed.
#
# As on a machine of this kind: the certificate authorities this machine
# trusts beyond Debian's (/usr/local/share/ca-certificates: a network's own,
# through which the registries are reached) are trusted inside, by the
# system and by node. The packages apt downloads are kept between runs in
# /var/cache/ponddist-ci-apt (PONDDIST_CI_APT_CACHE), as a local mirror
# would hold them; what is installed inside starts from nothing each time.
set -euo pipefail
repo=$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel)
ci=no
if [ "${1:-}" = --ci ]; then
  ci=yes
  shift
fi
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
mkdir -p "$root/usr/local/share/ca-certificates"
cp /usr/local/share/ca-certificates/*.crt "$root/usr/local/share/ca-certificates/" 2>/dev/null || true
apt_cache=${PONDDIST_CI_APT_CACHE:-/var/cache/ponddist-ci-apt}
mkdir -p "$apt_cache/partial" "$root/var/cache/apt/archives"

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
mount --bind "$apt_cache" "$root/var/cache/apt/archives"
mounted+=("$root/var/cache/apt/archives")

# Kept: apt removes what it downloaded once installed, unless told not to.
echo 'Binary::apt::APT::Keep-Downloaded-Packages "true";' >"$root/etc/apt/apt.conf.d/10keep-downloads"
# The README's commands, as its reader copies them: the indented lines that
# start with the prerequisites' installer.
mapfile -t commands < <(grep -E '^    tools/install_prerequisites\.sh' "$home/main/README.md" | sed 's/^    //')
[ ${#commands[@]} -ge 2 ] || { echo "ci_in_fresh_debian: the README's two commands are not found" >&2; exit 1; }
inside() {
  echo "== $1" >&2
  chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
    NODE_EXTRA_CA_CERTS=/etc/ssl/certs/ca-certificates.crt /bin/bash -c "cd /root/work/main && time ($1)"
}
inside "${commands[0]}"
inside "${commands[1]}"
if [ "$ci" = yes ]; then
  inside "bash .ci/run"
fi
