#!/usr/bin/env bash
# The whole project as a 32-bit x86 build: a fresh i386 Debian 12 root with only the packages
# the build and the suite need, the committed tree exported into it, then inside (under
# linux32) the default preset built without a single warning, the whole unit suite run (the C
# hosts of the C interface among it: the table-driven one over the whole interface, and the
# one whose transcript must be the 64-bit one), and the consumer host built against the
# installed 32-bit package by scripts/check-consumer.sh.
# Fails on any warning, failing test or binary that is not 32-bit x86. Needs root.
set -euo pipefail
cd "$(dirname "$0")/.."

root=build/roots/i386
# The compiler and build tools, Qt 5 with its offscreen platform (in libqt5gui5), Boost,
# GoogleTest; pkg-config for the consumer's pkg-config road.
packages=(g++ cmake make pkg-config qtbase5-dev libboost-dev googletest libgtest-dev)
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  echo "i386: building the committed tree (HEAD); uncommitted changes are not part of it"
fi

echo "== fresh i386 root: ${packages[*]}"
scripts/fresh-root.sh create "$root" i386 "${packages[@]}"
mkdir "$root/src"
git archive HEAD | tar -x -C "$root/src"
echo "i386: root ready after ${SECONDS}s"

scripts/fresh-root.sh run "$root" /usr/bin/env CMAKE_BUILD_PARALLEL_LEVEL="$jobs" \
  /bin/bash -euo pipefail -c '
    cd /src
    [ "$(uname -m)" = i686 ] && [ "$(getconf LONG_BIT)" = 32 ] \
      || { echo "i386: not a 32-bit personality: $(uname -m)" >&2; exit 1; }

    # ELF class 1 (32-bit) and machine 3 (x86), from the header of each file.
    i386_elf() {
      local file
      for file; do
        [ "$(od -An -tx1 -j4 -N1 "$file" | tr -d " ")" = 01 ] \
          && [ "$(od -An -tx1 -j18 -N2 "$file" | tr -d " ")" = 0300 ] \
          || { echo "i386: $file is not a 32-bit x86 binary" >&2; return 1; }
      done
    }

    echo "== 32-bit build, default preset"
    { cmake --preset default && cmake --build --preset default; } 2>&1 | tee /tmp/build.log
    if grep -nE "warning:|CMake (Deprecation )?Warning" /tmp/build.log; then
      echo "i386: the 32-bit build gave warnings (above)" >&2
      exit 1
    fi
    i386_elf build/default/src/libVEXLOUtils.so build/default/vexlodata/libVEXLOData.so \
      build/default/tests/records_test

    echo "i386: built in ${SECONDS}s"
    echo "== unit suite, 32-bit (the C host of the table of cases among it)"
    ctest --preset default
    i386_elf build/default/tests/hosts/host_cases
    ctest --preset default -R "^host_cases\$" | grep "0 tests failed out of 1\$" >/dev/null \
      || { echo "i386: the C host of the table of cases did not run" >&2; exit 1; }

    echo "== consumer host (Qt 5 flavour) against the installed 32-bit package"
    scripts/check-consumer.sh 5
    i386_elf build/consumer/prefix/lib/libVEXLOUtils.so build/consumer/cmake/consumer_host \
      build/consumer/consumer_host_pkgconfig
  '

rm -rf "$root"
echo "32-bit x86 (i386 Debian 12, Qt 5): build, unit suite and consumer host: OK (${SECONDS}s)"
