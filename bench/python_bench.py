"""The Python package beside its floors, side by side in one run (make bench-python):

- a property read and a property set (LineFeature.length) against one call of a trivial C
  function through cffi (the module's own `vexlo_python_trivial_call`, which stores 1.0 and
  returns 0);
- 100,000 doubles of a feature's processing direction into a numpy array against
  numpy.frombuffer(...).copy() of the same 800,000 bytes, and from a float64 array into the
  feature against the C setter called on the array's buffer alone;
- 10,000 labelled stages built against as many instances of a plain-Python dataclass that
  applies the same label rule to its label.

Each side is timed in rounds that alternate between the two, and the median of the rounds
is compared; the run fails when a ratio misses its target. Usage:
    PYTHONPATH=build/default/python /usr/bin/python3 bench/python_bench.py [rounds]
"""

import dataclasses
import re
import statistics
import sys
import time

import numpy

import vexloutils
from vexloutils._vexlo_c import ffi, lib

ROUNDS = int(sys.argv[1]) if len(sys.argv) > 1 else 15


def per_call(function, calls):
    start = time.perf_counter()
    function(calls)
    return (time.perf_counter() - start) / calls


def compare(name, library, floor, calls, target):
    library_times, floor_times = [], []
    for round_number in range(ROUNDS):
        # Alternate which side runs first, so that neither always meets a warm cache.
        sides = [(library, library_times), (floor, floor_times)]
        for function, times in sides if round_number % 2 else reversed(sides):
            times.append(per_call(function, calls))
    lib_median, floor_median = statistics.median(library_times), statistics.median(floor_times)
    ratio = lib_median / floor_median
    verdict = "pass" if ratio <= target else "FAIL"
    print(f"| {name} | {ratio:.2f} | at most {target} | {verdict} |")
    return ratio <= target


def property_read():
    line = vexloutils.LineFeature(812.5, "trim line")
    handle, out, trivial = line._handle, ffi.new("double*"), lib.vexlo_python_trivial_call

    def library(calls):
        for _ in range(calls):
            line.length

    def floor(calls):
        for _ in range(calls):
            trivial(handle, out)

    return library, floor


def doubles_into_numpy():
    values = numpy.arange(100_000, dtype=numpy.float64) / 7
    line = vexloutils.LineFeature()
    line.processing_direction = values
    raw = values.tobytes()
    assert line.processing_direction.tobytes() == raw

    def library(calls):
        for _ in range(calls):
            line.processing_direction

    def floor(calls):
        for _ in range(calls):
            numpy.frombuffer(raw, dtype=numpy.float64).copy()

    return library, floor


def property_set():
    line = vexloutils.LineFeature(812.5, "trim line")
    handle, out, trivial = line._handle, ffi.new("double*"), lib.vexlo_python_trivial_call

    def library(calls):
        for i in range(calls):
            line.length = 0.5 * (i & 7)

    def floor(calls):
        for _ in range(calls):
            trivial(handle, out)

    return library, floor


def doubles_from_numpy():
    values = numpy.arange(100_000, dtype=numpy.float64) / 7
    line = vexloutils.LineFeature()
    handle, setter = line._handle, lib.vexlo_line_feature_set_processing_direction
    line.processing_direction = values
    assert line.processing_direction.tobytes() == values.tobytes()

    def library(calls):
        for _ in range(calls):
            line.processing_direction = values

    def floor(calls):
        for _ in range(calls):
            setter(handle, ffi.from_buffer("double[]", values), len(values))

    return library, floor


@dataclasses.dataclass
class PlainStage:
    """A stage's label in plain Python, with the rule the library applies: the text without
    up to three digits at its end, a blank, and the text from its first digit on."""
    label: str

    def __post_init__(self):
        self.label = LABEL_FRONT.sub("", self.label, count=1) + " " + LABEL_BACK.sub("", self.label, count=1)


LABEL_FRONT = re.compile(r"[0-9]?[0-9]?[0-9]?$")
LABEL_BACK = re.compile(r"^[^0-9]*")


def labelled_stages():
    labels = [f"OP{10 * (i % 99 + 1)}" for i in range(10_000)]
    assert vexloutils.Stage(labels[1]).label == PlainStage(labels[1]).label == "OP 20"

    def library(calls):
        for _ in range(calls):
            [vexloutils.Stage(label) for label in labels]

    def floor(calls):
        for _ in range(calls):
            [PlainStage(label) for label in labels]

    return library, floor


def main():
    print(f"Python {sys.version.split()[0]}, numpy {numpy.__version__}, library "
          f"{vexloutils.library_version()}, {ROUNDS} rounds, medians")
    print("| Comparison | Package / floor | Target | |")
    print("|---|---|---|---|")
    passed = compare("property read (`LineFeature.length`) / trivial C call through cffi",
                     *property_read(), calls=200_000, target=3)
    passed &= compare("property set (`LineFeature.length = ...`) / trivial C call through cffi",
                      *property_set(), calls=200_000, target=4)
    passed &= compare("100,000 doubles into numpy (`processing_direction`) / "
                      "`numpy.frombuffer(...).copy()`", *doubles_into_numpy(), calls=300, target=1.5)
    passed &= compare("100,000 doubles from a float64 array (`processing_direction = ...`) / "
                      "the C setter on the array's buffer", *doubles_from_numpy(), calls=300, target=1.3)
    passed &= compare("10,000 labelled stages (`Stage(label)`) / a dataclass with the label rule",
                      *labelled_stages(), calls=5, target=2)
    return 0 if passed else 1


if __name__ == "__main__":
    sys.exit(main())
