// The C interface driven by random call sequences: the input picks calls one after another,
// with handles of every kind (and null) in every handle place, random texts, counts,
// capacities, indexes and values. A handle of the wrong kind must be refused, a buffer never
// written past its capacity, a failure's last error be plain printable text naming the call,
// and nothing leak (AddressSanitizer's leak check) once the sequence ends.

#include "FuzzCheck.h"
#include "FuzzInput.h"

#include <VEXLOUtils/vexlo_c.h>

#include <QtGlobal>

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// The value stored next to each handle, which picks the matching destroy or release call in
// Session::clear. A kind added here needs a case there too: without one the switch does nothing,
// status stays VEXLO_OK, and the handle is dropped without being destroyed.
enum Kind { Line, Patch, Stage, Drawing, Display, Version, Property, Driver, Kinds };

// A slot holds nothing or a live handle of a known kind.
struct Slot
{
    // The pointer is untyped, so the kind beside it is the only record of what it really is. The
    // two are set and reset together; -1 equals no Kind and goes with a null handle.
    void* handle = nullptr;
    int kind = -1;
};

// slotCount is the modulus for a single input byte in Session::slot, so it must stay above zero
// and at most 256 for each slot to be reachable. maxList is an exclusive bound: lists and list
// capacities run from 0 to 39.
constexpr std::size_t slotCount = 6;
constexpr std::size_t maxList = 40;

// The state of one run: the unread input and the handles it has made so far. The slots own their
// handles, so an operation that replaces a slot's content must clear the slot first.
class Session
{
public:
    Session(const std::uint8_t* data, std::size_t size)
        : in(data, size)
    {
    }

    // Gives back whatever the sequence left alive, in slot order and not in order of creation. A
    // cost property may therefore go before or after a stage it was added to, and both orders have
    // to work.
    ~Session()
    {
        for (Slot& slot : slots)
            clear(slot);
    }

    // Operations read from this directly, so the order of their reads is part of the meaning of an
    // input. Swapping two reads changes what saved inputs do.
    vexlofuzz::FuzzInput in;
    std::array<Slot, slotCount> slots;

    // Two picks in one operation may land on the same slot: bytes 1 and 7 both give slot 1. That
    // is how self-assignment and copying a stage onto itself come about.
    Slot& slot() { return slots[in.take<std::uint8_t>() % slotCount]; }

    // One byte gives the length, 0 to 47, and the text follows: a length byte of 50 means 2 bytes
    // of text. The bytes are arbitrary, zeros included, so callers pass the size along and don't
    // rely on a terminator.
    std::string text() { return in.takeBytes(in.take<std::uint8_t>() % 48); }

    std::size_t count() { return in.take<std::uint8_t>() % maxList; }

    // A handle place: an empty slot gives null, so null turns up in every place too.
    template <typename H>
    H* as(const Slot& s)
    {
        // The kind is deliberately not looked at. A line feature can be passed as a stage, which
        // is how the refusal of wrong handles gets tested; the pointer is only handed to the
        // library and not dereferenced here.
        return static_cast<H*>(s.handle);
    }

    void clear(Slot& s)
    {
        // An empty slot is left alone, so clearing is harmless to repeat and the kind is read only
        // when there is a live handle.
        if (!s.handle)
            return;
        int32_t status = VEXLO_OK;
        switch (s.kind) {
        case Line: status = vexlo_line_feature_destroy(as<vexlo_line_feature>(s)); break;
        case Patch: status = vexlo_patch_feature_destroy(as<vexlo_patch_feature>(s)); break;
        case Stage: status = vexlo_stage_destroy(as<vexlo_stage>(s)); break;
        case Drawing: status = vexlo_drawing_stage_destroy(as<vexlo_drawing_stage>(s)); break;
        case Display: status = vexlo_display_state_destroy(as<vexlo_display_state>(s)); break;
        case Version: status = vexlo_version_data_destroy(as<vexlo_version_data>(s)); break;
        case Property: status = vexlo_cost_property_release(as<vexlo_cost_property>(s)); break;
        case Driver: status = vexlo_cost_driver_enum_release(as<vexlo_cost_driver_enum>(s)); break;
        }
        // Destroying a live handle through the call of its own kind has to succeed. Resetting the
        // slot afterwards keeps the old pointer from being used or destroyed a second time.
        VEXLOFUZZ_CHECK(status == VEXLO_OK);
        s = Slot{};
    }

    // Stores a new handle made by `make` into a slot, releasing what the slot held.
    template <typename H, typename Make>
    void make(Kind kind, Make makeHandle)
    {
        // The new handle is made before a target slot is picked, and a failed call reads no slot
        // byte. Success and a non-null result must go together: a handle returned with an error,
        // or a null with VEXLO_OK, fails the check.
        H* made = nullptr;
        const int32_t status = makeHandle(&made);
        checkFailure(status);
        VEXLOFUZZ_CHECK((status == VEXLO_OK) == (made != nullptr));
        if (!made)
            return;
        Slot& target = slot();
        // Must come before the assignment, since overwriting the slot would lose the only pointer
        // to its old handle and show up as a leak.
        clear(target);
        target = Slot{made, kind};
    }

    // Whether the slot may stand where `accepted` kinds are taken: null or the right kind.
    static bool fits(const Slot& s, std::initializer_list<int> accepted)
    {
        // An empty slot counts as fitting here because null has its own expected status, which
        // callers pass to checkPlaces through anyNull.
        if (!s.handle)
            return true;
        for (int kind : accepted)
            if (s.kind == kind)
                return true;
        return false;
    }

    // A call with handles in places: wrong kinds must be refused, a null place reported.
    static void checkPlaces(int32_t status, bool allFit, bool anyNull)
    {
        // Sorts the outcome by the worst place. With a wrong kind in one place and null in
        // another, either error is accepted, as it depends on which place the call looks at first.
        // With all places good, the call may still fail for other reasons, such as a value it
        // rejects, but not with one of the two handle errors.
        checkFailure(status);
        if (!allFit)
            VEXLOFUZZ_CHECK(status == VEXLO_ERROR_WRONG_HANDLE || status == VEXLO_ERROR_NULL_ARGUMENT);
        else if (anyNull)
            VEXLOFUZZ_CHECK(status == VEXLO_ERROR_NULL_ARGUMENT);
        else
            VEXLOFUZZ_CHECK(status != VEXLO_ERROR_WRONG_HANDLE && status != VEXLO_ERROR_NULL_ARGUMENT);
    }

    // A failure never comes from inside (no exception escaped as an internal error), and its
    // text is printable ASCII that names the call.
    static void checkFailure(int32_t status)
    {
        // These two statuses are rejected for every call, whatever its arguments.
        VEXLOFUZZ_CHECK(status != VEXLO_ERROR_INTERNAL && status != VEXLO_ERROR_NO_MEMORY);
        if (status == VEXLO_OK)
            return;
        // The last error must still belong to the call being checked, so a status has to be
        // checked before the next library call that could replace it.
        VEXLOFUZZ_CHECK(vexlo_last_error_status() == status);
        const char* message = vexlo_last_error();
        VEXLOFUZZ_CHECK(std::strncmp(message, "vexlo_", 6) == 0);
        // The lower bound also catches bytes from 0x80 up where char is signed, because they
        // compare as negative; where char is unsigned, the upper bound catches them.
        for (const char* p = message; *p; ++p)
            VEXLOFUZZ_CHECK(*p >= 0x20 && *p < 0x7f);
    }

    // A text getter with a random capacity, in a buffer with a guard after the capacity.
    template <typename Get>
    void readText(Get get, bool allFit, bool anyNull)
    {
        // Capacities run from 0 to 63. Zero is passed with a null buffer, which makes the call a
        // pure size query, while the 16 guard bytes are still there to be checked.
        const std::size_t capacity = in.take<std::uint8_t>() % 64;
        std::vector<char> buffer(capacity + 16, '\x5a');
        std::size_t size = 0;
        const int32_t status = get(capacity ? buffer.data() : nullptr, capacity, &size);
        // A buffer that is too small is an expected result, so it is turned into VEXLO_OK, which
        // skips the last error checks. It still fails when a place was wrong or null, because
        // VEXLO_OK isn't accepted there.
        checkPlaces(status == VEXLO_ERROR_BUFFER_TOO_SMALL ? VEXLO_OK : status, allFit, anyNull);
        for (std::size_t i = capacity; i < buffer.size(); ++i)
            VEXLOFUZZ_CHECK(buffer[i] == '\x5a');
        // A terminator is required only when there is room for it: 4 bytes of text in a capacity
        // of 10 need a zero at index 4, while in a capacity of 4 they fill the buffer exactly.
        // Size queries are left out, since they can succeed with a size above their capacity of 0.
        if (status == VEXLO_OK && capacity)
            VEXLOFUZZ_CHECK(size <= capacity && (size == capacity || buffer[size] == '\0'));
        // On this status the size must report what is needed, so a caller can allocate and try
        // again.
        if (status == VEXLO_ERROR_BUFFER_TOO_SMALL)
            VEXLOFUZZ_CHECK(size > capacity);
    }

    // A list getter with a random capacity, counted in elements of T.
    template <typename T, typename Get>
    void readList(Get get, bool allFit, bool anyNull)
    {
        const std::size_t capacity = in.take<std::uint8_t>() % maxList;
        // Kept as raw bytes so the guard can be compared whatever T is. The guard is two elements
        // long: for int32_t and a capacity of 3, the vector has 20 bytes and bytes 12 to 19 must
        // stay untouched.
        std::vector<unsigned char> bytes((capacity + 2) * sizeof(T), 0x5a);
        std::size_t count = 0;
        const int32_t status = get(capacity ? reinterpret_cast<T*>(bytes.data()) : nullptr, capacity, &count);
        checkPlaces(status == VEXLO_ERROR_BUFFER_TOO_SMALL ? VEXLO_OK : status, allFit, anyNull);
        for (std::size_t i = capacity * sizeof(T); i < bytes.size(); ++i)
            VEXLOFUZZ_CHECK(bytes[i] == 0x5a);
        if (status == VEXLO_ERROR_BUFFER_TOO_SMALL)
            VEXLOFUZZ_CHECK(count > capacity);
    }

    template <typename T>
    std::vector<T> values(std::size_t n)
    {
        std::vector<T> list(n);
        for (T& v : list) {
            if constexpr (std::is_same_v<T, double>)
                v = in.takeDouble();
            else if constexpr (std::is_same_v<T, VEXLOR_PROCESSUNIT>)
                v = VEXLOR_PROCESSUNIT{in.take<int32_t>(), in.take<int32_t>(), 0, nullptr, 0, 0, in.take<int32_t>()};
            else
                v = in.take<T>();
        }
        return list;
    }
};

// Every copy of a stage runs the label rule again, which can double a label with digits in
// it, and copying a stage onto itself doubles its cost properties: repeated copies of a
// stage that has grown long say nothing more, so they stop there.
bool grownLong(vexlo_stage* stage)
{
    // Asks for the label's length with a null buffer, so nothing is copied. If either query fails
    // the answer is false and the copy goes ahead. One cost property doubled by self-copies passes
    // through 64, which is still allowed, and stops at 128.
    size_t label = 0;
    int32_t entries = 0;
    return vexlo_stage_label(stage, nullptr, 0, &label) == VEXLO_OK
        && vexlo_stage_cost_property_count(stage, &entries) == VEXLO_OK && (label > 4096 || entries > 64);
}

// Calls on a handle place of one family: `accepted` kinds, the slot, and whether it is null.
#define PLACE(slotExpr, ...)                                                                   \
    Slot& place = (slotExpr);                                                                  \
    const bool fit = Session::fits(place, {__VA_ARGS__});                                      \
    const bool null = place.handle == nullptr;                                                 \
    static_cast<void>(fit);                                                                    \
    static_cast<void>(null)

using Operation = std::function<void(Session&)>;

// Calls of both feature classes, written once through the handle type and its functions.
template <typename H, Kind K>
struct FeatureCalls
{
    // The initializers in operations() fill these by position. The name and print pointers have
    // the same type, as do setDirection and setBBox, so swapping either pair would compile and
    // quietly test the wrong function.
    int32_t (*setName)(H*, const char*, size_t);
    int32_t (*name)(const H*, char*, size_t, size_t*);
    int32_t (*setFid)(H*, int32_t);
    int32_t (*fid)(const H*, int32_t*);
    int32_t (*setIds)(H*, const int32_t*, size_t);
    int32_t (*ids)(const H*, int32_t*, size_t, size_t*);
    int32_t (*setUnits)(H*, const VEXLOR_PROCESSUNIT*, size_t);
    int32_t (*units)(const H*, VEXLOR_PROCESSUNIT*, size_t, size_t*);
    int32_t (*setDirection)(H*, const double*, size_t);
    int32_t (*direction)(const H*, double*, size_t, size_t*);
    int32_t (*setBBox)(H*, const double*, size_t);
    int32_t (*print)(const H*, char*, size_t, size_t*);
    int32_t (*toRecord)(const H*, VEXLOR_FEATURE*);
    int32_t (*fromRecord)(H*, const VEXLOR_FEATURE*);
    int32_t (*assign)(H*, const H*);

    void add(std::vector<Operation>& ops) const
    {
        // A copy, because operations() calls add on a temporary: lambdas that captured this would
        // point to a destroyed object by the time they run.
        const FeatureCalls c = *this;
        ops.push_back([c](Session& s) {
            // PLACE reads the slot byte first and declares place, fit and null in the enclosing
            // scope. It can therefore be used once per operation; a second handle place is written
            // out by hand.
            PLACE(s.slot(), K);
            const std::string t = s.text();
            Session::checkPlaces(c.setName(s.as<H>(place), t.data(), t.size()), fit, null);
        });
        ops.push_back([c](Session& s) {
            PLACE(s.slot(), K);
            s.readText([&](char* b, size_t n, size_t* size) { return c.name(s.as<H>(place), b, n, size); }, fit, null);
        });
        ops.push_back([c](Session& s) {
            PLACE(s.slot(), K);
            const int32_t value = s.in.take<int32_t>();
            Session::checkPlaces(c.setFid(s.as<H>(place), value), fit, null);
            // Requires the set to have worked for every 32-bit value, negative ones included, as a
            // value that was refused would not be read back.
            int32_t back = 0;
            if (fit && !null)
                VEXLOFUZZ_CHECK(c.fid(s.as<H>(place), &back) == VEXLO_OK && back == value);
        });
        ops.push_back([c](Session& s) {
            PLACE(s.slot(), K);
            const auto list = s.values<int32_t>(s.count());
            Session::checkPlaces(c.setIds(s.as<H>(place), list.data(), list.size()), fit, null);
        });
        ops.push_back([c](Session& s) {
            PLACE(s.slot(), K);
            s.readList<int32_t>([&](int32_t* v, size_t n, size_t* count) { return c.ids(s.as<H>(place), v, n, count); },
                                fit, null);
        });
        ops.push_back([c](Session& s) {
            PLACE(s.slot(), K);
            const auto list = s.values<VEXLOR_PROCESSUNIT>(s.count());
            Session::checkPlaces(c.setUnits(s.as<H>(place), list.data(), list.size()), fit, null);
        });
        ops.push_back([c](Session& s) {
            PLACE(s.slot(), K);
            s.readList<VEXLOR_PROCESSUNIT>(
                [&](VEXLOR_PROCESSUNIT* v, size_t n, size_t* count) { return c.units(s.as<H>(place), v, n, count); },
                fit, null);
        });
        ops.push_back([c](Session& s) {
            PLACE(s.slot(), K);
            const auto list = s.values<double>(s.count());
            Session::checkPlaces(c.setDirection(s.as<H>(place), list.data(), list.size()), fit, null);
            // The count passed is half the length, so 7 values give 3. Up to two doubles per
            // counted item then stay inside the list.
            Session::checkPlaces(c.setBBox(s.as<H>(place), list.data(), list.size() / 2), fit, null);
        });
        ops.push_back([c](Session& s) {
            PLACE(s.slot(), K);
            s.readList<double>(
                [&](double* v, size_t n, size_t* count) { return c.direction(s.as<H>(place), v, n, count); }, fit, null);
        });
        ops.push_back([c](Session& s) {
            PLACE(s.slot(), K);
            s.readText([&](char* b, size_t n, size_t* size) { return c.print(s.as<H>(place), b, n, size); }, fit, null);
        });
        // Written into a record and read back from it by another feature.
        ops.push_back([c](Session& s) {
            PLACE(s.slot(), K);
            Slot& other = s.slot();
            const bool otherFit = Session::fits(other, {K});
            // Reading appends the record's lists: a feature read from its own record, again and
            // again, doubles them each time. Long lists say nothing more, so reads stop there.
            size_t held = 0, direction = 0;
            if (fit && !null && c.ids(s.as<H>(place), nullptr, 0, &held) == VEXLO_OK
                && c.direction(s.as<H>(place), nullptr, 0, &direction) == VEXLO_OK && held + direction > 4096)
                return;
            // Filled with junk rather than zeros, so a field that toRecord leaves unset doesn't
            // pass for an empty one when the record is read or freed.
            VEXLOR_FEATURE record;
            std::memset(&record, 0x5a, sizeof record);
            const int32_t status = c.toRecord(s.as<H>(place), &record);
            Session::checkPlaces(status, fit, null);
            // After a failure the record may still hold the junk pattern, so it must be neither
            // read nor freed.
            if (status != VEXLO_OK)
                return;
            record.numBBox = 0;
            // The other slot may be the same feature, which then appends its own lists to itself.
            // The result is checked without returning early, so the record's buffers are freed on
            // the next line even when the read was refused.
            Session::checkPlaces(c.fromRecord(s.as<H>(other), &record), otherFit, other.handle == nullptr);
            vexlo_record_free_buffers(&record);
        });
        ops.push_back([c](Session& s) {
            PLACE(s.slot(), K);
            Slot& source = s.slot();
            Session::checkPlaces(c.assign(s.as<H>(place), s.as<H>(source)), fit && Session::fits(source, {K}),
                                 null || source.handle == nullptr);
        });
    }
};

// Builds the table from which a byte of input picks an operation by its remainder. There are 49
// entries, so bytes 2 and 51 both create a stage. Inserting, removing or reordering entries
// changes what existing inputs and seeds mean; even appending shifts the remainders.
std::vector<Operation> operations()
{
    std::vector<Operation> ops;
    // Creating, copying, destroying.
    ops.push_back([](Session& s) { s.make<vexlo_line_feature>(Line, vexlo_line_feature_create); });
    ops.push_back([](Session& s) { s.make<vexlo_patch_feature>(Patch, vexlo_patch_feature_create); });
    ops.push_back([](Session& s) {
        const std::string label = s.text();
        s.make<vexlo_stage>(Stage, [&](vexlo_stage** out) { return vexlo_stage_create_labelled(label.data(), label.size(), out); });
    });
    ops.push_back([](Session& s) {
        PLACE(s.slot(), Driver);
        const std::string label = s.text();
        vexlo_drawing_stage* made = nullptr;
        // Written out instead of using make because it takes a driver handle that may be of the
        // wrong kind. Passing false for anyNull states that an empty driver place is allowed: null
        // must not be reported as a null argument.
        const int32_t status = vexlo_drawing_stage_create_labelled(label.data(), label.size(),
                                                                   s.as<vexlo_cost_driver_enum>(place), &made);
        Session::checkPlaces(status, fit, false);
        if (made) {
            Slot& target = s.slot();
            // The target may be the slot the driver came from, so the driver's handle can be
            // released while the new drawing stage lives on.
            s.clear(target);
            target = Slot{made, Drawing};
        }
    });
    ops.push_back([](Session& s) {
        // Two integers from the input supply six of the eight arguments; the other two are fixed
        // at 1 and 0. With b at 7, for instance, the fourth argument is 3.
        const int32_t a = s.in.take<int32_t>(), b = s.in.take<int32_t>();
        s.make<vexlo_display_state>(Display, [&](vexlo_display_state** out) {
            return vexlo_display_state_create(a, b, a ^ b, b & 3, a, b, 1, 0, out);
        });
    });
    ops.push_back([](Session& s) { s.make<vexlo_version_data>(Version, vexlo_version_data_create); });
    ops.push_back([](Session& s) {
        const std::string name = s.text();
        const double value = s.in.takeDouble();
        s.make<vexlo_cost_property>(Property, [&](vexlo_cost_property** out) {
            return vexlo_cost_property_create(name.data(), name.size(), value, out);
        });
    });
    ops.push_back([](Session& s) {
        const std::string text = s.text();
        const double value = s.in.takeDouble();
        s.make<vexlo_cost_driver_enum>(Driver, [&](vexlo_cost_driver_enum** out) {
            return vexlo_cost_driver_enum_create(value, text.data(), text.size(), out);
        });
    });
    ops.push_back([](Session& s) { s.clear(s.slot()); });
    // Copies of whatever a slot holds, through the copy call of each kind: wrong kinds refused.
    ops.push_back([](Session& s) {
        PLACE(s.slot(), Line);
        vexlo_line_feature* made = nullptr;
        Session::checkPlaces(vexlo_line_feature_copy(s.as<vexlo_line_feature>(place), &made), fit, null);
        // The copy isn't kept in a slot, so it has to be destroyed here. After a refused copy this
        // call may be given null.
        vexlo_line_feature_destroy(made);
    });
    ops.push_back([](Session& s) {
        PLACE(s.slot(), Stage, Drawing);
        if (fit && !null && grownLong(s.as<vexlo_stage>(place)))
            return;
        vexlo_stage* made = nullptr;
        Session::checkPlaces(vexlo_stage_clone(s.as<vexlo_stage>(place), &made), fit, null);
        if (made) {
            Slot& target = s.slot();
            s.clear(target);
            // Recorded as Stage even when the source was a drawing stage, because the clone comes
            // back as a vexlo_stage and must be destroyed as one. The target is cleared after
            // cloning, so it may safely be the source's own slot.
            target = Slot{made, Stage};
        }
    });
    ops.push_back([](Session& s) {
        PLACE(s.slot(), Property);
        vexlo_cost_property* made = nullptr;
        // The source slot keeps its handle and the taken one goes to a slot of its own, so each is
        // released separately and in either order.
        Session::checkPlaces(vexlo_cost_property_take(s.as<vexlo_cost_property>(place), &made), fit, null);
        if (made) {
            Slot& target = s.slot();
            s.clear(target);
            target = Slot{made, Property};
        }
    });
    ops.push_back([](Session& s) {
        PLACE(s.slot(), Display);
        vexlo_display_state* made = nullptr;
        Session::checkPlaces(vexlo_display_state_copy(s.as<vexlo_display_state>(place), &made), fit, null);
        vexlo_display_state_destroy(made);
    });
    ops.push_back([](Session& s) {
        PLACE(s.slot(), Version);
        s.readText([&](char* b, size_t n, size_t* size) {
            return vexlo_version_data_compile_date(s.as<vexlo_version_data>(place), b, n, size);
        }, fit, null);
    });

    FeatureCalls<vexlo_line_feature, Line>{vexlo_line_feature_set_name, vexlo_line_feature_name,
        vexlo_line_feature_set_fid, vexlo_line_feature_fid, vexlo_line_feature_set_included_feature_ids,
        vexlo_line_feature_included_feature_ids, vexlo_line_feature_set_processing_units,
        vexlo_line_feature_processing_units, vexlo_line_feature_set_processing_direction,
        vexlo_line_feature_processing_direction, vexlo_line_feature_set_bbox, vexlo_line_feature_print,
        vexlo_line_feature_to_record, vexlo_line_feature_from_record, vexlo_line_feature_assign}
        .add(ops);
    FeatureCalls<vexlo_patch_feature, Patch>{vexlo_patch_feature_set_name, vexlo_patch_feature_name,
        vexlo_patch_feature_set_fid, vexlo_patch_feature_fid, vexlo_patch_feature_set_included_feature_ids,
        vexlo_patch_feature_included_feature_ids, vexlo_patch_feature_set_processing_units,
        vexlo_patch_feature_processing_units, vexlo_patch_feature_set_processing_direction,
        vexlo_patch_feature_processing_direction, vexlo_patch_feature_set_bbox, vexlo_patch_feature_print,
        vexlo_patch_feature_to_record, vexlo_patch_feature_from_record, vexlo_patch_feature_assign}
        .add(ops);

    // Stages.
    ops.push_back([](Session& s) {
        PLACE(s.slot(), Stage, Drawing);
        const std::string label = s.text();
        Session::checkPlaces(vexlo_stage_set_label(s.as<vexlo_stage>(place), label.data(), label.size()), fit, null);
        // The text read back isn't compared with the one set, since the label rule may change it.
        // The getter also runs on a wrong or null place and must refuse it just as the setter
        // does.
        s.readText([&](char* b, size_t n, size_t* size) { return vexlo_stage_label(s.as<vexlo_stage>(place), b, n, size); },
                   fit, null);
    });
    ops.push_back([](Session& s) {
        PLACE(s.slot(), Stage, Drawing);
        const std::string key = s.text();
        Session::checkPlaces(vexlo_stage_set_stage_type_key(s.as<vexlo_stage>(place), key.data(), key.size()), fit, null);
    });
    ops.push_back([](Session& s) {
        PLACE(s.slot(), Stage, Drawing);
        const std::size_t n = s.count() % 6;
        // Sized up front so the strings don't move while pointers are collected. Growing the
        // vector in the loop could relocate them and leave earlier pointers dangling.
        std::vector<std::string> texts(n);
        std::vector<const char*> pointers(n);
        std::vector<size_t> sizes(n);
        for (std::size_t i = 0; i < n; ++i) {
            texts[i] = s.text();
            pointers[i] = texts[i].data();
            sizes[i] = texts[i].size();
        }
        Session::checkPlaces(
            vexlo_stage_set_allowed_operation_types(s.as<vexlo_stage>(place), pointers.data(), sizes.data(), n), fit, null);
        // Each output has its own capacity, so either one can be too small alone. Five texts of 47
        // bytes need 235, far beyond the largest byte capacity of 95, while five sizes fit
        // whenever that capacity is 5 to 7.
        const std::size_t bytesCapacity = s.in.take<std::uint8_t>() % 96, sizesCapacity = s.in.take<std::uint8_t>() % 8;
        std::vector<char> bytes(bytesCapacity + 8, '\x5a');
        // The two extra elements are the guard, marked with a value that must still be there after
        // the call.
        std::vector<size_t> got(sizesCapacity + 2, 777);
        size_t bytesSize = 0, count = 0;
        const int32_t status = vexlo_stage_allowed_operation_types(
            s.as<vexlo_stage>(place), bytesCapacity ? bytes.data() : nullptr, bytesCapacity, &bytesSize,
            sizesCapacity ? got.data() : nullptr, sizesCapacity, &count);
        Session::checkPlaces(status == VEXLO_ERROR_BUFFER_TOO_SMALL ? VEXLO_OK : status, fit, null);
        for (std::size_t i = bytesCapacity; i < bytes.size(); ++i)
            VEXLOFUZZ_CHECK(bytes[i] == '\x5a');
        for (std::size_t i = sizesCapacity; i < got.size(); ++i)
            VEXLOFUZZ_CHECK(got[i] == 777);
    });
    ops.push_back([](Session& s) {
        PLACE(s.slot(), Stage, Drawing);
        const auto list = s.values<double>(s.count());
        Session::checkPlaces(vexlo_stage_set_tipping_vector(s.as<vexlo_stage>(place), list.data(), list.size()), fit, null);
        s.readList<double>([&](double* v, size_t n, size_t* count) {
            return vexlo_stage_tipping_vector(s.as<vexlo_stage>(place), v, n, count);
        }, fit, null);
    });
    ops.push_back([](Session& s) {
        PLACE(s.slot(), Stage, Drawing);
        Slot& property = s.slot();
        const int32_t status = vexlo_stage_add_cost_property(s.as<vexlo_stage>(place), s.as<vexlo_cost_property>(property));
        // Only the stage counts for anyNull: an empty property place is accepted, though a handle
        // of another kind in it must be refused.
        Session::checkPlaces(status, fit && Session::fits(property, {Property}), null);
    });
    ops.push_back([](Session& s) {
        PLACE(s.slot(), Stage, Drawing);
        // A signed byte gives indexes from -128 to 127, so negative ones and ones past the end
        // turn up often. That error is expected below and treated as success.
        const int32_t index = s.in.take<std::int8_t>();
        vexlo_cost_property* entry = nullptr;
        const int32_t status = vexlo_stage_cost_property_at(s.as<vexlo_stage>(place), index, &entry);
        Session::checkPlaces(status == VEXLO_ERROR_INDEX_OUT_OF_RANGE ? VEXLO_OK : status, fit, null);
        // The entry handed out is the caller's to release, separately from the stage's own hold on
        // it; without this it would leak. It starts as null, so null may be passed here after a
        // failed lookup.
        vexlo_cost_property_release(entry);
        Slot& property = s.slot();
        const int32_t set = vexlo_stage_set_cost_property_at(s.as<vexlo_stage>(place), index,
                                                             s.as<vexlo_cost_property>(property));
        Session::checkPlaces(set == VEXLO_ERROR_INDEX_OUT_OF_RANGE ? VEXLO_OK : set,
                             fit && Session::fits(property, {Property}), null);
    });
    ops.push_back([](Session& s) {
        PLACE(s.slot(), Stage, Drawing);
        Slot& target = s.slot();
        if (fit && !null && grownLong(s.as<vexlo_stage>(place)))
            return;
        // Plain and drawing stages are accepted on both sides, in any mix, and the two places may
        // be the same stage.
        Session::checkPlaces(vexlo_stage_copy_to(s.as<vexlo_stage>(place), s.as<vexlo_stage>(target)),
                             fit && Session::fits(target, {Stage, Drawing}), null || target.handle == nullptr);
    });
    ops.push_back([](Session& s) {
        PLACE(s.slot(), Drawing);
        Slot& driver = s.slot();
        Session::checkPlaces(vexlo_drawing_stage_set_drawing_type(s.as<vexlo_drawing_stage>(place),
                                                                  s.as<vexlo_cost_driver_enum>(driver)),
                             fit && Session::fits(driver, {Driver}), null);
        // Read whether or not the type was accepted, so the text getter is also run on stages
        // whose driver is null or was just refused.
        s.readText([&](char* b, size_t n, size_t* size) {
            return vexlo_drawing_stage_drawing_type_string(s.as<vexlo_drawing_stage>(place), b, n, size);
        }, fit, null);
    });
    // The shared objects' texts and values, and the display state's setters.
    ops.push_back([](Session& s) {
        PLACE(s.slot(), Property);
        const std::string name = s.text();
        Session::checkPlaces(vexlo_cost_property_set_name(s.as<vexlo_cost_property>(place), name.data(), name.size()),
                             fit, null);
        s.readText([&](char* b, size_t n, size_t* size) {
            return vexlo_cost_property_name(s.as<vexlo_cost_property>(place), b, n, size);
        }, fit, null);
    });
    ops.push_back([](Session& s) {
        PLACE(s.slot(), Driver);
        const std::string text = s.text();
        Session::checkPlaces(vexlo_cost_driver_enum_set_string(s.as<vexlo_cost_driver_enum>(place), text.data(), text.size()),
                             fit, null);
    });
    ops.push_back([](Session& s) {
        PLACE(s.slot(), Display);
        const int32_t show = s.in.take<int32_t>();
        Session::checkPlaces(vexlo_display_state_set_display_process_flow_direction(s.as<vexlo_display_state>(place),
                                                                                    show, show),
                             fit, null);
        int32_t value = 0;
        Session::checkPlaces(vexlo_display_state_show_process_dir(s.as<vexlo_display_state>(place), &value), fit, null);
        if (fit && !null)
            VEXLOFUZZ_CHECK(value == (show ? 3 : 2));
    });
    return ops;
}

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The undefined-key message goes to qWarning for every random key; the fuzzer has no use for it.
    qInstallMessageHandler(quiet);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Built once and shared by all runs. That works because the operations keep no state between
    // calls: everything that changes lives in the Session they are given.
    static const std::vector<Operation> ops = operations();
    // A fresh session per input keeps runs independent, and its destructor empties the slots on
    // return. Operations often take several bytes, so the input can run out before the loop ends;
    // the zeros that follow then pick operation 0 and slot 0, which merely replaces one line
    // feature again and again.
    Session session(data, size);
    // Each step takes at least one byte, so the sequence ends with the input.
    for (std::size_t step = 0; step < size && step < 256; ++step)
        ops[session.in.take<std::uint8_t>() % ops.size()](session);
    return 0;
}
