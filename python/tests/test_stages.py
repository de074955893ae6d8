"""Stages: the label rule and key table as the reference lists them, copies as clone() makes
them and as Python's copy and pickle make them, and cost properties shared between stages and
scripts."""

import copy
import pickle
import struct
import weakref

import numpy
import pytest

import vexloutils as vx

# docs/reference.md, "Labels over repeated copies": given, stored, after one and two copies.
LABELS = [
    ("OP20", "OP 20", "OP  20", "OP   20"),
    ("Trim", "Trim ", "Trim  ", "Trim   "),
    ("12", " 12", "  12", "   12"),
]

# The C++ copies: each runs the label rule again.
COPIES = {
    "clone": lambda stage: stage.clone(),
    "copy_to": lambda stage: _copied_to(stage),
}

# Python's copies: an equal stage of the same class, the label as held.
PYTHON_COPIES = {
    "copy.copy": copy.copy,
    "copy.deepcopy": copy.deepcopy,
    **{f"pickle protocol {protocol}": (lambda protocol: lambda stage: pickle.loads(
        pickle.dumps(stage, protocol=protocol)))(protocol)
       for protocol in range(pickle.HIGHEST_PROTOCOL + 1)},
}


def _copied_to(stage):
    target = vx.Stage()
    stage.copy_to(target)
    return target


@pytest.mark.parametrize("how", COPIES, ids=str)
@pytest.mark.parametrize("given,stored,once,twice", LABELS, ids=[row[0] for row in LABELS])
def test_label_rule_over_copies(given, stored, once, twice, how):
    for stage in (vx.Stage(given), _labelled(vx.Stage(), given), vx.DrawingStage(given)):
        assert stage.label == stored
        first = COPIES[how](stage)
        assert first.label == once
        assert COPIES[how](first).label == twice


@pytest.mark.parametrize("how", PYTHON_COPIES, ids=str)
@pytest.mark.parametrize("given,stored,once,twice", LABELS, ids=[row[0] for row in LABELS])
def test_python_copies_keep_the_label_as_held(given, stored, once, twice, how):
    for stage in (vx.Stage(given), _labelled(vx.Stage(), given), vx.DrawingStage(given),
                  vx.Stage(twice)):
        first = PYTHON_COPIES[how](stage)
        assert first.label == stage.label
        assert PYTHON_COPIES[how](first).label == stage.label


def _labelled(stage, label):
    stage.label = label
    return stage


def test_empty_label_changes_nothing():
    for set_label in (lambda stage: setattr(stage, "label", ""), lambda stage: stage.set_label("")):
        stage = vx.Stage("OP20")
        set_label(stage)
        assert stage.label == "OP 20"


@pytest.mark.parametrize("given,stored,once,twice", LABELS, ids=[row[0] for row in LABELS])
def test_writing_back_the_label_read_changes_nothing(given, stored, once, twice):
    # As the Qt property: an editor that writes back what it showed keeps the label.
    stage = vx.Stage(given)
    for _ in range(3):
        stage.label = stage.label
        stage.label = stage.label.encode("utf-8", "surrogateescape")
    assert stage.label == stored
    # set_label keeps setLabel's rule: the label read goes through the rule again.
    stage.set_label(stage.label)
    assert stage.label == once
    stage.label = given
    assert stage.label == stored


# docs/reference.md, "Stage type keys".
KEYS = {
    1: ["key_blanking_die", "key_blanking", "key_cutoff"],
    2: ["key_draw_die", "key_draw"],
    3: ["key_trim_die", "key_trim_pierce", "key_trimming_pierce"],
    4: ["key_form_die", "key_form", "key_flange"],
    5: ["key_form_trim_pierce_die", "key_flange_trim_pierce_die", "key_form_trim_pierce",
        "key_flange_trim_pierce"],
    0: ["key_empty", "key_idle"],
}
NOT_KEYS = ["KEY_DRAW", "key_draw ", "key_trim", "", b"key_draw\x00", b"op\n\xe4"]


@pytest.mark.parametrize("key,stage_type", [(key, t) for t, keys in KEYS.items() for key in keys])
def test_stage_type_keys(key, stage_type):
    stage = vx.Stage()
    stage.stage_type = 77
    stage.set_stage_type_key(key)
    assert stage.stage_type == stage_type


@pytest.mark.parametrize("key", NOT_KEYS, ids=repr)
def test_undefined_keys_give_zero_and_one_warning(key, capfd):
    stage = vx.Stage()
    stage.stage_type = 77
    stage.set_stage_type_key(key)
    assert stage.stage_type == 0
    warning = capfd.readouterr().err
    assert warning.count("Undefined operation type") == 1 and "Please correct CostDatabase" in warning


def snapshot(stage):
    """What clone() and copyTo() copy, with each cost property's name and value."""
    return (stage.label, stage.stage_id, stage.stage_type, stage.tipping_vector.tobytes(),
            stage.allowed_operation_types, stage.tool_length.hex(), stage.tool_height.hex(),
            stage.tool_width.hex(),
            [None if prop is None else (prop.name, prop.value.hex()) for prop in stage.cost_properties])


def full_stage(cls=vx.Stage):
    stage = cls("OP20")
    stage.stage_id, stage.stage_type = -5, 12
    stage.type_string, stage.description = "draw", "first draw"
    stage.tipping_vector = (0.5, -0.0, float("nan"))
    stage.allowed_operation_types = ["key_draw", b"\xff\x00x", ""]
    stage.tool_length, stage.tool_height, stage.tool_width = 1.25, -2.5, 1e300
    stage.add_cost_property(vx.CostProperty("force", 800.0))
    stage.add_cost_property(None)
    stage.add_cost_property(vx.CostProperty(b"\xe4", -1.0))
    return stage


def full_snapshot(stage):
    """Every stored value, the two free texts and a drawing stage's drawing type too."""
    drawing = ((struct.pack("<d", stage.drawing_type_value), stage.drawing_type_string)
               if isinstance(stage, vx.DrawingStage) else None)
    return (type(stage), snapshot(stage), stage.type_string, stage.description, drawing)


@pytest.mark.parametrize("cls", [vx.Stage, vx.DrawingStage], ids=lambda c: c.__name__)
def test_clone_is_the_cpp_copy(cls):
    stage = full_stage(cls)
    duplicate = stage.clone()
    assert type(duplicate) is vx.Stage  # a drawing stage's clone is a plain stage, as in C++
    assert duplicate.label == "OP  20" and snapshot(duplicate)[1:] == snapshot(stage)[1:]
    assert (duplicate.type_string, duplicate.description) == ("", "")


def _drawing(value, text):
    stage = full_stage(vx.DrawingStage)
    stage.set_drawing_type(vx.CostDriverEnum(value, text))
    return stage


STAGES = {
    "stage": lambda: full_stage(vx.Stage),
    "drawing stage, empty drawing type": lambda: full_stage(vx.DrawingStage),
    "drawing stage": lambda: _drawing(-float("nan"), "deep \xe4"),
    "drawing stage from its constructor": lambda: vx.DrawingStage("D5", vx.CostDriverEnum(2.5, "x")),
    "default stage": vx.Stage,
}


@pytest.mark.parametrize("how", PYTHON_COPIES, ids=str)
@pytest.mark.parametrize("make", STAGES.values(), ids=STAGES.keys())
def test_python_copies_keep_every_stored_value(make, how):
    stage = make()
    duplicate = PYTHON_COPIES[how](stage)
    assert full_snapshot(duplicate) == full_snapshot(stage)
    for mine, theirs in zip(stage.cost_properties, duplicate.cost_properties):
        assert (mine is None and theirs is None) or not mine.shares_with(theirs)
    if isinstance(stage, vx.DrawingStage):
        # The copy's drawing type is a driver of its own.
        duplicate.set_drawing_type(None)
        assert full_snapshot(make()) == full_snapshot(stage)


def test_default_stage():
    stage = vx.Stage()
    assert snapshot(stage) == ("", 0, 0, numpy.array([0, 0, 1, 0, 0, 1], dtype=float).tobytes(), [],
                               (-1.0).hex(), (-1.0).hex(), (-1.0).hex(), [])
    assert vx.Stage("OP20").tipping_vector.size == 0
    assert snapshot(pickle.loads(pickle.dumps(stage))) == snapshot(stage)


def test_stages_compare_by_identity():
    stage = vx.Stage("OP20")
    assert stage == stage and stage != stage.clone()
    assert len({stage, stage}) == 1


def test_operation_types():
    stage = vx.Stage()
    stage.allowed_operation_types = ("a", "bb", b"c\x00d")
    assert stage.allowed_operation_types == ["a", "bb", "c\x00d"]
    assert stage.is_allowed_operation_type("bb") and stage.is_allowed_operation_type(b"c\x00d")
    assert not stage.is_allowed_operation_type("BB") and not stage.is_allowed_operation_type("b")
    stage.allowed_operation_types = []
    assert stage.allowed_operation_types == []
    with pytest.raises(TypeError):
        stage.allowed_operation_types = "abc"


def test_cost_property_shared_by_stage_and_script(collect):
    stage = vx.Stage("OP20")
    prop = vx.CostProperty("force", 800.0)
    stage.add_cost_property(prop)
    assert prop.share_count == 2
    held = stage.cost_property(0)
    assert held.shares_with(prop) and prop.share_count == 3
    held.value = 900.0  # one property, seen by every holder
    assert prop.value == 900.0
    del held, prop
    collect()
    assert stage.cost_property(0).share_count == 2  # the stage's entry and this handle
    kept = stage.cost_property(-1)
    del stage
    collect()
    assert (kept.name, kept.value, kept.share_count) == ("force", 900.0, 1)


def test_cost_property_entries():
    stage = vx.Stage()
    first, second = vx.CostProperty("a", 1.0), vx.CostProperty("b", 2.0)
    stage.add_cost_property(first)
    stage.add_cost_property(None)
    assert stage.cost_property_count == 2 and stage.cost_property(1) is None
    stage.set_cost_property(1, second)
    stage.set_cost_property(0, None)
    assert stage.cost_properties[0] is None and stage.cost_properties[1].shares_with(second)
    assert first.share_count == 1
    for index in (2, -3, 2**40):
        with pytest.raises(IndexError):
            stage.cost_property(index)
        with pytest.raises(IndexError):
            stage.set_cost_property(index, first)
    assert stage.cost_property_count == 2
    with pytest.raises(TypeError):
        stage.add_cost_property("force")


def test_drawing_type_shared_and_lifetimes(collect):
    driver = vx.CostDriverEnum(2.0, "deep draw")
    stage = vx.DrawingStage("OP10", driver)
    assert (stage.drawing_type_value, stage.drawing_type_string, driver.share_count) == (2.0, "deep draw", 2)
    driver.text = "shallow"
    assert stage.drawing_type_string == "shallow"
    del driver
    collect()
    assert stage.drawing_type_string == "shallow"
    stage.set_drawing_type(None)
    assert (stage.drawing_type_value, stage.drawing_type_string) == (0.0, "")
    plain = vx.DrawingStage()
    assert (plain.label, plain.drawing_type_string) == ("", "")
    late = vx.DrawingStage(drawing_type=vx.CostDriverEnum(3.0, "x"))
    assert late.drawing_type_value == 3.0
    with pytest.raises(TypeError):
        vx.DrawingStage("OP10", "deep draw")


def test_objects_are_freed_when_collected(collect):
    stage = vx.DrawingStage("OP10", vx.CostDriverEnum(1.0, "d"))
    stage.add_cost_property(vx.CostProperty("a", 1.0))
    objects = [stage, vx.Stage(), vx.LineFeature(), vx.PatchFeature(), vx.CostProperty(),
               vx.DisplayState(0, 0, 0, 0, 0, 0, 0, 0), vx.VersionData()]
    references = [weakref.ref(obj) for obj in objects if hasattr(type(obj), "__weakref__")]
    cycle = [objects]
    cycle.append(cycle)
    del objects, stage, cycle
    collect()
    assert all(reference() is None for reference in references)
