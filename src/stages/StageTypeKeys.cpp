#include "stages/StageTypeKeys_p.h"

#include "stages/LoggedKey_p.h"

#include <QApplication>
#include <QDebug>
#include <QMessageBox>
#include <QString>
#include <QThread>
#include <QtGlobal>

#include <string_view>

namespace VEXLOUtils::detail {

namespace {

struct StageTypeKey
{
    std::string_view key;
    int stageType;
};

// Compared in this order; keys are compared whole, so the order decides nothing.
constexpr StageTypeKey stageTypeKeys[] = {
    {"key_blanking_die", 1},
    {"key_blanking", 1},
    {"key_cutoff", 1},
    {"key_draw_die", 2},
    {"key_draw", 2},
    {"key_form_trim_pierce_die", 5},
    {"key_flange_trim_pierce_die", 5},
    {"key_form_trim_pierce", 5},
    {"key_flange_trim_pierce", 5},
    {"key_trim_die", 3},
    {"key_trim_pierce", 3},
    {"key_trimming_pierce", 3},
    {"key_form_die", 4},
    {"key_form", 4},
    {"key_flange", 4},
    {"key_empty", 0},
    {"key_idle", 0},
};

bool onApplicationGuiThread()
{
    const QApplication* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    return application && QThread::currentThread() == application->thread();
}

/// What QMessageBox::information(nullptr, "Error", text, Ok, NoButton) shows, with the text
/// format fixed to plain text, which the static function cannot set. As there, Ok, the one
/// button, is the default button (Enter) and the escape button, and exec() makes the box
/// application modal.
void showUndefinedKeyBox(const QString& text)
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("Error"), text, QMessageBox::NoButton, nullptr);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(box.addButton(QMessageBox::Ok));
    box.exec();
}

} // namespace

bool findStageTypeKey(const std::string& key, int& stageType)
{
    for (const StageTypeKey& entry : stageTypeKeys) {
        if (key == entry.key) {
            stageType = entry.stageType;
            return true;
        }
    }
    return false;
}

void reportUndefinedStageTypeKey(const std::string& key)
{
    static constexpr std::string_view before = "Undefined operation type ";
    static constexpr std::string_view after = " transferred to ZPT\n Please correct CostDatabase";

    if (!onApplicationGuiThread()) {
        // A log line is bytes in the log's own character set, where a NUL ends the text and a
        // byte above 127 is read as whatever that set makes of it. The key is written as
        // escapes instead (see LoggedKey_p.h), so the whole message reaches the log as ASCII.
        std::string message;
        message.reserve(before.size() + key.size() + after.size());
        message += before;
        appendLoggedKey(message, key);
        message += after;
        qWarning().noquote() << QString::fromLatin1(message.data(), qStringSize(message.size()));
        return;
    }

    // The key as it was given: converted as the host converts its own texts, and shown as
    // plain text, since QMessageBox would otherwise guess that a key such as
    // "key_<b>draw</b>" is markup and render it.
    const QString text = QLatin1String(before.data(), qStringSize(before.size())) + qtText(key)
        + QLatin1String(after.data(), qStringSize(after.size()));
    showUndefinedKeyBox(text);
}

} // namespace VEXLOUtils::detail
