/* A host written in C: a line feature from the host's record, its name read back with the
   two-call idiom, a stage sharing a cost property with the host, and a record written back
   and released. Every call returns a status; vexlo_last_error() says what failed. */

#include <VEXLOUtils/vexlo_c.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Prints the failure and leaves main. */
#define TRY(call)                                                                             \
    do {                                                                                      \
        if ((call) != VEXLO_OK) {                                                             \
            fprintf(stderr, "%s\n", vexlo_last_error());                                      \
            return 1;                                                                         \
        }                                                                                     \
    } while (0)

int main(void)
{
    char name[] = "L7";
    int32_t ids[] = {3, 4};
    VEXLOR_FEATURE in;
    VEXLOR_FEATURE out;
    vexlo_line_feature* line = NULL;
    vexlo_stage* stage = NULL;
    vexlo_cost_property* cost = NULL;
    char* text = NULL;
    size_t size = 0;
    int32_t shares = 0;

    printf("VEXLOUtils %s (header %s)\n", vexlo_version_string(), VEXLO_C_VERSION_STRING);

    memset(&in, 0, sizeof in);
    in.fid = 7;
    in.name = name;
    in.type = VEXLOR_FEATURE_TYPE_LINE;
    in.length = 100.25;
    in.numIncludedFeatureIds = 2;
    in.includedFeatureIds = ids;
    TRY(vexlo_line_feature_create_from_record(&in, &line));

    /* The two-call idiom: the size first, then the text into a buffer with room for a NUL. */
    TRY(vexlo_line_feature_print(line, NULL, 0, &size));
    text = (char*)malloc(size + 1);
    if (!text)
        return 1;
    TRY(vexlo_line_feature_print(line, text, size + 1, &size));
    printf("%s", text);
    free(text);

    /* A stage holds a share of the host's cost property: both see one object. */
    TRY(vexlo_stage_create_labelled("OP20", 4, &stage));
    TRY(vexlo_cost_property_create("die", 3, 1250.0, &cost));
    TRY(vexlo_stage_add_cost_property(stage, cost));
    TRY(vexlo_cost_property_share_count(cost, &shares));
    printf("cost property shares: %d\n", (int)shares);
    TRY(vexlo_stage_label(stage, NULL, 0, &size));
    printf("stage label: %zu bytes\n", size);

    /* A record the library fills holds buffers of its own; one call releases them. */
    memset(&out, 0, sizeof out);
    TRY(vexlo_line_feature_to_record(line, &out));
    printf("record: fid %d, %u included ids\n", (int)out.fid, (unsigned)out.numIncludedFeatureIds);
    vexlo_record_free_buffers(&out);

    vexlo_cost_property_release(cost);
    vexlo_stage_destroy(stage);
    vexlo_line_feature_destroy(line);
    return 0;
}
