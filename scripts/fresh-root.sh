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
#       runs COMMAND as root inside DIR, with a clean environment and /proc, /sys and a /dev
#       of its own mounted in a private mount namespace: the mounts end with the command,
#       whatever way it ends. An i386 root runs under linux32. The root's /dev is a tmpfs
#       with the machine's null, zero, full, random, urandom and tty bound in one by one and a
#       devpts instance of its own, so what a package's maintainer script does to /dev there
#       stays there (a bound node cannot be removed or replaced); after the command the
#       machine's /dev/null must still be the character device 1:3.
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
  # undone by hand when the command ends.
  local propagation=private status=0
  unshare --mount --propagation private -- true 2>/dev/null || propagation=unchanged
  unshare --mount --propagation "$propagation" -- /bin/sh -eu -c '
    dir=$1; shift
    mount -t proc proc "$dir/proc"
    mount -t sysfs sys "$dir/sys"
    mount -t tmpfs -o mode=755,nosuid,size=1m tmpfs "$dir/dev"
    for node in null zero full random urandom tty; do
      touch "$dir/dev/$node"
      mount --bind "/dev/$node" "$dir/dev/$node"
    done
    mkdir "$dir/dev/pts" "$dir/dev/shm"
    mount -t devpts -o newinstance,ptmxmode=0666,mode=0620 devpts "$dir/dev/pts"
    mount -t tmpfs -o mode=1777,nosuid,nodev tmpfs "$dir/dev/shm"
    ln -s pts/ptmx "$dir/dev/ptmx"
    ln -s /proc/self/fd "$dir/dev/fd"
    ln -s /proc/self/fd/0 "$dir/dev/stdin"
    ln -s /proc/self/fd/1 "$dir/dev/stdout"
    ln -s /proc/self/fd/2 "$dir/dev/stderr"
    mount -t tmpfs tmpfs "$dir/tmp"
    status=0
    "$@" || status=$?
    umount -R "$dir/tmp" "$dir/dev" "$dir/sys" "$dir/proc" || umount -lR "$dir/tmp" "$dir/dev" "$dir/sys" "$dir/proc"
    exit "$status"
  ' fresh-root "$dir" "${personality[@]}" chroot "$dir" /usr/bin/env -i \
      HOME=/root LANG=C.UTF-8 TERM=dumb DEBIAN_FRONTEND=noninteractive \
      PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
      "$@" || status=$?
  machine_dev_null_intact
  return "$status"
}

# The machine's /dev/null, which every later step and user writes to, is still the
# character device 1:3 (stat gives the numbers in hex).
machine_dev_null_intact() {
  [ -c /dev/null ] && [ "$(stat -c %t:%T /dev/null)" = 1:3 ] \
    || die "the machine's /dev/null is no longer the character device 1:3: $(ls -l /dev/null 2>&1)"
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
  mkdir -p "$(dirname "$base")"
  # Steps that run side by side may make roots of one ARCH at once: one of them makes the bare
  # root and the others wait for it; the shared package files are linked under the same lock.
  exec {lock}>"$base.lock"
  flock "$lock"
  if [ ! -f "$base/.fresh-root-arch" ]; then
    local mirror
    mirror=$(archive)
    rm -rf "$base" "$base.partial"
    echo "fresh-root: debootstrap --variant=minbase --arch=$arch bookworm from this machine's archive"
    debootstrap --variant=minbase --arch="$arch" bookworm "$base.partial" "$mirror" \
      > "$base.log" 2>&1 || { tail -20 "$base.log" >&2; die "debootstrap failed (log: $base.log)"; }
    echo "$arch" > "$base.partial/.fresh-root-arch"
    mv "$base.partial" "$base"
  fi
  rm -rf "$dir"
  mkdir -p "$(dirname "$dir")"
  cp -a "$base" "$dir"
  flock -u "$lock"
  # A root that lives for one step needs no fsync after every file dpkg unpacks.
  echo force-unsafe-io > "$dir/etc/dpkg/dpkg.cfg.d/fresh-root-unsafe-io"
  if [ $# -gt 0 ]; then
    # Package files already downloaded for this ARCH are offered to apt, which checks each
    # against the archive's index before using it; the ones it downloads are kept for next time.
    local debs
    debs=$(pwd)/build/roots/debs-$arch
    mkdir -p "$debs"
    flock "$lock"
    link_debs "$debs" "$dir/var/cache/apt/archives"
    flock -u "$lock"
    run_in "$dir" sh -c 'apt-get update -q >/dev/null && apt-get install -y -q --no-install-recommends "$@" >/dev/null' \
      apt-install "$@" || die "installing $* into $dir failed"
    flock "$lock"
    link_debs "$dir/var/cache/apt/archives" "$debs"
    flock -u "$lock"
  fi
}

case "${1:-}" in
  create) shift; [ $# -ge 1 ] || die "usage: $0 create DIR [ARCH [PACKAGE...]]"; create "$@" ;;
  run) shift; [ $# -ge 2 ] || die "usage: $0 run DIR COMMAND..."; run_in "$@" ;;
  archive) archive ;;
  *) echo "usage: $0 create DIR [ARCH [PACKAGE...]] | run DIR COMMAND... | archive" >&2; exit 2 ;;
esac
