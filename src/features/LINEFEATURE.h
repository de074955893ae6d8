#pragma once

#include <VEXLOUtils/VEXLOR_FEATURE.h>
#include <VEXLOUtils/vexloutils_export.h>

#include <deque>
#include <string>
#include <vector>

// Only named by the declarations of the stream and debug operators; the header needs no Qt.
class QDataStream;
class QDebug;

namespace VEXLOUtils {

namespace detail {
// The C interface's view of a class's members (src/capi/), declared only to be a friend.
template <typename T>
struct MemberAccess;
} // namespace detail

/// One line feature of the part being planned: name, type, id, area, length, whether it can
/// be cut from Z, included feature ids, processing units, processing direction, bounding box
/// and tip group.
///
/// A plain value: copies are deep, except that processing units are copied field by field,
/// so copies share the texts their units point to (the feature never follows or frees a
/// unit's `text`). Build one from a host record and turn it back into one:
/// @code
///   VEXLOUtils::LINEFEATURE line(record);       // record stays the host's
///   VEXLOR_FEATURE out{};
///   line.convertToVEXLOR_FEATURE(&out);         // out's buffers are now the caller's
///   // ... use out, then free() name, name2, includedFeatureIds, every
///   // processingUnits[i].text, processingUnits, lineDirection and patchDirection
/// @endcode
class VEXLOUTILS_EXPORT LINEFEATURE
{
public:
    /// All members at their initial values (see Init()).
    LINEFEATURE();
    /// Init(), then the given length, name and type.
    LINEFEATURE(double length, const std::string& name, VEXLOR_FEATURE_TYPES type);
    /// Init(), then getValuesFromVEXLOR_FEATURE(record); the record stays the caller's.
    LINEFEATURE(const VEXLOR_FEATURE& record);
    /// Copies every member; units field by field, their `text` pointers included.
    LINEFEATURE(const LINEFEATURE& other);
    /// Copies every member, as the copy constructor does.
    LINEFEATURE& operator=(const LINEFEATURE& other);
    ~LINEFEATURE(); ///< Releases the name and the lists; never a unit's text.

    /// Empty name, type 7, id 0, area and length 0, cutable from Z, empty lists, tip group 0.
    void Init();

    std::string name() const;                  ///< The name.
    void setName(const std::string& name);     ///< Replaces the name.
    VEXLOR_FEATURE_TYPES type() const;         ///< The feature type.
    void setType(VEXLOR_FEATURE_TYPES type);   ///< Stores the type unchanged.
    void setType(int type);                    ///< Stores any integer as the type.
    int getFid() const;                        ///< The feature id.
    void setFid(int fid);                      ///< Replaces the feature id.
    double area() const;                       ///< The area.
    void setArea(double area);                 ///< Replaces the area.
    double length() const;                     ///< The length.
    void setLength(double length);             ///< Replaces the length.
    bool cutableFromZ() const;                 ///< Whether the line can be cut from Z.
    void setCutableFromZ(bool cutable);        ///< Replaces the cutable-from-Z flag.
    /// The tip group; it has no setter and comes from a record or a copy.
    int getTipGroup();

    std::vector<int> getIncludedFeatureids();  ///< A copy of the included feature ids.
    void setIncludedFeatureIDS(std::vector<int> ids); ///< Replaces the included feature ids.
    std::vector<VEXLOR_PROCESSUNIT> getProcessingUnitVector(); ///< A copy of the units.
    void setProcessingUnits(std::vector<VEXLOR_PROCESSUNIT> units); ///< Replaces the units.
    /// Appends a copy of the unit: its `text` pointer is copied, not the text.
    void addProcessingUnit(VEXLOR_PROCESSUNIT unit);
    std::deque<double> processingDirection() const; ///< A copy of the direction, front to back.
    /// Replaces the direction with the argument's values, front to back.
    void setProcessingDirection(const std::deque<double>& direction);
    std::vector<double> getBBox();             ///< A copy of the bounding-box values.
    void setBBox(std::vector<double> bBox);    ///< Replaces the bounding-box values.

    /// Features are the same feature when their ids are equal; nothing else is compared.
    bool operator==(const LINEFEATURE& other) const;

    /// One line, `"Type: 7 ,Name: L1 ,Area: 0 ,Length: 100.25\n"`, doubles with at most six
    /// significant digits, whatever global locale the host has installed.
    std::string print();
    /// Does nothing.
    void PrintInformation() const;

    /// Fills `record` with the feature; a null pointer writes nothing.
    ///
    /// The record receives new malloc/calloc buffers (two copies of the name, the ids, the
    /// units with a fresh empty text each, and two copies of the direction) that the caller
    /// owns and releases with free(). What the record's pointers held before is neither read
    /// nor freed. The bounding box is written as 0/null and the cutable-from-Z flag not at all.
    /// If memory runs out, nothing is allocated, the record is left untouched and
    /// std::bad_alloc is thrown. A list longer than a 32-bit count (more than 4294967295
    /// elements) cannot be written: std::length_error is thrown before anything is
    /// allocated, and the record is left untouched.
    void convertToVEXLOR_FEATURE(VEXLOR_FEATURE* record) const;

    /// Takes name, type, id, area, length and tip group from the record, derives the
    /// cutable-from-Z flag from its line direction (true when the third value is exactly 1.0)
    /// and appends its line direction, included ids and bounding box to the lists already
    /// held. Processing units are left as they are. A null name reads as empty, a null array
    /// as no values. The record stays the caller's. All or nothing: if memory runs out,
    /// std::bad_alloc is thrown and the feature keeps every value it had.
    void getValuesFromVEXLOR_FEATURE(const VEXLOR_FEATURE& record);

private:
    // The C interface reads the lists and texts in place, without the getters' copies, and
    // swaps a complete new value in where an assignment could fail half way.
    friend struct detail::MemberAccess<LINEFEATURE>;

    // The QDataStream operators of <VEXLOUtils/QDataStreamOperators.h> read and write every
    // member, the tip group included, and assign a read value only once it is complete.
    friend QDataStream& operator<<(QDataStream& stream, const LINEFEATURE& value);
    friend QDataStream& operator>>(QDataStream& stream, LINEFEATURE& value);

    std::string m_name;
    VEXLOR_FEATURE_TYPES m_type;
    int m_fid;
    double m_area;
    double m_length;
    bool m_cutableFromZ;
    std::vector<int> m_includedFeatureIds;
    std::vector<VEXLOR_PROCESSUNIT> m_processingUnits;
    std::deque<double> m_processingDirection;
    std::vector<double> m_bBox;
    int m_tipGroup;
};

// Defined with the QDebug operators (<VEXLOUtils/QDebugOperators.h>); declared beside the
// class as well, so that every file that names the class sees the same operators.
VEXLOUTILS_EXPORT QDebug operator<<(QDebug debug, const LINEFEATURE& line);

} // namespace VEXLOUtils
