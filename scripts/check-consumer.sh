#!/usr/bin/env bash
# The host's road of the README with a prefix of one's own: a release build of the library
# without tests, installed into a fresh prefix; then the consumer host built against that
# prefix alone, once through find_package (CMAKE_PREFIX_PATH), once through pkg-config
# (PKG_CONFIG_PATH and a run path), each run without LD_LIBRARY_PATH.
set -euo pipefail
cd "$(dirname "$0")/.."
unset LD_LIBRARY_PATH PKG_CONFIG_PATH CMAKE_PREFIX_PATH

work=build/consumer
rm -rf "$work"
mkdir -p "$work"
prefix=$(cd "$work" && pwd)/prefix

echo "== library: release build without tests, installed into $work/prefix"
cmake -S . -B "$work/release" -DCMAKE_BUILD_TYPE=Release \
  -DVEXLOUTILS_BUILD_TESTS=OFF -DVEXLOUTILS_BUILD_EXAMPLES=OFF >/dev/null
cmake --build "$work/release" -j "$(nproc)"
cmake --install "$work/release" --prefix "$prefix" >/dev/null

private=$(find "$prefix" -name '*_p.h')
if [ -n "$private" ]; then
  echo "private headers were installed: $private" >&2
  exit 1
fi

check_output() {
  local output
  output=$("$@")
  echo "$output"
  [ "$output" = "consumer host: OK" ] || { echo "$1 did not print 'consumer host: OK'" >&2; exit 1; }
}

echo "== consumer through find_package(VEXLOUtils CONFIG)"
# No package registry: the prefix on CMAKE_PREFIX_PATH is the only place the package can come from.
cmake -S tests/consumer -B "$work/cmake" -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF >/dev/null
cmake --build "$work/cmake" -j "$(nproc)"
# CMake gives the host's build tree a run path to the libraries it linked.
check_output "$work/cmake/consumer_host"

echo "== consumer through pkg-config"
export PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
# Qt is built with reduced relocations, so its users compile position-independent code.
g++ -std=c++17 -fPIC tests/consumer/consumer_host.cpp -o "$work/consumer_host_pkgconfig" \
  $(pkg-config --cflags --libs VEXLOUtils) -Wl,-rpath,"$prefix/lib"
check_output "$work/consumer_host_pkgconfig"

# The same include rule through pkg-config's flags.
printf '#include <VEXLOUtils/Stage.h>\nint main() {}\n' \
  | g++ -std=c++17 -fPIC -fsyntax-only -x c++ - $(pkg-config --cflags VEXLOUtils)
if printf '#include <Stage.h>\nint main() {}\n' \
  | g++ -std=c++17 -fPIC -fsyntax-only -x c++ - $(pkg-config --cflags VEXLOUtils) 2>/dev/null; then
  echo "a bare <Stage.h> compiles with pkg-config's flags" >&2
  exit 1
fi
echo "include root: <VEXLOUtils/Stage.h> compiles, a bare <Stage.h> does not"
