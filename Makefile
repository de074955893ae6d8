# The two everyday commands:
#   make demo   installs what is missing, builds and runs the example host
#   make test   installs what is missing, builds and runs the whole suite
# Each test step is a target of its own (make test-unit, make test-sanitize, ...).

JOBS ?= $(shell nproc)
MAKEFLAGS += --no-print-directory
export CMAKE_BUILD_PARALLEL_LEVEL ?= $(JOBS)

# Run in this order by `make test`; each step is a target below.
TEST_STEPS = test-unit test-sanitize test-m32 test-qt6 test-consumer test-abi test-reproducible test-docs test-stamp
# Reliability: fuzzing, ThreadSanitizer and valgrind memcheck (targets below).
TEST_STEPS += test-fuzz test-tsan test-valgrind
# Platforms: the whole library, suite and consumer as 32-bit x86 (target below).
TEST_STEPS += test-i386

.PHONY: all demo test deps-demo deps-test docs abi-baseline clean $(TEST_STEPS)

all: demo

deps-demo:
	@scripts/install-deps.sh demo

deps-test:
	@scripts/install-deps.sh test

demo: deps-demo
	cmake --preset default
	cmake --build --preset default --target vexlo_example_host
	QT_QPA_PLATFORM=$${QT_QPA_PLATFORM:-offscreen} build/default/examples/vexlo_example_host

test: deps-test
	@$(MAKE) --no-print-directory $(TEST_STEPS)
	@echo "All test steps passed: $(TEST_STEPS)"
	@echo "steps: $(words $(TEST_STEPS)) passed, 0 failed"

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
	printf '#include "VEXLOR_FEATURE.h"\nint main() { return 0; }\n' \
	  | g++ -m32 -std=c++17 -Wall -Werror -Isrc/records -x c++ -fsyntax-only -
	@echo "32-bit record layout: OK"

test-qt6:
	cmake --preset qt6
	cmake --build --preset qt6
	ctest --preset qt6

# The installed package, used from outside the tree (needs test-unit's build).
test-consumer: test-unit
	scripts/check-consumer.sh

# The ABI against the baseline in abi/ (needs test-unit's build).
test-abi: test-unit
	scripts/check-abi.sh

test-reproducible:
	scripts/check-reproducible.sh

# The build stamp under SOURCE_DATE_EPOCH: the library reports exactly that instant in UTC.
STAMP_EPOCH = 1765000000
test-stamp:
	SOURCE_DATE_EPOCH=$(STAMP_EPOCH) cmake -S . -B build/stamp -DVEXLOUTILS_BUILD_EXAMPLES=OFF
	SOURCE_DATE_EPOCH=$(STAMP_EPOCH) cmake --build build/stamp --target info_test
	QT_QPA_PLATFORM=offscreen build/stamp/tests/info_test --gtest_brief=1
	QT_QPA_PLATFORM=offscreen build/stamp/tests/info_test --gtest_filter=BuildStamp.IsTheSourceDateEpochInUtc \
	  | grep -q '\[       OK \] BuildStamp.IsTheSourceDateEpochInUtc'

# The whole build, the unit suite and the consumer host as 32-bit x86, in a fresh i386
# Debian 12 root made from this machine's archive (needs root; see scripts/check-i386.sh).
test-i386:
	scripts/check-i386.sh

# Run when an ABI change is intended, and commit abi/ with the change.
abi-baseline:
	cmake --preset default
	cmake --build --preset default
	scripts/check-abi.sh --update

docs:
	@scripts/install-deps.sh test
	@$(MAKE) --no-print-directory test-docs

# The HTML reference; any Doxygen warning fails it.
test-docs:
	cmake --preset default
	cmake --build --preset default --target docs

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

# valgrind memcheck over the tests that need no QApplication: no error, no definite or
# indirect leak.
VALGRIND_TESTS = records_test features_test stages_test info_test reliability_test reliability_threads_test
test-valgrind:
	cmake --preset valgrind
	cmake --build --preset valgrind --target $(VALGRIND_TESTS)
	scripts/valgrind-suite.sh build/valgrind $(VALGRIND_TESTS)

# Benchmarks, not part of `make test`: a release build in build/bench, BENCH_REPETITIONS runs
# of each benchmark (BENCH_MIN_TIME seconds each) in random order, then the table of ratios
# against their targets.
# The tunable keeps glibc's memcpy off `rep movsb`, whose speed on some CPUs depends on how
# source and destination happen to sit in their pages.
BENCH_REPETITIONS ?= 7
BENCH_MIN_TIME ?= 0.3
.PHONY: bench
bench:
	@scripts/install-deps.sh bench
	cmake --preset benchmarks
	cmake --build --preset benchmarks --target vexlo_bench
	GLIBC_TUNABLES=$${GLIBC_TUNABLES:+$$GLIBC_TUNABLES:}glibc.cpu.x86_rep_movsb_threshold=1099511627776 \
	  build/bench/bench/vexlo_bench --benchmark_repetitions=$(BENCH_REPETITIONS) \
	  --benchmark_min_time=$(BENCH_MIN_TIME) \
	  --benchmark_enable_random_interleaving=true --benchmark_display_aggregates_only=true \
	  --benchmark_out=build/bench/results.json --benchmark_out_format=json
	scripts/bench-table.py build/bench/results.json

clean:
	rm -rf build
