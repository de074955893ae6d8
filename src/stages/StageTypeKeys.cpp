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

    // Latin-1 maps every byte to one character, so the user sees every byte of the key as
    // given (a NUL or a stray byte above 127 included) instead of a replacement character.
    const QString text = QLatin1String(before.data(), qStringSize(before.size()))
        + QString::fromLatin1(key.data(), qStringSize(key.size()))
        + QLatin1String(after.data(), qStringSize(after.size()));
    QMessageBox::information(nullptr, QStringLiteral("Error"), text, QMessageBox::Ok, QMessageBox::NoButton);
}

} // namespace VEXLOUtils::detail
