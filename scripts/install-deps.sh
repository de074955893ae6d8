#!/usr/bin/env bash
# Installs the Debian packages a build needs, or tells the user the one line that does.
#   scripts/install-deps.sh demo   -> what `make demo` needs
#   scripts/install-deps.sh test   -> what `make test` needs (the whole suite)
#   scripts/install-deps.sh bench  -> what `make bench` needs
#   scripts/install-deps.sh docs   -> what `make docs` needs
#   scripts/install-deps.sh package [qt5] [qt6]
#                                  -> what `make package` needs (the .deb files) of the flavours
#                                     named (both when none is)
set -euo pipefail

demo_packages=(cmake make g++ qtbase5-dev libboost-dev)
test_packages=("${demo_packages[@]}"
  googletest libgtest-dev libbenchmark-dev
  clang-14 libclang-rt-14-dev
  qt6-base-dev qt6-5compat-dev libgl-dev
  g++-multilib abigail-tools doxygen valgrind)
# The Qt 6 flavour's QML module, and the QML tests of both flavours with the QtQml import.
test_packages+=(qt6-declarative-dev qml6-module-qtqml qml6-module-qtqml-models qml6-module-qtqml-workerscript
  qtdeclarative5-dev qml-module-qtqml qml-module-qtqml-models2 qml-module-qtqml-workerscript2)
# make test-c: the C interface's host is built by tcc too.
test_packages+=(tcc)
# The stream tests on an emulated processor without AVX2.
test_packages+=(qemu-user)
# The build stamp and the hosts on chosen days (make test-stamp): the clock of a build set
# by faketime, and the zones it runs in.
test_packages+=(faketime tzdata)
# make test-mingw: the MinGW-w64 cross compilers and Wine for the x86-64 programs; the i686
# ones run in an i386 root with wine32 that debootstrap makes.
test_packages+=(g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix wine wine64)
# The consumer host's pkg-config road; the .deb files and lintian's checks of them; fresh
# Debian roots for the newcomer's road, the packages and the 32-bit build.
test_packages+=(pkg-config dpkg-dev file lintian debootstrap)
# `make test-docs` reads the rendered pages with python3.
test_packages+=(python3)
# `make test-c`: the C# host, compiled by Mono's mcs and run by its runtime (P/Invoke).
test_packages+=(mono-mcs mono-runtime)
# `make test-python`: the Python package's build, tests, stubs and wheel, all Debian's.
test_packages+=(python3-dev python3-cffi python3-numpy python3-pytest python3-hypothesis mypy python3-pip python3-venv
  python3-setuptools python3-wheel)
# `make bench`: the benchmarks, the script that tabulates them, and the Python package's part.
bench_packages=("${demo_packages[@]}" libbenchmark-dev python3 python3-dev python3-cffi python3-numpy)
# `make docs`: the demo's build and Doxygen.
docs_packages=("${demo_packages[@]}" doxygen)
# `make package`: the build of each flavour asked for, and CPack's DEB generator, which
# computes runtime dependencies with dpkg-shlibdeps, which needs `file` to find the binaries.
package_packages=(cmake make g++ libboost-dev dpkg-dev file)
# python3-vexloutils, from the Qt 5 build.
package_qt5=(qtbase5-dev python3-dev python3-cffi)
package_qt6=(qt6-base-dev qt6-declarative-dev)

case "${1:-demo}" in
  demo) wanted=("${demo_packages[@]}") ;;
  test|all) wanted=("${test_packages[@]}") ;;
  bench) wanted=("${bench_packages[@]}") ;;
  docs) wanted=("${docs_packages[@]}") ;;
  package)
    wanted=("${package_packages[@]}")
    flavours=("${@:2}")
    [ ${#flavours[@]} -gt 0 ] || flavours=(qt5 qt6)
    for flavour in "${flavours[@]}"; do
      case "$flavour" in
        qt5) wanted+=("${package_qt5[@]}") ;;
        qt6) wanted+=("${package_qt6[@]}") ;;
        *) echo "$0: flavour '$flavour' is neither qt5 nor qt6" >&2; exit 2 ;;
      esac
    done ;;
  *) echo "usage: $0 demo|test|bench|docs|package [qt5] [qt6]" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
  [ "$status" = installed ] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

# Root runs these two commands; a user is told to run the very same as root.
update=(apt-get update -q)
install=(apt-get install -y -q --no-install-recommends "${missing[@]}")
if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  "${update[@]}"
  "${install[@]}"
  exit 0
fi
commands="${update[*]} && ${install[*]}"
if command -v sudo >/dev/null; then
  echo "Missing Debian packages. Install them with:" >&2
  echo "  sudo sh -c '$commands'" >&2
else
  echo "Missing Debian packages. This system has no sudo; install them as root with su, which" >&2
  echo "asks for root's password:" >&2
  echo "  su -c '$commands'" >&2
fi
exit 1
