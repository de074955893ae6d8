/* A small host in C: the roads a host of another compiler or language takes through the C
   interface of VEXLOUtils. Every call returns a status; texts and lists come out with the
   two-call idiom (ask for the size, then pass a buffer that holds it). */

#include <VEXLOUtils/vexlo_c.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Stops the host with the library's own account of the failure. */
static void check(int32_t status)
{
    if (status != VEXLO_OK) {
        fprintf(stderr, "VEXLOUtils: %s\n", vexlo_last_error());
        exit(1);
    }
}

/* The feature's name as a fresh NUL-terminated text, which the caller frees. */
static char* lineName(const vexlo_line_feature* line)
{
    size_t size = 0;
    char* name;
    check(vexlo_line_feature_name(line, NULL, 0, &size));
    name = malloc(size + 1);
    if (!name)
        exit(1);
    check(vexlo_line_feature_name(line, name, size + 1, &size));
    return name;
}

static void featureRoad(void)
{
    static const int32_t includedIds[] = {101, 102};
    static const double direction[] = {0.0, 1.0, 0.5};
    vexlo_line_feature *line = NULL, *copy = NULL;
    VEXLOR_FEATURE record;
    double values[8];
    size_t count = 0;
    char* name;

    printf("== Features\n");
    check(vexlo_line_feature_create_with_values(420.5, "Trim line 1", strlen("Trim line 1"),
                                                VEXLOR_FEATURE_TYPE_LINE, &line));
    check(vexlo_line_feature_set_fid(line, 17));
    check(vexlo_line_feature_set_included_feature_ids(line, includedIds, 2));
    check(vexlo_line_feature_set_processing_direction(line, direction, 3));
    name = lineName(line);
    printf("line feature \"%s\"\n", name);
    free(name);

    /* The record carries the feature to C code; its buffers are the host's now. */
    memset(&record, 0, sizeof record);
    check(vexlo_line_feature_to_record(line, &record));
    printf("record: fid %d, %u included ids, length %g\n", (int)record.fid,
           (unsigned)record.numIncludedFeatureIds, record.length);
    check(vexlo_line_feature_create_from_record(&record, &copy));
    vexlo_record_free_buffers(&record);

    check(vexlo_line_feature_processing_direction(copy, values, 8, &count));
    printf("read back: %u direction values, the last %g\n", (unsigned)count, values[count - 1]);
    vexlo_line_feature_destroy(copy);
    vexlo_line_feature_destroy(line);
}

static void errorRoad(void)
{
    vexlo_line_feature* line = NULL;
    char small[4];
    size_t size = 0;
    int32_t status;

    printf("== Errors\n");
    check(vexlo_line_feature_create_with_values(1.0, "Flange edge", 11, VEXLOR_FEATURE_TYPE_LINE, &line));
    status = vexlo_line_feature_name(line, small, sizeof small, &size);
    printf("a 4-byte buffer: %s, %u bytes needed\n", vexlo_status_text(status), (unsigned)size);
    status = vexlo_line_feature_fid(NULL, NULL);
    printf("a null handle: status %d, \"%s\"\n", (int)status, vexlo_last_error());
    vexlo_line_feature_destroy(line);
}

static void versionRoad(void)
{
    vexlo_version_data* data = NULL;
    char program[64];
    size_t size = 0;

    printf("== Version\n");
    if (vexlo_version() / 10000 != VEXLO_C_VERSION_MAJOR) {
        fprintf(stderr, "built for VEXLOUtils %s, running with %s\n", VEXLO_C_VERSION_STRING,
                vexlo_version_string());
        exit(1);
    }
    check(vexlo_version_data_create(&data));
    check(vexlo_version_data_program_name(data, program, sizeof program, &size));
    printf("%s, library %s\n", program, vexlo_version_string());
    vexlo_version_data_destroy(data);
}

int main(void)
{
    featureRoad();
    errorRoad();
    versionRoad();
    return 0;
}
