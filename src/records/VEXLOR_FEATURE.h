#pragma once

// The feature exchange record shared by the host and VEXLOUtils.
//
// Host and library are compiled separately against this declaration, so every field's
// order, width and alignment is part of the binary contract. The header needs nothing but
// the standard library, may be included on its own, and is C11 as well as C++17: a host
// written in C includes the same file and gets the same layout.
//
// Ownership travels with the direction of the record:
//  - a record the host hands to a feature (its constructor or getValuesFromVEXLOR_FEATURE)
//    stays the host's; the library reads it and keeps no pointer into it;
//  - a record the library fills (convertToVEXLOR_FEATURE) receives fresh buffers from
//    malloc/calloc, which the host owns from then on and releases with free().

// The C headers declare int32_t, uint32_t and offsetof at global scope in both languages;
// C++ hosts also keep the std:: names they may spell.
#include <stddef.h>
#include <stdint.h>
#ifdef __cplusplus
#include <cstddef>
#include <cstdint>
#endif

// The language-specific spellings of the few keywords the declarations need; undefined
// again at the end of the header.
#ifdef __cplusplus
#define VEXLOR_ALIGNAS(n) alignas(n)
#define VEXLOR_ALIGNOF(type) alignof(type)
#define VEXLOR_STATIC_ASSERT(condition, message) static_assert(condition, message)
#else
#define VEXLOR_ALIGNAS(n) _Alignas(n)
#define VEXLOR_ALIGNOF(type) _Alignof(type)
#define VEXLOR_STATIC_ASSERT(condition, message) _Static_assert(condition, message)
#endif

// C code names the two structures without `struct`, as C++ code does.
#ifndef __cplusplus
typedef struct VEXLOR_PROCESSUNIT VEXLOR_PROCESSUNIT;
typedef struct VEXLOR_FEATURE VEXLOR_FEATURE;
#endif

#ifdef __cplusplus
/// Feature type as the host assigns it. Every 32-bit value is a valid value of the type;
/// the library stores and passes types without interpreting them.
///
/// In C++ an enumeration of fixed 32-bit underlying type, so that it overloads with int;
/// in C a 32-bit integer type, with the same named constants.
enum VEXLOR_FEATURE_TYPES : int32_t {
#else
typedef int32_t VEXLOR_FEATURE_TYPES;
enum {
#endif
    VEXLOR_FEATURE_TYPE_PATCH = 1, ///< type of a newly constructed PATCHFEATURE
    VEXLOR_FEATURE_TYPE_LINE = 7,  ///< type of a newly initialised LINEFEATURE
};

/// One processing unit of a feature: six opaque words of the host's and a text pointer.
///
/// Plain data: copying a unit copies the `text` pointer, not the text, and destroying one
/// releases nothing. Only the writing of a record treats `text` specially: every unit
/// written into a record gets a fresh, empty text of its own.
struct VEXLOR_PROCESSUNIT {
    int32_t word0; ///< The host's, carried unchanged.
    int32_t word1; ///< The host's, carried unchanged.
    int32_t word2; ///< The host's, carried unchanged.
    char* text; ///< NUL-terminated text; never followed nor released by the feature classes
    int32_t word4; ///< The host's, carried unchanged.
    int32_t word5; ///< The host's, carried unchanged.
    int32_t word6; ///< The host's, carried unchanged.
};

/// The flat exchange record of a line or patch feature.
///
/// Counts are unsigned 32-bit; a count of 0 means its pointer is not read and may be null.
/// Doubles are 8-byte aligned field by field, which 32-bit x86 does not do by itself inside
/// a struct: the explicit alignment keeps the record at 104 bytes there, as on every 32-bit
/// target.
///
/// Filled by convertToVEXLOR_FEATURE: `name`, `name2`, `includedFeatureIds`,
/// `processingUnits` (and each unit's `text`), `lineDirection` (line features) and
/// `patchDirection` are new buffers the caller frees with free(); the writer never reads or
/// frees what the fields held before, so free the old buffers before reusing a record.
struct VEXLOR_FEATURE {
    int32_t fid;                             ///< feature id
    char* name;                              ///< NUL-terminated name
    char* name2;                             ///< a second, separate copy of the name; written, never read
    VEXLOR_FEATURE_TYPES type;               ///< feature type
    int32_t tipGroup;                        ///< tip group
    uint32_t numIncludedFeatureIds;          ///< number of included feature ids
    int32_t* includedFeatureIds;             ///< included feature ids (a patch's trim curves)
    uint32_t numProcessingUnits;             ///< written, never read
    VEXLOR_PROCESSUNIT* processingUnits;     ///< written, never read
    VEXLOR_ALIGNAS(8) double length;         ///< length of a line, cut length of a patch
    uint32_t numLineDirection;               ///< number of line direction values
    double* lineDirection;                   ///< processing direction of a line, front to back
    VEXLOR_ALIGNAS(8) double area;           ///< area
    VEXLOR_ALIGNAS(8) double formLength;     ///< form length of a patch
    uint32_t numPatchDirection;              ///< number of patch direction values
    double* patchDirection;                  ///< processing direction of a patch, front to back
    VEXLOR_ALIGNAS(8) double reserved1;      ///< written as 0.0 by a line, never read
    VEXLOR_ALIGNAS(8) double reserved2;      ///< written as 0.0 by a line, never read
    uint32_t numBBox;                        ///< number of bounding-box values
    double* bBox;                            ///< bounding-box values; read, never written
};

// The layout is the contract: these hold on every target the host may be built for.
VEXLOR_STATIC_ASSERT(sizeof(VEXLOR_FEATURE_TYPES) == 4, "feature types are 32-bit");
VEXLOR_STATIC_ASSERT(VEXLOR_ALIGNOF(VEXLOR_FEATURE) == 8, "record is 8-byte aligned");

#if UINTPTR_MAX == 0xFFFFFFFFu
VEXLOR_STATIC_ASSERT(sizeof(VEXLOR_PROCESSUNIT) == 28 && VEXLOR_ALIGNOF(VEXLOR_PROCESSUNIT) == 4, "32-bit unit");
VEXLOR_STATIC_ASSERT(offsetof(VEXLOR_PROCESSUNIT, word0) == 0, "32-bit unit");
VEXLOR_STATIC_ASSERT(offsetof(VEXLOR_PROCESSUNIT, word1) == 4, "32-bit unit");
VEXLOR_STATIC_ASSERT(offsetof(VEXLOR_PROCESSUNIT, word2) == 8, "32-bit unit");
VEXLOR_STATIC_ASSERT(offsetof(VEXLOR_PROCESSUNIT, text) == 12, "32-bit unit");
VEXLOR_STATIC_ASSERT(offsetof(VEXLOR_PROCESSUNIT, word4) == 16, "32-bit unit");
VEXLOR_STATIC_ASSERT(offsetof(VEXLOR_PROCESSUNIT, word5) == 20, "32-bit unit");
VEXLOR_STATIC_ASSERT(offsetof(VEXLOR_PROCESSUNIT, word6) == 24, "32-bit unit");
VEXLOR_STATIC_ASSERT(offsetof(VEXLOR_FEATURE, fid) == 0, "32-bit record layout");
VEXLOR_STATIC_ASSERT(offsetof(VEXLOR_FEATURE, name) == 4, "32-bit record layout");
VEXLOR_STATIC_ASSERT(offsetof(VEXLOR_FEATURE, name2) == 8, "32-bit record layout");
VEXLOR_STATIC_ASSERT(offsetof(VEXLOR_FEATURE, type) == 12, "32-bit record layout");
VEXLOR_STATIC_ASSERT(offsetof(VEXLOR_FEATURE, tipGroup) == 16, "32-bit record layout");
VEXLOR_STATIC_ASSERT(offsetof(VEXLOR_FEATURE, numIncludedFeatureIds) == 20, "32-bit record layout");
VEXLOR_STATIC_ASSERT(offsetof(VEXLOR_FEATURE, includedFeatureIds) == 24, "32-bit record layout");
VEXLOR_STATIC_ASSERT(offsetof(VEXLOR_FEATURE, numProcessingUnits) == 28, "32-bit record layout");
VEXLOR_STATIC_ASSERT(offsetof(VEXLOR_FEATURE, processingUnits) == 32, "32-bit record layout");
VEXLOR_STATIC_ASSERT(offsetof(VEXLOR_FEATURE, length) == 40, "32-bit record layout");
VEXLOR_STATIC_ASSERT(offsetof(VEXLOR_FEATURE, numLineDirection) == 48, "32-bit record layout");
VEXLOR_STATIC_ASSERT(offsetof(VEXLOR_FEATURE, lineDirection) == 52, "32-bit record layout");
VEXLOR_STATIC_ASSERT(offsetof(VEXLOR_FEATURE, area) == 56, "32-bit record layout");
VEXLOR_STATIC_ASSERT(offsetof(VEXLOR_FEATURE, formLength) == 64, "32-bit record layout");
VEXLOR_STATIC_ASSERT(offsetof(VEXLOR_FEATURE, numPatchDirection) == 72, "32-bit record layout");
VEXLOR_STATIC_ASSERT(offsetof(VEXLOR_FEATURE, patchDirection) == 76, "32-bit record layout");
VEXLOR_STATIC_ASSERT(offsetof(VEXLOR_FEATURE, reserved1) == 80, "32-bit record layout");
VEXLOR_STATIC_ASSERT(offsetof(VEXLOR_FEATURE, reserved2) == 88, "32-bit record layout");
VEXLOR_STATIC_ASSERT(offsetof(VEXLOR_FEATURE, numBBox) == 96, "32-bit record layout");
VEXLOR_STATIC_ASSERT(offsetof(VEXLOR_FEATURE, bBox) == 100, "32-bit record layout");
VEXLOR_STATIC_ASSERT(sizeof(VEXLOR_FEATURE) == 104, "32-bit record layout");
#elif UINTPTR_MAX == 0xFFFFFFFFFFFFFFFFu
VEXLOR_STATIC_ASSERT(sizeof(VEXLOR_PROCESSUNIT) == 40 && VEXLOR_ALIGNOF(VEXLOR_PROCESSUNIT) == 8, "64-bit unit");
VEXLOR_STATIC_ASSERT(offsetof(VEXLOR_PROCESSUNIT, word0) == 0, "64-bit unit");
VEXLOR_STATIC_ASSERT(offsetof(VEXLOR_PROCESSUNIT, word1) == 4, "64-bit unit");
VEXLOR_STATIC_ASSERT(offsetof(VEXLOR_PROCESSUNIT, word2) == 8, "64-bit unit");
VEXLOR_STATIC_ASSERT(offsetof(VEXLOR_PROCESSUNIT, text) == 16, "64-bit unit");
VEXLOR_STATIC_ASSERT(offsetof(VEXLOR_PROCESSUNIT, word4) == 24, "64-bit unit");
VEXLOR_STATIC_ASSERT(offsetof(VEXLOR_PROCESSUNIT, word5) == 28, "64-bit unit");
VEXLOR_STATIC_ASSERT(offsetof(VEXLOR_PROCESSUNIT, word6) == 32, "64-bit unit");
VEXLOR_STATIC_ASSERT(offsetof(VEXLOR_FEATURE, fid) == 0, "64-bit record layout");
VEXLOR_STATIC_ASSERT(offsetof(VEXLOR_FEATURE, name) == 8, "64-bit record layout");
VEXLOR_STATIC_ASSERT(offsetof(VEXLOR_FEATURE, name2) == 16, "64-bit record layout");
VEXLOR_STATIC_ASSERT(offsetof(VEXLOR_FEATURE, type) == 24, "64-bit record layout");
VEXLOR_STATIC_ASSERT(offsetof(VEXLOR_FEATURE, tipGroup) == 28, "64-bit record layout");
VEXLOR_STATIC_ASSERT(offsetof(VEXLOR_FEATURE, numIncludedFeatureIds) == 32, "64-bit record layout");
VEXLOR_STATIC_ASSERT(offsetof(VEXLOR_FEATURE, includedFeatureIds) == 40, "64-bit record layout");
VEXLOR_STATIC_ASSERT(offsetof(VEXLOR_FEATURE, numProcessingUnits) == 48, "64-bit record layout");
VEXLOR_STATIC_ASSERT(offsetof(VEXLOR_FEATURE, processingUnits) == 56, "64-bit record layout");
VEXLOR_STATIC_ASSERT(offsetof(VEXLOR_FEATURE, length) == 64, "64-bit record layout");
VEXLOR_STATIC_ASSERT(offsetof(VEXLOR_FEATURE, numLineDirection) == 72, "64-bit record layout");
VEXLOR_STATIC_ASSERT(offsetof(VEXLOR_FEATURE, lineDirection) == 80, "64-bit record layout");
VEXLOR_STATIC_ASSERT(offsetof(VEXLOR_FEATURE, area) == 88, "64-bit record layout");
VEXLOR_STATIC_ASSERT(offsetof(VEXLOR_FEATURE, formLength) == 96, "64-bit record layout");
VEXLOR_STATIC_ASSERT(offsetof(VEXLOR_FEATURE, numPatchDirection) == 104, "64-bit record layout");
VEXLOR_STATIC_ASSERT(offsetof(VEXLOR_FEATURE, patchDirection) == 112, "64-bit record layout");
VEXLOR_STATIC_ASSERT(offsetof(VEXLOR_FEATURE, reserved1) == 120, "64-bit record layout");
VEXLOR_STATIC_ASSERT(offsetof(VEXLOR_FEATURE, reserved2) == 128, "64-bit record layout");
VEXLOR_STATIC_ASSERT(offsetof(VEXLOR_FEATURE, numBBox) == 136, "64-bit record layout");
VEXLOR_STATIC_ASSERT(offsetof(VEXLOR_FEATURE, bBox) == 144, "64-bit record layout");
VEXLOR_STATIC_ASSERT(sizeof(VEXLOR_FEATURE) == 152, "64-bit record layout");
#endif

#undef VEXLOR_ALIGNAS
#undef VEXLOR_ALIGNOF
#undef VEXLOR_STATIC_ASSERT
