#pragma once

#include <VEXLOUtils/Stage.h>
#include <VEXLOUtils/vexloutils_export.h>

#include <VEXLOData/CostDriverEnum.h>

#include <boost/shared_ptr.hpp>

#include <string>

namespace VEXLOUtils {

/// A Stage of a drawing operation, which also carries a drawing type: a cost driver whose
/// value and text it passes on to the host, asking the driver afresh on every call.
///
/// The drawing type is shared with every other holder. clone() and copyTo() are those of
/// Stage: a clone is a plain Stage without a drawing type, and a drawing stage that is copied
/// onto keeps its own. Its meta-object adds two read-only properties, `drawingTypeValue` and
/// `drawingTypeString` (UTF-8, as Stage's texts), which ask the driver as the accessors do
/// and are not stored. Their change signal, drawingTypeChanged(), follows SetDrawingType(): a
/// driver whose own value or text changes is asked afresh on the next read but cannot say so.
/// @code
///   VEXLOUtils::DrawingStage stage("OP20", drawingType);
///   QObject& object = stage;
///   object.inherits("VEXLOUtils::Stage");                // true
///   object.property("drawingTypeValue").toDouble();      // drawingType->getValue()
/// @endcode
class VEXLOUTILS_EXPORT DrawingStage : public Stage
{
    Q_OBJECT
    /// DrawingTypeValue(), read only.
    Q_PROPERTY(double drawingTypeValue READ DrawingTypeValue NOTIFY drawingTypeChanged STORED false)
    /// DrawingTypeString(), read only.
    Q_PROPERTY(QString drawingTypeString READ drawingTypeText NOTIFY drawingTypeChanged STORED false)

public:
    /// A default Stage with an empty drawing type.
    DrawingStage();
    /// A Stage constructed from the label, with a share of the drawing type.
    DrawingStage(const std::string& label, boost::shared_ptr<VEXLOData::CostDriverEnum> drawingType);
    DrawingStage(const DrawingStage&) = delete;
    DrawingStage& operator=(const DrawingStage&) = delete;
    /// Releases the share of the drawing type.
    ~DrawingStage() override;

    /// The drawing type's value, or 0.0 while the drawing type is empty.
    double DrawingTypeValue();
    /// The drawing type's text, or an empty string while the drawing type is empty.
    std::string DrawingTypeString();
    /// Takes a share of the new drawing type and releases the old; empty empties it. The same
    /// driver again changes nothing.
    void SetDrawingType(boost::shared_ptr<VEXLOData::CostDriverEnum> drawingType);

Q_SIGNALS:
    /// The drawing type became another driver (or none): both drawing type properties changed.
    void drawingTypeChanged();

private:
    // A stage's stream form reads the drawing type itself, an empty one told apart from a
    // driver of value 0 and no text.
    friend struct detail::MemberAccess<DrawingStage>;

    VEXLOUTILS_NO_EXPORT QString drawingTypeText(); ///< DrawingTypeString() as UTF-8.

    boost::shared_ptr<VEXLOData::CostDriverEnum> m_drawingType;
};

} // namespace VEXLOUtils
