#pragma once

// Shared by the stage tests: cost objects that count how they are used, and a capture of
// Qt's messages.

#include <VEXLOData/CostDriverEnum.h>
#include <VEXLOData/CostProperty.h>

#include <QString>
#include <QtGlobal>

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <mutex>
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

/// The undefined-key message as the user should see it, the key read as Latin-1 bytes.
inline QString undefinedKeyText(const std::string& key)
{
    return QStringLiteral("Undefined operation type ") + QString::fromLatin1(key.data(), static_cast<int>(key.size()))
        + QStringLiteral(" transferred to ZPT\n Please correct CostDatabase");
}

/// Printable form of a byte string for failure messages.
inline std::string escaped(const std::string& bytes)
{
    static const char hex[] = "0123456789abcdef";
    std::string out;
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
            out += c;
        } else {
            out += "\\x";
            out += hex[byte >> 4];
            out += hex[byte & 0xf];
        }
    }
    return '"' + out + '"';
}

} // namespace vexlotest
