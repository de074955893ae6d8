// The C interface of stages and drawing stages.

#include <VEXLOUtils/DrawingStage.h>
#include <VEXLOUtils/Stage.h>

#include "capi/CostHandles_p.h"
#include "stages/StageMembers_p.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <numeric>

using namespace VEXLOUtils;
using namespace VEXLOUtils::capi;
using Members = VEXLOUtils::detail::MemberAccess<Stage>;

// A stage handle holds a share of its stage, as clone() and copyTo() deal in shares; a
// drawing stage's handle is a stage handle with the drawing stage's tag, so that every stage
// call takes it.
struct vexlo_stage : Handle<HandleKind::Stage, boost::shared_ptr<Stage>>
{
    using Handle::Handle;
    // Hides Handle::accepts. checked() picks the accepts of the handle's static type, so a
    // vexlo_stage pointer passes with either tag, while a vexlo_drawing_stage pointer passes only
    // with the drawing stage's own.
    static bool accepts(HandleKind tag) noexcept
    {
        return tag == HandleKind::Stage || tag == HandleKind::DrawingStage;
    }
};

// Handles have no virtual functions: the kind tag has to stay at the handle's address, where
// kindOf reads it, and a vtable pointer would usually take that place. The price is that a handle
// must be deleted as the type it was created with.
struct vexlo_drawing_stage : vexlo_stage
{
    // Passing the tag overrides the default HandleKind::Stage of the inherited constructor. The
    // share converts to one of the base class but keeps the deleter made for the DrawingStage, so
    // the last share destroys the whole object.
    explicit vexlo_drawing_stage(boost::shared_ptr<DrawingStage> stage)
        : vexlo_stage(std::move(stage), HandleKind::DrawingStage)
    {
    }
    static bool accepts(HandleKind tag) noexcept { return tag == HandleKind::DrawingStage; }

    // The unchecked downcast relies on the constructor, which takes nothing but a share of a
    // DrawingStage. Storing a plain Stage in value would make it undefined behaviour.
    DrawingStage& drawingStage() const { return static_cast<DrawingStage&>(*value); }
};

namespace {

// Gives a mutable stage even from a const handle, because the constness of a shared_ptr does not
// extend to its object. The readers can therefore call Stage getters whether or not those are
// const.
Stage& stageOf(const vexlo_stage* handle)
{
    return *checked(handle, "stage").value;
}

DrawingStage& drawingStageOf(const vexlo_drawing_stage* handle)
{
    return checked(handle, "stage").drawingStage();
}

// Runs `write` on the stage.
template <typename Write>
int32_t set(const char* name, vexlo_stage* handle, Write write)
{
    // The handle is checked before `write` runs, and the host's arguments are converted inside
    // `write`. With both a null stage and a bad text, the status and last error are therefore
    // about "stage".
    return call(name, [&] {
        write(stageOf(handle));
        return VEXLO_OK;
    });
}

template <typename T, typename Read>
int32_t get(const char* name, const vexlo_stage* handle, T* out, Read read)
{
    // The value is read before valueOut checks `out`, so a bad handle is reported ahead of a null
    // `out`.
    return call(name, [&] { return valueOut(out, read(stageOf(handle))); });
}

template <typename Read>
int32_t text(const char* name, const vexlo_stage* handle, char* buffer, size_t capacity, size_t* size, Read read)
{
    // Whatever `read` returns lives until textOut has finished, so the view that textOut takes
    // stays valid for a reference and for a temporary string alike.
    return call(name, [&] { return textOut(read(stageOf(handle)), buffer, capacity, size); });
}

// The index as a position in a list of `count` entries; outside it, the status.
std::size_t position(int32_t index, int count)
{
    // With a count of 3, indexes 0 to 2 pass while -1 and 3 throw; an empty list refuses every
    // index. The test for negative values must come before the cast, which would turn -1 into a
    // huge position.
    if (index < 0 || index >= count)
        throw Failure{VEXLO_ERROR_INDEX_OUT_OF_RANGE, "index"};
    return static_cast<std::size_t>(index);
}

} // namespace

extern "C" {

// ---- Stage -------------------------------------------------------------------------------

int32_t VEXLO_CALL vexlo_stage_create(vexlo_stage** out)
{
    // create() checks `out` first and assigns it only after the lambda has returned. If allocating
    // the handle fails, the share just made is dropped with its stage and `*out` keeps its old
    // value.
    return create("vexlo_stage_create", out, [] { return new vexlo_stage(boost::make_shared<Stage>()); });
}

int32_t VEXLO_CALL vexlo_stage_create_labelled(const char* label, size_t label_size, vexlo_stage** out)
{
    return create("vexlo_stage_create_labelled", out, [&] {
        return new vexlo_stage(boost::make_shared<Stage>(stringIn(label, label_size, "label")));
    });
}

int32_t VEXLO_CALL vexlo_stage_destroy(vexlo_stage* stage)
{
    // The shared destroy() deletes by the pointer's static type, which does not fit here: a
    // vexlo_stage pointer may refer to a vexlo_drawing_stage. The tag decides which type to
    // delete.
    return call("vexlo_stage_destroy", [&] {
        if (!stage)
            return VEXLO_OK;
        vexlo_stage& handle = checked(stage, "stage");
        // Read before the next line overwrites the tag; the other way round, every handle would be
        // deleted as a plain stage.
        const bool drawing = handle.kind == HandleKind::DrawingStage;
        handle.kind = HandleKind::Released;
        if (drawing)
            delete static_cast<vexlo_drawing_stage*>(stage);
        else
            delete stage;
        return VEXLO_OK;
    });
}

int32_t VEXLO_CALL vexlo_stage_clone(const vexlo_stage* stage, vexlo_stage** out)
{
    // The new handle gets the default Stage tag, so vexlo_stage_as_drawing_stage gives null for a
    // clone, even when the source was a drawing stage.
    return create("vexlo_stage_clone", out, [&] { return new vexlo_stage(stageOf(stage).clone()); });
}

int32_t VEXLO_CALL vexlo_stage_copy_to(const vexlo_stage* stage, vexlo_stage* target)
{
    return call("vexlo_stage_copy_to", [&] {
        const Stage& source = stageOf(stage);
        // copyTo receives the target's share itself, not a reference to the stage. The source was
        // checked first, so two bad handles are reported as "stage", not "target".
        source.copyTo(checked(target, "target").value);
        return VEXLO_OK;
    });
}

// Works outside call(), so a refusal shows only as null and leaves the last error alone. The
// result is the same handle under another type, not a further share: destroy it once, through
// either pointer.
vexlo_drawing_stage* VEXLO_CALL vexlo_stage_as_drawing_stage(vexlo_stage* stage)
{
    // The null test must come first, because kindOf copies bytes from the address it is given.
    if (!stage || kindOf(stage) != HandleKind::DrawingStage)
        return nullptr;
    return static_cast<vexlo_drawing_stage*>(stage);
}

int32_t VEXLO_CALL vexlo_stage_label(const vexlo_stage* stage, char* buffer, size_t capacity, size_t* size)
{
    return text("vexlo_stage_label", stage, buffer, capacity, size, Members::label);
}

int32_t VEXLO_CALL vexlo_stage_set_label(vexlo_stage* stage, const char* label, size_t size)
{
    // The string is complete before setLabel is entered, so a null pointer with a nonzero size, or
    // a lack of memory for the copy, leaves the stage as it was.
    return set("vexlo_stage_set_label", stage,
               [&](Stage& object) { object.setLabel(stringIn(label, size, "label")); });
}

int32_t VEXLO_CALL vexlo_stage_stage_id(const vexlo_stage* stage, int32_t* out)
{
    return get("vexlo_stage_stage_id", stage, out, [](Stage& object) { return object.getStageID(); });
}

int32_t VEXLO_CALL vexlo_stage_set_stage_id(vexlo_stage* stage, int32_t id)
{
    // Capturing by reference is enough in these setters: set() runs the lambda before it returns
    // and keeps no copy.
    return set("vexlo_stage_set_stage_id", stage, [&](Stage& object) { object.setStageID(id); });
}

int32_t VEXLO_CALL vexlo_stage_stage_type(const vexlo_stage* stage, int32_t* out)
{
    return get("vexlo_stage_stage_type", stage, out, [](Stage& object) { return object.getStageType(); });
}

int32_t VEXLO_CALL vexlo_stage_set_stage_type(vexlo_stage* stage, int32_t type)
{
    // The cast selects the numeric overload of setStageType; the key call below reaches the text
    // overload by passing a std::string.
    return set("vexlo_stage_set_stage_type", stage, [&](Stage& object) { object.setStageType(static_cast<int>(type)); });
}

int32_t VEXLO_CALL vexlo_stage_set_stage_type_key(vexlo_stage* stage, const char* key, size_t size)
{
    return set("vexlo_stage_set_stage_type_key", stage,
               [&](Stage& object) { object.setStageType(stringIn(key, size, "key")); });
}

int32_t VEXLO_CALL vexlo_stage_type_string(const vexlo_stage* stage, char* buffer, size_t capacity, size_t* size)
{
    return text("vexlo_stage_type_string", stage, buffer, capacity, size, Members::typeString);
}

int32_t VEXLO_CALL vexlo_stage_set_type_string(vexlo_stage* stage, const char* text, size_t size)
{
    // Inside this function the parameter `text` hides the helper template of that name, which a
    // setter does not need.
    return set("vexlo_stage_set_type_string", stage,
               [&](Stage& object) { object.setTypeString(stringIn(text, size, "text")); });
}

int32_t VEXLO_CALL vexlo_stage_description(const vexlo_stage* stage, char* buffer, size_t capacity, size_t* size)
{
    return text("vexlo_stage_description", stage, buffer, capacity, size, Members::description);
}

int32_t VEXLO_CALL vexlo_stage_set_description(vexlo_stage* stage, const char* text, size_t size)
{
    return set("vexlo_stage_set_description", stage, [&](Stage& object) {
        std::string description = stringIn(text, size, "text");
        object.setDescription(description);
    });
}

int32_t VEXLO_CALL vexlo_stage_tipping_vector(const vexlo_stage* stage, double* values, size_t capacity,
                                              size_t* count)
{
    // Capacity and count are in doubles, not bytes. For a list of six values, a capacity of 5 sets
    // `*count` to 6, writes no value and gives VEXLO_ERROR_BUFFER_TOO_SMALL.
    return call("vexlo_stage_tipping_vector",
                [&] { return listOut(Members::tippingVector(stageOf(stage)), values, capacity, count); });
}

int32_t VEXLO_CALL vexlo_stage_set_tipping_vector(vexlo_stage* stage, const double* values, size_t count)
{
    return set("vexlo_stage_set_tipping_vector", stage, [&](Stage& object) {
        // A count of 0 gives a pair of null pointers, an empty range, so the assign below clears
        // the list. A null array with a nonzero count throws before the stage is touched.
        const Range<double> tipping = rangeIn(values, count, "values");
        Members::assignTippingVector(object, tipping.first, tipping.last);
    });
}

int32_t VEXLO_CALL vexlo_stage_tool_length(const vexlo_stage* stage, double* out)
{
    return get("vexlo_stage_tool_length", stage, out, [](Stage& object) { return object.getToolLength(); });
}

int32_t VEXLO_CALL vexlo_stage_set_tool_length(vexlo_stage* stage, double length)
{
    return set("vexlo_stage_set_tool_length", stage, [&](Stage& object) { object.setToolLength(length); });
}

int32_t VEXLO_CALL vexlo_stage_tool_height(const vexlo_stage* stage, double* out)
{
    return get("vexlo_stage_tool_height", stage, out, [](Stage& object) { return object.getToolHeight(); });
}

int32_t VEXLO_CALL vexlo_stage_set_tool_height(vexlo_stage* stage, double height)
{
    return set("vexlo_stage_set_tool_height", stage, [&](Stage& object) { object.setToolHeight(height); });
}

int32_t VEXLO_CALL vexlo_stage_tool_width(const vexlo_stage* stage, double* out)
{
    return get("vexlo_stage_tool_width", stage, out, [](Stage& object) { return object.getToolWidth(); });
}

int32_t VEXLO_CALL vexlo_stage_set_tool_width(vexlo_stage* stage, double width)
{
    return set("vexlo_stage_set_tool_width", stage, [&](Stage& object) { object.setToolWidth(width); });
}

int32_t VEXLO_CALL vexlo_stage_allowed_operation_types(const vexlo_stage* stage, char* bytes, size_t bytes_capacity,
                                                       size_t* bytes_size, size_t* sizes, size_t sizes_capacity,
                                                       size_t* count)
{
    // Two buffers must succeed or fail together, so this call does the work of roomFor itself. For
    // the types "DRAW" and "FORM2" it reports 9 bytes and 2 entries, and writes "DRAWFORM2" and
    // the sizes 4 and 5.
    return call("vexlo_stage_allowed_operation_types", [&] {
        const std::vector<std::string>& types = Members::allowedOperationTypes(stageOf(stage));
        // The initial value sets the type of the sum; a plain 0 would add the sizes up in an int.
        const std::size_t total = std::accumulate(types.begin(), types.end(), std::size_t(0),
                                                  [](std::size_t sum, const std::string& type) { return sum + type.size(); });
        // Both parts are checked, and both sizes reported, before either is written.
        size_t& reportedBytes = required(bytes_size, "bytes_size");
        size_t& reportedCount = required(count, "count");
        if (!bytes && bytes_capacity != 0)
            throw Failure{VEXLO_ERROR_NULL_ARGUMENT, "bytes"};
        if (!sizes && sizes_capacity != 0)
            throw Failure{VEXLO_ERROR_NULL_ARGUMENT, "sizes"};
        // Reported before the capacities are compared, so a host whose buffers are too small
        // learns both sizes from one failed call.
        reportedBytes = total;
        reportedCount = types.size();
        if (!bytes && !sizes)
            return VEXLO_OK;
        // These two tests also cover a call with just one null buffer, whose capacity is 0 by now:
        // it passes only if that part needs no room. Two empty texts need 0 bytes but 2 sizes, so
        // only `bytes` may be null then.
        if (bytes_capacity < total)
            throw Failure{VEXLO_ERROR_BUFFER_TOO_SMALL, "bytes"};
        if (sizes_capacity < types.size())
            throw Failure{VEXLO_ERROR_BUFFER_TOO_SMALL, "sizes"};
        char* next = bytes;
        for (std::size_t i = 0; i < types.size(); ++i) {
            // std::copy returns the position after the last byte written, where the next text
            // starts: offsets 0, 4 and 9 in the example above. Only the sizes tell the host where
            // one text ends.
            next = std::copy(types[i].begin(), types[i].end(), next);
            sizes[i] = types[i].size();
        }
        return VEXLO_OK;
    });
}

int32_t VEXLO_CALL vexlo_stage_set_allowed_operation_types(vexlo_stage* stage, const char* const* texts,
                                                           const size_t* sizes, size_t count)
{
    return set("vexlo_stage_set_allowed_operation_types", stage, [&](Stage& object) {
        std::vector<std::string> types;
        // With a count of 0 both arrays may be null, and the swap below then empties the stage's
        // list.
        if (count != 0) {
            required(texts, "texts");
            required(sizes, "sizes");
            // Tested here because reserve would throw std::length_error for such a count, which
            // call() reports as VEXLO_ERROR_LIST_TOO_LONG instead of an invalid argument.
            if (count > types.max_size())
                throw Failure{VEXLO_ERROR_INVALID_ARGUMENT, "count"};
            types.reserve(count);
            // An entry may be null if its size is 0 and becomes an empty text. If a later entry
            // fails, only the local list is lost.
            for (std::size_t i = 0; i < count; ++i)
                types.push_back(stringIn(texts[i], sizes[i], "texts"));
        }
        // The last step, and one that cannot throw: the stage gets the finished list, and the old
        // one is freed with `types` when the lambda ends.
        Members::swapAllowedOperationTypes(object, types);
    });
}

int32_t VEXLO_CALL vexlo_stage_is_allowed_operation_type(const vexlo_stage* stage, const char* name, size_t size,
                                                         int32_t* out)
{
    return call("vexlo_stage_is_allowed_operation_type", [&] {
        Stage& object = stageOf(stage);
        // Checked ahead of the name, so a null `out` is reported first and no search is made for a
        // result that has nowhere to go.
        required(out, "out");
        // A view of the host's own bytes, used only during this call. An empty name is valid and
        // matches only an empty entry.
        const std::string_view wanted = textIn(name, size, "name");
        const std::vector<std::string>& types = Members::allowedOperationTypes(object);
        // isAllowedOperationType takes a std::string; comparing in place needs no copy of the name.
        return valueOut(out, flagOut(std::find(types.begin(), types.end(), wanted) != types.end()));
    });
}

int32_t VEXLO_CALL vexlo_stage_add_cost_property(vexlo_stage* stage, const vexlo_cost_property* property)
{
    // shareOf runs before AddCostProperty is entered, so a handle of another kind is refused with
    // the list unchanged.
    return set("vexlo_stage_add_cost_property", stage,
               [&](Stage& object) { object.AddCostProperty(shareOf(property, "property")); });
}

int32_t VEXLO_CALL vexlo_stage_cost_property_count(const vexlo_stage* stage, int32_t* out)
{
    return get("vexlo_stage_cost_property_count", stage, out, [](Stage& object) { return object.CostPropertyCount(); });
}

int32_t VEXLO_CALL vexlo_stage_cost_property_at(const vexlo_stage* stage, int32_t index, vexlo_cost_property** out)
{
    // Uses call() rather than create(), because a bad index has to write null to `*out`, while
    // create() leaves it untouched on failure.
    return call("vexlo_stage_cost_property_at", [&] {
        const Stage& object = stageOf(stage);
        vexlo_cost_property*& result = required(out, "out");
        if (index < 0 || index >= object.CostPropertyCount()) {
            result = nullptr;
            throw Failure{VEXLO_ERROR_INDEX_OUT_OF_RANGE, "index"};
        }
        boost::shared_ptr<VEXLOData::CostProperty> entry = object.CostPropertyAt(index);
        // The handle takes over the share held in `entry`, so the property outlives the stage for
        // as long as the host keeps the handle. If the allocation throws, `*out` is not assigned.
        result = entry ? new vexlo_cost_property(std::move(entry)) : nullptr;
        return VEXLO_OK;
    });
}

int32_t VEXLO_CALL vexlo_stage_set_cost_property_at(vexlo_stage* stage, int32_t index,
                                                    const vexlo_cost_property* property)
{
    return set("vexlo_stage_set_cost_property_at", stage, [&](Stage& object) {
        // Taken before the index is looked at, so a property handle of another kind is reported
        // ahead of a bad index.
        boost::shared_ptr<VEXLOData::CostProperty> share = shareOf(property, "property");
        // position() throws before SetCostPropertyAt is entered. Its result is below an int count,
        // so the cast back to int loses nothing.
        object.SetCostPropertyAt(static_cast<int>(position(index, object.CostPropertyCount())), std::move(share));
    });
}

// ---- Drawing stage -----------------------------------------------------------------------

int32_t VEXLO_CALL vexlo_drawing_stage_create(vexlo_drawing_stage** out)
{
    return create("vexlo_drawing_stage_create", out,
                  [] { return new vexlo_drawing_stage(boost::make_shared<DrawingStage>()); });
}

int32_t VEXLO_CALL vexlo_drawing_stage_create_labelled(const char* label, size_t label_size,
                                                       const vexlo_cost_driver_enum* drawing_type,
                                                       vexlo_drawing_stage** out)
{
    return create("vexlo_drawing_stage_create_labelled", out, [&] {
        // Taken before the label is converted, so a wrong drawing type is reported first. The
        // moved share passes to the stage without a further copy.
        boost::shared_ptr<VEXLOData::CostDriverEnum> share = shareOf(drawing_type, "drawing_type");
        return new vexlo_drawing_stage(
            boost::make_shared<DrawingStage>(stringIn(label, label_size, "label"), std::move(share)));
    });
}

int32_t VEXLO_CALL vexlo_drawing_stage_destroy(vexlo_drawing_stage* stage)
{
    return destroy(stage, "vexlo_drawing_stage_destroy", "stage");
}

vexlo_stage* VEXLO_CALL vexlo_drawing_stage_as_stage(vexlo_drawing_stage* stage)
{
    if (!stage || kindOf(stage) != HandleKind::DrawingStage)
        return nullptr;
    // An implicit upcast of the same handle, with no new share taken. Destroying it through
    // vexlo_stage_destroy also ends the drawing stage pointer.
    return stage;
}

int32_t VEXLO_CALL vexlo_drawing_stage_drawing_type_value(vexlo_drawing_stage* stage, double* out)
{
    return call("vexlo_drawing_stage_drawing_type_value",
                [&] { return valueOut(out, drawingStageOf(stage).DrawingTypeValue()); });
}

int32_t VEXLO_CALL vexlo_drawing_stage_drawing_type_string(vexlo_drawing_stage* stage, char* buffer, size_t capacity,
                                                           size_t* size)
{
    return call("vexlo_drawing_stage_drawing_type_string", [&] {
        DrawingStage& object = drawingStageOf(stage);
        // textOut checks `size` as well, but only after DrawingTypeString has run; this refuses a
        // null one before the text is fetched.
        required(size, "size");
        return textOut(object.DrawingTypeString(), buffer, capacity, size);
    });
}

int32_t VEXLO_CALL vexlo_drawing_stage_set_drawing_type(vexlo_drawing_stage* stage,
                                                        const vexlo_cost_driver_enum* drawing_type)
{
    return call("vexlo_drawing_stage_set_drawing_type", [&] {
        DrawingStage& object = drawingStageOf(stage);
        // The stage shares the driver with the host's handle instead of copying it, so the host
        // may release its handle afterwards. A handle of another kind throws before the old
        // drawing type is replaced.
        object.SetDrawingType(shareOf(drawing_type, "drawing_type"));
        return VEXLO_OK;
    });
}

} // extern "C"
