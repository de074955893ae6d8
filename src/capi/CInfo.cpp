// The C interface of the display state, the version data and the library's own version.
// Needs no Qt.

#include <VEXLOUtils/DisplayState.h>
#include <VEXLOUtils/VersionData.h>

#include "capi/Conversions_p.h"

#include <memory>

using namespace VEXLOUtils::capi;
using VEXLOUtils::VersionData;

// Gives C callers opaque handles on DisplayState and VersionData, plus the library's version as
// plain return values. Functions that work on a handle return an int32_t status and pass their own
// exported name to a helper along with the handle or a lambda. Display questions go through get
// and display changes through set, while the texts of the version data go through text; all three
// run their work inside call. A handle starts in a create or copy function and ends in the
// matching destroy, and assign overwrites the content of an existing one. The assertion stops the
// build if the version in the C header and the project's version differ in any of the three parts.
static_assert(VEXLO_C_VERSION_MAJOR == VEXLO_PROJECT_VERSION_MAJOR && VEXLO_C_VERSION_MINOR == VEXLO_PROJECT_VERSION_MINOR
                  && VEXLO_C_VERSION_PATCH == VEXLO_PROJECT_VERSION_PATCH,
              "the C header's version is the library's");

// Eight integers: held in place, and assigned without any failure.
struct vexlo_display_state : Handle<HandleKind::DisplayState, DisplayState>
{
    using Handle::Handle;
};

// Five texts, whose assignment may run out of memory half way: held by pointer, so that an
// assignment swaps in a complete copy.
struct vexlo_version_data : Handle<HandleKind::VersionData, std::unique_ptr<VersionData>>
{
    using Handle::Handle;
};

namespace {

DisplayState& stateOf(const vexlo_display_state* handle, const char* parameter = "state")
{
    return const_cast<DisplayState&>(checked(handle, parameter).value);
}

// DisplayState's questions are not const, though they change nothing.
template <typename Read>
int32_t get(const char* name, const vexlo_display_state* handle, int32_t* out, Read read)
{
    // The argument is evaluated before valueOut starts, so the handle is checked and read first,
    // and out is dealt with only afterwards. What valueOut returns becomes the lambda's status.
    return call(name, [&] { return valueOut(out, read(stateOf(handle))); });
}

// Takes a non-const handle on purpose: stateOf would accept a const one and still give write
// access, so this signature is what keeps a const handle from being changed. VEXLO_OK means that
// write returned normally; a result of write itself is not looked at.
template <typename Write>
int32_t set(const char* name, vexlo_display_state* handle, Write write)
{
    return call(name, [&] {
        write(stateOf(handle));
        return VEXLO_OK;
    });
}

// Order of work: the handle is checked, then size, and only then is the text read and passed to
// textOut. Buffer and capacity go on to textOut without a check here.
template <typename Read>
int32_t text(const char* name, const vexlo_version_data* handle, char* buffer, size_t capacity, size_t* size,
             Read read)
{
    return call(name, [&] {
        // No const_cast is needed, unlike in stateOf, because a const unique_ptr still gives a
        // non-const object. The pointer is not tested: create and copy fill it with make_unique,
        // and assign swaps in another filled one.
        VersionData& data = *checked(handle, "data").value;
        required(size, "size");
        return textOut(read(data), buffer, capacity, size);
    });
}

} // namespace

extern "C" {

// The returned number is the version itself, not a status, and no handle is needed to ask for it.
int32_t VEXLO_CALL vexlo_version(void)
{
    return VEXLO_C_VERSION;
}

const char* VEXLO_CALL vexlo_version_string(void)
{
    return VEXLO_C_VERSION_STRING;
}

// ---- Display state -----------------------------------------------------------------------

int32_t VEXLO_CALL vexlo_display_state_create(int32_t press_direction, int32_t press_origin, int32_t cam_directions,
                                              int32_t process_flow_direction, int32_t features, int32_t all_ops,
                                              int32_t colour_style, int32_t label_show, vexlo_display_state** out)
{
    // The eight values reach the constructor unchanged and in the same order. They all have the
    // same type, so the compiler would not notice two of them being swapped.
    return create("vexlo_display_state_create", out, [&] {
        return new vexlo_display_state(DisplayState(press_direction, press_origin, cam_directions,
                                                    process_flow_direction, features, all_ops, colour_style,
                                                    label_show));
    });
}

int32_t VEXLO_CALL vexlo_display_state_copy(const vexlo_display_state* state, vexlo_display_state** out)
{
    // The new handle holds its own eight integers, so later changes to one state do not show in
    // the other, and each handle needs its own destroy.
    return create("vexlo_display_state_copy", out, [&] { return new vexlo_display_state(stateOf(state)); });
}

int32_t VEXLO_CALL vexlo_display_state_assign(vexlo_display_state* target, const vexlo_display_state* source)
{
    return call("vexlo_display_state_assign", [&] {
        DisplayState& to = stateOf(target, "target");
        to = checked(source, "source").value;
        return VEXLO_OK;
    });
}

int32_t VEXLO_CALL vexlo_display_state_destroy(vexlo_display_state* state)
{
    return destroy(state, "vexlo_display_state_destroy", "state");
}

int32_t VEXLO_CALL vexlo_display_state_is_display_press_direction(const vexlo_display_state* state, int32_t* out)
{
    // The name is a plain string that the compiler does not compare with the function, so a
    // renamed or copied function needs it changed by hand.
    return get("vexlo_display_state_is_display_press_direction", state, out,
               [](DisplayState& s) { return flagOut(s.isDisplayPressDirection()); });
}

int32_t VEXLO_CALL vexlo_display_state_is_display_press_origin(const vexlo_display_state* state, int32_t* out)
{
    return get("vexlo_display_state_is_display_press_origin", state, out,
               [](DisplayState& s) { return flagOut(s.isDisplayPressOrigin()); });
}

int32_t VEXLO_CALL vexlo_display_state_is_display_cam_directions(const vexlo_display_state* state, int32_t* out)
{
    return get("vexlo_display_state_is_display_cam_directions", state, out,
               [](DisplayState& s) { return flagOut(s.isDisplayCamDirections()); });
}

int32_t VEXLO_CALL vexlo_display_state_is_display_process_flow_direction_x(const vexlo_display_state* state,
                                                                           int32_t* out)
{
    // Only x has a yes or no question here, whereas the matching setter takes the direction as a
    // number.
    return get("vexlo_display_state_is_display_process_flow_direction_x", state, out,
               [](DisplayState& s) { return flagOut(s.isDisplayProcessFlowDirectionX()); });
}

int32_t VEXLO_CALL vexlo_display_state_is_display_features(const vexlo_display_state* state, int32_t* out)
{
    return get("vexlo_display_state_is_display_features", state, out,
               [](DisplayState& s) { return flagOut(s.isDisplayFeatures()); });
}

int32_t VEXLO_CALL vexlo_display_state_show_press_dir(const vexlo_display_state* state, int32_t* out)
{
    // The show questions skip flagOut and hand on the getter's own value, which need not be
    // limited to a yes or no.
    return get("vexlo_display_state_show_press_dir", state, out, [](DisplayState& s) { return s.getShowPressDir(); });
}

int32_t VEXLO_CALL vexlo_display_state_show_press_origin(const vexlo_display_state* state, int32_t* out)
{
    return get("vexlo_display_state_show_press_origin", state, out,
               [](DisplayState& s) { return s.getShowPressOrigin(); });
}

int32_t VEXLO_CALL vexlo_display_state_show_process_dir(const vexlo_display_state* state, int32_t* out)
{
    return get("vexlo_display_state_show_process_dir", state, out,
               [](DisplayState& s) { return s.getShowProcessDir(); });
}

int32_t VEXLO_CALL vexlo_display_state_show_cam_dir(const vexlo_display_state* state, int32_t* out)
{
    return get("vexlo_display_state_show_cam_dir", state, out, [](DisplayState& s) { return s.getShowCamDir(); });
}

int32_t VEXLO_CALL vexlo_display_state_show_features(const vexlo_display_state* state, int32_t* out)
{
    return get("vexlo_display_state_show_features", state, out, [](DisplayState& s) { return s.getShowFeatures(); });
}

int32_t VEXLO_CALL vexlo_display_state_display_all_ops(const vexlo_display_state* state, int32_t* out)
{
    return get("vexlo_display_state_display_all_ops", state, out,
               [](DisplayState& s) { return s.getDisplayAllOPs(); });
}

int32_t VEXLO_CALL vexlo_display_state_colour_style(const vexlo_display_state* state, int32_t* out)
{
    return get("vexlo_display_state_colour_style", state, out, [](DisplayState& s) { return s.getColourStyle(); });
}

int32_t VEXLO_CALL vexlo_display_state_label_show(const vexlo_display_state* state, int32_t* out)
{
    // Handled like the show values and not like the flags: the result goes out without flagOut,
    // although the getter's name starts with "is".
    return get("vexlo_display_state_label_show", state, out, [](DisplayState& s) { return s.isLabelShow(); });
}

int32_t VEXLO_CALL vexlo_display_state_set_display_press_direction(vexlo_display_state* state, int32_t show)
{
    // Any non-zero number counts as true, so 1, 2 and -1 all switch the display on and 0 switches
    // it off. The other setters treat their flag in the same way.
    return set("vexlo_display_state_set_display_press_direction", state,
               [&](DisplayState& s) { s.setDisplayPressDirection(show != 0); });
}

int32_t VEXLO_CALL vexlo_display_state_set_display_press_origin(vexlo_display_state* state, int32_t show)
{
    return set("vexlo_display_state_set_display_press_origin", state,
               [&](DisplayState& s) { s.setDisplayPressOrigin(show != 0); });
}

int32_t VEXLO_CALL vexlo_display_state_set_display_cam_directions(vexlo_display_state* state, int32_t show)
{
    return set("vexlo_display_state_set_display_cam_directions", state,
               [&](DisplayState& s) { s.setDisplayCamDirections(show != 0); });
}

int32_t VEXLO_CALL vexlo_display_state_set_display_features(vexlo_display_state* state, int32_t show)
{
    return set("vexlo_display_state_set_display_features", state,
               [&](DisplayState& s) { s.setDisplayFeatures(show != 0); });
}

int32_t VEXLO_CALL vexlo_display_state_set_display_all_ops(vexlo_display_state* state, int32_t show)
{
    return set("vexlo_display_state_set_display_all_ops", state,
               [&](DisplayState& s) { s.setDisplayAllOPs(show != 0); });
}

int32_t VEXLO_CALL vexlo_display_state_set_colour_style(vexlo_display_state* state, int32_t on)
{
    // Narrower than create: a colour style of 3 given to create reaches the constructor as 3,
    // while 3 given here arrives as true.
    return set("vexlo_display_state_set_colour_style", state, [&](DisplayState& s) { s.setColourStyle(on != 0); });
}

int32_t VEXLO_CALL vexlo_display_state_set_label_enabled(vexlo_display_state* state, int32_t show)
{
    return set("vexlo_display_state_set_label_enabled", state,
               [&](DisplayState& s) { s.setLabelEnabled(show != 0); });
}

int32_t VEXLO_CALL vexlo_display_state_set_display_process_flow_direction(vexlo_display_state* state,
                                                                          int32_t direction, int32_t show)
{
    // Only show is reduced to a bool; direction is passed on as a number with no range check in
    // this layer. The setter's outcome is not examined, so VEXLO_OK says only that it returned
    // normally.
    return set("vexlo_display_state_set_display_process_flow_direction", state,
               [&](DisplayState& s) { s.setDisplayProcessFlowDirection(static_cast<int>(direction), show != 0); });
}

// ---- Version data ------------------------------------------------------------------------

int32_t VEXLO_CALL vexlo_version_data_create(vexlo_version_data** out)
{
    // Two allocations take place, the data and the handle around it. If the handle cannot be
    // allocated, the unique_ptr frees the data again.
    return create("vexlo_version_data_create", out,
                  [] { return new vexlo_version_data(std::make_unique<VersionData>()); });
}

int32_t VEXLO_CALL vexlo_version_data_copy(const vexlo_version_data* data, vexlo_version_data** out)
{
    return create("vexlo_version_data_copy", out, [&] {
        // A unique_ptr cannot be copied, so the VersionData behind it is copied into a new one,
        // and the two handles share nothing.
        return new vexlo_version_data(std::make_unique<VersionData>(*checked(data, "data").value));
    });
}

int32_t VEXLO_CALL vexlo_version_data_assign(vexlo_version_data* target, const vexlo_version_data* source)
{
    return call("vexlo_version_data_assign", [&] {
        vexlo_version_data& to = checked(target, "target");
        // Copying is the step that can fail, so it is finished before the target is touched. If
        // the third of the five texts ran out of memory, the first two would exist only in the
        // unfinished copy and the target would keep all its old ones. Assigning a handle to itself
        // also works, as it swaps in a copy of its own data.
        auto fresh = std::make_unique<VersionData>(*checked(source, "source").value);
        // The swap cannot fail. Afterwards fresh owns the old data and frees it when the lambda
        // ends.
        to.value.swap(fresh);
        return VEXLO_OK;
    });
}

int32_t VEXLO_CALL vexlo_version_data_destroy(vexlo_version_data* data)
{
    return destroy(data, "vexlo_version_data_destroy", "data");
}

int32_t VEXLO_CALL vexlo_version_data_program_name(const vexlo_version_data* data, char* buffer, size_t capacity,
                                                   size_t* size)
{
    // The lambda returns the text by value, even if the getter were to return a reference. That
    // temporary lives until textOut has returned, so textOut can read it throughout. The other
    // four texts take the same path.
    return text("vexlo_version_data_program_name", data, buffer, capacity, size,
                [](VersionData& d) { return d.getProgramName(); });
}

int32_t VEXLO_CALL vexlo_version_data_current_package(const vexlo_version_data* data, char* buffer,
                                                      size_t capacity, size_t* size)
{
    return text("vexlo_version_data_current_package", data, buffer, capacity, size,
                [](VersionData& d) { return d.getCurrentPackage(); });
}

int32_t VEXLO_CALL vexlo_version_data_revision(const vexlo_version_data* data, char* buffer, size_t capacity,
                                               size_t* size)
{
    return text("vexlo_version_data_revision", data, buffer, capacity, size,
                [](VersionData& d) { return d.getRevision(); });
}

int32_t VEXLO_CALL vexlo_version_data_compile_date(const vexlo_version_data* data, char* buffer, size_t capacity,
                                                   size_t* size)
{
    return text("vexlo_version_data_compile_date", data, buffer, capacity, size,
                [](VersionData& d) { return d.getCompileDate(); });
}

int32_t VEXLO_CALL vexlo_version_data_compile_time(const vexlo_version_data* data, char* buffer, size_t capacity,
                                                   size_t* size)
{
    return text("vexlo_version_data_compile_time", data, buffer, capacity, size,
                [](VersionData& d) { return d.getCompileTime(); });
}

} // extern "C"
