"""Objects shared between Python threads: a read racing a write gives the value before or
after it, whole, and never an error; lists and texts are trimmed to what one call wrote."""

import sys
import threading

import numpy
import pytest

import vexloutils as vx

ROUNDS = 3000

# Values of very different lengths, so that a list sized by one call and filled by another
# would show: each is one of the writer's values or a torn mixture of them.
SHORT = numpy.arange(8, dtype=numpy.float64)
LONG = numpy.arange(4096, dtype=numpy.float64) * -0.5


def _race(write, read, values, allowed):
    """Runs `write` over `values` in two threads while two others `read`, every read checked
    to be one of the `allowed` values whole."""
    failures = []
    stop = threading.Event()

    def writer():
        try:
            for index in range(ROUNDS):
                write(values[index % len(values)])
        except Exception as error:  # pragma: no cover - shown in the assertion below
            failures.append(repr(error))
        finally:
            stop.set()

    def reader():
        try:
            while not stop.is_set():
                got = read()
                if not any(_same(got, value) for value in allowed):
                    failures.append(f"torn read of {len(got)} elements")
                    return
        except Exception as error:  # pragma: no cover
            failures.append(repr(error))

    interval = sys.getswitchinterval()
    sys.setswitchinterval(1e-6)  # switch threads as often as the interpreter can
    try:
        threads = [threading.Thread(target=writer), threading.Thread(target=writer),
                   threading.Thread(target=reader), threading.Thread(target=reader)]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join()
    finally:
        sys.setswitchinterval(interval)
    assert failures == []


def _same(got, value):
    if isinstance(value, numpy.ndarray):
        return isinstance(got, numpy.ndarray) and got.tobytes() == value.tobytes()
    return got == value


def _stage_list(name):
    stage = vx.Stage("OP20")
    return (lambda values: setattr(stage, name, values), lambda: getattr(stage, name))


def _label():
    stage = vx.Stage()
    return (stage.set_label, lambda: stage.label)


def _shared_property():
    # One property shared by two stages and two Python objects: a write through one holder,
    # reads through the other.
    prop = vx.CostProperty("x", 1.0)
    first, second = vx.Stage(), vx.Stage()
    first.add_cost_property(prop)
    second.add_cost_property(prop)
    return (lambda name: setattr(first.cost_property(0), "name", name),
            lambda: second.cost_property(0).name)


def _line_ids():
    line = vx.LineFeature()
    return (lambda ids: setattr(line, "included_feature_ids", ids), lambda: line.included_feature_ids)


def _operation_types():
    stage = vx.Stage()
    return (lambda types: setattr(stage, "allowed_operation_types", types),
            lambda: stage.allowed_operation_types)


RACES = {
    "tipping vector": (lambda: _stage_list("tipping_vector"), [SHORT, LONG]),
    "bounding box": (lambda: (lambda f: (lambda v: setattr(f, "bbox", v), lambda: f.bbox))(vx.PatchFeature()),
                     [LONG, SHORT, numpy.empty(0)]),
    "description": (lambda: _stage_list("description"), ["d", "e" * 5000]),
    "label": (_label, ["OP20", "Trim" * 1000], ["", "OP 20", "Trim" * 1000 + " "]),
    "shared cost property name": (_shared_property, ["a", "b" * 3000]),
    "included feature ids": (_line_ids, [[1, 2], list(range(3000))]),
    "allowed operation types": (_operation_types, [["a"], ["key_draw"] * 500]),
}



@pytest.mark.parametrize("case", RACES, ids=str)
def test_a_read_racing_a_write_gives_one_value_whole(case):
    make, values, *stored = RACES[case]
    write, read = make()
    write(values[0])
    # What a read may give: a value as written, or for the label as the rule stores it.
    _race(write, read, values, stored[0] if stored else values)
