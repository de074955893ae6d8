// A host that declares a metatype of ours itself, as hosts built against 1.0 had to: it
// includes the umbrella header, which must leave the metatype declarations out.

#include <VEXLOUtils/VEXLOUtils.h>

#include <QMetaType>
#include <QVariant>

#include <gtest/gtest.h>

#ifdef VEXLOUTILS_QTMETATYPES_H
#error "<VEXLOUtils/VEXLOUtils.h> includes <VEXLOUtils/QtMetaTypes.h>"
#endif

Q_DECLARE_METATYPE(VEXLOUtils::LINEFEATURE)

namespace {

TEST(HostMetaTypes, AHostsOwnDeclarationCompilesBesideTheUmbrellaHeader)
{
    VEXLOUtils::LINEFEATURE line;
    line.setFid(77);
    const QVariant variant = QVariant::fromValue(line);
    EXPECT_EQ(77, variant.value<VEXLOUtils::LINEFEATURE>().getFid());
}

} // namespace
