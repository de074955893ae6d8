#include <VEXLOUtils/DrawingStage.h>

#include "qt/QtText_p.h"
#include "stages/StageChanges_p.h"

#include <utility>

namespace VEXLOUtils {

DrawingStage::DrawingStage() = default;

DrawingStage::DrawingStage(const std::string& label, boost::shared_ptr<VEXLOData::CostDriverEnum> drawingType)
    : Stage(label)
    , m_drawingType(std::move(drawingType))
{
}

DrawingStage::~DrawingStage() = default;

double DrawingStage::DrawingTypeValue()
{
    return m_drawingType ? m_drawingType->getValue() : 0.0;
}

std::string DrawingStage::DrawingTypeString()
{
    return m_drawingType ? m_drawingType->getString() : std::string();
}

void DrawingStage::SetDrawingType(boost::shared_ptr<VEXLOData::CostDriverEnum> drawingType)
{
    if (drawingType == m_drawingType)
        return;
    m_drawingType.swap(drawingType); // the old share is released with `drawingType`
    detail::emitChange<&DrawingStage::drawingTypeChanged>(*this);
}

QString DrawingStage::drawingTypeText() { return detail::qtText(DrawingTypeString()); }

} // namespace VEXLOUtils
