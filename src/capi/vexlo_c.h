#ifndef VEXLOUTILS_VEXLO_C_H
#define VEXLOUTILS_VEXLO_C_H

/* The C interface of VEXLOUtils: every class of the library behind an opaque handle, for
   hosts that are not built by the library's own C++ compiler (C, C#, Python, other
   compilers on Windows).

   Conventions, the same for every call:
   - Every call that can fail returns an int32_t status: VEXLO_OK (0) or one of the negative
     VEXLO_ERROR_* codes below. On failure the object is left as it was, out parameters are
     left unchanged (but for the size a buffer too small is told, and the null that
     vexlo_stage_cost_property_at gives outside the list), and the calling thread's last
     error (vexlo_last_error) says what went wrong. A successful call leaves the last error
     alone. No C++ exception ever leaves a call.
   - Handles are created by a *_create, *_copy or *_clone call and released by the matching
     *_destroy (or *_release for shared ones); destroying a null handle does nothing. A null
     handle, a handle of another kind, or one of the other Qt flavour's interface in the same
     process (each flavour tags its handles with kinds of its own), gives a status and is
     never followed further.
   - Using a handle after its *_destroy or *_release is undefined behaviour. The library
     marks a handle as released before it frees it, and a call that meets the mark returns
     VEXLO_ERROR_WRONG_HANDLE; but the memory may by then hold a new handle, which the stale
     one then reaches as if it were its own. The check catches only some cases, and nothing
     may rely on it.
   - Threads: calls that only read one object may run in several threads at once; a call that
     writes an object must not run while any other call on it runs (the host serialises them).
     The handles of one shared cost property or drawing type and the stages holding it count
     as one object. Each thread has its own last error.
   - Texts go in as a pointer and a byte count, so any byte, NUL included, passes; a count of
     0 allows a null pointer. Texts come out with the two-call idiom: `*size` receives the
     text's byte count (no terminator counted); the bytes are written to `buffer` when
     `capacity` holds them, followed by a NUL when there is room for one. A call with a null
     buffer and capacity 0 only tells the size; a buffer too small gets
     VEXLO_ERROR_BUFFER_TOO_SMALL, `*size` the size needed and not a byte written.
   - Lists go in and out whole, in one call, with the same idiom counted in elements.
   - Flags are int32_t: 0 is false, anything else true; flags read back are 0 or 1.
   - Where the C++ classes store a value unchecked, or treat an index outside a list as an
     empty result or no change, so does this interface; it adds only the status.

     vexlo_line_feature* line = NULL;
     if (vexlo_line_feature_create_from_record(&record, &line) != VEXLO_OK)
         fprintf(stderr, "%s\n", vexlo_last_error());
     size_t size = 0;
     vexlo_line_feature_name(line, NULL, 0, &size);        // size query
     char* name = malloc(size + 1);
     vexlo_line_feature_name(line, name, size + 1, &size); // the name and a NUL
     vexlo_line_feature_destroy(line);
*/

#include <stddef.h>
#include <stdint.h>

#include <VEXLOUtils/VEXLOR_FEATURE.h>

/* The interface's version, the library's release: major * 10000 + minor * 100 + patch. */
#define VEXLO_C_VERSION_MAJOR 1
#define VEXLO_C_VERSION_MINOR 3
#define VEXLO_C_VERSION_PATCH 0
#define VEXLO_C_VERSION_STRING "1.3.0"
#define VEXLO_C_VERSION \
    (VEXLO_C_VERSION_MAJOR * 10000 + VEXLO_C_VERSION_MINOR * 100 + VEXLO_C_VERSION_PATCH)

/* VEXLO_CALL: the calling convention of every call, __cdecl on 32-bit Windows whatever a
   host's compiler defaults to (MSVC's /Gz), nothing elsewhere; a .NET host declares
   CallingConvention.Cdecl for it.
   VEXLO_API: how a name is exported (when the library is built, VEXLO_C_BUILDING) or
   imported (a Windows host of the DLL; define VEXLO_C_STATIC to link a static build). */
#if defined(_WIN32) && !defined(_WIN64)
#define VEXLO_CALL __cdecl
#else
#define VEXLO_CALL
#endif

#if defined(_WIN32) || defined(__CYGWIN__)
#if defined(VEXLO_C_STATIC)
#define VEXLO_API
#elif defined(VEXLO_C_BUILDING)
#define VEXLO_API __declspec(dllexport)
#else
#define VEXLO_API __declspec(dllimport)
#endif
#elif defined(VEXLO_C_BUILDING) && defined(__GNUC__)
#define VEXLO_API __attribute__((visibility("default")))
#else
#define VEXLO_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Status codes --------------------------------------------------------------------- */

#define VEXLO_OK 0
#define VEXLO_ERROR_NULL_ARGUMENT (-1)     /* a required handle or pointer is null */
#define VEXLO_ERROR_WRONG_HANDLE (-2)      /* a handle of another kind, or no handle at all */
#define VEXLO_ERROR_NO_MEMORY (-3)         /* memory ran out; nothing was changed */
#define VEXLO_ERROR_BUFFER_TOO_SMALL (-4)  /* the caller's buffer cannot hold the result */
#define VEXLO_ERROR_INDEX_OUT_OF_RANGE (-5) /* an index outside a list */
#define VEXLO_ERROR_LIST_TOO_LONG (-6)     /* a list longer than a record's 32-bit count */
#define VEXLO_ERROR_INVALID_ARGUMENT (-7)  /* a count or length no object can hold */
#define VEXLO_ERROR_INTERNAL (-8)          /* any other failure inside the library */

/* ---- Handles -------------------------------------------------------------------------- */

typedef struct vexlo_line_feature vexlo_line_feature;       /* a VEXLOUtils::LINEFEATURE */
typedef struct vexlo_patch_feature vexlo_patch_feature;     /* a VEXLOUtils::PATCHFEATURE */
typedef struct vexlo_stage vexlo_stage;                     /* a VEXLOUtils::Stage (or a drawing stage) */
typedef struct vexlo_drawing_stage vexlo_drawing_stage;     /* a VEXLOUtils::DrawingStage */
typedef struct vexlo_display_state vexlo_display_state;     /* a DisplayState */
typedef struct vexlo_version_data vexlo_version_data;       /* a VEXLOUtils::VersionData */
/* One share of a VEXLOData::CostProperty: every handle holds one share of its object. */
typedef struct vexlo_cost_property vexlo_cost_property;
/* One share of a VEXLOData::CostDriverEnum, the drawing type of a drawing stage. */
typedef struct vexlo_cost_driver_enum vexlo_cost_driver_enum;

/* ---- Version and errors --------------------------------------------------------------- */

/* The library's version at run time, as VEXLO_C_VERSION spells it. */
VEXLO_API int32_t VEXLO_CALL vexlo_version(void);
/* The library's version at run time as a static text, "1.3.0". */
VEXLO_API const char* VEXLO_CALL vexlo_version_string(void);
/* A fixed, static text for a status code ("no error", "out of memory", ...); an unknown
   code gives "unknown status". */
VEXLO_API const char* VEXLO_CALL vexlo_status_text(int32_t status);
/* The text of the calling thread's last failure, naming the call; "" before any. Valid
   until the thread's next failing call; never null. Other threads' failures never show. */
VEXLO_API const char* VEXLO_CALL vexlo_last_error(void);
/* The status of the calling thread's last failure; VEXLO_OK before any. */
VEXLO_API int32_t VEXLO_CALL vexlo_last_error_status(void);
/* Forgets the calling thread's last failure. */
VEXLO_API void VEXLO_CALL vexlo_clear_last_error(void);

/* ---- Records -------------------------------------------------------------------------- */

/* Frees the buffers a feature's *_to_record call put into the record (name, name2,
   includedFeatureIds, every unit's text, processingUnits, lineDirection, patchDirection)
   with the library's free(), and sets those fields and their counts to 0/null. The bounding
   box, never written by a feature, is left alone. A null record does nothing. */
VEXLO_API void VEXLO_CALL vexlo_record_free_buffers(VEXLOR_FEATURE* record);

/* ---- Line feature --------------------------------------------------------------------- */

/* A line feature at its initial values (empty name, type 7, id 0, cutable from Z). */
VEXLO_API int32_t VEXLO_CALL vexlo_line_feature_create(vexlo_line_feature** out);
/* A line feature with the given length, name and type, the rest initial. */
VEXLO_API int32_t VEXLO_CALL vexlo_line_feature_create_with_values(
    double length, const char* name, size_t name_size, int32_t type, vexlo_line_feature** out);
/* A line feature read from the record as LINEFEATURE(record) does; the record stays the
   caller's. */
VEXLO_API int32_t VEXLO_CALL vexlo_line_feature_create_from_record(
    const VEXLOR_FEATURE* record, vexlo_line_feature** out);
/* A deep copy (units field by field, their text pointers shared). */
VEXLO_API int32_t VEXLO_CALL vexlo_line_feature_copy(const vexlo_line_feature* feature,
                                                     vexlo_line_feature** out);
/* Assigns every member of `source` to `target` (operator=). */
VEXLO_API int32_t VEXLO_CALL vexlo_line_feature_assign(vexlo_line_feature* target,
                                                       const vexlo_line_feature* source);
/* Releases the feature; null does nothing, a handle of another kind is refused. */
VEXLO_API int32_t VEXLO_CALL vexlo_line_feature_destroy(vexlo_line_feature* feature);
/* Init(): every member back to its initial value. */
VEXLO_API int32_t VEXLO_CALL vexlo_line_feature_init(vexlo_line_feature* feature);

/* Fills the record as convertToVEXLOR_FEATURE does: fresh buffers that the caller frees
   (vexlo_record_free_buffers); what the record held before is neither read nor freed. On
   failure (no memory, a list too long) the record is untouched. */
VEXLO_API int32_t VEXLO_CALL vexlo_line_feature_to_record(const vexlo_line_feature* feature,
                                                          VEXLOR_FEATURE* record);
/* getValuesFromVEXLOR_FEATURE: scalars from the record, its lists appended; all or nothing. */
VEXLO_API int32_t VEXLO_CALL vexlo_line_feature_from_record(vexlo_line_feature* feature,
                                                            const VEXLOR_FEATURE* record);

/* The name, two-call idiom. */
VEXLO_API int32_t VEXLO_CALL vexlo_line_feature_name(const vexlo_line_feature* feature,
                                                     char* buffer, size_t capacity, size_t* size);
/* Replaces the name. */
VEXLO_API int32_t VEXLO_CALL vexlo_line_feature_set_name(vexlo_line_feature* feature,
                                                         const char* name, size_t size);
/* The feature type. */
VEXLO_API int32_t VEXLO_CALL vexlo_line_feature_type(const vexlo_line_feature* feature, int32_t* out);
/* Stores any value as the type. */
VEXLO_API int32_t VEXLO_CALL vexlo_line_feature_set_type(vexlo_line_feature* feature, int32_t type);
/* The feature id. */
VEXLO_API int32_t VEXLO_CALL vexlo_line_feature_fid(const vexlo_line_feature* feature, int32_t* out);
/* Replaces the feature id. */
VEXLO_API int32_t VEXLO_CALL vexlo_line_feature_set_fid(vexlo_line_feature* feature, int32_t fid);
/* The area. */
VEXLO_API int32_t VEXLO_CALL vexlo_line_feature_area(const vexlo_line_feature* feature, double* out);
/* Replaces the area. */
VEXLO_API int32_t VEXLO_CALL vexlo_line_feature_set_area(vexlo_line_feature* feature, double area);
/* The length. */
VEXLO_API int32_t VEXLO_CALL vexlo_line_feature_length(const vexlo_line_feature* feature, double* out);
/* Replaces the length. */
VEXLO_API int32_t VEXLO_CALL vexlo_line_feature_set_length(vexlo_line_feature* feature, double length);
/* Whether the line can be cut from Z, 0 or 1. */
VEXLO_API int32_t VEXLO_CALL vexlo_line_feature_cutable_from_z(const vexlo_line_feature* feature,
                                                               int32_t* out);
/* Replaces the cutable-from-Z flag. */
VEXLO_API int32_t VEXLO_CALL vexlo_line_feature_set_cutable_from_z(vexlo_line_feature* feature,
                                                                   int32_t cutable);
/* The tip group (no setter: it comes from a record or a copy). */
VEXLO_API int32_t VEXLO_CALL vexlo_line_feature_tip_group(const vexlo_line_feature* feature,
                                                          int32_t* out);
/* The included feature ids, two-call idiom counted in ids. */
VEXLO_API int32_t VEXLO_CALL vexlo_line_feature_included_feature_ids(
    const vexlo_line_feature* feature, int32_t* values, size_t capacity, size_t* count);
/* Replaces the included feature ids with `count` values. */
VEXLO_API int32_t VEXLO_CALL vexlo_line_feature_set_included_feature_ids(
    vexlo_line_feature* feature, const int32_t* values, size_t count);
/* The processing units, two-call idiom counted in units; texts are pointers, not copied. */
VEXLO_API int32_t VEXLO_CALL vexlo_line_feature_processing_units(
    const vexlo_line_feature* feature, VEXLOR_PROCESSUNIT* units, size_t capacity, size_t* count);
/* Replaces the processing units with `count` units (text pointers copied, not the texts). */
VEXLO_API int32_t VEXLO_CALL vexlo_line_feature_set_processing_units(
    vexlo_line_feature* feature, const VEXLOR_PROCESSUNIT* units, size_t count);
/* Appends a copy of the unit. */
VEXLO_API int32_t VEXLO_CALL vexlo_line_feature_add_processing_unit(vexlo_line_feature* feature,
                                                                    const VEXLOR_PROCESSUNIT* unit);
/* The processing direction, front to back, two-call idiom counted in values. */
VEXLO_API int32_t VEXLO_CALL vexlo_line_feature_processing_direction(
    const vexlo_line_feature* feature, double* values, size_t capacity, size_t* count);
/* Replaces the processing direction with `count` values, front to back. */
VEXLO_API int32_t VEXLO_CALL vexlo_line_feature_set_processing_direction(
    vexlo_line_feature* feature, const double* values, size_t count);
/* The bounding-box values, two-call idiom counted in values. */
VEXLO_API int32_t VEXLO_CALL vexlo_line_feature_bbox(const vexlo_line_feature* feature,
                                                     double* values, size_t capacity, size_t* count);
/* Replaces the bounding-box values with `count` values. */
VEXLO_API int32_t VEXLO_CALL vexlo_line_feature_set_bbox(vexlo_line_feature* feature,
                                                         const double* values, size_t count);
/* Whether the two are the same feature (equal ids), 0 or 1. */
VEXLO_API int32_t VEXLO_CALL vexlo_line_feature_equal(const vexlo_line_feature* a,
                                                      const vexlo_line_feature* b, int32_t* out);
/* print(): the one-line description, two-call idiom. */
VEXLO_API int32_t VEXLO_CALL vexlo_line_feature_print(const vexlo_line_feature* feature,
                                                      char* buffer, size_t capacity, size_t* size);
/* PrintInformation(), which does nothing. */
VEXLO_API int32_t VEXLO_CALL vexlo_line_feature_print_information(const vexlo_line_feature* feature);

/* ---- Patch feature -------------------------------------------------------------------- */

/* A patch feature at its initial values (type 1, id 0, empty name and lists). */
VEXLO_API int32_t VEXLO_CALL vexlo_patch_feature_create(vexlo_patch_feature** out);
/* A patch feature read from the record as PATCHFEATURE(record) does. */
VEXLO_API int32_t VEXLO_CALL vexlo_patch_feature_create_from_record(
    const VEXLOR_FEATURE* record, vexlo_patch_feature** out);
/* A deep copy (units field by field, their text pointers shared). */
VEXLO_API int32_t VEXLO_CALL vexlo_patch_feature_copy(const vexlo_patch_feature* feature,
                                                      vexlo_patch_feature** out);
/* Assigns every member of `source` to `target` (operator=). */
VEXLO_API int32_t VEXLO_CALL vexlo_patch_feature_assign(vexlo_patch_feature* target,
                                                        const vexlo_patch_feature* source);
/* Releases the feature; null does nothing, a handle of another kind is refused. */
VEXLO_API int32_t VEXLO_CALL vexlo_patch_feature_destroy(vexlo_patch_feature* feature);

/* Fills the record as convertToVEXLOR_FEATURE does (see vexlo_line_feature_to_record). */
VEXLO_API int32_t VEXLO_CALL vexlo_patch_feature_to_record(const vexlo_patch_feature* feature,
                                                           VEXLOR_FEATURE* record);
/* getValuesFromVEXLOR_FEATURE: scalars from the record, its lists appended; all or nothing. */
VEXLO_API int32_t VEXLO_CALL vexlo_patch_feature_from_record(vexlo_patch_feature* feature,
                                                             const VEXLOR_FEATURE* record);

/* The feature type. */
VEXLO_API int32_t VEXLO_CALL vexlo_patch_feature_type(const vexlo_patch_feature* feature, int32_t* out);
/* Stores any value as the type. */
VEXLO_API int32_t VEXLO_CALL vexlo_patch_feature_set_type(vexlo_patch_feature* feature, int32_t type);
/* The feature id. */
VEXLO_API int32_t VEXLO_CALL vexlo_patch_feature_fid(const vexlo_patch_feature* feature, int32_t* out);
/* Replaces the feature id. */
VEXLO_API int32_t VEXLO_CALL vexlo_patch_feature_set_fid(vexlo_patch_feature* feature, int32_t fid);
/* The cut length. */
VEXLO_API int32_t VEXLO_CALL vexlo_patch_feature_cut_length(const vexlo_patch_feature* feature,
                                                            double* out);
/* Replaces the cut length. */
VEXLO_API int32_t VEXLO_CALL vexlo_patch_feature_set_cut_length(vexlo_patch_feature* feature,
                                                                double cut_length);
/* The form length. */
VEXLO_API int32_t VEXLO_CALL vexlo_patch_feature_form_length(const vexlo_patch_feature* feature,
                                                             double* out);
/* Replaces the form length. */
VEXLO_API int32_t VEXLO_CALL vexlo_patch_feature_set_form_length(vexlo_patch_feature* feature,
                                                                 double form_length);
/* The area. */
VEXLO_API int32_t VEXLO_CALL vexlo_patch_feature_area(const vexlo_patch_feature* feature, double* out);
/* Replaces the area. */
VEXLO_API int32_t VEXLO_CALL vexlo_patch_feature_set_area(vexlo_patch_feature* feature, double area);
/* The name, two-call idiom. */
VEXLO_API int32_t VEXLO_CALL vexlo_patch_feature_name(const vexlo_patch_feature* feature,
                                                      char* buffer, size_t capacity, size_t* size);
/* Replaces the name. */
VEXLO_API int32_t VEXLO_CALL vexlo_patch_feature_set_name(vexlo_patch_feature* feature,
                                                          const char* name, size_t size);
/* The tip group (no setter: it comes from a record or a copy). */
VEXLO_API int32_t VEXLO_CALL vexlo_patch_feature_tip_group(const vexlo_patch_feature* feature,
                                                           int32_t* out);
/* The included feature ids, two-call idiom counted in ids. */
VEXLO_API int32_t VEXLO_CALL vexlo_patch_feature_included_feature_ids(
    const vexlo_patch_feature* feature, int32_t* values, size_t capacity, size_t* count);
/* Replaces the included feature ids with `count` values. */
VEXLO_API int32_t VEXLO_CALL vexlo_patch_feature_set_included_feature_ids(
    vexlo_patch_feature* feature, const int32_t* values, size_t count);
/* The included trim curves: the same list as the included feature ids. */
VEXLO_API int32_t VEXLO_CALL vexlo_patch_feature_included_trim_curves(
    const vexlo_patch_feature* feature, int32_t* values, size_t capacity, size_t* count);
/* Replaces the included trim curves: the same list as the included feature ids. */
VEXLO_API int32_t VEXLO_CALL vexlo_patch_feature_set_included_trim_curves(
    vexlo_patch_feature* feature, const int32_t* values, size_t count);
/* The processing units, two-call idiom counted in units; texts are pointers, not copied. */
VEXLO_API int32_t VEXLO_CALL vexlo_patch_feature_processing_units(
    const vexlo_patch_feature* feature, VEXLOR_PROCESSUNIT* units, size_t capacity, size_t* count);
/* Replaces the processing units with `count` units (text pointers copied, not the texts). */
VEXLO_API int32_t VEXLO_CALL vexlo_patch_feature_set_processing_units(
    vexlo_patch_feature* feature, const VEXLOR_PROCESSUNIT* units, size_t count);
/* Appends a copy of the unit. */
VEXLO_API int32_t VEXLO_CALL vexlo_patch_feature_add_processing_unit(vexlo_patch_feature* feature,
                                                                     const VEXLOR_PROCESSUNIT* unit);
/* The processing direction, front to back, two-call idiom counted in values. */
VEXLO_API int32_t VEXLO_CALL vexlo_patch_feature_processing_direction(
    const vexlo_patch_feature* feature, double* values, size_t capacity, size_t* count);
/* Replaces the processing direction with `count` values, front to back. */
VEXLO_API int32_t VEXLO_CALL vexlo_patch_feature_set_processing_direction(
    vexlo_patch_feature* feature, const double* values, size_t count);
/* The bounding-box values, two-call idiom counted in values. */
VEXLO_API int32_t VEXLO_CALL vexlo_patch_feature_bbox(const vexlo_patch_feature* feature,
                                                      double* values, size_t capacity, size_t* count);
/* Replaces the bounding-box values with `count` values. */
VEXLO_API int32_t VEXLO_CALL vexlo_patch_feature_set_bbox(vexlo_patch_feature* feature,
                                                          const double* values, size_t count);
/* Whether the two are the same feature (equal ids), 0 or 1. */
VEXLO_API int32_t VEXLO_CALL vexlo_patch_feature_equal(const vexlo_patch_feature* a,
                                                       const vexlo_patch_feature* b, int32_t* out);
/* Whether the two are different features (operator!=), 0 or 1. */
VEXLO_API int32_t VEXLO_CALL vexlo_patch_feature_not_equal(const vexlo_patch_feature* a,
                                                           const vexlo_patch_feature* b, int32_t* out);
/* print(): the one-line description, two-call idiom. */
VEXLO_API int32_t VEXLO_CALL vexlo_patch_feature_print(const vexlo_patch_feature* feature,
                                                       char* buffer, size_t capacity, size_t* size);
/* PrintInformation(), which does nothing. */
VEXLO_API int32_t VEXLO_CALL vexlo_patch_feature_print_information(const vexlo_patch_feature* feature);

/* ---- Cost property (shared) ----------------------------------------------------------- */

/* A new property with the name and value, and the caller's first share of it. */
VEXLO_API int32_t VEXLO_CALL vexlo_cost_property_create(const char* name, size_t name_size,
                                                        double value, vexlo_cost_property** out);
/* A further share of the same property: a new handle, released on its own. */
VEXLO_API int32_t VEXLO_CALL vexlo_cost_property_take(const vexlo_cost_property* property,
                                                      vexlo_cost_property** out);
/* Releases this handle's share; the property goes with its last share. Null does nothing. */
VEXLO_API int32_t VEXLO_CALL vexlo_cost_property_release(vexlo_cost_property* property);
/* clone(): a new property equal to this one, with the caller's first share of it. */
VEXLO_API int32_t VEXLO_CALL vexlo_cost_property_clone(const vexlo_cost_property* property,
                                                       vexlo_cost_property** out);
/* How many shares the property has: the host's handles and every stage's entries. */
VEXLO_API int32_t VEXLO_CALL vexlo_cost_property_share_count(const vexlo_cost_property* property,
                                                             int32_t* out);
/* Whether the two handles share one property, 0 or 1. */
VEXLO_API int32_t VEXLO_CALL vexlo_cost_property_same(const vexlo_cost_property* a,
                                                      const vexlo_cost_property* b, int32_t* out);
/* The property's name, two-call idiom. */
VEXLO_API int32_t VEXLO_CALL vexlo_cost_property_name(const vexlo_cost_property* property,
                                                      char* buffer, size_t capacity, size_t* size);
/* Replaces the name, for every holder. */
VEXLO_API int32_t VEXLO_CALL vexlo_cost_property_set_name(vexlo_cost_property* property,
                                                          const char* name, size_t size);
/* The property's value. */
VEXLO_API int32_t VEXLO_CALL vexlo_cost_property_value(const vexlo_cost_property* property,
                                                       double* out);
/* Replaces the value, for every holder. */
VEXLO_API int32_t VEXLO_CALL vexlo_cost_property_set_value(vexlo_cost_property* property,
                                                           double value);

/* ---- Cost driver enumeration (the drawing type, shared) ------------------------------- */

/* A new cost driver with the value and text, and the caller's first share of it. */
VEXLO_API int32_t VEXLO_CALL vexlo_cost_driver_enum_create(double value, const char* text,
                                                           size_t text_size,
                                                           vexlo_cost_driver_enum** out);
/* A further share of the same driver: a new handle, released on its own. */
VEXLO_API int32_t VEXLO_CALL vexlo_cost_driver_enum_take(const vexlo_cost_driver_enum* driver,
                                                         vexlo_cost_driver_enum** out);
/* Releases this handle's share; the driver goes with its last share. Null does nothing. */
VEXLO_API int32_t VEXLO_CALL vexlo_cost_driver_enum_release(vexlo_cost_driver_enum* driver);
/* A new driver with the same value and text, with the caller's first share of it. */
VEXLO_API int32_t VEXLO_CALL vexlo_cost_driver_enum_copy(const vexlo_cost_driver_enum* driver,
                                                         vexlo_cost_driver_enum** out);
/* How many shares the driver has: the host's handles and every drawing stage's. */
VEXLO_API int32_t VEXLO_CALL vexlo_cost_driver_enum_share_count(
    const vexlo_cost_driver_enum* driver, int32_t* out);
/* getValue(): the number of the current choice. */
VEXLO_API int32_t VEXLO_CALL vexlo_cost_driver_enum_value(const vexlo_cost_driver_enum* driver,
                                                          double* out);
/* Replaces the value, for every holder. */
VEXLO_API int32_t VEXLO_CALL vexlo_cost_driver_enum_set_value(vexlo_cost_driver_enum* driver,
                                                              double value);
/* getString(): the text of the current choice, two-call idiom. */
VEXLO_API int32_t VEXLO_CALL vexlo_cost_driver_enum_string(const vexlo_cost_driver_enum* driver,
                                                           char* buffer, size_t capacity,
                                                           size_t* size);
/* Replaces the text, for every holder. */
VEXLO_API int32_t VEXLO_CALL vexlo_cost_driver_enum_set_string(vexlo_cost_driver_enum* driver,
                                                               const char* text, size_t size);

/* ---- Stage ------------------------------------------------------------------------------
   Every vexlo_stage_* call also takes a drawing stage, through vexlo_drawing_stage_as_stage. */

/* Stage(): id 0, type 0, tipping vector 0, 0, 1, 0, 0, 1, tool sizes -1, the rest empty. */
VEXLO_API int32_t VEXLO_CALL vexlo_stage_create(vexlo_stage** out);
/* Stage(label): tipping vector empty, then the label set (and normalised) as by set_label. */
VEXLO_API int32_t VEXLO_CALL vexlo_stage_create_labelled(const char* label, size_t label_size,
                                                         vexlo_stage** out);
/* Releases the stage (a drawing stage too) and its shares; null does nothing. */
VEXLO_API int32_t VEXLO_CALL vexlo_stage_destroy(vexlo_stage* stage);
/* clone(), the stage's copy: a new plain stage (never a drawing stage) with the label
   normalised again and clones of the cost properties. */
VEXLO_API int32_t VEXLO_CALL vexlo_stage_clone(const vexlo_stage* stage, vexlo_stage** out);
/* copyTo(target): label, id, type, tipping vector, operation types and tool sizes copied,
   clones of the cost properties appended; unchanged when memory runs out. */
VEXLO_API int32_t VEXLO_CALL vexlo_stage_copy_to(const vexlo_stage* stage, vexlo_stage* target);
/* The drawing stage behind a stage handle, or null when it is a plain stage (or no stage). */
VEXLO_API vexlo_drawing_stage* VEXLO_CALL vexlo_stage_as_drawing_stage(vexlo_stage* stage);

/* The label, always normalised, two-call idiom. */
VEXLO_API int32_t VEXLO_CALL vexlo_stage_label(const vexlo_stage* stage, char* buffer,
                                               size_t capacity, size_t* size);
/* setLabel(): stores the normalised label ("OP20" -> "OP 20"); an empty one changes nothing. */
VEXLO_API int32_t VEXLO_CALL vexlo_stage_set_label(vexlo_stage* stage, const char* label,
                                                   size_t size);
/* The host's id of the stage. */
VEXLO_API int32_t VEXLO_CALL vexlo_stage_stage_id(const vexlo_stage* stage, int32_t* out);
/* Stores the id unchanged. */
VEXLO_API int32_t VEXLO_CALL vexlo_stage_set_stage_id(vexlo_stage* stage, int32_t id);
/* The stage type number. */
VEXLO_API int32_t VEXLO_CALL vexlo_stage_stage_type(const vexlo_stage* stage, int32_t* out);
/* Stores any stage type number, unchecked. */
VEXLO_API int32_t VEXLO_CALL vexlo_stage_set_stage_type(vexlo_stage* stage, int32_t type);
/* setStageType(key): the stage type of an operation type key ("key_draw" -> 2); any other
   key gives 0 after the undefined-key message, exactly as the C++ call. */
VEXLO_API int32_t VEXLO_CALL vexlo_stage_set_stage_type_key(vexlo_stage* stage, const char* key,
                                                            size_t size);
/* The type string, two-call idiom. */
VEXLO_API int32_t VEXLO_CALL vexlo_stage_type_string(const vexlo_stage* stage, char* buffer,
                                                     size_t capacity, size_t* size);
/* Replaces the type string. */
VEXLO_API int32_t VEXLO_CALL vexlo_stage_set_type_string(vexlo_stage* stage, const char* text,
                                                         size_t size);
/* The description, two-call idiom. */
VEXLO_API int32_t VEXLO_CALL vexlo_stage_description(const vexlo_stage* stage, char* buffer,
                                                     size_t capacity, size_t* size);
/* Replaces the description. */
VEXLO_API int32_t VEXLO_CALL vexlo_stage_set_description(vexlo_stage* stage, const char* text,
                                                         size_t size);
/* The tipping vector, two-call idiom counted in values. */
VEXLO_API int32_t VEXLO_CALL vexlo_stage_tipping_vector(const vexlo_stage* stage, double* values,
                                                        size_t capacity, size_t* count);
/* Replaces the tipping vector with `count` values, whatever the count. */
VEXLO_API int32_t VEXLO_CALL vexlo_stage_set_tipping_vector(vexlo_stage* stage,
                                                            const double* values, size_t count);
/* The tool length. */
VEXLO_API int32_t VEXLO_CALL vexlo_stage_tool_length(const vexlo_stage* stage, double* out);
/* Stores the tool length unchanged. */
VEXLO_API int32_t VEXLO_CALL vexlo_stage_set_tool_length(vexlo_stage* stage, double length);
/* The tool height. */
VEXLO_API int32_t VEXLO_CALL vexlo_stage_tool_height(const vexlo_stage* stage, double* out);
/* Stores the tool height unchanged. */
VEXLO_API int32_t VEXLO_CALL vexlo_stage_set_tool_height(vexlo_stage* stage, double height);
/* The tool width. */
VEXLO_API int32_t VEXLO_CALL vexlo_stage_tool_width(const vexlo_stage* stage, double* out);
/* Stores the tool width unchanged. */
VEXLO_API int32_t VEXLO_CALL vexlo_stage_set_tool_width(vexlo_stage* stage, double width);
/* The allowed operation types in one call: their bytes one after the other in `bytes`
   (`*bytes_size` in all, no separators) and each one's byte count in `sizes` (`*count`
   entries). Both parts follow the two-call idiom: nothing is written unless both fit. */
VEXLO_API int32_t VEXLO_CALL vexlo_stage_allowed_operation_types(
    const vexlo_stage* stage, char* bytes, size_t bytes_capacity, size_t* bytes_size,
    size_t* sizes, size_t sizes_capacity, size_t* count);
/* Replaces the allowed operation types with `count` texts, texts[i] of sizes[i] bytes. */
VEXLO_API int32_t VEXLO_CALL vexlo_stage_set_allowed_operation_types(
    vexlo_stage* stage, const char* const* texts, const size_t* sizes, size_t count);
/* Whether the list holds exactly this name (case and blanks count), 0 or 1. */
VEXLO_API int32_t VEXLO_CALL vexlo_stage_is_allowed_operation_type(const vexlo_stage* stage,
                                                                   const char* name, size_t size,
                                                                   int32_t* out);
/* Appends a share of the property; a null property appends an empty entry. */
VEXLO_API int32_t VEXLO_CALL vexlo_stage_add_cost_property(vexlo_stage* stage,
                                                           const vexlo_cost_property* property);
/* The number of cost property entries. */
VEXLO_API int32_t VEXLO_CALL vexlo_stage_cost_property_count(const vexlo_stage* stage, int32_t* out);
/* A new handle with a share of the entry at `index` (null for an empty entry). Outside
   0 to count - 1: `*out` becomes null and the status VEXLO_ERROR_INDEX_OUT_OF_RANGE. */
VEXLO_API int32_t VEXLO_CALL vexlo_stage_cost_property_at(const vexlo_stage* stage, int32_t index,
                                                          vexlo_cost_property** out);
/* Replaces the entry at `index` with a share of the property (null: an empty entry).
   Outside 0 to count - 1 nothing changes: VEXLO_ERROR_INDEX_OUT_OF_RANGE. */
VEXLO_API int32_t VEXLO_CALL vexlo_stage_set_cost_property_at(vexlo_stage* stage, int32_t index,
                                                              const vexlo_cost_property* property);

/* ---- Drawing stage ---------------------------------------------------------------------- */

/* DrawingStage(): a default stage with an empty drawing type. */
VEXLO_API int32_t VEXLO_CALL vexlo_drawing_stage_create(vexlo_drawing_stage** out);
/* DrawingStage(label, drawingType): a labelled stage with a share of the drawing type
   (null: empty). */
VEXLO_API int32_t VEXLO_CALL vexlo_drawing_stage_create_labelled(
    const char* label, size_t label_size, const vexlo_cost_driver_enum* drawing_type,
    vexlo_drawing_stage** out);
/* Releases the drawing stage with its shares; null does nothing. */
VEXLO_API int32_t VEXLO_CALL vexlo_drawing_stage_destroy(vexlo_drawing_stage* stage);
/* The same object as a stage handle, for every vexlo_stage_* call; null for no drawing stage. */
VEXLO_API vexlo_stage* VEXLO_CALL vexlo_drawing_stage_as_stage(vexlo_drawing_stage* stage);
/* The drawing type's value, 0.0 while it is empty. */
VEXLO_API int32_t VEXLO_CALL vexlo_drawing_stage_drawing_type_value(vexlo_drawing_stage* stage,
                                                                    double* out);
/* The drawing type's text, empty while it is empty; two-call idiom. */
VEXLO_API int32_t VEXLO_CALL vexlo_drawing_stage_drawing_type_string(vexlo_drawing_stage* stage,
                                                                     char* buffer, size_t capacity,
                                                                     size_t* size);
/* Takes a share of the drawing type and releases the old one; null empties it. */
VEXLO_API int32_t VEXLO_CALL vexlo_drawing_stage_set_drawing_type(
    vexlo_drawing_stage* stage, const vexlo_cost_driver_enum* drawing_type);

/* ---- Display state ---------------------------------------------------------------------- */

/* DisplayState(...): stores the eight values unchanged, in the constructor's order. */
VEXLO_API int32_t VEXLO_CALL vexlo_display_state_create(
    int32_t press_direction, int32_t press_origin, int32_t cam_directions,
    int32_t process_flow_direction, int32_t features, int32_t all_ops, int32_t colour_style,
    int32_t label_show, vexlo_display_state** out);
/* A copy of the eight values. */
VEXLO_API int32_t VEXLO_CALL vexlo_display_state_copy(const vexlo_display_state* state,
                                                      vexlo_display_state** out);
/* Assigns the eight values of `source` to `target`. */
VEXLO_API int32_t VEXLO_CALL vexlo_display_state_assign(vexlo_display_state* target,
                                                        const vexlo_display_state* source);
/* Releases the display state; null does nothing. */
VEXLO_API int32_t VEXLO_CALL vexlo_display_state_destroy(vexlo_display_state* state);

/* Whether the press direction holds exactly 1, 0 or 1. */
VEXLO_API int32_t VEXLO_CALL vexlo_display_state_is_display_press_direction(
    const vexlo_display_state* state, int32_t* out);
/* Whether the press origin holds exactly 1, 0 or 1. */
VEXLO_API int32_t VEXLO_CALL vexlo_display_state_is_display_press_origin(
    const vexlo_display_state* state, int32_t* out);
/* Whether the cam directions hold exactly 1, 0 or 1. */
VEXLO_API int32_t VEXLO_CALL vexlo_display_state_is_display_cam_directions(
    const vexlo_display_state* state, int32_t* out);
/* Whether the process flow direction holds exactly 1 (only the constructor writes 1). */
VEXLO_API int32_t VEXLO_CALL vexlo_display_state_is_display_process_flow_direction_x(
    const vexlo_display_state* state, int32_t* out);
/* Whether the features hold exactly 1, 0 or 1. */
VEXLO_API int32_t VEXLO_CALL vexlo_display_state_is_display_features(
    const vexlo_display_state* state, int32_t* out);
/* The press direction value, unchanged. */
VEXLO_API int32_t VEXLO_CALL vexlo_display_state_show_press_dir(const vexlo_display_state* state,
                                                                int32_t* out);
/* The press origin value, unchanged. */
VEXLO_API int32_t VEXLO_CALL vexlo_display_state_show_press_origin(
    const vexlo_display_state* state, int32_t* out);
/* The process flow direction value, unchanged. */
VEXLO_API int32_t VEXLO_CALL vexlo_display_state_show_process_dir(
    const vexlo_display_state* state, int32_t* out);
/* The cam directions value, unchanged. */
VEXLO_API int32_t VEXLO_CALL vexlo_display_state_show_cam_dir(const vexlo_display_state* state,
                                                              int32_t* out);
/* The features value, unchanged. */
VEXLO_API int32_t VEXLO_CALL vexlo_display_state_show_features(const vexlo_display_state* state,
                                                               int32_t* out);
/* The all-operations value, unchanged (getDisplayAllOPs and isDisplayAllOPs alike). */
VEXLO_API int32_t VEXLO_CALL vexlo_display_state_display_all_ops(
    const vexlo_display_state* state, int32_t* out);
/* The colour style value, unchanged (getColourStyle and isColourStyle alike). */
VEXLO_API int32_t VEXLO_CALL vexlo_display_state_colour_style(const vexlo_display_state* state,
                                                              int32_t* out);
/* The labels value, unchanged (isLabelShow). */
VEXLO_API int32_t VEXLO_CALL vexlo_display_state_label_show(const vexlo_display_state* state,
                                                            int32_t* out);
/* Press direction: 1 if shown, else 0. */
VEXLO_API int32_t VEXLO_CALL vexlo_display_state_set_display_press_direction(
    vexlo_display_state* state, int32_t show);
/* Press origin: 1 if shown, else 0. */
VEXLO_API int32_t VEXLO_CALL vexlo_display_state_set_display_press_origin(
    vexlo_display_state* state, int32_t show);
/* Cam directions: 1 if shown, else 0. */
VEXLO_API int32_t VEXLO_CALL vexlo_display_state_set_display_cam_directions(
    vexlo_display_state* state, int32_t show);
/* Features: 1 if shown, else 0. */
VEXLO_API int32_t VEXLO_CALL vexlo_display_state_set_display_features(vexlo_display_state* state,
                                                                      int32_t show);
/* All operations: 1 if shown, else 0. */
VEXLO_API int32_t VEXLO_CALL vexlo_display_state_set_display_all_ops(vexlo_display_state* state,
                                                                     int32_t show);
/* Colour style: 1 if on, else 0. */
VEXLO_API int32_t VEXLO_CALL vexlo_display_state_set_colour_style(vexlo_display_state* state,
                                                                  int32_t on);
/* Labels: 1 if shown, else 0. */
VEXLO_API int32_t VEXLO_CALL vexlo_display_state_set_label_enabled(vexlo_display_state* state,
                                                                   int32_t show);
/* Process flow direction: 3 if shown, else 2; `direction` is not used. */
VEXLO_API int32_t VEXLO_CALL vexlo_display_state_set_display_process_flow_direction(
    vexlo_display_state* state, int32_t direction, int32_t show);

/* ---- Version data ----------------------------------------------------------------------- */

/* The fixed texts and the library's build date and time. */
VEXLO_API int32_t VEXLO_CALL vexlo_version_data_create(vexlo_version_data** out);
/* A copy of the five texts. */
VEXLO_API int32_t VEXLO_CALL vexlo_version_data_copy(const vexlo_version_data* data,
                                                     vexlo_version_data** out);
/* Assigns the five texts of `source` to `target`. */
VEXLO_API int32_t VEXLO_CALL vexlo_version_data_assign(vexlo_version_data* target,
                                                       const vexlo_version_data* source);
/* Releases the version data; null does nothing. */
VEXLO_API int32_t VEXLO_CALL vexlo_version_data_destroy(vexlo_version_data* data);
/* "Brontal-Quorvane", two-call idiom. */
VEXLO_API int32_t VEXLO_CALL vexlo_version_data_program_name(const vexlo_version_data* data,
                                                             char* buffer, size_t capacity,
                                                             size_t* size);
/* " 4.4 ", blanks kept, two-call idiom. */
VEXLO_API int32_t VEXLO_CALL vexlo_version_data_current_package(const vexlo_version_data* data,
                                                                char* buffer, size_t capacity,
                                                                size_t* size);
/* "4498 ", blank kept, two-call idiom. */
VEXLO_API int32_t VEXLO_CALL vexlo_version_data_revision(const vexlo_version_data* data,
                                                         char* buffer, size_t capacity,
                                                         size_t* size);
/* The library's build date, like "Apr 21 2010", two-call idiom. */
VEXLO_API int32_t VEXLO_CALL vexlo_version_data_compile_date(const vexlo_version_data* data,
                                                             char* buffer, size_t capacity,
                                                             size_t* size);
/* The library's build time, like "11:57:07", two-call idiom. */
VEXLO_API int32_t VEXLO_CALL vexlo_version_data_compile_time(const vexlo_version_data* data,
                                                             char* buffer, size_t capacity,
                                                             size_t* size);

#ifdef __cplusplus
}
#endif

#endif
