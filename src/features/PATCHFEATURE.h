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

/// One patch feature of the part being planned: type, id, cut length, form length, area,
/// name, processing direction, included feature ids (also offered as its included trim
/// curves), tip group, processing units and bounding box.
///
/// A plain value like LINEFEATURE, with the same record rules: a record handed in stays the
/// caller's, and a record filled by convertToVEXLOR_FEATURE holds malloc/calloc buffers that
/// the caller releases with free(). A patch uses the record's patch direction, never its
/// line direction.
class VEXLOUTILS_EXPORT PATCHFEATURE
{
public:
    /// Type 1, id 0, lengths and area 0, empty name and lists, tip group 0.
    PATCHFEATURE();
    /// The initial values of PATCHFEATURE(), then getValuesFromVEXLOR_FEATURE(record): every
    /// member from the record except the processing units, which stay empty; the record
    /// stays the caller's.
    PATCHFEATURE(const VEXLOR_FEATURE& record);
    /// Copies every member; units field by field, their `text` pointers included.
    PATCHFEATURE(const PATCHFEATURE& other);
    /// Copies every member, as the copy constructor does.
    PATCHFEATURE& operator=(const PATCHFEATURE& other);
    ~PATCHFEATURE(); ///< Releases the name and the lists; never a unit's text.

    VEXLOR_FEATURE_TYPES type() const;         ///< The feature type.
    void setType(VEXLOR_FEATURE_TYPES type);   ///< Stores the type unchanged.
    void setType(int type);                    ///< Stores any integer as the type.
    int getFid() const;                        ///< The feature id.
    void setFid(int fid);                      ///< Replaces the feature id.
    double cutLength() const;                  ///< The cut length.
    void setCutLength(double cutLength);       ///< Replaces the cut length.
    double formLength() const;                 ///< The form length.
    void setFormLength(double formLength);     ///< Replaces the form length.
    double area() const;                       ///< The area.
    void setArea(double area);                 ///< Replaces the area.
    std::string name() const;                  ///< The name.
    void setName(const std::string& name);     ///< Replaces the name.
    /// The tip group; it has no setter and comes from a record or a copy.
    int getTipGroup();

    std::vector<int> getIncludedFeatureids();  ///< A copy of the included feature ids.
    /// The included trim curves: the same list as getIncludedFeatureids().
    std::vector<int> includedTrimCurves() const;
    void setIncludedFeatureIDS(std::vector<int> ids); ///< Replaces the included feature ids.
    /// Replaces the included trim curves: the same list as setIncludedFeatureIDS().
    void setIncludedTrimCurves(std::vector<int> ids);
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
    bool operator==(const PATCHFEATURE& other) const;
    /// Always the negation of operator==(): the feature ids differ.
    bool operator!=(const PATCHFEATURE& other) const;

    /// One line, `"Type: 2  Name: P7 ,Area: 3.5 ,CutLength: 10 ,FormLength: 2.25\n"`
    /// (two blanks before `Name`), doubles with at most six significant digits, whatever
    /// global locale the host has installed.
    std::string print();
    /// Does nothing.
    void PrintInformation() const;

    /// Fills `record` with the feature; a null pointer writes nothing.
    ///
    /// The record receives new malloc/calloc buffers (two copies of the name, the ids, the
    /// units with a fresh empty text each, and the patch direction) that the caller owns and
    /// releases with free(). The line direction and bounding box are written as 0/null;
    /// `reserved1`, `reserved2` and what the pointers held before are left alone. If memory
    /// runs out, nothing is allocated, the record is left untouched and std::bad_alloc is
    /// thrown. A list longer than a 32-bit count (more than 4294967295 elements) cannot be
    /// written: std::length_error is thrown before anything is allocated, and the record is
    /// left untouched.
    void convertToVEXLOR_FEATURE(VEXLOR_FEATURE* record) const;

    /// Takes id, type, cut length, form length, area, name and tip group from the record and
    /// appends its patch direction, included ids and bounding box to the lists already held.
    /// Processing units are left as they are. A null name reads as empty, a null array as no
    /// values. The record stays the caller's. All or nothing: if memory runs out,
    /// std::bad_alloc is thrown and the feature keeps every value it had.
    void getValuesFromVEXLOR_FEATURE(const VEXLOR_FEATURE& record);

private:
    // The C interface reads the lists and texts in place, without the getters' copies, and
    // swaps a complete new value in where an assignment could fail half way.
    friend struct detail::MemberAccess<PATCHFEATURE>;

    // The QDataStream operators of <VEXLOUtils/QDataStreamOperators.h> read and write every
    // member, the tip group included, and assign a read value only once it is complete.
    friend QDataStream& operator<<(QDataStream& stream, const PATCHFEATURE& value);
    friend QDataStream& operator>>(QDataStream& stream, PATCHFEATURE& value);

    VEXLOR_FEATURE_TYPES m_type;
    int m_fid;
    double m_cutLength;
    double m_formLength;
    double m_area;
    std::string m_name;
    std::deque<double> m_processingDirection;
    std::vector<int> m_includedFeatureIds;
    int m_tipGroup;
    std::vector<VEXLOR_PROCESSUNIT> m_processingUnits;
    std::vector<double> m_bBox;
};

// Defined with the QDebug operators (<VEXLOUtils/QDebugOperators.h>); declared beside the
// class as well, so that every file that names the class sees the same operators.
VEXLOUTILS_EXPORT QDebug operator<<(QDebug debug, const PATCHFEATURE& patch);

} // namespace VEXLOUtils
