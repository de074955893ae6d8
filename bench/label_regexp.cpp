/*
 * Splits a label in two and joins the parts with a space: the front loses up to three trailing
 * digits, the back everything before its first digit. The parts can overlap, as in "A1234", which
 * becomes "A1 1234".
 */
#include "label_regexp.h"

#include <QByteArray>
#include <QRegExp>
#include <QString>

namespace vexlobench {

namespace {

QString removeMatches(const QString& text, const QRegExp& pattern)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    // Qt 6 moved QString::remove(QRegExp) into QRegExp itself.
    return pattern.removeIn(text);
#else
    QString result = text;
    result.remove(pattern);
    return result;
#endif
}

// The space is added even when a part is empty, so "Draw" becomes "Draw " with a trailing space.
std::string joinParts(const QString& front, const QString& back)
{
    const QByteArray label = (front + QLatin1Char(' ') + back).toLatin1();
    return std::string(label.constData(), static_cast<std::size_t>(label.size()));
}

QString latin1(const std::string& argument)
{
    return QString::fromLatin1(argument.data(), static_cast<int>(argument.size()));
}

} // namespace

std::string regexpLabel(const std::string& argument)
{
    const QString text = latin1(argument);
    const QRegExp trailingDigits(QStringLiteral("\\d?\\d?\\d?$"), Qt::CaseSensitive, QRegExp::RegExp);
    const QRegExp leadingNonDigits(QStringLiteral("^\\D*"), Qt::CaseSensitive, QRegExp::RegExp);
    return joinParts(removeMatches(text, trailingDigits), removeMatches(text, leadingNonDigits));
}

// Gives the same result as regexpLabel, but the patterns are built on the first call and kept for
// later ones.
std::string staticRegexpLabel(const std::string& argument)
{
    static const QRegExp trailingDigits(QStringLiteral("\\d?\\d?\\d?$"), Qt::CaseSensitive, QRegExp::RegExp);
    static const QRegExp leadingNonDigits(QStringLiteral("^\\D*"), Qt::CaseSensitive, QRegExp::RegExp);
    const QString text = latin1(argument);
    return joinParts(removeMatches(text, trailingDigits), removeMatches(text, leadingNonDigits));
}

} // namespace vexlobench
