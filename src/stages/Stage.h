#pragma once

#include <VEXLOUtils/QtFlavour.h>
#include <VEXLOUtils/vexloutils_export.h>

#include <VEXLOData/CostProperty.h>

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

class QDataStream;
class QDebug;

namespace VEXLOUtils {

namespace detail {
// The C interface's view of a class's members (src/capi/), declared only to be a friend.
template <typename T>
struct MemberAccess;
} // namespace detail

/// One stage of a part's press-tool process: label, id, type number, tipping vector, tool
/// sizes, the operation types allowed in it, its cost properties and two free texts.
///
/// A QObject without a parent, with a meta-object of its own (qobject_cast, inherits() and
/// property editors see it as VEXLOUtils::Stage); it cannot be copied, clone() and copyTo()
/// make copies instead. The host deletes the stages it creates; a clone belongs to the
/// pointer clone() returns. Cost properties are shared with every other holder.
/// Every label that reaches a stage is normalised, again on every copy:
/// @code
///   VEXLOUtils::Stage stage("OP20");            // labelled "OP 20"
///   stage.setStageType("key_draw");             // stage type 2
///   boost::shared_ptr<VEXLOUtils::Stage> copy = stage.clone(); // labelled "OP  20"
/// @endcode
///
/// Each scalar, text and list datum is also a Qt property that reads and writes through the
/// accessors below, so a label written as a property is normalised too; the number of cost
/// properties is a read-only property. Every property has a change signal without arguments, emitted once
/// after each real change, however it was made (a setter, a property write, copyTo() into
/// this stage, setStageType() with a key), and never when the value stayed as it was; a
/// double changes when its bits do (so 0.0 after -0.0 is a change, NaN after the same NaN is
/// not). Writing a property to the text it reads changes nothing, so an editor that writes
/// back what it read keeps the label as it is; setLabel() itself normalises every label it
/// is given. Texts are converted as QString::fromStdString and toStdString do (UTF-8); bytes
/// that are not UTF-8 read as U+FFFD, and survive a write-back of the text read.
/// @code
///   QObject& object = stage;                                // the stage above
///   object.setProperty("label", QStringLiteral("OP30"));    // labelled "OP 30"
///   object.setProperty("label", object.property("label"));  // still "OP 30"
///   object.property("stageType").toInt();                    // 2
///   qobject_cast<VEXLOUtils::Stage*>(&object);               // the stage again
/// @endcode
class VEXLOUTILS_EXPORT Stage : public QObject
{
    Q_OBJECT
    /// Label() and setLabel(), so a label written here is normalised too; writing the label
    /// it reads changes nothing.
    Q_PROPERTY(QString label READ labelText WRITE setLabelText NOTIFY labelChanged)
    /// getStageID() and setStageID().
    Q_PROPERTY(int stageID READ getStageID WRITE setStageID NOTIFY stageIDChanged)
    /// getStageType() and setStageType(int).
    Q_PROPERTY(int stageType READ getStageType WRITE setStageType NOTIFY stageTypeChanged)
    /// getTypeString() and setTypeString().
    Q_PROPERTY(QString typeString READ typeStringText WRITE setTypeStringText NOTIFY typeStringChanged)
    /// getDescription() and setDescription().
    Q_PROPERTY(QString description READ descriptionText WRITE setDescriptionText NOTIFY descriptionChanged)
    /// getToolLength() and setToolLength().
    Q_PROPERTY(double toolLength READ getToolLength WRITE setToolLength NOTIFY toolLengthChanged)
    /// getToolHeight() and setToolHeight().
    Q_PROPERTY(double toolHeight READ getToolHeight WRITE setToolHeight NOTIFY toolHeightChanged)
    /// getToolWidth() and setToolWidth().
    Q_PROPERTY(double toolWidth READ getToolWidth WRITE setToolWidth NOTIFY toolWidthChanged)
    /// getTippingVector() and setTippingVector().
    Q_PROPERTY(QVector<double> tippingVector READ tippingVectorValues WRITE setTippingVectorValues
                   NOTIFY tippingVectorChanged)
    /// AllowedOperationTypes() and SetAllowedOperationTypes(), each text as UTF-8; writing the
    /// list it reads changes nothing.
    Q_PROPERTY(QStringList allowedOperationTypes READ allowedOperationTypeTexts
                   WRITE setAllowedOperationTypeTexts NOTIFY allowedOperationTypesChanged)
    /// CostPropertyCount(), read only and derived from the list, so not stored.
    Q_PROPERTY(int costPropertyCount READ CostPropertyCount NOTIFY costPropertyCountChanged STORED false)

public:
    /// Stage id 0, stage type 0, tipping vector 0, 0, 1, 0, 0, 1, tool sizes -1.0, the rest empty.
    Stage();
    /// Stage id 0, stage type 0, tool sizes -1.0, everything else empty (the tipping vector
    /// too), then setLabel(label).
    Stage(const std::string& label);
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;
    /// Releases the stage's shares of its cost properties.
    ~Stage() override;

    /// A copy of the label, always in normalised form.
    std::string Label() const;
    /// Stores the normalised label: the argument less at most three trailing digits, a blank,
    /// and the argument from its first digit on (`"OP20"` -> `"OP 20"`,
    /// `"OP 20"` -> `"OP  20"`). An empty argument leaves the label as it is. Each copy of a
    /// stage runs the rule again: `"OP20"` is stored as `"OP 20"`, copied as `"OP  20"`, and
    /// `"Trim"` is stored as `"Trim "`, copied as `"Trim  "`.
    void setLabel(std::string label);

    int getStageID() const;      ///< The host's id of the stage.
    void setStageID(int id);     ///< Stores the id unchanged.
    int getStageType() const;    ///< The stage type number.
    void setStageType(int type); ///< Stores any number, unchecked.
    /// Sets the stage type from an operation type key of the cost database, compared whole
    /// and byte for byte:
    ///
    /// | Keys | Stage type |
    /// |---|---|
    /// | `"key_blanking_die"`, `"key_blanking"`, `"key_cutoff"` | 1 |
    /// | `"key_draw_die"`, `"key_draw"` | 2 |
    /// | `"key_trim_die"`, `"key_trim_pierce"`, `"key_trimming_pierce"` | 3 |
    /// | `"key_form_die"`, `"key_form"`, `"key_flange"` | 4 |
    /// | `"key_form_trim_pierce_die"`, `"key_form_trim_pierce"` | 5 |
    /// | `"key_flange_trim_pierce_die"`, `"key_flange_trim_pierce"` | 5 |
    /// | `"key_empty"`, `"key_idle"` | 0 |
    ///
    /// Any other key gives 0 after the undefined-key message: with a QApplication, on its
    /// thread, a modal box titled `Error` with an Ok button and the text
    /// `Undefined operation type <key> transferred to ZPT` and, on a second line,
    /// ` Please correct CostDatabase`, shown as plain text with the key converted as
    /// QString::fromStdString does; Ok is the default button, so Enter closes the box too. The
    /// type changes once the box is closed. Without a QApplication, or off its thread, the same text goes to qWarning,
    /// with the key in ASCII on one line: a byte outside printable ASCII, the line break
    /// included, as `\xHH` (two lower-case hex digits) and a backslash doubled.
    void setStageType(std::string key);
    /// setStageType(key) with the key's UTF-8 bytes (QString::toStdString), for QML and
    /// other callers through the meta-object: `stage.setStageTypeKey("key_draw")`.
    Q_INVOKABLE void setStageTypeKey(const QString& key);

    std::string getTypeString() const;             ///< A copy of the type string.
    void setTypeString(std::string typeString);    ///< Replaces the type string.
    const std::string getDescription() const;      ///< A copy of the description.
    void setDescription(std::string& description); ///< Copies the argument; it stays unchanged.

    std::vector<double> getTippingVector() const;         ///< A copy of the tipping vector.
    void setTippingVector(std::vector<double> tipping);   ///< Replaces it, whatever its length.
    double getToolLength() const;                         ///< The tool length.
    void setToolLength(double length);                    ///< Stores the value unchanged.
    double getToolHeight() const;                         ///< The tool height.
    void setToolHeight(double height);                    ///< Stores the value unchanged.
    double getToolWidth() const;                          ///< The tool width.
    void setToolWidth(double width);                      ///< Stores the value unchanged.

    /// Replaces the allowed operation types with a copy of the argument.
    void SetAllowedOperationTypes(const std::vector<std::string>& types);
    std::vector<std::string> AllowedOperationTypes() const; ///< A copy of the list.
    /// Whether the list holds exactly this name (case and blanks count).
    bool isAllowedOperationType(const std::string& name);

    /// Appends the property, an empty pointer included, and takes a share of it.
    void AddCostProperty(boost::shared_ptr<VEXLOData::CostProperty> property);
    int CostPropertyCount() const; ///< The number of entries.
    /// A further share of the entry at index, or an empty pointer outside 0 to count - 1.
    boost::shared_ptr<VEXLOData::CostProperty> CostPropertyAt(int index) const;
    /// Replaces the entry at index, releasing the old share; outside 0 to count - 1 nothing.
    void SetCostPropertyAt(int index, boost::shared_ptr<VEXLOData::CostProperty> property);

    /// A new plain Stage (never a DrawingStage) into which this one has been copied by copyTo.
    boost::shared_ptr<Stage> clone() const;
    /// Copies label (normalised again), id, type, tipping vector, allowed operation types and
    /// tool sizes into the target and appends clones of the cost properties after the
    /// target's own. The target keeps its type string, description and, when this stage's
    /// label is empty, its label. An empty target is ignored; on itself, only the entries
    /// present at the call are copied. When memory runs out the target is left unchanged.
    void copyTo(boost::shared_ptr<Stage> target) const;

Q_SIGNALS:
    // The change signals: each fires once after a real change of its property, never when
    // the value stayed as it was.
    void labelChanged();                 ///< The label changed.
    void stageIDChanged();               ///< The stage id changed.
    void stageTypeChanged();             ///< The stage type changed (also from a key).
    void typeStringChanged();            ///< The type string changed.
    void descriptionChanged();           ///< The description changed.
    void toolLengthChanged();            ///< The tool length changed (in any bit).
    void toolHeightChanged();            ///< The tool height changed (in any bit).
    void toolWidthChanged();             ///< The tool width changed (in any bit).
    void tippingVectorChanged();         ///< The tipping vector changed.
    void allowedOperationTypesChanged(); ///< The list of allowed operation types changed.
    void costPropertyCountChanged();     ///< An entry was appended to the cost properties.
    /// Fires right after each change signal above, and after a DrawingStage's
    /// drawingTypeChanged(), with that signal's index in metaObject(): one connection follows
    /// every change of a stage (QMetaObject::method() names the signal, and the properties
    /// whose QMetaProperty::notifySignalIndex() it is are those that changed).
    void changed(int signalIndex);

protected:
    /// Counts the receivers of changed() (of every stage together), which is emitted only
    /// while there are any. A subclass that overrides this calls it.
    void connectNotify(const QMetaMethod& signal) override;
    /// Counts the receivers of changed() that are gone. A subclass that overrides this calls it.
    void disconnectNotify(const QMetaMethod& signal) override;

private:
    /// Emits the change signal, then changed() with its index.
    void announce(void (Stage::*signal)());

    enum class Announce { No, Yes };
    /// copyTo() into `to`, emitting to's change signals only when `announce` says so.
    VEXLOUTILS_NO_EXPORT void copyInto(Stage& to, Announce announce) const;

    // The C interface reads the lists and texts in place, without the getters' copies, and
    // swaps a complete new value in where an assignment could fail half way.
    friend struct detail::MemberAccess<Stage>;

    // The property accessors: UTF-8 conversions around the accessors above. A write of the
    // text the property reads returns at once.
    VEXLOUTILS_NO_EXPORT QString labelText() const;
    VEXLOUTILS_NO_EXPORT void setLabelText(const QString& label);
    VEXLOUTILS_NO_EXPORT QString typeStringText() const;
    VEXLOUTILS_NO_EXPORT void setTypeStringText(const QString& typeString);
    VEXLOUTILS_NO_EXPORT QString descriptionText() const;
    VEXLOUTILS_NO_EXPORT void setDescriptionText(const QString& description);
    VEXLOUTILS_NO_EXPORT QVector<double> tippingVectorValues() const;
    VEXLOUTILS_NO_EXPORT void setTippingVectorValues(const QVector<double>& tipping);
    VEXLOUTILS_NO_EXPORT QStringList allowedOperationTypeTexts() const;
    VEXLOUTILS_NO_EXPORT void setAllowedOperationTypeTexts(const QStringList& types);

    std::string m_label;
    int m_stageID = 0;
    int m_stageType = 0;
    std::vector<double> m_tippingVector;
    std::vector<boost::shared_ptr<VEXLOData::CostProperty>> m_costProperties;
    std::vector<std::string> m_allowedOperationTypes;
    std::string m_typeString;
    std::string m_description;
    double m_toolLength = -1.0;
    double m_toolHeight = -1.0;
    double m_toolWidth = -1.0;
};

/// Writes the stage in its stream form (docs/stream-format.md): every stored value, each cost
/// property as its name and value (an empty entry as such) and, for a DrawingStage, its
/// drawing type, so that a stage travels by drag and drop, the clipboard and QSettings.
/// Declared beside the class so that every file that puts a stage pointer into a QVariant
/// sees them.
VEXLOUTILS_EXPORT QDataStream& operator<<(QDataStream& stream, const Stage& stage);
/// Reads a stage's stream form into `stage`, all or nothing: every stored value and the cost
/// properties are replaced, the label taken as it was held (no second normalisation), and
/// each change signal of a value that changed is emitted once the stage holds all of them. A
/// DrawingStage also takes the drawing type of a drawing stage's form (none from a plain
/// stage's); a plain Stage keeps the Stage values of a drawing stage's form, as copyTo()
/// does. On failure the stream's status says why and the stage is unchanged.
VEXLOUTILS_EXPORT QDataStream& operator>>(QDataStream& stream, Stage& stage);
/// Writes the stage the pointer holds, as the operator above; an empty pointer writes
/// nothing and sets QDataStream::WriteFailed.
VEXLOUTILS_EXPORT QDataStream& operator<<(QDataStream& stream, const boost::shared_ptr<Stage>& stage);
/// Reads a stage's stream form into a new stage: a DrawingStage with its drawing type for a
/// drawing stage's form, a plain Stage otherwise, with cost properties that are new
/// VEXLOData::CostProperty objects of the names and values written. `stage` is replaced only
/// when the whole form has been read; on failure the stream's status says why
/// (QDataStream::ReadPastEnd, QDataStream::ReadCorruptData) and no stage is made.
VEXLOUTILS_EXPORT QDataStream& operator>>(QDataStream& stream, boost::shared_ptr<Stage>& stage);
/// The stage the pointer holds, as the QDebug operator of a stage pointer writes it (an empty
/// pointer as `VEXLOUtils::Stage(0x0)`), so that a clone() can be written as it is. Declared
/// beside the class for the same reason as the stream operators.
VEXLOUTILS_EXPORT QDebug operator<<(QDebug debug, const boost::shared_ptr<Stage>& stage);

} // namespace VEXLOUtils
