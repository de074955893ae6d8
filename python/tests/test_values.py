"""Value behaviour: ==, hash, repr, copy, deepcopy and pickle of every class."""

import copy
import pickle

import numpy
import pytest

import vexloutils as vx

NAN = float("nan")


def line_snapshot(line):
    return (line.fid, line.name, line.type, line.tip_group, line.length.hex(), line.area.hex(),
            line.cutable_from_z, line.included_feature_ids, line.processing_units,
            line.processing_direction.tobytes(), line.bbox.tobytes())


def patch_snapshot(patch):
    return (patch.fid, patch.name, patch.type, patch.tip_group, patch.cut_length.hex(),
            patch.form_length.hex(), patch.area.hex(), patch.included_feature_ids,
            patch.processing_units, patch.processing_direction.tobytes(), patch.bbox.tobytes())


def full_line():
    line = vx.LineFeature.from_record(vx.Record(fid=-4, name=b"n\xff\x00me", type=70, tip_group=9,
                                                included_feature_ids=[5, -6], length=NAN,
                                                line_direction=[0.0, -0.0, 2.0], area=1e-310,
                                                bbox=[3.0, NAN]))
    line.name = b"n\xff\x00me"  # a record cannot carry the NUL
    line.cutable_from_z = True  # the record's direction said no
    line.processing_units = [vx.ProcessingUnit(11, 12, 13, 14, 15, 16)]
    return line


def full_patch():
    patch = vx.PatchFeature.from_record(vx.Record(fid=8, name="p\u00e4tch", type=-3, tip_group=-12,
                                                  included_feature_ids=[2**31 - 1], length=-0.0,
                                                  form_length=NAN, area=2.5,
                                                  patch_direction=[NAN, 1.0], bbox=[7.0]))
    patch.processing_units = [vx.ProcessingUnit(21, 22, 23, 24, 25, 26)]
    return patch


COPIES = {
    "copy.copy": copy.copy,
    "copy.deepcopy": copy.deepcopy,
    "pickle": lambda value: pickle.loads(pickle.dumps(value)),
    "pickle protocol 0": lambda value: pickle.loads(pickle.dumps(value, protocol=0)),
}

FEATURES = {"line": (full_line, line_snapshot), "patch": (full_patch, patch_snapshot)}


@pytest.mark.parametrize("how", COPIES, ids=str)
@pytest.mark.parametrize("kind", FEATURES, ids=str)
def test_feature_copies_carry_every_member(kind, how):
    make, snapshot = FEATURES[kind]
    original = make()
    duplicate = COPIES[how](original)
    assert type(duplicate) is type(original)
    assert snapshot(duplicate) == snapshot(original)
    duplicate.fid = 1234  # a copy, not a second handle of the same feature
    assert original.fid != 1234


def test_feature_copy_assign_and_init():
    line = full_line()
    target = vx.LineFeature(1.0, "other", 3)
    target.assign(line)
    assert line_snapshot(target) == line_snapshot(line)
    target.init()
    assert line_snapshot(target) == line_snapshot(vx.LineFeature())
    assert line_snapshot(line.copy()) == line_snapshot(line)
    with pytest.raises(TypeError):
        target.assign(full_patch())


def test_initial_features():
    line, patch = vx.LineFeature(), vx.PatchFeature()
    assert line_snapshot(line) == (0, "", 7, 0, (0.0).hex(), (0.0).hex(), True, [], [], b"", b"")
    assert patch_snapshot(patch)[:3] == (0, "", 1)
    made = vx.LineFeature(2.5, "edge", 9)
    assert (made.length, made.name, made.type, made.fid) == (2.5, "edge", 9, 0)
    assert vx.LineFeature(2.5).type == 7


@pytest.mark.parametrize("cls", [vx.LineFeature, vx.PatchFeature], ids=lambda c: c.__name__)
def test_features_equal_by_id_alone(cls):
    a, b = cls(), cls()
    a.fid, b.fid = 5, 5
    a.name, b.name = "one", "two"
    a.area, b.area = 1.0, 2.0
    assert a == b and not (a != b) and hash(a) == hash(b)
    b.fid = 6
    assert a != b and not (a == b)
    assert len({a, b, a.copy()}) == 2


def test_line_and_patch_never_equal():
    line, patch = vx.LineFeature(), vx.PatchFeature()
    line.fid = patch.fid = 3
    assert line != patch


def display_values(state):
    return state._values()


def test_display_state_is_a_value():
    state = vx.DisplayState(1, -2, 3, 1, 5, 6, 7, 8)
    for how in COPIES.values():
        duplicate = how(state)
        assert duplicate == state and hash(duplicate) == hash(state)
        assert display_values(duplicate) == (1, -2, 3, 1, 5, 6, 7, 8)
    other = vx.DisplayState(1, -2, 3, 1, 5, 6, 7, 9)
    assert other != state
    assert repr(state) == ("DisplayState(press_direction=1, press_origin=-2, cam_directions=3, "
                           "process_flow_direction=1, features=5, all_ops=6, colour_style=7, label_show=8)")


def test_version_data_is_a_value():
    data = vx.VersionData()
    for how in COPIES.values():
        duplicate = how(data)
        assert duplicate == data and hash(duplicate) == hash(data)
    assert (data.program_name, data.current_package, data.revision) == ("Brontal-Quorvane", " 4.4 ", "4498 ")
    assert data.compile_date and data.compile_time
    assert repr(data).startswith("VersionData(program_name='Brontal-Quorvane', current_package=' 4.4 ', ")


@pytest.mark.parametrize("how", COPIES, ids=str)
def test_cost_values_copy_as_new_objects(how):
    prop = vx.CostProperty(b"pr\xffess", NAN)
    duplicate = COPIES[how](prop)
    assert duplicate == prop and not duplicate.shares_with(prop)
    assert duplicate.name == "pr\udcffess" and numpy.isnan(duplicate.value)
    driver = vx.CostDriverEnum(2.0, "deep draw")
    copied = COPIES[how](driver)
    assert copied == driver and (copied.value, copied.text) == (2.0, "deep draw")
    copied.text = "other"
    assert driver.text == "deep draw"


def test_shared_objects_are_not_hashable():
    for value in (vx.CostProperty("a", 1.0), vx.CostDriverEnum(1.0, "a"), vx.Record()):
        with pytest.raises(TypeError):
            hash(value)


def test_reprs_show_the_value():
    line = vx.LineFeature(2.0, "l", 7)
    line.fid = 4
    assert repr(line) == ("LineFeature(fid=4, name='l', type=7, length=2.0, area=0.0, cutable_from_z=True, "
                          "tip_group=0, included_feature_ids=[], processing_units=[], "
                          "processing_direction=[], bbox=[])")
    assert repr(vx.CostProperty("force", 3.0)) == "CostProperty(name='force', value=3.0)"
    assert repr(vx.CostDriverEnum(2.0, "d")) == "CostDriverEnum(value=2.0, text='d')"
    stage = vx.Stage("OP20")
    assert repr(stage).startswith("Stage(label='OP 20', stage_id=0, stage_type=0, ")
    assert "drawing_type_string='d'" in repr(vx.DrawingStage("OP10", vx.CostDriverEnum(2.0, "d")))
    record = repr(vx.Record(fid=3, bbox=[1.0]))
    assert record.startswith("Record(fid=3, name='', name2='', type=0, ") and "bbox=[1.0])" in record
