/* Compiled as C11: the record as a host written in C fills and reads it. */

#include "RecordFromC.h"

#include <string.h>

/* Gives the C++ tests a C view of the record: one routine reports where the C compiler puts the
   fields, one fills a record, and one copies a record out into a plain struct. A filled record
   borrows the static arrays below, so it stays usable after the call, but its arrays must not be
   freed, and two filled records share them. The reading side keeps the raw pointers beside the
   copied elements, so a caller can check both which buffer a field names and what it holds. */
static char name[] = VEXLOC_NAME;
static char name2[] = VEXLOC_NAME2;
static int32_t ids[] = VEXLOC_IDS;
static char unitTexts[VEXLOC_NUM_UNITS][8] = { "unit 0", "unit 1", "unit 2" };
static VEXLOR_PROCESSUNIT units[VEXLOC_NUM_UNITS];
static double lineDirection[] = VEXLOC_LINE_DIRECTION;
static double patchDirection[] = VEXLOC_PATCH_DIRECTION;
static double bBox[] = VEXLOC_BBOX;

/* Works on true arrays only: for ids it gives 5 * 4 / 4 = 5, while a pointer would give the
   pointer's size divided by the element's. */
#define COUNT(array) ((uint32_t)(sizeof(array) / sizeof((array)[0])))

/* The order of the stores is the contract: entry n here is compared with entry n of the test's own
   table, so a field added or moved must change in both, and the array sizes in VexloCLayout with
   them. */
void vexloc_layout(VexloCLayout* layout)
{
    size_t i = 0;
    layout->recordSize = sizeof(VEXLOR_FEATURE);
    layout->recordAlign = _Alignof(VEXLOR_FEATURE);
    layout->unitSize = sizeof(VEXLOR_PROCESSUNIT);
    layout->unitAlign = _Alignof(VEXLOR_PROCESSUNIT);
    /* Offsets alone could hide a wrong width: a 2-byte type followed by a 4-byte aligned field
       would leave that field where it was, through padding. */
    layout->typeSize = sizeof(VEXLOR_FEATURE_TYPES);

    layout->record[i++] = offsetof(VEXLOR_FEATURE, fid);
    layout->record[i++] = offsetof(VEXLOR_FEATURE, name);
    layout->record[i++] = offsetof(VEXLOR_FEATURE, name2);
    layout->record[i++] = offsetof(VEXLOR_FEATURE, type);
    layout->record[i++] = offsetof(VEXLOR_FEATURE, tipGroup);
    layout->record[i++] = offsetof(VEXLOR_FEATURE, numIncludedFeatureIds);
    layout->record[i++] = offsetof(VEXLOR_FEATURE, includedFeatureIds);
    layout->record[i++] = offsetof(VEXLOR_FEATURE, numProcessingUnits);
    layout->record[i++] = offsetof(VEXLOR_FEATURE, processingUnits);
    layout->record[i++] = offsetof(VEXLOR_FEATURE, length);
    layout->record[i++] = offsetof(VEXLOR_FEATURE, numLineDirection);
    layout->record[i++] = offsetof(VEXLOR_FEATURE, lineDirection);
    layout->record[i++] = offsetof(VEXLOR_FEATURE, area);
    layout->record[i++] = offsetof(VEXLOR_FEATURE, formLength);
    layout->record[i++] = offsetof(VEXLOR_FEATURE, numPatchDirection);
    layout->record[i++] = offsetof(VEXLOR_FEATURE, patchDirection);
    layout->record[i++] = offsetof(VEXLOR_FEATURE, reserved1);
    layout->record[i++] = offsetof(VEXLOR_FEATURE, reserved2);
    layout->record[i++] = offsetof(VEXLOR_FEATURE, numBBox);
    layout->record[i++] = offsetof(VEXLOR_FEATURE, bBox);

    i = 0;
    layout->unit[i++] = offsetof(VEXLOR_PROCESSUNIT, word0);
    layout->unit[i++] = offsetof(VEXLOR_PROCESSUNIT, word1);
    layout->unit[i++] = offsetof(VEXLOR_PROCESSUNIT, word2);
    layout->unit[i++] = offsetof(VEXLOR_PROCESSUNIT, text);
    layout->unit[i++] = offsetof(VEXLOR_PROCESSUNIT, word4);
    layout->unit[i++] = offsetof(VEXLOR_PROCESSUNIT, word5);
    layout->unit[i++] = offsetof(VEXLOR_PROCESSUNIT, word6);
}

void vexloc_fill(VEXLOR_FEATURE* record)
{
    int32_t i;
    for (i = 0; i < VEXLOC_NUM_UNITS; ++i) {
        /* For i = 1 the base is 200 and the words are 200, 201, 202, 204, 205 and 206; 203 is
           skipped because the text stands in that place. */
        const int32_t base = 100 * (i + 1);
        units[i].word0 = base;
        units[i].word1 = base + 1;
        units[i].word2 = base + 2;
        units[i].text = unitTexts[i];
        units[i].word4 = base + 4;
        units[i].word5 = base + 5;
        units[i].word6 = base + 6;
    }

    record->fid = VEXLOC_FID;
    record->name = name;
    record->name2 = name2;
    record->type = VEXLOC_TYPE;
    record->tipGroup = VEXLOC_TIP_GROUP;
    record->numIncludedFeatureIds = COUNT(ids);
    record->includedFeatureIds = ids;
    record->numProcessingUnits = COUNT(units);
    record->processingUnits = units;
    record->length = VEXLOC_LENGTH;
    record->numLineDirection = COUNT(lineDirection);
    record->lineDirection = lineDirection;
    record->area = VEXLOC_AREA;
    record->formLength = VEXLOC_FORM_LENGTH;
    record->numPatchDirection = COUNT(patchDirection);
    record->patchDirection = patchDirection;
    record->reserved1 = VEXLOC_RESERVED1;
    record->reserved2 = VEXLOC_RESERVED2;
    record->numBBox = COUNT(bBox);
    record->bBox = bBox;
}

/* Copies at most size - 1 bytes and adds no terminator for a longer name, so the buffer must
   already be zeroed. A null name leaves it an empty string. */
static void copyName(char* to, size_t size, const char* from)
{
    if (from) {
        strncpy(to, from, size - 1);
    }
}

static void copyDoubles(double* to, const double* from, uint32_t count)
{
    /* The null test comes first in the loop condition, so a null array is never read, whatever its
       count. */
    uint32_t i;
    for (i = 0; from && i < count && i < VEXLOC_CAPACITY; ++i) {
        to[i] = from[i];
    }
}

void vexloc_read(const VEXLOR_FEATURE* record, VexloCRead* read)
{
    uint32_t i;
    /* Must come before the copies: it terminates the names and leaves 0 in the elements past each
       count. */
    memset(read, 0, sizeof *read);

    read->fid = record->fid;
    read->name = record->name;
    copyName(read->nameBytes, sizeof read->nameBytes, record->name);
    read->name2 = record->name2;
    copyName(read->name2Bytes, sizeof read->name2Bytes, record->name2);
    read->type = record->type;
    read->tipGroup = record->tipGroup;
    /* Counts are stored uncapped, so a count of 10 shows as 10 although only 8 elements are
       copied. */
    read->numIncludedFeatureIds = record->numIncludedFeatureIds;
    read->includedFeatureIds = record->includedFeatureIds;
    for (i = 0; record->includedFeatureIds && i < record->numIncludedFeatureIds && i < VEXLOC_CAPACITY; ++i) {
        read->ids[i] = record->includedFeatureIds[i];
    }
    read->numProcessingUnits = record->numProcessingUnits;
    read->processingUnits = record->processingUnits;
    for (i = 0; record->processingUnits && i < record->numProcessingUnits && i < VEXLOC_CAPACITY; ++i) {
        const VEXLOR_PROCESSUNIT* unit = &record->processingUnits[i];
        read->units[i].words[0] = unit->word0;
        read->units[i].words[1] = unit->word1;
        read->units[i].words[2] = unit->word2;
        /* The text is kept apart, so from here the index falls one behind the field's number. */
        read->units[i].words[3] = unit->word4;
        read->units[i].words[4] = unit->word5;
        read->units[i].words[5] = unit->word6;
        read->units[i].text = unit->text;
        /* 'X' marks a null text, which would otherwise look the same as an empty one. */
        read->units[i].text0 = unit->text ? unit->text[0] : 'X';
    }
    read->length = record->length;
    read->numLineDirection = record->numLineDirection;
    read->lineDirection = record->lineDirection;
    copyDoubles(read->lineValues, record->lineDirection, record->numLineDirection);
    read->area = record->area;
    read->formLength = record->formLength;
    read->numPatchDirection = record->numPatchDirection;
    read->patchDirection = record->patchDirection;
    copyDoubles(read->patchValues, record->patchDirection, record->numPatchDirection);
    read->reserved1 = record->reserved1;
    read->reserved2 = record->reserved2;
    read->numBBox = record->numBBox;
    /* Only the count and the pointer are taken; the box has no copied elements. */
    read->bBox = record->bBox;
}
