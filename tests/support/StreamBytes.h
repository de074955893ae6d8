#pragma once

// A stream's bytes as the stream tests write and show them: hex text in, hex pairs with a
// blank between them out.

#include <QByteArray>

#include <string>

namespace vexlotest {

inline QByteArray hex(const char* text) { return QByteArray::fromHex(text); }

inline std::string printable(const QByteArray& bytes) { return bytes.toHex(' ').toStdString(); }

} // namespace vexlotest
