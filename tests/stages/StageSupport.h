#pragma once

// Shared by the stage tests: cost objects that count how they are used, and a capture of
// Qt's messages.

#include <VEXLOUtils/Stage.h>

#include "stages/LoggedKey_p.h"

#include <VEXLOData/CostDriverEnum.h>
#include <VEXLOData/CostProperty.h>

#include <QString>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <mutex>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace vexlotest {

/// A cost property that counts the clone() calls made on it and on its copies.
class CountingProperty : public VEXLOData::CostProperty
{
public:
    CountingProperty(std::string name, double value, int* clones)
        : CostProperty(std::move(name), value)
        , m_clones(clones)
    {
    }

    boost::shared_ptr<VEXLOData::CostProperty> clone() const override
    {
        ++*m_clones;
        return boost::make_shared<CountingProperty>(*this);
    }

private:
    int* m_clones;
};

/// A drawing type that counts how often it is asked.
class CountingDriver : public VEXLOData::CostDriverEnum
{
public:
    using CostDriverEnum::CostDriverEnum;

    double getValue() const override
    {
        ++valueCalls;
        return CostDriverEnum::getValue();
    }
    std::string getString() const override
    {
        ++stringCalls;
        return CostDriverEnum::getString();
    }

    mutable int valueCalls = 0;
    mutable int stringCalls = 0;
};

/// Collects the messages sent to Qt's message handler (from any thread) while it lives.
class MessageCapture
{
public:
    struct Message
    {
        QtMsgType type;
        QString text;
    };

    MessageCapture()
    {
        current() = this;
        m_previous = qInstallMessageHandler(&MessageCapture::handle);
    }
    ~MessageCapture()
    {
        qInstallMessageHandler(m_previous);
        current() = nullptr;
    }
    MessageCapture(const MessageCapture&) = delete;
    MessageCapture& operator=(const MessageCapture&) = delete;

    /// The messages whose text contains `part`; Qt's platform plugins may add their own.
    std::vector<Message> containing(const QString& part) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<Message> found;
        for (const Message& message : m_messages) {
            if (message.text.contains(part))
                found.push_back(message);
        }
        return found;
    }

private:
    static MessageCapture*& current()
    {
        static MessageCapture* capture = nullptr;
        return capture;
    }

    static void handle(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        MessageCapture* capture = current();
        std::lock_guard<std::mutex> lock(capture->m_mutex);
        capture->m_messages.push_back({type, text});
    }

    mutable std::mutex m_mutex;
    std::vector<Message> m_messages;
    QtMessageHandler m_previous = nullptr;
};

/// The undefined-key message as the user should see it, the key read as a Qt host reads its
/// own std::strings (QString::fromStdString: UTF-8, a byte that is not UTF-8 as U+FFFD).
inline QString undefinedKeyText(const std::string& key)
{
    return QStringLiteral("Undefined operation type ") + QString::fromStdString(key)
        + QStringLiteral(" transferred to ZPT\n Please correct CostDatabase");
}

/// An undefined key and the text the console warning writes for it.
struct LoggedKey
{
    std::string key;
    std::string logged;
};

/// A key of `size` bytes (a multiple of 10, up to 10^6), longer than the message's own text:
/// blocks "k", a five-digit block number, "-", byte 0xe4, a backslash and a blank, so that a
/// lost, repeated or reordered block shows. `logged` receives the key as the warning writes it.
inline std::string longKey(std::size_t size, std::string& logged)
{
    std::string key;
    logged.clear();
    for (std::size_t block = 0; key.size() < size; ++block) {
        const std::string number = std::to_string(100000 + block).substr(1);
        key += "k" + number + "-\xe4\\ ";
        logged += "k" + number + "-\\xe4\\\\ ";
    }
    return key;
}

/// Undefined keys whose bytes cover every rule of the warning's escapes: the printable ASCII
/// range with its ends (blank and '~'), the backslash doubled, and as "\xHH" the line break
/// (also in a key that spells two warnings), a NUL (inside and at the end, with the rest of
/// the key still there), control bytes, DEL, bytes above 127 and a key that spells an escape
/// itself; and keys of 100 and 100000 bytes.
inline std::vector<LoggedKey> loggedKeyCases()
{
    std::vector<LoggedKey> cases = {
        {"KEY_DRAW", "KEY_DRAW"},
        {"key_draw ", "key_draw "},
        {" key_draw", " key_draw"},
        {"key_trim", "key_trim"},
        {"", ""},
        {"~ !\"#$%&'()*+,-./09:;<=>?@AZ[]^_`az{|} ", "~ !\"#$%&'()*+,-./09:;<=>?@AZ[]^_`az{|} "},
        {"key_draw\nkey_form", "key_draw\\x0akey_form"},
        {"a transferred to ZPT\n Please correct CostDatabase\nUndefined operation type b",
         "a transferred to ZPT\\x0a Please correct CostDatabase\\x0aUndefined operation type b"},
        {std::string("key_draw\0", 9), "key_draw\\x00"},
        {std::string("a\0b\0\0c", 6), "a\\x00b\\x00\\x00c"},
        {"key_dr\xE4w", "key_dr\\xe4w"},
        {"key_\xC3\xBC", "key_\\xc3\\xbc"},
        {"\x01\t\r\x1b\x1f\x7f\x80\xa0\xff", "\\x01\\x09\\x0d\\x1b\\x1f\\x7f\\x80\\xa0\\xff"},
        {"\x92\xb5\xc6\xd8", "\\x92\\xb5\\xc6\\xd8"},
        {"back\\slash\\", "back\\\\slash\\\\"},
        {"\\x00", "\\\\x00"},
        {std::string("\\\0", 2), "\\\\\\x00"},
    };
    // Keys longer than the message's fixed text, short and very long: the whole key is logged.
    for (const std::size_t size : {std::size_t{100}, std::size_t{100000}}) {
        LoggedKey c;
        c.key = longKey(size, c.logged);
        cases.push_back(std::move(c));
    }
    return cases;
}

/// The undefined-key warning as the log receives it, with the key written as `logged`.
inline QString undefinedKeyWarning(const std::string& logged)
{
    return QStringLiteral("Undefined operation type ") + QString::fromLatin1(logged.data(), static_cast<int>(logged.size()))
        + QStringLiteral(" transferred to ZPT\n Please correct CostDatabase");
}

/// Printable form of a byte string for failure messages, in quotes: its bytes as the
/// undefined-key warning writes a key.
inline std::string escaped(const std::string& bytes)
{
    std::string out = "\"";
    VEXLOUtils::detail::appendLoggedKey(out, bytes);
    return out + '"';
}

/// A key for failure messages: escaped, or only its size when it is long.
inline std::string describedKey(const std::string& key)
{
    return key.size() <= 200 ? escaped(key) : "a key of " + std::to_string(key.size()) + " bytes";
}

/// Where no box can be shown: every key of loggedKeyCases() is warned about exactly once,
/// with the whole message, and sets stage type 0, leaving the type string alone.
inline void expectEveryUndefinedKeyLogged()
{
    for (const LoggedKey& c : loggedKeyCases()) {
        const std::string what = describedKey(c.key);
        MessageCapture messages;
        VEXLOUtils::Stage stage;
        stage.setStageType(4);
        stage.setTypeString("kept");
        stage.setStageType(c.key);
        EXPECT_EQ(0, stage.getStageType()) << what;
        EXPECT_EQ("kept", stage.getTypeString()) << what;
        const auto reported = messages.containing(QStringLiteral("Undefined operation type"));
        ASSERT_EQ(1u, reported.size()) << what;
        EXPECT_EQ(QtWarningMsg, reported[0].type) << what;
        EXPECT_EQ(undefinedKeyWarning(c.logged), reported[0].text) << what;
    }
}

} // namespace vexlotest

/// GoogleTest prints a QString in failure messages as its UTF-8 bytes, escaped like keys,
/// rather than as an array of UTF-16 units.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << vexlotest::escaped(text.toUtf8().toStdString());
}
