/* A host written in C11 over the whole C interface, as any C compiler builds it (make test-c
   builds it with gcc, clang and tcc; the unit suite, the sanitizers and valgrind run it too).
   Tables of cases; every value is one no other field holds, and out parameters start from a
   byte pattern the library never writes, so a missing write shows. Exit status 0 when every
   check passed. */

#include <VEXLOUtils/vexlo_c.h>

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Counts failed checks over the whole run. A failed check does not stop anything; main reads the
   count at the end for the exit status. */
static int failures;
/* Printed in brackets with each failed check. The tables share the same few lines of code, so the
   file and line alone would not tell which row failed; a test therefore sets this before it checks
   a row. */
static const char* currentCase = "";

/* Wrapped in do and while (0) so that it acts as one statement, also after an if without braces.
   The condition is evaluated once, the message arguments only on failure. Execution continues
   afterwards, so code that cannot work with a bad value must test it again itself. */
#define CHECK(condition, ...)                                                                 \
    do {                                                                                      \
        if (!(condition)) {                                                                   \
            ++failures;                                                                       \
            fprintf(stderr, "%s:%d [%s] ", __FILE__, __LINE__, currentCase);                  \
            fprintf(stderr, __VA_ARGS__);                                                     \
            fputc('\n', stderr);                                                              \
        }                                                                                     \
    } while (0)

/* A call that must succeed. */
#define OK(call) CHECK((call) == VEXLO_OK, "%s failed: %s", #call, vexlo_last_error())
/* A call that must fail with the status. */
#define FAILS(status, call)                                                                   \
    do {                                                                                      \
        int32_t got_ = (call);                                                                \
        CHECK(got_ == (status), "%s gave %d, not %s", #call, (int)got_, #status);              \
        CHECK(got_ == VEXLO_OK || vexlo_last_error_status() == got_, "%s: last status %d",      \
              #call, (int)vexlo_last_error_status());                                         \
    } while (0)

/* Works on real arrays only; given a pointer or an array parameter it would divide the size of a
   pointer instead. The result is a size_t. */
#define COUNT(array) (sizeof(array) / sizeof((array)[0]))
/* An int of value 165. Compared with an unsigned char it matches directly, but a plain char may be
   signed and hold -91 for the same byte, hence the cast where a char buffer is compared. */
#define CANARY 0xA5

/* ---- Bytes helpers --------------------------------------------------------------------- */

/* Whether `size` bytes at `bytes` are all the canary. */
static int untouched(const void* bytes, size_t size)
{
    /* Read as unsigned char so that the comparison with 0xA5 holds on platforms where char is
       signed. */
    const unsigned char* p = (const unsigned char*)bytes;
    size_t i;
    for (i = 0; i < size; ++i)
        if (p[i] != CANARY)
            return 0;
    /* A range of 0 bytes counts as untouched. */
    return 1;
}

/* Texts with an embedded NUL and bytes above 127, as any host may pass them. */
static const char nameBytes[] = "Tr\xC3\xA4ger\0 7\xFF";
/* Leaves out the NUL the compiler appends: the array has 12 bytes, the name 11. strlen would stop
   at the embedded NUL and give 7, which is why the size is passed along everywhere. */
#define NAME_SIZE (sizeof nameBytes - 1)
static const char otherBytes[] = "\x01zweiter\0Name";
/* 13 bytes: one control byte, 7 letters, the embedded NUL and 4 letters more. Longer than the
   other name, so replacing one with the other also changes the size. */
#define OTHER_SIZE (sizeof otherBytes - 1)

/* A text getter of any handle, for the tables of the two-call idiom. */
typedef int32_t (*TextGetter)(const void* handle, char* buffer, size_t capacity, size_t* size);

/* Reads a whole text with the two-call idiom into `buffer` (capacity 256) and checks that
   the query and the read agree and that the NUL follows. Returns its size. */
static size_t readText(TextGetter get, const void* handle, char* buffer)
{
    /* Both sizes start at the largest value, so a getter that forgets to write its size is caught
       by the range check below instead of passing by chance. */
    size_t size = (size_t)-1;
    size_t again = (size_t)-1;
    memset(buffer, CANARY, 256);
    OK(get(handle, NULL, 0, &size));
    CHECK(size < 255, "text of %zu bytes", size);
    /* Without this, a wrong size would carry the read past the 256 bytes of the caller's buffer.
       The caller sees 0, the same as for an empty text. */
    if (size >= 255)
        return 0;
    /* One byte more than the text needs, because the NUL is written only when there is room for
       it; with a capacity of exactly `size` it is left out. A text of 4 bytes is read with
       capacity 5, has its NUL at index 4, and bytes 5 to 255 must still be the canary. */
    OK(get(handle, buffer, size + 1, &again));
    CHECK(again == size, "size %zu, then %zu", size, again);
    CHECK(buffer[size] == '\0', "no NUL after the text");
    CHECK(untouched(buffer + size + 1, 256 - size - 1), "written past the NUL");
    return size;
}

/* ---- Handles of every kind, for the kind checks ------------------------------------------ */

enum { LINE, PATCH, STAGE, DRAWING, DISPLAY, VERSION, PROPERTY, DRIVER, KINDS };
/* In the order of the enum above, which indexes both this array and `handles`. A new kind needs an
   entry in each of them, in createHandles and in destroyHandles. */
static const char* const kindNames[KINDS] = {"line", "patch", "stage", "drawing stage", "display state",
                                             "version data", "cost property", "cost driver"};
/* One live handle of each kind, made once by main and shared by the tests up to the final destroy.
   Tests that need a special state or that destroy things create objects of their own. */
static void* handles[KINDS];

/* These views only cast the stored pointer back to its type. They give null before createHandles
   has run. */
static vexlo_line_feature* theLine(void) { return (vexlo_line_feature*)handles[LINE]; }
static vexlo_patch_feature* thePatch(void) { return (vexlo_patch_feature*)handles[PATCH]; }
static vexlo_stage* theStage(void) { return (vexlo_stage*)handles[STAGE]; }
static vexlo_drawing_stage* theDrawing(void) { return (vexlo_drawing_stage*)handles[DRAWING]; }
static vexlo_display_state* theDisplay(void) { return (vexlo_display_state*)handles[DISPLAY]; }
static vexlo_version_data* theVersion(void) { return (vexlo_version_data*)handles[VERSION]; }
static vexlo_cost_property* theProperty(void) { return (vexlo_cost_property*)handles[PROPERTY]; }
static vexlo_cost_driver_enum* theDriver(void) { return (vexlo_cost_driver_enum*)handles[DRIVER]; }

/* Runs before any test, because the kind table and the last error test need live handles. The
   typed create calls write into the untyped array through a cast of the slot's address. */
static void createHandles(void)
{
    OK(vexlo_line_feature_create((vexlo_line_feature**)&handles[LINE]));
    OK(vexlo_patch_feature_create((vexlo_patch_feature**)&handles[PATCH]));
    OK(vexlo_stage_create((vexlo_stage**)&handles[STAGE]));
    OK(vexlo_drawing_stage_create((vexlo_drawing_stage**)&handles[DRAWING]));
    OK(vexlo_display_state_create(1, 0, 1, 1, 1, 0, 0, 1, (vexlo_display_state**)&handles[DISPLAY]));
    OK(vexlo_version_data_create((vexlo_version_data**)&handles[VERSION]));
    OK(vexlo_cost_property_create("die", 3, 1.5, (vexlo_cost_property**)&handles[PROPERTY]));
    OK(vexlo_cost_driver_enum_create(2.0, "deep draw", 9, (vexlo_cost_driver_enum**)&handles[DRIVER]));
}

/* Doubles as a check of the tests before it: each destroy must succeed, which it could not if a
   refused call had damaged or already destroyed one of the shared handles. */
static void destroyHandles(void)
{
    OK(vexlo_line_feature_destroy(theLine()));
    OK(vexlo_patch_feature_destroy(thePatch()));
    OK(vexlo_stage_destroy(theStage()));
    OK(vexlo_drawing_stage_destroy(theDrawing()));
    OK(vexlo_display_state_destroy(theDisplay()));
    OK(vexlo_version_data_destroy(theVersion()));
    OK(vexlo_cost_property_release(theProperty()));
    OK(vexlo_cost_driver_enum_release(theDriver()));
}

/* Scratch arguments of the calls in the kind table; their values do not matter there. */
static int32_t i32;
static double f64;
static size_t sz;
static VEXLOR_FEATURE scratchRecord;
static VEXLOR_PROCESSUNIT scratchUnit;
static void* scratchHandle;

/* One call, with `h` in the place of the handle under test and the right handles in every
   other place. */
#define CALL(name, fn, ...)                                              \
    static const char function_##name[] = #fn;                          \
    static int32_t call_##name(void* h) { return fn(__VA_ARGS__); }

/* A function taking two handles gets one entry for each place, such as the target and the source
   of an assignment. The other place holds a correct handle, so a refusal can only come from the
   one under test. In C the void pointer converts to the typed parameter without a cast. */
CALL(line_create_copy, vexlo_line_feature_copy, h, (vexlo_line_feature**)&scratchHandle)
CALL(line_assign_target, vexlo_line_feature_assign, h, theLine())
CALL(line_assign_source, vexlo_line_feature_assign, theLine(), h)
CALL(line_init, vexlo_line_feature_init, h)
CALL(line_to_record, vexlo_line_feature_to_record, h, &scratchRecord)
CALL(line_from_record, vexlo_line_feature_from_record, h, &scratchRecord)
CALL(line_name, vexlo_line_feature_name, h, NULL, 0, &sz)
CALL(line_set_name, vexlo_line_feature_set_name, h, "n", 1)
CALL(line_type, vexlo_line_feature_type, h, &i32)
CALL(line_set_type, vexlo_line_feature_set_type, h, 3)
CALL(line_fid, vexlo_line_feature_fid, h, &i32)
CALL(line_set_fid, vexlo_line_feature_set_fid, h, 3)
CALL(line_area, vexlo_line_feature_area, h, &f64)
CALL(line_set_area, vexlo_line_feature_set_area, h, 3.0)
CALL(line_length, vexlo_line_feature_length, h, &f64)
CALL(line_set_length, vexlo_line_feature_set_length, h, 3.0)
CALL(line_cutable, vexlo_line_feature_cutable_from_z, h, &i32)
CALL(line_set_cutable, vexlo_line_feature_set_cutable_from_z, h, 0)
CALL(line_tip_group, vexlo_line_feature_tip_group, h, &i32)
CALL(line_ids, vexlo_line_feature_included_feature_ids, h, NULL, 0, &sz)
CALL(line_set_ids, vexlo_line_feature_set_included_feature_ids, h, &i32, 1)
CALL(line_units, vexlo_line_feature_processing_units, h, NULL, 0, &sz)
CALL(line_set_units, vexlo_line_feature_set_processing_units, h, &scratchUnit, 1)
CALL(line_add_unit, vexlo_line_feature_add_processing_unit, h, &scratchUnit)
CALL(line_direction, vexlo_line_feature_processing_direction, h, NULL, 0, &sz)
CALL(line_set_direction, vexlo_line_feature_set_processing_direction, h, &f64, 1)
CALL(line_bbox, vexlo_line_feature_bbox, h, NULL, 0, &sz)
CALL(line_set_bbox, vexlo_line_feature_set_bbox, h, &f64, 1)
CALL(line_equal_a, vexlo_line_feature_equal, h, theLine(), &i32)
CALL(line_equal_b, vexlo_line_feature_equal, theLine(), h, &i32)
CALL(line_print, vexlo_line_feature_print, h, NULL, 0, &sz)
CALL(line_print_information, vexlo_line_feature_print_information, h)

CALL(patch_copy, vexlo_patch_feature_copy, h, (vexlo_patch_feature**)&scratchHandle)
CALL(patch_assign_target, vexlo_patch_feature_assign, h, thePatch())
CALL(patch_assign_source, vexlo_patch_feature_assign, thePatch(), h)
CALL(patch_to_record, vexlo_patch_feature_to_record, h, &scratchRecord)
CALL(patch_from_record, vexlo_patch_feature_from_record, h, &scratchRecord)
CALL(patch_type, vexlo_patch_feature_type, h, &i32)
CALL(patch_set_type, vexlo_patch_feature_set_type, h, 3)
CALL(patch_fid, vexlo_patch_feature_fid, h, &i32)
CALL(patch_set_fid, vexlo_patch_feature_set_fid, h, 3)
CALL(patch_cut_length, vexlo_patch_feature_cut_length, h, &f64)
CALL(patch_set_cut_length, vexlo_patch_feature_set_cut_length, h, 3.0)
CALL(patch_form_length, vexlo_patch_feature_form_length, h, &f64)
CALL(patch_set_form_length, vexlo_patch_feature_set_form_length, h, 3.0)
CALL(patch_area, vexlo_patch_feature_area, h, &f64)
CALL(patch_set_area, vexlo_patch_feature_set_area, h, 3.0)
CALL(patch_name, vexlo_patch_feature_name, h, NULL, 0, &sz)
CALL(patch_set_name, vexlo_patch_feature_set_name, h, "n", 1)
CALL(patch_tip_group, vexlo_patch_feature_tip_group, h, &i32)
CALL(patch_ids, vexlo_patch_feature_included_feature_ids, h, NULL, 0, &sz)
CALL(patch_set_ids, vexlo_patch_feature_set_included_feature_ids, h, &i32, 1)
CALL(patch_trim_curves, vexlo_patch_feature_included_trim_curves, h, NULL, 0, &sz)
CALL(patch_set_trim_curves, vexlo_patch_feature_set_included_trim_curves, h, &i32, 1)
CALL(patch_units, vexlo_patch_feature_processing_units, h, NULL, 0, &sz)
CALL(patch_set_units, vexlo_patch_feature_set_processing_units, h, &scratchUnit, 1)
CALL(patch_add_unit, vexlo_patch_feature_add_processing_unit, h, &scratchUnit)
CALL(patch_direction, vexlo_patch_feature_processing_direction, h, NULL, 0, &sz)
CALL(patch_set_direction, vexlo_patch_feature_set_processing_direction, h, &f64, 1)
CALL(patch_bbox, vexlo_patch_feature_bbox, h, NULL, 0, &sz)
CALL(patch_set_bbox, vexlo_patch_feature_set_bbox, h, &f64, 1)
CALL(patch_equal_a, vexlo_patch_feature_equal, h, thePatch(), &i32)
CALL(patch_equal_b, vexlo_patch_feature_equal, thePatch(), h, &i32)
CALL(patch_not_equal_a, vexlo_patch_feature_not_equal, h, thePatch(), &i32)
CALL(patch_not_equal_b, vexlo_patch_feature_not_equal, thePatch(), h, &i32)
CALL(patch_print, vexlo_patch_feature_print, h, NULL, 0, &sz)
CALL(patch_print_information, vexlo_patch_feature_print_information, h)

CALL(property_take, vexlo_cost_property_take, h, (vexlo_cost_property**)&scratchHandle)
CALL(property_clone, vexlo_cost_property_clone, h, (vexlo_cost_property**)&scratchHandle)
CALL(property_share_count, vexlo_cost_property_share_count, h, &i32)
CALL(property_same_a, vexlo_cost_property_same, h, theProperty(), &i32)
CALL(property_same_b, vexlo_cost_property_same, theProperty(), h, &i32)
CALL(property_name, vexlo_cost_property_name, h, NULL, 0, &sz)
CALL(property_set_name, vexlo_cost_property_set_name, h, "n", 1)
CALL(property_value, vexlo_cost_property_value, h, &f64)
CALL(property_set_value, vexlo_cost_property_set_value, h, 3.0)

CALL(driver_take, vexlo_cost_driver_enum_take, h, (vexlo_cost_driver_enum**)&scratchHandle)
CALL(driver_copy, vexlo_cost_driver_enum_copy, h, (vexlo_cost_driver_enum**)&scratchHandle)
CALL(driver_share_count, vexlo_cost_driver_enum_share_count, h, &i32)
CALL(driver_value, vexlo_cost_driver_enum_value, h, &f64)
CALL(driver_set_value, vexlo_cost_driver_enum_set_value, h, 3.0)
CALL(driver_string, vexlo_cost_driver_enum_string, h, NULL, 0, &sz)
CALL(driver_set_string, vexlo_cost_driver_enum_set_string, h, "n", 1)

CALL(stage_clone, vexlo_stage_clone, h, (vexlo_stage**)&scratchHandle)
CALL(stage_copy_to_source, vexlo_stage_copy_to, h, theStage())
CALL(stage_copy_to_target, vexlo_stage_copy_to, theStage(), h)
CALL(stage_label, vexlo_stage_label, h, NULL, 0, &sz)
CALL(stage_set_label, vexlo_stage_set_label, h, "OP1", 3)
CALL(stage_id, vexlo_stage_stage_id, h, &i32)
CALL(stage_set_id, vexlo_stage_set_stage_id, h, 3)
CALL(stage_type, vexlo_stage_stage_type, h, &i32)
CALL(stage_set_type, vexlo_stage_set_stage_type, h, 3)
CALL(stage_set_type_key, vexlo_stage_set_stage_type_key, h, "key_draw", 8)
CALL(stage_type_string, vexlo_stage_type_string, h, NULL, 0, &sz)
CALL(stage_set_type_string, vexlo_stage_set_type_string, h, "n", 1)
CALL(stage_description, vexlo_stage_description, h, NULL, 0, &sz)
CALL(stage_set_description, vexlo_stage_set_description, h, "n", 1)
CALL(stage_tipping, vexlo_stage_tipping_vector, h, NULL, 0, &sz)
CALL(stage_set_tipping, vexlo_stage_set_tipping_vector, h, &f64, 1)
CALL(stage_tool_length, vexlo_stage_tool_length, h, &f64)
CALL(stage_set_tool_length, vexlo_stage_set_tool_length, h, 3.0)
CALL(stage_tool_height, vexlo_stage_tool_height, h, &f64)
CALL(stage_set_tool_height, vexlo_stage_set_tool_height, h, 3.0)
CALL(stage_tool_width, vexlo_stage_tool_width, h, &f64)
CALL(stage_set_tool_width, vexlo_stage_set_tool_width, h, 3.0)
CALL(stage_types, vexlo_stage_allowed_operation_types, h, NULL, 0, &sz, NULL, 0, &sz)
CALL(stage_set_types, vexlo_stage_set_allowed_operation_types, h, NULL, NULL, 0)
CALL(stage_is_type, vexlo_stage_is_allowed_operation_type, h, "n", 1, &i32)
CALL(stage_add_property_stage, vexlo_stage_add_cost_property, h, theProperty())
CALL(stage_add_property_property, vexlo_stage_add_cost_property, theStage(), h)
CALL(stage_property_count, vexlo_stage_cost_property_count, h, &i32)
CALL(stage_property_at, vexlo_stage_cost_property_at, h, 0, (vexlo_cost_property**)&scratchHandle)
CALL(stage_set_property_at_stage, vexlo_stage_set_cost_property_at, h, 0, theProperty())
CALL(stage_set_property_at_property, vexlo_stage_set_cost_property_at, theStage(), 0, h)

CALL(drawing_create_labelled_driver, vexlo_drawing_stage_create_labelled, "OP1", 3, h,
     (vexlo_drawing_stage**)&scratchHandle)
CALL(drawing_type_value, vexlo_drawing_stage_drawing_type_value, h, &f64)
CALL(drawing_type_string, vexlo_drawing_stage_drawing_type_string, h, NULL, 0, &sz)
CALL(drawing_set_type_stage, vexlo_drawing_stage_set_drawing_type, h, theDriver())
CALL(drawing_set_type_driver, vexlo_drawing_stage_set_drawing_type, theDrawing(), h)

CALL(display_copy, vexlo_display_state_copy, h, (vexlo_display_state**)&scratchHandle)
CALL(display_assign_target, vexlo_display_state_assign, h, theDisplay())
CALL(display_assign_source, vexlo_display_state_assign, theDisplay(), h)
CALL(display_is_press_direction, vexlo_display_state_is_display_press_direction, h, &i32)
CALL(display_is_press_origin, vexlo_display_state_is_display_press_origin, h, &i32)
CALL(display_is_cam_directions, vexlo_display_state_is_display_cam_directions, h, &i32)
CALL(display_is_flow_x, vexlo_display_state_is_display_process_flow_direction_x, h, &i32)
CALL(display_is_features, vexlo_display_state_is_display_features, h, &i32)
CALL(display_press_dir, vexlo_display_state_show_press_dir, h, &i32)
CALL(display_press_origin, vexlo_display_state_show_press_origin, h, &i32)
CALL(display_process_dir, vexlo_display_state_show_process_dir, h, &i32)
CALL(display_cam_dir, vexlo_display_state_show_cam_dir, h, &i32)
CALL(display_features, vexlo_display_state_show_features, h, &i32)
CALL(display_all_ops, vexlo_display_state_display_all_ops, h, &i32)
CALL(display_colour_style, vexlo_display_state_colour_style, h, &i32)
CALL(display_label_show, vexlo_display_state_label_show, h, &i32)
CALL(display_set_press_direction, vexlo_display_state_set_display_press_direction, h, 1)
CALL(display_set_press_origin, vexlo_display_state_set_display_press_origin, h, 1)
CALL(display_set_cam_directions, vexlo_display_state_set_display_cam_directions, h, 1)
CALL(display_set_features, vexlo_display_state_set_display_features, h, 1)
CALL(display_set_all_ops, vexlo_display_state_set_display_all_ops, h, 1)
CALL(display_set_colour_style, vexlo_display_state_set_colour_style, h, 1)
CALL(display_set_label_enabled, vexlo_display_state_set_label_enabled, h, 1)
CALL(display_set_flow, vexlo_display_state_set_display_process_flow_direction, h, 0, 1)

CALL(version_copy, vexlo_version_data_copy, h, (vexlo_version_data**)&scratchHandle)
CALL(version_assign_target, vexlo_version_data_assign, h, theVersion())
CALL(version_assign_source, vexlo_version_data_assign, theVersion(), h)
CALL(version_program_name, vexlo_version_data_program_name, h, NULL, 0, &sz)
CALL(version_current_package, vexlo_version_data_current_package, h, NULL, 0, &sz)
CALL(version_revision, vexlo_version_data_revision, h, NULL, 0, &sz)
CALL(version_compile_date, vexlo_version_data_compile_date, h, NULL, 0, &sz)
CALL(version_compile_time, vexlo_version_data_compile_time, h, NULL, 0, &sz)

/* Destroying takes any pointer of the right kind only. */
CALL(line_destroy, vexlo_line_feature_destroy, h)
CALL(patch_destroy, vexlo_patch_feature_destroy, h)
CALL(stage_destroy, vexlo_stage_destroy, h)
CALL(drawing_destroy, vexlo_drawing_stage_destroy, h)
CALL(display_destroy, vexlo_display_state_destroy, h)
CALL(version_destroy, vexlo_version_data_destroy, h)
CALL(property_release, vexlo_cost_property_release, h)
CALL(driver_release, vexlo_cost_driver_enum_release, h)

/* What a null in the handle's place gives: the null status, or (an optional handle, or a
   destroy) success; and which kinds the place takes. */
enum { NULL_FAILS, NULL_ALLOWED, NULL_NOT_TRIED };
/* Turns a kind into one bit of a mask: PATCH is 1 and gives 2, STAGE is 2 and gives 4, DRAWING is
   3 and gives 8. */
#define ONLY(kind) (1u << (kind))
/* 4 | 8 = 12. A drawing stage is accepted wherever a stage is, while the calls of the drawing
   stage refuse a plain one. */
#define ANY_STAGE (ONLY(STAGE) | ONLY(DRAWING))

typedef struct
{
    const char* name;
    int32_t (*call)(void* h);
    const char* function; /* the call, as the last error names it */
    const char* parameter; /* the handle's parameter, as the header names it */
    unsigned accepted;
    int null;
} KindCase;

#define KIND_CASE(name, parameter, accepted, null) {#name, call_##name, function_##name, parameter, accepted, null}

static const KindCase kindCases[] = {
    KIND_CASE(line_create_copy, "feature", ONLY(LINE), NULL_FAILS),
    KIND_CASE(line_assign_target, "target", ONLY(LINE), NULL_FAILS),
    KIND_CASE(line_assign_source, "source", ONLY(LINE), NULL_FAILS),
    KIND_CASE(line_init, "feature", ONLY(LINE), NULL_FAILS),
    KIND_CASE(line_to_record, "feature", ONLY(LINE), NULL_FAILS),
    KIND_CASE(line_from_record, "feature", ONLY(LINE), NULL_FAILS),
    KIND_CASE(line_name, "feature", ONLY(LINE), NULL_FAILS),
    KIND_CASE(line_set_name, "feature", ONLY(LINE), NULL_FAILS),
    KIND_CASE(line_type, "feature", ONLY(LINE), NULL_FAILS),
    KIND_CASE(line_set_type, "feature", ONLY(LINE), NULL_FAILS),
    KIND_CASE(line_fid, "feature", ONLY(LINE), NULL_FAILS),
    KIND_CASE(line_set_fid, "feature", ONLY(LINE), NULL_FAILS),
    KIND_CASE(line_area, "feature", ONLY(LINE), NULL_FAILS),
    KIND_CASE(line_set_area, "feature", ONLY(LINE), NULL_FAILS),
    KIND_CASE(line_length, "feature", ONLY(LINE), NULL_FAILS),
    KIND_CASE(line_set_length, "feature", ONLY(LINE), NULL_FAILS),
    KIND_CASE(line_cutable, "feature", ONLY(LINE), NULL_FAILS),
    KIND_CASE(line_set_cutable, "feature", ONLY(LINE), NULL_FAILS),
    KIND_CASE(line_tip_group, "feature", ONLY(LINE), NULL_FAILS),
    KIND_CASE(line_ids, "feature", ONLY(LINE), NULL_FAILS),
    KIND_CASE(line_set_ids, "feature", ONLY(LINE), NULL_FAILS),
    KIND_CASE(line_units, "feature", ONLY(LINE), NULL_FAILS),
    KIND_CASE(line_set_units, "feature", ONLY(LINE), NULL_FAILS),
    KIND_CASE(line_add_unit, "feature", ONLY(LINE), NULL_FAILS),
    KIND_CASE(line_direction, "feature", ONLY(LINE), NULL_FAILS),
    KIND_CASE(line_set_direction, "feature", ONLY(LINE), NULL_FAILS),
    KIND_CASE(line_bbox, "feature", ONLY(LINE), NULL_FAILS),
    KIND_CASE(line_set_bbox, "feature", ONLY(LINE), NULL_FAILS),
    KIND_CASE(line_equal_a, "a", ONLY(LINE), NULL_FAILS),
    KIND_CASE(line_equal_b, "b", ONLY(LINE), NULL_FAILS),
    KIND_CASE(line_print, "feature", ONLY(LINE), NULL_FAILS),
    KIND_CASE(line_print_information, "feature", ONLY(LINE), NULL_FAILS),
    KIND_CASE(patch_copy, "feature", ONLY(PATCH), NULL_FAILS),
    KIND_CASE(patch_assign_target, "target", ONLY(PATCH), NULL_FAILS),
    KIND_CASE(patch_assign_source, "source", ONLY(PATCH), NULL_FAILS),
    KIND_CASE(patch_to_record, "feature", ONLY(PATCH), NULL_FAILS),
    KIND_CASE(patch_from_record, "feature", ONLY(PATCH), NULL_FAILS),
    KIND_CASE(patch_type, "feature", ONLY(PATCH), NULL_FAILS),
    KIND_CASE(patch_set_type, "feature", ONLY(PATCH), NULL_FAILS),
    KIND_CASE(patch_fid, "feature", ONLY(PATCH), NULL_FAILS),
    KIND_CASE(patch_set_fid, "feature", ONLY(PATCH), NULL_FAILS),
    KIND_CASE(patch_cut_length, "feature", ONLY(PATCH), NULL_FAILS),
    KIND_CASE(patch_set_cut_length, "feature", ONLY(PATCH), NULL_FAILS),
    KIND_CASE(patch_form_length, "feature", ONLY(PATCH), NULL_FAILS),
    KIND_CASE(patch_set_form_length, "feature", ONLY(PATCH), NULL_FAILS),
    KIND_CASE(patch_area, "feature", ONLY(PATCH), NULL_FAILS),
    KIND_CASE(patch_set_area, "feature", ONLY(PATCH), NULL_FAILS),
    KIND_CASE(patch_name, "feature", ONLY(PATCH), NULL_FAILS),
    KIND_CASE(patch_set_name, "feature", ONLY(PATCH), NULL_FAILS),
    KIND_CASE(patch_tip_group, "feature", ONLY(PATCH), NULL_FAILS),
    KIND_CASE(patch_ids, "feature", ONLY(PATCH), NULL_FAILS),
    KIND_CASE(patch_set_ids, "feature", ONLY(PATCH), NULL_FAILS),
    KIND_CASE(patch_trim_curves, "feature", ONLY(PATCH), NULL_FAILS),
    KIND_CASE(patch_set_trim_curves, "feature", ONLY(PATCH), NULL_FAILS),
    KIND_CASE(patch_units, "feature", ONLY(PATCH), NULL_FAILS),
    KIND_CASE(patch_set_units, "feature", ONLY(PATCH), NULL_FAILS),
    KIND_CASE(patch_add_unit, "feature", ONLY(PATCH), NULL_FAILS),
    KIND_CASE(patch_direction, "feature", ONLY(PATCH), NULL_FAILS),
    KIND_CASE(patch_set_direction, "feature", ONLY(PATCH), NULL_FAILS),
    KIND_CASE(patch_bbox, "feature", ONLY(PATCH), NULL_FAILS),
    KIND_CASE(patch_set_bbox, "feature", ONLY(PATCH), NULL_FAILS),
    KIND_CASE(patch_equal_a, "a", ONLY(PATCH), NULL_FAILS),
    KIND_CASE(patch_equal_b, "b", ONLY(PATCH), NULL_FAILS),
    KIND_CASE(patch_not_equal_a, "a", ONLY(PATCH), NULL_FAILS),
    KIND_CASE(patch_not_equal_b, "b", ONLY(PATCH), NULL_FAILS),
    KIND_CASE(patch_print, "feature", ONLY(PATCH), NULL_FAILS),
    KIND_CASE(patch_print_information, "feature", ONLY(PATCH), NULL_FAILS),
    KIND_CASE(property_take, "property", ONLY(PROPERTY), NULL_FAILS),
    KIND_CASE(property_clone, "property", ONLY(PROPERTY), NULL_FAILS),
    KIND_CASE(property_share_count, "property", ONLY(PROPERTY), NULL_FAILS),
    KIND_CASE(property_same_a, "a", ONLY(PROPERTY), NULL_FAILS),
    KIND_CASE(property_same_b, "b", ONLY(PROPERTY), NULL_FAILS),
    KIND_CASE(property_name, "property", ONLY(PROPERTY), NULL_FAILS),
    KIND_CASE(property_set_name, "property", ONLY(PROPERTY), NULL_FAILS),
    KIND_CASE(property_value, "property", ONLY(PROPERTY), NULL_FAILS),
    KIND_CASE(property_set_value, "property", ONLY(PROPERTY), NULL_FAILS),
    KIND_CASE(driver_take, "driver", ONLY(DRIVER), NULL_FAILS),
    KIND_CASE(driver_copy, "driver", ONLY(DRIVER), NULL_FAILS),
    KIND_CASE(driver_share_count, "driver", ONLY(DRIVER), NULL_FAILS),
    KIND_CASE(driver_value, "driver", ONLY(DRIVER), NULL_FAILS),
    KIND_CASE(driver_set_value, "driver", ONLY(DRIVER), NULL_FAILS),
    KIND_CASE(driver_string, "driver", ONLY(DRIVER), NULL_FAILS),
    KIND_CASE(driver_set_string, "driver", ONLY(DRIVER), NULL_FAILS),
    KIND_CASE(stage_clone, "stage", ANY_STAGE, NULL_FAILS),
    KIND_CASE(stage_copy_to_source, "stage", ANY_STAGE, NULL_FAILS),
    KIND_CASE(stage_copy_to_target, "target", ANY_STAGE, NULL_FAILS),
    KIND_CASE(stage_label, "stage", ANY_STAGE, NULL_FAILS),
    KIND_CASE(stage_set_label, "stage", ANY_STAGE, NULL_FAILS),
    KIND_CASE(stage_id, "stage", ANY_STAGE, NULL_FAILS),
    KIND_CASE(stage_set_id, "stage", ANY_STAGE, NULL_FAILS),
    KIND_CASE(stage_type, "stage", ANY_STAGE, NULL_FAILS),
    KIND_CASE(stage_set_type, "stage", ANY_STAGE, NULL_FAILS),
    KIND_CASE(stage_set_type_key, "stage", ANY_STAGE, NULL_FAILS),
    KIND_CASE(stage_type_string, "stage", ANY_STAGE, NULL_FAILS),
    KIND_CASE(stage_set_type_string, "stage", ANY_STAGE, NULL_FAILS),
    KIND_CASE(stage_description, "stage", ANY_STAGE, NULL_FAILS),
    KIND_CASE(stage_set_description, "stage", ANY_STAGE, NULL_FAILS),
    KIND_CASE(stage_tipping, "stage", ANY_STAGE, NULL_FAILS),
    KIND_CASE(stage_set_tipping, "stage", ANY_STAGE, NULL_FAILS),
    KIND_CASE(stage_tool_length, "stage", ANY_STAGE, NULL_FAILS),
    KIND_CASE(stage_set_tool_length, "stage", ANY_STAGE, NULL_FAILS),
    KIND_CASE(stage_tool_height, "stage", ANY_STAGE, NULL_FAILS),
    KIND_CASE(stage_set_tool_height, "stage", ANY_STAGE, NULL_FAILS),
    KIND_CASE(stage_tool_width, "stage", ANY_STAGE, NULL_FAILS),
    KIND_CASE(stage_set_tool_width, "stage", ANY_STAGE, NULL_FAILS),
    KIND_CASE(stage_types, "stage", ANY_STAGE, NULL_FAILS),
    KIND_CASE(stage_set_types, "stage", ANY_STAGE, NULL_FAILS),
    KIND_CASE(stage_is_type, "stage", ANY_STAGE, NULL_FAILS),
    KIND_CASE(stage_add_property_stage, "stage", ANY_STAGE, NULL_FAILS),
    KIND_CASE(stage_add_property_property, "property", ONLY(PROPERTY), NULL_NOT_TRIED),
    KIND_CASE(stage_property_count, "stage", ANY_STAGE, NULL_FAILS),
    KIND_CASE(stage_property_at, "stage", ANY_STAGE, NULL_FAILS),
    KIND_CASE(stage_set_property_at_stage, "stage", ANY_STAGE, NULL_FAILS),
    KIND_CASE(stage_set_property_at_property, "property", ONLY(PROPERTY), NULL_NOT_TRIED),
    KIND_CASE(drawing_create_labelled_driver, "drawing_type", ONLY(DRIVER), NULL_NOT_TRIED),
    KIND_CASE(drawing_type_value, "stage", ONLY(DRAWING), NULL_FAILS),
    KIND_CASE(drawing_type_string, "stage", ONLY(DRAWING), NULL_FAILS),
    KIND_CASE(drawing_set_type_stage, "stage", ONLY(DRAWING), NULL_FAILS),
    KIND_CASE(drawing_set_type_driver, "drawing_type", ONLY(DRIVER), NULL_NOT_TRIED),
    KIND_CASE(display_copy, "state", ONLY(DISPLAY), NULL_FAILS),
    KIND_CASE(display_assign_target, "target", ONLY(DISPLAY), NULL_FAILS),
    KIND_CASE(display_assign_source, "source", ONLY(DISPLAY), NULL_FAILS),
    KIND_CASE(display_is_press_direction, "state", ONLY(DISPLAY), NULL_FAILS),
    KIND_CASE(display_is_press_origin, "state", ONLY(DISPLAY), NULL_FAILS),
    KIND_CASE(display_is_cam_directions, "state", ONLY(DISPLAY), NULL_FAILS),
    KIND_CASE(display_is_flow_x, "state", ONLY(DISPLAY), NULL_FAILS),
    KIND_CASE(display_is_features, "state", ONLY(DISPLAY), NULL_FAILS),
    KIND_CASE(display_press_dir, "state", ONLY(DISPLAY), NULL_FAILS),
    KIND_CASE(display_press_origin, "state", ONLY(DISPLAY), NULL_FAILS),
    KIND_CASE(display_process_dir, "state", ONLY(DISPLAY), NULL_FAILS),
    KIND_CASE(display_cam_dir, "state", ONLY(DISPLAY), NULL_FAILS),
    KIND_CASE(display_features, "state", ONLY(DISPLAY), NULL_FAILS),
    KIND_CASE(display_all_ops, "state", ONLY(DISPLAY), NULL_FAILS),
    KIND_CASE(display_colour_style, "state", ONLY(DISPLAY), NULL_FAILS),
    KIND_CASE(display_label_show, "state", ONLY(DISPLAY), NULL_FAILS),
    KIND_CASE(display_set_press_direction, "state", ONLY(DISPLAY), NULL_FAILS),
    KIND_CASE(display_set_press_origin, "state", ONLY(DISPLAY), NULL_FAILS),
    KIND_CASE(display_set_cam_directions, "state", ONLY(DISPLAY), NULL_FAILS),
    KIND_CASE(display_set_features, "state", ONLY(DISPLAY), NULL_FAILS),
    KIND_CASE(display_set_all_ops, "state", ONLY(DISPLAY), NULL_FAILS),
    KIND_CASE(display_set_colour_style, "state", ONLY(DISPLAY), NULL_FAILS),
    KIND_CASE(display_set_label_enabled, "state", ONLY(DISPLAY), NULL_FAILS),
    KIND_CASE(display_set_flow, "state", ONLY(DISPLAY), NULL_FAILS),
    KIND_CASE(version_copy, "data", ONLY(VERSION), NULL_FAILS),
    KIND_CASE(version_assign_target, "target", ONLY(VERSION), NULL_FAILS),
    KIND_CASE(version_assign_source, "source", ONLY(VERSION), NULL_FAILS),
    KIND_CASE(version_program_name, "data", ONLY(VERSION), NULL_FAILS),
    KIND_CASE(version_current_package, "data", ONLY(VERSION), NULL_FAILS),
    KIND_CASE(version_revision, "data", ONLY(VERSION), NULL_FAILS),
    KIND_CASE(version_compile_date, "data", ONLY(VERSION), NULL_FAILS),
    KIND_CASE(version_compile_time, "data", ONLY(VERSION), NULL_FAILS),
    KIND_CASE(line_destroy, "feature", ONLY(LINE), NULL_ALLOWED),
    KIND_CASE(patch_destroy, "feature", ONLY(PATCH), NULL_ALLOWED),
    KIND_CASE(stage_destroy, "stage", ANY_STAGE, NULL_ALLOWED),
    KIND_CASE(drawing_destroy, "stage", ONLY(DRAWING), NULL_ALLOWED),
    KIND_CASE(display_destroy, "state", ONLY(DISPLAY), NULL_ALLOWED),
    KIND_CASE(version_destroy, "data", ONLY(VERSION), NULL_ALLOWED),
    KIND_CASE(property_release, "property", ONLY(PROPERTY), NULL_ALLOWED),
    KIND_CASE(driver_release, "driver", ONLY(DRIVER), NULL_ALLOWED),
};

/* The whole text of the last error: "call: status text (detail)". */
static void expectLastError(int32_t status, const char* function, const char* detail, const char* what)
{
    char want[256];
    snprintf(want, sizeof want, "%s: %s (%s)", function, vexlo_status_text(status), detail);
    CHECK(vexlo_last_error_status() == status, "%s: last status %d, not %d", what, (int)vexlo_last_error_status(),
          (int)status);
    CHECK(strcmp(vexlo_last_error(), want) == 0, "%s: last error \"%s\", not \"%s\"", what, vexlo_last_error(), want);
}

/* Every place that takes a handle, given a null and every handle of another kind: the
   status, the whole last error, which names the call and the handle's parameter, and the
   handles left working (the final checks of main destroy them all). Memory that is no
   handle at all is refused too. */
static void testHandleKinds(void)
{
    size_t i;
    unsigned kind;
    /* Not a handle: as long as a handle's tag, and no tag of ours. */
    static uint32_t notAHandle[16] = {0x12345678u};
    for (i = 0; i < COUNT(kindCases); ++i) {
        const KindCase* c = &kindCases[i];
        currentCase = c->name;
        vexlo_clear_last_error();
        if (c->null == NULL_FAILS) {
            FAILS(VEXLO_ERROR_NULL_ARGUMENT, c->call(NULL));
            expectLastError(VEXLO_ERROR_NULL_ARGUMENT, c->function, c->parameter, "null");
        } else if (c->null == NULL_ALLOWED) {
            OK(c->call(NULL));
            CHECK(vexlo_last_error_status() == VEXLO_OK && vexlo_last_error()[0] == '\0',
                  "a null destroy left an error");
        }
        for (kind = 0; kind < KINDS; ++kind) {
            if (c->accepted & ONLY(kind))
                continue;
            vexlo_clear_last_error();
            FAILS(VEXLO_ERROR_WRONG_HANDLE, c->call(handles[kind]));
            expectLastError(VEXLO_ERROR_WRONG_HANDLE, c->function, c->parameter, kindNames[kind]);
        }
        FAILS(VEXLO_ERROR_WRONG_HANDLE, c->call(notAHandle));
        expectLastError(VEXLO_ERROR_WRONG_HANDLE, c->function, c->parameter, "no handle");
    }
    currentCase = "as_stage, as_drawing_stage";
    CHECK(vexlo_drawing_stage_as_stage(theDrawing()) == (vexlo_stage*)theDrawing(), "as_stage");
    CHECK(vexlo_drawing_stage_as_stage(NULL) == NULL, "as_stage(NULL)");
    CHECK(vexlo_drawing_stage_as_stage((vexlo_drawing_stage*)theStage()) == NULL, "plain stage as_stage");
    CHECK(vexlo_stage_as_drawing_stage((vexlo_stage*)theDrawing()) == theDrawing(), "as_drawing_stage");
    CHECK(vexlo_stage_as_drawing_stage(theStage()) == NULL, "plain stage as drawing stage");
    CHECK(vexlo_stage_as_drawing_stage((vexlo_stage*)thePatch()) == NULL, "patch as drawing stage");
}

/* ---- Version, status texts, last error ---------------------------------------------------- */

static void testVersionAndStatus(void)
{
    static const struct
    {
        int32_t status;
        const char* text;
    } statuses[] = {
        {VEXLO_OK, "no error"},
        {VEXLO_ERROR_NULL_ARGUMENT, "a required handle or pointer is null"},
        {VEXLO_ERROR_WRONG_HANDLE, "a handle of another kind"},
        {VEXLO_ERROR_NO_MEMORY, "out of memory"},
        {VEXLO_ERROR_BUFFER_TOO_SMALL, "the buffer is too small"},
        {VEXLO_ERROR_INDEX_OUT_OF_RANGE, "index outside the list"},
        {VEXLO_ERROR_LIST_TOO_LONG, "a list too long for a 32-bit count"},
        {VEXLO_ERROR_INVALID_ARGUMENT, "a count or length no object can hold"},
        {VEXLO_ERROR_INTERNAL, "an internal error"},
        {1, "unknown status"},
        {-9, "unknown status"},
    };
    size_t i, j;
    currentCase = "version";
    CHECK(vexlo_version() == VEXLO_C_VERSION, "version %d", (int)vexlo_version());
    CHECK(VEXLO_C_VERSION == 10300, "macro %d", VEXLO_C_VERSION);
    CHECK(strcmp(vexlo_version_string(), VEXLO_C_VERSION_STRING) == 0, "%s", vexlo_version_string());
    currentCase = "status texts";
    for (i = 0; i < COUNT(statuses); ++i) {
        CHECK(strcmp(vexlo_status_text(statuses[i].status), statuses[i].text) == 0, "%d: %s",
              (int)statuses[i].status, vexlo_status_text(statuses[i].status));
        for (j = 0; j < i && statuses[i].status <= 0; ++j)
            CHECK(statuses[i].status != statuses[j].status, "status %d twice", (int)statuses[i].status);
    }
    currentCase = "last error";
    vexlo_clear_last_error();
    CHECK(strcmp(vexlo_last_error(), "") == 0 && vexlo_last_error_status() == VEXLO_OK, "cleared");
    FAILS(VEXLO_ERROR_NULL_ARGUMENT, vexlo_line_feature_fid(theLine(), NULL));
    CHECK(strcmp(vexlo_last_error(), "vexlo_line_feature_fid: a required handle or pointer is null (out)") == 0,
          "\"%s\"", vexlo_last_error());
    OK(vexlo_line_feature_fid(theLine(), &i32));
    CHECK(vexlo_last_error_status() == VEXLO_ERROR_NULL_ARGUMENT, "a success cleared the last error");
    vexlo_clear_last_error();
    CHECK(vexlo_last_error()[0] == '\0' && vexlo_last_error_status() == VEXLO_OK, "cleared again");
}

/* ---- The two-call idiom over every text and list getter ----------------------------------- */

#define TEXT_GETTER(name, fn, type) \
    static int32_t text_##name(const void* h, char* b, size_t c, size_t* s) { return fn((const type*)h, b, c, s); }
TEXT_GETTER(line_name, vexlo_line_feature_name, vexlo_line_feature)
TEXT_GETTER(line_print, vexlo_line_feature_print, vexlo_line_feature)
TEXT_GETTER(patch_name, vexlo_patch_feature_name, vexlo_patch_feature)
TEXT_GETTER(patch_print, vexlo_patch_feature_print, vexlo_patch_feature)
TEXT_GETTER(property_name, vexlo_cost_property_name, vexlo_cost_property)
TEXT_GETTER(driver_string, vexlo_cost_driver_enum_string, vexlo_cost_driver_enum)
TEXT_GETTER(stage_label, vexlo_stage_label, vexlo_stage)
TEXT_GETTER(stage_type_string, vexlo_stage_type_string, vexlo_stage)
TEXT_GETTER(stage_description, vexlo_stage_description, vexlo_stage)
TEXT_GETTER(version_program_name, vexlo_version_data_program_name, vexlo_version_data)
TEXT_GETTER(version_current_package, vexlo_version_data_current_package, vexlo_version_data)
TEXT_GETTER(version_revision, vexlo_version_data_revision, vexlo_version_data)
TEXT_GETTER(version_compile_date, vexlo_version_data_compile_date, vexlo_version_data)
TEXT_GETTER(version_compile_time, vexlo_version_data_compile_time, vexlo_version_data)
static int32_t text_drawing_type_string(const void* h, char* b, size_t c, size_t* s)
{
    return vexlo_drawing_stage_drawing_type_string((vexlo_drawing_stage*)h, b, c, s);
}

/* A list getter of any handle and element type, counted in elements of `element` bytes. */
typedef int32_t (*ListGetter)(const void* handle, void* values, size_t capacity, size_t* count);
/* The same wrapping for lists, with the value pointer cast to the element type as well. Capacity
   and count pass through in elements, not bytes. */
#define LIST_GETTER(name, fn, type, element) \
    static int32_t list_##name(const void* h, void* v, size_t c, size_t* n) { return fn((const type*)h, (element*)v, c, n); }
LIST_GETTER(line_ids, vexlo_line_feature_included_feature_ids, vexlo_line_feature, int32_t)
LIST_GETTER(line_units, vexlo_line_feature_processing_units, vexlo_line_feature, VEXLOR_PROCESSUNIT)
LIST_GETTER(line_direction, vexlo_line_feature_processing_direction, vexlo_line_feature, double)
LIST_GETTER(line_bbox, vexlo_line_feature_bbox, vexlo_line_feature, double)
LIST_GETTER(patch_ids, vexlo_patch_feature_included_feature_ids, vexlo_patch_feature, int32_t)
LIST_GETTER(patch_trim_curves, vexlo_patch_feature_included_trim_curves, vexlo_patch_feature, int32_t)
LIST_GETTER(patch_units, vexlo_patch_feature_processing_units, vexlo_patch_feature, VEXLOR_PROCESSUNIT)
LIST_GETTER(patch_direction, vexlo_patch_feature_processing_direction, vexlo_patch_feature, double)
LIST_GETTER(patch_bbox, vexlo_patch_feature_bbox, vexlo_patch_feature, double)
LIST_GETTER(stage_tipping, vexlo_stage_tipping_vector, vexlo_stage, double)

static char unitText0[] = "u0";
/* Every word differs from the others, so exchanged or shifted members show. The middle unit has no
   text, and the outer two share one. The handles give back the same text pointers, so these texts
   must outlive the handles. */
static VEXLOR_PROCESSUNIT someUnits[3] = {
    {11, 12, 13, unitText0, 14, 15, 16}, {21, 22, 23, NULL, 24, 25, 26}, {31, 32, 33, unitText0, 34, 35, 36}};
/* Covers both ends of the 32-bit range. The smallest value is written as a subtraction because
   2147483648 does not fit an int, so that its negation would be of a wider type. */
static const int32_t someIds[] = {-5, 2147483647, 0, 77, -2147483647 - 1};
/* The values up to 6.0 are exact in binary; the last two are far out in either direction and would
   not survive a detour through float or through text with few digits. */
static const double someValues[] = {0.25, -0.5, 1.0, 6.0, -1e300, 1e-300};

/* Gives every text and list of the fixed handles a value, so that no getter answers empty. */
static void fillHandles(void)
{
    OK(vexlo_line_feature_set_name(theLine(), nameBytes, NAME_SIZE));
    OK(vexlo_line_feature_set_included_feature_ids(theLine(), someIds, COUNT(someIds)));
    OK(vexlo_line_feature_set_processing_units(theLine(), someUnits, COUNT(someUnits)));
    OK(vexlo_line_feature_set_processing_direction(theLine(), someValues, COUNT(someValues)));
    OK(vexlo_line_feature_set_bbox(theLine(), someValues, 4));
    OK(vexlo_patch_feature_set_name(thePatch(), otherBytes, OTHER_SIZE));
    /* The same list is what the trim curve getter of the patch reads, so this call fills both list
       cases of the patch. */
    OK(vexlo_patch_feature_set_included_feature_ids(thePatch(), someIds, 3));
    OK(vexlo_patch_feature_set_processing_units(thePatch(), someUnits, 2));
    OK(vexlo_patch_feature_set_processing_direction(thePatch(), someValues, 5));
    OK(vexlo_patch_feature_set_bbox(thePatch(), someValues + 1, 2));
    OK(vexlo_stage_set_label(theStage(), "OP20", 4));
    OK(vexlo_stage_set_type_string(theStage(), "draw", 4));
    OK(vexlo_stage_set_description(theStage(), nameBytes, NAME_SIZE));
    /* The drawing stage has no text of its own to offer; it answers with the text of this driver,
       "deep draw". The tipping vector is not set here at all, its case relies on what a new
       drawing stage starts with. */
    OK(vexlo_drawing_stage_set_drawing_type(theDrawing(), theDriver()));
}

typedef struct
{
    const char* name;
    TextGetter get;
    /* An index into `handles`. It must be the kind the getter casts to, since the wrappers accept
       any pointer. */
    int kind;
} TextCase;

typedef struct
{
    const char* name;
    ListGetter get;
    int kind;
    /* Bytes for one element, used to work out how much of the byte buffer a read may touch. */
    size_t element;
} ListCase;

/* Query, too small by one (nothing written), exact (no NUL), one more (a NUL), a null buffer
   with a capacity, and no size pointer. */
static void testTwoCallIdiom(void)
{
    /* Each text getter once, with the shared handle that answers it. The texts must be shorter
       than 255 bytes, the limit of readText. */
    static const TextCase texts[] = {
        {"line name", text_line_name, LINE},
        {"line print", text_line_print, LINE},
        {"patch name", text_patch_name, PATCH},
        {"patch print", text_patch_print, PATCH},
        {"property name", text_property_name, PROPERTY},
        {"driver string", text_driver_string, DRIVER},
        {"stage label", text_stage_label, STAGE},
        {"stage type string", text_stage_type_string, STAGE},
        {"stage description", text_stage_description, STAGE},
        {"drawing type string", text_drawing_type_string, DRAWING},
        {"program name", text_version_program_name, VERSION},
        {"current package", text_version_current_package, VERSION},
        {"revision", text_version_revision, VERSION},
        {"compile date", text_version_compile_date, VERSION},
        {"compile time", text_version_compile_time, VERSION},
    };
    /* Each list getter once. The tipping vector is read from the drawing stage, which at the same
       time shows that a stage getter accepts a drawing stage. */
    static const ListCase lists[] = {
        {"line ids", list_line_ids, LINE, sizeof(int32_t)},
        {"line units", list_line_units, LINE, sizeof(VEXLOR_PROCESSUNIT)},
        {"line direction", list_line_direction, LINE, sizeof(double)},
        {"line bbox", list_line_bbox, LINE, sizeof(double)},
        {"patch ids", list_patch_ids, PATCH, sizeof(int32_t)},
        {"patch trim curves", list_patch_trim_curves, PATCH, sizeof(int32_t)},
        {"patch units", list_patch_units, PATCH, sizeof(VEXLOR_PROCESSUNIT)},
        {"patch direction", list_patch_direction, PATCH, sizeof(double)},
        {"patch bbox", list_patch_bbox, PATCH, sizeof(double)},
        {"stage tipping vector", list_stage_tipping, DRAWING, sizeof(double)},
    };
    size_t i;
    char buffer[256];
    unsigned char values[512];
    /* Has to come first: the cases below ask for one element less than there is, which makes no
       sense for an empty text or list. */
    fillHandles();
    for (i = 0; i < COUNT(texts); ++i) {
        const TextCase* t = &texts[i];
        const void* h = handles[t->kind];
        size_t size = 0, got;
        currentCase = t->name;
        /* Covers the plain query and the read with one byte to spare; the steps below add the
           capacities around it. */
        size = readText(t->get, h, buffer);
        CHECK(size > 0, "empty");
        /* With a size of 0 the next step would ask for size - 1, which wraps to the largest size_t
           and tells the getter that the small buffer is endless. */
        if (size == 0)
            continue;
        memset(buffer, CANARY, sizeof buffer);
        got = 0;
        /* Even when it refuses, the getter reports the full size, so that a host can enlarge its
           buffer and try again. Not even the part that would fit is written. */
        FAILS(VEXLO_ERROR_BUFFER_TOO_SMALL, t->get(h, buffer, size - 1, &got));
        CHECK(got == size && untouched(buffer, sizeof buffer), "too small: size %zu, bytes written", got);
        /* A capacity of 0 is a query only together with a null buffer. With a real buffer it
           counts as too small. */
        FAILS(VEXLO_ERROR_BUFFER_TOO_SMALL, t->get(h, buffer, 0, &got));
        CHECK(untouched(buffer, sizeof buffer), "capacity 0: bytes written");
        OK(t->get(h, buffer, size, &got));
        /* The byte after the text must still be the canary. A host that reads with the exact size
           has to go by the size, as there is no terminator. */
        CHECK(got == size && buffer[size] == (char)CANARY, "exact: no NUL expected");
        FAILS(VEXLO_ERROR_NULL_ARGUMENT, t->get(h, NULL, 4, &got));
        /* The size is the only way to learn how much was written, so a null pointer for it is
           refused even with a buffer that is large enough. */
        FAILS(VEXLO_ERROR_NULL_ARGUMENT, t->get(h, buffer, sizeof buffer, NULL));
    }
    for (i = 0; i < COUNT(lists); ++i) {
        const ListCase* l = &lists[i];
        const void* h = handles[l->kind];
        size_t count = 0, got = 0;
        currentCase = l->name;
        OK(l->get(h, NULL, 0, &count));
        /* Strictly less than the buffer, so that at least one canary byte remains behind the list
           and a write past its end can be seen. */
        CHECK(count > 0 && count * l->element < sizeof values, "count %zu", count);
        if (count == 0 || count * l->element >= sizeof values)
            continue;
        memset(values, CANARY, sizeof values);
        /* One element short. For a list of a single element this is capacity 0 with a real buffer,
           which must be refused as well. */
        FAILS(VEXLO_ERROR_BUFFER_TOO_SMALL, l->get(h, values, count - 1, &got));
        CHECK(got == count && untouched(values, sizeof values), "too small: count %zu, bytes written", got);
        got = 0;
        OK(l->get(h, values, count, &got));
        /* Only asks that something was written and that it stayed within count elements. The
           values themselves are compared by the snapshots further down. */
        CHECK(got == count && !untouched(values, count * l->element) &&
                  untouched(values + count * l->element, sizeof values - count * l->element),
              "exact: count %zu, written past the end", got);
        FAILS(VEXLO_ERROR_NULL_ARGUMENT, l->get(h, NULL, 1, &got));
        FAILS(VEXLO_ERROR_NULL_ARGUMENT, l->get(h, values, count, NULL));
    }
}

/* ---- Features: whole snapshots ------------------------------------------------------------ */

/* Every member of a feature as the C interface shows it; one struct for both classes (a
   line has no form length and a patch no cutable flag: 0 there). */
typedef struct
{
    /* Large enough for the names used here with their NUL; the name is compared by nameSize, never
       by strlen, because of the embedded NUL. */
    char name[64];
    size_t nameSize;
    int32_t type, fid, tipGroup, cutable;
    /* For a patch, `length` holds the cut length, so one set of expectations serves both classes. */
    double area, length, formLength;
    int32_t ids[16];
    size_t numIds;
    /* The full feature has 3 units and the "add unit" case appends one, which fills the array
       exactly. A case that adds more needs a larger array, otherwise the getter reports a buffer
       too small. */
    VEXLOR_PROCESSUNIT units[4];
    size_t numUnits;
    double direction[16];
    size_t numDirection;
    double bBox[16];
    size_t numBBox;
} FeatureSnapshot;

/* Snapshots start from the canary, so a getter that writes nothing shows; the one member
   the other class lacks is 0. */
static void lineSnapshot(const vexlo_line_feature* line, FeatureSnapshot* s)
{
    memset(s, CANARY, sizeof *s);
    /* Set by hand because no getter of the line writes it; left as canary it would differ from the
       0 expected. */
    s->formLength = 0.0;
    OK(vexlo_line_feature_name(line, s->name, sizeof s->name, &s->nameSize));
    OK(vexlo_line_feature_type(line, &s->type));
    OK(vexlo_line_feature_fid(line, &s->fid));
    OK(vexlo_line_feature_tip_group(line, &s->tipGroup));
    OK(vexlo_line_feature_cutable_from_z(line, &s->cutable));
    OK(vexlo_line_feature_area(line, &s->area));
    OK(vexlo_line_feature_length(line, &s->length));
    /* Capacities are the array sizes, so a list that grew too long gives an error status here and
       does not overrun the snapshot. */
    OK(vexlo_line_feature_included_feature_ids(line, s->ids, COUNT(s->ids), &s->numIds));
    OK(vexlo_line_feature_processing_units(line, s->units, COUNT(s->units), &s->numUnits));
    OK(vexlo_line_feature_processing_direction(line, s->direction, COUNT(s->direction), &s->numDirection));
    OK(vexlo_line_feature_bbox(line, s->bBox, COUNT(s->bBox), &s->numBBox));
}

static void patchSnapshot(const vexlo_patch_feature* patch, FeatureSnapshot* s)
{
    /* Eight places are just enough: a full patch has 5 ids, and reading the input record into it
       appends 3. */
    int32_t trimCurves[8];
    size_t numTrimCurves = 0;
    memset(s, CANARY, sizeof *s);
    s->cutable = 0;
    OK(vexlo_patch_feature_name(patch, s->name, sizeof s->name, &s->nameSize));
    OK(vexlo_patch_feature_type(patch, &s->type));
    OK(vexlo_patch_feature_fid(patch, &s->fid));
    OK(vexlo_patch_feature_tip_group(patch, &s->tipGroup));
    OK(vexlo_patch_feature_area(patch, &s->area));
    OK(vexlo_patch_feature_cut_length(patch, &s->length));
    OK(vexlo_patch_feature_form_length(patch, &s->formLength));
    OK(vexlo_patch_feature_included_feature_ids(patch, s->ids, COUNT(s->ids), &s->numIds));
    OK(vexlo_patch_feature_processing_units(patch, s->units, COUNT(s->units), &s->numUnits));
    OK(vexlo_patch_feature_processing_direction(patch, s->direction, COUNT(s->direction), &s->numDirection));
    OK(vexlo_patch_feature_bbox(patch, s->bBox, COUNT(s->bBox), &s->numBBox));
    OK(vexlo_patch_feature_included_trim_curves(patch, trimCurves, COUNT(trimCurves), &numTrimCurves));
    /* A patch keeps one list under two names. Checking it in every snapshot shows that each way of
       setting the ids changes both views. */
    CHECK(numTrimCurves == s->numIds && memcmp(trimCurves, s->ids, numTrimCurves * sizeof(int32_t)) == 0,
          "trim curves differ from the included ids");
}

static int sameUnit(const VEXLOR_PROCESSUNIT* a, const VEXLOR_PROCESSUNIT* b)
{
    /* Member by member, since a memcmp would also compare padding. The text is compared as a
       pointer: the features are expected to hand back the address they were given, not a copy. */
    return a->word0 == b->word0 && a->word1 == b->word1 && a->word2 == b->word2 && a->text == b->text &&
           a->word4 == b->word4 && a->word5 == b->word5 && a->word6 == b->word6;
}

/* Bitwise equality of doubles, so that -0.0 and NaN compare as what they are. */
static int sameDoubles(const double* a, const double* b, size_t count)
{
    return memcmp(a, b, count * sizeof(double)) == 0;
}

static void expectSnapshot(const FeatureSnapshot* got, const FeatureSnapshot* want, const char* what)
{
    size_t i;
    /* Only the first nameSize bytes count. Behind them the snapshot read from a handle holds
       canaries and the expected one zeros. The sizes are compared first, so memcmp runs only when
       they agree. */
    CHECK(got->nameSize == want->nameSize && memcmp(got->name, want->name, want->nameSize) == 0, "%s: name", what);
    CHECK(got->type == want->type, "%s: type %d, not %d", what, (int)got->type, (int)want->type);
    CHECK(got->fid == want->fid, "%s: fid %d, not %d", what, (int)got->fid, (int)want->fid);
    CHECK(got->tipGroup == want->tipGroup, "%s: tip group %d, not %d", what, (int)got->tipGroup, (int)want->tipGroup);
    CHECK(got->cutable == want->cutable, "%s: cutable %d, not %d", what, (int)got->cutable, (int)want->cutable);
    CHECK(sameDoubles(&got->area, &want->area, 1), "%s: area %g, not %g", what, got->area, want->area);
    CHECK(sameDoubles(&got->length, &want->length, 1), "%s: length %g, not %g", what, got->length, want->length);
    CHECK(sameDoubles(&got->formLength, &want->formLength, 1), "%s: form length %g, not %g", what, got->formLength,
          want->formLength);
    CHECK(got->numIds == want->numIds && memcmp(got->ids, want->ids, want->numIds * sizeof(int32_t)) == 0,
          "%s: ids (%zu, not %zu)", what, got->numIds, want->numIds);
    CHECK(got->numUnits == want->numUnits, "%s: %zu units, not %zu", what, got->numUnits, want->numUnits);
    /* Bounded by both counts, because the check above does not stop the function when they differ. */
    for (i = 0; i < got->numUnits && i < want->numUnits; ++i)
        CHECK(sameUnit(&got->units[i], &want->units[i]), "%s: unit %zu", what, i);
    CHECK(got->numDirection == want->numDirection && sameDoubles(got->direction, want->direction, want->numDirection),
          "%s: direction (%zu, not %zu)", what, got->numDirection, want->numDirection);
    CHECK(got->numBBox == want->numBBox && sameDoubles(got->bBox, want->bBox, want->numBBox),
          "%s: bounding box (%zu, not %zu)", what, got->numBBox, want->numBBox);
}

/* The full feature of the setter tables: every member a value of its own. */
static void fullSnapshot(FeatureSnapshot* s, int line)
{
    /* The values here repeat those of fullLine and fullPatch and must be changed together with
       them. The tip group stays 0, as neither of the two sets it. */
    memset(s, 0, sizeof *s);
    memcpy(s->name, nameBytes, NAME_SIZE);
    s->nameSize = NAME_SIZE;
    s->type = -1234567;
    s->fid = -40213;
    /* Zero for both classes, for two reasons: fullLine switches the flag off, and a patch has no
       such flag. */
    s->cutable = line ? 0 : 0;
    s->area = -7.75;
    s->length = 1234.5;
    s->formLength = line ? 0.0 : 88.125;
    memcpy(s->ids, someIds, sizeof someIds);
    s->numIds = COUNT(someIds);
    memcpy(s->units, someUnits, sizeof someUnits);
    s->numUnits = COUNT(someUnits);
    memcpy(s->direction, someValues, sizeof someValues);
    s->numDirection = COUNT(someValues);
    /* Two values only, fewer than the three of newValues, so the bounding box case changes the
       length too. */
    s->bBox[0] = 1.5;
    s->bBox[1] = -2.5;
    s->numBBox = 2;
}

/* The caller owns the line and has to destroy it. Each setter gets a value that differs from the
   default, for example cutable 0 where a new line has 1, so a setter without effect shows. */
static vexlo_line_feature* fullLine(void)
{
    vexlo_line_feature* line = NULL;
    const double bBox[] = {1.5, -2.5};
    OK(vexlo_line_feature_create(&line));
    OK(vexlo_line_feature_set_name(line, nameBytes, NAME_SIZE));
    OK(vexlo_line_feature_set_type(line, -1234567));
    OK(vexlo_line_feature_set_fid(line, -40213));
    OK(vexlo_line_feature_set_cutable_from_z(line, 0));
    OK(vexlo_line_feature_set_area(line, -7.75));
    OK(vexlo_line_feature_set_length(line, 1234.5));
    OK(vexlo_line_feature_set_included_feature_ids(line, someIds, COUNT(someIds)));
    OK(vexlo_line_feature_set_processing_units(line, someUnits, COUNT(someUnits)));
    OK(vexlo_line_feature_set_processing_direction(line, someValues, COUNT(someValues)));
    OK(vexlo_line_feature_set_bbox(line, bBox, 2));
    return line;
}

/* Sets the ids through the trim curve setter on purpose, while the snapshot reads them through
   both getters. The caller destroys the patch. */
static vexlo_patch_feature* fullPatch(void)
{
    vexlo_patch_feature* patch = NULL;
    const double bBox[] = {1.5, -2.5};
    OK(vexlo_patch_feature_create(&patch));
    OK(vexlo_patch_feature_set_name(patch, nameBytes, NAME_SIZE));
    OK(vexlo_patch_feature_set_type(patch, -1234567));
    OK(vexlo_patch_feature_set_fid(patch, -40213));
    OK(vexlo_patch_feature_set_area(patch, -7.75));
    OK(vexlo_patch_feature_set_cut_length(patch, 1234.5));
    OK(vexlo_patch_feature_set_form_length(patch, 88.125));
    OK(vexlo_patch_feature_set_included_trim_curves(patch, someIds, COUNT(someIds)));
    OK(vexlo_patch_feature_set_processing_units(patch, someUnits, COUNT(someUnits)));
    OK(vexlo_patch_feature_set_processing_direction(patch, someValues, COUNT(someValues)));
    OK(vexlo_patch_feature_set_bbox(patch, bBox, 2));
    return patch;
}

/* One setter applied to the full feature, and what it changes in the full snapshot. */
typedef struct
{
    const char* name;
    /* Null where the class has no such member; testFeatureSetters then skips that class. */
    void (*line)(vexlo_line_feature*);
    void (*patch)(vexlo_patch_feature*);
    /* Applied to the full snapshot to get the expected result. It describes only what changes;
       whatever it leaves alone must still have its full value after the call. */
    void (*expect)(FeatureSnapshot*);
} SetterCase;

static const int32_t newIds[] = {9, -9};
/* Starts with -0.0, which equals 0.0 by == but has other bits, so a value that lost its sign on
   the way is noticed. */
static const double newValues[] = {-0.0, 3.25, 1.0};
static char unitText1[] = "u1";
/* Negative words that no unit in someUnits has, and a text at another address. */
static VEXLOR_PROCESSUNIT newUnit = {-1, -2, -3, unitText1, -4, -5, -6};

static void lineName(vexlo_line_feature* f) { OK(vexlo_line_feature_set_name(f, otherBytes, OTHER_SIZE)); }
static void patchName(vexlo_patch_feature* f) { OK(vexlo_patch_feature_set_name(f, otherBytes, OTHER_SIZE)); }
static void expectName(FeatureSnapshot* s) { memcpy(s->name, otherBytes, OTHER_SIZE); s->nameSize = OTHER_SIZE; }
static void lineEmptyName(vexlo_line_feature* f) { OK(vexlo_line_feature_set_name(f, NULL, 0)); }
static void patchEmptyName(vexlo_patch_feature* f) { OK(vexlo_patch_feature_set_name(f, NULL, 0)); }
static void expectEmptyName(FeatureSnapshot* s) { s->nameSize = 0; }
static void lineType(vexlo_line_feature* f) { OK(vexlo_line_feature_set_type(f, 2147483647)); }
static void patchType(vexlo_patch_feature* f) { OK(vexlo_patch_feature_set_type(f, 2147483647)); }
static void expectType(FeatureSnapshot* s) { s->type = 2147483647; }
static void lineFid(vexlo_line_feature* f) { OK(vexlo_line_feature_set_fid(f, -2147483647 - 1)); }
static void patchFid(vexlo_patch_feature* f) { OK(vexlo_patch_feature_set_fid(f, -2147483647 - 1)); }
static void expectFid(FeatureSnapshot* s) { s->fid = -2147483647 - 1; }
static void lineArea(vexlo_line_feature* f) { OK(vexlo_line_feature_set_area(f, -0.0)); }
static void patchArea(vexlo_patch_feature* f) { OK(vexlo_patch_feature_set_area(f, -0.0)); }
static void expectArea(FeatureSnapshot* s) { s->area = -0.0; }
static void lineLength(vexlo_line_feature* f) { OK(vexlo_line_feature_set_length(f, 1e300)); }
static void patchCutLength(vexlo_patch_feature* f) { OK(vexlo_patch_feature_set_cut_length(f, 1e300)); }
static void expectLength(FeatureSnapshot* s) { s->length = 1e300; }
static void patchFormLength(vexlo_patch_feature* f) { OK(vexlo_patch_feature_set_form_length(f, -3.5)); }
static void expectFormLength(FeatureSnapshot* s) { s->formLength = -3.5; }
static void lineCutable(vexlo_line_feature* f) { OK(vexlo_line_feature_set_cutable_from_z(f, 42)); }
static void expectCutable(FeatureSnapshot* s) { s->cutable = 1; }
static void lineIds(vexlo_line_feature* f) { OK(vexlo_line_feature_set_included_feature_ids(f, newIds, 2)); }
static void patchIds(vexlo_patch_feature* f) { OK(vexlo_patch_feature_set_included_feature_ids(f, newIds, 2)); }
static void patchTrimCurves(vexlo_patch_feature* f) { OK(vexlo_patch_feature_set_included_trim_curves(f, newIds, 2)); }
static void expectIds(FeatureSnapshot* s) { memcpy(s->ids, newIds, sizeof newIds); s->numIds = 2; }
static void lineNoIds(vexlo_line_feature* f) { OK(vexlo_line_feature_set_included_feature_ids(f, NULL, 0)); }
static void patchNoIds(vexlo_patch_feature* f) { OK(vexlo_patch_feature_set_included_feature_ids(f, NULL, 0)); }
static void expectNoIds(FeatureSnapshot* s) { s->numIds = 0; }
static void lineUnits(vexlo_line_feature* f) { OK(vexlo_line_feature_set_processing_units(f, &newUnit, 1)); }
static void patchUnits(vexlo_patch_feature* f) { OK(vexlo_patch_feature_set_processing_units(f, &newUnit, 1)); }
static void expectUnits(FeatureSnapshot* s) { s->units[0] = newUnit; s->numUnits = 1; }
static void lineAddUnit(vexlo_line_feature* f) { OK(vexlo_line_feature_add_processing_unit(f, &newUnit)); }
static void patchAddUnit(vexlo_patch_feature* f) { OK(vexlo_patch_feature_add_processing_unit(f, &newUnit)); }
static void expectAddedUnit(FeatureSnapshot* s) { s->units[s->numUnits++] = newUnit; }
static void lineDirection(vexlo_line_feature* f) { OK(vexlo_line_feature_set_processing_direction(f, newValues, 3)); }
static void patchDirection(vexlo_patch_feature* f) { OK(vexlo_patch_feature_set_processing_direction(f, newValues, 3)); }
static void expectDirection(FeatureSnapshot* s) { memcpy(s->direction, newValues, sizeof newValues); s->numDirection = 3; }
/* As many values as the full feature holds, none, and more than it holds. */
static const double sixValues[] = {-0.0, 3.25, 1.0, -7.5, 1e-310, 2.0};
static const double nineValues[] = {9.5, -8.5, 7.5, -6.5, 5.5, -4.5, 3.5, -2.5, 1.5};
static void lineSixDirection(vexlo_line_feature* f) { OK(vexlo_line_feature_set_processing_direction(f, sixValues, 6)); }
static void patchSixDirection(vexlo_patch_feature* f) { OK(vexlo_patch_feature_set_processing_direction(f, sixValues, 6)); }
static void expectSixDirection(FeatureSnapshot* s) { memcpy(s->direction, sixValues, sizeof sixValues); s->numDirection = 6; }
static void lineNoDirection(vexlo_line_feature* f) { OK(vexlo_line_feature_set_processing_direction(f, NULL, 0)); }
static void patchNoDirection(vexlo_patch_feature* f) { OK(vexlo_patch_feature_set_processing_direction(f, NULL, 0)); }
static void expectNoDirection(FeatureSnapshot* s) { s->numDirection = 0; }
static void lineNineDirection(vexlo_line_feature* f) { OK(vexlo_line_feature_set_processing_direction(f, nineValues, 9)); }
static void patchNineDirection(vexlo_patch_feature* f) { OK(vexlo_patch_feature_set_processing_direction(f, nineValues, 9)); }
static void expectNineDirection(FeatureSnapshot* s) { memcpy(s->direction, nineValues, sizeof nineValues); s->numDirection = 9; }
static void lineBBox(vexlo_line_feature* f) { OK(vexlo_line_feature_set_bbox(f, newValues, 3)); }
static void patchBBox(vexlo_patch_feature* f) { OK(vexlo_patch_feature_set_bbox(f, newValues, 3)); }
static void expectBBox(FeatureSnapshot* s) { memcpy(s->bBox, newValues, sizeof newValues); s->numBBox = 3; }
static void lineInit(vexlo_line_feature* f) { OK(vexlo_line_feature_init(f)); }
static void expectInit(FeatureSnapshot* s) { memset(s, 0, sizeof *s); s->type = 7; s->cutable = 1; }
/* Bad input: the feature keeps every value. */
static void lineNullName(vexlo_line_feature* f) { FAILS(VEXLO_ERROR_NULL_ARGUMENT, vexlo_line_feature_set_name(f, NULL, 3)); }
static void patchNullName(vexlo_patch_feature* f) { FAILS(VEXLO_ERROR_NULL_ARGUMENT, vexlo_patch_feature_set_name(f, NULL, 3)); }
static void lineNullIds(vexlo_line_feature* f) { FAILS(VEXLO_ERROR_NULL_ARGUMENT, vexlo_line_feature_set_included_feature_ids(f, NULL, 2)); }
static void patchNullIds(vexlo_patch_feature* f) { FAILS(VEXLO_ERROR_NULL_ARGUMENT, vexlo_patch_feature_set_included_feature_ids(f, NULL, 2)); }
static void lineHugeDirection(vexlo_line_feature* f)
{
    FAILS(VEXLO_ERROR_INVALID_ARGUMENT, vexlo_line_feature_set_processing_direction(f, newValues, (size_t)-1 / 4));
}
static void patchHugeDirection(vexlo_patch_feature* f)
{
    FAILS(VEXLO_ERROR_INVALID_ARGUMENT, vexlo_patch_feature_set_processing_direction(f, newValues, (size_t)-1 / 4));
}
static void lineNullUnit(vexlo_line_feature* f) { FAILS(VEXLO_ERROR_NULL_ARGUMENT, vexlo_line_feature_add_processing_unit(f, NULL)); }
static void patchNullUnit(vexlo_patch_feature* f) { FAILS(VEXLO_ERROR_NULL_ARGUMENT, vexlo_patch_feature_add_processing_unit(f, NULL)); }
static void expectNothing(FeatureSnapshot* s) { (void)s; }

static const SetterCase setterCases[] = {
    {"name with NUL and high bytes", lineName, patchName, expectName},
    {"empty name from null", lineEmptyName, patchEmptyName, expectEmptyName},
    {"type", lineType, patchType, expectType},
    {"fid", lineFid, patchFid, expectFid},
    {"area -0.0", lineArea, patchArea, expectArea},
    {"length / cut length", lineLength, patchCutLength, expectLength},
    {"form length", NULL, patchFormLength, expectFormLength},
    {"cutable from z", lineCutable, NULL, expectCutable},
    {"included ids", lineIds, patchIds, expectIds},
    {"included trim curves", NULL, patchTrimCurves, expectIds},
    {"no ids from null", lineNoIds, patchNoIds, expectNoIds},
    {"units", lineUnits, patchUnits, expectUnits},
    {"add unit", lineAddUnit, patchAddUnit, expectAddedUnit},
    {"direction", lineDirection, patchDirection, expectDirection},
    {"direction of as many values", lineSixDirection, patchSixDirection, expectSixDirection},
    {"no direction from null", lineNoDirection, patchNoDirection, expectNoDirection},
    {"direction of more values", lineNineDirection, patchNineDirection, expectNineDirection},
    {"bounding box", lineBBox, patchBBox, expectBBox},
    {"init", lineInit, NULL, expectInit},
    {"null name of 3 bytes", lineNullName, patchNullName, expectNothing},
    {"null ids of 2", lineNullIds, patchNullIds, expectNothing},
    {"direction longer than memory", lineHugeDirection, patchHugeDirection, expectNothing},
    {"null unit", lineNullUnit, patchNullUnit, expectNothing},
};

static void testFeatureSetters(void)
{
    size_t i;
    FeatureSnapshot got, want;
    for (i = 0; i < COUNT(setterCases); ++i) {
        /* Each row starts from a newly built full feature, so rows do not depend on their order.
           The complete snapshot is compared, which also catches a setter that alters a member next
           to its own. */
        const SetterCase* c = &setterCases[i];
        currentCase = c->name;
        if (c->line) {
            vexlo_line_feature* line = fullLine();
            fullSnapshot(&want, 1);
            c->expect(&want);
            c->line(line);
            lineSnapshot(line, &got);
            expectSnapshot(&got, &want, "line");
            OK(vexlo_line_feature_destroy(line));
        }
        if (c->patch) {
            vexlo_patch_feature* patch = fullPatch();
            fullSnapshot(&want, 0);
            c->expect(&want);
            c->patch(patch);
            patchSnapshot(patch, &got);
            expectSnapshot(&got, &want, "patch");
            OK(vexlo_patch_feature_destroy(patch));
        }
    }
}

/* Constructors, copies, assignment, equality and print. */
static void testFeatureObjects(void)
{
    vexlo_line_feature *line = NULL, *lineCopy = NULL, *named = NULL;
    vexlo_patch_feature *patch = NULL, *patchCopy = NULL;
    FeatureSnapshot got, want;
    char text[256];
    size_t size;
    /* Neither 0 nor 1, so that a comparison that does not write its answer shows. */
    int32_t flag = -1;

    currentCase = "line defaults";
    OK(vexlo_line_feature_create(&line));
    lineSnapshot(line, &got);
    /* A new line must look just like one that was reset by init. */
    expectInit(&want);
    expectSnapshot(&got, &want, "line");
    currentCase = "patch defaults";
    OK(vexlo_patch_feature_create(&patch));
    patchSnapshot(patch, &got);
    memset(&want, 0, sizeof want);
    /* A new patch differs from all zeros only in its type, 1, where a line starts with 7. */
    want.type = 1;
    expectSnapshot(&got, &want, "patch");
    OK(vexlo_line_feature_destroy(line));
    OK(vexlo_patch_feature_destroy(patch));

    currentCase = "line with values";
    /* The arguments are the length, the name with its size, and the type. The members not given
       here must have the defaults of a plain new line, among them cutable 1. */
    OK(vexlo_line_feature_create_with_values(100.25, "L1", 2, 9, &named));
    lineSnapshot(named, &got);
    expectInit(&want);
    memcpy(want.name, "L1", 2);
    want.nameSize = 2;
    want.length = 100.25;
    want.type = 9;
    expectSnapshot(&got, &want, "line");
    /* The printed text ends with a newline, which is part of its size. Area is not given to the
       constructor and prints as 0, while 100.25 keeps its decimals. */
    size = readText(text_line_print, named, text);
    CHECK(size == strlen("Type: 9 ,Name: L1 ,Area: 0 ,Length: 100.25\n") &&
              strcmp(text, "Type: 9 ,Name: L1 ,Area: 0 ,Length: 100.25\n") == 0, "print \"%s\"", text);
    /* Its output is not captured; only the status is checked. */
    OK(vexlo_line_feature_print_information(named));

    currentCase = "line copy and assign";
    line = fullLine();
    OK(vexlo_line_feature_copy(line, &lineCopy));
    fullSnapshot(&want, 1);
    lineSnapshot(lineCopy, &got);
    expectSnapshot(&got, &want, "copy");
    OK(vexlo_line_feature_equal(line, lineCopy, &flag));
    CHECK(flag == 1, "equal copies: %d", (int)flag);
    /* The full line has fid -40213 and this one 0. */
    OK(vexlo_line_feature_equal(line, named, &flag));
    CHECK(flag == 0, "different ids: %d", (int)flag);
    /* The target already has a name and a length, so this also shows that old values are replaced
       and lists are not joined. */
    OK(vexlo_line_feature_assign(named, line));
    lineSnapshot(named, &got);
    expectSnapshot(&got, &want, "assigned");
    /* An assignment that cleared the target before copying would lose everything here. */
    OK(vexlo_line_feature_assign(named, named));
    lineSnapshot(named, &got);
    expectSnapshot(&got, &want, "assigned to itself");
    OK(vexlo_line_feature_destroy(line));
    OK(vexlo_line_feature_destroy(lineCopy));
    OK(vexlo_line_feature_destroy(named));

    currentCase = "patch copy, assign, equality, print";
    patch = fullPatch();
    OK(vexlo_patch_feature_copy(patch, &patchCopy));
    fullSnapshot(&want, 0);
    patchSnapshot(patchCopy, &got);
    expectSnapshot(&got, &want, "copy");
    OK(vexlo_patch_feature_equal(patch, patchCopy, &flag));
    CHECK(flag == 1, "equal: %d", (int)flag);
    OK(vexlo_patch_feature_not_equal(patch, patchCopy, &flag));
    CHECK(flag == 0, "not equal: %d", (int)flag);
    /* From here only the fid differs between the two, so the change in both answers is due to it
       alone. */
    OK(vexlo_patch_feature_set_fid(patchCopy, 8));
    OK(vexlo_patch_feature_equal(patch, patchCopy, &flag));
    CHECK(flag == 0, "equal after new id: %d", (int)flag);
    OK(vexlo_patch_feature_not_equal(patch, patchCopy, &flag));
    CHECK(flag == 1, "not equal after new id: %d", (int)flag);
    OK(vexlo_patch_feature_set_name(patchCopy, "P7", 2));
    OK(vexlo_patch_feature_set_type(patchCopy, 2));
    OK(vexlo_patch_feature_set_area(patchCopy, 3.5));
    OK(vexlo_patch_feature_set_cut_length(patchCopy, 10));
    OK(vexlo_patch_feature_set_form_length(patchCopy, 2.25));
    /* The patch format differs from the line's: there is no comma after the type, and it ends with
       cut length and form length. Whole numbers print without decimals, so 10 stays "10". */
    readText(text_patch_print, patchCopy, text);
    CHECK(strcmp(text, "Type: 2  Name: P7 ,Area: 3.5 ,CutLength: 10 ,FormLength: 2.25\n") == 0, "print \"%s\"", text);
    OK(vexlo_patch_feature_print_information(patchCopy));
    /* Brings back every member changed for the print test; `want` still holds the full snapshot
       from above. */
    OK(vexlo_patch_feature_assign(patchCopy, patch));
    patchSnapshot(patchCopy, &got);
    expectSnapshot(&got, &want, "assigned");
    OK(vexlo_patch_feature_destroy(patch));
    OK(vexlo_patch_feature_destroy(patchCopy));
}

/* ---- Records ---------------------------------------------------------------------------- */

static char recordName[] = "Tr\xC3\xA4ger 7";
/* Lists of different lengths, 3 ids, 3 and 2 directions, 4 box values, so that a count taken from
   the wrong field is noticed. */
static int32_t recordIds[] = {3, -4, 5};
static double recordLineDirection[] = {0.5, -1.5, 1.0};
static double recordPatchDirection[] = {7.5, 8.5};
static double recordBBox[] = {-1.0, 2.0, -3.0, 4.0};

static VEXLOR_FEATURE inputRecord(void)
{
    VEXLOR_FEATURE r;
    /* Clears the padding as well as any member not set below. */
    memset(&r, 0, sizeof r);
    r.fid = 901;
    r.name = recordName;
    /* The features must take their name from `name` alone; the second name may be null on input. */
    r.name2 = NULL;
    r.type = 902;
    r.tipGroup = 903;
    r.numIncludedFeatureIds = COUNT(recordIds);
    r.includedFeatureIds = recordIds;
    r.numProcessingUnits = COUNT(someUnits);
    /* Units are supplied although reading ignores them: the expected snapshot has none. */
    r.processingUnits = someUnits;
    r.length = 904.5;
    r.numLineDirection = COUNT(recordLineDirection);
    r.lineDirection = recordLineDirection;
    r.area = 905.5;
    r.formLength = 906.5;
    r.numPatchDirection = COUNT(recordPatchDirection);
    r.patchDirection = recordPatchDirection;
    r.reserved1 = 907.5;
    r.reserved2 = 908.5;
    r.numBBox = COUNT(recordBBox);
    /* The record only points at the static arrays above, so returning it by value is fine and
       nothing in it may be freed. */
    r.bBox = recordBBox;
    return r;
}

/* What a feature read from inputRecord() holds, the units aside (never read). */
static void recordSnapshot(FeatureSnapshot* s, int line)
{
    memset(s, 0, sizeof *s);
    memcpy(s->name, recordName, strlen(recordName));
    s->nameSize = strlen(recordName);
    s->fid = 901;
    s->type = 902;
    s->tipGroup = 903;
    s->length = 904.5;
    s->area = 905.5;
    s->formLength = line ? 0.0 : 906.5;
    /* The record has no field for this flag. A line read from it ends up with 1, even one that
       held 0 before. */
    s->cutable = line ? 1 : 0;
    memcpy(s->ids, recordIds, sizeof recordIds);
    s->numIds = COUNT(recordIds);
    /* The record carries two directions. A line takes the line direction with its 3 values, a
       patch the patch direction with its 2. */
    if (line) {
        memcpy(s->direction, recordLineDirection, sizeof recordLineDirection);
        s->numDirection = COUNT(recordLineDirection);
    } else {
        memcpy(s->direction, recordPatchDirection, sizeof recordPatchDirection);
        s->numDirection = COUNT(recordPatchDirection);
    }
    memcpy(s->bBox, recordBBox, sizeof recordBBox);
    s->numBBox = COUNT(recordBBox);
}

/* A record the features write into, from a byte pattern no field is written as. */
static VEXLOR_FEATURE canaryRecord(void)
{
    VEXLOR_FEATURE r;
    /* The pattern also fills the pointers, so a call that tried to free or reuse old buffers of
       the record would run into invalid addresses. Writing has to treat the record as blank
       memory. */
    memset(&r, CANARY, sizeof r);
    return r;
}

/* The record a full feature writes, field by field. */
static void expectWrittenRecord(const VEXLOR_FEATURE* r, int line)
{
    uint32_t i;
    const double zero = 0.0;
    CHECK(r->fid == -40213 && r->type == -1234567, "fid %d type %d", (int)r->fid, (int)r->type);
    CHECK(r->tipGroup == 0, "tip group %d", (int)r->tipGroup);
    /* Compares 12 bytes, the terminator included, so the part behind the embedded NUL must be
       there too. The two names must be separate buffers, because each is freed on its own. */
    CHECK(r->name && r->name2 && r->name != r->name2 && memcmp(r->name, nameBytes, NAME_SIZE + 1) == 0 &&
              memcmp(r->name2, nameBytes, NAME_SIZE + 1) == 0, "two separate names");
    CHECK(r->numIncludedFeatureIds == COUNT(someIds) &&
              memcmp(r->includedFeatureIds, someIds, sizeof someIds) == 0, "ids");
    CHECK(r->numProcessingUnits == COUNT(someUnits), "%u units", (unsigned)r->numProcessingUnits);
    for (i = 0; i < r->numProcessingUnits && i < COUNT(someUnits); ++i) {
        VEXLOR_PROCESSUNIT expected = someUnits[i];
        /* Takes over the written text pointer so that sameUnit compares the words only. The text
           is checked below: an empty string in new memory, whatever the unit's own text was. */
        expected.text = r->processingUnits[i].text;
        CHECK(sameUnit(&r->processingUnits[i], &expected) && r->processingUnits[i].text &&
                  r->processingUnits[i].text[0] == '\0' && r->processingUnits[i].text != someUnits[i].text,
              "unit %u: words, and a fresh empty text", (unsigned)i);
    }
    CHECK(r->length == 1234.5 && r->area == -7.75, "length %g area %g", r->length, r->area);
    CHECK(r->formLength == (line ? 0.0 : 88.125), "form length %g", r->formLength);
    /* Both classes write the processing direction as the patch direction. */
    CHECK(r->numPatchDirection == COUNT(someValues) && sameDoubles(r->patchDirection, someValues, COUNT(someValues)),
          "patch direction");
    /* A line writes its direction a second time as the line direction, into an array of its own. A
       patch writes 0 and null there and leaves the reserved fields as they were, canary included. */
    if (line) {
        CHECK(r->numLineDirection == COUNT(someValues) && r->lineDirection != r->patchDirection &&
                  sameDoubles(r->lineDirection, someValues, COUNT(someValues)), "line direction");
        CHECK(sameDoubles(&r->reserved1, &zero, 1) && sameDoubles(&r->reserved2, &zero, 1), "reserved written 0.0");
    } else {
        CHECK(r->numLineDirection == 0 && r->lineDirection == NULL, "no line direction");
        CHECK(untouched(&r->reserved1, sizeof r->reserved1) && untouched(&r->reserved2, sizeof r->reserved2),
              "reserved left alone");
    }
    /* Written as empty although the feature has a box of 2 values. A record written and read back
       therefore loses the bounding box. */
    CHECK(r->numBBox == 0 && r->bBox == NULL, "bounding box written as 0/null");
}

static void testRecords(void)
{
    /* `out` and `before` hold nothing yet; they are filled from canaryRecord before use. */
    VEXLOR_FEATURE in = inputRecord(), out, before;
    vexlo_line_feature* line = NULL;
    vexlo_patch_feature* patch = NULL;
    FeatureSnapshot got, want;

    currentCase = "line from record";
    OK(vexlo_line_feature_create_from_record(&in, &line));
    recordSnapshot(&want, 1);
    lineSnapshot(line, &got);
    expectSnapshot(&got, &want, "line");
    OK(vexlo_line_feature_destroy(line));
    currentCase = "patch from record";
    OK(vexlo_patch_feature_create_from_record(&in, &patch));
    recordSnapshot(&want, 0);
    patchSnapshot(patch, &got);
    expectSnapshot(&got, &want, "patch");
    OK(vexlo_patch_feature_destroy(patch));

    currentCase = "records read into full features: scalars taken, lists appended";
    line = fullLine();
    /* A scalar is replaced and a list grows: 5 + 3 = 8 ids, 6 + 3 = 9 direction values, 2 + 4 = 6
       box values. The units stay at 3, as they are not read. The first id of the record must
       follow the old five, at index 5. */
    OK(vexlo_line_feature_from_record(line, &in));
    lineSnapshot(line, &got);
    CHECK(got.fid == 901 && got.cutable == 1 && got.numIds == COUNT(someIds) + COUNT(recordIds) &&
              got.numDirection == COUNT(someValues) + COUNT(recordLineDirection) && got.numBBox == 2 + COUNT(recordBBox) &&
              got.numUnits == COUNT(someUnits) && got.ids[COUNT(someIds)] == recordIds[0],
          "line after reading");
    OK(vexlo_line_feature_destroy(line));
    patch = fullPatch();
    /* The patch appends the 2 values of the patch direction, giving 6 + 2 = 8. */
    OK(vexlo_patch_feature_from_record(patch, &in));
    patchSnapshot(patch, &got);
    CHECK(got.fid == 901 && got.formLength == 906.5 && got.numIds == COUNT(someIds) + COUNT(recordIds) &&
              got.numDirection == COUNT(someValues) + COUNT(recordPatchDirection) && got.numUnits == COUNT(someUnits),
          "patch after reading");
    OK(vexlo_patch_feature_destroy(patch));

    currentCase = "line to record";
    line = fullLine();
    out = canaryRecord();
    OK(vexlo_line_feature_to_record(line, &out));
    expectWrittenRecord(&out, 1);
    /* The buffers belong to the host after to_record and go back through this call, not through
       free, since the library allocated them. */
    vexlo_record_free_buffers(&out);
    CHECK(!out.name && !out.name2 && !out.includedFeatureIds && !out.processingUnits && !out.lineDirection &&
              !out.patchDirection && !out.numIncludedFeatureIds && !out.numProcessingUnits && !out.numLineDirection &&
              !out.numPatchDirection && out.fid == -40213, "freed fields 0/null, the rest kept");
    /* A second call finds only null pointers and zero counts and must do nothing, as must a null
       record. */
    vexlo_record_free_buffers(&out);
    vexlo_record_free_buffers(NULL);
    currentCase = "null record";
    FAILS(VEXLO_ERROR_NULL_ARGUMENT, vexlo_line_feature_to_record(line, NULL));
    FAILS(VEXLO_ERROR_NULL_ARGUMENT, vexlo_line_feature_from_record(line, NULL));
    FAILS(VEXLO_ERROR_NULL_ARGUMENT, vexlo_line_feature_create_from_record(NULL, &line));
    OK(vexlo_line_feature_destroy(line));

    currentCase = "patch to record";
    patch = fullPatch();
    out = canaryRecord();
    OK(vexlo_patch_feature_to_record(patch, &out));
    expectWrittenRecord(&out, 0);
    vexlo_record_free_buffers(&out);
    currentCase = "patch: failed calls leave the record";
    out = canaryRecord();
    /* Keeps the bytes for the comparison. The record is not freed afterwards, as the refused call
       left no buffers in it. */
    before = out;
    FAILS(VEXLO_ERROR_WRONG_HANDLE, vexlo_patch_feature_to_record((vexlo_patch_feature*)theLine(), &out));
    CHECK(memcmp(&out, &before, sizeof out) == 0, "record changed");
    FAILS(VEXLO_ERROR_NULL_ARGUMENT, vexlo_patch_feature_create_from_record(NULL, &patch));
    OK(vexlo_patch_feature_destroy(patch));
}

/* ---- Stages ----------------------------------------------------------------------------- */

static size_t stageLabel(const vexlo_stage* stage, char* text)
{
    return readText(text_stage_label, stage, text);
}

/* The label rule through the interface, and on every copy; an empty label changes nothing. */
static void testStageLabels(void)
{
    static const struct
    {
        /* The label as the host passes it; `stored` is what the stage answers after setting it,
           and `cloned` what a clone of that stage answers. */
        const char* label;
        size_t size;
        const char* stored;
        const char* cloned;
    } cases[] = {
        {"OP20", 4, "OP 20", "OP  20"},
        {"OP 20", 5, "OP  20", "OP   20"},
        {"Trim", 4, "Trim ", "Trim  "},
        {"A1234", 5, "A1 1234", "A1 1 1 1234"},
        {"", 0, "", ""},
    };
    size_t i;
    char text[256];
    for (i = 0; i < COUNT(cases); ++i) {
        /* One stage gets its label by the setter, one by cloning the first, one at creation.
           Creation and setter must store the same text. */
        vexlo_stage *stage = NULL, *copy = NULL, *labelled = NULL;
        currentCase = cases[i].label;
        OK(vexlo_stage_create(&stage));
        OK(vexlo_stage_set_label(stage, cases[i].label, cases[i].size));
        stageLabel(stage, text);
        CHECK(strcmp(text, cases[i].stored) == 0, "stored \"%s\"", text);
        /* Cloning puts the stored label through the same rule again, so the spaces grow: "OP20" is
           stored as "OP 20", and its clone has "OP  20", which is also what the second row gets by
           setting "OP 20" directly. */
        OK(vexlo_stage_clone(stage, &copy));
        stageLabel(copy, text);
        CHECK(strcmp(text, cases[i].cloned) == 0, "cloned \"%s\"", text);
        OK(vexlo_stage_create_labelled(cases[i].label, cases[i].size, &labelled));
        stageLabel(labelled, text);
        CHECK(strcmp(text, cases[i].stored) == 0, "labelled \"%s\"", text);
        /* An empty label is ignored, not stored, so a label cannot be cleared this way. */
        OK(vexlo_stage_set_label(labelled, "", 0));
        stageLabel(labelled, text);
        CHECK(strcmp(text, cases[i].stored) == 0, "an empty label changed it to \"%s\"", text);
        OK(vexlo_stage_destroy(stage));
        OK(vexlo_stage_destroy(copy));
        OK(vexlo_stage_destroy(labelled));
    }
}

static void testStageTypeKeys(void)
{
    static const struct
    {
        /* The last two rows are no keys: one differs in case, the other has a trailing space. They
           show that keys are compared exactly, and that an unknown one gives type 0. */
        const char* key;
        int32_t type;
    } keys[] = {
        {"key_blanking_die", 1}, {"key_blanking", 1}, {"key_cutoff", 1}, {"key_draw_die", 2}, {"key_draw", 2},
        {"key_trim_die", 3}, {"key_trim_pierce", 3}, {"key_trimming_pierce", 3}, {"key_form_die", 4},
        {"key_form", 4}, {"key_flange", 4}, {"key_form_trim_pierce_die", 5}, {"key_form_trim_pierce", 5},
        {"key_flange_trim_pierce_die", 5}, {"key_flange_trim_pierce", 5}, {"key_empty", 0}, {"key_idle", 0},
        {"KEY_DRAW", 0}, {"key_draw ", 0},
    };
    size_t i;
    vexlo_stage* stage = NULL;
    int32_t type = -1;
    OK(vexlo_stage_create(&stage));
    for (i = 0; i < COUNT(keys); ++i) {
        currentCase = keys[i].key;
        /* Set to 99 before each key, so that a result of 0 means the call wrote 0 and did not just
           leave the type alone. */
        OK(vexlo_stage_set_stage_type(stage, 99));
        /* The call succeeds even for an unknown key; a host can tell only by the type being 0,
           which "key_empty" and "key_idle" give as well. */
        OK(vexlo_stage_set_stage_type_key(stage, keys[i].key, strlen(keys[i].key)));
        OK(vexlo_stage_stage_type(stage, &type));
        CHECK(type == keys[i].type, "type %d, not %d", (int)type, (int)keys[i].type);
    }
    currentCase = "key with an embedded NUL";
    OK(vexlo_stage_set_stage_type(stage, 99));
    /* 10 bytes: "key_draw", a NUL and an x. If the key were cut at the NUL, it would match
       "key_draw" and give 2. */
    OK(vexlo_stage_set_stage_type_key(stage, "key_draw\0x", 10));
    OK(vexlo_stage_stage_type(stage, &type));
    CHECK(type == 0, "type %d", (int)type);
    OK(vexlo_stage_destroy(stage));
}

/* Every member of a stage as the interface shows it. */
typedef struct
{
    /* Each text has its size beside it, since the description contains a NUL. */
    char label[64], typeString[64], description[64];
    size_t labelSize, typeStringSize, descriptionSize;
    int32_t id, type, costCount;
    double toolLength, toolHeight, toolWidth;
    double tipping[8];
    size_t numTipping;
    /* The operation types are joined here without separators; typeSizes tells where each ends. */
    char typeBytes[64];
    size_t typeSizes[8], numTypes, typeBytesSize;
} StageSnapshot;

static void stageSnapshot(const vexlo_stage* stage, StageSnapshot* s)
{
    /* Starts as canaries like the feature snapshots, so a getter that writes nothing leaves a
       value no expectation has. */
    memset(s, CANARY, sizeof *s);
    OK(vexlo_stage_label(stage, s->label, sizeof s->label, &s->labelSize));
    OK(vexlo_stage_type_string(stage, s->typeString, sizeof s->typeString, &s->typeStringSize));
    OK(vexlo_stage_description(stage, s->description, sizeof s->description, &s->descriptionSize));
    OK(vexlo_stage_stage_id(stage, &s->id));
    OK(vexlo_stage_stage_type(stage, &s->type));
    OK(vexlo_stage_cost_property_count(stage, &s->costCount));
    OK(vexlo_stage_tool_length(stage, &s->toolLength));
    OK(vexlo_stage_tool_height(stage, &s->toolHeight));
    OK(vexlo_stage_tool_width(stage, &s->toolWidth));
    OK(vexlo_stage_tipping_vector(stage, s->tipping, COUNT(s->tipping), &s->numTipping));
    OK(vexlo_stage_allowed_operation_types(stage, s->typeBytes, sizeof s->typeBytes, &s->typeBytesSize, s->typeSizes,
                                           COUNT(s->typeSizes), &s->numTypes));
}

static void expectStage(const StageSnapshot* got, const StageSnapshot* want, const char* what)
{
    /* Only the stated sizes are compared; the rest of the buffers may hold canaries. */
    CHECK(got->labelSize == want->labelSize && memcmp(got->label, want->label, want->labelSize) == 0,
          "%s: label \"%s\", not \"%s\"", what, got->label, want->label);
    CHECK(got->typeStringSize == want->typeStringSize &&
              memcmp(got->typeString, want->typeString, want->typeStringSize) == 0, "%s: type string", what);
    CHECK(got->descriptionSize == want->descriptionSize &&
              memcmp(got->description, want->description, want->descriptionSize) == 0, "%s: description", what);
    CHECK(got->id == want->id && got->type == want->type, "%s: id %d type %d", what, (int)got->id, (int)got->type);
    CHECK(got->costCount == want->costCount, "%s: %d cost properties", what, (int)got->costCount);
    CHECK(got->toolLength == want->toolLength && got->toolHeight == want->toolHeight &&
              got->toolWidth == want->toolWidth, "%s: tool sizes", what);
    CHECK(got->numTipping == want->numTipping && sameDoubles(got->tipping, want->tipping, want->numTipping),
          "%s: tipping vector (%zu values)", what, got->numTipping);
    /* The sizes of the single types are compared as well as the joined bytes, because "ab" and "c"
       join to the same bytes as "a" and "bc". */
    CHECK(got->numTypes == want->numTypes && got->typeBytesSize == want->typeBytesSize &&
              memcmp(got->typeSizes, want->typeSizes, want->numTypes * sizeof(size_t)) == 0 &&
              memcmp(got->typeBytes, want->typeBytes, want->typeBytesSize) == 0,
          "%s: operation types (%zu)", what, got->numTypes);
}

/* An ordinary type, an empty one and one with a NUL inside; the sizes below say where each ends, 6
   for "Trim", the NUL and the x. */
static const char* const operationTypes[] = {"key_draw", "", "Trim\0x"};
static const size_t operationTypeSizes[] = {8, 0, 6};

/* A stage with every member a value of its own, and its snapshot. */
static void fillStage(vexlo_stage* stage, StageSnapshot* s)
{
    /* The expected values below repeat the ones set here and must be changed together. No cost
       property is added, so that count stays 0. */
    const double tipping[] = {0.5, -0.25, 2.0};
    OK(vexlo_stage_set_label(stage, "OP20", 4));
    OK(vexlo_stage_set_stage_id(stage, -17));
    OK(vexlo_stage_set_stage_type(stage, 12345));
    OK(vexlo_stage_set_type_string(stage, "Ziehen", 6));
    OK(vexlo_stage_set_description(stage, nameBytes, NAME_SIZE));
    OK(vexlo_stage_set_tool_length(stage, 101.5));
    OK(vexlo_stage_set_tool_height(stage, 102.5));
    OK(vexlo_stage_set_tool_width(stage, 103.5));
    OK(vexlo_stage_set_tipping_vector(stage, tipping, COUNT(tipping)));
    OK(vexlo_stage_set_allowed_operation_types(stage, operationTypes, operationTypeSizes, COUNT(operationTypes)));
    memset(s, 0, sizeof *s);
    /* Set as "OP20" but stored with a space, so 5 bytes are expected. */
    memcpy(s->label, "OP 20", 5);
    s->labelSize = 5;
    memcpy(s->typeString, "Ziehen", 6);
    s->typeStringSize = 6;
    memcpy(s->description, nameBytes, NAME_SIZE);
    s->descriptionSize = NAME_SIZE;
    s->id = -17;
    s->type = 12345;
    s->toolLength = 101.5;
    s->toolHeight = 102.5;
    s->toolWidth = 103.5;
    memcpy(s->tipping, tipping, sizeof tipping);
    s->numTipping = COUNT(tipping);
    /* 8 + 0 + 6 = 14 bytes; the empty type in the middle leaves no trace here, only its size of 0
       in the list. */
    memcpy(s->typeBytes, "key_drawTrim\0x", 14);
    s->typeBytesSize = 14;
    s->typeSizes[0] = 8;
    s->typeSizes[1] = 0;
    s->typeSizes[2] = 6;
    s->numTypes = 3;
}

static void testStageValues(void)
{
    vexlo_stage *stage = NULL, *plain = NULL, *target = NULL, *clone = NULL;
    StageSnapshot got, want;
    /* The tipping vector of a stage created without a label: six values. */
    const double defaultTipping[] = {0, 0, 1, 0, 0, 1};
    int32_t flag = -1;
    /* Both too small on purpose: the types need 14 bytes and 3 sizes. */
    char bytes[4];
    size_t sizes[1], bytesSize = 0, count = 0;

    currentCase = "stage defaults";
    OK(vexlo_stage_create(&plain));
    stageSnapshot(plain, &got);
    memset(&want, 0, sizeof want);
    /* A stage that has no tool sizes yet shows -1 for each, not 0. */
    want.toolLength = want.toolHeight = want.toolWidth = -1.0;
    memcpy(want.tipping, defaultTipping, sizeof defaultTipping);
    want.numTipping = 6;
    expectStage(&got, &want, "Stage()");
    OK(vexlo_stage_create_labelled("OP20", 4, &stage));
    stageSnapshot(stage, &got);
    memcpy(want.label, "OP 20", 5);
    want.labelSize = 5;
    /* A stage created with a label starts with an empty tipping vector, unlike one created
       without. The remaining expectations carry over from the plain stage. */
    want.numTipping = 0;
    expectStage(&got, &want, "Stage(label)");

    currentCase = "every member";
    /* Replaces `want` as a whole, so nothing of the defaults above remains in it. */
    fillStage(stage, &want);
    stageSnapshot(stage, &got);
    expectStage(&got, &want, "filled");
    OK(vexlo_stage_is_allowed_operation_type(stage, "key_draw", 8, &flag));
    CHECK(flag == 1, "key_draw allowed: %d", (int)flag);
    OK(vexlo_stage_is_allowed_operation_type(stage, "Trim\0x", 6, &flag));
    CHECK(flag == 1, "Trim\\0x allowed: %d", (int)flag);
    /* Null with size 0 stands for the empty type, which is in the list and therefore allowed. */
    OK(vexlo_stage_is_allowed_operation_type(stage, NULL, 0, &flag));
    CHECK(flag == 1, "the empty type allowed: %d", (int)flag);
    /* The list has "Trim" only with a NUL and an x behind it. Types are compared in full, so the
       shorter text does not match. */
    OK(vexlo_stage_is_allowed_operation_type(stage, "Trim", 4, &flag));
    CHECK(flag == 0, "Trim allowed: %d", (int)flag);

    currentCase = "operation types, both parts of the two-call idiom";
    /* Both totals are reported although neither buffer is large enough, so one failed call tells a
       host both sizes it needs. */
    FAILS(VEXLO_ERROR_BUFFER_TOO_SMALL,
          vexlo_stage_allowed_operation_types(stage, bytes, sizeof bytes, &bytesSize, sizes, 1, &count));
    CHECK(bytesSize == 14 && count == 3, "sizes %zu and %zu", bytesSize, count);
    FAILS(VEXLO_ERROR_NULL_ARGUMENT, vexlo_stage_allowed_operation_types(stage, NULL, 3, &bytesSize, NULL, 0, &count));
    FAILS(VEXLO_ERROR_NULL_ARGUMENT, vexlo_stage_allowed_operation_types(stage, NULL, 0, NULL, NULL, 0, &count));
    /* With a count of 1, both the texts and the sizes are required. Neither call may clear the old
       list before it notices, which the snapshot after them confirms. */
    FAILS(VEXLO_ERROR_NULL_ARGUMENT,
          vexlo_stage_set_allowed_operation_types(stage, NULL, operationTypeSizes, 1));
    FAILS(VEXLO_ERROR_NULL_ARGUMENT, vexlo_stage_set_allowed_operation_types(stage, operationTypes, NULL, 1));
    stageSnapshot(stage, &got);
    expectStage(&got, &want, "after refused calls");

    currentCase = "copy_to: the target keeps type string, description";
    /* The target gets a label and a type string of its own, to show which of them the copy
       replaces. */
    OK(vexlo_stage_create_labelled("Trim", 4, &target));
    OK(vexlo_stage_set_type_string(target, "mine", 4));
    OK(vexlo_stage_copy_to(stage, target));
    stageSnapshot(target, &got);
    /* The copy applies the label rule to the stored "OP 20" again, so the target has two spaces, 6
       bytes. */
    memcpy(want.label, "OP  20", 6);
    want.labelSize = 6;
    {
        /* The type string and description belong to the target: "mine" stays, and the description
           is empty as it was not set. Only the first 4 bytes of the type string are compared, so
           the rest of "Ziehen" behind them does not matter. */
        StageSnapshot kept = want;
        memcpy(kept.typeString, "mine", 4);
        kept.typeStringSize = 4;
        kept.descriptionSize = 0;
        expectStage(&got, &kept, "target");
    }
    currentCase = "clone";
    OK(vexlo_stage_clone(stage, &clone));
    stageSnapshot(clone, &got);
    /* A clone takes neither text over, so both are empty in it, while the label again has two
       spaces. */
    want.typeStringSize = 0;
    want.descriptionSize = 0;
    expectStage(&got, &want, "clone");
    CHECK(vexlo_stage_as_drawing_stage(clone) == NULL, "a clone is a plain stage");

    OK(vexlo_stage_destroy(plain));
    OK(vexlo_stage_destroy(stage));
    OK(vexlo_stage_destroy(target));
    OK(vexlo_stage_destroy(clone));
}

/* ---- Shared cost objects -------------------------------------------------------------------- */

static int32_t shares(const vexlo_cost_property* property)
{
    /* Starts at -1, which no share count can be, in case the getter does not write. */
    int32_t count = -1;
    OK(vexlo_cost_property_share_count(property, &count));
    return count;
}

static void testCostProperties(void)
{
    vexlo_cost_property *property = NULL, *taken = NULL, *at = NULL, *clone = NULL, *other = NULL;
    vexlo_stage *stage = NULL, *copy = NULL;
    int32_t count = -1, same = -1;
    double value = 0;
    char text[256];

    currentCase = "take and release";
    OK(vexlo_cost_property_create("Werkzeug\0kosten", 15, 12.5, &property));
    CHECK(shares(property) == 1, "one share");
    OK(vexlo_cost_property_take(property, &taken));
    CHECK(shares(property) == 2 && shares(taken) == 2, "two shares");
    OK(vexlo_cost_property_same(property, taken, &same));
    CHECK(same == 1, "same: %d", (int)same);
    OK(vexlo_cost_property_set_value(taken, -3.25));
    OK(vexlo_cost_property_value(property, &value));
    CHECK(value == -3.25, "a change through one share shows through the other: %g", value);
    OK(vexlo_cost_property_set_name(taken, "Presse", 6));
    CHECK(readText(text_property_name, property, text) == 6 && strcmp(text, "Presse") == 0, "name \"%s\"", text);
    OK(vexlo_cost_property_release(taken));
    CHECK(shares(property) == 1, "released");

    currentCase = "stages hold shares";
    OK(vexlo_stage_create(&stage));
    OK(vexlo_stage_add_cost_property(stage, property));
    OK(vexlo_stage_add_cost_property(stage, NULL));
    OK(vexlo_stage_add_cost_property(stage, property));
    CHECK(shares(property) == 3, "%d shares", (int)shares(property));
    OK(vexlo_stage_cost_property_count(stage, &count));
    CHECK(count == 3, "%d entries", (int)count);
    OK(vexlo_stage_cost_property_at(stage, 0, &at));
    OK(vexlo_cost_property_same(at, property, &same));
    CHECK(same == 1 && shares(property) == 4, "entry 0 is the host's property");
    OK(vexlo_cost_property_release(at));
    at = (vexlo_cost_property*)&count;
    OK(vexlo_stage_cost_property_at(stage, 1, &at));
    CHECK(at == NULL, "the empty entry gives null");
    at = (vexlo_cost_property*)&count;
    FAILS(VEXLO_ERROR_INDEX_OUT_OF_RANGE, vexlo_stage_cost_property_at(stage, 3, &at));
    CHECK(at == NULL, "outside: null");
    FAILS(VEXLO_ERROR_INDEX_OUT_OF_RANGE, vexlo_stage_cost_property_at(stage, -1, &at));

    currentCase = "set at";
    OK(vexlo_cost_property_create("other", 5, 7.0, &other));
    OK(vexlo_stage_set_cost_property_at(stage, 1, other));
    OK(vexlo_stage_set_cost_property_at(stage, 2, NULL));
    CHECK(shares(property) == 2 && shares(other) == 2, "shares %d and %d", (int)shares(property), (int)shares(other));
    FAILS(VEXLO_ERROR_INDEX_OUT_OF_RANGE, vexlo_stage_set_cost_property_at(stage, 3, property));
    FAILS(VEXLO_ERROR_INDEX_OUT_OF_RANGE, vexlo_stage_set_cost_property_at(stage, -1, property));
    OK(vexlo_stage_cost_property_count(stage, &count));
    CHECK(count == 3 && shares(property) == 2, "no change outside the list");

    currentCase = "clones of the cost properties";
    OK(vexlo_stage_clone(stage, &copy));
    OK(vexlo_stage_cost_property_at(copy, 0, &at));
    OK(vexlo_cost_property_same(at, property, &same));
    CHECK(same == 0 && shares(property) == 2, "a clone's entry is a clone");
    OK(vexlo_cost_property_value(at, &value));
    CHECK(value == -3.25, "cloned value %g", value);
    OK(vexlo_cost_property_release(at));
    OK(vexlo_cost_property_clone(property, &clone));
    OK(vexlo_cost_property_same(clone, property, &same));
    CHECK(same == 0 && shares(clone) == 1, "clone() is a new property");
    CHECK(readText(text_property_name, clone, text) == 6 && strcmp(text, "Presse") == 0, "cloned name \"%s\"", text);

    OK(vexlo_stage_destroy(copy));
    OK(vexlo_stage_destroy(stage));
    CHECK(shares(property) == 1 && shares(other) == 1, "destroyed stages released their shares");
    OK(vexlo_cost_property_release(clone));
    OK(vexlo_cost_property_release(other));
    OK(vexlo_cost_property_release(property));
}

/* ---- Failures on the parameters that are no handle ---------------------------------------- */

/* One failing call with the right handles everywhere and one parameter null. */
#define FAILURE_CALL(name, expression) \
    static int32_t failure_##name(void) { return expression; }
static char failureBuffer[8];
static VEXLOR_FEATURE failureRecord;

FAILURE_CALL(line_create_out, vexlo_line_feature_create(NULL))
FAILURE_CALL(line_create_with_values_name, vexlo_line_feature_create_with_values(1.0, NULL, 3, 7, (vexlo_line_feature**)&scratchHandle))
FAILURE_CALL(line_create_with_values_out, vexlo_line_feature_create_with_values(1.0, "n", 1, 7, NULL))
FAILURE_CALL(line_create_from_record_record, vexlo_line_feature_create_from_record(NULL, (vexlo_line_feature**)&scratchHandle))
FAILURE_CALL(line_create_from_record_out, vexlo_line_feature_create_from_record(&failureRecord, NULL))
FAILURE_CALL(line_to_record_record, vexlo_line_feature_to_record(theLine(), NULL))
FAILURE_CALL(line_from_record_record, vexlo_line_feature_from_record(theLine(), NULL))
FAILURE_CALL(line_add_unit_unit, vexlo_line_feature_add_processing_unit(theLine(), NULL))
FAILURE_CALL(line_print_size, vexlo_line_feature_print(theLine(), failureBuffer, sizeof failureBuffer, NULL))
FAILURE_CALL(line_name_size, vexlo_line_feature_name(theLine(), failureBuffer, sizeof failureBuffer, NULL))
FAILURE_CALL(patch_create_out, vexlo_patch_feature_create(NULL))
FAILURE_CALL(patch_create_from_record_record, vexlo_patch_feature_create_from_record(NULL, (vexlo_patch_feature**)&scratchHandle))
FAILURE_CALL(patch_create_from_record_out, vexlo_patch_feature_create_from_record(&failureRecord, NULL))
FAILURE_CALL(patch_to_record_record, vexlo_patch_feature_to_record(thePatch(), NULL))
FAILURE_CALL(patch_from_record_record, vexlo_patch_feature_from_record(thePatch(), NULL))
FAILURE_CALL(patch_add_unit_unit, vexlo_patch_feature_add_processing_unit(thePatch(), NULL))
FAILURE_CALL(patch_print_size, vexlo_patch_feature_print(thePatch(), failureBuffer, sizeof failureBuffer, NULL))
FAILURE_CALL(property_create_name, vexlo_cost_property_create(NULL, 3, 1.0, (vexlo_cost_property**)&scratchHandle))
FAILURE_CALL(property_create_out, vexlo_cost_property_create("n", 1, 1.0, NULL))
FAILURE_CALL(property_name_size, vexlo_cost_property_name(theProperty(), failureBuffer, sizeof failureBuffer, NULL))
FAILURE_CALL(property_set_name_name, vexlo_cost_property_set_name(theProperty(), NULL, 3))
FAILURE_CALL(driver_create_text, vexlo_cost_driver_enum_create(1.0, NULL, 3, (vexlo_cost_driver_enum**)&scratchHandle))
FAILURE_CALL(driver_create_out, vexlo_cost_driver_enum_create(1.0, "t", 1, NULL))
FAILURE_CALL(driver_string_size, vexlo_cost_driver_enum_string(theDriver(), failureBuffer, sizeof failureBuffer, NULL))
FAILURE_CALL(driver_set_string_text, vexlo_cost_driver_enum_set_string(theDriver(), NULL, 3))
FAILURE_CALL(stage_create_out, vexlo_stage_create(NULL))
FAILURE_CALL(stage_create_labelled_label, vexlo_stage_create_labelled(NULL, 3, (vexlo_stage**)&scratchHandle))
FAILURE_CALL(stage_create_labelled_out, vexlo_stage_create_labelled("OP1", 3, NULL))
FAILURE_CALL(stage_set_label_label, vexlo_stage_set_label(theStage(), NULL, 3))
FAILURE_CALL(stage_set_type_key_key, vexlo_stage_set_stage_type_key(theStage(), NULL, 3))
FAILURE_CALL(stage_set_type_string_text, vexlo_stage_set_type_string(theStage(), NULL, 3))
FAILURE_CALL(stage_set_description_text, vexlo_stage_set_description(theStage(), NULL, 3))
FAILURE_CALL(stage_is_type_name, vexlo_stage_is_allowed_operation_type(theStage(), NULL, 3, &i32))
FAILURE_CALL(stage_is_type_out, vexlo_stage_is_allowed_operation_type(theStage(), "n", 1, NULL))
FAILURE_CALL(stage_set_tipping_values, vexlo_stage_set_tipping_vector(theStage(), NULL, 2))
FAILURE_CALL(stage_property_at_out, vexlo_stage_cost_property_at(theStage(), 0, NULL))
FAILURE_CALL(drawing_create_out, vexlo_drawing_stage_create(NULL))
FAILURE_CALL(drawing_create_labelled_label, vexlo_drawing_stage_create_labelled(NULL, 3, NULL, (vexlo_drawing_stage**)&scratchHandle))
FAILURE_CALL(drawing_create_labelled_out, vexlo_drawing_stage_create_labelled("OP1", 3, NULL, NULL))
FAILURE_CALL(display_create_out, vexlo_display_state_create(1, 2, 3, 4, 5, 6, 7, 8, NULL))
FAILURE_CALL(version_create_out, vexlo_version_data_create(NULL))
FAILURE_CALL(version_program_name_size, vexlo_version_data_program_name(theVersion(), failureBuffer, sizeof failureBuffer, NULL))
FAILURE_CALL(version_compile_time_size, vexlo_version_data_compile_time(theVersion(), failureBuffer, sizeof failureBuffer, NULL))
FAILURE_CALL(drawing_type_string_size, vexlo_drawing_stage_drawing_type_string(theDrawing(), failureBuffer, sizeof failureBuffer, NULL))
FAILURE_CALL(version_program_name_buffer, vexlo_version_data_program_name(theVersion(), NULL, 4, &sz))
FAILURE_CALL(version_program_name_small, vexlo_version_data_program_name(theVersion(), failureBuffer, sizeof failureBuffer, &sz))
FAILURE_CALL(line_ids_buffer, vexlo_line_feature_included_feature_ids(theLine(), NULL, 4, &sz))
FAILURE_CALL(stage_tipping_small, vexlo_stage_tipping_vector(theStage(), (double*)failureBuffer, 0, &sz))

typedef struct
{
    const char* name;
    int32_t (*call)(void);
    int32_t status;
    const char* function;
    const char* detail;
} FailureCase;

#define NULL_CASE(name, function, detail) {#name, failure_##name, VEXLO_ERROR_NULL_ARGUMENT, function, detail}

/* Each parameter that is no handle, given a null where it must not be (and a buffer too
   small): the status and the whole last error, which names the call and the parameter;
   nothing is made or written. */
static void testFailureTexts(void)
{
    static const FailureCase cases[] = {
        NULL_CASE(line_create_out, "vexlo_line_feature_create", "out"),
        NULL_CASE(line_create_with_values_name, "vexlo_line_feature_create_with_values", "name"),
        NULL_CASE(line_create_with_values_out, "vexlo_line_feature_create_with_values", "out"),
        NULL_CASE(line_create_from_record_record, "vexlo_line_feature_create_from_record", "record"),
        NULL_CASE(line_create_from_record_out, "vexlo_line_feature_create_from_record", "out"),
        NULL_CASE(line_to_record_record, "vexlo_line_feature_to_record", "record"),
        NULL_CASE(line_from_record_record, "vexlo_line_feature_from_record", "record"),
        NULL_CASE(line_add_unit_unit, "vexlo_line_feature_add_processing_unit", "unit"),
        NULL_CASE(line_print_size, "vexlo_line_feature_print", "size"),
        NULL_CASE(line_name_size, "vexlo_line_feature_name", "size"),
        NULL_CASE(patch_create_out, "vexlo_patch_feature_create", "out"),
        NULL_CASE(patch_create_from_record_record, "vexlo_patch_feature_create_from_record", "record"),
        NULL_CASE(patch_create_from_record_out, "vexlo_patch_feature_create_from_record", "out"),
        NULL_CASE(patch_to_record_record, "vexlo_patch_feature_to_record", "record"),
        NULL_CASE(patch_from_record_record, "vexlo_patch_feature_from_record", "record"),
        NULL_CASE(patch_add_unit_unit, "vexlo_patch_feature_add_processing_unit", "unit"),
        NULL_CASE(patch_print_size, "vexlo_patch_feature_print", "size"),
        NULL_CASE(property_create_name, "vexlo_cost_property_create", "name"),
        NULL_CASE(property_create_out, "vexlo_cost_property_create", "out"),
        NULL_CASE(property_name_size, "vexlo_cost_property_name", "size"),
        NULL_CASE(property_set_name_name, "vexlo_cost_property_set_name", "name"),
        NULL_CASE(driver_create_text, "vexlo_cost_driver_enum_create", "text"),
        NULL_CASE(driver_create_out, "vexlo_cost_driver_enum_create", "out"),
        NULL_CASE(driver_string_size, "vexlo_cost_driver_enum_string", "size"),
        NULL_CASE(driver_set_string_text, "vexlo_cost_driver_enum_set_string", "text"),
        NULL_CASE(stage_create_out, "vexlo_stage_create", "out"),
        NULL_CASE(stage_create_labelled_label, "vexlo_stage_create_labelled", "label"),
        NULL_CASE(stage_create_labelled_out, "vexlo_stage_create_labelled", "out"),
        NULL_CASE(stage_set_label_label, "vexlo_stage_set_label", "label"),
        NULL_CASE(stage_set_type_key_key, "vexlo_stage_set_stage_type_key", "key"),
        NULL_CASE(stage_set_type_string_text, "vexlo_stage_set_type_string", "text"),
        NULL_CASE(stage_set_description_text, "vexlo_stage_set_description", "text"),
        NULL_CASE(stage_is_type_name, "vexlo_stage_is_allowed_operation_type", "name"),
        NULL_CASE(stage_is_type_out, "vexlo_stage_is_allowed_operation_type", "out"),
        NULL_CASE(stage_set_tipping_values, "vexlo_stage_set_tipping_vector", "values"),
        NULL_CASE(stage_property_at_out, "vexlo_stage_cost_property_at", "out"),
        NULL_CASE(drawing_create_out, "vexlo_drawing_stage_create", "out"),
        NULL_CASE(drawing_create_labelled_label, "vexlo_drawing_stage_create_labelled", "label"),
        NULL_CASE(drawing_create_labelled_out, "vexlo_drawing_stage_create_labelled", "out"),
        NULL_CASE(display_create_out, "vexlo_display_state_create", "out"),
        NULL_CASE(version_create_out, "vexlo_version_data_create", "out"),
        NULL_CASE(version_program_name_size, "vexlo_version_data_program_name", "size"),
        NULL_CASE(version_compile_time_size, "vexlo_version_data_compile_time", "size"),
        NULL_CASE(drawing_type_string_size, "vexlo_drawing_stage_drawing_type_string", "size"),
        NULL_CASE(version_program_name_buffer, "vexlo_version_data_program_name", "buffer"),
        NULL_CASE(line_ids_buffer, "vexlo_line_feature_included_feature_ids", "buffer"),
        /* A buffer too small names the buffer too. */
        {"version_program_name_small", failure_version_program_name_small, VEXLO_ERROR_BUFFER_TOO_SMALL,
         "vexlo_version_data_program_name", "buffer"},
        {"stage_tipping_small", failure_stage_tipping_small, VEXLO_ERROR_BUFFER_TOO_SMALL, "vexlo_stage_tipping_vector",
         "buffer"},
    };
    size_t i;
    failureRecord.name = (char*)"n";
    for (i = 0; i < COUNT(cases); ++i) {
        const FailureCase* c = &cases[i];
        currentCase = c->name;
        scratchHandle = &failureRecord;
        memset(failureBuffer, CANARY, sizeof failureBuffer);
        vexlo_clear_last_error();
        FAILS(c->status, c->call());
        expectLastError(c->status, c->function, c->detail, c->name);
        CHECK(scratchHandle == &failureRecord, "a handle was made");
        CHECK(untouched(failureBuffer, sizeof failureBuffer), "the buffer was written");
    }
}

/* ---- Flags, indices and the two-buffer call: every value at the edges --------------------- */

/* A flag setter and the getter that shows what it stored, for any handle. */
typedef struct
{
    const char* name;
    int kind;
    int32_t (*set)(void* h, int32_t flag);
    int32_t (*get)(const void* h, int32_t* out);
    int32_t on, off; /* what the getter gives for a nonzero and for a zero flag */
} FlagCase;

#define FLAG_SETTER(name, fn, type) \
    static int32_t flag_set_##name(void* h, int32_t v) { return fn((type*)h, v); }
#define FLAG_GETTER(name, fn, type) \
    static int32_t flag_get_##name(const void* h, int32_t* out) { return fn((const type*)h, out); }
FLAG_SETTER(cutable, vexlo_line_feature_set_cutable_from_z, vexlo_line_feature)
FLAG_GETTER(cutable, vexlo_line_feature_cutable_from_z, vexlo_line_feature)
FLAG_SETTER(press_direction, vexlo_display_state_set_display_press_direction, vexlo_display_state)
FLAG_GETTER(press_direction, vexlo_display_state_show_press_dir, vexlo_display_state)
FLAG_SETTER(press_origin, vexlo_display_state_set_display_press_origin, vexlo_display_state)
FLAG_GETTER(press_origin, vexlo_display_state_show_press_origin, vexlo_display_state)
FLAG_SETTER(cam_directions, vexlo_display_state_set_display_cam_directions, vexlo_display_state)
FLAG_GETTER(cam_directions, vexlo_display_state_show_cam_dir, vexlo_display_state)
FLAG_SETTER(features, vexlo_display_state_set_display_features, vexlo_display_state)
FLAG_GETTER(features, vexlo_display_state_show_features, vexlo_display_state)
FLAG_SETTER(all_ops, vexlo_display_state_set_display_all_ops, vexlo_display_state)
FLAG_GETTER(all_ops, vexlo_display_state_display_all_ops, vexlo_display_state)
FLAG_SETTER(colour_style, vexlo_display_state_set_colour_style, vexlo_display_state)
FLAG_GETTER(colour_style, vexlo_display_state_colour_style, vexlo_display_state)
FLAG_SETTER(label_enabled, vexlo_display_state_set_label_enabled, vexlo_display_state)
FLAG_GETTER(label_enabled, vexlo_display_state_label_show, vexlo_display_state)
/* The flow direction's show flag; its direction is not used, so it gets values of its own. */
static int32_t flag_set_flow(void* h, int32_t v)
{
    return vexlo_display_state_set_display_process_flow_direction((vexlo_display_state*)h, ~v, v);
}
FLAG_GETTER(flow, vexlo_display_state_show_process_dir, vexlo_display_state)

/* Any nonzero flag is true, whatever its sign or size: each setter given each flag, from the
   other state, and the value it stored. */
static void testFlags(void)
{
    static const FlagCase cases[] = {
        {"line cutable from z", LINE, flag_set_cutable, flag_get_cutable, 1, 0},
        {"press direction", DISPLAY, flag_set_press_direction, flag_get_press_direction, 1, 0},
        {"press origin", DISPLAY, flag_set_press_origin, flag_get_press_origin, 1, 0},
        {"cam directions", DISPLAY, flag_set_cam_directions, flag_get_cam_directions, 1, 0},
        {"features", DISPLAY, flag_set_features, flag_get_features, 1, 0},
        {"all operations", DISPLAY, flag_set_all_ops, flag_get_all_ops, 1, 0},
        {"colour style", DISPLAY, flag_set_colour_style, flag_get_colour_style, 1, 0},
        {"labels", DISPLAY, flag_set_label_enabled, flag_get_label_enabled, 1, 0},
        {"process flow direction", DISPLAY, flag_set_flow, flag_get_flow, 3, 2},
    };
    static const int32_t flags[] = {0, 1, -1, 2, 0x100, 2147483647, -2147483647 - 1};
    size_t i, j;
    for (i = 0; i < COUNT(cases); ++i) {
        const FlagCase* c = &cases[i];
        void* h = handles[c->kind];
        currentCase = c->name;
        for (j = 0; j < COUNT(flags); ++j) {
            const int32_t want = flags[j] != 0 ? c->on : c->off;
            int32_t got = 0x5A5A5A5A;
            OK(c->set(h, flags[j] != 0 ? 0 : 1));
            OK(c->set(h, flags[j]));
            OK(c->get(h, &got));
            CHECK(got == want, "flag %ld stored as %d, not %d", (long)flags[j], (int)got, (int)want);
        }
    }
}

/* Every indexed call at -1, 0, count - 1, count, count + 1 and the ends of int32_t, on a
   stage of three entries (the property, an empty one, another): inside, the entry; outside,
   the status and a last error naming the call and the index, *out null, nothing changed. */
static void testIndices(void)
{
    static const int32_t indices[] = {-2147483647 - 1, -1, 0, 1, 2, 3, 4, 2147483647};
    vexlo_cost_property *property = NULL, *other = NULL, *replacement = NULL, *at = NULL;
    vexlo_stage* stage = NULL;
    vexlo_cost_property* entries[3];
    size_t i, e;
    int32_t count = -1, same = -1;
    OK(vexlo_cost_property_create("p", 1, 1.0, &property));
    OK(vexlo_cost_property_create("o", 1, 2.0, &other));
    OK(vexlo_cost_property_create("r", 1, 3.0, &replacement));
    entries[0] = property, entries[1] = NULL, entries[2] = other;
    for (i = 0; i < COUNT(indices); ++i) {
        const int32_t index = indices[i];
        const int inside = index >= 0 && index < 3;
        char what[64];
        snprintf(what, sizeof what, "index %ld", (long)index);
        currentCase = what;
        OK(vexlo_stage_create(&stage));
        for (e = 0; e < 3; ++e)
            OK(vexlo_stage_add_cost_property(stage, entries[e]));

        vexlo_clear_last_error();
        at = (vexlo_cost_property*)&count;
        if (inside) {
            OK(vexlo_stage_cost_property_at(stage, index, &at));
            if (entries[index]) {
                OK(vexlo_cost_property_same(at, entries[index], &same));
                CHECK(same == 1, "cost_property_at: another entry");
            } else {
                CHECK(at == NULL, "cost_property_at: the empty entry gave a handle");
            }
            OK(vexlo_cost_property_release(at));
            CHECK(vexlo_last_error_status() == VEXLO_OK && vexlo_last_error()[0] == '\0', "an error was left");
        } else {
            FAILS(VEXLO_ERROR_INDEX_OUT_OF_RANGE, vexlo_stage_cost_property_at(stage, index, &at));
            CHECK(at == NULL, "cost_property_at: *out not null");
            expectLastError(VEXLO_ERROR_INDEX_OUT_OF_RANGE, "vexlo_stage_cost_property_at", "index", "get");
        }

        vexlo_clear_last_error();
        if (inside) {
            OK(vexlo_stage_set_cost_property_at(stage, index, replacement));
        } else {
            FAILS(VEXLO_ERROR_INDEX_OUT_OF_RANGE, vexlo_stage_set_cost_property_at(stage, index, replacement));
            expectLastError(VEXLO_ERROR_INDEX_OUT_OF_RANGE, "vexlo_stage_set_cost_property_at", "index", "set");
        }
        OK(vexlo_stage_cost_property_count(stage, &count));
        CHECK(count == 3, "%d entries after set_cost_property_at", (int)count);
        for (e = 0; e < 3; ++e) {
            vexlo_cost_property* want = inside && (int32_t)e == index ? replacement : entries[e];
            at = (vexlo_cost_property*)&count;
            OK(vexlo_stage_cost_property_at(stage, (int32_t)e, &at));
            if (want) {
                same = -1;
                OK(vexlo_cost_property_same(at, want, &same));
                CHECK(same == 1, "entry %zu after set_cost_property_at", e);
            } else {
                CHECK(at == NULL, "entry %zu not empty after set_cost_property_at", e);
            }
            OK(vexlo_cost_property_release(at));
        }
        OK(vexlo_stage_destroy(stage));
        CHECK(shares(property) == 1 && shares(other) == 1 && shares(replacement) == 1, "shares left behind");
    }
    OK(vexlo_cost_property_release(property));
    OK(vexlo_cost_property_release(other));
    OK(vexlo_cost_property_release(replacement));
}

/* One call of vexlo_stage_allowed_operation_types: which buffers it is given, of what
   capacity, and what it must answer. */
typedef struct
{
    const char* name;
    int bytes, sizes;          /* whether the buffer is given */
    size_t bytesCapacity, sizesCapacity;
    int bytesSize, count;      /* whether the pointer for the size is given */
    int32_t status;
    const char* detail;        /* the parameter the last error names */
    int reported;              /* whether both sizes are reported */
} TypesCase;

/* Both parts of the two-call idiom of the allowed operation types (key_draw, the empty type
   and Trim\0x: 14 bytes, 3 sizes): the size query, exact and larger buffers, each one short,
   each null with a capacity, each given without room and the size pointers left out. Nothing
   is written unless both fit. Then the same over a stage without types, and the setter's
   checks, its empty list (which clears) included. */
static void testOperationTypeBuffers(void)
{
    static const TypesCase cases[] = {
        {"size query", 0, 0, 0, 0, 1, 1, VEXLO_OK, NULL, 1},
        {"exact", 1, 1, 14, 3, 1, 1, VEXLO_OK, NULL, 1},
        {"larger", 1, 1, 20, 5, 1, 1, VEXLO_OK, NULL, 1},
        {"bytes one short", 1, 1, 13, 3, 1, 1, VEXLO_ERROR_BUFFER_TOO_SMALL, "bytes", 1},
        {"sizes one short", 1, 1, 14, 2, 1, 1, VEXLO_ERROR_BUFFER_TOO_SMALL, "sizes", 1},
        {"both one short", 1, 1, 13, 2, 1, 1, VEXLO_ERROR_BUFFER_TOO_SMALL, "bytes", 1},
        {"no bytes buffer", 0, 1, 0, 3, 1, 1, VEXLO_ERROR_BUFFER_TOO_SMALL, "bytes", 1},
        {"no sizes buffer", 1, 0, 14, 0, 1, 1, VEXLO_ERROR_BUFFER_TOO_SMALL, "sizes", 1},
        {"null bytes with a capacity", 0, 1, 14, 3, 1, 1, VEXLO_ERROR_NULL_ARGUMENT, "bytes", 0},
        {"null sizes with a capacity", 1, 0, 14, 3, 1, 1, VEXLO_ERROR_NULL_ARGUMENT, "sizes", 0},
        {"null sizes with a capacity, a query otherwise", 0, 0, 0, 3, 1, 1, VEXLO_ERROR_NULL_ARGUMENT, "sizes", 0},
        {"no bytes_size", 1, 1, 14, 3, 0, 1, VEXLO_ERROR_NULL_ARGUMENT, "bytes_size", 0},
        {"no count", 1, 1, 14, 3, 1, 0, VEXLO_ERROR_NULL_ARGUMENT, "count", 0},
    };
    static const size_t wantSizes[] = {8, 0, 6};
    vexlo_stage *stage = NULL, *empty = NULL;
    StageSnapshot before, after;
    size_t i;
    OK(vexlo_stage_create(&stage));
    OK(vexlo_stage_create(&empty));
    OK(vexlo_stage_set_allowed_operation_types(stage, operationTypes, operationTypeSizes, COUNT(operationTypes)));
    for (i = 0; i < COUNT(cases); ++i) {
        const TypesCase* c = &cases[i];
        char bytes[32];
        size_t sizes[8], bytesSize, count;
        const int written = c->status == VEXLO_OK && c->bytes;
        currentCase = c->name;
        memset(bytes, CANARY, sizeof bytes);
        memset(sizes, CANARY, sizeof sizes);
        memset(&bytesSize, CANARY, sizeof bytesSize);
        memset(&count, CANARY, sizeof count);
        vexlo_clear_last_error();
        FAILS(c->status, vexlo_stage_allowed_operation_types(stage, c->bytes ? bytes : NULL, c->bytesCapacity,
                                                             c->bytesSize ? &bytesSize : NULL, c->sizes ? sizes : NULL,
                                                             c->sizesCapacity, c->count ? &count : NULL));
        if (c->status != VEXLO_OK)
            expectLastError(c->status, "vexlo_stage_allowed_operation_types", c->detail, c->name);
        else
            CHECK(vexlo_last_error_status() == VEXLO_OK && vexlo_last_error()[0] == '\0', "an error was left");
        if (c->reported)
            CHECK(bytesSize == 14 && count == 3, "sizes %zu and %zu reported", bytesSize, count);
        else
            CHECK((!c->bytesSize || untouched(&bytesSize, sizeof bytesSize)) && (!c->count || untouched(&count, sizeof count)),
                  "a size reported");
        if (written) {
            CHECK(memcmp(bytes, "key_drawTrim\0x", 14) == 0 && untouched(bytes + 14, sizeof bytes - 14), "bytes");
            CHECK(memcmp(sizes, wantSizes, sizeof wantSizes) == 0 && untouched(sizes + 3, sizeof sizes - sizeof wantSizes),
                  "sizes");
        } else {
            CHECK(untouched(bytes, sizeof bytes) && untouched(sizes, sizeof sizes), "written though it failed");
        }
    }

    currentCase = "no types: any buffers, none written";
    {
        char bytes[4];
        size_t sizes[2], bytesSize, count;
        memset(bytes, CANARY, sizeof bytes);
        memset(sizes, CANARY, sizeof sizes);
        bytesSize = count = 99;
        OK(vexlo_stage_allowed_operation_types(empty, NULL, 0, &bytesSize, NULL, 0, &count));
        CHECK(bytesSize == 0 && count == 0, "sizes %zu and %zu", bytesSize, count);
        bytesSize = count = 99;
        OK(vexlo_stage_allowed_operation_types(empty, bytes, 0, &bytesSize, sizes, 0, &count));
        CHECK(bytesSize == 0 && count == 0 && untouched(bytes, sizeof bytes) && untouched(sizes, sizeof sizes),
              "sizes %zu and %zu", bytesSize, count);
    }

    currentCase = "setting types: refused calls change nothing";
    {
        const char* const withNull[] = {"key_draw", NULL};
        const size_t withNullSizes[] = {8, 3};
        stageSnapshot(stage, &before);
        FAILS(VEXLO_ERROR_NULL_ARGUMENT, vexlo_stage_set_allowed_operation_types(stage, NULL, operationTypeSizes, 1));
        expectLastError(VEXLO_ERROR_NULL_ARGUMENT, "vexlo_stage_set_allowed_operation_types", "texts", "no texts");
        FAILS(VEXLO_ERROR_NULL_ARGUMENT, vexlo_stage_set_allowed_operation_types(stage, operationTypes, NULL, 1));
        expectLastError(VEXLO_ERROR_NULL_ARGUMENT, "vexlo_stage_set_allowed_operation_types", "sizes", "no sizes");
        FAILS(VEXLO_ERROR_NULL_ARGUMENT, vexlo_stage_set_allowed_operation_types(stage, withNull, withNullSizes, 2));
        expectLastError(VEXLO_ERROR_NULL_ARGUMENT, "vexlo_stage_set_allowed_operation_types", "texts", "a null text");
        stageSnapshot(stage, &after);
        expectStage(&after, &before, "after refused calls");
    }

    currentCase = "setting types: an empty list clears them";
    vexlo_clear_last_error();
    OK(vexlo_stage_set_allowed_operation_types(stage, NULL, NULL, 0));
    {
        size_t bytesSize = 99, count = 99;
        OK(vexlo_stage_allowed_operation_types(stage, NULL, 0, &bytesSize, NULL, 0, &count));
        CHECK(bytesSize == 0 && count == 0, "sizes %zu and %zu after clearing", bytesSize, count);
    }
    OK(vexlo_stage_set_allowed_operation_types(stage, operationTypes, operationTypeSizes, COUNT(operationTypes)));
    OK(vexlo_stage_set_allowed_operation_types(stage, operationTypes, operationTypeSizes, 0));
    {
        size_t bytesSize = 99, count = 99;
        OK(vexlo_stage_allowed_operation_types(stage, NULL, 0, &bytesSize, NULL, 0, &count));
        CHECK(bytesSize == 0 && count == 0, "sizes %zu and %zu after a count of 0", bytesSize, count);
    }
    CHECK(vexlo_last_error_status() == VEXLO_OK && vexlo_last_error()[0] == '\0', "an error was left");
    OK(vexlo_stage_destroy(stage));
    OK(vexlo_stage_destroy(empty));
}

static void testDrawingStages(void)
{
    vexlo_cost_driver_enum *driver = NULL, *taken = NULL, *copy = NULL;
    vexlo_drawing_stage *drawing = NULL, *plain = NULL;
    vexlo_stage* clone = NULL;
    double value = -1;
    int32_t count = -1;
    char text[256];
    StageSnapshot got;

    currentCase = "drawing type";
    OK(vexlo_cost_driver_enum_create(2.0, "deep draw", 9, &driver));
    /* The drawing stage takes a share of the driver; with the host's own that makes 2. */
    OK(vexlo_drawing_stage_create_labelled("OP20", 4, driver, &drawing));
    OK(vexlo_cost_driver_enum_share_count(driver, &count));
    CHECK(count == 2, "%d shares", (int)count);
    OK(vexlo_drawing_stage_drawing_type_value(drawing, &value));
    CHECK(value == 2.0, "value %g", value);
    readText(text_drawing_type_string, drawing, text);
    CHECK(strcmp(text, "deep draw") == 0, "text \"%s\"", text);
    OK(vexlo_cost_driver_enum_take(driver, &taken));
    /* Changed through another share after the stage was made. The stage must show the new value,
       so it may not keep a copy of the value or text. */
    OK(vexlo_cost_driver_enum_set_value(taken, 3.5));
    OK(vexlo_cost_driver_enum_set_string(taken, "flach\0!", 7));
    OK(vexlo_drawing_stage_drawing_type_value(drawing, &value));
    CHECK(value == 3.5, "the driver is asked afresh: %g", value);
    CHECK(readText(text_drawing_type_string, drawing, text) == 7 && memcmp(text, "flach\0!", 7) == 0, "text");
    OK(vexlo_cost_driver_enum_value(driver, &value));
    CHECK(value == 3.5, "shared value %g", value);
    CHECK(readText(text_driver_string, driver, text) == 7, "shared text");
    /* Unlike take, a copy is independent: it starts with one share and keeps 3.5 and the text
       whatever happens to the first driver. */
    OK(vexlo_cost_driver_enum_copy(driver, &copy));
    OK(vexlo_cost_driver_enum_share_count(copy, &count));
    CHECK(count == 1, "a copy is its own: %d", (int)count);
    OK(vexlo_cost_driver_enum_release(taken));

    currentCase = "drawing stage as stage";
    /* Created with a label, the drawing stage follows the same rules as a labelled stage: the
       label gets its space and the tipping vector is empty. */
    stageSnapshot(vexlo_drawing_stage_as_stage(drawing), &got);
    CHECK(got.labelSize == 5 && memcmp(got.label, "OP 20", 5) == 0 && got.numTipping == 0, "Stage(label)");
    /* Cloning through the stage view gives only the stage part, so the drawing calls refuse the
       clone. */
    OK(vexlo_stage_clone(vexlo_drawing_stage_as_stage(drawing), &clone));
    CHECK(vexlo_stage_as_drawing_stage(clone) == NULL, "a clone is a plain stage");
    FAILS(VEXLO_ERROR_WRONG_HANDLE, vexlo_drawing_stage_drawing_type_value((vexlo_drawing_stage*)clone, &value));

    currentCase = "empty drawing type";
    /* Without a driver the value is 0.0 and the text empty, both with a success status. The start
       value of -1 shows that the 0.0 was written. */
    OK(vexlo_drawing_stage_create(&plain));
    value = -1;
    OK(vexlo_drawing_stage_drawing_type_value(plain, &value));
    CHECK(value == 0.0, "empty value %g", value);
    CHECK(readText(text_drawing_type_string, plain, text) == 0, "empty text");
    OK(vexlo_drawing_stage_set_drawing_type(plain, copy));
    OK(vexlo_drawing_stage_drawing_type_value(plain, &value));
    CHECK(value == 3.5, "set: %g", value);
    /* Null takes the driver away and releases the stage's share, which leaves the host's as the
       only one. */
    OK(vexlo_drawing_stage_set_drawing_type(drawing, NULL));
    OK(vexlo_cost_driver_enum_share_count(driver, &count));
    CHECK(count == 1, "emptied: %d shares", (int)count);
    OK(vexlo_drawing_stage_drawing_type_value(drawing, &value));
    CHECK(value == 0.0, "emptied value %g", value);

    currentCase = "copy_to a drawing stage keeps its drawing type";
    /* Marks the source with an id the target does not have, so the check can tell that the copy
       took place while the drawing type stayed. */
    OK(vexlo_stage_set_stage_id(clone, 77));
    OK(vexlo_stage_copy_to(clone, vexlo_drawing_stage_as_stage(plain)));
    OK(vexlo_drawing_stage_drawing_type_value(plain, &value));
    stageSnapshot(vexlo_drawing_stage_as_stage(plain), &got);
    CHECK(value == 3.5 && got.id == 77, "value %g id %d", value, (int)got.id);

    OK(vexlo_stage_destroy(clone));
    /* Destroyed through its stage view, which is allowed for a drawing stage; the other one goes
       through its own destroy call, so both ways are tried. */
    OK(vexlo_stage_destroy(vexlo_drawing_stage_as_stage(drawing)));
    OK(vexlo_drawing_stage_destroy(plain));
    OK(vexlo_cost_driver_enum_release(copy));
    OK(vexlo_cost_driver_enum_release(driver));
}

/* ---- Display state and version data --------------------------------------------------------- */

typedef struct
{
    /* The five answers of the yes or no questions, then the eight stored values. All members are
       of one type, so there is no padding and the whole struct can be compared with memcmp. */
    int32_t isPressDirection, isPressOrigin, isCamDirections, isFlowX, isFeatures;
    int32_t pressDir, pressOrigin, processDir, camDir, features, allOps, colourStyle, labelShow;
} DisplaySnapshot;

static void displaySnapshot(const vexlo_display_state* d, DisplaySnapshot* s)
{
    memset(s, CANARY, sizeof *s);
    OK(vexlo_display_state_is_display_press_direction(d, &s->isPressDirection));
    OK(vexlo_display_state_is_display_press_origin(d, &s->isPressOrigin));
    OK(vexlo_display_state_is_display_cam_directions(d, &s->isCamDirections));
    OK(vexlo_display_state_is_display_process_flow_direction_x(d, &s->isFlowX));
    OK(vexlo_display_state_is_display_features(d, &s->isFeatures));
    OK(vexlo_display_state_show_press_dir(d, &s->pressDir));
    OK(vexlo_display_state_show_press_origin(d, &s->pressOrigin));
    OK(vexlo_display_state_show_process_dir(d, &s->processDir));
    OK(vexlo_display_state_show_cam_dir(d, &s->camDir));
    OK(vexlo_display_state_show_features(d, &s->features));
    OK(vexlo_display_state_display_all_ops(d, &s->allOps));
    OK(vexlo_display_state_colour_style(d, &s->colourStyle));
    OK(vexlo_display_state_label_show(d, &s->labelShow));
}

static void expectDisplay(const vexlo_display_state* d, const DisplaySnapshot* want, const char* what)
{
    /* Reads all thirteen answers after each step, so a setter that also touches another value is
       found. */
    DisplaySnapshot got;
    displaySnapshot(d, &got);
    CHECK(memcmp(&got, want, sizeof got) == 0,
          "%s: is %d %d %d %d %d, values %d %d %d %d %d %d %d %d", what, (int)got.isPressDirection,
          (int)got.isPressOrigin, (int)got.isCamDirections, (int)got.isFlowX, (int)got.isFeatures, (int)got.pressDir,
          (int)got.pressOrigin, (int)got.processDir, (int)got.camDir, (int)got.features, (int)got.allOps,
          (int)got.colourStyle, (int)got.labelShow);
}

static void testDisplayState(void)
{
    vexlo_display_state *d = NULL, *copy = NULL;
    /* Constructor order: press direction, press origin, cam directions, flow direction,
       features, all operations, colour style, labels. */
    DisplaySnapshot want = {0, 0, 0, 1, 0, 11, 12, 1, 13, 14, 15, 16, 17};
    currentCase = "constructor order";
    /* Eight different numbers, so two exchanged parameters show. The stored numbers come back as
       given, while the yes or no answers are 1 only for a stored 1: 11 gives 0, and the flow
       direction with its 1 gives 1. Note that the flow direction is the fourth argument but the
       third value in the snapshot. */
    OK(vexlo_display_state_create(11, 12, 13, 1, 14, 15, 16, 17, &d));
    expectDisplay(d, &want, "constructed");
    currentCase = "setters";
    /* The setter turns any nonzero value into 1, here 5, where the constructor kept its numbers as
       they were. With a stored 1 the matching question now answers yes. */
    OK(vexlo_display_state_set_display_press_direction(d, 5));
    want.pressDir = 1, want.isPressDirection = 1;
    expectDisplay(d, &want, "press direction");
    OK(vexlo_display_state_set_display_press_origin(d, 0));
    /* The answer to the question was already 0, because the stored 12 did not count as yes. */
    want.pressOrigin = 0;
    expectDisplay(d, &want, "press origin");
    OK(vexlo_display_state_set_display_cam_directions(d, 1));
    want.camDir = 1, want.isCamDirections = 1;
    expectDisplay(d, &want, "cam directions");
    /* A negative number counts as set too and becomes 1. */
    OK(vexlo_display_state_set_display_features(d, -1));
    want.features = 1, want.isFeatures = 1;
    expectDisplay(d, &want, "features");
    OK(vexlo_display_state_set_display_all_ops(d, 0));
    want.allOps = 0;
    expectDisplay(d, &want, "all operations");
    OK(vexlo_display_state_set_colour_style(d, 1));
    want.colourStyle = 1;
    expectDisplay(d, &want, "colour style");
    OK(vexlo_display_state_set_label_enabled(d, 0));
    want.labelShow = 0;
    expectDisplay(d, &want, "labels");
    /* Both arguments go into one stored value: direction 1 gives 3 when shown and 2 when hidden.
       Neither is the 1 that means x is displayed, so that answer drops to 0. */
    OK(vexlo_display_state_set_display_process_flow_direction(d, 1, 1));
    want.processDir = 3, want.isFlowX = 0;
    expectDisplay(d, &want, "flow shown");
    OK(vexlo_display_state_set_display_process_flow_direction(d, 1, 0));
    want.processDir = 2;
    expectDisplay(d, &want, "flow hidden");
    currentCase = "copy and assign";
    OK(vexlo_display_state_copy(d, &copy));
    expectDisplay(copy, &want, "copy");
    OK(vexlo_display_state_destroy(copy));
    /* Negative numbers that differ from all values set so far, so that each one must have come
       from the assignment. */
    OK(vexlo_display_state_create(-1, -2, -3, -4, -5, -6, -7, -8, &copy));
    OK(vexlo_display_state_assign(d, copy));
    {
        /* In the order of the snapshot, where the process direction stands before the cam
           direction: that is why -4 comes before -3. */
        DisplaySnapshot assigned = {0, 0, 0, 0, 0, -1, -2, -4, -3, -5, -6, -7, -8};
        expectDisplay(d, &assigned, "assigned");
    }
    OK(vexlo_display_state_destroy(copy));
    OK(vexlo_display_state_destroy(d));
}

static void testVersionData(void)
{
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    vexlo_version_data *v = NULL, *copy = NULL;
    char text[256], again[256];
    size_t size, i;
    /* Values outside the accepted ranges, so that a number sscanf did not fill in fails its check. */
    int month = 0, day = 0, year = 0, hour = -1, minute = -1, second = -1;
    char name[4] = {0};
    currentCase = "version data";
    OK(vexlo_version_data_create(&v));
    CHECK(readText(text_version_program_name, v, text) == 16 && strcmp(text, "Brontal-Quorvane") == 0, "\"%s\"", text);
    /* The blanks are part of the text and of the size; hosts get it untrimmed. */
    CHECK(readText(text_version_current_package, v, text) == 5 && strcmp(text, " 4.4 ") == 0, "\"%s\"", text);
    CHECK(readText(text_version_revision, v, text) == 5 && strcmp(text, "4498 ") == 0, "\"%s\"", text);
    size = readText(text_version_compile_date, v, text);
    /* The shape is that of the __DATE__ macro: a month of three letters, the day, the year. A day
       below 10 is padded with a space there, which %d skips. The %3s limit fits the 4 bytes of
       `name`. */
    CHECK(sscanf(text, "%3s %d %d", name, &day, &year) == 3 && day >= 1 && day <= 31 && year >= 2000,
          "date \"%s\" (%zu bytes)", text, size);
    for (i = 0; i < COUNT(months); ++i)
        if (strcmp(name, months[i]) == 0)
            month = (int)i + 1;
    /* Still 0 if the name matched none of the twelve. */
    CHECK(month != 0, "month \"%s\"", name);
    size = readText(text_version_compile_time, v, text);
    /* Eight characters as in __TIME__. Seconds may be 60, as the C standard allows for a leap
       second. */
    CHECK(size == 8 && sscanf(text, "%2d:%2d:%2d", &hour, &minute, &second) == 3 && hour < 24 && minute < 60 &&
              second < 61, "time \"%s\"", text);
    OK(vexlo_version_data_copy(v, &copy));
    /* The copy is compared with the original and not with a fixed text, since the date and time
       change with every build of the library. */
    readText(text_version_compile_time, copy, again);
    CHECK(strcmp(text, again) == 0, "copied time \"%s\"", again);
    OK(vexlo_version_data_assign(copy, v));
    readText(text_version_compile_date, copy, again);
    readText(text_version_compile_date, v, text);
    CHECK(strcmp(text, again) == 0, "assigned date \"%s\"", again);
    OK(vexlo_version_data_destroy(copy));
    OK(vexlo_version_data_destroy(v));
}

int main(void)
{
    currentCase = "before any failure";
    CHECK(strcmp(vexlo_last_error(), "") == 0, "last error \"%s\"", vexlo_last_error());
    CHECK(vexlo_last_error_status() == VEXLO_OK, "last status %d", (int)vexlo_last_error_status());
    createHandles();
    testVersionAndStatus();
    testHandleKinds();
    testFailureTexts();
    testTwoCallIdiom();
    testFeatureSetters();
    testFeatureObjects();
    testRecords();
    testStageLabels();
    testStageTypeKeys();
    testStageValues();
    testCostProperties();
    testIndices();
    testOperationTypeBuffers();
    testDrawingStages();
    testDisplayState();
    testFlags();
    testVersionData();
    currentCase = "destroying the handles";
    destroyHandles();
    if (failures) {
        fprintf(stderr, "%d checks failed\n", failures);
        return 1;
    }
    printf("C interface: every check passed\n");
    return 0;
}
