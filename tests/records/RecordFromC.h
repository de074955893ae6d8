#pragma once

/* The C half of the record interop test: functions compiled as C11 (RecordFromC.c) that
   fill a record, report the layout the C compiler gives it, and read a record field by
   field, all through the record header as a C host includes it. The values are chosen so
   that no two fields hold the same one, and a field read at another field's offset shows. */

#include <VEXLOUtils/VEXLOR_FEATURE.h>

#ifdef __cplusplus
extern "C" {
#endif

/* What vexloc_fill writes; the arrays are static ones of the C file. */
#define VEXLOC_FID (-40213)
#define VEXLOC_NAME "C-Tr\xC3\xA4ger 7"
#define VEXLOC_NAME2 "ignored second name"
#define VEXLOC_TYPE (-1234567)
#define VEXLOC_TIP_GROUP 31337
#define VEXLOC_IDS { -5, 2147483647, 0, 77, -2147483647 - 1 }
#define VEXLOC_NUM_UNITS 3
#define VEXLOC_LENGTH 1234.5
#define VEXLOC_LINE_DIRECTION { 0.25, -0.5, 1.0, 6.0 }
#define VEXLOC_AREA (-7.75)
#define VEXLOC_FORM_LENGTH 88.125
#define VEXLOC_PATCH_DIRECTION { 9.5, -1e300 }
#define VEXLOC_RESERVED1 1e-300
#define VEXLOC_RESERVED2 (-2.5)
#define VEXLOC_BBOX { 1.5, 2.5, 3.5, -4.5, 5.5, 6.5 }

/* Byte offsets of every field, in declaration order, and the sizes, as C lays them out. */
typedef struct VexloCLayout {
    size_t recordSize;
    size_t recordAlign;
    size_t unitSize;
    size_t unitAlign;
    size_t typeSize;
    size_t record[20];
    size_t unit[7];
} VexloCLayout;

/* One processing unit as C reads it; `text0` is the first byte of its text. */
typedef struct VexloCUnit {
    int32_t words[6];
    const char* text;
    char text0;
} VexloCUnit;

#define VEXLOC_CAPACITY 8

/* Every field of a record as C reads it, with up to VEXLOC_CAPACITY elements of each array
   (and the first 32 bytes of each name) copied out. */
typedef struct VexloCRead {
    int32_t fid;
    const char* name;
    char nameBytes[32];
    const char* name2;
    char name2Bytes[32];
    int32_t type;
    int32_t tipGroup;
    uint32_t numIncludedFeatureIds;
    const int32_t* includedFeatureIds;
    int32_t ids[VEXLOC_CAPACITY];
    uint32_t numProcessingUnits;
    const VEXLOR_PROCESSUNIT* processingUnits;
    VexloCUnit units[VEXLOC_CAPACITY];
    double length;
    uint32_t numLineDirection;
    const double* lineDirection;
    double lineValues[VEXLOC_CAPACITY];
    double area;
    double formLength;
    uint32_t numPatchDirection;
    const double* patchDirection;
    double patchValues[VEXLOC_CAPACITY];
    double reserved1;
    double reserved2;
    uint32_t numBBox;
    const double* bBox;
} VexloCRead;

void vexloc_layout(VexloCLayout* layout);
/* Every field of the record set to the VEXLOC_ values above; unit i holds the words
   100 * (i + 1) + 0 ... + 6 (but 3) and the text "unit i". */
void vexloc_fill(VEXLOR_FEATURE* record);
/* Everything zeroed first, then every field copied out of the record. */
void vexloc_read(const VEXLOR_FEATURE* record, VexloCRead* read);

#ifdef __cplusplus
}
#endif
