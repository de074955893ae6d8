/*
 * Copies the values of a live object into a plain struct, then turns that struct into text with
 * one named line per value. snapshot() does the copying, text() the rendering, and both equality
 * and gtest's failure output work on the rendered text, so what a test compares is also what it
 * prints. A value added to a struct therefore has to be filled in snapshot() and written in text()
 * as well, or a difference in it goes unnoticed.
 */
#pragma once

// Whole-object snapshots of the info classes, as Snapshots.h has them for the features: every
// value read through the class's own getters. A header of its own, since the features-only
// build has no DisplayState or VersionData.

#include "Snapshots.h"

#include <VEXLOUtils/DisplayState.h>
#include <VEXLOUtils/VersionData.h>

#include <ostream>
#include <sstream>
#include <string>

namespace vexlotest {

/// The eight values of a DisplayState, in member order, through the raw reads.
struct DisplayStateSnapshot
{
    int showPressDir = 0;
    int showPressOrigin = 0;
    int showProcessDir = 0;
    int showCamDir = 0;
    int showFeatures = 0;
    int displayAllOPs = 0;
    int labelShow = 0;
    int colourStyle = 0;

    // Each value goes on its own indented line after the title, so a colourStyle of 2 ends the
    // text with "colourStyle: 2".
    std::string text() const
    {
        using namespace snapshotText;
        std::ostringstream out;
        out << "DisplayState";
        field(out, "showPressDir"); put(out, showPressDir);
        field(out, "showPressOrigin"); put(out, showPressOrigin);
        field(out, "showProcessDir"); put(out, showProcessDir);
        field(out, "showCamDir"); put(out, showCamDir);
        field(out, "showFeatures"); put(out, showFeatures);
        field(out, "displayAllOPs"); put(out, displayAllOPs);
        field(out, "labelShow"); put(out, labelShow);
        field(out, "colourStyle"); put(out, colourStyle);
        return out.str();
    }
};

/// The five texts of a VersionData, in member order.
struct VersionSnapshot
{
    std::string programName;
    std::string currentPackage;
    std::string revision;
    std::string compileDate;
    std::string compileTime;

    std::string text() const
    {
        using namespace snapshotText;
        // The strings pass through the std::string overload of put(), which quotes them and keeps
        // each on one line; a line break inside revision thus can't pass for the start of the next
        // field.
        std::ostringstream out;
        out << "VersionData";
        field(out, "programName"); put(out, programName);
        field(out, "currentPackage"); put(out, currentPackage);
        field(out, "revision"); put(out, revision);
        field(out, "compileDate"); put(out, compileDate);
        field(out, "compileTime"); put(out, compileTime);
        return out.str();
    }
};

inline bool operator==(const DisplayStateSnapshot& a, const DisplayStateSnapshot& b) { return a.text() == b.text(); }
inline bool operator==(const VersionSnapshot& a, const VersionSnapshot& b) { return a.text() == b.text(); }
// gtest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of the
// snapshot structs.
inline void PrintTo(const DisplayStateSnapshot& s, std::ostream* out) { *out << s.text(); }
inline void PrintTo(const VersionSnapshot& s, std::ostream* out) { *out << s.text(); }

inline DisplayStateSnapshot snapshot(const DisplayState& constState)
{
    // Casting const away lets non-const getters run on the object itself, with no copy made; this
    // holds only as long as those getters modify nothing.
    auto& state = const_cast<DisplayState&>(constState);
    DisplayStateSnapshot s;
    s.showPressDir = state.getShowPressDir();
    s.showPressOrigin = state.getShowPressOrigin();
    s.showProcessDir = state.getShowProcessDir();
    s.showCamDir = state.getShowCamDir();
    s.showFeatures = state.getShowFeatures();
    s.displayAllOPs = state.getDisplayAllOPs();
    s.labelShow = state.isLabelShow();
    s.colourStyle = state.getColourStyle();
    return s;
}

inline VersionSnapshot snapshot(const VEXLOUtils::VersionData& constVersion)
{
    auto& version = const_cast<VEXLOUtils::VersionData&>(constVersion);
    // The texts are held as std::string, so the snapshot stays valid after the object changes or
    // is destroyed.
    VersionSnapshot s;
    s.programName = version.getProgramName();
    s.currentPackage = version.getCurrentPackage();
    s.revision = version.getRevision();
    s.compileDate = version.getCompileDate();
    s.compileTime = version.getCompileTime();
    return s;
}

} // namespace vexlotest
