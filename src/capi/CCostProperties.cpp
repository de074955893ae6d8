// The C interface of the shared cost objects: cost properties and the cost driver that is a
// drawing stage's drawing type. Needs no Qt.

#include "capi/CostHandles_p.h"

#include <boost/make_shared.hpp>

using namespace VEXLOUtils::capi;
using VEXLOData::CostDriverEnum;
using VEXLOData::CostProperty;

namespace {

// Calls shared by both kinds of cost object.

template <typename H>
int32_t take(const char* name, const H* handle, H** out)
{
    return create(name, out, [&] { return new H(checked(handle, H::parameter).value); });
}

template <typename H>
int32_t shareCount(const char* name, const H* handle, int32_t* out)
{
    return call(name, [&] { return valueOut(out, checked(handle, H::parameter).value.use_count()); });
}

template <typename H>
auto& object(const H* handle)
{
    return *checked(handle, H::parameter).value;
}

// The object's text, two-call idiom; `read` returns it by value.
template <typename H, typename Read>
int32_t textOf(const char* name, const H* handle, char* buffer, size_t capacity, size_t* size, Read read)
{
    return call(name, [&] {
        const auto& shared = object(handle);
        // Comes before read, so the text is not built for a call that has nowhere to report its
        // size.
        required(size, "size");
        // The string returned by read is a temporary that lives until textOut returns, so nothing
        // may keep a pointer into it.
        return textOut(read(shared), buffer, capacity, size);
    });
}

// Replaces the object's text with the host's, which the call names `parameter`.
template <typename H, typename Write>
int32_t setText(const char* name, H* handle, const char* parameter, const char* text, size_t size, Write write)
{
    return call(name, [&] {
        auto& shared = object(handle);
        // The host's text is converted completely before write is entered, so a failed conversion
        // leaves the object with its old text.
        write(shared, stringIn(text, size, parameter));
        return VEXLO_OK;
    });
}

} // namespace

extern "C" {

// ---- Cost property -----------------------------------------------------------------------

int32_t VEXLO_CALL vexlo_cost_property_create(const char* name, size_t name_size, double value,
                                              vexlo_cost_property** out)
{
    // The text is converted inside the lambda, so an exception from it is raised within create and
    // not directly in the C function.
    return create("vexlo_cost_property_create", out, [&] {
        return new vexlo_cost_property(boost::make_shared<CostProperty>(stringIn(name, name_size, "name"), value));
    });
}

int32_t VEXLO_CALL vexlo_cost_property_take(const vexlo_cost_property* property, vexlo_cost_property** out)
{
    return take("vexlo_cost_property_take", property, out);
}

int32_t VEXLO_CALL vexlo_cost_property_release(vexlo_cost_property* property)
{
    return destroy(property, "vexlo_cost_property_release", "property");
}

int32_t VEXLO_CALL vexlo_cost_property_clone(const vexlo_cost_property* property, vexlo_cost_property** out)
{
    // Wraps the pointer that clone() returns, whereas take passes on the source's own pointer.
    return create("vexlo_cost_property_clone", out,
                  [&] { return new vexlo_cost_property(object(property).clone()); });
}

int32_t VEXLO_CALL vexlo_cost_property_share_count(const vexlo_cost_property* property, int32_t* out)
{
    return shareCount("vexlo_cost_property_share_count", property, out);
}

int32_t VEXLO_CALL vexlo_cost_property_same(const vexlo_cost_property* a, const vexlo_cost_property* b,
                                            int32_t* out)
{
    // Compares the pointers, not the contents. Two properties created separately with equal names
    // and values are not the same; a handle and one taken from it are.
    return call("vexlo_cost_property_same", [&] {
        const bool same = checked(a, "a").value == checked(b, "b").value;
        return valueOut(out, flagOut(same));
    });
}

int32_t VEXLO_CALL vexlo_cost_property_name(const vexlo_cost_property* property, char* buffer, size_t capacity,
                                            size_t* size)
{
    return textOf("vexlo_cost_property_name", property, buffer, capacity, size,
                  [](const CostProperty& p) { return p.name(); });
}

int32_t VEXLO_CALL vexlo_cost_property_set_name(vexlo_cost_property* property, const char* name, size_t size)
{
    return setText("vexlo_cost_property_set_name", property, "name", name, size,
                   [](CostProperty& p, const std::string& text) { p.setName(text); });
}

int32_t VEXLO_CALL vexlo_cost_property_value(const vexlo_cost_property* property, double* out)
{
    return call("vexlo_cost_property_value", [&] { return valueOut(out, object(property).value()); });
}

int32_t VEXLO_CALL vexlo_cost_property_set_value(vexlo_cost_property* property, double value)
{
    // The new value shows through every handle that shares the property.
    return call("vexlo_cost_property_set_value", [&] {
        object(property).setValue(value);
        return VEXLO_OK;
    });
}

// ---- Cost driver enumeration -------------------------------------------------------------

int32_t VEXLO_CALL vexlo_cost_driver_enum_create(double value, const char* text, size_t text_size,
                                                 vexlo_cost_driver_enum** out)
{
    // The number comes before the text here, the reverse of vexlo_cost_property_create.
    return create("vexlo_cost_driver_enum_create", out, [&] {
        return new vexlo_cost_driver_enum(
            boost::make_shared<CostDriverEnum>(value, stringIn(text, text_size, "text")));
    });
}

int32_t VEXLO_CALL vexlo_cost_driver_enum_take(const vexlo_cost_driver_enum* driver, vexlo_cost_driver_enum** out)
{
    return take("vexlo_cost_driver_enum_take", driver, out);
}

int32_t VEXLO_CALL vexlo_cost_driver_enum_release(vexlo_cost_driver_enum* driver)
{
    return destroy(driver, "vexlo_cost_driver_enum_release", "driver");
}

int32_t VEXLO_CALL vexlo_cost_driver_enum_copy(const vexlo_cost_driver_enum* driver, vexlo_cost_driver_enum** out)
{
    // Copy-constructs a separate object, so its share count starts afresh whatever the source's
    // count is. Use take to share the driver instead.
    return create("vexlo_cost_driver_enum_copy", out, [&] {
        return new vexlo_cost_driver_enum(boost::make_shared<CostDriverEnum>(object(driver)));
    });
}

int32_t VEXLO_CALL vexlo_cost_driver_enum_share_count(const vexlo_cost_driver_enum* driver, int32_t* out)
{
    return shareCount("vexlo_cost_driver_enum_share_count", driver, out);
}

int32_t VEXLO_CALL vexlo_cost_driver_enum_value(const vexlo_cost_driver_enum* driver, double* out)
{
    return call("vexlo_cost_driver_enum_value", [&] { return valueOut(out, object(driver).getValue()); });
}

int32_t VEXLO_CALL vexlo_cost_driver_enum_set_value(vexlo_cost_driver_enum* driver, double value)
{
    return call("vexlo_cost_driver_enum_set_value", [&] {
        object(driver).setValue(value);
        return VEXLO_OK;
    });
}

int32_t VEXLO_CALL vexlo_cost_driver_enum_string(const vexlo_cost_driver_enum* driver, char* buffer,
                                                 size_t capacity, size_t* size)
{
    return textOf("vexlo_cost_driver_enum_string", driver, buffer, capacity, size,
                  [](const CostDriverEnum& d) { return d.getString(); });
}

int32_t VEXLO_CALL vexlo_cost_driver_enum_set_string(vexlo_cost_driver_enum* driver, const char* text, size_t size)
{
    // The string "text" is the name of the C parameter, passed on so that a complaint about the
    // argument can use the host's word for it.
    return setText("vexlo_cost_driver_enum_set_string", driver, "text", text, size,
                   [](CostDriverEnum& d, const std::string& value) { d.setString(value); });
}

} // extern "C"
