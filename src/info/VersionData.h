#pragma once

#include <VEXLOUtils/vexloutils_export.h>

#include <string>

// Only named by the declarations of the stream and debug operators; the header needs no Qt.
class QDataStream;
class QDebug;

namespace VEXLOUtils {

/// Which program, package and revision the library belongs to, and when the library itself
/// was built, for a host's about box or report header.
///
/// The texts are fixed when the library is built; keep the blanks of the package (" 4.4 ")
/// and the revision ("4498 ") when showing them. The build date reads like "Apr 21 2010"
/// (single blanks, no padded day) and the time like "11:57:07". With SOURCE_DATE_EPOCH set
/// when the library is built, both are that instant in UTC.
/// @code
///   VEXLOUtils::VersionData version;
///   std::string about = version.getProgramName() + version.getCurrentPackage()
///                       + "r" + version.getRevision() + version.getCompileDate();
/// @endcode
class VEXLOUTILS_EXPORT VersionData
{
public:
    /// The fixed texts and the library's build date and time.
    VersionData();
    VersionData(const VersionData& other);            ///< Copies the five texts.
    VersionData& operator=(const VersionData& other); ///< Copies the five texts.
    ~VersionData();                                   ///< Releases the five texts.

    /// Whether all five texts are equal, byte for byte: the same library build, or version
    /// data read back from a stream that one wrote.
    bool operator==(const VersionData& other) const;
    bool operator!=(const VersionData& other) const; ///< The negation of operator==().

    std::string getProgramName();    ///< "Brontal-Quorvane".
    std::string getCurrentPackage(); ///< " 4.4 ", with a blank on each side.
    std::string getRevision();       ///< "4498 ", with a blank after it.
    std::string getCompileDate();    ///< The library's build date, like "Apr 21 2010".
    std::string getCompileTime();    ///< The library's build time, like "11:57:07".

private:
    // The QDataStream operators of <VEXLOUtils/QDataStreamOperators.h> read and write every
    // member and assign a read value only once it is complete.
    friend QDataStream& operator<<(QDataStream& stream, const VersionData& value);
    friend QDataStream& operator>>(QDataStream& stream, VersionData& value);

    std::string programName;
    std::string currentPackage;
    std::string revision;
    std::string compileDate;
    std::string compileTime;
};

// Defined with the QDebug operators (<VEXLOUtils/QDebugOperators.h>); declared beside the
// class as well, so that every file that names the class sees the same operators.
VEXLOUTILS_EXPORT QDebug operator<<(QDebug debug, const VersionData& version);

} // namespace VEXLOUtils
