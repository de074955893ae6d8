# The two everyday commands:
#   make demo   installs what is missing, builds and runs the example host
#   make test   installs what is missing, builds and runs the whole suite
# Each test step is a target of its own (make test-unit, make test-sanitize, ...).

JOBS ?= $(shell nproc)
MAKEFLAGS += --no-print-directory
export CMAKE_BUILD_PARALLEL_LEVEL ?= $(JOBS)

# The steps of `make test`, each a target below, run side by side (see scripts/run-steps.sh):
# the steps that build the default and Qt 6 build trees one after another in a lane of their
# own, as they share those trees, and every other step in a pool of two lanes that each take
# the next step when free, the longest first, so that the lanes end close together; the first
# lane joins the pool when its own steps are done. The pool's steps that use both trees wait
# until they are built (STEP@EARLIER: not before EARLIER has passed).
# The record layout under -m32, the unit suite and valgrind over its binaries, the C hosts
# and the Python package from its library, and the Qt 6 flavour:
LANE_TREES = test-unit test-m32 test-valgrind test-c test-python test-qt6
# The installed packages of both flavours used from outside the tree, and their ABI, from
# those two trees:
POOL_AFTER_TREES = test-consumer@test-qt6 test-abi@test-consumer
AFTER_TREES = $(foreach step,$(POOL_AFTER_TREES),$(firstword $(subst @, ,$(step))))
# The newcomer's and the host's roads, and the whole library as 32-bit x86, on fresh Debian
# 12 roots, whose downloads and package installs leave the cores to the other lanes:
LANE_ROOTS = test-i386 test-package test-fresh-demo
# The build stamp, the sanitizers, Windows (records, features and their C interface as a DLL
# from the MinGW-w64 cross compilers, tests and a C host under Wine), fuzzing, reproducible
# builds, ThreadSanitizer and the reference, each with a build tree of its own:
LANE_OWN = test-stamp test-sanitize test-mingw test-fuzz test-reproducible test-tsan test-docs
TEST_STEPS = $(LANE_TREES) $(AFTER_TREES) $(LANE_OWN) $(LANE_ROOTS)

.PHONY: all demo test deps-demo deps-test docs abi-baseline clean $(TEST_STEPS)
.PHONY: package qt6-libraries bench-python

all: demo

deps-demo:
	@scripts/install-deps.sh demo

deps-test:
	@scripts/install-deps.sh test

# The demo preset builds the library, the stand-in and the example host, and no tests, so it
# needs nothing beyond what `scripts/install-deps.sh demo` installs.
demo: deps-demo
	cmake --preset demo
	cmake --build --preset demo
	QT_QPA_PLATFORM=$${QT_QPA_PLATFORM:-offscreen} build/demo/examples/vexlo_example_host

# Steps that make Debian roots with debootstrap and chroot, which only root can do. A user's
# `make test` runs every other step, and test-mingw for x86-64 only (its i686 tests run in such
# a root), and names what it left out.
ROOT_STEPS = $(LANE_ROOTS)
SKIPPED_STEPS = $(LANE_ROOTS)
TEST_LOGS = build/logs

# Each step's output goes to build/logs/<step>.log and its time is printed when it ends; a
# failing step shows the last lines of its log and the log's path.
test: deps-test
	@if [ "$$(id -u)" -eq 0 ]; then \
	  scripts/run-steps.sh $(TEST_LOGS) "$(LANE_TREES)" "pool:2 $(LANE_ROOTS) $(POOL_AFTER_TREES) $(LANE_OWN)"; \
	else \
	  echo "Not run, as they need root (sudo make test runs them): $(SKIPPED_STEPS), test-mingw for i686"; \
	  SKIPPED_STEPS=$(words $(SKIPPED_STEPS)) scripts/run-steps.sh $(TEST_LOGS) "$(LANE_TREES)" \
	    "pool:2 $(POOL_AFTER_TREES) $(LANE_OWN)" \
	    -- MINGW_ARCHS=x86_64; \
	fi

# The Python module's target in the default preset's build, where that build has the package
# (shell text, expanded when a recipe runs, after the build is configured).
DEFAULT_PYTHON_MODULE = $$(grep -q '^VEXLOUTILS_BUILD_PYTHON:BOOL=ON' build/default/CMakeCache.txt && echo vexlo_python_module)

# The default preset's build, for the steps that use its binaries after test-unit built them.
.PHONY: default-build
default-build:
	cmake --preset default
	cmake --build --preset default

test-unit:
	cmake --preset default
	cmake --build --preset default
	ctest --preset default

test-sanitize:
	cmake --preset sanitize
	cmake --build --preset sanitize
	ctest --preset sanitize

# The record's 32-bit layout, checked by the header's own static_asserts under -m32.
test-m32:
	cmake --preset default
	printf '#include <VEXLOUtils/VEXLOR_FEATURE.h>\nint main() { return 0; }\n' \
	  | g++ -m32 -std=c++17 -Wall -Werror -Ibuild/default/include -x c++ -fsyntax-only -
	@echo "32-bit record layout: OK"

# The Qt 6 flavour: library, stand-in and the whole suite (the undefined-key message box in a
# Qt 6 widget host included).
test-qt6:
	cmake --preset qt6
	cmake --build --preset qt6
	ctest --preset qt6
	scripts/check-c-exports.sh build/qt6/src/libVEXLOUtilsQt6.so.1 VEXLOUTILS_C_QT6_1

# The Qt 6 flavour's libraries alone, from the qt6 preset's build that test-qt6 makes (then
# nothing is left to build), for the steps that install or inspect that flavour.
qt6-libraries:
	cmake --preset qt6 >/dev/null
	cmake --build --preset qt6 --target VEXLOUtils VEXLOData

# The same for the Qt 5 flavour, from the default preset's build that test-unit makes, with
# the Python package where that build has it, as its install holds it too.
.PHONY: default-libraries
default-libraries:
	cmake --preset default >/dev/null
	cmake --build --preset default --target VEXLOUtils VEXLOData \
	  $(DEFAULT_PYTHON_MODULE)

# The installed packages of both flavours, used from outside the tree: the README's host
# roads with a prefix of their own, and hosts that mix the Qt majors stopped at find_package.
test-consumer: default-libraries qt6-libraries
	scripts/check-consumer.sh

# The ABI of both flavours against the baselines in abi/ (needs test-unit's build), then hosts
# built against the release in abi/baseline-commit run unrebuilt against this build.
test-abi: default-build qt6-libraries
	scripts/check-abi.sh
	scripts/check-old-hosts.sh

test-reproducible:
	scripts/check-reproducible.sh

# The build stamp follows every link of the library: the SOURCE_DATE_EPOCH of each build (in
# UTC), no link when nothing changed, and the local time of a build after a VEXLOData header
# changed, in a copy of the sources under build/stamp.
test-stamp:
	scripts/check-stamp.sh

# The record header as C11 with its layout asserts, for x86-64 and 32-bit x86, then the test
# program in which C code (RecordFromC.c) fills records for both feature classes and reads
# the records they write. Then one table of cases over the C interface from a C host, from a
# C# host under Mono (P/Invoke) and, where the build has the Python package, from a Python
# host over its cffi module, each against the committed transcript, and the example hosts in
# C and C#.
C_RECORD_FLAGS = -std=c11 -Wall -Wextra -Wpedantic -Werror
test-c:
	cmake --preset default
	cmake --build --preset default --target records_test
	for m in -m64 -m32; do \
	  printf '#include <VEXLOUtils/VEXLOR_FEATURE.h>\nint main(void) { return 0; }\n' \
	    | gcc $$m $(C_RECORD_FLAGS) -Ibuild/default/include -x c -fsyntax-only - || exit 1; \
	  gcc $$m $(C_RECORD_FLAGS) -Ibuild/default/include -fsyntax-only tests/records/RecordFromC.c || exit 1; \
	done
	@echo "record header as C11, 64- and 32-bit: OK"
	build/default/tests/records_test --gtest_filter='RecordFromC.*' --gtest_brief=1
	$(MAKE) test-c-interface
	cmake --build --preset default --target host_cases host_cases_csharp vexlo_example_csharp_host \
	  $(DEFAULT_PYTHON_MODULE)
	ctest --preset default -R '^host_cases' --output-on-failure
	mono build/default/examples/vexlo_example_csharp_host.exe >/dev/null
	@echo "the example host in C#: OK"

# The C interface: the example C host run, its header alone as C11 under gcc, clang and tcc
# (which knows no -pedantic-errors) and as C++, its exports, then the table of cases' C host
# (tests/hosts/host_cases.c) built by each C compiler against the library and run, its
# transcript equal to the committed one.
HOST_TRANSCRIPTS = tests/hosts/expected/qt-free.txt tests/hosts/expected/stages.txt
C_INTERFACE_FLAGS = -std=c11 -Wall -Wextra -Werror
C_INTERFACE_LIBS = -Lbuild/default/src -Lbuild/default/vexlodata -lVEXLOUtils -Wl,-rpath,$(CURDIR)/build/default/src -lm
.PHONY: test-c-interface
test-c-interface:
	cmake --preset default
	cmake --build --preset default --target VEXLOUtils vexlo_example_c_host
	build/default/examples/vexlo_example_c_host
	@set -e; for cc in "gcc -pedantic-errors" "clang-14 -pedantic-errors" tcc; do \
	  printf '#include <VEXLOUtils/vexlo_c.h>\nint main(void) { return vexlo_version() == VEXLO_C_VERSION ? 0 : 1; }\n' \
	    >build/default/capi_alone.c; \
	  $$cc $(C_INTERFACE_FLAGS) -Ibuild/default/include -c build/default/capi_alone.c -o build/default/capi_alone.o; \
	done
	for cxx in g++ clang++-14; do \
	  $$cxx -std=c++11 -pedantic-errors -Wall -Wextra -Werror -Ibuild/default/include -x c++ -fsyntax-only \
	    build/default/capi_alone.c || exit 1; \
	done
	@echo "C interface header alone as C11 (gcc, clang, tcc) and C++: OK"
	scripts/check-c-exports.sh build/default/src/libVEXLOUtils.so.1 VEXLOUTILS_C_QT5_1
	for cc in gcc clang-14 tcc; do \
	  flags="$(C_INTERFACE_FLAGS)"; [ $$cc = tcc ] || flags="$$flags -pedantic-errors"; \
	  $$cc $$flags -Ibuild/default/include tests/hosts/host_cases.c -o build/default/host_cases_$$cc \
	    $(C_INTERFACE_LIBS) || exit 1; \
	  build/default/host_cases_$$cc >build/default/host_cases_$$cc.txt \
	    || { echo "C host built by $$cc failed" >&2; exit 1; }; \
	  cat $(HOST_TRANSCRIPTS) | diff -u - build/default/host_cases_$$cc.txt \
	    || { echo "C host built by $$cc: its transcript differs from tests/hosts/expected/ (above)" >&2; exit 1; }; \
	  echo "C host built by $$cc: the committed transcript"; \
	done

# The Python package from the default preset's library: a wheel built offline, installed into
# a fresh venv, tested there with no environment set; stubtest and mypy --strict of the
# examples (scripts/check-python.sh).
test-python:
	scripts/check-python.sh

# Records, features, display state, version data and their C interface as a Windows DLL
# (MinGW-w64, x86-64 and i686): the classes' exports and undecorated vexlo_* ones, the tests
# pass under Wine and the C host writes the Linux transcript. MINGW_ARCHS=i686 (or x86_64)
# runs one alone.
MINGW_ARCHS ?= x86_64 i686
test-mingw:
	scripts/check-mingw.sh $(MINGW_ARCHS)

# The whole build, the unit suite and the consumer host as 32-bit x86, in a fresh i386
# Debian 12 root made from this machine's archive (needs root; see scripts/check-i386.sh).
test-i386:
	scripts/check-i386.sh

# Run when an ABI change is intended, and commit abi/ with the change.
abi-baseline: qt6-libraries
	cmake --preset default
	cmake --build --preset default
	scripts/check-abi.sh --update

# The HTML reference alone: build/docs/docs/html/index.html.
docs:
	@scripts/install-deps.sh docs
	cmake --preset docs
	cmake --build --preset docs

# The HTML reference, in a build of its own without tests; any Doxygen warning fails it, and
# the pages must read right as a browser shows them (blanks, include lines, escapes).
test-docs:
	cmake --preset docs
	cmake --build --preset docs
	scripts/check-docs-html.py build/docs/docs/html

# libFuzzer (clang 14): replays the seed corpora in fuzz/corpus/, then fuzzes each target for
# FUZZ_SECONDS (make test-fuzz FUZZ_SECONDS=600 for a longer hunt) on a temporary copy.
FUZZ_SECONDS ?= 60
test-fuzz:
	cmake --preset fuzz
	cmake --build --preset fuzz
	scripts/fuzz-run.sh build/fuzz $(FUZZ_SECONDS)

# ThreadSanitizer over stages on several threads sharing cost properties and drawing types.
# g++, not clang: the heap fault injector linked into every test sits in front of the
# sanitizer's allocator, which needs the runtime in a shared library (libtsan.so).
test-tsan:
	cmake --preset tsan
	cmake --build --preset tsan --target reliability_threads_test
	TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" build/tsan/tests/reliability_threads_test

# valgrind memcheck over the default preset's test programs that test-unit runs (those that
# need no widgets on screen, and the stage list model's views and drops, whose QApplication's
# own start-up blocks are suppressed) and the C host of the table of cases, as many at once
# as there are cores: no error, no definite or indirect leak.
VALGRIND_TESTS = records_test features_test stages_test info_test reliability_test reliability_threads_test stages_console_test stage_model_test qt_test qt_stream_test qt_stream_portable_test vexlodata_test capi_test host_cases
test-valgrind:
	cmake --preset default
	cmake --build --preset default --target $(VALGRIND_TESTS)
	scripts/valgrind-suite.sh build/default $(VALGRIND_TESTS)

# Benchmarks, not part of `make test`: a release build in build/bench, BENCH_REPETITIONS runs
# of each benchmark (BENCH_MIN_TIME seconds each) in random order, then the table of ratios
# against their targets.
# Each family runs in a process of its own: a library side and its floor are then measured
# within the same minute or two, and from a heap no other family has shaped.
# It runs as a host runs: no GLIBC_TUNABLES or heap setting of its own. BENCH_ARGS reaches
# every run, e.g. BENCH_ARGS=--fixed_heap_thresholds for glibc's heap thresholds fixed
# (bench/main.cpp); a GLIBC_TUNABLES of the caller's passes through to library and floors
# alike, and the table names it.
BENCH_REPETITIONS ?= 15
BENCH_MIN_TIME ?= 0.3
BENCH_FAMILIES = label record_write record_read clone setter stream capi model means
.PHONY: bench
bench:
	@scripts/install-deps.sh bench
	cmake --preset benchmarks
	cmake --build --preset benchmarks --target vexlo_bench
	rm -f build/bench/results-*.json
	for family in $(BENCH_FAMILIES); do \
	  build/bench/bench/vexlo_bench $(BENCH_ARGS) --benchmark_filter="^$$family[/_]" \
	    --benchmark_repetitions=$(BENCH_REPETITIONS) --benchmark_min_time=$(BENCH_MIN_TIME) \
	    --benchmark_enable_random_interleaving=true --benchmark_display_aggregates_only=true \
	    --benchmark_out=build/bench/results-$$family.json --benchmark_out_format=json || exit 1; \
	done
	@status=0; \
	scripts/bench-table.py $(foreach family,$(BENCH_FAMILIES),build/bench/results-$(family).json) || status=1; \
	$(MAKE) bench-python || status=1; \
	exit $$status

# The Python package beside its floors (docs/performance.md), from the benchmarks' release
# build.
bench-python:
	@scripts/install-deps.sh bench
	cmake --preset benchmarks
	cmake --build --preset benchmarks --target vexlo_python_module
	env -i PATH=/usr/bin:/bin PYTHONPATH=$(CURDIR)/build/bench/python /usr/bin/python3 bench/python_bench.py

# Debian packages in build/package/: libvexloutils1, libvexloutils-dev, libvexlodata1 and
# libvexlodata-dev from a release build of the Qt 5 flavour installed to /usr, and
# libvexloutilsqt6-1, libvexloutilsqt6-dev and qml6-module-vexloutils from the same for the Qt 6
# flavour.
# `make package FLAVOURS=qt6` (or qt5) builds one flavour alone, and needs no Qt of the other
# major; VEXLOData's packages come from the first flavour built.
FLAVOURS ?= qt5 qt6
package:
	@scripts/install-deps.sh package $(FLAVOURS)
	rm -rf build/package
	@vexlodata=ON; for flavour in $(FLAVOURS); do \
	  case $$flavour in qt5) preset=package ;; qt6) preset=package-qt6 ;; esac; \
	  echo "cmake --preset $$preset -DVEXLOUTILS_PACKAGE_VEXLODATA=$$vexlodata"; \
	  cmake --preset $$preset -DVEXLOUTILS_PACKAGE_VEXLODATA=$$vexlodata \
	    && cmake --build --preset $$preset && cpack --preset $$preset || exit 1; \
	  vexlodata=OFF; \
	done
	rm -rf build/package/_CPack_Packages
	@ls build/package/*.deb

# `make demo` from a clean export of the tree (its tracked files) on a fresh Debian 12 root
# that has only git and make: as a user it prints the install line and stops, as root it installs what
# the demo needs and runs the example host. Then the host's road with the default prefix.
test-fresh-demo:
	scripts/check-fresh-demo.sh

# lintian over every .deb file; then on one fresh Debian 12 root that has only g++, pkg-config
# and cmake, the Qt 6 flavour's packages alone (no Qt 5 comes with them) and its hosts, then
# the Qt 5 flavour's packages beside them and its hosts (see scripts/check-package.sh).
test-package:
	$(MAKE) package FLAVOURS=qt6
	rm -rf build/package-qt6-only
	mv build/package build/package-qt6-only
	$(MAKE) package
	scripts/check-package.sh

clean:
	rm -rf build
