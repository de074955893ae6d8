#pragma once

// The stage label rule in its second form, as regular expressions: what is left of the
// argument, read as Latin-1, once QRegExp's matches of "\d?\d?\d?$" (front part) and of
// "^\D*" (back part) are removed, joined by one blank. Tests, fuzzers and benchmarks hold
// the library's direct byte scan against it.
//
// QRegExp's \d is the Unicode category Number_DecimalDigit, which in Latin-1 holds exactly
// '0'-'9' (the superscripts 0xB2, 0xB3 and 0xB9 are Number_Other), so both forms split the
// 256 byte values alike.

#include <QByteArray>
#include <QLatin1Char>
#include <QRegExp>
#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <string>

namespace vexlotest {

/// The rule with the two expressions given: "\\d?\\d?\\d?$" and "^\\D*".
inline std::string regExpLabel(const std::string& argument, const QRegExp& trailingDigits,
                               const QRegExp& leadingNonDigits)
{
    // The (data, size) overload: the QByteArray one stops at the first NUL in Qt 5.
    const QString text = QString::fromLatin1(argument.data(), static_cast<int>(argument.size()));
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    // Qt 6 keeps QRegExp in Core5Compat, where QString::remove(QRegExp) is QRegExp::removeIn.
    const QString front = trailingDigits.removeIn(text);
    const QString back = leadingNonDigits.removeIn(text);
#else
    QString front = text;
    front.remove(trailingDigits);
    QString back = text;
    back.remove(leadingNonDigits);
#endif
    const QByteArray bytes = (front + QLatin1Char(' ') + back).toLatin1();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

/// The rule as it reads: both expressions built for the argument at hand.
inline std::string regExpLabel(const std::string& argument)
{
    const QRegExp trailingDigits(QStringLiteral("\\d?\\d?\\d?$"), Qt::CaseSensitive, QRegExp::RegExp);
    const QRegExp leadingNonDigits(QStringLiteral("^\\D*"), Qt::CaseSensitive, QRegExp::RegExp);
    return regExpLabel(argument, trailingDigits, leadingNonDigits);
}

/// The first byte value on which QRegExp's \d (or \D) and the ASCII digits '0'-'9'
/// disagree, or -1 when they split all 256 Latin-1 values alike, as regExpLabel() relies on.
inline int firstByteWhereRegExpDigitsDiffer()
{
    const QRegExp digit(QStringLiteral("\\d"), Qt::CaseSensitive, QRegExp::RegExp);
    const QRegExp nonDigit(QStringLiteral("\\D"), Qt::CaseSensitive, QRegExp::RegExp);
    for (int byte = 0; byte < 256; ++byte) {
        const QString one(QChar(static_cast<ushort>(byte)));
        const bool ascii = byte >= '0' && byte <= '9';
        if (digit.exactMatch(one) != ascii || nonDigit.exactMatch(one) == ascii)
            return byte;
    }
    return -1;
}

} // namespace vexlotest
