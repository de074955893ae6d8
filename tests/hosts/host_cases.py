"""The cases of host_cases.c and HostCases.cs, called from Python through the package's own
compiled module (vexloutils._vexlo_c, cffi over the C interface), written out as the same
transcript: one line per call with its status and every value it gave. Handles are cffi
pointers, cast where the C host casts one kind to another; texts go in as bytes and a count;
out values start from the pattern the library never writes.

    PYTHONPATH=<build>/python /usr/bin/python3 tests/hosts/host_cases.py
"""

import re
import struct
import sys

from vexloutils._vexlo_c import ffi, lib

UNSET_INT = 0x5A5A5A5A
BUILT_FOR = 10300
BUILT_FOR_STRING = "1.3.0"
UNSET_SIZE = 0x5A5A5A5A
CANARY = 0x5A
OK = lib.VEXLO_OK
# The capacity of every list read, as the other hosts have it.
LIST_CAPACITY = 64

out = []


def say(text):
    out.append(text)


def u(size):
    """A size as the other hosts write it: its low 32 bits, unsigned."""
    return size & 0xFFFFFFFF


def c_text(pointer):
    """A NUL-terminated text the library owns; its bytes one for one (Latin-1 maps each byte
    to the character of the same code, and back when the transcript is written)."""
    return ffi.string(pointer).decode("latin-1")


def status(label, s):
    say(f"{label}: status {s}")
    if s != OK:
        say(f' last {lib.vexlo_last_error_status()} "{c_text(lib.vexlo_last_error())}"')
    say("\n")


def show_bytes(text, size):
    say('"')
    for c in text[:size]:
        say(chr(c) if 0x20 <= c < 0x7F and c not in b'\\"' else f"\\x{c:02x}")
    say('"')


def c_bytes(pointer):
    """A NUL-terminated text the library owns, or null."""
    if pointer == ffi.NULL:
        say("null")
        return
    text = ffi.string(pointer)
    show_bytes(text, len(text))


def bits(value):
    say(f" {struct.unpack('<Q', struct.pack('<d', value))[0]:016x}")


def show_int(label, s, value):
    say(f"{label}: status {s} = {value}\n")


def canary_buffer(size):
    buffer = ffi.new(f"char[{size}]")
    ffi.memmove(buffer, bytes([CANARY]) * size, size)
    return buffer


def text(label, call, handle):
    """A text read with the two-call idiom: the size query, then the text into a buffer one
    byte larger, whose NUL shows; then a buffer one byte too small, left as it was."""
    buffer, small = canary_buffer(256), canary_buffer(256)
    query_size, size, small_size = (ffi.new("size_t*", UNSET_SIZE) for _ in range(3))
    query = call(handle, ffi.NULL, 0, query_size)
    read = OK
    if query == OK and query_size[0] < 200:
        read = call(handle, buffer, query_size[0] + 1, size)
    else:
        size[0] = 0
    small_status = call(handle, small, 0 if query_size[0] == 0 or query != OK else query_size[0] - 1, small_size)
    shown = size[0] if size[0] < 200 else 0
    written = ffi.buffer(buffer)[:]
    say(f"{label}: status {query} size {u(query_size[0])}; status {read} size {shown} ")
    show_bytes(written, shown)
    say(f" {'nul' if written[shown] == 0 else 'no-nul'}; small status {small_status} size {u(small_size[0])} "
        f"{'untouched' if ffi.buffer(small)[0] == bytes([CANARY]) else 'written'}\n")


def show_integer(label, call, handle):
    value = ffi.new("int32_t*", UNSET_INT)
    s = call(handle, value)
    show_int(label, s, value[0])


def show_double(label, call, handle):
    value = ffi.new("double*", -1.0 / 3.0)
    s = call(handle, value)
    say(f"{label}: status {s} =")
    bits(value[0])
    say("\n")


def show_list(label, kind, call, handle, item):
    """A list read whole: the count query, then the values; the items of each kind written by
    `item`."""
    values = ffi.new(f"{kind}[{LIST_CAPACITY}]")
    count = ffi.new("size_t*", UNSET_SIZE)
    query = call(handle, ffi.NULL, 0, count)
    read = OK
    if query == OK and count[0] <= LIST_CAPACITY:
        read = call(handle, values, LIST_CAPACITY, count)
    say(f"{label}: status {query}/{read} count {u(count[0])}:")
    if read == OK and query == OK:
        for i in range(min(count[0], LIST_CAPACITY)):
            item(values[i])
    say("\n")


def int_item(value):
    say(f" {value}")


def unit_item(unit):
    say(f" {{{unit.word0} {unit.word1} {unit.word2} ")
    c_bytes(unit.text)
    say(f" {unit.word4} {unit.word5} {unit.word6}}}")


def ints(label, call, handle):
    show_list(label, "int32_t", call, handle, int_item)


def doubles(label, call, handle):
    show_list(label, "double", call, handle, bits)


def units(label, call, handle):
    show_list(label, "VEXLOR_PROCESSUNIT", call, handle, unit_item)


def values(count, pointer, item):
    if pointer != ffi.NULL:
        for i in range(count):
            item(pointer[i])


def show_record(label, r):
    say(f"{label}: fid {r.fid} type {r.type} tipGroup {r.tipGroup} name ")
    c_bytes(r.name)
    say(" name2 ")
    c_bytes(r.name2)
    say(f" ids {r.numIncludedFeatureIds}:")
    values(r.numIncludedFeatureIds, r.includedFeatureIds, int_item)
    say(f" units {r.numProcessingUnits}:")
    values(r.numProcessingUnits, r.processingUnits, unit_item)
    say(" length")
    bits(r.length)
    say(" area")
    bits(r.area)
    say(" formLength")
    bits(r.formLength)
    say(f" line {r.numLineDirection}:")
    values(r.numLineDirection, r.lineDirection, bits)
    say(f" patch {r.numPatchDirection}:")
    values(r.numPatchDirection, r.patchDirection, bits)
    say(" reserved")
    bits(r.reserved1)
    bits(r.reserved2)
    say(f" bbox {r.numBBox} {'set' if r.bBox != ffi.NULL else 'null'}\n")


punch = ffi.new("char[]", b"punch")
trim = ffi.new("char[]", b"trim")


def unit(first, name):
    return {"word0": first, "word1": first + 1, "word2": first + 2, "text": name,
            "word4": first + 3, "word5": first + 4, "word6": first + 5}


def handle(kind):
    """The out-parameter of a call that creates a handle of this kind."""
    return ffi.new(f"{kind}**")


flag = ffi.new("int32_t*")


def show_flag(label, call):
    """A call whose last argument is `flag`, then the flag it wrote."""
    flag[0] = UNSET_INT
    s = call()
    show_int(label, s, flag[0])


# The build date and time change from build to build, and the date's length with its day:
# the statuses of the two-call idiom and whether the text has the stamp's form with the size
# the query gave, as host_cases.c writes them.
STAMP_DATE = re.compile(rb"(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) ([1-9]|[12][0-9]|3[01]) [0-9]{4}\Z")
STAMP_TIME = re.compile(rb"([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]\Z")


def build_stamp(label, call, data, form):
    buffer, small = canary_buffer(64), canary_buffer(64)
    query_size, size, small_size = (ffi.new("size_t*", UNSET_SIZE) for _ in range(3))
    query = call(data, ffi.NULL, 0, query_size)
    read = OK
    if query == OK and query_size[0] < 64:
        read = call(data, buffer, query_size[0] + 1, size)
    small_status = call(data, small, query_size[0] - 1 if query == OK and query_size[0] > 0 else 0, small_size)
    shown = size[0] if size[0] < 64 else 0
    written = ffi.buffer(buffer)[:]
    sized = (read == OK and size[0] == query_size[0] and written.find(b"\0") == shown
             and small_size[0] == query_size[0] and ffi.buffer(small)[0] == bytes([CANARY]))
    say(f"{label}: status {query}; status {read}; small status {small_status}; ")
    if sized and form.match(written[:shown]):
        say("in its form, sized as its text\n")
    else:
        say(f"size {u(query_size[0])} small size {u(small_size[0])} ")
        show_bytes(written, shown)
        say(" not in its form or not sized as its text\n")


def version_data():
    data, copy = handle("vexlo_version_data"), handle("vexlo_version_data")
    say("== version\n")
    say(f'last error before any failure: {lib.vexlo_last_error_status()} "{c_text(lib.vexlo_last_error())}"\n')
    say(f'version: {lib.vexlo_version()} "{c_text(lib.vexlo_version_string())}"\n')
    # What the host was written for: the version of the interface this file calls.
    say(f'host built for: {BUILT_FOR} "{BUILT_FOR_STRING}"\n')
    for code in range(lib.VEXLO_ERROR_INTERNAL - 1, 2):
        say(f'status text {code}: "{c_text(lib.vexlo_status_text(code))}"\n')
    status("create", lib.vexlo_version_data_create(data))
    data = data[0]
    text("program name", lib.vexlo_version_data_program_name, data)
    text("current package", lib.vexlo_version_data_current_package, data)
    text("revision", lib.vexlo_version_data_revision, data)
    build_stamp("compile date", lib.vexlo_version_data_compile_date, data, STAMP_DATE)
    build_stamp("compile time", lib.vexlo_version_data_compile_time, data, STAMP_TIME)
    status("copy", lib.vexlo_version_data_copy(data, copy))
    copy = copy[0]
    text("copy revision", lib.vexlo_version_data_revision, copy)
    status("assign", lib.vexlo_version_data_assign(copy, data))
    text("null data", lib.vexlo_version_data_program_name, ffi.NULL)
    status("destroy", lib.vexlo_version_data_destroy(data))
    status("destroy copy", lib.vexlo_version_data_destroy(copy))


def line_feature():
    name = b"Rib\0edge"
    ids = [31, 32, 33]
    direction = [0.5, -1.25, 3.0]
    box = [1.5, 2.5, 3.5, 4.5]
    unit_list = ffi.new("VEXLOR_PROCESSUNIT[]", [unit(11, punch), unit(21, trim)])
    extra = ffi.new("VEXLOR_PROCESSUNIT*", unit(41, ffi.NULL))
    line, other, copy, read = (handle("vexlo_line_feature") for _ in range(4))

    say("== line feature\n")
    status("create", lib.vexlo_line_feature_create(line))
    line = line[0]
    text("initial name", lib.vexlo_line_feature_name, line)
    show_integer("initial type", lib.vexlo_line_feature_type, line)
    show_integer("initial fid", lib.vexlo_line_feature_fid, line)
    show_double("initial area", lib.vexlo_line_feature_area, line)
    show_double("initial length", lib.vexlo_line_feature_length, line)
    show_integer("initial cutable", lib.vexlo_line_feature_cutable_from_z, line)
    show_integer("initial tip group", lib.vexlo_line_feature_tip_group, line)
    ints("initial ids", lib.vexlo_line_feature_included_feature_ids, line)
    text("initial print", lib.vexlo_line_feature_print, line)

    status("set name", lib.vexlo_line_feature_set_name(line, name, len(name)))
    status("set type", lib.vexlo_line_feature_set_type(line, 9))
    status("set fid", lib.vexlo_line_feature_set_fid(line, 4101))
    status("set area", lib.vexlo_line_feature_set_area(line, 2.75))
    status("set length", lib.vexlo_line_feature_set_length(line, 18.125))
    status("set cutable", lib.vexlo_line_feature_set_cutable_from_z(line, 77))
    status("set ids", lib.vexlo_line_feature_set_included_feature_ids(line, ffi.new("int32_t[]", ids), len(ids)))
    status("set direction", lib.vexlo_line_feature_set_processing_direction(
        line, ffi.new("double[]", direction), len(direction)))
    status("set bbox", lib.vexlo_line_feature_set_bbox(line, ffi.new("double[]", box), len(box)))
    status("set units", lib.vexlo_line_feature_set_processing_units(line, unit_list, len(unit_list)))
    status("add unit", lib.vexlo_line_feature_add_processing_unit(line, extra))
    text("name", lib.vexlo_line_feature_name, line)
    show_integer("type", lib.vexlo_line_feature_type, line)
    show_integer("fid", lib.vexlo_line_feature_fid, line)
    show_double("area", lib.vexlo_line_feature_area, line)
    show_double("length", lib.vexlo_line_feature_length, line)
    show_integer("cutable", lib.vexlo_line_feature_cutable_from_z, line)
    ints("ids", lib.vexlo_line_feature_included_feature_ids, line)
    doubles("direction", lib.vexlo_line_feature_processing_direction, line)
    doubles("bbox", lib.vexlo_line_feature_bbox, line)
    units("units", lib.vexlo_line_feature_processing_units, line)
    text("print", lib.vexlo_line_feature_print, line)
    status("print information", lib.vexlo_line_feature_print_information(line))

    r = ffi.new("VEXLOR_FEATURE*", {"numBBox": 3})
    status("to record", lib.vexlo_line_feature_to_record(line, r))
    show_record("record", r)
    status("from record", lib.vexlo_line_feature_create_from_record(r, read))
    read = read[0]
    text("read name", lib.vexlo_line_feature_name, read)
    show_integer("read fid", lib.vexlo_line_feature_fid, read)
    show_integer("read type", lib.vexlo_line_feature_type, read)
    show_double("read length", lib.vexlo_line_feature_length, read)
    ints("read ids", lib.vexlo_line_feature_included_feature_ids, read)
    doubles("read direction", lib.vexlo_line_feature_processing_direction, read)
    lib.vexlo_record_free_buffers(r)
    show_record("freed record", r)

    status("copy", lib.vexlo_line_feature_copy(line, copy))
    copy = copy[0]
    status("create other", lib.vexlo_line_feature_create_with_values(6.5, b"Flange", 6, 3, other))
    other = other[0]
    text("other name", lib.vexlo_line_feature_name, other)
    show_double("other length", lib.vexlo_line_feature_length, other)
    show_integer("other type", lib.vexlo_line_feature_type, other)
    show_flag("equal to its copy", lambda: lib.vexlo_line_feature_equal(line, copy, flag))
    show_flag("equal to another", lambda: lib.vexlo_line_feature_equal(line, other, flag))
    status("assign", lib.vexlo_line_feature_assign(other, line))
    text("assigned name", lib.vexlo_line_feature_name, other)
    status("init", lib.vexlo_line_feature_init(line))
    text("init name", lib.vexlo_line_feature_name, line)
    show_integer("init type", lib.vexlo_line_feature_type, line)
    doubles("init direction", lib.vexlo_line_feature_processing_direction, line)
    text("copy keeps its name", lib.vexlo_line_feature_name, copy)

    say("== line feature errors\n")
    show_integer("null handle", lib.vexlo_line_feature_fid, ffi.NULL)
    status("null out", lib.vexlo_line_feature_fid(line, ffi.NULL))
    status("null name with a size", lib.vexlo_line_feature_set_name(line, ffi.NULL, 3))
    status("null ids with a count", lib.vexlo_line_feature_set_included_feature_ids(line, ffi.NULL, 2))
    status("null record", lib.vexlo_line_feature_to_record(line, ffi.NULL))
    patch = handle("vexlo_patch_feature")
    lib.vexlo_patch_feature_create(patch)
    patch = patch[0]
    patch_as_line = ffi.cast("vexlo_line_feature*", patch)
    show_flag("patch handle as line", lambda: lib.vexlo_line_feature_fid(patch_as_line, flag))
    status("destroy patch as line", lib.vexlo_line_feature_destroy(patch_as_line))
    status("destroy patch", lib.vexlo_patch_feature_destroy(patch))
    status("destroy null", lib.vexlo_line_feature_destroy(ffi.NULL))
    lib.vexlo_clear_last_error()
    say(f'cleared: {lib.vexlo_last_error_status()} "{c_text(lib.vexlo_last_error())}"\n')

    status("destroy", lib.vexlo_line_feature_destroy(line))
    status("destroy copy", lib.vexlo_line_feature_destroy(copy))
    status("destroy other", lib.vexlo_line_feature_destroy(other))
    status("destroy read", lib.vexlo_line_feature_destroy(read))


def patch_feature():
    ids = [51, 52]
    curves = [61, 62, 63, 64]
    direction = [-0.75, 9.5]
    one_unit = ffi.new("VEXLOR_PROCESSUNIT*", unit(71, punch))
    patch, read = handle("vexlo_patch_feature"), handle("vexlo_patch_feature")

    say("== patch feature\n")
    status("create", lib.vexlo_patch_feature_create(patch))
    patch = patch[0]
    show_integer("initial type", lib.vexlo_patch_feature_type, patch)
    show_integer("initial fid", lib.vexlo_patch_feature_fid, patch)
    show_double("initial cut length", lib.vexlo_patch_feature_cut_length, patch)
    show_double("initial form length", lib.vexlo_patch_feature_form_length, patch)
    text("initial print", lib.vexlo_patch_feature_print, patch)

    status("set type", lib.vexlo_patch_feature_set_type(patch, 5))
    status("set fid", lib.vexlo_patch_feature_set_fid(patch, 8203))
    status("set cut length", lib.vexlo_patch_feature_set_cut_length(patch, 40.25))
    status("set form length", lib.vexlo_patch_feature_set_form_length(patch, 12.0625))
    status("set area", lib.vexlo_patch_feature_set_area(patch, 99.5))
    status("set name", lib.vexlo_patch_feature_set_name(patch, b"Draw panel", 10))
    status("set ids", lib.vexlo_patch_feature_set_included_feature_ids(patch, ffi.new("int32_t[]", ids), len(ids)))
    status("set trim curves", lib.vexlo_patch_feature_set_included_trim_curves(
        patch, ffi.new("int32_t[]", curves), len(curves)))
    status("set direction", lib.vexlo_patch_feature_set_processing_direction(
        patch, ffi.new("double[]", direction), len(direction)))
    status("add unit", lib.vexlo_patch_feature_add_processing_unit(patch, one_unit))
    show_integer("type", lib.vexlo_patch_feature_type, patch)
    show_integer("fid", lib.vexlo_patch_feature_fid, patch)
    show_double("cut length", lib.vexlo_patch_feature_cut_length, patch)
    show_double("form length", lib.vexlo_patch_feature_form_length, patch)
    show_double("area", lib.vexlo_patch_feature_area, patch)
    text("name", lib.vexlo_patch_feature_name, patch)
    show_integer("tip group", lib.vexlo_patch_feature_tip_group, patch)
    ints("ids", lib.vexlo_patch_feature_included_feature_ids, patch)
    ints("trim curves", lib.vexlo_patch_feature_included_trim_curves, patch)
    doubles("direction", lib.vexlo_patch_feature_processing_direction, patch)
    units("units", lib.vexlo_patch_feature_processing_units, patch)
    text("print", lib.vexlo_patch_feature_print, patch)

    r = ffi.new("VEXLOR_FEATURE*")
    status("to record", lib.vexlo_patch_feature_to_record(patch, r))
    show_record("record", r)
    status("from record", lib.vexlo_patch_feature_create_from_record(r, read))
    read = read[0]
    show_integer("read fid", lib.vexlo_patch_feature_fid, read)
    show_double("read form length", lib.vexlo_patch_feature_form_length, read)
    ints("read trim curves", lib.vexlo_patch_feature_included_trim_curves, read)
    show_flag("not equal to its record's", lambda: lib.vexlo_patch_feature_not_equal(patch, read, flag))
    lib.vexlo_record_free_buffers(r)
    show_record("freed record", r)
    status("destroy", lib.vexlo_patch_feature_destroy(patch))
    status("destroy read", lib.vexlo_patch_feature_destroy(read))


STATE_VALUES = (
    ("press direction shown", lib.vexlo_display_state_is_display_press_direction),
    ("press origin shown", lib.vexlo_display_state_is_display_press_origin),
    ("cam directions shown", lib.vexlo_display_state_is_display_cam_directions),
    ("process flow x", lib.vexlo_display_state_is_display_process_flow_direction_x),
    ("features shown", lib.vexlo_display_state_is_display_features),
    ("press direction", lib.vexlo_display_state_show_press_dir),
    ("press origin", lib.vexlo_display_state_show_press_origin),
    ("process flow", lib.vexlo_display_state_show_process_dir),
    ("cam directions", lib.vexlo_display_state_show_cam_dir),
    ("features", lib.vexlo_display_state_show_features),
    ("all ops", lib.vexlo_display_state_display_all_ops),
    ("colour style", lib.vexlo_display_state_colour_style),
    ("labels", lib.vexlo_display_state_label_show),
)


def state_values(prefix, state):
    for label, call in STATE_VALUES:
        show_integer(f"{prefix} {label}", call, state)


def display_state():
    state, copy = handle("vexlo_display_state"), handle("vexlo_display_state")
    say("== display state\n")
    status("create", lib.vexlo_display_state_create(1, 0, 5, 1, 7, -3, 9, 11, state))
    state = state[0]
    state_values("created", state)
    status("copy", lib.vexlo_display_state_copy(state, copy))
    copy = copy[0]
    status("set press direction", lib.vexlo_display_state_set_display_press_direction(state, 0))
    status("set press origin", lib.vexlo_display_state_set_display_press_origin(state, 4))
    status("set cam directions", lib.vexlo_display_state_set_display_cam_directions(state, 0))
    status("set features", lib.vexlo_display_state_set_display_features(state, 0))
    status("set all ops", lib.vexlo_display_state_set_display_all_ops(state, 2))
    status("set colour style", lib.vexlo_display_state_set_colour_style(state, 0))
    status("set labels", lib.vexlo_display_state_set_label_enabled(state, -8))
    status("set process flow", lib.vexlo_display_state_set_display_process_flow_direction(state, 6, 1))
    state_values("set", state)
    state_values("copy", copy)
    status("hide process flow", lib.vexlo_display_state_set_display_process_flow_direction(state, 6, 0))
    show_integer("hidden process flow", lib.vexlo_display_state_show_process_dir, state)
    status("assign", lib.vexlo_display_state_assign(copy, state))
    state_values("assigned", copy)
    show_integer("null state", lib.vexlo_display_state_show_features, ffi.NULL)
    status("destroy", lib.vexlo_display_state_destroy(state))
    status("destroy copy", lib.vexlo_display_state_destroy(copy))


def stages():
    type_texts = [ffi.new("char[]", b"key_draw"), ffi.new("char[]", b"Trim ")]
    types = ffi.new("char*[]", type_texts)
    type_sizes = ffi.new("size_t[]", [8, 5])
    tipping = [0.0, 0.25, -1.0]
    stage, clone = handle("vexlo_stage"), handle("vexlo_stage")
    prop, entry = handle("vexlo_cost_property"), handle("vexlo_cost_property")
    drawing_type, drawing = handle("vexlo_cost_driver_enum"), handle("vexlo_drawing_stage")

    say("== stages\n")
    status("create", lib.vexlo_stage_create_labelled(b"OP20", 4, stage))
    stage = stage[0]
    text("label", lib.vexlo_stage_label, stage)
    status("set label", lib.vexlo_stage_set_label(stage, b"op 30", 5))
    text("set label", lib.vexlo_stage_label, stage)
    status("set empty label", lib.vexlo_stage_set_label(stage, b"", 0))
    text("kept label", lib.vexlo_stage_label, stage)
    status("set id", lib.vexlo_stage_set_stage_id(stage, 3301))
    show_integer("id", lib.vexlo_stage_stage_id, stage)
    status("set type key", lib.vexlo_stage_set_stage_type_key(stage, b"key_draw", 8))
    show_integer("type", lib.vexlo_stage_stage_type, stage)
    status("set type string", lib.vexlo_stage_set_type_string(stage, b"Draw\0X", 6))
    text("type string", lib.vexlo_stage_type_string, stage)
    status("set description", lib.vexlo_stage_set_description(stage, b"first draw", 10))
    text("description", lib.vexlo_stage_description, stage)
    status("set tipping", lib.vexlo_stage_set_tipping_vector(stage, ffi.new("double[]", tipping), len(tipping)))
    doubles("tipping", lib.vexlo_stage_tipping_vector, stage)
    status("set tool length", lib.vexlo_stage_set_tool_length(stage, 1250.5))
    status("set tool height", lib.vexlo_stage_set_tool_height(stage, 610.25))
    status("set tool width", lib.vexlo_stage_set_tool_width(stage, 880.125))
    show_double("tool length", lib.vexlo_stage_tool_length, stage)
    show_double("tool height", lib.vexlo_stage_tool_height, stage)
    show_double("tool width", lib.vexlo_stage_tool_width, stage)
    status("set operation types", lib.vexlo_stage_set_allowed_operation_types(stage, types, type_sizes, len(types)))
    all_bytes = ffi.new("char[64]")
    sizes = ffi.new("size_t[8]")
    all_size, count = ffi.new("size_t*", UNSET_SIZE), ffi.new("size_t*", UNSET_SIZE)
    s = lib.vexlo_stage_allowed_operation_types(stage, all_bytes, 64, all_size, sizes, 8, count)
    say(f"operation types: status {s} bytes {u(all_size[0])} count {u(count[0])}:")
    if s == OK:
        for i in range(count[0]):
            say(f" {u(sizes[i])}")
    say(" ")
    show_bytes(ffi.buffer(all_bytes)[:], all_size[0] if s == OK else 0)
    say("\n")
    show_flag('allowed "Trim "', lambda: lib.vexlo_stage_is_allowed_operation_type(stage, b"Trim ", 5, flag))
    show_flag('allowed "Trim"', lambda: lib.vexlo_stage_is_allowed_operation_type(stage, b"Trim", 4, flag))

    status("create property", lib.vexlo_cost_property_create(b"press force", 11, 2500.75, prop))
    prop = prop[0]
    status("add property", lib.vexlo_stage_add_cost_property(stage, prop))
    status("add empty entry", lib.vexlo_stage_add_cost_property(stage, ffi.NULL))
    show_integer("property count", lib.vexlo_stage_cost_property_count, stage)
    show_integer("shares", lib.vexlo_cost_property_share_count, prop)
    status("entry 0", lib.vexlo_stage_cost_property_at(stage, 0, entry))
    show_flag("entry 0 same", lambda: lib.vexlo_cost_property_same(entry[0], prop, flag))
    show_integer("shares with the entry's handle", lib.vexlo_cost_property_share_count, prop)
    status("set value through the entry", lib.vexlo_cost_property_set_value(entry[0], 3100.5))
    show_double("value for every holder", lib.vexlo_cost_property_value, prop)
    status("release entry", lib.vexlo_cost_property_release(entry[0]))
    entry[0] = ffi.NULL
    status("entry 2", lib.vexlo_stage_cost_property_at(stage, 2, entry))
    say(f"entry 2 handle: {'set' if entry[0] != ffi.NULL else 'null'}\n")
    status("entry 1", lib.vexlo_stage_cost_property_at(stage, 1, entry))
    say(f"entry 1 handle: {'set' if entry[0] != ffi.NULL else 'null'}\n")

    status("clone", lib.vexlo_stage_clone(stage, clone))
    clone = clone[0]
    text("clone label", lib.vexlo_stage_label, clone)
    show_integer("clone type", lib.vexlo_stage_stage_type, clone)
    show_integer("shares after the clone", lib.vexlo_cost_property_share_count, prop)
    say(f"clone as drawing stage: {'set' if lib.vexlo_stage_as_drawing_stage(clone) != ffi.NULL else 'null'}\n")

    status("create drawing type", lib.vexlo_cost_driver_enum_create(2.5, b"deep", 4, drawing_type))
    drawing_type = drawing_type[0]
    status("create drawing stage", lib.vexlo_drawing_stage_create_labelled(b"OP40", 4, drawing_type, drawing))
    drawing = drawing[0]
    show_double("drawing type value", lib.vexlo_drawing_stage_drawing_type_value, drawing)
    text("drawing type text", lib.vexlo_drawing_stage_drawing_type_string, drawing)
    text("drawing stage label", lib.vexlo_stage_label, lib.vexlo_drawing_stage_as_stage(drawing))
    round_trip = lib.vexlo_stage_as_drawing_stage(lib.vexlo_drawing_stage_as_stage(drawing))
    say(f"drawing stage round trip: {'same' if round_trip == drawing else 'other'}\n")
    show_integer("stage as line feature", lib.vexlo_line_feature_fid, ffi.cast("vexlo_line_feature*", stage))

    status("destroy drawing stage", lib.vexlo_drawing_stage_destroy(drawing))
    status("release drawing type", lib.vexlo_cost_driver_enum_release(drawing_type))
    status("destroy clone", lib.vexlo_stage_destroy(clone))
    status("destroy", lib.vexlo_stage_destroy(stage))
    show_integer("shares after the stages", lib.vexlo_cost_property_share_count, prop)
    status("release property", lib.vexlo_cost_property_release(prop))


# ---- Handles of every kind, a null and memory that is no handle, in every place that takes
# a handle (host_cases.c has the same tables). Every handle of these tables is a void*, which
# cffi passes for a pointer of any kind, as the C host casts one.
LINE, PATCH, DISPLAY, VERSION, STAGE, DRAWING, PROPERTY, DRIVER = range(8)
KINDS = 8
QT_FREE_KINDS = 4
KIND_NAMES = ["line", "patch", "display state", "version data",
              "stage", "drawing stage", "cost property", "cost driver"]
handles = [ffi.NULL] * KINDS
_not_a_handle = ffi.new("uint32_t[16]", [0x12345678])
not_a_handle = ffi.cast("void*", _not_a_handle)
i32 = ffi.new("int32_t*")
f64 = ffi.new("double*")
sz = ffi.new("size_t*")
scratch_record = ffi.new("VEXLOR_FEATURE*")
scratch_unit = ffi.new("VEXLOR_PROCESSUNIT*")
_scratch_handle = ffi.new("void**")
scratch_handle = ffi.cast("void*", _scratch_handle)
NULL_FAILS, NULL_ALLOWED, NULL_NOT_TRIED = range(3)


def only(kind):
    return 1 << kind


ANY_STAGE = only(STAGE) | only(DRAWING)


def outcome(label, given, s):
    say(f'{label} with {given}: status {s} last {lib.vexlo_last_error_status()} "{c_text(lib.vexlo_last_error())}"\n')


KIND_CASES = [
    ("line_create_copy", lambda h: lib.vexlo_line_feature_copy(h, scratch_handle), only(LINE), NULL_FAILS),
    ("line_assign_target", lambda h: lib.vexlo_line_feature_assign(h, handles[LINE]), only(LINE), NULL_FAILS),
    ("line_assign_source", lambda h: lib.vexlo_line_feature_assign(handles[LINE], h), only(LINE), NULL_FAILS),
    ("line_init", lambda h: lib.vexlo_line_feature_init(h), only(LINE), NULL_FAILS),
    ("line_to_record", lambda h: lib.vexlo_line_feature_to_record(h, scratch_record), only(LINE), NULL_FAILS),
    ("line_from_record", lambda h: lib.vexlo_line_feature_from_record(h, scratch_record), only(LINE), NULL_FAILS),
    ("line_name", lambda h: lib.vexlo_line_feature_name(h, ffi.NULL, 0, sz), only(LINE), NULL_FAILS),
    ("line_set_name", lambda h: lib.vexlo_line_feature_set_name(h, b"n", 1), only(LINE), NULL_FAILS),
    ("line_type", lambda h: lib.vexlo_line_feature_type(h, i32), only(LINE), NULL_FAILS),
    ("line_set_type", lambda h: lib.vexlo_line_feature_set_type(h, 3), only(LINE), NULL_FAILS),
    ("line_fid", lambda h: lib.vexlo_line_feature_fid(h, i32), only(LINE), NULL_FAILS),
    ("line_set_fid", lambda h: lib.vexlo_line_feature_set_fid(h, 3), only(LINE), NULL_FAILS),
    ("line_area", lambda h: lib.vexlo_line_feature_area(h, f64), only(LINE), NULL_FAILS),
    ("line_set_area", lambda h: lib.vexlo_line_feature_set_area(h, 3.0), only(LINE), NULL_FAILS),
    ("line_length", lambda h: lib.vexlo_line_feature_length(h, f64), only(LINE), NULL_FAILS),
    ("line_set_length", lambda h: lib.vexlo_line_feature_set_length(h, 3.0), only(LINE), NULL_FAILS),
    ("line_cutable", lambda h: lib.vexlo_line_feature_cutable_from_z(h, i32), only(LINE), NULL_FAILS),
    ("line_set_cutable", lambda h: lib.vexlo_line_feature_set_cutable_from_z(h, 0), only(LINE), NULL_FAILS),
    ("line_tip_group", lambda h: lib.vexlo_line_feature_tip_group(h, i32), only(LINE), NULL_FAILS),
    ("line_ids", lambda h: lib.vexlo_line_feature_included_feature_ids(h, ffi.NULL, 0, sz), only(LINE), NULL_FAILS),
    ("line_set_ids", lambda h: lib.vexlo_line_feature_set_included_feature_ids(h, i32, 1), only(LINE), NULL_FAILS),
    ("line_units", lambda h: lib.vexlo_line_feature_processing_units(h, ffi.NULL, 0, sz), only(LINE), NULL_FAILS),
    ("line_set_units", lambda h: lib.vexlo_line_feature_set_processing_units(h, scratch_unit, 1), only(LINE), NULL_FAILS),
    ("line_add_unit", lambda h: lib.vexlo_line_feature_add_processing_unit(h, scratch_unit), only(LINE), NULL_FAILS),
    ("line_direction", lambda h: lib.vexlo_line_feature_processing_direction(h, ffi.NULL, 0, sz), only(LINE), NULL_FAILS),
    ("line_set_direction", lambda h: lib.vexlo_line_feature_set_processing_direction(h, f64, 1), only(LINE), NULL_FAILS),
    ("line_bbox", lambda h: lib.vexlo_line_feature_bbox(h, ffi.NULL, 0, sz), only(LINE), NULL_FAILS),
    ("line_set_bbox", lambda h: lib.vexlo_line_feature_set_bbox(h, f64, 1), only(LINE), NULL_FAILS),
    ("line_equal_a", lambda h: lib.vexlo_line_feature_equal(h, handles[LINE], i32), only(LINE), NULL_FAILS),
    ("line_equal_b", lambda h: lib.vexlo_line_feature_equal(handles[LINE], h, i32), only(LINE), NULL_FAILS),
    ("line_print", lambda h: lib.vexlo_line_feature_print(h, ffi.NULL, 0, sz), only(LINE), NULL_FAILS),
    ("line_print_information", lambda h: lib.vexlo_line_feature_print_information(h), only(LINE), NULL_FAILS),
    ("patch_copy", lambda h: lib.vexlo_patch_feature_copy(h, scratch_handle), only(PATCH), NULL_FAILS),
    ("patch_assign_target", lambda h: lib.vexlo_patch_feature_assign(h, handles[PATCH]), only(PATCH), NULL_FAILS),
    ("patch_assign_source", lambda h: lib.vexlo_patch_feature_assign(handles[PATCH], h), only(PATCH), NULL_FAILS),
    ("patch_to_record", lambda h: lib.vexlo_patch_feature_to_record(h, scratch_record), only(PATCH), NULL_FAILS),
    ("patch_from_record", lambda h: lib.vexlo_patch_feature_from_record(h, scratch_record), only(PATCH), NULL_FAILS),
    ("patch_type", lambda h: lib.vexlo_patch_feature_type(h, i32), only(PATCH), NULL_FAILS),
    ("patch_set_type", lambda h: lib.vexlo_patch_feature_set_type(h, 3), only(PATCH), NULL_FAILS),
    ("patch_fid", lambda h: lib.vexlo_patch_feature_fid(h, i32), only(PATCH), NULL_FAILS),
    ("patch_set_fid", lambda h: lib.vexlo_patch_feature_set_fid(h, 3), only(PATCH), NULL_FAILS),
    ("patch_cut_length", lambda h: lib.vexlo_patch_feature_cut_length(h, f64), only(PATCH), NULL_FAILS),
    ("patch_set_cut_length", lambda h: lib.vexlo_patch_feature_set_cut_length(h, 3.0), only(PATCH), NULL_FAILS),
    ("patch_form_length", lambda h: lib.vexlo_patch_feature_form_length(h, f64), only(PATCH), NULL_FAILS),
    ("patch_set_form_length", lambda h: lib.vexlo_patch_feature_set_form_length(h, 3.0), only(PATCH), NULL_FAILS),
    ("patch_area", lambda h: lib.vexlo_patch_feature_area(h, f64), only(PATCH), NULL_FAILS),
    ("patch_set_area", lambda h: lib.vexlo_patch_feature_set_area(h, 3.0), only(PATCH), NULL_FAILS),
    ("patch_name", lambda h: lib.vexlo_patch_feature_name(h, ffi.NULL, 0, sz), only(PATCH), NULL_FAILS),
    ("patch_set_name", lambda h: lib.vexlo_patch_feature_set_name(h, b"n", 1), only(PATCH), NULL_FAILS),
    ("patch_tip_group", lambda h: lib.vexlo_patch_feature_tip_group(h, i32), only(PATCH), NULL_FAILS),
    ("patch_ids", lambda h: lib.vexlo_patch_feature_included_feature_ids(h, ffi.NULL, 0, sz), only(PATCH), NULL_FAILS),
    ("patch_set_ids", lambda h: lib.vexlo_patch_feature_set_included_feature_ids(h, i32, 1), only(PATCH), NULL_FAILS),
    ("patch_trim_curves", lambda h: lib.vexlo_patch_feature_included_trim_curves(h, ffi.NULL, 0, sz), only(PATCH), NULL_FAILS),
    ("patch_set_trim_curves", lambda h: lib.vexlo_patch_feature_set_included_trim_curves(h, i32, 1), only(PATCH), NULL_FAILS),
    ("patch_units", lambda h: lib.vexlo_patch_feature_processing_units(h, ffi.NULL, 0, sz), only(PATCH), NULL_FAILS),
    ("patch_set_units", lambda h: lib.vexlo_patch_feature_set_processing_units(h, scratch_unit, 1), only(PATCH), NULL_FAILS),
    ("patch_add_unit", lambda h: lib.vexlo_patch_feature_add_processing_unit(h, scratch_unit), only(PATCH), NULL_FAILS),
    ("patch_direction", lambda h: lib.vexlo_patch_feature_processing_direction(h, ffi.NULL, 0, sz), only(PATCH), NULL_FAILS),
    ("patch_set_direction", lambda h: lib.vexlo_patch_feature_set_processing_direction(h, f64, 1), only(PATCH), NULL_FAILS),
    ("patch_bbox", lambda h: lib.vexlo_patch_feature_bbox(h, ffi.NULL, 0, sz), only(PATCH), NULL_FAILS),
    ("patch_set_bbox", lambda h: lib.vexlo_patch_feature_set_bbox(h, f64, 1), only(PATCH), NULL_FAILS),
    ("patch_equal_a", lambda h: lib.vexlo_patch_feature_equal(h, handles[PATCH], i32), only(PATCH), NULL_FAILS),
    ("patch_equal_b", lambda h: lib.vexlo_patch_feature_equal(handles[PATCH], h, i32), only(PATCH), NULL_FAILS),
    ("patch_not_equal_a", lambda h: lib.vexlo_patch_feature_not_equal(h, handles[PATCH], i32), only(PATCH), NULL_FAILS),
    ("patch_not_equal_b", lambda h: lib.vexlo_patch_feature_not_equal(handles[PATCH], h, i32), only(PATCH), NULL_FAILS),
    ("patch_print", lambda h: lib.vexlo_patch_feature_print(h, ffi.NULL, 0, sz), only(PATCH), NULL_FAILS),
    ("patch_print_information", lambda h: lib.vexlo_patch_feature_print_information(h), only(PATCH), NULL_FAILS),
    ("display_copy", lambda h: lib.vexlo_display_state_copy(h, scratch_handle), only(DISPLAY), NULL_FAILS),
    ("display_assign_target", lambda h: lib.vexlo_display_state_assign(h, handles[DISPLAY]), only(DISPLAY), NULL_FAILS),
    ("display_assign_source", lambda h: lib.vexlo_display_state_assign(handles[DISPLAY], h), only(DISPLAY), NULL_FAILS),
    ("display_is_press_direction", lambda h: lib.vexlo_display_state_is_display_press_direction(h, i32), only(DISPLAY), NULL_FAILS),
    ("display_is_press_origin", lambda h: lib.vexlo_display_state_is_display_press_origin(h, i32), only(DISPLAY), NULL_FAILS),
    ("display_is_cam_directions", lambda h: lib.vexlo_display_state_is_display_cam_directions(h, i32), only(DISPLAY), NULL_FAILS),
    ("display_is_flow_x", lambda h: lib.vexlo_display_state_is_display_process_flow_direction_x(h, i32), only(DISPLAY), NULL_FAILS),
    ("display_is_features", lambda h: lib.vexlo_display_state_is_display_features(h, i32), only(DISPLAY), NULL_FAILS),
    ("display_press_dir", lambda h: lib.vexlo_display_state_show_press_dir(h, i32), only(DISPLAY), NULL_FAILS),
    ("display_press_origin", lambda h: lib.vexlo_display_state_show_press_origin(h, i32), only(DISPLAY), NULL_FAILS),
    ("display_process_dir", lambda h: lib.vexlo_display_state_show_process_dir(h, i32), only(DISPLAY), NULL_FAILS),
    ("display_cam_dir", lambda h: lib.vexlo_display_state_show_cam_dir(h, i32), only(DISPLAY), NULL_FAILS),
    ("display_features", lambda h: lib.vexlo_display_state_show_features(h, i32), only(DISPLAY), NULL_FAILS),
    ("display_all_ops", lambda h: lib.vexlo_display_state_display_all_ops(h, i32), only(DISPLAY), NULL_FAILS),
    ("display_colour_style", lambda h: lib.vexlo_display_state_colour_style(h, i32), only(DISPLAY), NULL_FAILS),
    ("display_label_show", lambda h: lib.vexlo_display_state_label_show(h, i32), only(DISPLAY), NULL_FAILS),
    ("display_set_press_direction", lambda h: lib.vexlo_display_state_set_display_press_direction(h, 1), only(DISPLAY), NULL_FAILS),
    ("display_set_press_origin", lambda h: lib.vexlo_display_state_set_display_press_origin(h, 1), only(DISPLAY), NULL_FAILS),
    ("display_set_cam_directions", lambda h: lib.vexlo_display_state_set_display_cam_directions(h, 1), only(DISPLAY), NULL_FAILS),
    ("display_set_features", lambda h: lib.vexlo_display_state_set_display_features(h, 1), only(DISPLAY), NULL_FAILS),
    ("display_set_all_ops", lambda h: lib.vexlo_display_state_set_display_all_ops(h, 1), only(DISPLAY), NULL_FAILS),
    ("display_set_colour_style", lambda h: lib.vexlo_display_state_set_colour_style(h, 1), only(DISPLAY), NULL_FAILS),
    ("display_set_label_enabled", lambda h: lib.vexlo_display_state_set_label_enabled(h, 1), only(DISPLAY), NULL_FAILS),
    ("display_set_flow", lambda h: lib.vexlo_display_state_set_display_process_flow_direction(h, 0, 1), only(DISPLAY), NULL_FAILS),
    ("version_copy", lambda h: lib.vexlo_version_data_copy(h, scratch_handle), only(VERSION), NULL_FAILS),
    ("version_assign_target", lambda h: lib.vexlo_version_data_assign(h, handles[VERSION]), only(VERSION), NULL_FAILS),
    ("version_assign_source", lambda h: lib.vexlo_version_data_assign(handles[VERSION], h), only(VERSION), NULL_FAILS),
    ("version_program_name", lambda h: lib.vexlo_version_data_program_name(h, ffi.NULL, 0, sz), only(VERSION), NULL_FAILS),
    ("version_current_package", lambda h: lib.vexlo_version_data_current_package(h, ffi.NULL, 0, sz), only(VERSION), NULL_FAILS),
    ("version_revision", lambda h: lib.vexlo_version_data_revision(h, ffi.NULL, 0, sz), only(VERSION), NULL_FAILS),
    ("version_compile_date", lambda h: lib.vexlo_version_data_compile_date(h, ffi.NULL, 0, sz), only(VERSION), NULL_FAILS),
    ("version_compile_time", lambda h: lib.vexlo_version_data_compile_time(h, ffi.NULL, 0, sz), only(VERSION), NULL_FAILS),
    ("line_destroy", lambda h: lib.vexlo_line_feature_destroy(h), only(LINE), NULL_ALLOWED),
    ("patch_destroy", lambda h: lib.vexlo_patch_feature_destroy(h), only(PATCH), NULL_ALLOWED),
    ("display_destroy", lambda h: lib.vexlo_display_state_destroy(h), only(DISPLAY), NULL_ALLOWED),
    ("version_destroy", lambda h: lib.vexlo_version_data_destroy(h), only(VERSION), NULL_ALLOWED),
]

STAGE_KIND_CASES = [
    ("property_take", lambda h: lib.vexlo_cost_property_take(h, scratch_handle), only(PROPERTY), NULL_FAILS),
    ("property_clone", lambda h: lib.vexlo_cost_property_clone(h, scratch_handle), only(PROPERTY), NULL_FAILS),
    ("property_share_count", lambda h: lib.vexlo_cost_property_share_count(h, i32), only(PROPERTY), NULL_FAILS),
    ("property_same_a", lambda h: lib.vexlo_cost_property_same(h, handles[PROPERTY], i32), only(PROPERTY), NULL_FAILS),
    ("property_same_b", lambda h: lib.vexlo_cost_property_same(handles[PROPERTY], h, i32), only(PROPERTY), NULL_FAILS),
    ("property_name", lambda h: lib.vexlo_cost_property_name(h, ffi.NULL, 0, sz), only(PROPERTY), NULL_FAILS),
    ("property_set_name", lambda h: lib.vexlo_cost_property_set_name(h, b"n", 1), only(PROPERTY), NULL_FAILS),
    ("property_value", lambda h: lib.vexlo_cost_property_value(h, f64), only(PROPERTY), NULL_FAILS),
    ("property_set_value", lambda h: lib.vexlo_cost_property_set_value(h, 3.0), only(PROPERTY), NULL_FAILS),
    ("driver_take", lambda h: lib.vexlo_cost_driver_enum_take(h, scratch_handle), only(DRIVER), NULL_FAILS),
    ("driver_copy", lambda h: lib.vexlo_cost_driver_enum_copy(h, scratch_handle), only(DRIVER), NULL_FAILS),
    ("driver_share_count", lambda h: lib.vexlo_cost_driver_enum_share_count(h, i32), only(DRIVER), NULL_FAILS),
    ("driver_value", lambda h: lib.vexlo_cost_driver_enum_value(h, f64), only(DRIVER), NULL_FAILS),
    ("driver_set_value", lambda h: lib.vexlo_cost_driver_enum_set_value(h, 3.0), only(DRIVER), NULL_FAILS),
    ("driver_string", lambda h: lib.vexlo_cost_driver_enum_string(h, ffi.NULL, 0, sz), only(DRIVER), NULL_FAILS),
    ("driver_set_string", lambda h: lib.vexlo_cost_driver_enum_set_string(h, b"n", 1), only(DRIVER), NULL_FAILS),
    ("stage_clone", lambda h: lib.vexlo_stage_clone(h, scratch_handle), ANY_STAGE, NULL_FAILS),
    ("stage_copy_to_source", lambda h: lib.vexlo_stage_copy_to(h, handles[STAGE]), ANY_STAGE, NULL_FAILS),
    ("stage_copy_to_target", lambda h: lib.vexlo_stage_copy_to(handles[STAGE], h), ANY_STAGE, NULL_FAILS),
    ("stage_label", lambda h: lib.vexlo_stage_label(h, ffi.NULL, 0, sz), ANY_STAGE, NULL_FAILS),
    ("stage_set_label", lambda h: lib.vexlo_stage_set_label(h, b"OP1", 3), ANY_STAGE, NULL_FAILS),
    ("stage_id", lambda h: lib.vexlo_stage_stage_id(h, i32), ANY_STAGE, NULL_FAILS),
    ("stage_set_id", lambda h: lib.vexlo_stage_set_stage_id(h, 3), ANY_STAGE, NULL_FAILS),
    ("stage_type", lambda h: lib.vexlo_stage_stage_type(h, i32), ANY_STAGE, NULL_FAILS),
    ("stage_set_type", lambda h: lib.vexlo_stage_set_stage_type(h, 3), ANY_STAGE, NULL_FAILS),
    ("stage_set_type_key", lambda h: lib.vexlo_stage_set_stage_type_key(h, b"key_draw", 8), ANY_STAGE, NULL_FAILS),
    ("stage_type_string", lambda h: lib.vexlo_stage_type_string(h, ffi.NULL, 0, sz), ANY_STAGE, NULL_FAILS),
    ("stage_set_type_string", lambda h: lib.vexlo_stage_set_type_string(h, b"n", 1), ANY_STAGE, NULL_FAILS),
    ("stage_description", lambda h: lib.vexlo_stage_description(h, ffi.NULL, 0, sz), ANY_STAGE, NULL_FAILS),
    ("stage_set_description", lambda h: lib.vexlo_stage_set_description(h, b"n", 1), ANY_STAGE, NULL_FAILS),
    ("stage_tipping", lambda h: lib.vexlo_stage_tipping_vector(h, ffi.NULL, 0, sz), ANY_STAGE, NULL_FAILS),
    ("stage_set_tipping", lambda h: lib.vexlo_stage_set_tipping_vector(h, f64, 1), ANY_STAGE, NULL_FAILS),
    ("stage_tool_length", lambda h: lib.vexlo_stage_tool_length(h, f64), ANY_STAGE, NULL_FAILS),
    ("stage_set_tool_length", lambda h: lib.vexlo_stage_set_tool_length(h, 3.0), ANY_STAGE, NULL_FAILS),
    ("stage_tool_height", lambda h: lib.vexlo_stage_tool_height(h, f64), ANY_STAGE, NULL_FAILS),
    ("stage_set_tool_height", lambda h: lib.vexlo_stage_set_tool_height(h, 3.0), ANY_STAGE, NULL_FAILS),
    ("stage_tool_width", lambda h: lib.vexlo_stage_tool_width(h, f64), ANY_STAGE, NULL_FAILS),
    ("stage_set_tool_width", lambda h: lib.vexlo_stage_set_tool_width(h, 3.0), ANY_STAGE, NULL_FAILS),
    ("stage_types", lambda h: lib.vexlo_stage_allowed_operation_types(h, ffi.NULL, 0, sz, ffi.NULL, 0, sz), ANY_STAGE, NULL_FAILS),
    ("stage_set_types", lambda h: lib.vexlo_stage_set_allowed_operation_types(h, ffi.NULL, ffi.NULL, 0), ANY_STAGE, NULL_FAILS),
    ("stage_is_type", lambda h: lib.vexlo_stage_is_allowed_operation_type(h, b"n", 1, i32), ANY_STAGE, NULL_FAILS),
    ("stage_add_property_stage", lambda h: lib.vexlo_stage_add_cost_property(h, handles[PROPERTY]), ANY_STAGE, NULL_FAILS),
    ("stage_add_property_property", lambda h: lib.vexlo_stage_add_cost_property(handles[STAGE], h), only(PROPERTY), NULL_NOT_TRIED),
    ("stage_property_count", lambda h: lib.vexlo_stage_cost_property_count(h, i32), ANY_STAGE, NULL_FAILS),
    ("stage_property_at", lambda h: lib.vexlo_stage_cost_property_at(h, 0, scratch_handle), ANY_STAGE, NULL_FAILS),
    ("stage_set_property_at_stage", lambda h: lib.vexlo_stage_set_cost_property_at(h, 0, handles[PROPERTY]), ANY_STAGE, NULL_FAILS),
    ("stage_set_property_at_property", lambda h: lib.vexlo_stage_set_cost_property_at(handles[STAGE], 0, h), only(PROPERTY), NULL_NOT_TRIED),
    ("drawing_create_labelled_driver", lambda h: lib.vexlo_drawing_stage_create_labelled(b"OP1", 3, h, scratch_handle), only(DRIVER), NULL_NOT_TRIED),
    ("drawing_type_value", lambda h: lib.vexlo_drawing_stage_drawing_type_value(h, f64), only(DRAWING), NULL_FAILS),
    ("drawing_type_string", lambda h: lib.vexlo_drawing_stage_drawing_type_string(h, ffi.NULL, 0, sz), only(DRAWING), NULL_FAILS),
    ("drawing_set_type_stage", lambda h: lib.vexlo_drawing_stage_set_drawing_type(h, handles[DRIVER]), only(DRAWING), NULL_FAILS),
    ("drawing_set_type_driver", lambda h: lib.vexlo_drawing_stage_set_drawing_type(handles[DRAWING], h), only(DRIVER), NULL_NOT_TRIED),
    ("stage_destroy", lambda h: lib.vexlo_stage_destroy(h), ANY_STAGE, NULL_ALLOWED),
    ("drawing_destroy", lambda h: lib.vexlo_drawing_stage_destroy(h), only(DRAWING), NULL_ALLOWED),
    ("property_release", lambda h: lib.vexlo_cost_property_release(h), only(PROPERTY), NULL_ALLOWED),
    ("driver_release", lambda h: lib.vexlo_cost_driver_enum_release(h), only(DRIVER), NULL_ALLOWED),
]


def kind_rows(cases, first, last, others):
    for name, call, accepted, null in cases:
        if others and null != NULL_NOT_TRIED:
            lib.vexlo_clear_last_error()
            outcome(name, "null", call(ffi.NULL))
        for kind in range(first, last + 1):
            if accepted & only(kind):
                continue
            lib.vexlo_clear_last_error()
            outcome(name, KIND_NAMES[kind], call(handles[kind]))
        if others:
            lib.vexlo_clear_last_error()
            outcome(name, "no handle", call(not_a_handle))


def create(label, kind, make):
    """Creates a handle of a kind into `handles` through its create call `make(out)`."""
    status(label, make(scratch_handle))
    handles[kind] = _scratch_handle[0]


def create_qt_free_handles():
    create("create line", LINE, lib.vexlo_line_feature_create)
    create("create patch", PATCH, lib.vexlo_patch_feature_create)
    create("create display state", DISPLAY, lambda h: lib.vexlo_display_state_create(1, 0, 1, 1, 1, 0, 0, 1, h))
    create("create version data", VERSION, lib.vexlo_version_data_create)


def destroy_qt_free_handles():
    status("destroy line", lib.vexlo_line_feature_destroy(handles[LINE]))
    status("destroy patch", lib.vexlo_patch_feature_destroy(handles[PATCH]))
    status("destroy display state", lib.vexlo_display_state_destroy(handles[DISPLAY]))
    status("destroy version data", lib.vexlo_version_data_destroy(handles[VERSION]))


def create_stage_handles():
    create("create stage", STAGE, lib.vexlo_stage_create)
    create("create drawing stage", DRAWING, lib.vexlo_drawing_stage_create)
    create("create cost property", PROPERTY, lambda h: lib.vexlo_cost_property_create(b"die", 3, 1.5, h))
    create("create cost driver", DRIVER, lambda h: lib.vexlo_cost_driver_enum_create(2.0, b"deep draw", 9, h))


def destroy_stage_handles():
    status("destroy stage", lib.vexlo_stage_destroy(handles[STAGE]))
    status("destroy drawing stage", lib.vexlo_drawing_stage_destroy(handles[DRAWING]))
    status("release cost property", lib.vexlo_cost_property_release(handles[PROPERTY]))
    status("release cost driver", lib.vexlo_cost_driver_enum_release(handles[DRIVER]))


def handle_kinds():
    say("== handle kinds\n")
    create_qt_free_handles()
    kind_rows(KIND_CASES, 0, QT_FREE_KINDS - 1, True)
    destroy_qt_free_handles()


def set_or_null(pointer):
    return "set" if pointer != ffi.NULL else "null"


def same(a, b):
    return "same" if ffi.cast("void*", a) == ffi.cast("void*", b) else "other"


def stage_handle_kinds():
    say("== stage handle kinds\n")
    create_qt_free_handles()
    create_stage_handles()
    kind_rows(KIND_CASES, QT_FREE_KINDS, KINDS - 1, False)
    kind_rows(STAGE_KIND_CASES, 0, KINDS - 1, True)
    say(f"drawing stage as stage: {same(lib.vexlo_drawing_stage_as_stage(handles[DRAWING]), handles[DRAWING])}\n")
    say(f"null as stage: {set_or_null(lib.vexlo_drawing_stage_as_stage(ffi.NULL))}\n")
    say(f"plain stage as stage: {set_or_null(lib.vexlo_drawing_stage_as_stage(handles[STAGE]))}\n")
    say(f"drawing stage as drawing stage: {same(lib.vexlo_stage_as_drawing_stage(handles[DRAWING]), handles[DRAWING])}\n")
    say(f"plain stage as drawing stage: {set_or_null(lib.vexlo_stage_as_drawing_stage(handles[STAGE]))}\n")
    say(f"patch as drawing stage: {set_or_null(lib.vexlo_stage_as_drawing_stage(handles[PATCH]))}\n")
    destroy_qt_free_handles()
    destroy_stage_handles()


# ---- Each parameter that is no handle, given a null where it must not be (and a buffer too
# small): nothing is made (the out handle keeps what it held) or written.
_failure_buffer = ffi.new("char[8]")
failure_buffer = ffi.cast("void*", _failure_buffer)
_failure_name = ffi.new("char[]", b"n")
failure_record = ffi.new("VEXLOR_FEATURE*", {"name": _failure_name})

FAILURE_CASES = [
    ("line_create_out", lambda: lib.vexlo_line_feature_create(ffi.NULL)),
    ("line_create_with_values_name", lambda: lib.vexlo_line_feature_create_with_values(1.0, ffi.NULL, 3, 7, scratch_handle)),
    ("line_create_with_values_out", lambda: lib.vexlo_line_feature_create_with_values(1.0, b"n", 1, 7, ffi.NULL)),
    ("line_create_from_record_record", lambda: lib.vexlo_line_feature_create_from_record(ffi.NULL, scratch_handle)),
    ("line_create_from_record_out", lambda: lib.vexlo_line_feature_create_from_record(failure_record, ffi.NULL)),
    ("line_to_record_record", lambda: lib.vexlo_line_feature_to_record(handles[LINE], ffi.NULL)),
    ("line_from_record_record", lambda: lib.vexlo_line_feature_from_record(handles[LINE], ffi.NULL)),
    ("line_add_unit_unit", lambda: lib.vexlo_line_feature_add_processing_unit(handles[LINE], ffi.NULL)),
    ("line_print_size", lambda: lib.vexlo_line_feature_print(handles[LINE], failure_buffer, 8, ffi.NULL)),
    ("line_name_size", lambda: lib.vexlo_line_feature_name(handles[LINE], failure_buffer, 8, ffi.NULL)),
    ("patch_create_out", lambda: lib.vexlo_patch_feature_create(ffi.NULL)),
    ("patch_create_from_record_record", lambda: lib.vexlo_patch_feature_create_from_record(ffi.NULL, scratch_handle)),
    ("patch_create_from_record_out", lambda: lib.vexlo_patch_feature_create_from_record(failure_record, ffi.NULL)),
    ("patch_to_record_record", lambda: lib.vexlo_patch_feature_to_record(handles[PATCH], ffi.NULL)),
    ("patch_from_record_record", lambda: lib.vexlo_patch_feature_from_record(handles[PATCH], ffi.NULL)),
    ("patch_add_unit_unit", lambda: lib.vexlo_patch_feature_add_processing_unit(handles[PATCH], ffi.NULL)),
    ("patch_print_size", lambda: lib.vexlo_patch_feature_print(handles[PATCH], failure_buffer, 8, ffi.NULL)),
    ("display_create_out", lambda: lib.vexlo_display_state_create(1, 2, 3, 4, 5, 6, 7, 8, ffi.NULL)),
    ("version_create_out", lambda: lib.vexlo_version_data_create(ffi.NULL)),
    ("version_program_name_size", lambda: lib.vexlo_version_data_program_name(handles[VERSION], failure_buffer, 8, ffi.NULL)),
    ("version_compile_time_size", lambda: lib.vexlo_version_data_compile_time(handles[VERSION], failure_buffer, 8, ffi.NULL)),
    ("version_program_name_buffer", lambda: lib.vexlo_version_data_program_name(handles[VERSION], ffi.NULL, 4, sz)),
    ("line_ids_buffer", lambda: lib.vexlo_line_feature_included_feature_ids(handles[LINE], ffi.NULL, 4, sz)),
    ("version_program_name_small", lambda: lib.vexlo_version_data_program_name(handles[VERSION], failure_buffer, 8, sz)),
]

STAGE_FAILURE_CASES = [
    ("property_create_name", lambda: lib.vexlo_cost_property_create(ffi.NULL, 3, 1.0, scratch_handle)),
    ("property_create_out", lambda: lib.vexlo_cost_property_create(b"n", 1, 1.0, ffi.NULL)),
    ("property_name_size", lambda: lib.vexlo_cost_property_name(handles[PROPERTY], failure_buffer, 8, ffi.NULL)),
    ("property_set_name_name", lambda: lib.vexlo_cost_property_set_name(handles[PROPERTY], ffi.NULL, 3)),
    ("driver_create_text", lambda: lib.vexlo_cost_driver_enum_create(1.0, ffi.NULL, 3, scratch_handle)),
    ("driver_create_out", lambda: lib.vexlo_cost_driver_enum_create(1.0, b"t", 1, ffi.NULL)),
    ("driver_string_size", lambda: lib.vexlo_cost_driver_enum_string(handles[DRIVER], failure_buffer, 8, ffi.NULL)),
    ("driver_set_string_text", lambda: lib.vexlo_cost_driver_enum_set_string(handles[DRIVER], ffi.NULL, 3)),
    ("stage_create_out", lambda: lib.vexlo_stage_create(ffi.NULL)),
    ("stage_create_labelled_label", lambda: lib.vexlo_stage_create_labelled(ffi.NULL, 3, scratch_handle)),
    ("stage_create_labelled_out", lambda: lib.vexlo_stage_create_labelled(b"OP1", 3, ffi.NULL)),
    ("stage_set_label_label", lambda: lib.vexlo_stage_set_label(handles[STAGE], ffi.NULL, 3)),
    ("stage_set_type_key_key", lambda: lib.vexlo_stage_set_stage_type_key(handles[STAGE], ffi.NULL, 3)),
    ("stage_set_type_string_text", lambda: lib.vexlo_stage_set_type_string(handles[STAGE], ffi.NULL, 3)),
    ("stage_set_description_text", lambda: lib.vexlo_stage_set_description(handles[STAGE], ffi.NULL, 3)),
    ("stage_is_type_name", lambda: lib.vexlo_stage_is_allowed_operation_type(handles[STAGE], ffi.NULL, 3, i32)),
    ("stage_is_type_out", lambda: lib.vexlo_stage_is_allowed_operation_type(handles[STAGE], b"n", 1, ffi.NULL)),
    ("stage_set_tipping_values", lambda: lib.vexlo_stage_set_tipping_vector(handles[STAGE], ffi.NULL, 2)),
    ("stage_property_at_out", lambda: lib.vexlo_stage_cost_property_at(handles[STAGE], 0, ffi.NULL)),
    ("drawing_create_out", lambda: lib.vexlo_drawing_stage_create(ffi.NULL)),
    ("drawing_create_labelled_label", lambda: lib.vexlo_drawing_stage_create_labelled(ffi.NULL, 3, ffi.NULL, scratch_handle)),
    ("drawing_create_labelled_out", lambda: lib.vexlo_drawing_stage_create_labelled(b"OP1", 3, ffi.NULL, ffi.NULL)),
    ("drawing_type_string_size", lambda: lib.vexlo_drawing_stage_drawing_type_string(handles[DRAWING], failure_buffer, 8, ffi.NULL)),
    ("stage_tipping_small", lambda: lib.vexlo_stage_tipping_vector(handles[STAGE], failure_buffer, 0, sz)),
]


def failure_rows(cases):
    kept = ffi.cast("void*", failure_record)
    for name, call in cases:
        _scratch_handle[0] = kept
        ffi.memmove(_failure_buffer, bytes([CANARY]) * 8, 8)
        lib.vexlo_clear_last_error()
        s = call()
        say(f'{name}: status {s} last {lib.vexlo_last_error_status()} "{c_text(lib.vexlo_last_error())}"; '
            f'{"out kept" if _scratch_handle[0] == kept else "out written"}; '
            f'{"buffer untouched" if ffi.buffer(_failure_buffer)[:] == bytes([CANARY]) * 8 else "buffer written"}\n')


def failures():
    say("== failures\n")
    create_qt_free_handles()
    failure_rows(FAILURE_CASES)
    destroy_qt_free_handles()


def stage_failures():
    say("== stage failures\n")
    create_stage_handles()
    failure_rows(STAGE_FAILURE_CASES)
    destroy_stage_handles()


# ---- The two-call idiom at its edges, over every text and list getter.
def all_canary(data):
    return data == bytes([CANARY]) * len(data)


def text_edges(label, get, handle, shown):
    buffer = canary_buffer(256)
    size, exact, zero = (ffi.new("size_t*", UNSET_SIZE) for _ in range(3))
    get(handle, ffi.NULL, 0, size)
    fits = size[0] < 200
    n = size[0] if fits else 0
    exact_status = get(handle, buffer, n, exact)
    written = ffi.buffer(buffer)[:]
    if shown:
        say(f"{label}: size {u(size[0])}; exact status {exact_status} size {u(exact[0])} ")
        show_bytes(written, n)
    else:
        printable = all(0x20 <= c < 0x7F for c in written[:n])
        say(f"{label}: exact status {exact_status} size {'as queried' if exact[0] == size[0] else 'other'} "
            f"{'printable' if printable else 'not printable'}")
    say(f" {'nothing after' if fits and all_canary(written[n:]) else 'written after'}")
    buffer = canary_buffer(256)
    more_status = get(handle, buffer, n + 1 if fits else 0, ffi.new("size_t*", UNSET_SIZE))
    written = ffi.buffer(buffer)[:]
    say(f"; one more status {more_status} {'nul' if fits and written[n] == 0 else 'no-nul'} "
        f"{'nothing after' if fits and all_canary(written[n + 1:]) else 'written after'}")
    buffer = canary_buffer(256)
    more = ffi.new("size_t*", UNSET_SIZE)
    more_status = get(handle, buffer, n - 1 if fits and n > 0 else 0, more)
    if shown:
        say(f"; one short status {more_status} size {u(more[0])}")
    else:
        say(f"; one short status {more_status} size {'as queried' if more[0] == size[0] else 'other'}")
    say(f" {'untouched' if all_canary(ffi.buffer(buffer)[:]) else 'written'}")
    buffer = canary_buffer(256)
    zero_status = get(handle, buffer, 0, zero)
    null_buffer = get(handle, ffi.NULL, 4, ffi.new("size_t*", UNSET_SIZE))
    no_size = get(handle, buffer, 256, ffi.NULL)
    if shown:
        say(f"; capacity 0 status {zero_status} size {u(zero[0])}")
    else:
        say(f"; capacity 0 status {zero_status} size {'as queried' if zero[0] == size[0] else 'other'}")
    say(f" {'untouched' if all_canary(ffi.buffer(buffer)[:]) else 'written'}; null buffer status {null_buffer}; "
        f"no size status {no_size}\n")


def list_edges(label, get, handle, element):
    owner = canary_buffer(512)
    values = ffi.cast("void*", owner)
    count, short_count, exact = (ffi.new("size_t*", UNSET_SIZE) for _ in range(3))
    query = get(handle, ffi.NULL, 0, count)
    short_status = exact_status = OK
    short_write = exact_write = ""
    if query == OK and 0 < count[0] and count[0] * element < 512:
        n = count[0]
        short_status = get(handle, values, n - 1, short_count)
        short_write = " untouched" if all_canary(ffi.buffer(owner)[:]) else " written"
        exact_status = get(handle, values, n, exact)
        exact_write = (" not written" if all_canary(ffi.buffer(owner)[:n * element]) else " written") + \
            (", nothing after" if all_canary(ffi.buffer(owner)[n * element:]) else ", written after")
    null_buffer = get(handle, ffi.NULL, 1, ffi.new("size_t*", UNSET_SIZE))
    no_count = get(handle, values, 512 // element, ffi.NULL)
    say(f"{label}: status {query} count {u(count[0])}; one short status {short_status} count {u(short_count[0])}"
        f"{short_write}; exact status {exact_status} count {u(exact[0])}{exact_write}; null buffer status {null_buffer}; "
        f"no count status {no_count}\n")


NAME_BYTES = b"Tr\xC3\xA4ger\0 7\xFF"
OTHER_BYTES = b"\x01zweiter\0Name"
unit_text0 = ffi.new("char[]", b"u0")
unit_text1 = ffi.new("char[]", b"u1")
SOME_UNITS = [unit(11, unit_text0), unit(21, ffi.NULL), unit(31, unit_text0)]
some_units = ffi.new("VEXLOR_PROCESSUNIT[]", SOME_UNITS)
SOME_IDS = [-5, 2147483647, 0, 77, -2147483647 - 1]
SOME_VALUES = [0.25, -0.5, 1.0, 6.0, -1e300, 1e-300]


def two_call_edges():
    say("== two-call idiom\n")
    create_qt_free_handles()
    line, patch, version = handles[LINE], handles[PATCH], handles[VERSION]
    status("fill line name", lib.vexlo_line_feature_set_name(line, NAME_BYTES, len(NAME_BYTES)))
    status("fill line ids", lib.vexlo_line_feature_set_included_feature_ids(line, SOME_IDS, len(SOME_IDS)))
    status("fill line units", lib.vexlo_line_feature_set_processing_units(line, some_units, 3))
    status("fill line direction", lib.vexlo_line_feature_set_processing_direction(line, SOME_VALUES, len(SOME_VALUES)))
    status("fill line bbox", lib.vexlo_line_feature_set_bbox(line, SOME_VALUES, 4))
    status("fill patch name", lib.vexlo_patch_feature_set_name(patch, OTHER_BYTES, len(OTHER_BYTES)))
    status("fill patch ids", lib.vexlo_patch_feature_set_included_feature_ids(patch, SOME_IDS, 3))
    status("fill patch units", lib.vexlo_patch_feature_set_processing_units(patch, some_units, 2))
    status("fill patch direction", lib.vexlo_patch_feature_set_processing_direction(patch, SOME_VALUES, 5))
    status("fill patch bbox", lib.vexlo_patch_feature_set_bbox(patch, SOME_VALUES[1:3], 2))
    text_edges("line name", lib.vexlo_line_feature_name, line, True)
    text_edges("line print", lib.vexlo_line_feature_print, line, True)
    text_edges("patch name", lib.vexlo_patch_feature_name, patch, True)
    text_edges("patch print", lib.vexlo_patch_feature_print, patch, True)
    text_edges("program name", lib.vexlo_version_data_program_name, version, True)
    text_edges("current package", lib.vexlo_version_data_current_package, version, True)
    text_edges("revision", lib.vexlo_version_data_revision, version, True)
    text_edges("compile date", lib.vexlo_version_data_compile_date, version, False)
    text_edges("compile time", lib.vexlo_version_data_compile_time, version, False)
    unit_size = ffi.sizeof("VEXLOR_PROCESSUNIT")
    list_edges("line ids", lib.vexlo_line_feature_included_feature_ids, line, 4)
    list_edges("line units", lib.vexlo_line_feature_processing_units, line, unit_size)
    list_edges("line direction", lib.vexlo_line_feature_processing_direction, line, 8)
    list_edges("line bbox", lib.vexlo_line_feature_bbox, line, 8)
    list_edges("patch ids", lib.vexlo_patch_feature_included_feature_ids, patch, 4)
    list_edges("patch trim curves", lib.vexlo_patch_feature_included_trim_curves, patch, 4)
    list_edges("patch units", lib.vexlo_patch_feature_processing_units, patch, unit_size)
    list_edges("patch direction", lib.vexlo_patch_feature_processing_direction, patch, 8)
    list_edges("patch bbox", lib.vexlo_patch_feature_bbox, patch, 8)
    destroy_qt_free_handles()


# ---- Features: every member after each setter, from a full feature.
def line_snapshot(label, line):
    text(f"{label} name", lib.vexlo_line_feature_name, line)
    show_integer(f"{label} type", lib.vexlo_line_feature_type, line)
    show_integer(f"{label} fid", lib.vexlo_line_feature_fid, line)
    show_integer(f"{label} tip group", lib.vexlo_line_feature_tip_group, line)
    show_integer(f"{label} cutable", lib.vexlo_line_feature_cutable_from_z, line)
    show_double(f"{label} area", lib.vexlo_line_feature_area, line)
    show_double(f"{label} length", lib.vexlo_line_feature_length, line)
    ints(f"{label} ids", lib.vexlo_line_feature_included_feature_ids, line)
    units(f"{label} units", lib.vexlo_line_feature_processing_units, line)
    doubles(f"{label} direction", lib.vexlo_line_feature_processing_direction, line)
    doubles(f"{label} bbox", lib.vexlo_line_feature_bbox, line)


def patch_snapshot(label, patch):
    text(f"{label} name", lib.vexlo_patch_feature_name, patch)
    show_integer(f"{label} type", lib.vexlo_patch_feature_type, patch)
    show_integer(f"{label} fid", lib.vexlo_patch_feature_fid, patch)
    show_integer(f"{label} tip group", lib.vexlo_patch_feature_tip_group, patch)
    show_double(f"{label} area", lib.vexlo_patch_feature_area, patch)
    show_double(f"{label} cut length", lib.vexlo_patch_feature_cut_length, patch)
    show_double(f"{label} form length", lib.vexlo_patch_feature_form_length, patch)
    ints(f"{label} ids", lib.vexlo_patch_feature_included_feature_ids, patch)
    ints(f"{label} trim curves", lib.vexlo_patch_feature_included_trim_curves, patch)
    units(f"{label} units", lib.vexlo_patch_feature_processing_units, patch)
    doubles(f"{label} direction", lib.vexlo_patch_feature_processing_direction, patch)
    doubles(f"{label} bbox", lib.vexlo_patch_feature_bbox, patch)


def first(*statuses):
    """The first failure of a run of calls, or success."""
    return next((s for s in statuses if s != OK), OK)


FULL_BBOX = [1.5, -2.5]


def full_line():
    p = handle("vexlo_line_feature")
    s = lib.vexlo_line_feature_create(p)
    line = p[0]
    s = first(s, lib.vexlo_line_feature_set_name(line, NAME_BYTES, len(NAME_BYTES)),
              lib.vexlo_line_feature_set_type(line, -1234567),
              lib.vexlo_line_feature_set_fid(line, -40213),
              lib.vexlo_line_feature_set_cutable_from_z(line, 0),
              lib.vexlo_line_feature_set_area(line, -7.75),
              lib.vexlo_line_feature_set_length(line, 1234.5),
              lib.vexlo_line_feature_set_included_feature_ids(line, SOME_IDS, len(SOME_IDS)),
              lib.vexlo_line_feature_set_processing_units(line, some_units, 3),
              lib.vexlo_line_feature_set_processing_direction(line, SOME_VALUES, len(SOME_VALUES)),
              lib.vexlo_line_feature_set_bbox(line, FULL_BBOX, 2))
    status("full line", s)
    return line


def full_patch():
    p = handle("vexlo_patch_feature")
    s = lib.vexlo_patch_feature_create(p)
    patch = p[0]
    s = first(s, lib.vexlo_patch_feature_set_name(patch, NAME_BYTES, len(NAME_BYTES)),
              lib.vexlo_patch_feature_set_type(patch, -1234567),
              lib.vexlo_patch_feature_set_fid(patch, -40213),
              lib.vexlo_patch_feature_set_area(patch, -7.75),
              lib.vexlo_patch_feature_set_cut_length(patch, 1234.5),
              lib.vexlo_patch_feature_set_form_length(patch, 88.125),
              lib.vexlo_patch_feature_set_included_trim_curves(patch, SOME_IDS, len(SOME_IDS)),
              lib.vexlo_patch_feature_set_processing_units(patch, some_units, 3),
              lib.vexlo_patch_feature_set_processing_direction(patch, SOME_VALUES, len(SOME_VALUES)),
              lib.vexlo_patch_feature_set_bbox(patch, FULL_BBOX, 2))
    status("full patch", s)
    return patch


NEW_IDS = [9, -9]
NEW_VALUES = [-0.0, 3.25, 1.0]
new_unit = ffi.new("VEXLOR_PROCESSUNIT*", unit(-1, unit_text1))
new_unit.word1, new_unit.word2, new_unit.word4, new_unit.word5, new_unit.word6 = -2, -3, -4, -5, -6
SIX_VALUES = [-0.0, 3.25, 1.0, -7.5, 1e-310, 2.0]
NINE_VALUES = [9.5, -8.5, 7.5, -6.5, 5.5, -4.5, 3.5, -2.5, 1.5]
# (size_t)-1 / 4: a count longer than memory.
HUGE = int(ffi.cast("size_t", -1)) // 4

SETTER_CASES = [
    ("name with NUL and high bytes", lambda f: lib.vexlo_line_feature_set_name(f, OTHER_BYTES, len(OTHER_BYTES)),
     lambda f: lib.vexlo_patch_feature_set_name(f, OTHER_BYTES, len(OTHER_BYTES))),
    ("empty name from null", lambda f: lib.vexlo_line_feature_set_name(f, ffi.NULL, 0),
     lambda f: lib.vexlo_patch_feature_set_name(f, ffi.NULL, 0)),
    ("type", lambda f: lib.vexlo_line_feature_set_type(f, 2147483647), lambda f: lib.vexlo_patch_feature_set_type(f, 2147483647)),
    ("fid", lambda f: lib.vexlo_line_feature_set_fid(f, -2147483647 - 1), lambda f: lib.vexlo_patch_feature_set_fid(f, -2147483647 - 1)),
    ("area -0.0", lambda f: lib.vexlo_line_feature_set_area(f, -0.0), lambda f: lib.vexlo_patch_feature_set_area(f, -0.0)),
    ("length, cut length", lambda f: lib.vexlo_line_feature_set_length(f, 1e300),
     lambda f: lib.vexlo_patch_feature_set_cut_length(f, 1e300)),
    ("form length", None, lambda f: lib.vexlo_patch_feature_set_form_length(f, -3.5)),
    ("cutable from z", lambda f: lib.vexlo_line_feature_set_cutable_from_z(f, 42), None),
    ("included ids", lambda f: lib.vexlo_line_feature_set_included_feature_ids(f, NEW_IDS, 2),
     lambda f: lib.vexlo_patch_feature_set_included_feature_ids(f, NEW_IDS, 2)),
    ("included trim curves", None, lambda f: lib.vexlo_patch_feature_set_included_trim_curves(f, NEW_IDS, 2)),
    ("no ids from null", lambda f: lib.vexlo_line_feature_set_included_feature_ids(f, ffi.NULL, 0),
     lambda f: lib.vexlo_patch_feature_set_included_feature_ids(f, ffi.NULL, 0)),
    ("units", lambda f: lib.vexlo_line_feature_set_processing_units(f, new_unit, 1),
     lambda f: lib.vexlo_patch_feature_set_processing_units(f, new_unit, 1)),
    ("add unit", lambda f: lib.vexlo_line_feature_add_processing_unit(f, new_unit),
     lambda f: lib.vexlo_patch_feature_add_processing_unit(f, new_unit)),
    ("direction", lambda f: lib.vexlo_line_feature_set_processing_direction(f, NEW_VALUES, 3),
     lambda f: lib.vexlo_patch_feature_set_processing_direction(f, NEW_VALUES, 3)),
    ("direction of as many values", lambda f: lib.vexlo_line_feature_set_processing_direction(f, SIX_VALUES, 6),
     lambda f: lib.vexlo_patch_feature_set_processing_direction(f, SIX_VALUES, 6)),
    ("no direction from null", lambda f: lib.vexlo_line_feature_set_processing_direction(f, ffi.NULL, 0),
     lambda f: lib.vexlo_patch_feature_set_processing_direction(f, ffi.NULL, 0)),
    ("direction of more values", lambda f: lib.vexlo_line_feature_set_processing_direction(f, NINE_VALUES, 9),
     lambda f: lib.vexlo_patch_feature_set_processing_direction(f, NINE_VALUES, 9)),
    ("bounding box", lambda f: lib.vexlo_line_feature_set_bbox(f, NEW_VALUES, 3),
     lambda f: lib.vexlo_patch_feature_set_bbox(f, NEW_VALUES, 3)),
    ("init", lib.vexlo_line_feature_init, None),
    ("null name of 3 bytes", lambda f: lib.vexlo_line_feature_set_name(f, ffi.NULL, 3),
     lambda f: lib.vexlo_patch_feature_set_name(f, ffi.NULL, 3)),
    ("null ids of 2", lambda f: lib.vexlo_line_feature_set_included_feature_ids(f, ffi.NULL, 2),
     lambda f: lib.vexlo_patch_feature_set_included_feature_ids(f, ffi.NULL, 2)),
    ("direction longer than memory", lambda f: lib.vexlo_line_feature_set_processing_direction(f, NEW_VALUES, HUGE),
     lambda f: lib.vexlo_patch_feature_set_processing_direction(f, NEW_VALUES, HUGE)),
    ("null unit", lambda f: lib.vexlo_line_feature_add_processing_unit(f, ffi.NULL),
     lambda f: lib.vexlo_patch_feature_add_processing_unit(f, ffi.NULL)),
]


def feature_setters():
    say("== feature setters\n")
    for name, line_call, patch_call in SETTER_CASES:
        say(f"-- {name}\n")
        if line_call:
            line = full_line()
            status("line", line_call(line))
            line_snapshot("line", line)
            status("destroy line", lib.vexlo_line_feature_destroy(line))
        if patch_call:
            patch = full_patch()
            status("patch", patch_call(patch))
            patch_snapshot("patch", patch)
            status("destroy patch", lib.vexlo_patch_feature_destroy(patch))


# ---- Features: constructors, copies, assignment, equality and print.
def feature_objects():
    say("== feature objects\n")
    p = handle("vexlo_line_feature")
    status("line defaults", lib.vexlo_line_feature_create(p))
    line = p[0]
    line_snapshot("line defaults", line)
    q = handle("vexlo_patch_feature")
    status("patch defaults", lib.vexlo_patch_feature_create(q))
    patch = q[0]
    patch_snapshot("patch defaults", patch)
    status("destroy line", lib.vexlo_line_feature_destroy(line))
    status("destroy patch", lib.vexlo_patch_feature_destroy(patch))

    status("line with values", lib.vexlo_line_feature_create_with_values(100.25, b"L1", 2, 9, p))
    named = p[0]
    line_snapshot("line with values", named)
    text("line with values print", lib.vexlo_line_feature_print, named)
    status("line with values print information", lib.vexlo_line_feature_print_information(named))

    line = full_line()
    status("line copy", lib.vexlo_line_feature_copy(line, p))
    line_copy = p[0]
    line_snapshot("line copy", line_copy)
    show_flag("equal copies", lambda: lib.vexlo_line_feature_equal(line, line_copy, flag))
    show_flag("equal to one of other values", lambda: lib.vexlo_line_feature_equal(line, named, flag))
    status("assign", lib.vexlo_line_feature_assign(named, line))
    line_snapshot("assigned", named)
    status("assign to itself", lib.vexlo_line_feature_assign(named, named))
    line_snapshot("assigned to itself", named)
    status("destroy line", lib.vexlo_line_feature_destroy(line))
    status("destroy line copy", lib.vexlo_line_feature_destroy(line_copy))
    status("destroy line with values", lib.vexlo_line_feature_destroy(named))

    patch = full_patch()
    status("patch copy", lib.vexlo_patch_feature_copy(patch, q))
    patch_copy = q[0]
    patch_snapshot("patch copy", patch_copy)
    show_flag("patch equal", lambda: lib.vexlo_patch_feature_equal(patch, patch_copy, flag))
    show_flag("patch not equal", lambda: lib.vexlo_patch_feature_not_equal(patch, patch_copy, flag))
    status("patch copy fid", lib.vexlo_patch_feature_set_fid(patch_copy, 8))
    show_flag("patch equal after a new fid", lambda: lib.vexlo_patch_feature_equal(patch, patch_copy, flag))
    show_flag("patch not equal after a new fid", lambda: lib.vexlo_patch_feature_not_equal(patch, patch_copy, flag))
    status("patch copy name", lib.vexlo_patch_feature_set_name(patch_copy, b"P7", 2))
    status("patch copy type", lib.vexlo_patch_feature_set_type(patch_copy, 2))
    status("patch copy area", lib.vexlo_patch_feature_set_area(patch_copy, 3.5))
    status("patch copy cut length", lib.vexlo_patch_feature_set_cut_length(patch_copy, 10))
    status("patch copy form length", lib.vexlo_patch_feature_set_form_length(patch_copy, 2.25))
    text("patch copy print", lib.vexlo_patch_feature_print, patch_copy)
    status("patch copy print information", lib.vexlo_patch_feature_print_information(patch_copy))
    status("patch assign", lib.vexlo_patch_feature_assign(patch_copy, patch))
    patch_snapshot("patch assigned", patch_copy)
    status("destroy patch", lib.vexlo_patch_feature_destroy(patch))
    status("destroy patch copy", lib.vexlo_patch_feature_destroy(patch_copy))


# ---- Records: read into features, written from full ones.
record_name = ffi.new("char[]", b"Tr\xC3\xA4ger 7")
record_ids = ffi.new("int32_t[]", [3, -4, 5])
record_line_direction = ffi.new("double[]", [0.5, -1.5, 1.0])
record_patch_direction = ffi.new("double[]", [7.5, 8.5])
record_bbox = ffi.new("double[]", [-1.0, 2.0, -3.0, 4.0])


def input_record():
    return ffi.new("VEXLOR_FEATURE*", {
        "fid": 901, "name": record_name, "name2": ffi.NULL, "type": 902, "tipGroup": 903,
        "numIncludedFeatureIds": 3, "includedFeatureIds": record_ids,
        "numProcessingUnits": 3, "processingUnits": some_units, "length": 904.5,
        "numLineDirection": 3, "lineDirection": record_line_direction, "area": 905.5, "formLength": 906.5,
        "numPatchDirection": 2, "patchDirection": record_patch_direction, "reserved1": 907.5, "reserved2": 908.5,
        "numBBox": 4, "bBox": record_bbox})


def record_buffers(label, r, name_size):
    fresh = True
    if r.processingUnits != ffi.NULL:
        for i in range(min(r.numProcessingUnits, 3)):
            t = r.processingUnits[i].text
            fresh &= t != some_units[i].text and t != ffi.NULL
    say(f"{label}: name ")
    if r.name != ffi.NULL:
        show_bytes(ffi.buffer(r.name, name_size + 1)[:], name_size + 1)
    else:
        say("null")
    say(" name2 ")
    if r.name2 != ffi.NULL:
        show_bytes(ffi.buffer(r.name2, name_size + 1)[:], name_size + 1)
    else:
        say("null")
    line = "null" if r.lineDirection == ffi.NULL else "shared" if r.lineDirection == r.patchDirection else "apart"
    say(f" {'one' if r.name != ffi.NULL and r.name == r.name2 else 'apart'}; "
        f"unit texts {'fresh' if fresh else 'not fresh'}; line direction {line}\n")


def canary_record():
    r = ffi.new("VEXLOR_FEATURE*")
    ffi.memmove(r, bytes([CANARY]) * ffi.sizeof("VEXLOR_FEATURE"), ffi.sizeof("VEXLOR_FEATURE"))
    return r


def records():
    source = input_record()
    p, q = handle("vexlo_line_feature"), handle("vexlo_patch_feature")
    say("== records\n")
    status("line from record", lib.vexlo_line_feature_create_from_record(source, p))
    line_snapshot("line from record", p[0])
    status("destroy line", lib.vexlo_line_feature_destroy(p[0]))
    status("patch from record", lib.vexlo_patch_feature_create_from_record(source, q))
    patch_snapshot("patch from record", q[0])
    status("destroy patch", lib.vexlo_patch_feature_destroy(q[0]))

    line = full_line()
    status("full line from record", lib.vexlo_line_feature_from_record(line, source))
    line_snapshot("full line from record", line)
    status("destroy line", lib.vexlo_line_feature_destroy(line))
    patch = full_patch()
    status("full patch from record", lib.vexlo_patch_feature_from_record(patch, source))
    patch_snapshot("full patch from record", patch)
    status("destroy patch", lib.vexlo_patch_feature_destroy(patch))

    line = full_line()
    output = canary_record()
    status("line to record", lib.vexlo_line_feature_to_record(line, output))
    show_record("line record", output)
    record_buffers("line record buffers", output, len(NAME_BYTES))
    lib.vexlo_record_free_buffers(output)
    show_record("freed line record", output)
    lib.vexlo_record_free_buffers(output)
    show_record("freed again", output)
    lib.vexlo_record_free_buffers(ffi.NULL)
    status("line to null record", lib.vexlo_line_feature_to_record(line, ffi.NULL))
    status("line from null record", lib.vexlo_line_feature_from_record(line, ffi.NULL))
    status("line from record, null", lib.vexlo_line_feature_create_from_record(ffi.NULL, p))
    status("destroy line", lib.vexlo_line_feature_destroy(line))

    patch = full_patch()
    output = canary_record()
    status("patch to record", lib.vexlo_patch_feature_to_record(patch, output))
    show_record("patch record", output)
    record_buffers("patch record buffers", output, len(NAME_BYTES))
    lib.vexlo_record_free_buffers(output)
    output = canary_record()
    status("create line", lib.vexlo_line_feature_create(p))
    status("line as patch to record", lib.vexlo_patch_feature_to_record(ffi.cast("vexlo_patch_feature*", p[0]), output))
    unchanged = all_canary(ffi.buffer(output)[:])
    say(f"record after the refused call: {'unchanged' if unchanged else 'changed'}\n")
    status("patch from record, null", lib.vexlo_patch_feature_create_from_record(ffi.NULL, q))
    status("destroy line", lib.vexlo_line_feature_destroy(p[0]))
    status("destroy patch", lib.vexlo_patch_feature_destroy(patch))


# ---- Display state: the constructor's order, each setter, copies.
DISPLAY_GETTERS = [
    lib.vexlo_display_state_is_display_press_direction, lib.vexlo_display_state_is_display_press_origin,
    lib.vexlo_display_state_is_display_cam_directions, lib.vexlo_display_state_is_display_process_flow_direction_x,
    lib.vexlo_display_state_is_display_features, lib.vexlo_display_state_show_press_dir,
    lib.vexlo_display_state_show_press_origin, lib.vexlo_display_state_show_process_dir,
    lib.vexlo_display_state_show_cam_dir, lib.vexlo_display_state_show_features,
    lib.vexlo_display_state_display_all_ops, lib.vexlo_display_state_colour_style, lib.vexlo_display_state_label_show]


def display_snapshot(label, d):
    say(f"{label}: is")
    for i, get in enumerate(DISPLAY_GETTERS):
        value = ffi.new("int32_t*", UNSET_INT)
        s = get(d, value)
        say(f"{'; values ' if i == 5 else ' '}{s}/{value[0]}")
    say("\n")


def display_values():
    p = handle("vexlo_display_state")
    say("== display state values\n")
    status("create", lib.vexlo_display_state_create(11, 12, 13, 1, 14, 15, 16, 17, p))
    d = p[0]
    display_snapshot("created", d)
    status("set press direction 5", lib.vexlo_display_state_set_display_press_direction(d, 5))
    display_snapshot("press direction", d)
    status("set press origin 0", lib.vexlo_display_state_set_display_press_origin(d, 0))
    display_snapshot("press origin", d)
    status("set cam directions 1", lib.vexlo_display_state_set_display_cam_directions(d, 1))
    display_snapshot("cam directions", d)
    status("set features -1", lib.vexlo_display_state_set_display_features(d, -1))
    display_snapshot("features", d)
    status("set all ops 0", lib.vexlo_display_state_set_display_all_ops(d, 0))
    display_snapshot("all ops", d)
    status("set colour style 1", lib.vexlo_display_state_set_colour_style(d, 1))
    display_snapshot("colour style", d)
    status("set labels 0", lib.vexlo_display_state_set_label_enabled(d, 0))
    display_snapshot("labels", d)
    status("show flow 1", lib.vexlo_display_state_set_display_process_flow_direction(d, 1, 1))
    display_snapshot("flow shown", d)
    status("hide flow 1", lib.vexlo_display_state_set_display_process_flow_direction(d, 1, 0))
    display_snapshot("flow hidden", d)
    status("copy", lib.vexlo_display_state_copy(d, p))
    display_snapshot("copy", p[0])
    status("destroy copy", lib.vexlo_display_state_destroy(p[0]))
    status("create other", lib.vexlo_display_state_create(-1, -2, -3, -4, -5, -6, -7, -8, p))
    status("assign", lib.vexlo_display_state_assign(d, p[0]))
    display_snapshot("assigned", d)
    status("destroy other", lib.vexlo_display_state_destroy(p[0]))
    status("destroy", lib.vexlo_display_state_destroy(d))


# ---- Flags: any nonzero flag is true, whatever its sign or size.
FLAG_CASES = [
    ("line cutable from z", LINE, lib.vexlo_line_feature_set_cutable_from_z, lib.vexlo_line_feature_cutable_from_z),
    ("press direction", DISPLAY, lib.vexlo_display_state_set_display_press_direction, lib.vexlo_display_state_show_press_dir),
    ("press origin", DISPLAY, lib.vexlo_display_state_set_display_press_origin, lib.vexlo_display_state_show_press_origin),
    ("cam directions", DISPLAY, lib.vexlo_display_state_set_display_cam_directions, lib.vexlo_display_state_show_cam_dir),
    ("features", DISPLAY, lib.vexlo_display_state_set_display_features, lib.vexlo_display_state_show_features),
    ("all operations", DISPLAY, lib.vexlo_display_state_set_display_all_ops, lib.vexlo_display_state_display_all_ops),
    ("colour style", DISPLAY, lib.vexlo_display_state_set_colour_style, lib.vexlo_display_state_colour_style),
    ("labels", DISPLAY, lib.vexlo_display_state_set_label_enabled, lib.vexlo_display_state_label_show),
    # The flow direction's show flag; its direction is not used, so it gets values of its own.
    ("process flow direction", DISPLAY, lambda h, v: lib.vexlo_display_state_set_display_process_flow_direction(h, ~v, v),
     lib.vexlo_display_state_show_process_dir),
]


def flags():
    say("== flags\n")
    create_qt_free_handles()
    for name, kind, setter, getter in FLAG_CASES:
        h = handles[kind]
        say(f"{name}:")
        for v in [0, 1, -1, 2, 0x100, 2147483647, -2147483647 - 1]:
            got = ffi.new("int32_t*", UNSET_INT)
            s1, s2, s3 = setter(h, 0 if v != 0 else 1), setter(h, v), getter(h, got)
            say(f" {v}->{got[0]}")
            if (s1, s2, s3) != (OK, OK, OK):
                say(f" (status {s1} {s2} {s3})")
        say("\n")
    destroy_qt_free_handles()


# ---- Version data: copies show the build stamps of the original.
def same_text(label, get, a, b):
    x, y = canary_buffer(64), canary_buffer(64)
    xs, ys = ffi.new("size_t*", UNSET_SIZE), ffi.new("size_t*", UNSET_SIZE)
    sx, sy = get(a, x, 64, xs), get(b, y, 64, ys)
    same = xs[0] == ys[0] and xs[0] < 64 and ffi.buffer(x)[:xs[0] + 1] == ffi.buffer(y)[:xs[0] + 1]
    say(f"{label}: status {sx}/{sy} {'same' if same else 'different'}\n")


def version_copies():
    p, c, o = (handle("vexlo_version_data") for _ in range(3))
    say("== version data copies\n")
    status("create into null", lib.vexlo_version_data_create(ffi.NULL))
    status("create", lib.vexlo_version_data_create(p))
    say(f'last error after a success: {lib.vexlo_last_error_status()} "{c_text(lib.vexlo_last_error())}"\n')
    status("copy", lib.vexlo_version_data_copy(p[0], c))
    same_text("copied compile time", lib.vexlo_version_data_compile_time, p[0], c[0])
    same_text("copied compile date", lib.vexlo_version_data_compile_date, p[0], c[0])
    status("create other", lib.vexlo_version_data_create(o))
    status("assign", lib.vexlo_version_data_assign(o[0], p[0]))
    same_text("assigned compile date", lib.vexlo_version_data_compile_date, p[0], o[0])
    same_text("assigned program name", lib.vexlo_version_data_program_name, p[0], o[0])
    status("destroy", lib.vexlo_version_data_destroy(p[0]))
    status("destroy copy", lib.vexlo_version_data_destroy(c[0]))
    status("destroy other", lib.vexlo_version_data_destroy(o[0]))


# ---- Stages: the two-call idiom at its edges over their texts and lists.
def stage_two_call_edges():
    say("== stage two-call idiom\n")
    create_stage_handles()
    stage = handles[STAGE]
    status("fill label", lib.vexlo_stage_set_label(stage, b"OP20", 4))
    status("fill type string", lib.vexlo_stage_set_type_string(stage, b"draw", 4))
    status("fill description", lib.vexlo_stage_set_description(stage, NAME_BYTES, len(NAME_BYTES)))
    status("fill drawing type", lib.vexlo_drawing_stage_set_drawing_type(handles[DRAWING], handles[DRIVER]))
    text_edges("property name", lib.vexlo_cost_property_name, handles[PROPERTY], True)
    text_edges("driver string", lib.vexlo_cost_driver_enum_string, handles[DRIVER], True)
    text_edges("stage label", lib.vexlo_stage_label, stage, True)
    text_edges("stage type string", lib.vexlo_stage_type_string, stage, True)
    text_edges("stage description", lib.vexlo_stage_description, stage, True)
    text_edges("drawing type string", lib.vexlo_drawing_stage_drawing_type_string, handles[DRAWING], True)
    list_edges("stage tipping vector", lib.vexlo_stage_tipping_vector, handles[DRAWING], 8)
    destroy_stage_handles()


def made(call):
    """A call that makes a handle into `scratch_handle`: its status and the handle."""
    _scratch_handle[0] = ffi.NULL
    s = call(scratch_handle)
    return s, _scratch_handle[0]


# ---- Stage labels: the label rule through the interface and on every copy; an empty label
# changes nothing.
def stage_labels():
    say("== stage labels\n")
    for label in [b"OP20", b"OP 20", b"Trim", b"A1234", b""]:
        say(f'-- "{label.decode("latin-1")}"\n')
        s, stage = made(lib.vexlo_stage_create)
        status("create", s)
        status("set label", lib.vexlo_stage_set_label(stage, label, len(label)))
        text("stored", lib.vexlo_stage_label, stage)
        s, copy = made(lambda p: lib.vexlo_stage_clone(stage, p))
        status("clone", s)
        text("cloned", lib.vexlo_stage_label, copy)
        s, labelled = made(lambda p: lib.vexlo_stage_create_labelled(label, len(label), p))
        status("create labelled", s)
        text("labelled", lib.vexlo_stage_label, labelled)
        status("set empty label", lib.vexlo_stage_set_label(labelled, b"", 0))
        text("after an empty label", lib.vexlo_stage_label, labelled)
        status("destroy", lib.vexlo_stage_destroy(stage))
        status("destroy clone", lib.vexlo_stage_destroy(copy))
        status("destroy labelled", lib.vexlo_stage_destroy(labelled))


# ---- Stage type keys: each key's type, from a type of 99.
STAGE_TYPE_KEYS = [
    b"key_blanking_die", b"key_blanking", b"key_cutoff", b"key_draw_die", b"key_draw", b"key_trim_die", b"key_trim_pierce",
    b"key_trimming_pierce", b"key_form_die", b"key_form", b"key_flange", b"key_form_trim_pierce_die", b"key_form_trim_pierce",
    b"key_flange_trim_pierce_die", b"key_flange_trim_pierce", b"key_empty", b"key_idle", b"KEY_DRAW", b"key_draw ", b"key_draw\0x"]


def stage_type_keys():
    say("== stage type keys\n")
    s, stage = made(lib.vexlo_stage_create)
    status("create", s)
    for key in STAGE_TYPE_KEYS:
        reset, set_ = lib.vexlo_stage_set_stage_type(stage, 99), lib.vexlo_stage_set_stage_type_key(stage, key, len(key))
        type_ = ffi.new("int32_t*", UNSET_INT)
        got = lib.vexlo_stage_stage_type(stage, type_)
        say("key ")
        show_bytes(key, len(key))
        say(f": status {reset} {set_} {got} type {type_[0]}\n")
    status("destroy", lib.vexlo_stage_destroy(stage))


# ---- Stages: every member.
def stage_snapshot(label, stage):
    text(f"{label} label", lib.vexlo_stage_label, stage)
    text(f"{label} type string", lib.vexlo_stage_type_string, stage)
    text(f"{label} description", lib.vexlo_stage_description, stage)
    show_integer(f"{label} id", lib.vexlo_stage_stage_id, stage)
    show_integer(f"{label} type", lib.vexlo_stage_stage_type, stage)
    show_integer(f"{label} cost properties", lib.vexlo_stage_cost_property_count, stage)
    show_double(f"{label} tool length", lib.vexlo_stage_tool_length, stage)
    show_double(f"{label} tool height", lib.vexlo_stage_tool_height, stage)
    show_double(f"{label} tool width", lib.vexlo_stage_tool_width, stage)
    doubles(f"{label} tipping", lib.vexlo_stage_tipping_vector, stage)
    all_bytes = canary_buffer(64)
    sizes = ffi.new("size_t[8]")
    all_size, count = ffi.new("size_t*", UNSET_SIZE), ffi.new("size_t*", UNSET_SIZE)
    s = lib.vexlo_stage_allowed_operation_types(stage, all_bytes, 64, all_size, sizes, 8, count)
    say(f"{label} operation types: status {s} bytes {u(all_size[0])} count {u(count[0])}:")
    if s == OK:
        for i in range(min(count[0], 8)):
            say(f" {u(sizes[i])}")
    say(" ")
    show_bytes(ffi.buffer(all_bytes)[:], all_size[0] if s == OK and all_size[0] < 64 else 0)
    say("\n")


operation_type_texts = [ffi.new("char[]", b"key_draw"), ffi.new("char[]", b""), ffi.new("char[]", b"Trim\0x")]
operation_types = ffi.new("char*[]", operation_type_texts)
operation_type_sizes = ffi.new("size_t[]", [8, 0, 6])


def fill_stage(stage):
    s = first(lib.vexlo_stage_set_label(stage, b"OP20", 4),
              lib.vexlo_stage_set_stage_id(stage, -17),
              lib.vexlo_stage_set_stage_type(stage, 12345),
              lib.vexlo_stage_set_type_string(stage, b"Ziehen", 6),
              lib.vexlo_stage_set_description(stage, NAME_BYTES, len(NAME_BYTES)),
              lib.vexlo_stage_set_tool_length(stage, 101.5),
              lib.vexlo_stage_set_tool_height(stage, 102.5),
              lib.vexlo_stage_set_tool_width(stage, 103.5),
              lib.vexlo_stage_set_tipping_vector(stage, [0.5, -0.25, 2.0], 3),
              lib.vexlo_stage_set_allowed_operation_types(stage, operation_types, operation_type_sizes, 3))
    status("fill stage", s)


def stage_values():
    say("== stage values\n")
    s, plain = made(lib.vexlo_stage_create)
    status("stage defaults", s)
    stage_snapshot("stage defaults", plain)
    s, stage = made(lambda p: lib.vexlo_stage_create_labelled(b"OP20", 4, p))
    status("labelled stage", s)
    stage_snapshot("labelled stage", stage)
    fill_stage(stage)
    stage_snapshot("filled", stage)
    show_flag("key_draw allowed", lambda: lib.vexlo_stage_is_allowed_operation_type(stage, b"key_draw", 8, flag))
    show_flag("Trim\\0x allowed", lambda: lib.vexlo_stage_is_allowed_operation_type(stage, b"Trim\0x", 6, flag))
    show_flag("the empty type allowed", lambda: lib.vexlo_stage_is_allowed_operation_type(stage, ffi.NULL, 0, flag))
    show_flag("Trim allowed", lambda: lib.vexlo_stage_is_allowed_operation_type(stage, b"Trim", 4, flag))
    small, sizes = ffi.new("char[4]"), ffi.new("size_t[1]")
    bytes_size, count = ffi.new("size_t*", UNSET_SIZE), ffi.new("size_t*", UNSET_SIZE)
    status("operation types into small buffers",
           lib.vexlo_stage_allowed_operation_types(stage, small, 4, bytes_size, sizes, 1, count))
    say(f"sizes reported: {u(bytes_size[0])} {u(count[0])}\n")
    status("set operation types, no texts",
           lib.vexlo_stage_set_allowed_operation_types(stage, ffi.NULL, operation_type_sizes, 1))
    status("set operation types, no sizes", lib.vexlo_stage_set_allowed_operation_types(stage, operation_types, ffi.NULL, 1))
    stage_snapshot("after refused calls", stage)

    s, target = made(lambda p: lib.vexlo_stage_create_labelled(b"Trim", 4, p))
    status("create target", s)
    status("target type string", lib.vexlo_stage_set_type_string(target, b"mine", 4))
    status("copy to", lib.vexlo_stage_copy_to(stage, target))
    stage_snapshot("target", target)
    s, clone = made(lambda p: lib.vexlo_stage_clone(stage, p))
    status("clone", s)
    stage_snapshot("clone", clone)
    say(f"clone as drawing stage: {set_or_null(lib.vexlo_stage_as_drawing_stage(clone))}\n")
    status("destroy plain", lib.vexlo_stage_destroy(plain))
    status("destroy", lib.vexlo_stage_destroy(stage))
    status("destroy target", lib.vexlo_stage_destroy(target))
    status("destroy clone", lib.vexlo_stage_destroy(clone))


# ---- Shared cost objects.
def shares(label, a, b=None):
    x, y = ffi.new("int32_t*", UNSET_INT), ffi.new("int32_t*", UNSET_INT)
    sx = lib.vexlo_cost_property_share_count(a, x)
    sy = lib.vexlo_cost_property_share_count(b, y) if b is not None else OK
    say(f"{label}: shares {x[0]}")
    if b is not None:
        say(f" and {y[0]}")
    if sx != OK or sy != OK:
        say(f" (status {sx} {sy})")
    say("\n")


def cost_properties():
    say("== cost properties\n")
    s, prop = made(lambda p: lib.vexlo_cost_property_create(b"Werkzeug\0kosten", 15, 12.5, p))
    status("create", s)
    text("name", lib.vexlo_cost_property_name, prop)
    shares("created", prop)
    s, taken = made(lambda p: lib.vexlo_cost_property_take(prop, p))
    status("take", s)
    shares("taken", prop, taken)
    show_flag("taken same", lambda: lib.vexlo_cost_property_same(prop, taken, flag))
    status("set value through the other share", lib.vexlo_cost_property_set_value(taken, -3.25))
    show_double("value", lib.vexlo_cost_property_value, prop)
    status("set name through the other share", lib.vexlo_cost_property_set_name(taken, b"Presse", 6))
    text("name", lib.vexlo_cost_property_name, prop)
    status("release the other share", lib.vexlo_cost_property_release(taken))
    shares("released", prop)

    s, stage = made(lib.vexlo_stage_create)
    status("create stage", s)
    status("add", lib.vexlo_stage_add_cost_property(stage, prop))
    status("add empty", lib.vexlo_stage_add_cost_property(stage, ffi.NULL))
    status("add again", lib.vexlo_stage_add_cost_property(stage, prop))
    shares("held by the stage twice", prop)
    show_integer("entries", lib.vexlo_stage_cost_property_count, stage)
    s, at = made(lambda p: lib.vexlo_stage_cost_property_at(stage, 0, p))
    status("entry 0", s)
    show_flag("entry 0 same", lambda: lib.vexlo_cost_property_same(at, prop, flag))
    shares("with the entry's handle", prop)
    status("release entry 0", lib.vexlo_cost_property_release(at))
    untouched = ffi.cast("void*", flag)
    for index in (1, 3):
        _scratch_handle[0] = untouched
        status(f"entry {index}", lib.vexlo_stage_cost_property_at(stage, index, scratch_handle))
        say(f"entry {index}: {set_or_null(_scratch_handle[0])}\n")
    status("entry -1", lib.vexlo_stage_cost_property_at(stage, -1, scratch_handle))

    s, other = made(lambda p: lib.vexlo_cost_property_create(b"other", 5, 7.0, p))
    status("create other", s)
    status("set entry 1", lib.vexlo_stage_set_cost_property_at(stage, 1, other))
    status("set entry 2 empty", lib.vexlo_stage_set_cost_property_at(stage, 2, ffi.NULL))
    shares("after set", prop, other)
    status("set entry 3", lib.vexlo_stage_set_cost_property_at(stage, 3, prop))
    status("set entry -1", lib.vexlo_stage_set_cost_property_at(stage, -1, prop))
    show_integer("entries", lib.vexlo_stage_cost_property_count, stage)
    shares("after refused sets", prop)

    s, copy = made(lambda p: lib.vexlo_stage_clone(stage, p))
    status("clone stage", s)
    s, at = made(lambda p: lib.vexlo_stage_cost_property_at(copy, 0, p))
    status("clone's entry 0", s)
    show_flag("clone's entry 0 same", lambda: lib.vexlo_cost_property_same(at, prop, flag))
    shares("after the stage's clone", prop)
    show_double("clone's entry 0 value", lib.vexlo_cost_property_value, at)
    status("release clone's entry 0", lib.vexlo_cost_property_release(at))
    s, clone = made(lambda p: lib.vexlo_cost_property_clone(prop, p))
    status("clone", s)
    show_flag("clone same", lambda: lib.vexlo_cost_property_same(clone, prop, flag))
    shares("clone", clone)
    text("clone name", lib.vexlo_cost_property_name, clone)

    status("destroy stage clone", lib.vexlo_stage_destroy(copy))
    status("destroy stage", lib.vexlo_stage_destroy(stage))
    shares("after the stages", prop, other)
    status("release clone", lib.vexlo_cost_property_release(clone))
    status("release other", lib.vexlo_cost_property_release(other))
    status("release", lib.vexlo_cost_property_release(prop))


def same_property(a, b):
    f = ffi.new("int32_t*", UNSET_INT)
    return lib.vexlo_cost_property_same(a, b, f) == OK and f[0] == 1


# ---- Indices: every indexed call at -1, 0, count - 1, count, count + 1 and the ends of int32_t.
def indices():
    say("== indices\n")
    s, p_ = made(lambda p: lib.vexlo_cost_property_create(b"p", 1, 1.0, p))
    status("create p", s)
    s, o_ = made(lambda p: lib.vexlo_cost_property_create(b"o", 1, 2.0, p))
    status("create o", s)
    s, r_ = made(lambda p: lib.vexlo_cost_property_create(b"r", 1, 3.0, p))
    status("create r", s)
    entries = [p_, ffi.NULL, o_]
    names = ["p", "o", "r"]
    candidates = [p_, o_, r_]
    untouched = ffi.cast("void*", flag)
    for index in [-2147483647 - 1, -1, 0, 1, 2, 3, 4, 2147483647]:
        s, stage = made(lib.vexlo_stage_create)
        s = first(s, *[lib.vexlo_stage_add_cost_property(stage, e) for e in entries])
        say(f"-- index {index}: stage status {s}\n")
        lib.vexlo_clear_last_error()
        _scratch_handle[0] = untouched
        status("at", lib.vexlo_stage_cost_property_at(stage, index, scratch_handle))
        at = _scratch_handle[0]
        say(f"at: {'null' if at == ffi.NULL else 'untouched' if at == untouched else 'set'}")
        if at != ffi.NULL and at != untouched:
            for e, entry in enumerate(entries):
                if entry != ffi.NULL and same_property(at, entry):
                    say(f" {names[e]}")
        say(f" last {lib.vexlo_last_error_status()}\n")
        if at != untouched:
            status("release at", lib.vexlo_cost_property_release(at))
        lib.vexlo_clear_last_error()
        status("set at", lib.vexlo_stage_set_cost_property_at(stage, index, r_))
        count = ffi.new("int32_t*", UNSET_INT)
        lib.vexlo_stage_cost_property_count(stage, count)
        say(f"entries {count[0]}:")
        for e in range(3):
            name = "?"
            _scratch_handle[0] = untouched
            if lib.vexlo_stage_cost_property_at(stage, e, scratch_handle) != OK:
                name = "failed"
            elif _scratch_handle[0] == ffi.NULL:
                name = "empty"
            at = _scratch_handle[0]
            if at != ffi.NULL and at != untouched:
                for k, candidate in enumerate(candidates):
                    if same_property(at, candidate):
                        name = names[k]
            say(f" {name}")
            if at != untouched:
                lib.vexlo_cost_property_release(at)
        say("\n")
        status("destroy stage", lib.vexlo_stage_destroy(stage))
        shares("p, o", p_, o_)
        shares("r", r_)
    status("release p", lib.vexlo_cost_property_release(p_))
    status("release o", lib.vexlo_cost_property_release(o_))
    status("release r", lib.vexlo_cost_property_release(r_))


# ---- Both parts of the two-call idiom of the allowed operation types.
# name, bytes given, sizes given, bytes capacity, sizes capacity, bytes_size given, count given
TYPES_CASES = [
    ("size query", False, False, 0, 0, True, True),
    ("exact", True, True, 14, 3, True, True),
    ("larger", True, True, 20, 5, True, True),
    ("bytes one short", True, True, 13, 3, True, True),
    ("sizes one short", True, True, 14, 2, True, True),
    ("both one short", True, True, 13, 2, True, True),
    ("no bytes buffer", False, True, 0, 3, True, True),
    ("no sizes buffer", True, False, 14, 0, True, True),
    ("null bytes with a capacity", False, True, 14, 3, True, True),
    ("null sizes with a capacity", True, False, 14, 3, True, True),
    ("null sizes with a capacity, a query otherwise", False, False, 0, 3, True, True),
    ("no bytes_size", True, True, 14, 3, False, True),
    ("no count", True, True, 14, 3, True, False),
]


def operation_type_buffers():
    say("== operation type buffers\n")
    s, stage = made(lib.vexlo_stage_create)
    status("create", s)
    s, empty = made(lib.vexlo_stage_create)
    status("create empty", s)
    status("set types", lib.vexlo_stage_set_allowed_operation_types(stage, operation_types, operation_type_sizes, 3))
    size_bytes = ffi.sizeof("size_t")
    for i in range(len(TYPES_CASES) * 2):
        name, has_bytes, has_sizes, bytes_capacity, sizes_capacity, has_bytes_size, has_count = TYPES_CASES[i % len(TYPES_CASES)]
        s = stage if i < len(TYPES_CASES) else empty
        bytes_buffer = canary_buffer(32)
        sizes_owner = canary_buffer(8 * size_bytes)
        sizes = ffi.cast("size_t*", sizes_owner)
        bytes_size, count = ffi.new("size_t*", UNSET_SIZE), ffi.new("size_t*", UNSET_SIZE)
        lib.vexlo_clear_last_error()
        got = lib.vexlo_stage_allowed_operation_types(s, bytes_buffer if has_bytes else ffi.NULL, bytes_capacity,
                                                      bytes_size if has_bytes_size else ffi.NULL,
                                                      sizes if has_sizes else ffi.NULL, sizes_capacity,
                                                      count if has_count else ffi.NULL)
        say(f'{"no types, " if s == empty else ""}{name}: status {got} last {lib.vexlo_last_error_status()} '
            f'"{c_text(lib.vexlo_last_error())}"; sizes {u(bytes_size[0])} {u(count[0])}; bytes ')
        written = ffi.buffer(bytes_buffer)[:]
        if all_canary(written):
            say("untouched")
        else:
            show_bytes(written, 32)
        say("; sizes")
        raw = ffi.buffer(sizes_owner)[:]
        if all_canary(raw):
            say(" untouched")
        else:
            for j in range(8):
                say(" -" if all_canary(raw[j * size_bytes:(j + 1) * size_bytes]) else f" {u(sizes[j])}")
        say("\n")
    bytes_buffer = canary_buffer(4)
    sizes_owner = canary_buffer(2 * size_bytes)
    bytes_size, count = ffi.new("size_t*", 99), ffi.new("size_t*", 99)
    none = lib.vexlo_stage_allowed_operation_types(empty, bytes_buffer, 0, bytes_size, ffi.cast("size_t*", sizes_owner), 0, count)
    untouched = all_canary(ffi.buffer(bytes_buffer)[:]) and all_canary(ffi.buffer(sizes_owner)[:])
    say(f"no types, buffers of no room: status {none} sizes {u(bytes_size[0])} {u(count[0])}; "
        f"{'untouched' if untouched else 'written'}\n")
    with_null = ffi.new("char*[]", [operation_type_texts[0], ffi.NULL])
    status("set types, no texts", lib.vexlo_stage_set_allowed_operation_types(stage, ffi.NULL, operation_type_sizes, 1))
    status("set types, no sizes", lib.vexlo_stage_set_allowed_operation_types(stage, operation_types, ffi.NULL, 1))
    status("set types, a null text", lib.vexlo_stage_set_allowed_operation_types(stage, with_null, [8, 3], 2))
    stage_snapshot("after refused calls", stage)
    lib.vexlo_clear_last_error()
    status("set no types", lib.vexlo_stage_set_allowed_operation_types(stage, ffi.NULL, ffi.NULL, 0))
    stage_snapshot("no types", stage)
    status("set types again", lib.vexlo_stage_set_allowed_operation_types(stage, operation_types, operation_type_sizes, 3))
    status("set a count of 0", lib.vexlo_stage_set_allowed_operation_types(stage, operation_types, operation_type_sizes, 0))
    stage_snapshot("a count of 0", stage)
    say(f'last error: {lib.vexlo_last_error_status()} "{c_text(lib.vexlo_last_error())}"\n')
    status("destroy", lib.vexlo_stage_destroy(stage))
    status("destroy empty", lib.vexlo_stage_destroy(empty))


# ---- Drawing stages and their shared drawing type.
def driver_shares(label, driver):
    count = ffi.new("int32_t*", UNSET_INT)
    s = lib.vexlo_cost_driver_enum_share_count(driver, count)
    say(f"{label}: status {s} shares {count[0]}\n")


def drawing_stages():
    say("== drawing stages\n")
    s, driver = made(lambda p: lib.vexlo_cost_driver_enum_create(2.0, b"deep draw", 9, p))
    status("create driver", s)
    s, drawing = made(lambda p: lib.vexlo_drawing_stage_create_labelled(b"OP20", 4, driver, p))
    status("create drawing stage", s)
    driver_shares("driver", driver)
    show_double("drawing type value", lib.vexlo_drawing_stage_drawing_type_value, drawing)
    text("drawing type text", lib.vexlo_drawing_stage_drawing_type_string, drawing)
    s, taken = made(lambda p: lib.vexlo_cost_driver_enum_take(driver, p))
    status("take", s)
    status("set value through the taken share", lib.vexlo_cost_driver_enum_set_value(taken, 3.5))
    status("set text through the taken share", lib.vexlo_cost_driver_enum_set_string(taken, b"flach\0!", 7))
    show_double("drawing type value", lib.vexlo_drawing_stage_drawing_type_value, drawing)
    text("drawing type text", lib.vexlo_drawing_stage_drawing_type_string, drawing)
    show_double("driver value", lib.vexlo_cost_driver_enum_value, driver)
    text("driver text", lib.vexlo_cost_driver_enum_string, driver)
    s, copy = made(lambda p: lib.vexlo_cost_driver_enum_copy(driver, p))
    status("copy", s)
    driver_shares("copy", copy)
    status("release taken", lib.vexlo_cost_driver_enum_release(taken))

    stage_snapshot("drawing stage as stage", lib.vexlo_drawing_stage_as_stage(drawing))
    s, clone = made(lambda p: lib.vexlo_stage_clone(lib.vexlo_drawing_stage_as_stage(drawing), p))
    status("clone", s)
    say(f"clone as drawing stage: {set_or_null(lib.vexlo_stage_as_drawing_stage(clone))}\n")
    show_double("clone's drawing type value", lib.vexlo_drawing_stage_drawing_type_value, clone)

    s, plain = made(lib.vexlo_drawing_stage_create)
    status("create empty", s)
    show_double("empty drawing type value", lib.vexlo_drawing_stage_drawing_type_value, plain)
    text("empty drawing type text", lib.vexlo_drawing_stage_drawing_type_string, plain)
    status("set drawing type", lib.vexlo_drawing_stage_set_drawing_type(plain, copy))
    show_double("set drawing type value", lib.vexlo_drawing_stage_drawing_type_value, plain)
    status("empty the drawing type", lib.vexlo_drawing_stage_set_drawing_type(drawing, ffi.NULL))
    driver_shares("driver", driver)
    show_double("emptied drawing type value", lib.vexlo_drawing_stage_drawing_type_value, drawing)

    status("clone id", lib.vexlo_stage_set_stage_id(clone, 77))
    status("copy to a drawing stage", lib.vexlo_stage_copy_to(clone, lib.vexlo_drawing_stage_as_stage(plain)))
    show_double("its drawing type value", lib.vexlo_drawing_stage_drawing_type_value, plain)
    show_integer("its id", lib.vexlo_stage_stage_id, lib.vexlo_drawing_stage_as_stage(plain))

    status("destroy clone", lib.vexlo_stage_destroy(clone))
    status("destroy drawing stage as stage", lib.vexlo_stage_destroy(lib.vexlo_drawing_stage_as_stage(drawing)))
    status("destroy empty", lib.vexlo_drawing_stage_destroy(plain))
    status("release copy", lib.vexlo_cost_driver_enum_release(copy))
    status("release driver", lib.vexlo_cost_driver_enum_release(driver))


def main():
    version_data()
    line_feature()
    patch_feature()
    display_state()
    handle_kinds()
    failures()
    two_call_edges()
    feature_setters()
    feature_objects()
    records()
    display_values()
    flags()
    version_copies()
    stages()
    stage_handle_kinds()
    stage_failures()
    stage_two_call_edges()
    stage_labels()
    stage_type_keys()
    stage_values()
    cost_properties()
    indices()
    operation_type_buffers()
    drawing_stages()
    # The transcript's bytes are the library's bytes: Latin-1 writes each character back as
    # the byte it came from, whatever the locale's encoding; "\n" stays one byte.
    sys.stdout.buffer.write("".join(out).encode("latin-1"))
    sys.stdout.buffer.flush()
    return 0


if __name__ == "__main__":
    sys.exit(main())
