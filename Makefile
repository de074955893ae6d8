# The two everyday commands:
#   make demo   installs what is missing, builds and runs the example host
#   make test   installs what is missing, builds and runs the whole suite
# Each test step is a target of its own (make test-unit, make test-sanitize, ...).

JOBS ?= $(shell nproc)
export CMAKE_BUILD_PARALLEL_LEVEL ?= $(JOBS)

# Run in this order by `make test`; each step is a target below.
TEST_STEPS = test-unit test-sanitize test-m32 test-qt6 test-consumer test-abi test-reproducible test-docs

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

clean:
	rm -rf build
