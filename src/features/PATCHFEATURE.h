#pragma once

#include "VEXLOR_FEATURE.h"
#include "vexloutils_export.h"

#include <deque>
#include <string>
#include <vector>

namespace VEXLOUtils {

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
    /// Every member from the record except the processing units, which stay empty.
    explicit PATCHFEATURE(const VEXLOR_FEATURE& record);
    PATCHFEATURE(const PATCHFEATURE& other);
    PATCHFEATURE& operator=(const PATCHFEATURE& other);
    ~PATCHFEATURE();

    VEXLOR_FEATURE_TYPES type() const;
    /// Any value is stored unchanged.
    void setType(VEXLOR_FEATURE_TYPES type);
    void setType(int type);
    int getFid() const;
    void setFid(int fid);
    double cutLength() const;
    void setCutLength(double cutLength);
    double formLength() const;
    void setFormLength(double formLength);
    double area() const;
    void setArea(double area);
    std::string name() const;
    void setName(const std::string& name);
    int getTipGroup();

    /// The included feature ids; includedTrimCurves() reads the same list.
    std::vector<int> getIncludedFeatureids();
    std::vector<int> includedTrimCurves() const;
    /// Replaces the included feature ids; setIncludedTrimCurves() writes the same list.
    void setIncludedFeatureIDS(std::vector<int> ids);
    void setIncludedTrimCurves(std::vector<int> ids);
    std::vector<VEXLOR_PROCESSUNIT> getProcessingUnitVector();
    void setProcessingUnits(std::vector<VEXLOR_PROCESSUNIT> units);
    /// Appends a copy of the unit; its `text` pointer is copied, not the text.
    void addProcessingUnit(VEXLOR_PROCESSUNIT unit);
    std::deque<double> processingDirection() const;
    /// Replaces the direction with the argument's values, front to back.
    void setProcessingDirection(const std::deque<double>& direction);
    std::vector<double> getBBox();
    void setBBox(std::vector<double> bBox);

    /// Features are the same feature when their ids are equal; nothing else is compared.
    bool operator==(const PATCHFEATURE& other) const;
    bool operator!=(const PATCHFEATURE& other) const;

    /// One line: "Type: 2  Name: P7 ,Area: 3.5 ,CutLength: 10 ,FormLength: 2.25\n", doubles
    /// with at most six significant digits, whatever global locale the host has installed.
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
    /// thrown.
    void convertToVEXLOR_FEATURE(VEXLOR_FEATURE* record) const;

    /// Takes id, type, cut length, form length, area, name and tip group from the record and
    /// appends its patch direction, included ids and bounding box to the lists already held.
    /// Processing units are left as they are. A null name reads as empty, a null array as no
    /// values. The record stays the caller's.
    void getValuesFromVEXLOR_FEATURE(const VEXLOR_FEATURE& record);

private:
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

} // namespace VEXLOUtils
