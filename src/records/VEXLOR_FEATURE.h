#pragma once

// The feature exchange record shared by the host and VEXLOUtils.
//
// Host and library are compiled separately against this declaration, so every field's
// order, width and alignment is part of the binary contract. The header needs nothing but
// the standard library and may be included on its own.
//
// Ownership travels with the direction of the record:
//  - a record the host hands to a feature (its constructor or getValuesFromVEXLOR_FEATURE)
//    stays the host's; the library reads it and keeps no pointer into it;
//  - a record the library fills (convertToVEXLOR_FEATURE) receives fresh buffers from
//    malloc/calloc, which the host owns from then on and releases with free().

#include <cstddef>
#include <cstdint>

/// Feature type as the host assigns it. Every 32-bit value is a valid value of the type;
/// the library stores and passes types without interpreting them.
enum VEXLOR_FEATURE_TYPES : std::int32_t {
    VEXLOR_FEATURE_TYPE_PATCH = 1, ///< type of a newly constructed PATCHFEATURE
    VEXLOR_FEATURE_TYPE_LINE = 7,  ///< type of a newly initialised LINEFEATURE
};

/// One processing unit of a feature: six opaque words of the host's and a text pointer.
///
/// Plain data: copying a unit copies the `text` pointer, not the text, and destroying one
/// releases nothing. Only the writing of a record treats `text` specially: every unit
/// written into a record gets a fresh, empty text of its own.
struct VEXLOR_PROCESSUNIT {
    std::int32_t word0; ///< The host's, carried unchanged.
    std::int32_t word1; ///< The host's, carried unchanged.
    std::int32_t word2; ///< The host's, carried unchanged.
    char* text; ///< NUL-terminated text; never followed nor released by the feature classes
    std::int32_t word4; ///< The host's, carried unchanged.
    std::int32_t word5; ///< The host's, carried unchanged.
    std::int32_t word6; ///< The host's, carried unchanged.
};

/// The flat exchange record of a line or patch feature.
///
/// Counts are unsigned 32-bit; a count of 0 means its pointer is not read and may be null.
/// Doubles are 8-byte aligned field by field, which 32-bit x86 does not do by itself inside
/// a struct: the explicit alignas keeps the record at 104 bytes there, as on every 32-bit
/// target.
///
/// Filled by convertToVEXLOR_FEATURE: `name`, `name2`, `includedFeatureIds`,
/// `processingUnits` (and each unit's `text`), `lineDirection` (line features) and
/// `patchDirection` are new buffers the caller frees with free(); the writer never reads or
/// frees what the fields held before, so free the old buffers before reusing a record.
struct VEXLOR_FEATURE {
    std::int32_t fid;                       ///< feature id
    char* name;  ///< NUL-terminated name
    char* name2; ///< a second, separate copy of the name; written, never read
    VEXLOR_FEATURE_TYPES type;              ///< feature type
    std::int32_t tipGroup;                  ///< tip group
    std::uint32_t numIncludedFeatureIds;    ///< number of included feature ids
    std::int32_t* includedFeatureIds;       ///< included feature ids (a patch's trim curves)
    std::uint32_t numProcessingUnits;       ///< written, never read
    VEXLOR_PROCESSUNIT* processingUnits;    ///< written, never read
    alignas(8) double length;               ///< length of a line, cut length of a patch
    std::uint32_t numLineDirection;         ///< number of line direction values
    double* lineDirection;                  ///< processing direction of a line, front to back
    alignas(8) double area;                 ///< area
    alignas(8) double formLength;           ///< form length of a patch
    std::uint32_t numPatchDirection;        ///< number of patch direction values
    double* patchDirection;                 ///< processing direction of a patch, front to back
    alignas(8) double reserved1;            ///< written as 0.0 by a line, never read
    alignas(8) double reserved2;            ///< written as 0.0 by a line, never read
    std::uint32_t numBBox;                  ///< number of bounding-box values
    double* bBox;                           ///< bounding-box values; read, never written
};

// The layout is the contract: these hold on every target the host may be built for.
static_assert(sizeof(VEXLOR_FEATURE_TYPES) == 4, "feature types are 32-bit");
static_assert(alignof(VEXLOR_FEATURE) == 8, "record is 8-byte aligned");

#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(VEXLOR_PROCESSUNIT) == 28 && alignof(VEXLOR_PROCESSUNIT) == 4, "32-bit unit");
static_assert(offsetof(VEXLOR_PROCESSUNIT, text) == 12 && offsetof(VEXLOR_PROCESSUNIT, word6) == 24, "32-bit unit");
static_assert(offsetof(VEXLOR_FEATURE, fid) == 0, "32-bit record layout");
static_assert(offsetof(VEXLOR_FEATURE, name) == 4, "32-bit record layout");
static_assert(offsetof(VEXLOR_FEATURE, name2) == 8, "32-bit record layout");
static_assert(offsetof(VEXLOR_FEATURE, type) == 12, "32-bit record layout");
static_assert(offsetof(VEXLOR_FEATURE, tipGroup) == 16, "32-bit record layout");
static_assert(offsetof(VEXLOR_FEATURE, numIncludedFeatureIds) == 20, "32-bit record layout");
static_assert(offsetof(VEXLOR_FEATURE, includedFeatureIds) == 24, "32-bit record layout");
static_assert(offsetof(VEXLOR_FEATURE, numProcessingUnits) == 28, "32-bit record layout");
static_assert(offsetof(VEXLOR_FEATURE, processingUnits) == 32, "32-bit record layout");
static_assert(offsetof(VEXLOR_FEATURE, length) == 40, "32-bit record layout");
static_assert(offsetof(VEXLOR_FEATURE, numLineDirection) == 48, "32-bit record layout");
static_assert(offsetof(VEXLOR_FEATURE, lineDirection) == 52, "32-bit record layout");
static_assert(offsetof(VEXLOR_FEATURE, area) == 56, "32-bit record layout");
static_assert(offsetof(VEXLOR_FEATURE, formLength) == 64, "32-bit record layout");
static_assert(offsetof(VEXLOR_FEATURE, numPatchDirection) == 72, "32-bit record layout");
static_assert(offsetof(VEXLOR_FEATURE, patchDirection) == 76, "32-bit record layout");
static_assert(offsetof(VEXLOR_FEATURE, reserved1) == 80, "32-bit record layout");
static_assert(offsetof(VEXLOR_FEATURE, reserved2) == 88, "32-bit record layout");
static_assert(offsetof(VEXLOR_FEATURE, numBBox) == 96, "32-bit record layout");
static_assert(offsetof(VEXLOR_FEATURE, bBox) == 100, "32-bit record layout");
static_assert(sizeof(VEXLOR_FEATURE) == 104, "32-bit record layout");
#elif UINTPTR_MAX == 0xFFFFFFFFFFFFFFFFu
static_assert(sizeof(VEXLOR_PROCESSUNIT) == 40 && alignof(VEXLOR_PROCESSUNIT) == 8, "64-bit unit");
static_assert(offsetof(VEXLOR_PROCESSUNIT, text) == 16 && offsetof(VEXLOR_PROCESSUNIT, word4) == 24, "64-bit unit");
static_assert(offsetof(VEXLOR_FEATURE, name) == 8, "64-bit record layout");
static_assert(offsetof(VEXLOR_FEATURE, type) == 24, "64-bit record layout");
static_assert(offsetof(VEXLOR_FEATURE, includedFeatureIds) == 40, "64-bit record layout");
static_assert(offsetof(VEXLOR_FEATURE, processingUnits) == 56, "64-bit record layout");
static_assert(offsetof(VEXLOR_FEATURE, length) == 64, "64-bit record layout");
static_assert(offsetof(VEXLOR_FEATURE, lineDirection) == 80, "64-bit record layout");
static_assert(offsetof(VEXLOR_FEATURE, area) == 88, "64-bit record layout");
static_assert(offsetof(VEXLOR_FEATURE, formLength) == 96, "64-bit record layout");
static_assert(offsetof(VEXLOR_FEATURE, patchDirection) == 112, "64-bit record layout");
static_assert(offsetof(VEXLOR_FEATURE, reserved1) == 120, "64-bit record layout");
static_assert(offsetof(VEXLOR_FEATURE, bBox) == 144, "64-bit record layout");
static_assert(sizeof(VEXLOR_FEATURE) == 152, "64-bit record layout");
#endif
