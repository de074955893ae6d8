// The stand-in's cost property as a host uses it: its value and name, each setter on its own
// member, copies and clones.

#include <VEXLOData/CostProperty.h>

#include <gtest/gtest.h>

#include <boost/shared_ptr.hpp>

#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <typeinfo>

using VEXLOData::CostProperty;

namespace {

// Name and value as one text, the value as a hexadecimal float so that -0.0 and 0.0 differ
// and a NaN equals a NaN.
std::string expected(const std::string& name, double value)
{
    std::ostringstream out;
    out << '"' << name << "\" = " << std::hexfloat << value;
    return out.str();
}

std::string snapshot(const CostProperty& property)
{
    return expected(property.name(), property.value());
}

const std::string longName = "die material cost, a name longer than a short-string buffer";
const std::string nulName("pre\0ss", 6);
const double nan = std::numeric_limits<double>::quiet_NaN();

TEST(CostProperty, StartsUnnamedAtZero)
{
    const CostProperty property;
    EXPECT_EQ(expected("", 0.0), snapshot(property));
}

TEST(CostProperty, KeepsTheNameAndValueItIsGiven)
{
    struct Case { std::string name; double value; };
    const Case cases[] = {
        {"die", 7.5}, {longName, -0.0}, {nulName, 1e300}, {"", nan},
        {"\xE4\xFF", -std::numeric_limits<double>::infinity()},
    };
    for (const Case& c : cases) {
        const CostProperty property(c.name, c.value);
        EXPECT_EQ(expected(c.name, c.value), snapshot(property));
    }
}

// Each setter replaces its own member and leaves the other as it was.
TEST(CostProperty, SettersReplaceOnlyTheirOwnMember)
{
    struct Case
    {
        const char* what;
        std::function<void(CostProperty&)> set;
        std::string name;
        double value;
    };
    const Case cases[] = {
        {"setName", [](CostProperty& p) { p.setName(longName); }, longName, 7.5},
        {"setName empty", [](CostProperty& p) { p.setName(""); }, "", 7.5},
        {"setName with NUL", [](CostProperty& p) { p.setName(nulName); }, nulName, 7.5},
        {"setValue", [](CostProperty& p) { p.setValue(-3.25); }, "die", -3.25},
        {"setValue 0", [](CostProperty& p) { p.setValue(0.0); }, "die", 0.0},
        {"setValue NaN", [](CostProperty& p) { p.setValue(nan); }, "die", nan},
    };
    for (const Case& c : cases) {
        CostProperty property("die", 7.5);
        c.set(property);
        EXPECT_EQ(expected(c.name, c.value), snapshot(property)) << c.what;
    }
}

TEST(CostProperty, CopiesAndClonesTakeNameAndValue)
{
    const CostProperty source(longName, -12.75);

    const CostProperty copied(source);
    EXPECT_EQ(snapshot(source), snapshot(copied));

    CostProperty assigned(nulName, 99.0);
    assigned = source;
    EXPECT_EQ(snapshot(source), snapshot(assigned));

    const boost::shared_ptr<CostProperty> clone = source.clone();
    ASSERT_TRUE(clone);
    EXPECT_NE(&source, clone.get());
    EXPECT_EQ(typeid(CostProperty), typeid(*clone));
    EXPECT_EQ(snapshot(source), snapshot(*clone));

    // The copies are separate: changing one leaves the others alone.
    clone->setName("changed");
    clone->setValue(1.0);
    assigned.setValue(2.0);
    EXPECT_EQ(expected(longName, -12.75), snapshot(source));
    EXPECT_EQ(expected(longName, -12.75), snapshot(copied));
}

} // namespace
