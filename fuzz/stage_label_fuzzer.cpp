// Label normalisation against its regular-expression form: the input's bytes are a label,
// normalised by the label constructor, by setLabel on the stored label and by clone, and
// each result must equal what QString::remove with the two QRegExps gives on the Latin-1
// text. A stage is a plain QObject here; no QCoreApplication is needed.
//
// The oracle compares every byte value. QRegExp's \d is the Unicode category
// Number_DecimalDigit, and in Latin-1 that holds exactly '0'-'9': the superscripts
// 0xB2, 0xB3 and 0xB9 are Number_Other, so \d and \D split the 256 bytes just as the
// library's ASCII-digit rule does. LLVMFuzzerInitialize checks that on the Qt in use, so
// a Qt that drew the line elsewhere stops the run with the reason instead of a mismatch.

#include "FuzzCheck.h"
#include "LabelOracle.h"

#include <VEXLOUtils/Stage.h>

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

using vexlotest::regExpLabel;

// What a label must become: the rule on a non-empty label, the old label kept on an empty one.
std::string expectedLabel(const std::string& old, const std::string& argument)
{
    return argument.empty() ? old : regExpLabel(argument);
}

void printBytes(const char* what, const std::string& bytes)
{
    std::fprintf(stderr, "%s (%zu bytes):", what, bytes.size());
    for (unsigned char byte : bytes)
        std::fprintf(stderr, " %02X", byte);
    std::fprintf(stderr, "\n");
}

void checkLabel(const std::string& argument, const std::string& actual, const std::string& expected)
{
    if (actual == expected)
        return;
    printBytes("argument", argument);
    printBytes("library", actual);
    printBytes("QRegExp", expected);
    VEXLOFUZZ_CHECK(actual == expected);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const int byte = vexlotest::firstByteWhereRegExpDigitsDiffer();
    if (byte >= 0) {
        std::fprintf(stderr, "QRegExp's \\d disagrees with ASCII digits on byte 0x%02X; "
                             "the oracle must leave that byte out\n", byte);
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string label(reinterpret_cast<const char*>(data), size);

    VEXLOUtils::Stage stage(label);
    const std::string once = expectedLabel(std::string(), label);
    checkLabel(label, stage.Label(), once);

    // A stored label is normalised again, and an empty argument keeps it.
    stage.setLabel(once);
    const std::string twice = expectedLabel(once, once);
    checkLabel(once, stage.Label(), twice);
    stage.setLabel(std::string());
    checkLabel(std::string(), stage.Label(), twice);

    // A clone's label passes through the rule once more.
    const boost::shared_ptr<VEXLOUtils::Stage> clone = stage.clone();
    checkLabel(twice, clone->Label(), expectedLabel(std::string(), twice));
    return 0;
}
