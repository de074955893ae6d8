// A host's own stage class with a meta-object of its own. Built against a release whose Stage
// had no meta-object, its moc code takes QObject's as the base and calls QObject's
// qt_metacall directly; run against a later release, its properties, signals and casts must
// work as they did.

#include <VEXLOUtils/Stage.h>

#include <QCoreApplication>
#include <QObject>
#include <QString>
#include <QVariant>

#include <iostream>

class PlannedStage : public VEXLOUtils::Stage
{
    Q_OBJECT
    Q_PROPERTY(int priority READ priority WRITE setPriority NOTIFY priorityChanged)

public:
    using Stage::Stage;

    int priority() const { return m_priority; }
    void setPriority(int priority)
    {
        if (priority == m_priority)
            return;
        m_priority = priority;
        Q_EMIT priorityChanged(priority);
    }

Q_SIGNALS:
    void priorityChanged(int priority);

private:
    int m_priority = 0;
};

namespace {

int failures = 0;

void check(bool ok, const char* what)
{
    if (!ok) {
        std::cerr << "FAILED: " << what << '\n';
        ++failures;
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    PlannedStage stage("OP20");
    QObject* object = &stage;
    int announced = 0;
    QObject::connect(&stage, &PlannedStage::priorityChanged, [&](int priority) { announced = priority; });
    check(object->setProperty("priority", 4), "the host's property is written");
    check(object->property("priority").toInt() == 4 && stage.priority() == 4, "the host's property reads back");
    check(announced == 4, "the host's signal arrives");
    check(QString::fromLatin1(object->metaObject()->className()) == QLatin1String("PlannedStage"), "class name");
    check(qobject_cast<PlannedStage*>(object) == &stage, "qobject_cast to the host's class");
    check(object->inherits("QObject"), "inherits QObject");
    check(object->setProperty("note", QStringLiteral("dynamic")) == false
              && object->property("note").toString() == QLatin1String("dynamic"),
          "dynamic properties");
    check(stage.Label() == "OP 20", "the stage's own data");
    stage.setObjectName(QStringLiteral("press"));
    check(object->property("objectName").toString() == QLatin1String("press"), "QObject's properties");
    const auto copy = stage.clone();
    check(copy && copy->Label() == "OP  20" && copy->metaObject() != nullptr, "a stage the library made");
    if (failures)
        return 1;
    std::cout << "subclass host: OK\n";
    return 0;
}

#include "subclass_host.moc"
