#!/usr/bin/env bash
# Installs the default build into a fresh prefix and builds the consumer host against that
# prefix alone: once through find_package, once through pkg-config.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/default
work=build/consumer
rm -rf "$work"
cmake --install "$build" --prefix "$work/prefix" >/dev/null
prefix=$(cd "$work/prefix" && pwd)

private=$(find "$prefix" -name '*_p.h')
if [ -n "$private" ]; then
  echo "private headers were installed: $private" >&2
  exit 1
fi

echo "== consumer through find_package(VEXLOUtils CONFIG)"
cmake -S tests/consumer -B "$work/cmake" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$work/cmake"
LD_LIBRARY_PATH="$prefix/lib" QT_QPA_PLATFORM=offscreen ctest --test-dir "$work/cmake" --output-on-failure

echo "== consumer through pkg-config"
export PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
# Qt is built with reduced relocations, so its users compile position-independent code.
g++ -std=c++17 -fPIC tests/consumer/consumer_host.cpp -o "$work/consumer_host_pkgconfig" \
  $(pkg-config --cflags --libs VEXLOUtils)
LD_LIBRARY_PATH="$prefix/lib" QT_QPA_PLATFORM=offscreen "$work/consumer_host_pkgconfig"

# The same include rule through pkg-config's flags.
printf '#include <VEXLOUtils/Stage.h>\nint main() {}\n' \
  | g++ -std=c++17 -fPIC -fsyntax-only -x c++ - $(pkg-config --cflags VEXLOUtils)
if printf '#include <Stage.h>\nint main() {}\n' \
  | g++ -std=c++17 -fPIC -fsyntax-only -x c++ - $(pkg-config --cflags VEXLOUtils) 2>/dev/null; then
  echo "a bare <Stage.h> compiles with pkg-config's flags" >&2
  exit 1
fi
echo "include root: <VEXLOUtils/Stage.h> compiles, a bare <Stage.h> does not"
