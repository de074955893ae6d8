#!/usr/bin/env bash
# Minimal Debian 12 roots for the steps that prove the project on a machine with nothing on
# it: the newcomer's `make demo`, the .deb packages, the 32-bit x86 build.
#
#   scripts/fresh-root.sh create DIR [ARCH [PACKAGE...]]
#       a new minbase bookworm root for ARCH (default amd64) in DIR, with PACKAGE... added.
#       The bare root of each ARCH is made once per build tree (build/roots/base-ARCH) and
#       copied, so several steps of one run download it only once. The package files of
#       PACKAGE... are kept in build/roots/debs-ARCH for the next root; dpkg unpacks without
#       fsync, as the root lives for one step only.
#   scripts/fresh-root.sh run DIR COMMAND...
#       runs COMMAND as root inside DIR, with a clean environment and /proc, /dev and /sys
#       mounted in a private mount namespace: the mounts end with the command, whatever way
#       it ends. An i386 root runs under linux32.
#
# The packages come from the archive this machine's own apt uses; needs root and debootstrap.
set -euo pipefail
cd "$(dirname "$0")/.."

die() { echo "fresh-root: $*" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || die "needs root (debootstrap and chroot)"

# The first archive of this machine's apt sources that serves bookworm's main component,
# from deb822 .sources files or one-line sources.list entries; security archives aside.
archive() {
  local file uri
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    uri=$(awk '
      BEGIN { RS = ""; FS = "\n" }
      {
        uris = ""; suites = ""; components = ""; enabled = 1
        for (i = 1; i <= NF; i++) {
          if ($i ~ /^URIs:/)       { uris = $i; sub(/^URIs:[ \t]*/, "", uris) }
          if ($i ~ /^Suites:/)     { suites = " " $i " " }
          if ($i ~ /^Components:/) { components = " " $i " " }
          if ($i ~ /^Enabled:[ \t]*no/) { enabled = 0 }
        }
        if (enabled && suites ~ /[ \t]bookworm[ \t]/ && components ~ /[ \t]main[ \t]/ && uris !~ /security/) {
          split(uris, u, /[ \t]+/); print u[1]; exit
        }
      }' "$file")
    [ -n "$uri" ] && { echo "${uri%/}"; return; }
  done
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    uri=$(awk '$1 == "deb" {
        n = 2; if ($2 ~ /^\[/) { while ($n !~ /\]$/) n++; n++ }
        if ($(n + 1) == "bookworm" && $0 ~ / main( |$)/ && $n !~ /security/) { print $n; exit }
      }' "$file")
    [ -n "$uri" ] && { echo "${uri%/}"; return; }
  done
  die "no bookworm archive with main in this machine's apt sources"
}

run_in() {
  local dir=$1; shift
  [ -x "$dir/bin/sh" ] || die "$dir is not a root made by this script"
  local personality=()
  [ "$(cat "$dir/.fresh-root-arch" 2>/dev/null)" = i386 ] && personality=(linux32)
  cp /etc/resolv.conf "$dir/etc/resolv.conf" 2>/dev/null || true
  # A mount namespace of its own, private, so that everything mounted here is gone when the
  # command ends. Inside a chroot (make test run in such a root) "/" is no mount point and
  # cannot be made private; the namespace then keeps the propagation it inherits, which is
  # private when that chroot was entered through this script, and the mounts are also
  # undone by hand when the command ends. A recursive bind copies /dev's own mounts
  # (/dev/pts, /dev/shm) into the peer groups of the machine's; made a slave right after it
  # is made, it still receives their events but sends none back, so its unmount leaves the
  # machine's /dev/pts mounted.
  local propagation=private
  unshare --mount --propagation private -- true 2>/dev/null || propagation=unchanged
  unshare --mount --propagation "$propagation" -- /bin/sh -eu -c '
    dir=$1; shift
    mount -t proc proc "$dir/proc"
    mount -t sysfs sys "$dir/sys"
    mount --rbind /dev "$dir/dev"
    mount --make-rslave "$dir/dev"
    mount -t tmpfs tmpfs "$dir/tmp"
    status=0
    "$@" || status=$?
    umount -R "$dir/tmp" "$dir/dev" "$dir/sys" "$dir/proc" || umount -lR "$dir/tmp" "$dir/dev" "$dir/sys" "$dir/proc"
    exit "$status"
  ' fresh-root "$dir" "${personality[@]}" chroot "$dir" /usr/bin/env -i \
      HOME=/root LANG=C.UTF-8 TERM=dumb DEBIAN_FRONTEND=noninteractive \
      PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
      "$@"
}

# Hard links in DST to the package files of SRC that DST does not hold yet.
link_debs() {
  local deb
  for deb in "$1"/*.deb; do
    [ -f "$deb" ] && [ ! -e "$2/${deb##*/}" ] && ln "$deb" "$2/"
  done
  return 0
}

create() {
  local dir=$1 arch=${2:-amd64}; shift $(( $# < 2 ? $# : 2 ))
  command -v debootstrap >/dev/null || die "debootstrap is not installed"
  local base
  base=$(pwd)/build/roots/base-$arch
  if [ ! -f "$base/.fresh-root-arch" ]; then
    local mirror
    mirror=$(archive)
    rm -rf "$base" "$base.partial"
    mkdir -p "$(dirname "$base")"
    echo "fresh-root: debootstrap --variant=minbase --arch=$arch bookworm from this machine's archive"
    debootstrap --variant=minbase --arch="$arch" bookworm "$base.partial" "$mirror" \
      > "$base.log" 2>&1 || { tail -20 "$base.log" >&2; die "debootstrap failed (log: $base.log)"; }
    echo "$arch" > "$base.partial/.fresh-root-arch"
    mv "$base.partial" "$base"
  fi
  rm -rf "$dir"
  mkdir -p "$(dirname "$dir")"
  cp -a "$base" "$dir"
  # A root that lives for one step needs no fsync after every file dpkg unpacks.
  echo force-unsafe-io > "$dir/etc/dpkg/dpkg.cfg.d/fresh-root-unsafe-io"
  if [ $# -gt 0 ]; then
    # Package files already downloaded for this ARCH are offered to apt, which checks each
    # against the archive's index before using it; the ones it downloads are kept for next time.
    local debs
    debs=$(pwd)/build/roots/debs-$arch
    mkdir -p "$debs"
    link_debs "$debs" "$dir/var/cache/apt/archives"
    run_in "$dir" sh -c 'apt-get update -q >/dev/null && apt-get install -y -q --no-install-recommends "$@" >/dev/null' \
      apt-install "$@" || die "installing $* into $dir failed"
    link_debs "$dir/var/cache/apt/archives" "$debs"
  fi
}

case "${1:-}" in
  create) shift; [ $# -ge 1 ] || die "usage: $0 create DIR [ARCH [PACKAGE...]]"; create "$@" ;;
  run) shift; [ $# -ge 2 ] || die "usage: $0 run DIR COMMAND..."; run_in "$@" ;;
  archive) archive ;;
  *) echo "usage: $0 create DIR [ARCH [PACKAGE...]] | run DIR COMMAND... | archive" >&2; exit 2 ;;
esac
