/*
 * Holds one patch feature as a plain value and moves it to and from the host's C record, using the
 * record's patch direction. The record constructor and getValuesFromVEXLOR_FEATURE() share one
 * reading path, which appends to the lists but overwrites the name and scalars.
 * convertToVEXLOR_FEATURE() prepares its buffers first and touches the record only afterwards.
 * Included feature ids and included trim curves are two names for one list, so a change through
 * either is seen through both.
 */
#include <VEXLOUtils/PATCHFEATURE.h>

#include "features/FeatureText_p.h"
#include "records/RecordBuffers_p.h"

namespace VEXLOUtils {

// The name and the lists are not mentioned because their own default constructors leave them
// empty. Members are listed in declaration order, which is the order they are initialised in.
PATCHFEATURE::PATCHFEATURE()
    : m_type(VEXLOR_FEATURE_TYPE_PATCH)
    , m_fid(0)
    , m_cutLength(0.0)
    , m_formLength(0.0)
    , m_area(0.0)
    , m_tipGroup(0)
{
}

PATCHFEATURE::PATCHFEATURE(const VEXLOR_FEATURE& record)
    : PATCHFEATURE()
{
    // Appending to the empty lists left by the delegated constructor gives exactly the record's
    // values.
    getValuesFromVEXLOR_FEATURE(record);
}

PATCHFEATURE::PATCHFEATURE(const PATCHFEATURE& other) = default;
PATCHFEATURE& PATCHFEATURE::operator=(const PATCHFEATURE& other) = default;
PATCHFEATURE::~PATCHFEATURE() = default;

VEXLOR_FEATURE_TYPES PATCHFEATURE::type() const { return m_type; }
void PATCHFEATURE::setType(VEXLOR_FEATURE_TYPES type) { m_type = type; }
void PATCHFEATURE::setType(int type) { m_type = static_cast<VEXLOR_FEATURE_TYPES>(type); }
int PATCHFEATURE::getFid() const { return m_fid; }
void PATCHFEATURE::setFid(int fid) { m_fid = fid; }
double PATCHFEATURE::cutLength() const { return m_cutLength; }
void PATCHFEATURE::setCutLength(double cutLength) { m_cutLength = cutLength; }
double PATCHFEATURE::formLength() const { return m_formLength; }
void PATCHFEATURE::setFormLength(double formLength) { m_formLength = formLength; }
double PATCHFEATURE::area() const { return m_area; }
void PATCHFEATURE::setArea(double area) { m_area = area; }
std::string PATCHFEATURE::name() const { return m_name; }
void PATCHFEATURE::setName(const std::string& name) { m_name = name; }
int PATCHFEATURE::getTipGroup() { return m_tipGroup; }

std::vector<int> PATCHFEATURE::getIncludedFeatureids() { return m_includedFeatureIds; }
std::vector<int> PATCHFEATURE::includedTrimCurves() const { return m_includedFeatureIds; }
void PATCHFEATURE::setIncludedFeatureIDS(std::vector<int> ids) { m_includedFeatureIds = std::move(ids); }
// Replaces the ids set by setIncludedFeatureIDS() too: after ids {1, 2}, a call with {5} makes
// both getters return {5}.
void PATCHFEATURE::setIncludedTrimCurves(std::vector<int> ids) { m_includedFeatureIds = std::move(ids); }
std::vector<VEXLOR_PROCESSUNIT> PATCHFEATURE::getProcessingUnitVector() { return m_processingUnits; }
void PATCHFEATURE::setProcessingUnits(std::vector<VEXLOR_PROCESSUNIT> units) { m_processingUnits = std::move(units); }
void PATCHFEATURE::addProcessingUnit(VEXLOR_PROCESSUNIT unit) { m_processingUnits.push_back(unit); }
std::deque<double> PATCHFEATURE::processingDirection() const { return m_processingDirection; }
void PATCHFEATURE::setProcessingDirection(const std::deque<double>& direction) { m_processingDirection = direction; }
std::vector<double> PATCHFEATURE::getBBox() { return m_bBox; }
void PATCHFEATURE::setBBox(std::vector<double> bBox) { m_bBox = std::move(bBox); }

bool PATCHFEATURE::operator==(const PATCHFEATURE& other) const
{
    return m_fid == other.m_fid;
}

bool PATCHFEATURE::operator!=(const PATCHFEATURE& other) const
{
    // Derived from operator==, so a change to what counts as the same feature needs making only
    // there.
    return !(*this == other);
}

std::string PATCHFEATURE::print()
{
    auto text = detail::descriptionStream();
    // The type is cast so that it prints as a number. With the stream's default precision an area
    // of 1234567.0 prints as 1.23457e+06, so the text is not suited to reading values back.
    text << "Type: " << static_cast<int>(m_type) << "  Name: " << m_name << " ,Area: " << m_area
         << " ,CutLength: " << m_cutLength << " ,FormLength: " << m_formLength << '\n';
    return text.str();
}

void PATCHFEATURE::PrintInformation() const {}

void PATCHFEATURE::convertToVEXLOR_FEATURE(VEXLOR_FEATURE* record) const
{
    if (!record)
        return;
    // May throw, so it precedes every write to the record. The last argument keeps the direction
    // out of the record's line direction.
    detail::RecordBuffers buffers(m_name, m_includedFeatureIds, m_processingUnits,
                                  m_processingDirection, detail::DirectionArrays::PatchOnly);
    record->fid = m_fid;
    record->type = m_type;
    // The record's general length field carries the cut length, and the form length has a field of
    // its own; reading maps them back the same way.
    record->length = m_cutLength;
    record->formLength = m_formLength;
    record->area = m_area;
    record->tipGroup = m_tipGroup;
    buffers.handOver(*record);
}

// All or nothing (see RecordBuffers_p.h): the lists and the name first, then the scalars,
// which cannot fail.
void PATCHFEATURE::getValuesFromVEXLOR_FEATURE(const VEXLOR_FEATURE& record)
{
    const auto direction = detail::recordValues(record.patchDirection, record.numPatchDirection);
    // Reading the same record twice doubles the direction, ids and bounding box: three direction
    // values become six. There is no Init() here, so assign a fresh PATCHFEATURE first to start
    // over.
    detail::appendRecordListsAndName(record, direction, m_name, m_processingDirection, m_includedFeatureIds, m_bBox);
    m_fid = record.fid;
    m_type = record.type;
    m_cutLength = record.length;
    m_formLength = record.formLength;
    m_area = record.area;
    m_tipGroup = record.tipGroup;
}

} // namespace VEXLOUtils
