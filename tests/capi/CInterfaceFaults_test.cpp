// The C interface when memory runs out: every call that allocates, with its 1st, 2nd, 3rd ...
// allocation failing until it succeeds. Each failure must come back as VEXLO_ERROR_NO_MEMORY
// (never as an exception), with every handle, the record and every out parameter exactly as
// before the call, and the heap holding what it held before: nothing leaked.

#include "AllocationFaults.h"

#include <VEXLOUtils/vexlo_c.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Names and texts longer than the short-string buffer, so that copies of them allocate.
const std::string longName = "a feature name well beyond the short-string buffer";
// Differs from longName as well as being long: the setter cases hand a member the other of the two
// texts, so a setter that changed the member and then failed would show as a different state in
// describe.
const std::string longText = "a stage text well beyond the short-string buffer";
const std::vector<int32_t> ids = {4, -5, 6};
// Longer than any list the handles hold, so that replacing a list needs a new array.
const std::vector<int32_t> moreIds = {1, 2, 3, 4, 5, 6, 7, 8, 9};
// Four values serve several lists at once: the tipping vector and line direction take all four,
// the patch direction the first three, the bounding box of the line the first two. The case "line
// set bbox, longer" can therefore grow the box from 2 to 4 values.
const std::vector<double> values = {0.5, 1.5, 1.0, -2.5};
// Longer than a deque block, so that a direction replacing a shorter one needs new blocks.
const std::vector<double> longDirection(600, 0.25);
// A writable array, because the text member of a unit is a plain char pointer. describeUnits
// compares the address of this text, not its characters, so the array has to stay in place for the
// whole run.
char unitText[] = "unit";
const std::vector<VEXLOR_PROCESSUNIT> units = {{1, 2, 3, unitText, 4, 5, 6}, {7, 8, 9, nullptr, 10, 11, 12}};
// The first type is 34 bytes, so storing it needs memory of its own, and the second is 8. The
// sizes are given beside the texts and must be kept in step with them: "key_trim" is 8 without its
// NUL.
const char* const operationTypes[] = {"key_draw_die and more than fifteen", "key_trim"};
const size_t operationTypeSizes[] = {34, 8};

// One of each handle, filled, a record to read from and one to write into, and the out
// parameters a call may write.
struct Handles
{
    // Owned by the fixture from fill until release. They start null so that a fill which stops
    // half way leaves no stray pointers behind.
    vexlo_line_feature* line = nullptr;
    vexlo_patch_feature* patch = nullptr;
    vexlo_stage* stage = nullptr;
    vexlo_drawing_stage* drawing = nullptr;
    vexlo_display_state* display = nullptr;
    vexlo_version_data* version = nullptr;
    vexlo_cost_property* property = nullptr;
    vexlo_cost_driver_enum* driver = nullptr;
    // Only read by the calls. Its pointers are borrowed from the constants above and must not go
    // to vexlo_record_free_buffers.
    VEXLOR_FEATURE input{};
    VEXLOR_FEATURE output{};
    // Where a create, copy or take call leaves its new handle, typeless because each case makes
    // another kind. It stays null until a call succeeds, and describe includes its bytes, so a
    // handle left there by a failed call shows.
    void* out = nullptr;
    char text[256];
    // An arbitrary start value; a failing getter that reported a size would replace it and be
    // noticed.
    size_t size = 12345;
};

// ASSERT_EQ returns from the enclosing function, so this works only in functions returning void.
// The caller goes on after such a return and has to ask HasFatalFailure itself.
#define REQUIRE_OK(call) ASSERT_EQ((call), VEXLO_OK) << #call << ": " << vexlo_last_error()

// Builds the same state each time, which is what makes one attempt comparable with the next. The
// property and the driver come before the stages, since the stage takes a share of the first and
// the drawing stage a share of the second: both then count 2 shares, and a share lost or kept by a
// failed call shows in describe.
void fill(Handles& h)
{
    REQUIRE_OK(vexlo_line_feature_create_with_values(3.5, longName.data(), longName.size(), 9, &h.line));
    REQUIRE_OK(vexlo_line_feature_set_included_feature_ids(h.line, ids.data(), ids.size()));
    REQUIRE_OK(vexlo_line_feature_set_processing_units(h.line, units.data(), units.size()));
    REQUIRE_OK(vexlo_line_feature_set_processing_direction(h.line, values.data(), values.size()));
    REQUIRE_OK(vexlo_line_feature_set_bbox(h.line, values.data(), 2));
    REQUIRE_OK(vexlo_patch_feature_create(&h.patch));
    REQUIRE_OK(vexlo_patch_feature_set_name(h.patch, longName.data(), longName.size()));
    REQUIRE_OK(vexlo_patch_feature_set_included_feature_ids(h.patch, ids.data(), 2));
    REQUIRE_OK(vexlo_patch_feature_set_processing_units(h.patch, units.data(), 1));
    REQUIRE_OK(vexlo_patch_feature_set_processing_direction(h.patch, values.data(), 3));
    REQUIRE_OK(vexlo_cost_property_create(longName.data(), longName.size(), 2.5, &h.property));
    REQUIRE_OK(vexlo_cost_driver_enum_create(4.5, longText.data(), longText.size(), &h.driver));
    REQUIRE_OK(vexlo_stage_create_labelled("OP20", 4, &h.stage));
    REQUIRE_OK(vexlo_stage_set_type_string(h.stage, longText.data(), longText.size()));
    REQUIRE_OK(vexlo_stage_set_description(h.stage, longText.data(), longText.size()));
    REQUIRE_OK(vexlo_stage_set_tipping_vector(h.stage, values.data(), values.size()));
    REQUIRE_OK(vexlo_stage_set_allowed_operation_types(h.stage, operationTypes, operationTypeSizes, 2));
    REQUIRE_OK(vexlo_stage_add_cost_property(h.stage, h.property));
    // An entry without a property, so that cloning and copying the stage also meet an empty place
    // in the list. The stage ends up with 2 entries.
    REQUIRE_OK(vexlo_stage_add_cost_property(h.stage, nullptr));
    REQUIRE_OK(vexlo_drawing_stage_create_labelled("OP30", 4, h.driver, &h.drawing));
    REQUIRE_OK(vexlo_display_state_create(1, 2, 3, 4, 5, 6, 7, 8, &h.display));
    REQUIRE_OK(vexlo_version_data_create(&h.version));
    h.input.fid = 77;
    // The record has no length field for the name, so the text must end in a NUL, as c_str gives
    // it. The const_casts only satisfy the member types; the record is input.
    h.input.name = const_cast<char*>(longName.c_str());
    h.input.numIncludedFeatureIds = 3;
    h.input.includedFeatureIds = const_cast<int32_t*>(ids.data());
    h.input.numLineDirection = 4;
    h.input.lineDirection = const_cast<double*>(values.data());
    h.input.numPatchDirection = 4;
    h.input.patchDirection = const_cast<double*>(values.data());
    h.input.numBBox = 2;
    h.input.bBox = const_cast<double*>(values.data());
    // A pattern instead of zeros, so that a failed call which cleared or partly wrote the record
    // or the text buffer is caught too. It also means the pointers in the record are meaningless
    // until a to_record call has succeeded.
    std::memset(&h.output, 0xA5, sizeof h.output);
    std::memset(h.text, 0xA5, sizeof h.text);
}

// Everything the C interface shows of the handles, as bytes, with the record and the out
// parameters: two calls of it compare whole states.
class Describe
{
public:
    // Asks for the size first with a null buffer and capacity 0, then reads into a string of
    // exactly that size. The getter is passed as a function, so that one template serves the text
    // getters of all handle kinds.
    template <typename H, typename Get>
    void text(H* handle, Get get)
    {
        size_t size = 0;
        ASSERT_EQ(get(handle, nullptr, 0, &size), VEXLO_OK) << vexlo_last_error();
        std::string bytes(size, '\0');
        ASSERT_EQ(get(handle, bytes.data(), bytes.size(), &size), VEXLO_OK) << vexlo_last_error();
        add(bytes);
    }

    // T comes first because it cannot be deduced and is named by the caller, as in list<double>.
    // The elements are added as raw bytes, so that doubles compare bit for bit and -0.0 differs
    // from 0.0.
    template <typename T, typename H, typename Get>
    void list(H* handle, Get get)
    {
        size_t count = 0;
        ASSERT_EQ(get(handle, nullptr, 0, &count), VEXLO_OK) << vexlo_last_error();
        std::vector<T> items(count);
        ASSERT_EQ(get(handle, items.data(), items.size(), &count), VEXLO_OK) << vexlo_last_error();
        add(std::string(reinterpret_cast<const char*>(items.data()), items.size() * sizeof(T)));
    }

    template <typename T, typename H, typename Get>
    void value(H* handle, Get get)
    {
        T v{};
        ASSERT_EQ(get(handle, &v), VEXLO_OK) << vexlo_last_error();
        add(std::string(reinterpret_cast<const char*>(&v), sizeof v));
    }

    // The size in front of each piece keeps neighbours apart: "ab" and "c" give 2:ab1:c, while "a"
    // and "bc" give 1:a2:bc. Without it, bytes moving from one member to the next could go
    // unnoticed.
    void add(const std::string& bytes)
    {
        m_state += std::to_string(bytes.size());
        m_state += ':';
        m_state += bytes;
    }

    const std::string& state() const { return m_state; }

private:
    std::string m_state;
};

void describeUnits(Describe& d, const std::vector<VEXLOR_PROCESSUNIT>& list)
{
    // Takes the first and last word and the address of the text. The address matters because the
    // handles give back the very pointer they were given; writing members out one by one also
    // keeps any padding of the struct from entering the comparison.
    for (const VEXLOR_PROCESSUNIT& unit : list)
        d.add(std::to_string(unit.word0) + ' ' + std::to_string(unit.word6) + ' '
              + std::to_string(reinterpret_cast<std::uintptr_t>(unit.text)));
}

std::string describe(const Handles& h)
{
    Describe d;
    d.text(h.line, vexlo_line_feature_name);
    d.value<int32_t>(h.line, vexlo_line_feature_type);
    d.value<int32_t>(h.line, vexlo_line_feature_fid);
    d.value<double>(h.line, vexlo_line_feature_length);
    d.value<int32_t>(h.line, vexlo_line_feature_cutable_from_z);
    d.list<int32_t>(h.line, vexlo_line_feature_included_feature_ids);
    d.list<double>(h.line, vexlo_line_feature_processing_direction);
    d.list<double>(h.line, vexlo_line_feature_bbox);
    size_t count = 0;
    // Room for 8 units, well above the 2 that fill gives the line; a longer list would make the
    // call fail. The vector is then cut to the reported count, so that unused slots are not
    // described.
    std::vector<VEXLOR_PROCESSUNIT> lineUnits(8);
    EXPECT_EQ(vexlo_line_feature_processing_units(h.line, lineUnits.data(), lineUnits.size(), &count), VEXLO_OK);
    lineUnits.resize(count);
    describeUnits(d, lineUnits);
    d.text(h.patch, vexlo_patch_feature_name);
    d.value<int32_t>(h.patch, vexlo_patch_feature_fid);
    d.value<double>(h.patch, vexlo_patch_feature_form_length);
    d.list<int32_t>(h.patch, vexlo_patch_feature_included_feature_ids);
    d.list<double>(h.patch, vexlo_patch_feature_processing_direction);
    d.list<double>(h.patch, vexlo_patch_feature_bbox);
    std::vector<VEXLOR_PROCESSUNIT> patchUnits(8);
    EXPECT_EQ(vexlo_patch_feature_processing_units(h.patch, patchUnits.data(), patchUnits.size(), &count), VEXLO_OK);
    patchUnits.resize(count);
    describeUnits(d, patchUnits);
    // A drawing stage answers the same getters through its stage view, so one loop covers both.
    // The drawing stage is described as well because "stage copy to" writes into it.
    for (const vexlo_stage* stage : {h.stage, vexlo_drawing_stage_as_stage(h.drawing)}) {
        d.text(stage, vexlo_stage_label);
        d.text(stage, vexlo_stage_type_string);
        d.text(stage, vexlo_stage_description);
        d.value<int32_t>(stage, vexlo_stage_stage_id);
        d.value<int32_t>(stage, vexlo_stage_stage_type);
        d.value<int32_t>(stage, vexlo_stage_cost_property_count);
        d.list<double>(stage, vexlo_stage_tipping_vector);
        // The texts come back joined without separators, 34 + 8 = 42 bytes for the filled stage,
        // and their sizes in a second array. Both capacities leave ample room, so this call is not
        // expected to fail.
        char bytes[128];
        size_t sizes[8];
        size_t bytesSize = 0;
        EXPECT_EQ(vexlo_stage_allowed_operation_types(stage, bytes, sizeof bytes, &bytesSize, sizes, 8, &count),
                  VEXLO_OK);
        d.add(std::string(bytes, bytesSize) + std::to_string(count));
    }
    d.value<double>(h.drawing, vexlo_drawing_stage_drawing_type_value);
    d.value<int32_t>(h.display, vexlo_display_state_show_press_dir);
    d.value<int32_t>(h.display, vexlo_display_state_label_show);
    d.text(h.version, vexlo_version_data_program_name);
    d.text(h.property, vexlo_cost_property_name);
    d.value<double>(h.property, vexlo_cost_property_value);
    d.value<int32_t>(h.property, vexlo_cost_property_share_count);
    d.text(h.driver, vexlo_cost_driver_enum_string);
    d.value<int32_t>(h.driver, vexlo_cost_driver_enum_share_count);
    // The record, the result pointer and the text buffer are compared as bytes because after a
    // failed call they must still hold what fill put there. They are not meant to be compared
    // after a success.
    d.add(std::string(reinterpret_cast<const char*>(&h.output), sizeof h.output));
    d.add(std::string(reinterpret_cast<const char*>(&h.out), sizeof h.out));
    d.add(std::string(h.text, sizeof h.text));
    d.add(std::to_string(h.size));
    return d.state();
}

// What a successful call left in `out`, by the kind it made, and every handle.
enum class Made { Nothing, Line, Patch, Stage, Drawing, Display, Version, Property, Driver, Record };

// Frees the result of a successful call by its kind, then the fixture. After a failed call `made`
// must be Nothing: the record still holds the byte pattern, and freeing its buffers would follow
// meaningless pointers. Results and fixture hold shares of their own, so either may go first.
void release(Handles& h, Made made)
{
    switch (made) {
    case Made::Line: vexlo_line_feature_destroy(static_cast<vexlo_line_feature*>(h.out)); break;
    case Made::Patch: vexlo_patch_feature_destroy(static_cast<vexlo_patch_feature*>(h.out)); break;
    case Made::Stage: vexlo_stage_destroy(static_cast<vexlo_stage*>(h.out)); break;
    case Made::Drawing: vexlo_drawing_stage_destroy(static_cast<vexlo_drawing_stage*>(h.out)); break;
    case Made::Display: vexlo_display_state_destroy(static_cast<vexlo_display_state*>(h.out)); break;
    case Made::Version: vexlo_version_data_destroy(static_cast<vexlo_version_data*>(h.out)); break;
    case Made::Property: vexlo_cost_property_release(static_cast<vexlo_cost_property*>(h.out)); break;
    case Made::Driver: vexlo_cost_driver_enum_release(static_cast<vexlo_cost_driver_enum*>(h.out)); break;
    case Made::Record: vexlo_record_free_buffers(&h.output); break;
    case Made::Nothing: break;
    }
    vexlo_line_feature_destroy(h.line);
    vexlo_patch_feature_destroy(h.patch);
    vexlo_stage_destroy(h.stage);
    vexlo_drawing_stage_destroy(h.drawing);
    vexlo_display_state_destroy(h.display);
    vexlo_version_data_destroy(h.version);
    vexlo_cost_property_release(h.property);
    vexlo_cost_driver_enum_release(h.driver);
}

// Lets a call write its typed handle into the untyped `out`. The type given here and the Made
// value of the same case must name the same kind, because release casts back by Made alone.
template <typename Handle>
Handle** outAs(Handles& h)
{
    return reinterpret_cast<Handle**>(&h.out);
}

struct FaultCase
{
    const char* name;
    // Must make a single call of the interface and return its status unchanged, since the test
    // counts the allocations made in here. Anything else that allocates would add failure points
    // that do not belong to the call.
    std::function<int32_t(Handles&)> call;
    Made made;
};

const FaultCase faultCases[] = {
    {"line create", [](Handles& h) { return vexlo_line_feature_create(outAs<vexlo_line_feature>(h)); }, Made::Line},
    {"line create with values",
     [](Handles& h) {
         return vexlo_line_feature_create_with_values(1.0, longName.data(), longName.size(), 3,
                                                      outAs<vexlo_line_feature>(h));
     },
     Made::Line},
    {"line create from record",
     [](Handles& h) { return vexlo_line_feature_create_from_record(&h.input, outAs<vexlo_line_feature>(h)); },
     Made::Line},
    {"line copy", [](Handles& h) { return vexlo_line_feature_copy(h.line, outAs<vexlo_line_feature>(h)); }, Made::Line},
    {"line assign", [](Handles& h) { return vexlo_line_feature_assign(h.line, h.line); }, Made::Nothing},
    {"line from record", [](Handles& h) { return vexlo_line_feature_from_record(h.line, &h.input); }, Made::Nothing},
    {"line to record", [](Handles& h) { return vexlo_line_feature_to_record(h.line, &h.output); }, Made::Record},
    {"line set name",
     [](Handles& h) { return vexlo_line_feature_set_name(h.line, longText.data(), longText.size()); },
     Made::Nothing},
    {"line set ids, longer",
     [](Handles& h) { return vexlo_line_feature_set_included_feature_ids(h.line, moreIds.data(), moreIds.size()); },
     Made::Nothing},
    {"line set units, longer",
     [](Handles& h) {
         // The line holds 2 units from fill, so 3 of them do not fit the old list's length.
         const VEXLOR_PROCESSUNIT three[] = {units[0], units[1], units[0]};
         return vexlo_line_feature_set_processing_units(h.line, three, 3);
     },
     Made::Nothing},
    {"line add unit", [](Handles& h) { return vexlo_line_feature_add_processing_unit(h.line, &units[1]); },
     Made::Nothing},
    {"line set direction, longer",
     [](Handles& h) {
         return vexlo_line_feature_set_processing_direction(h.line, longDirection.data(), longDirection.size());
     },
     Made::Nothing},
    {"line set bbox, longer", [](Handles& h) { return vexlo_line_feature_set_bbox(h.line, values.data(), 4); },
     Made::Nothing},
    {"line print", [](Handles& h) { return vexlo_line_feature_print(h.line, h.text, sizeof h.text, &h.size); },
     Made::Nothing},
    {"patch create", [](Handles& h) { return vexlo_patch_feature_create(outAs<vexlo_patch_feature>(h)); }, Made::Patch},
    {"patch create from record",
     [](Handles& h) { return vexlo_patch_feature_create_from_record(&h.input, outAs<vexlo_patch_feature>(h)); },
     Made::Patch},
    {"patch copy", [](Handles& h) { return vexlo_patch_feature_copy(h.patch, outAs<vexlo_patch_feature>(h)); },
     Made::Patch},
    {"patch assign", [](Handles& h) { return vexlo_patch_feature_assign(h.patch, h.patch); }, Made::Nothing},
    {"patch from record", [](Handles& h) { return vexlo_patch_feature_from_record(h.patch, &h.input); },
     Made::Nothing},
    {"patch to record", [](Handles& h) { return vexlo_patch_feature_to_record(h.patch, &h.output); }, Made::Record},
    {"patch set trim curves, longer",
     [](Handles& h) { return vexlo_patch_feature_set_included_trim_curves(h.patch, moreIds.data(), moreIds.size()); },
     Made::Nothing},
    {"patch set direction, longer",
     [](Handles& h) {
         return vexlo_patch_feature_set_processing_direction(h.patch, longDirection.data(), longDirection.size());
     },
     Made::Nothing},
    {"patch print", [](Handles& h) { return vexlo_patch_feature_print(h.patch, h.text, sizeof h.text, &h.size); },
     Made::Nothing},
    {"stage create", [](Handles& h) { return vexlo_stage_create(outAs<vexlo_stage>(h)); }, Made::Stage},
    {"stage create labelled",
     [](Handles& h) { return vexlo_stage_create_labelled(longText.data(), longText.size(), outAs<vexlo_stage>(h)); },
     Made::Stage},
    {"stage clone", [](Handles& h) { return vexlo_stage_clone(h.stage, outAs<vexlo_stage>(h)); }, Made::Stage},
    {"stage copy to", [](Handles& h) { return vexlo_stage_copy_to(h.stage, vexlo_drawing_stage_as_stage(h.drawing)); },
     Made::Nothing},
    {"stage set label",
     [](Handles& h) { return vexlo_stage_set_label(h.stage, longText.data(), longText.size()); }, Made::Nothing},
    {"stage set type string",
     [](Handles& h) { return vexlo_stage_set_type_string(h.stage, longName.data(), longName.size()); },
     Made::Nothing},
    {"stage set description",
     [](Handles& h) { return vexlo_stage_set_description(h.stage, longName.data(), longName.size()); },
     Made::Nothing},
    {"stage set tipping vector, longer",
     [](Handles& h) { return vexlo_stage_set_tipping_vector(h.stage, longDirection.data(), longDirection.size()); },
     Made::Nothing},
    {"stage set operation types, same count",
     [](Handles& h) {
         // Two types replace two, both too long to be stored without allocating. If the second
         // one's memory fails after the first was overwritten in place, the list would be half
         // new, which the comparison of states would reveal.
         const char* const types[] = {"key_form and more than fifteen bytes", "key_flange and more than fifteen"};
         const size_t sizes[] = {36, 32};
         return vexlo_stage_set_allowed_operation_types(h.stage, types, sizes, 2);
     },
     Made::Nothing},
    // A key beyond the short-string buffer. (An undefined key's qWarning cannot be tried:
    // Qt's message output ends the process when it runs out of memory.)
    {"stage set stage type key",
     [](Handles& h) { return vexlo_stage_set_stage_type_key(h.stage, "key_flange_trim_pierce_die", 26); },
     Made::Nothing},
    {"stage add cost property", [](Handles& h) { return vexlo_stage_add_cost_property(h.stage, h.property); },
     Made::Nothing},
    {"stage cost property at",
     [](Handles& h) { return vexlo_stage_cost_property_at(h.stage, 0, outAs<vexlo_cost_property>(h)); },
     Made::Property},
    {"drawing stage create", [](Handles& h) { return vexlo_drawing_stage_create(outAs<vexlo_drawing_stage>(h)); },
     Made::Drawing},
    {"drawing stage create labelled",
     [](Handles& h) {
         // Besides the stage and its label this takes a share of the driver. A failure after that
         // point has to give the share back, or the driver's share count in describe would read 3
         // instead of 2.
         return vexlo_drawing_stage_create_labelled(longText.data(), longText.size(), h.driver,
                                                    outAs<vexlo_drawing_stage>(h));
     },
     Made::Drawing},
    {"drawing type string",
     [](Handles& h) { return vexlo_drawing_stage_drawing_type_string(h.drawing, h.text, sizeof h.text, &h.size); },
     Made::Nothing},
    {"display state create",
     [](Handles& h) { return vexlo_display_state_create(1, 1, 1, 1, 1, 1, 1, 1, outAs<vexlo_display_state>(h)); },
     Made::Display},
    {"display state copy",
     [](Handles& h) { return vexlo_display_state_copy(h.display, outAs<vexlo_display_state>(h)); }, Made::Display},
    {"version data create", [](Handles& h) { return vexlo_version_data_create(outAs<vexlo_version_data>(h)); },
     Made::Version},
    {"version data copy",
     [](Handles& h) { return vexlo_version_data_copy(h.version, outAs<vexlo_version_data>(h)); }, Made::Version},
    {"version data assign", [](Handles& h) { return vexlo_version_data_assign(h.version, h.version); },
     Made::Nothing},
    {"version data program name",
     [](Handles& h) { return vexlo_version_data_program_name(h.version, h.text, sizeof h.text, &h.size); },
     Made::Nothing},
    {"cost property create",
     [](Handles& h) {
         return vexlo_cost_property_create(longName.data(), longName.size(), 1.0, outAs<vexlo_cost_property>(h));
     },
     Made::Property},
    {"cost property take",
     [](Handles& h) { return vexlo_cost_property_take(h.property, outAs<vexlo_cost_property>(h)); }, Made::Property},
    {"cost property clone",
     [](Handles& h) { return vexlo_cost_property_clone(h.property, outAs<vexlo_cost_property>(h)); }, Made::Property},
    {"cost property name",
     [](Handles& h) { return vexlo_cost_property_name(h.property, h.text, sizeof h.text, &h.size); }, Made::Nothing},
    {"cost property set name",
     [](Handles& h) { return vexlo_cost_property_set_name(h.property, longText.data(), longText.size()); },
     Made::Nothing},
    {"cost driver create",
     [](Handles& h) {
         return vexlo_cost_driver_enum_create(1.0, longName.data(), longName.size(), outAs<vexlo_cost_driver_enum>(h));
     },
     Made::Driver},
    {"cost driver take",
     [](Handles& h) { return vexlo_cost_driver_enum_take(h.driver, outAs<vexlo_cost_driver_enum>(h)); },
     Made::Driver},
    {"cost driver copy",
     [](Handles& h) { return vexlo_cost_driver_enum_copy(h.driver, outAs<vexlo_cost_driver_enum>(h)); },
     Made::Driver},
    {"cost driver string",
     [](Handles& h) { return vexlo_cost_driver_enum_string(h.driver, h.text, sizeof h.text, &h.size); },
     Made::Nothing},
    {"cost driver set string",
     [](Handles& h) { return vexlo_cost_driver_enum_set_string(h.driver, longText.data(), longText.size()); },
     Made::Nothing},
};

TEST(CInterfaceFaults, EveryAllocationFailureIsReportedAndChangesNothing)
{
    for (const FaultCase& c : faultCases) {
        SCOPED_TRACE(c.name);
        std::size_t failAt = 1;
        for (;; ++failAt) {
            Handles h;
            fill(h);
            if (testing::Test::HasFatalFailure())
                return;
            // A first run without faults: the call's lazily made state (Qt's, the runtime's)
            // exists before the heap is measured. Its results are undone by a fresh fixture.
            if (failAt == 1) {
                Handles warm;
                fill(warm);
                c.call(warm);
                release(warm, c.made);
            }
            const std::string before = describe(h);
            const vexlotest::HeapUse heapBefore = vexlotest::heapUse();
            int32_t status = VEXLO_OK;
            bool reached = false;
            {
                vexlotest::AllocationFaults faults(failAt);
                status = c.call(h);
                reached = faults.injected();
            }
            if (!reached) {
                EXPECT_EQ(status, VEXLO_OK) << vexlo_last_error();
                release(h, c.made);
                break;
            }
            const vexlotest::HeapUse heapAfter = vexlotest::heapUse();
            EXPECT_EQ(status, VEXLO_ERROR_NO_MEMORY) << "allocation " << failAt << ": " << vexlo_last_error();
            EXPECT_EQ(vexlo_last_error_status(), VEXLO_ERROR_NO_MEMORY);
            EXPECT_TRUE(heapAfter == heapBefore) << "allocation " << failAt << " failed and the heap went from "
                                                  << heapBefore.text() << " to " << heapAfter.text();
            EXPECT_TRUE(describe(h) == before) << "allocation " << failAt << " failed and something changed";
            release(h, Made::Nothing);
            if (testing::Test::HasFailure())
                return;
        }
        std::printf("[ faults   ] %zu allocation failure points tried (%s)\n", failAt - 1, c.name);
        EXPECT_GT(failAt, 1u) << "the call allocated nothing";
    }
}

// The longest list a call takes: PTRDIFF_MAX / sizeof(T) elements (no container counts more
// bytes than a ptrdiff_t does), or a string's or a vector's max_size(). Exactly that many go
// on to the allocation, which the injector fails as the heap would, and come back as
// VEXLO_ERROR_NO_MEMORY; one more is refused before anything is allocated, as a count no
// object can hold, naming the parameter. Either way the handles keep every value, and the
// host's array, far shorter than the count, is never read.
struct LimitCase
{
    const char* name;
    const char* function;
    const char* parameter;
    std::size_t limit;
    int32_t (*call)(Handles& h, std::size_t count);
};

template <typename T>
constexpr std::size_t elementLimit = static_cast<std::size_t>(PTRDIFF_MAX) / sizeof(T);

const int32_t someIds[4] = {1, 2, 3, 4};
const double someValues[4] = {0.5, 1.5, 2.5, 3.5};
const VEXLOR_PROCESSUNIT someUnits[1] = {{1, 2, 3, nullptr, 4, 5, 6}};
const char* const someTexts[1] = {"key"};
const size_t someSizes[1] = {3};

const LimitCase limitCases[] = {
    {"line ids", "vexlo_line_feature_set_included_feature_ids", "values", elementLimit<int32_t>,
     [](Handles& h, std::size_t n) { return vexlo_line_feature_set_included_feature_ids(h.line, someIds, n); }},
    {"line units", "vexlo_line_feature_set_processing_units", "units", elementLimit<VEXLOR_PROCESSUNIT>,
     [](Handles& h, std::size_t n) { return vexlo_line_feature_set_processing_units(h.line, someUnits, n); }},
    {"line direction", "vexlo_line_feature_set_processing_direction", "values", elementLimit<double>,
     [](Handles& h, std::size_t n) { return vexlo_line_feature_set_processing_direction(h.line, someValues, n); }},
    {"line bounding box", "vexlo_line_feature_set_bbox", "values", elementLimit<double>,
     [](Handles& h, std::size_t n) { return vexlo_line_feature_set_bbox(h.line, someValues, n); }},
    {"patch ids", "vexlo_patch_feature_set_included_feature_ids", "values", elementLimit<int32_t>,
     [](Handles& h, std::size_t n) { return vexlo_patch_feature_set_included_feature_ids(h.patch, someIds, n); }},
    {"patch trim curves", "vexlo_patch_feature_set_included_trim_curves", "values", elementLimit<int32_t>,
     [](Handles& h, std::size_t n) { return vexlo_patch_feature_set_included_trim_curves(h.patch, someIds, n); }},
    {"patch units", "vexlo_patch_feature_set_processing_units", "units", elementLimit<VEXLOR_PROCESSUNIT>,
     [](Handles& h, std::size_t n) { return vexlo_patch_feature_set_processing_units(h.patch, someUnits, n); }},
    {"patch direction", "vexlo_patch_feature_set_processing_direction", "values", elementLimit<double>,
     [](Handles& h, std::size_t n) { return vexlo_patch_feature_set_processing_direction(h.patch, someValues, n); }},
    {"patch bounding box", "vexlo_patch_feature_set_bbox", "values", elementLimit<double>,
     [](Handles& h, std::size_t n) { return vexlo_patch_feature_set_bbox(h.patch, someValues, n); }},
    {"stage tipping vector", "vexlo_stage_set_tipping_vector", "values", elementLimit<double>,
     [](Handles& h, std::size_t n) { return vexlo_stage_set_tipping_vector(h.stage, someValues, n); }},
    {"stage operation types", "vexlo_stage_set_allowed_operation_types", "count", std::vector<std::string>().max_size(),
     [](Handles& h, std::size_t n) { return vexlo_stage_set_allowed_operation_types(h.stage, someTexts, someSizes, n); }},
    {"line name", "vexlo_line_feature_set_name", "name", std::string().max_size(),
     [](Handles& h, std::size_t n) { return vexlo_line_feature_set_name(h.line, "n", n); }},
    {"stage label", "vexlo_stage_set_label", "label", std::string().max_size(),
     [](Handles& h, std::size_t n) { return vexlo_stage_set_label(h.stage, "OP", n); }},
};

TEST(CInterfaceFaults, ListsUpToTheLongestAnObjectHoldsReachTheAllocation)
{
    for (const LimitCase& c : limitCases) {
        SCOPED_TRACE(c.name);
        Handles h;
        fill(h);
        if (testing::Test::HasFatalFailure())
            return;
        const std::string before = describe(h);

        vexlo_clear_last_error();
        int32_t status = VEXLO_OK;
        std::size_t largest = 0;
        {
            vexlotest::AllocationFaults faults(1);
            status = c.call(h, c.limit);
            largest = faults.largestRequest();
        }
        EXPECT_EQ(status, VEXLO_ERROR_NO_MEMORY) << vexlo_last_error();
        EXPECT_EQ(vexlo_last_error_status(), VEXLO_ERROR_NO_MEMORY);
        EXPECT_EQ(std::string(vexlo_last_error()), std::string(c.function) + ": out of memory");
        // The list's own array, or for a deque its map of blocks: far beyond anything else.
        EXPECT_GE(largest, c.limit / 64) << "the first allocation was not the list's";
        EXPECT_TRUE(describe(h) == before) << "the limit changed something";

        vexlo_clear_last_error();
        {
            // Only the exception that carries the refusal is allocated.
            vexlotest::AllocationFaults faults;
            status = c.call(h, c.limit + 1);
            largest = faults.largestRequest();
        }
        EXPECT_EQ(status, VEXLO_ERROR_INVALID_ARGUMENT) << vexlo_last_error();
        EXPECT_EQ(vexlo_last_error_status(), VEXLO_ERROR_INVALID_ARGUMENT);
        EXPECT_EQ(std::string(vexlo_last_error()),
                  std::string(c.function) + ": a count or length no object can hold (" + c.parameter + ")");
        EXPECT_LT(largest, std::size_t{4096}) << "one beyond the limit was allocated for";
        EXPECT_TRUE(describe(h) == before) << "one beyond the limit changed something";
        release(h, Made::Nothing);
    }
}

} // namespace
