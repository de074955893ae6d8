/*
 * Holds one line feature as a plain value and carries it between the host's C record and C++
 * members. Data comes in through getValuesFromVEXLOR_FEATURE(), which the record constructor also
 * uses, and goes out through convertToVEXLOR_FEATURE(); the accessors store and return values
 * without checking them. Both conversions do the work that can fail before the first plain
 * assignment, so an exception leaves the target as it was. They are not mirror images: reading
 * skips the processing units, and writing carries neither the bounding box nor the cutable-from-Z
 * flag.
 */
#include <VEXLOUtils/LINEFEATURE.h>

#include "features/FeatureText_p.h"
#include "records/RecordBuffers_p.h"

namespace VEXLOUtils {

namespace {

// A line can be cut from Z when the third value of the record's direction is exactly 1.0.
bool recordCutableFromZ(const VEXLOR_FEATURE& record)
{
    // Count and pointer are tested before index 2 is read, so a short or null direction gives
    // false. The comparison has no tolerance: (0, 0, 1.0) gives true, (0, 0, 0.999999) and (0, 0,
    // -1.0) give false.
    return record.numLineDirection > 2 && record.lineDirection && record.lineDirection[2] == 1.0;
}

// The initial values of Init() that are not zero; the constructors start from them
// without clearing lists that are empty anyway.
constexpr VEXLOR_FEATURE_TYPES initialType = VEXLOR_FEATURE_TYPE_LINE;
constexpr bool initialCutableFromZ = true;

} // namespace

LINEFEATURE::LINEFEATURE()
    : m_type(initialType)
    , m_fid(0)
    , m_area(0.0)
    , m_length(0.0)
    , m_cutableFromZ(initialCutableFromZ)
    , m_tipGroup(0)
{
}

LINEFEATURE::LINEFEATURE(double length, const std::string& name, VEXLOR_FEATURE_TYPES type)
    : LINEFEATURE()
{
    m_name = name;
    m_length = length;
    m_type = type;
}

LINEFEATURE::LINEFEATURE(const VEXLOR_FEATURE& record)
    : LINEFEATURE()
{
    // The lists are still empty after the delegated constructor, so the appending read amounts to
    // a plain fill here.
    getValuesFromVEXLOR_FEATURE(record);
}

LINEFEATURE::LINEFEATURE(const LINEFEATURE& other) = default;
LINEFEATURE& LINEFEATURE::operator=(const LINEFEATURE& other) = default;
LINEFEATURE::~LINEFEATURE() = default;

// Needed before a used feature reads another record if the old list values are not to stay in
// front of the new ones.
void LINEFEATURE::Init()
{
    m_name.clear();
    m_type = initialType;
    m_fid = 0;
    m_area = 0.0;
    m_length = 0.0;
    m_cutableFromZ = initialCutableFromZ;
    m_includedFeatureIds.clear();
    m_processingUnits.clear();
    m_processingDirection.clear();
    m_bBox.clear();
    m_tipGroup = 0;
}

std::string LINEFEATURE::name() const { return m_name; }
void LINEFEATURE::setName(const std::string& name) { m_name = name; }
VEXLOR_FEATURE_TYPES LINEFEATURE::type() const { return m_type; }
void LINEFEATURE::setType(VEXLOR_FEATURE_TYPES type) { m_type = type; }
void LINEFEATURE::setType(int type) { m_type = static_cast<VEXLOR_FEATURE_TYPES>(type); }
int LINEFEATURE::getFid() const { return m_fid; }
void LINEFEATURE::setFid(int fid) { m_fid = fid; }
double LINEFEATURE::area() const { return m_area; }
void LINEFEATURE::setArea(double area) { m_area = area; }
double LINEFEATURE::length() const { return m_length; }
void LINEFEATURE::setLength(double length) { m_length = length; }
bool LINEFEATURE::cutableFromZ() const { return m_cutableFromZ; }
void LINEFEATURE::setCutableFromZ(bool cutable) { m_cutableFromZ = cutable; }
int LINEFEATURE::getTipGroup() { return m_tipGroup; }

std::vector<int> LINEFEATURE::getIncludedFeatureids() { return m_includedFeatureIds; }
void LINEFEATURE::setIncludedFeatureIDS(std::vector<int> ids) { m_includedFeatureIds = std::move(ids); }
std::vector<VEXLOR_PROCESSUNIT> LINEFEATURE::getProcessingUnitVector() { return m_processingUnits; }
void LINEFEATURE::setProcessingUnits(std::vector<VEXLOR_PROCESSUNIT> units) { m_processingUnits = std::move(units); }
void LINEFEATURE::addProcessingUnit(VEXLOR_PROCESSUNIT unit) { m_processingUnits.push_back(unit); }
std::deque<double> LINEFEATURE::processingDirection() const { return m_processingDirection; }
void LINEFEATURE::setProcessingDirection(const std::deque<double>& direction) { m_processingDirection = direction; }
std::vector<double> LINEFEATURE::getBBox() { return m_bBox; }
void LINEFEATURE::setBBox(std::vector<double> bBox) { m_bBox = std::move(bBox); }

bool LINEFEATURE::operator==(const LINEFEATURE& other) const
{
    // Two default-constructed features compare equal, since both have id 0, even if their names
    // differ.
    return m_fid == other.m_fid;
}

std::string LINEFEATURE::print()
{
    auto text = detail::descriptionStream();
    text << "Type: " << static_cast<int>(m_type) << " ,Name: " << m_name << " ,Area: " << m_area
         << " ,Length: " << m_length << '\n';
    return text.str();
}

void LINEFEATURE::PrintInformation() const {}

void LINEFEATURE::convertToVEXLOR_FEATURE(VEXLOR_FEATURE* record) const
{
    if (!record)
        return;
    // Building the buffers is the step that can throw, so it stands before the first write to the
    // record.
    detail::RecordBuffers buffers(m_name, m_includedFeatureIds, m_processingUnits,
                                  m_processingDirection, detail::DirectionArrays::LineAndPatch);
    record->fid = m_fid;
    record->type = m_type;
    record->tipGroup = m_tipGroup;
    record->length = m_length;
    record->area = m_area;
    record->formLength = 0.0;
    record->reserved1 = 0.0;
    record->reserved2 = 0.0;
    // Pointers the record held before are overwritten, not freed, so a caller who reuses a filled
    // record has to free its buffers first.
    buffers.handOver(*record);
}

// All or nothing (see RecordBuffers_p.h): the lists and the name first, then the scalars,
// which cannot fail.
void LINEFEATURE::getValuesFromVEXLOR_FEATURE(const VEXLOR_FEATURE& record)
{
    const auto direction = detail::recordValues(record.lineDirection, record.numLineDirection);
    // Appends rather than replaces: a feature holding direction (0, 0, 1) that reads a record with
    // (1, 0, 0) ends with six values, 0, 0, 1, 1, 0, 0.
    detail::appendRecordListsAndName(record, direction, m_name, m_processingDirection, m_includedFeatureIds, m_bBox);
    m_type = record.type;
    m_fid = record.fid;
    m_area = record.area;
    m_length = record.length;
    // Judged from this record alone, not from the accumulated direction list; a record without a
    // line direction sets the flag to false.
    m_cutableFromZ = recordCutableFromZ(record);
    m_tipGroup = record.tipGroup;
}

} // namespace VEXLOUtils
