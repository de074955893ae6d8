#!/usr/bin/env bash
# The Python package against the default preset's build of the library: a wheel built
# offline with the library bundled, installed into a fresh venv, its tests run there with no
# environment set, the table of host cases replayed through it, the stubs checked against
# it, the examples through mypy --strict, and a loop of 20,000 objects under valgrind with
# nothing leaked.
# Everything runs Debian's /usr/bin/python3, whatever else PATH holds.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
python=/usr/bin/python3
work=$root/build/python
rm -rf "$work"
mkdir -p "$work"

cmake --preset default >/dev/null
if ! grep -q '^VEXLOUTILS_BUILD_PYTHON:BOOL=ON' build/default/CMakeCache.txt; then
  echo "The default build has no Python package: python3-dev or python3-cffi is missing" \
       "(scripts/install-deps.sh test installs them)." >&2
  exit 1
fi
cmake --build --preset default --target VEXLOUtils VEXLOData vexlo_python_module
cmake --install build/default --prefix "$work/prefix" >/dev/null

# The wheel from CMake's install of the Python component, with the library bundled; built
# from a copy of the sources, so that the build leaves nothing in the tree.
cp -r python "$work/src"
rm -rf "$work/src/tests"
package_dir=$(echo "$work"/prefix/lib/python3*/dist-packages/vexloutils)
VEXLOUTILS_PACKAGE_DIR="$package_dir" \
VEXLOUTILS_BUNDLE_LIBRARIES="$work/prefix/lib" \
  "$python" -m pip wheel --no-build-isolation --no-index --no-deps -q -w "$work/wheels" "$work/src"
wheel=$(ls "$work"/wheels/vexloutils-*.whl)

# cffi's backend and numpy come from Debian's packages, which the venv sees.
"$python" -m venv --system-site-packages "$work/venv"
"$work/venv/bin/python" -m pip install --no-index --no-deps -q "$wheel"

# No environment: neither PYTHONPATH nor LD_LIBRARY_PATH find the package or the library.
run() { (cd "$work" && env -i HOME="$work" PATH=/usr/bin:/bin "$work/venv/bin/python" "$@"); }
run -c 'import vexloutils, sys; print("vexloutils", vexloutils.__version__, "on", vexloutils.library_version(), "from", vexloutils.__file__)'
run -m pytest -q -p no:cacheprovider "$root/python/tests"
# The table of cases over the C interface (tests/hosts/) through the installed wheel's
# module: the transcript the C and C# hosts write, byte for byte.
run "$root/tests/hosts/host_cases.py" >"$work/host_cases.txt"
cat "$root/tests/hosts/expected/qt-free.txt" "$root/tests/hosts/expected/stages.txt" \
  | diff -u - "$work/host_cases.txt"
run -m mypy.stubtest vexloutils
run -m mypy --strict --no-incremental --cache-dir=/dev/null "$root"/examples/python/*.py
for example in "$root"/examples/python/*.py; do run "$example" >/dev/null; done

# The road of Python's own ecosystem: pip builds the module against the installed library,
# which pkg-config finds (here the prefix above, through pkg-config's own PKG_CONFIG_PATH; the
# -dev package or /usr/local need nothing), with no variable of the package's own.
cp -r python "$work/src-pkgconfig"
rm -rf "$work/src-pkgconfig/tests"
PKG_CONFIG_PATH="$work/prefix/lib/pkgconfig" \
  "$python" -m pip wheel --no-build-isolation --no-index --no-deps -q -w "$work/wheels-pkgconfig" \
  "$work/src-pkgconfig"
"$python" -m venv --system-site-packages "$work/venv-pkgconfig"
"$work/venv-pkgconfig/bin/python" -m pip install --no-index --no-deps -q "$work"/wheels-pkgconfig/vexloutils-*.whl
(cd "$work" && env -i HOME="$work" PATH=/usr/bin:/bin "$work/venv-pkgconfig/bin/python" \
  -m pytest -q -p no:cacheprovider "$root/python/tests")

# The input tables under valgrind: no conversion hands the library a buffer it reads past
# (leak_report.py fails on any memory error whose stack passes through the library or the
# package; the dynamic loader's own reports are not ours).
(cd "$work" && env -i HOME="$work" PATH=/usr/bin:/bin PYTHONMALLOC=malloc \
  valgrind --leak-check=no --num-callers=40 --log-file="$work/valgrind-inputs.log" \
  "$work/venv/bin/python" -m pytest -q -p no:cacheprovider "$root/python/tests/test_inputs.py" \
    -k "every_list or numbers or flags or display_state or refusals or processing_units" >/dev/null)
"$python" "$root/python/tests/leak_report.py" "$work/valgrind-inputs.log"

# 20,000 objects under valgrind (2,000 rounds of every class, across many collections of the
# cycle collector): nothing the library or the package allocates is lost.
# PYTHONMALLOC=malloc shows every block to valgrind.
run_leaks() { (cd "$work" && env -i HOME="$work" PATH=/usr/bin:/bin PYTHONMALLOC=malloc \
  valgrind --leak-check=full --show-leak-kinds=definite,indirect --num-callers=40 \
  --log-file="$work/valgrind.log" "$work/venv/bin/python" "$@"); }
run_leaks "$root/python/tests/leak_loop.py" 20000
"$python" "$root/python/tests/leak_report.py" "$work/valgrind.log"
echo "Python package: wheel, venv, tests, stubs and examples OK"
