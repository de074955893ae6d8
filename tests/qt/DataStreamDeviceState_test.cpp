// Reads from a QBuffer whatever state the device was left in before them: a character got
// and put back, bytes peeked, part of another value read, a seek, a transaction rolled back.
// A plain QBuffer's array is read where it lies, so each read must start at the device's
// position as its own reads see it, give the value, and leave the position, and every byte
// after it, where a subclass of QBuffer (read through its own readData, byte by byte as far
// as the operators are concerned) leaves them.

#include "Snapshots.h"

#include <VEXLOUtils/QDataStreamOperators.h>

#include <QBuffer>
#include <QByteArray>
#include <QDataStream>

#include <gtest/gtest.h>

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <vector>

using VEXLOUtils::LINEFEATURE;
using VEXLOUtils::PATCHFEATURE;
using vexlotest::snapshot;

namespace {

// Every member a value of its own; `n` ids, direction values and bounding-box values, and
// min(n, 5) units.
LINEFEATURE lineOf(std::size_t n)
{
    LINEFEATURE line(812.5, "Trim \xe9 line", static_cast<VEXLOR_FEATURE_TYPES>(3));
    line.setFid(4711);
    line.setArea(-2.25);
    line.setCutableFromZ(false);
    std::vector<int> ids;
    std::deque<double> direction;
    std::vector<double> bBox;
    for (std::size_t i = 0; i < n; ++i) {
        ids.push_back(static_cast<int>(1000 + 7 * i));
        direction.push_back(0.5 + static_cast<double>(i));
        bBox.push_back(-0.125 - static_cast<double>(i));
    }
    for (std::size_t i = 0; i < n && i < 5; ++i) {
        const int w = static_cast<int>(100 * (i + 1));
        line.addProcessingUnit({w, w + 1, w + 2, nullptr, w + 4, w + 5, w + 6});
    }
    line.setIncludedFeatureIDS(ids);
    line.setProcessingDirection(direction);
    line.setBBox(bBox);
    return line;
}

PATCHFEATURE patchOf(std::size_t n)
{
    PATCHFEATURE patch;
    patch.setName("Patch\n9");
    patch.setType(5);
    patch.setFid(-17);
    patch.setCutLength(31.75);
    patch.setFormLength(6.5);
    patch.setArea(99.0);
    std::vector<int> ids;
    std::deque<double> direction;
    for (std::size_t i = 0; i < n; ++i) {
        ids.push_back(static_cast<int>(-3 - 11 * static_cast<int>(i)));
        direction.push_back(-1.5 * static_cast<double>(i + 1));
    }
    patch.setIncludedFeatureIDS(ids);
    patch.setProcessingDirection(direction);
    patch.setBBox({1.0, 2.0, 3.0});
    return patch;
}

template <typename T>
QByteArray written(const T& value)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << value;
    EXPECT_EQ(out.status(), QDataStream::Ok);
    return bytes;
}

// A QBuffer subclass: the reader takes it through QDataStream's reads, never its array.
class OwnReadsBuffer : public QBuffer
{
public:
    using QBuffer::QBuffer;

protected:
    qint64 readData(char* data, qint64 maxSize) override { return QBuffer::readData(data, maxSize); }
};

// The device's bytes: another value (a patch), the value read, then a tail.
struct Layout
{
    QByteArray other;
    QByteArray value;
    QByteArray all;
    std::function<void(QDataStream&)> readValue; // into a fresh value of the value's class
    qint64 valueAt() const { return other.size(); }
    qint64 valueEnd() const { return other.size() + value.size(); }
};

const QByteArray tail("tail\r\n", 6);

// What is done to the device, or to a stream over it, before the value is read; each leaves
// the device's position at the value's first byte.
struct Step
{
    const char* name;
    std::function<void(QBuffer& device, QDataStream& in, const Layout& layout)> apply;
};

// Reads the other value's bytes with the device's own reads, a few first (which fills
// Qt's read buffer ahead of the position) and then the rest.
void readOtherInTwo(QBuffer& device, const Layout& layout)
{
    ASSERT_EQ(device.read(3), layout.other.left(3));
    ASSERT_EQ(device.read(layout.other.size() - 3), layout.other.mid(3));
}

const Step steps[] = {
    {"nothing before", [](QBuffer& device, QDataStream&, const Layout& layout) { ASSERT_TRUE(device.seek(layout.valueAt())); }},
    {"getChar then ungetChar",
     [](QBuffer& device, QDataStream&, const Layout& layout) {
         ASSERT_TRUE(device.seek(layout.valueAt()));
         char c = 0;
         ASSERT_TRUE(device.getChar(&c));
         ASSERT_EQ(c, layout.value[0]);
         device.ungetChar(c);
     }},
    {"the last byte of the other value got and put back",
     [](QBuffer& device, QDataStream&, const Layout& layout) {
         ASSERT_TRUE(device.seek(layout.valueAt() - 1));
         char c = 0;
         ASSERT_TRUE(device.getChar(&c));
         ASSERT_TRUE(device.getChar(&c));
         device.ungetChar(c);
     }},
    {"peek",
     [](QBuffer& device, QDataStream&, const Layout& layout) {
         ASSERT_TRUE(device.seek(layout.valueAt()));
         ASSERT_EQ(device.peek(10), layout.value.left(10));
     }},
    {"peek across the whole value",
     [](QBuffer& device, QDataStream&, const Layout& layout) {
         ASSERT_TRUE(device.seek(layout.valueAt()));
         ASSERT_EQ(device.peek(layout.value.size() + tail.size()), layout.value + tail);
     }},
    {"a partial read of another value",
     [](QBuffer& device, QDataStream&, const Layout& layout) {
         ASSERT_TRUE(device.seek(0));
         readOtherInTwo(device, layout);
     }},
    {"the other value read through the stream",
     [](QBuffer& device, QDataStream& in, const Layout& layout) {
         ASSERT_TRUE(device.seek(0));
         PATCHFEATURE other;
         in >> other;
         ASSERT_EQ(in.status(), QDataStream::Ok);
         ASSERT_EQ(device.pos(), layout.valueAt());
     }},
    {"a seek back after reading on",
     [](QBuffer& device, QDataStream&, const Layout& layout) {
         ASSERT_TRUE(device.seek(layout.valueAt()));
         ASSERT_EQ(device.read(layout.value.size() / 2 + 1).size(), layout.value.size() / 2 + 1);
         ASSERT_TRUE(device.seek(layout.valueAt()));
     }},
    {"a seek forward from the start",
     [](QBuffer& device, QDataStream&, const Layout& layout) {
         ASSERT_TRUE(device.seek(0));
         char c = 0;
         ASSERT_TRUE(device.getChar(&c));
         ASSERT_TRUE(device.seek(layout.valueAt()));
     }},
    {"a stream transaction rolled back",
     [](QBuffer& device, QDataStream& in, const Layout& layout) {
         ASSERT_TRUE(device.seek(layout.valueAt()));
         in.startTransaction();
         layout.readValue(in);
         ASSERT_EQ(in.status(), QDataStream::Ok);
         ASSERT_EQ(device.pos(), layout.valueEnd());
         in.rollbackTransaction();
         in.resetStatus(); // a rollback reports the read as incomplete
     }},
    {"a stream transaction rolled back after part of the value",
     [](QBuffer& device, QDataStream& in, const Layout& layout) {
         ASSERT_TRUE(device.seek(layout.valueAt()));
         in.startTransaction();
         char head[9];
         ASSERT_EQ(in.readRawData(head, 9), 9);
         in.rollbackTransaction();
         in.resetStatus();
     }},
    {"a device transaction rolled back",
     [](QBuffer& device, QDataStream&, const Layout& layout) {
         ASSERT_TRUE(device.seek(0));
         readOtherInTwo(device, layout);
         device.startTransaction();
         ASSERT_EQ(device.read(layout.value.size() - 1), layout.value.left(layout.value.size() - 1));
         device.rollbackTransaction();
     }},
    {"a device transaction started and rolled back after the read",
     [](QBuffer& device, QDataStream&, const Layout& layout) {
         ASSERT_TRUE(device.seek(layout.valueAt()));
         device.startTransaction();
     }},
};

// Reads the value after each step from a plain QBuffer, then from a subclass (through its
// own reads), and expects from both the value, the position just after it, and the tail.
template <typename Feature>
void expectReadsAfterEveryStep(const Feature& value, const PATCHFEATURE& other, const std::string& what)
{
    Layout layout;
    layout.other = written(other);
    layout.value = written(value);
    layout.all = layout.other + layout.value + tail;
    layout.readValue = [](QDataStream& in) {
        Feature read;
        in >> read;
    };
    const auto expected = snapshot(value);

    for (const Step& step : steps) {
        SCOPED_TRACE(what + ", after " + step.name);
        const auto readAfterStep = [&](QBuffer& device, const char* kind) {
            SCOPED_TRACE(kind);
            device.setData(layout.all);
            ASSERT_TRUE(device.open(QIODevice::ReadOnly));
            QDataStream in(&device);
            step.apply(device, in, layout);
            ASSERT_EQ(device.pos(), layout.valueAt());
            Feature target;
            in >> target;
            EXPECT_EQ(in.status(), QDataStream::Ok);
            EXPECT_EQ(snapshot(target), expected);
            EXPECT_EQ(device.pos(), layout.valueEnd());
            if (device.isTransactionStarted()) {
                // Rolled back, the device is where the step left it.
                device.rollbackTransaction();
                EXPECT_EQ(device.pos(), layout.valueAt());
                Feature again;
                in >> again;
                EXPECT_EQ(snapshot(again), expected);
            }
            EXPECT_EQ(device.readAll(), tail);
            EXPECT_TRUE(device.atEnd());
        };
        QBuffer plain;
        readAfterStep(plain, "a plain QBuffer");
        OwnReadsBuffer own;
        readAfterStep(own, "a subclass of QBuffer");
    }
}

// Few elements, and lists whose bytes outgrow the device's read buffer (16 KiB) and the
// reader's pieces.
const std::size_t sizes[] = {0, 3, 700, 5000};

TEST(DataStreamDeviceState, ReadsInPlaceStartAndEndWhereTheDevicesOwnReadsWould)
{
    for (std::size_t n : sizes) {
        const PATCHFEATURE other = patchOf(n + 2);
        expectReadsAfterEveryStep(lineOf(n), other, "LINEFEATURE, n = " + std::to_string(n));
        expectReadsAfterEveryStep(patchOf(n), other, "PATCHFEATURE, n = " + std::to_string(n));
    }
}

} // namespace
