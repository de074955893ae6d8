// The C interface of the record and the two feature classes. Needs no Qt.

#include <VEXLOUtils/LINEFEATURE.h>
#include <VEXLOUtils/PATCHFEATURE.h>

#include "capi/Conversions_p.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <memory>

namespace VEXLOUtils::detail {

// Both feature classes name their members alike: this reads their lists and name in place
// and swaps in a complete new direction.
template <typename Feature>
struct MemberAccess
{
    // The scalar getters of both classes are plain reads of their members, out of line: read
    // here, the member costs a C host one call into the library instead of two.
    static VEXLOR_FEATURE_TYPES type(const Feature& feature) { return feature.m_type; }
    static int fid(const Feature& feature) { return feature.m_fid; }
    static double area(const Feature& feature) { return feature.m_area; }
    static int tipGroup(const Feature& feature) { return feature.m_tipGroup; }
    static double length(const Feature& feature) { return feature.m_length; }
    static bool cutableFromZ(const Feature& feature) { return feature.m_cutableFromZ; }
    static double cutLength(const Feature& feature) { return feature.m_cutLength; }
    static double formLength(const Feature& feature) { return feature.m_formLength; }
    static const std::string& name(const Feature& feature) { return feature.m_name; }
    static const std::vector<int>& includedIds(const Feature& feature) { return feature.m_includedFeatureIds; }
    static const std::vector<VEXLOR_PROCESSUNIT>& units(const Feature& feature) { return feature.m_processingUnits; }
    static const std::deque<double>& direction(const Feature& feature) { return feature.m_processingDirection; }
    static const std::vector<double>& bBox(const Feature& feature) { return feature.m_bBox; }
    // The scalar setters are plain stores as well: stored here, a C host's set is one call.
    static void setType(Feature& feature, int type) { feature.m_type = static_cast<VEXLOR_FEATURE_TYPES>(type); }
    static void setFid(Feature& feature, int fid) { feature.m_fid = fid; }
    static void setArea(Feature& feature, double area) { feature.m_area = area; }
    static void setLength(Feature& feature, double length) { feature.m_length = length; }
    static void setCutableFromZ(Feature& feature, bool cutable) { feature.m_cutableFromZ = cutable; }
    static void setCutLength(Feature& feature, double length) { feature.m_cutLength = length; }
    static void setFormLength(Feature& feature, double length) { feature.m_formLength = length; }
    // The setters take their list by value, a copy the interface would make in addition to
    // the host's array. An assign of plain values either fits the capacity (no allocation)
    // or builds the new array before it frees the old: a failure changes nothing either way.
    template <typename T>
    static void assignIds(Feature& feature, const T* first, const T* last)
    {
        feature.m_includedFeatureIds.assign(first, last);
    }
    static void assignUnits(Feature& feature, const VEXLOR_PROCESSUNIT* first, const VEXLOR_PROCESSUNIT* last)
    {
        feature.m_processingUnits.assign(first, last);
    }
    static void assignBBox(Feature& feature, const double* first, const double* last)
    {
        feature.m_bBox.assign(first, last);
    }
    // The direction is assigned in place when that cannot fail: a list no longer than the
    // one held is copied over its front and the rest erased, which allocates nothing. A
    // longer one needs new blocks, and a deque that fails to grow half way may have copied
    // over its values or replaced its map already, so it is built aside (from the host's
    // array, in one pass) and swapped in.
    static void assignDirection(Feature& feature, const double* first, const double* last)
    {
        std::deque<double>& direction = feature.m_processingDirection;
        if (static_cast<std::size_t>(last - first) <= direction.size()) {
            direction.assign(first, last);
            return;
        }
        std::deque<double> longer(first, last);
        direction.swap(longer);
    }
};

} // namespace VEXLOUtils::detail

using namespace VEXLOUtils;
using namespace VEXLOUtils::capi;

// The unique_ptr makes each handle the sole owner of its feature, unlike the cost handles, which
// share their object. The inherited constructors let newHandle pass the finished pointer straight
// in, and the kind in the base type sets this handle apart from a patch handle.
struct vexlo_line_feature : Handle<HandleKind::LineFeature, std::unique_ptr<LINEFEATURE>>
{
    using Handle::Handle;
};

// A type of its own and not an alias, so that the compiler rejects a patch handle where a line
// handle is expected, and the templates below can find the feature class from the handle type
// alone.
struct vexlo_patch_feature : Handle<HandleKind::PatchFeature, std::unique_ptr<PATCHFEATURE>>
{
    using Handle::Handle;
};

namespace {

// The operations both feature classes have, written once for either handle type.

template <typename H>
using FeatureOf = typename decltype(H::value)::element_type;

// Leads from a handle type to the accessor of its feature: vexlo_line_feature holds a unique_ptr
// to LINEFEATURE, so FeatureOf gives LINEFEATURE and Members gives MemberAccess<LINEFEATURE>. The
// templates below need only the handle type as their parameter.
template <typename H>
using Members = detail::MemberAccess<FeatureOf<H>>;
using LineMembers = detail::MemberAccess<LINEFEATURE>;
using PatchMembers = detail::MemberAccess<PATCHFEATURE>;

template <typename H>
FeatureOf<H>& feature(const H* handle, const char* parameter = "feature")
{
    return *checked(handle, parameter).value;
}

// Builds the feature first and the handle second. While the handle is being allocated the
// unique_ptr still owns the feature, so a failed allocation frees it instead of leaking it. The
// arguments go unchanged to the feature's constructor, which is how the empty, value, record and
// copy forms all come through here.
template <typename H, typename... Args>
H* newHandle(Args&&... args)
{
    auto object = std::make_unique<FeatureOf<H>>(std::forward<Args>(args)...);
    return new H(std::move(object));
}

// The feature is passed as the only constructor argument, so newHandle picks the copy constructor
// and the new handle owns a feature of its own.
template <typename H>
int32_t copy(const char* name, const H* handle, H** out)
{
    return create(name, out, [&] { return newHandle<H>(feature(handle)); });
}

// A copy is made first and swapped in, so a failure leaves the target as it was.
template <typename H>
int32_t assign(const char* name, H* target, const H* source)
{
    return call(name, [&] {
        H& to = checked(target, "target");
        auto fresh = std::make_unique<FeatureOf<H>>(feature(source, "source"));
        to.value.swap(fresh);
        return VEXLO_OK;
    });
}

template <typename H>
int32_t fromRecordCreate(const char* name, const VEXLOR_FEATURE* record, H** out)
{
    // The record is checked inside the lambda, before any feature is allocated.
    return create(name, out, [&] { return newHandle<H>(required(record, "record")); });
}

template <typename H>
int32_t toRecord(const char* name, const H* handle, VEXLOR_FEATURE* record)
{
    return call(name, [&] {
        // The handle is looked up in a statement of its own, so when both arguments are bad it is
        // the handle that is reported. Most of the templates below keep this order.
        FeatureOf<H>& object = feature(handle);
        object.convertToVEXLOR_FEATURE(&required(record, "record"));
        return VEXLO_OK;
    });
}

template <typename H>
int32_t fromRecord(const char* name, H* handle, const VEXLOR_FEATURE* record)
{
    return call(name, [&] {
        FeatureOf<H>& object = feature(handle);
        // The record is checked before the conversion is entered, so a missing record leaves the
        // feature as it was.
        object.getValuesFromVEXLOR_FEATURE(required(record, "record"));
        return VEXLO_OK;
    });
}

// Runs `read` on the feature and writes its result to `out`.
template <typename H, typename T, typename Read>
int32_t get(const char* name, const H* handle, T* out, Read read)
{
    return call(name, [&] {
        FeatureOf<H>& object = feature(handle);
        // The read comes before valueOut sees the destination, so a bad handle is found ahead of a
        // bad out pointer. T follows from the host's pointer, and the result of read has to be
        // convertible to it.
        return valueOut(out, read(object));
    });
}

// Runs `write` on the feature.
template <typename H, typename Write>
int32_t set(const char* name, H* handle, Write write)
{
    return call(name, [&] {
        // The setter runs inside call, as does the handle check, so an exception from either is
        // raised there and not in the C function. Whatever write returns is dropped.
        write(feature(handle));
        return VEXLO_OK;
    });
}

template <typename H>
int32_t nameOut(const char* name, const H* handle, char* buffer, std::size_t capacity, std::size_t* size)
{
    // The name is passed on in place. There is no early check of size as in print, because no text
    // has to be built first.
    return call(name, [&] { return textOut(Members<H>::name(feature(handle)), buffer, capacity, size); });
}

template <typename H>
int32_t setName(const char* name, H* handle, const char* text, std::size_t size)
{
    return call(name, [&] {
        FeatureOf<H>& object = feature(handle);
        // The string is complete before setName is entered, so a text that cannot be converted
        // leaves the old name standing.
        object.setName(stringIn(text, size, "name"));
        return VEXLO_OK;
    });
}

template <typename H>
int32_t idsOut(const char* name, const H* handle, int32_t* values, std::size_t capacity, std::size_t* count)
{
    // Passes a reference to the stored list, so no intermediate vector is made even for a long
    // list.
    return call(name, [&] { return listOut(Members<H>::includedIds(feature(handle)), values, capacity, count); });
}

template <typename H>
int32_t setIds(const char* name, H* handle, const int32_t* values, std::size_t count)
{
    return call(name, [&] {
        FeatureOf<H>& object = feature(handle);
        // rangeIn yields only a pair of pointers into the host's array. The elements are copied
        // once, by the assign that follows, so the host may reuse its array as soon as the call
        // returns. Checking the range before the assign keeps a rejected argument from touching
        // the list.
        const Range<int32_t> ids = rangeIn(values, count, "values");
        Members<H>::assignIds(object, ids.first, ids.last);
        return VEXLO_OK;
    });
}

template <typename H>
int32_t unitsOut(const char* name, const H* handle, VEXLOR_PROCESSUNIT* units, std::size_t capacity,
                 std::size_t* count)
{
    return call(name, [&] { return listOut(Members<H>::units(feature(handle)), units, capacity, count); });
}

template <typename H>
int32_t setUnits(const char* name, H* handle, const VEXLOR_PROCESSUNIT* units, std::size_t count)
{
    return call(name, [&] {
        FeatureOf<H>& object = feature(handle);
        const Range<VEXLOR_PROCESSUNIT> list = rangeIn(units, count, "units");
        // Replaces the whole list; addUnit is the call that keeps the units already there.
        Members<H>::assignUnits(object, list.first, list.last);
        return VEXLO_OK;
    });
}

template <typename H>
int32_t addUnit(const char* name, H* handle, const VEXLOR_PROCESSUNIT* unit)
{
    return call(name, [&] {
        FeatureOf<H>& object = feature(handle);
        // Takes the host's unit by reference after the check, and the feature is not touched when
        // the check fails.
        object.addProcessingUnit(required(unit, "unit"));
        return VEXLO_OK;
    });
}

template <typename H>
int32_t directionOut(const char* name, const H* handle, double* values, std::size_t capacity, std::size_t* count)
{
    // The direction is a deque, whose elements do not lie in one block as a vector's do. It has to
    // be copied out through iterators, never as one piece of memory.
    return call(name, [&] { return listOut(Members<H>::direction(feature(handle)), values, capacity, count); });
}

template <typename H>
int32_t setDirection(const char* name, H* handle, const double* values, std::size_t count)
{
    return call(name, [&] {
        FeatureOf<H>& object = feature(handle);
        const Range<double> direction = rangeIn(values, count, "values");
        Members<H>::assignDirection(object, direction.first, direction.last);
        return VEXLO_OK;
    });
}

template <typename H>
int32_t bBoxOut(const char* name, const H* handle, double* values, std::size_t capacity, std::size_t* count)
{
    return call(name, [&] { return listOut(Members<H>::bBox(feature(handle)), values, capacity, count); });
}

template <typename H>
int32_t setBBox(const char* name, H* handle, const double* values, std::size_t count)
{
    return call(name, [&] {
        FeatureOf<H>& object = feature(handle);
        // No particular number of values is asked for at this point; a box of two values takes the
        // same path as one of six.
        const Range<double> bBox = rangeIn(values, count, "values");
        Members<H>::assignBBox(object, bBox.first, bBox.last);
        return VEXLO_OK;
    });
}

template <typename H, typename Compare>
int32_t compare(const char* name, const H* a, const H* b, int32_t* out, Compare compareFeatures)
{
    return call(name, [&] {
        // Both handles are checked here directly instead of through feature(), which would call
        // either of them "feature". With the names a and b the complaint tells the host which
        // argument was wrong. Passing one handle for both is fine, as nothing is written.
        const FeatureOf<H>& first = *checked(a, "a").value;
        const FeatureOf<H>& second = *checked(b, "b").value;
        return valueOut(out, flagOut(compareFeatures(first, second)));
    });
}

template <typename H>
int32_t print(const char* name, const H* handle, char* buffer, std::size_t capacity, std::size_t* size)
{
    return call(name, [&] {
        FeatureOf<H>& object = feature(handle);
        // print() builds the whole text before textOut can look at its arguments, so size is
        // checked first to spare that work on a call that cannot succeed.
        required(size, "size");
        // The text is built anew on every call, so a host that asks for the size first and the
        // text second pays for it twice. It must not change the feature in between, or the size it
        // got may no longer fit.
        return textOut(object.print(), buffer, capacity, size);
    });
}

template <typename H>
int32_t printInformation(const char* name, const H* handle)
{
    return call(name, [&] {
        // The output goes wherever the class's own method sends it; the host receives only the
        // status.
        feature(handle).PrintInformation();
        return VEXLO_OK;
    });
}

} // namespace

extern "C" {

// Frees the buffers with std::free, so they must come from malloc or its relatives, never from new
// or from a literal. Pointers are cleared and counts set to zero afterwards, which makes a second
// call on the same record harmless, since free accepts null. Scalars such as the tip group keep
// their values.
void VEXLO_CALL vexlo_record_free_buffers(VEXLOR_FEATURE* record)
{
    if (!record)
        return;
    std::free(record->name);
    std::free(record->name2);
    std::free(record->includedFeatureIds);
    // A record may carry a unit count with no array behind it; the test keeps the loop from
    // reading through null.
    if (record->processingUnits) {
        // The texts go before the array, because their pointers are stored in it. The count must
        // be the number of filled units: with 2, the texts of units 0 and 1 are freed. Each text
        // must be null or an allocation of its own, as two units sharing one would free it twice.
        for (uint32_t i = 0; i < record->numProcessingUnits; ++i)
            std::free(record->processingUnits[i].text);
    }
    std::free(record->processingUnits);
    std::free(record->lineDirection);
    std::free(record->patchDirection);
    record->name = nullptr;
    record->name2 = nullptr;
    // Each count is cleared along with its pointer, so the record does not claim elements that are
    // gone.
    record->numIncludedFeatureIds = 0;
    record->includedFeatureIds = nullptr;
    record->numProcessingUnits = 0;
    record->processingUnits = nullptr;
    record->numLineDirection = 0;
    record->lineDirection = nullptr;
    record->numPatchDirection = 0;
    record->patchDirection = nullptr;
}

// ---- Line feature ------------------------------------------------------------------------

int32_t VEXLO_CALL vexlo_line_feature_create(vexlo_line_feature** out)
{
    return create("vexlo_line_feature_create", out, [] { return newHandle<vexlo_line_feature>(); });
}

int32_t VEXLO_CALL vexlo_line_feature_create_with_values(double length, const char* name, size_t name_size,
                                                         int32_t type, vexlo_line_feature** out)
{
    // The constructor wants the enum, hence the cast, while vexlo_line_feature_set_type hands the
    // plain number to setType. The name is converted inside the lambda, so a failure there happens
    // before there is a feature to clean up.
    return create("vexlo_line_feature_create_with_values", out, [&] {
        return newHandle<vexlo_line_feature>(length, stringIn(name, name_size, "name"),
                                             static_cast<VEXLOR_FEATURE_TYPES>(type));
    });
}

int32_t VEXLO_CALL vexlo_line_feature_create_from_record(const VEXLOR_FEATURE* record, vexlo_line_feature** out)
{
    return fromRecordCreate("vexlo_line_feature_create_from_record", record, out);
}

int32_t VEXLO_CALL vexlo_line_feature_copy(const vexlo_line_feature* feature, vexlo_line_feature** out)
{
    return copy("vexlo_line_feature_copy", feature, out);
}

int32_t VEXLO_CALL vexlo_line_feature_assign(vexlo_line_feature* target, const vexlo_line_feature* source)
{
    // The target keeps its handle and receives a new feature. Use vexlo_line_feature_copy when a
    // second handle is wanted.
    return assign("vexlo_line_feature_assign", target, source);
}

int32_t VEXLO_CALL vexlo_line_feature_destroy(vexlo_line_feature* feature)
{
    return destroy(feature, "vexlo_line_feature_destroy", "feature");
}

int32_t VEXLO_CALL vexlo_line_feature_init(vexlo_line_feature* feature)
{
    // Lines only; the patch calls below have no counterpart to it.
    return set("vexlo_line_feature_init", feature, [](LINEFEATURE& line) { line.Init(); });
}

int32_t VEXLO_CALL vexlo_line_feature_to_record(const vexlo_line_feature* feature, VEXLOR_FEATURE* record)
{
    return toRecord("vexlo_line_feature_to_record", feature, record);
}

int32_t VEXLO_CALL vexlo_line_feature_from_record(vexlo_line_feature* feature, const VEXLOR_FEATURE* record)
{
    return fromRecord("vexlo_line_feature_from_record", feature, record);
}

int32_t VEXLO_CALL vexlo_line_feature_name(const vexlo_line_feature* feature, char* buffer, size_t capacity,
                                           size_t* size)
{
    return nameOut("vexlo_line_feature_name", feature, buffer, capacity, size);
}

int32_t VEXLO_CALL vexlo_line_feature_set_name(vexlo_line_feature* feature, const char* name, size_t size)
{
    return setName("vexlo_line_feature_set_name", feature, name, size);
}

int32_t VEXLO_CALL vexlo_line_feature_type(const vexlo_line_feature* feature, int32_t* out)
{
    // The member is an enum; it leaves as the int32_t that the type of out asks for, so C hosts
    // need not know the enum's size.
    return get("vexlo_line_feature_type", feature, out, [](LINEFEATURE& line) { return LineMembers::type(line); });
}

int32_t VEXLO_CALL vexlo_line_feature_set_type(vexlo_line_feature* feature, int32_t type)
{
    return set("vexlo_line_feature_set_type", feature, [&](LINEFEATURE& line) { LineMembers::setType(line, type); });
}

int32_t VEXLO_CALL vexlo_line_feature_fid(const vexlo_line_feature* feature, int32_t* out)
{
    return get("vexlo_line_feature_fid", feature, out, [](LINEFEATURE& line) { return LineMembers::fid(line); });
}

int32_t VEXLO_CALL vexlo_line_feature_set_fid(vexlo_line_feature* feature, int32_t fid)
{
    return set("vexlo_line_feature_set_fid", feature, [&](LINEFEATURE& line) { LineMembers::setFid(line, fid); });
}

int32_t VEXLO_CALL vexlo_line_feature_area(const vexlo_line_feature* feature, double* out)
{
    return get("vexlo_line_feature_area", feature, out, [](LINEFEATURE& line) { return LineMembers::area(line); });
}

int32_t VEXLO_CALL vexlo_line_feature_set_area(vexlo_line_feature* feature, double area)
{
    return set("vexlo_line_feature_set_area", feature, [&](LINEFEATURE& line) { LineMembers::setArea(line, area); });
}

int32_t VEXLO_CALL vexlo_line_feature_length(const vexlo_line_feature* feature, double* out)
{
    return get("vexlo_line_feature_length", feature, out, [](LINEFEATURE& line) { return LineMembers::length(line); });
}

int32_t VEXLO_CALL vexlo_line_feature_set_length(vexlo_line_feature* feature, double length)
{
    return set("vexlo_line_feature_set_length", feature, [&](LINEFEATURE& line) { LineMembers::setLength(line, length); });
}

int32_t VEXLO_CALL vexlo_line_feature_cutable_from_z(const vexlo_line_feature* feature, int32_t* out)
{
    // The bool is turned into the interface's int32_t flag before it is written, as C hosts may
    // not share C++'s bool.
    return get("vexlo_line_feature_cutable_from_z", feature, out,
               [](LINEFEATURE& line) { return flagOut(LineMembers::cutableFromZ(line)); });
}

int32_t VEXLO_CALL vexlo_line_feature_set_cutable_from_z(vexlo_line_feature* feature, int32_t cutable)
{
    return set("vexlo_line_feature_set_cutable_from_z", feature,
               [&](LINEFEATURE& line) { LineMembers::setCutableFromZ(line, cutable != 0); });
}

int32_t VEXLO_CALL vexlo_line_feature_tip_group(const vexlo_line_feature* feature, int32_t* out)
{
    // The tip group can be read here, but no call sets it by itself.
    return get("vexlo_line_feature_tip_group", feature, out,
               [](LINEFEATURE& line) { return LineMembers::tipGroup(line); });
}

int32_t VEXLO_CALL vexlo_line_feature_included_feature_ids(const vexlo_line_feature* feature, int32_t* values,
                                                           size_t capacity, size_t* count)
{
    return idsOut("vexlo_line_feature_included_feature_ids", feature, values, capacity, count);
}

int32_t VEXLO_CALL vexlo_line_feature_set_included_feature_ids(vexlo_line_feature* feature, const int32_t* values,
                                                               size_t count)
{
    return setIds("vexlo_line_feature_set_included_feature_ids", feature, values, count);
}

int32_t VEXLO_CALL vexlo_line_feature_processing_units(const vexlo_line_feature* feature, VEXLOR_PROCESSUNIT* units,
                                                       size_t capacity, size_t* count)
{
    return unitsOut("vexlo_line_feature_processing_units", feature, units, capacity, count);
}

int32_t VEXLO_CALL vexlo_line_feature_set_processing_units(vexlo_line_feature* feature,
                                                           const VEXLOR_PROCESSUNIT* units, size_t count)
{
    // Units are copied with their text pointers only, so characters that a text points to remain
    // the host's to look after.
    return setUnits("vexlo_line_feature_set_processing_units", feature, units, count);
}

int32_t VEXLO_CALL vexlo_line_feature_add_processing_unit(vexlo_line_feature* feature, const VEXLOR_PROCESSUNIT* unit)
{
    return addUnit("vexlo_line_feature_add_processing_unit", feature, unit);
}

int32_t VEXLO_CALL vexlo_line_feature_processing_direction(const vexlo_line_feature* feature, double* values,
                                                           size_t capacity, size_t* count)
{
    return directionOut("vexlo_line_feature_processing_direction", feature, values, capacity, count);
}

int32_t VEXLO_CALL vexlo_line_feature_set_processing_direction(vexlo_line_feature* feature, const double* values,
                                                               size_t count)
{
    return setDirection("vexlo_line_feature_set_processing_direction", feature, values, count);
}

int32_t VEXLO_CALL vexlo_line_feature_bbox(const vexlo_line_feature* feature, double* values, size_t capacity,
                                           size_t* count)
{
    return bBoxOut("vexlo_line_feature_bbox", feature, values, capacity, count);
}

int32_t VEXLO_CALL vexlo_line_feature_set_bbox(vexlo_line_feature* feature, const double* values, size_t count)
{
    return setBBox("vexlo_line_feature_set_bbox", feature, values, count);
}

int32_t VEXLO_CALL vexlo_line_feature_equal(const vexlo_line_feature* a, const vexlo_line_feature* b, int32_t* out)
{
    // Equality is whatever LINEFEATURE's operator == says. The result goes to out, while the
    // return value is only the status of the call, so a host must not take the return value for
    // the answer.
    return compare("vexlo_line_feature_equal", a, b, out,
                   [](const LINEFEATURE& x, const LINEFEATURE& y) { return x == y; });
}

int32_t VEXLO_CALL vexlo_line_feature_print(const vexlo_line_feature* feature, char* buffer, size_t capacity,
                                            size_t* size)
{
    return print("vexlo_line_feature_print", feature, buffer, capacity, size);
}

int32_t VEXLO_CALL vexlo_line_feature_print_information(const vexlo_line_feature* feature)
{
    return printInformation("vexlo_line_feature_print_information", feature);
}

// ---- Patch feature -----------------------------------------------------------------------

int32_t VEXLO_CALL vexlo_patch_feature_create(vexlo_patch_feature** out)
{
    return create("vexlo_patch_feature_create", out, [] { return newHandle<vexlo_patch_feature>(); });
}

int32_t VEXLO_CALL vexlo_patch_feature_create_from_record(const VEXLOR_FEATURE* record, vexlo_patch_feature** out)
{
    return fromRecordCreate("vexlo_patch_feature_create_from_record", record, out);
}

int32_t VEXLO_CALL vexlo_patch_feature_copy(const vexlo_patch_feature* feature, vexlo_patch_feature** out)
{
    return copy("vexlo_patch_feature_copy", feature, out);
}

int32_t VEXLO_CALL vexlo_patch_feature_assign(vexlo_patch_feature* target, const vexlo_patch_feature* source)
{
    // As for lines, the copy is made before the target changes, so the target is either fully
    // replaced or left alone.
    return assign("vexlo_patch_feature_assign", target, source);
}

int32_t VEXLO_CALL vexlo_patch_feature_destroy(vexlo_patch_feature* feature)
{
    return destroy(feature, "vexlo_patch_feature_destroy", "feature");
}

int32_t VEXLO_CALL vexlo_patch_feature_to_record(const vexlo_patch_feature* feature, VEXLOR_FEATURE* record)
{
    return toRecord("vexlo_patch_feature_to_record", feature, record);
}

int32_t VEXLO_CALL vexlo_patch_feature_from_record(vexlo_patch_feature* feature, const VEXLOR_FEATURE* record)
{
    return fromRecord("vexlo_patch_feature_from_record", feature, record);
}

int32_t VEXLO_CALL vexlo_patch_feature_type(const vexlo_patch_feature* feature, int32_t* out)
{
    return get("vexlo_patch_feature_type", feature, out, [](PATCHFEATURE& patch) { return PatchMembers::type(patch); });
}

int32_t VEXLO_CALL vexlo_patch_feature_set_type(vexlo_patch_feature* feature, int32_t type)
{
    return set("vexlo_patch_feature_set_type", feature, [&](PATCHFEATURE& patch) { PatchMembers::setType(patch, type); });
}

int32_t VEXLO_CALL vexlo_patch_feature_fid(const vexlo_patch_feature* feature, int32_t* out)
{
    return get("vexlo_patch_feature_fid", feature, out, [](PATCHFEATURE& patch) { return PatchMembers::fid(patch); });
}

int32_t VEXLO_CALL vexlo_patch_feature_set_fid(vexlo_patch_feature* feature, int32_t fid)
{
    return set("vexlo_patch_feature_set_fid", feature, [&](PATCHFEATURE& patch) { PatchMembers::setFid(patch, fid); });
}

int32_t VEXLO_CALL vexlo_patch_feature_cut_length(const vexlo_patch_feature* feature, double* out)
{
    // Cut length and form length are offered for patches only, just as length and the cutable flag
    // are offered for lines only.
    return get("vexlo_patch_feature_cut_length", feature, out,
               [](PATCHFEATURE& patch) { return PatchMembers::cutLength(patch); });
}

int32_t VEXLO_CALL vexlo_patch_feature_set_cut_length(vexlo_patch_feature* feature, double cut_length)
{
    return set("vexlo_patch_feature_set_cut_length", feature,
               [&](PATCHFEATURE& patch) { PatchMembers::setCutLength(patch, cut_length); });
}

int32_t VEXLO_CALL vexlo_patch_feature_form_length(const vexlo_patch_feature* feature, double* out)
{
    return get("vexlo_patch_feature_form_length", feature, out,
               [](PATCHFEATURE& patch) { return PatchMembers::formLength(patch); });
}

int32_t VEXLO_CALL vexlo_patch_feature_set_form_length(vexlo_patch_feature* feature, double form_length)
{
    return set("vexlo_patch_feature_set_form_length", feature,
               [&](PATCHFEATURE& patch) { PatchMembers::setFormLength(patch, form_length); });
}

int32_t VEXLO_CALL vexlo_patch_feature_area(const vexlo_patch_feature* feature, double* out)
{
    return get("vexlo_patch_feature_area", feature, out, [](PATCHFEATURE& patch) { return PatchMembers::area(patch); });
}

int32_t VEXLO_CALL vexlo_patch_feature_set_area(vexlo_patch_feature* feature, double area)
{
    return set("vexlo_patch_feature_set_area", feature, [&](PATCHFEATURE& patch) { PatchMembers::setArea(patch, area); });
}

int32_t VEXLO_CALL vexlo_patch_feature_name(const vexlo_patch_feature* feature, char* buffer, size_t capacity,
                                            size_t* size)
{
    return nameOut("vexlo_patch_feature_name", feature, buffer, capacity, size);
}

int32_t VEXLO_CALL vexlo_patch_feature_set_name(vexlo_patch_feature* feature, const char* name, size_t size)
{
    return setName("vexlo_patch_feature_set_name", feature, name, size);
}

int32_t VEXLO_CALL vexlo_patch_feature_tip_group(const vexlo_patch_feature* feature, int32_t* out)
{
    return get("vexlo_patch_feature_tip_group", feature, out,
               [](PATCHFEATURE& patch) { return PatchMembers::tipGroup(patch); });
}

int32_t VEXLO_CALL vexlo_patch_feature_included_feature_ids(const vexlo_patch_feature* feature, int32_t* values,
                                                            size_t capacity, size_t* count)
{
    return idsOut("vexlo_patch_feature_included_feature_ids", feature, values, capacity, count);
}

int32_t VEXLO_CALL vexlo_patch_feature_set_included_feature_ids(vexlo_patch_feature* feature,
                                                                const int32_t* values, size_t count)
{
    return setIds("vexlo_patch_feature_set_included_feature_ids", feature, values, count);
}

int32_t VEXLO_CALL vexlo_patch_feature_included_trim_curves(const vexlo_patch_feature* feature, int32_t* values,
                                                            size_t capacity, size_t* count)
{
    // Reads the same list as vexlo_patch_feature_included_feature_ids. After the ids 4, 5 and 6
    // are set through either setter, both getters return 4, 5 and 6, so the two names cannot hold
    // different contents.
    return idsOut("vexlo_patch_feature_included_trim_curves", feature, values, capacity, count);
}

int32_t VEXLO_CALL vexlo_patch_feature_set_included_trim_curves(vexlo_patch_feature* feature,
                                                                const int32_t* values, size_t count)
{
    // setIncludedTrimCurves replaces the same list as setIncludedFeatureIDS.
    return setIds("vexlo_patch_feature_set_included_trim_curves", feature, values, count);
}

int32_t VEXLO_CALL vexlo_patch_feature_processing_units(const vexlo_patch_feature* feature,
                                                        VEXLOR_PROCESSUNIT* units, size_t capacity, size_t* count)
{
    return unitsOut("vexlo_patch_feature_processing_units", feature, units, capacity, count);
}

int32_t VEXLO_CALL vexlo_patch_feature_set_processing_units(vexlo_patch_feature* feature,
                                                            const VEXLOR_PROCESSUNIT* units, size_t count)
{
    return setUnits("vexlo_patch_feature_set_processing_units", feature, units, count);
}

int32_t VEXLO_CALL vexlo_patch_feature_add_processing_unit(vexlo_patch_feature* feature,
                                                           const VEXLOR_PROCESSUNIT* unit)
{
    return addUnit("vexlo_patch_feature_add_processing_unit", feature, unit);
}

int32_t VEXLO_CALL vexlo_patch_feature_processing_direction(const vexlo_patch_feature* feature, double* values,
                                                            size_t capacity, size_t* count)
{
    return directionOut("vexlo_patch_feature_processing_direction", feature, values, capacity, count);
}

int32_t VEXLO_CALL vexlo_patch_feature_set_processing_direction(vexlo_patch_feature* feature, const double* values,
                                                                size_t count)
{
    // The new values are built in a separate deque and swapped in, so a failed call leaves the
    // patch's old direction complete.
    return setDirection("vexlo_patch_feature_set_processing_direction", feature, values, count);
}

int32_t VEXLO_CALL vexlo_patch_feature_bbox(const vexlo_patch_feature* feature, double* values, size_t capacity,
                                            size_t* count)
{
    return bBoxOut("vexlo_patch_feature_bbox", feature, values, capacity, count);
}

int32_t VEXLO_CALL vexlo_patch_feature_set_bbox(vexlo_patch_feature* feature, const double* values, size_t count)
{
    return setBBox("vexlo_patch_feature_set_bbox", feature, values, count);
}

int32_t VEXLO_CALL vexlo_patch_feature_equal(const vexlo_patch_feature* a, const vexlo_patch_feature* b,
                                             int32_t* out)
{
    return compare("vexlo_patch_feature_equal", a, b, out,
                   [](const PATCHFEATURE& x, const PATCHFEATURE& y) { return x == y; });
}

int32_t VEXLO_CALL vexlo_patch_feature_not_equal(const vexlo_patch_feature* a, const vexlo_patch_feature* b,
                                                 int32_t* out)
{
    // Calls the class's own operator != instead of negating the result of
    // vexlo_patch_feature_equal. If one operator of PATCHFEATURE is changed, the other has to be
    // kept in step there, as nothing here ties the two answers together.
    return compare("vexlo_patch_feature_not_equal", a, b, out,
                   [](const PATCHFEATURE& x, const PATCHFEATURE& y) { return x != y; });
}

int32_t VEXLO_CALL vexlo_patch_feature_print(const vexlo_patch_feature* feature, char* buffer, size_t capacity,
                                             size_t* size)
{
    // The text is built afresh from the patch's state at the time of the call, so two calls match
    // only if the patch was not changed between them.
    return print("vexlo_patch_feature_print", feature, buffer, capacity, size);
}

int32_t VEXLO_CALL vexlo_patch_feature_print_information(const vexlo_patch_feature* feature)
{
    return printInformation("vexlo_patch_feature_print_information", feature);
}

} // extern "C"
