/* One table of cases over the whole C interface, written out as a transcript: one line per
   call with its status and every value it gave. The C# host (HostCases.cs, P/Invoke) and the
   Python host (host_cases.py, the package's cffi module) run the same cases, and every
   transcript must equal the committed ones byte for byte, so a host of any compiler,
   language or word size that disagrees with another shows the case, and so does a change of
   any result. Doubles are written as their bit patterns, texts byte by byte, out values and
   buffers start from a pattern the library never writes; a check of bytes the library must
   not write shows as "untouched" or "nothing after". Built without the stage families
   (VEXLO_HOST_QT_FREE) for the Qt-free Windows DLL: the transcript's stage part
   (expected/stages.txt) follows its Qt-free part (expected/qt-free.txt). */

#include <VEXLOUtils/vexlo_c.h>

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

/* In a transcript this reads as 1515870810, which marks an out value that the call left alone. */
#define UNSET_INT 0x5A5A5A5A
/* The pattern fits in 32 bits, so after the cast to unsigned it prints the same whether size_t has
   32 or 64 bits. */
#define UNSET_SIZE ((size_t)0x5A5A5A5A)
#define CANARY 0x5A
/* Works on real arrays only; given a pointer, it would divide the pointer's size by that of an
   element. */
#define COUNT(array) (sizeof(array) / sizeof((array)[0]))

static void say(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    vprintf(format, args);
    va_end(args);
}

/* A status, with the thread's last error when it is a failure. */
static void status(const char* label, int32_t s)
{
    say("%s: status %d", label, (int)s);
    /* The last error is printed only for a failure, so a message left by an earlier call does not
       show up beside a success. The call under test has just run as this function's argument, with
       no other library call in between. */
    if (s != VEXLO_OK)
        say(" last %d \"%s\"", (int)vexlo_last_error_status(), vexlo_last_error());
    say("\n");
}

/* Printable ASCII goes out as it is and the rest as hex escapes, including quotes and backslashes,
   so that two different texts cannot look alike. The size rules, not a NUL: the eight bytes of
   "Rib\0edge" print as "Rib\x00edge". */
static void bytes(const char* text, size_t size)
{
    size_t i;
    say("\"");
    for (i = 0; i < size; ++i) {
        /* Plain char may be signed; without the cast a byte such as 0x80 would become negative and
           print as ffffff80 on some compilers. */
        unsigned char c = (unsigned char)text[i];
        if (c >= 0x20 && c < 0x7f && c != '\\' && c != '"')
            say("%c", c);
        else
            say("\\x%02x", c);
    }
    say("\"");
}

static void bits(double value)
{
    /* The bit pattern avoids differences in how C libraries round and print doubles, and keeps
       -0.0 apart from 0.0. For example, 2.5 gives 4004000000000000. The copy assumes that both
       types have 64 bits. */
    unsigned long long pattern;
    memcpy(&pattern, &value, sizeof pattern);
    say(" %016llx", pattern);
}

static void showInt(const char* label, int32_t s, int32_t value)
{
    /* The value is printed for failures as well, which shows whether a failed call wrote to its
       out argument. */
    say("%s: status %d = %d\n", label, (int)s, (int)value);
}

static void showDouble(const char* label, int32_t s, double value)
{
    say("%s: status %d =", label, (int)s);
    bits(value);
    say("\n");
}

/* A text read with the two-call idiom: the size query, then the text into a buffer one byte
   larger, whose NUL shows; then a buffer one byte too small, left as it was. */
static void showText(const char* label, int32_t query, size_t querySize, int32_t read, const char* buffer,
                     size_t size, int32_t small, size_t smallSize, const char* smallBuffer)
{
    /* Sizes are cast to unsigned so that the format fits on every word size; the texts used here
       are far below its range. */
    say("%s: status %d size %u; status %d size %u ", label, (int)query, (unsigned)querySize, (int)read,
        (unsigned)size);
    bytes(buffer, size < 200 ? size : 200);
    /* buffer[size] is where the terminator belongs. If the size query failed, size is 0 and the
       byte still holds CANARY, so the line says "no-nul". The small buffer is judged by its first
       byte alone. */
    say(" %s; small status %d size %u %s\n", buffer[size] == '\0' ? "nul" : "no-nul", (int)small,
        (unsigned)smallSize, smallBuffer[0] == (char)CANARY ? "untouched" : "written");
}

/* Makes three calls: the size query, the full read and the short read. For a size of 4 their
   capacities are 0, 5 and 3; a size of 0 or a failed query makes the short capacity 0 rather than
   letting the subtraction wrap round. The full read is skipped when the query fails or gives 200
   or more. The handle expression is evaluated up to three times, so it must have no side effects. */
#define TEXT(label, fn, handle)                                                                \
    do {                                                                                       \
        char buffer_[256], small_[256];                                                        \
        size_t querySize_ = UNSET_SIZE, size_ = UNSET_SIZE, smallSize_ = UNSET_SIZE;           \
        int32_t query_ = fn(handle, NULL, 0, &querySize_), read_ = VEXLO_OK, small_status_;    \
        memset(buffer_, CANARY, sizeof buffer_);                                               \
        memset(small_, CANARY, sizeof small_);                                                 \
        if (query_ == VEXLO_OK && querySize_ < 200)                                            \
            read_ = fn(handle, buffer_, querySize_ + 1, &size_);                               \
        else                                                                                   \
            size_ = 0;                                                                         \
        small_status_ = fn(handle, small_, querySize_ == 0 || query_ != VEXLO_OK ? 0 : querySize_ - 1, \
                           &smallSize_);                                                       \
        showText(label, query_, querySize_, read_, buffer_, size_ < 200 ? size_ : 0,            \
                 small_status_, smallSize_, small_);                                           \
    } while (0)

/* The trailing underscores keep these locals from hiding a variable named in the handle
   expression, and do/while lets the call end in a semicolon like a function call. */
#define INT(label, fn, handle)                                                                 \
    do {                                                                                       \
        int32_t value_ = UNSET_INT;                                                            \
        int32_t s_ = fn(handle, &value_);                                                      \
        showInt(label, s_, value_);                                                            \
    } while (0)

/* Starts from minus one third, which prints as bfd5555555555555 if the call does not write it. */
#define DOUBLE(label, fn, handle)                                                              \
    do {                                                                                       \
        double value_ = -1.0 / 3.0;                                                            \
        int32_t s_ = fn(handle, &value_);                                                      \
        showDouble(label, s_, value_);                                                         \
    } while (0)

/* A list read whole: the count query, then the values. */
#define LIST(label, type, format, fn, handle)                                                  \
    do {                                                                                       \
        type values_[64];                                                                      \
        size_t count_ = UNSET_SIZE, i_;                                                        \
        int32_t query_ = fn(handle, NULL, 0, &count_), read_ = VEXLO_OK;                       \
        if (query_ == VEXLO_OK && count_ <= COUNT(values_))                                    \
            read_ = fn(handle, values_, COUNT(values_), &count_);                              \
        say("%s: status %d/%d count %u:", label, (int)query_, (int)read_, (unsigned)count_);    \
        for (i_ = 0; read_ == VEXLO_OK && query_ == VEXLO_OK && i_ < count_ && i_ < COUNT(values_); ++i_) \
            format(values_[i_]);                                                               \
        say("\n");                                                                             \
    } while (0)

/* Item printers begin with a space because LIST prints them straight after its colon; bits()
   follows the same rule and so serves as the printer for doubles. */
static void intItem(int32_t value) { say(" %d", (int)value); }

/* A null text prints as the bare word null, whereas a text with those four letters would have
   quotes round it. The text pointer is followed here, so whatever owns it must still be alive when
   the list is printed. */
static void unitItem(VEXLOR_PROCESSUNIT unit)
{
    say(" {%d %d %d ", (int)unit.word0, (int)unit.word1, (int)unit.word2);
    if (unit.text)
        bytes(unit.text, strlen(unit.text));
    else
        say("null");
    say(" %d %d %d}", (int)unit.word4, (int)unit.word5, (int)unit.word6);
}

/* A call whose last argument is &flag, then the flag it wrote. */
#define FLAG(label, call)                                                                      \
    do {                                                                                       \
        int32_t s_;                                                                            \
        flag = UNSET_INT;                                                                      \
        s_ = (call);                                                                           \
        showInt(label, s_, flag);                                                              \
    } while (0)

#define INTS(label, fn, handle) LIST(label, int32_t, intItem, fn, handle)
#define DOUBLES(label, fn, handle) LIST(label, double, bits, fn, handle)
#define UNITS(label, fn, handle) LIST(label, VEXLOR_PROCESSUNIT, unitItem, fn, handle)

/* Prints each count separately from its items and follows a list pointer only if it is set. A
   record whose count and pointer disagree, or one whose buffers were freed and its pointers
   cleared, can therefore still be shown. */
static void record(const char* label, const VEXLOR_FEATURE* r)
{
    uint32_t i;
    say("%s: fid %d type %d tipGroup %d name ", label, (int)r->fid, (int)r->type, (int)r->tipGroup);
    if (r->name) bytes(r->name, strlen(r->name)); else say("null");
    say(" name2 ");
    if (r->name2) bytes(r->name2, strlen(r->name2)); else say("null");
    say(" ids %u:", (unsigned)r->numIncludedFeatureIds);
    for (i = 0; r->includedFeatureIds && i < r->numIncludedFeatureIds; ++i) intItem(r->includedFeatureIds[i]);
    say(" units %u:", (unsigned)r->numProcessingUnits);
    for (i = 0; r->processingUnits && i < r->numProcessingUnits; ++i) unitItem(r->processingUnits[i]);
    say(" length"); bits(r->length);
    say(" area"); bits(r->area);
    say(" formLength"); bits(r->formLength);
    say(" line %u:", (unsigned)r->numLineDirection);
    for (i = 0; r->lineDirection && i < r->numLineDirection; ++i) bits(r->lineDirection[i]);
    say(" patch %u:", (unsigned)r->numPatchDirection);
    for (i = 0; r->patchDirection && i < r->numPatchDirection; ++i) bits(r->patchDirection[i]);
    say(" reserved"); bits(r->reserved1); bits(r->reserved2);
    /* The box contents are not printed, only the count and whether the pointer is set;
       lineFeature() passes a count of 3 with a null pointer. */
    say(" bbox %u %s\n", (unsigned)r->numBBox, r->bBox ? "set" : "null");
}

/* Static arrays, so that the units' text pointers stay valid for as long as a handle or record may
   hold them. */
static char punch[] = "punch";
static char trim[] = "trim";

static void lineFeature(void)
{
    /* The embedded NUL checks that names travel by size. sizeof counts 9 bytes with the
       terminator, so the setter gets 8; a library that stopped at the NUL would give back "Rib". */
    static const char name[] = "Rib\0edge";
    const int32_t ids[] = {31, 32, 33};
    const double direction[] = {0.5, -1.25, 3.0};
    const double box[] = {1.5, 2.5, 3.5, 4.5};
    /* Every number in the three units is different, so fields swapped by a host with another
       struct layout show up in the transcript. */
    VEXLOR_PROCESSUNIT units[2] = {{11, 12, 13, punch, 14, 15, 16}, {21, 22, 23, trim, 24, 25, 26}};
    VEXLOR_PROCESSUNIT extra = {41, 42, 43, NULL, 44, 45, 46};
    VEXLOR_FEATURE r;
    /* Starting from null, a create call that fails without writing its handle leaves null for the
       later calls instead of an indeterminate pointer. */
    vexlo_line_feature *line = NULL, *other = NULL, *copy = NULL, *read = NULL;
    /* FLAG writes to a variable of exactly this name, so each function that uses the macro has to
       declare it. */
    int32_t flag;

    say("== line feature\n");
    status("create", vexlo_line_feature_create(&line));
    TEXT("initial name", vexlo_line_feature_name, line);
    INT("initial type", vexlo_line_feature_type, line);
    INT("initial fid", vexlo_line_feature_fid, line);
    DOUBLE("initial area", vexlo_line_feature_area, line);
    DOUBLE("initial length", vexlo_line_feature_length, line);
    INT("initial cutable", vexlo_line_feature_cutable_from_z, line);
    INT("initial tip group", vexlo_line_feature_tip_group, line);
    INTS("initial ids", vexlo_line_feature_included_feature_ids, line);
    TEXT("initial print", vexlo_line_feature_print, line);

    status("set name", vexlo_line_feature_set_name(line, name, sizeof name - 1));
    status("set type", vexlo_line_feature_set_type(line, 9));
    status("set fid", vexlo_line_feature_set_fid(line, 4101));
    status("set area", vexlo_line_feature_set_area(line, 2.75));
    status("set length", vexlo_line_feature_set_length(line, 18.125));
    /* A value other than 0 or 1 shows whether the number is kept or reduced to a flag. */
    status("set cutable", vexlo_line_feature_set_cutable_from_z(line, 77));
    status("set ids", vexlo_line_feature_set_included_feature_ids(line, ids, COUNT(ids)));
    status("set direction", vexlo_line_feature_set_processing_direction(line, direction, COUNT(direction)));
    status("set bbox", vexlo_line_feature_set_bbox(line, box, COUNT(box)));
    status("set units", vexlo_line_feature_set_processing_units(line, units, COUNT(units)));
    /* Comes after the setter for the whole list, so the read below covers both ways of supplying
       units, and this one also carries a null text. */
    status("add unit", vexlo_line_feature_add_processing_unit(line, &extra));
    TEXT("name", vexlo_line_feature_name, line);
    INT("type", vexlo_line_feature_type, line);
    INT("fid", vexlo_line_feature_fid, line);
    DOUBLE("area", vexlo_line_feature_area, line);
    DOUBLE("length", vexlo_line_feature_length, line);
    INT("cutable", vexlo_line_feature_cutable_from_z, line);
    INTS("ids", vexlo_line_feature_included_feature_ids, line);
    DOUBLES("direction", vexlo_line_feature_processing_direction, line);
    DOUBLES("bbox", vexlo_line_feature_bbox, line);
    UNITS("units", vexlo_line_feature_processing_units, line);
    TEXT("print", vexlo_line_feature_print, line);
    status("print information", vexlo_line_feature_print_information(line));

    /* Fields that the conversion leaves alone need a known value, or the transcript would differ
       from run to run. */
    memset(&r, 0, sizeof r);
    /* A count without a box shows whether the writer resets this field or leaves it as the caller
       had it. */
    r.numBBox = 3;
    status("to record", vexlo_line_feature_to_record(line, &r));
    record("record", &r);
    /* Has to come before the buffers are freed, since the record's pointers are followed here. */
    status("from record", vexlo_line_feature_create_from_record(&r, &read));
    TEXT("read name", vexlo_line_feature_name, read);
    INT("read fid", vexlo_line_feature_fid, read);
    INT("read type", vexlo_line_feature_type, read);
    DOUBLE("read length", vexlo_line_feature_length, read);
    INTS("read ids", vexlo_line_feature_included_feature_ids, read);
    DOUBLES("read direction", vexlo_line_feature_processing_direction, read);
    vexlo_record_free_buffers(&r);
    /* The struct itself belongs to this function and outlives its buffers; printing it again shows
       which pointers and counts the release leaves behind. */
    record("freed record", &r);

    /* Taken before the assignment and the reset below, so that the last read of the copy's name
       can tell whether it depends on the original. */
    status("copy", vexlo_line_feature_copy(line, &copy));
    /* The 6 after the text is its length in bytes, without the terminator. */
    status("create other", vexlo_line_feature_create_with_values(6.5, "Flange", 6, 3, &other));
    TEXT("other name", vexlo_line_feature_name, other);
    DOUBLE("other length", vexlo_line_feature_length, other);
    INT("other type", vexlo_line_feature_type, other);
    FLAG("equal to its copy", vexlo_line_feature_equal(line, copy, &flag));
    FLAG("equal to another", vexlo_line_feature_equal(line, other, &flag));
    status("assign", vexlo_line_feature_assign(other, line));
    TEXT("assigned name", vexlo_line_feature_name, other);
    /* Resets the feature in place: the handle stays in use for the error cases and is destroyed at
       the end. */
    status("init", vexlo_line_feature_init(line));
    TEXT("init name", vexlo_line_feature_name, line);
    INT("init type", vexlo_line_feature_type, line);
    DOUBLES("init direction", vexlo_line_feature_processing_direction, line);
    TEXT("copy keeps its name", vexlo_line_feature_name, copy);

    say("== line feature errors\n");
    INT("null handle", vexlo_line_feature_fid, NULL);
    /* Here the out pointer is null, so there is no value to print and the status is the whole
       result. */
    status("null out", vexlo_line_feature_fid(line, NULL));
    /* Null is paired with a nonzero size on purpose: in the reading calls null with a capacity of
       0 is a valid size query, so null alone does not make an error. */
    status("null name with a size", vexlo_line_feature_set_name(line, NULL, 3));
    status("null ids with a count", vexlo_line_feature_set_included_feature_ids(line, NULL, 2));
    status("null record", vexlo_line_feature_to_record(line, NULL));
    {
        vexlo_patch_feature* patch = NULL;
        vexlo_patch_feature_create(&patch);
        /* The cast gets past the compiler, so it is up to the library to tell the two kinds of
           handle apart at run time. */
        FLAG("patch handle as line", vexlo_line_feature_fid((const vexlo_line_feature*)patch, &flag));
        /* Must precede the proper destroy. The patch has to survive this call, as the next one
           destroys it for real. */
        status("destroy patch as line", vexlo_line_feature_destroy((vexlo_line_feature*)patch));
        status("destroy patch", vexlo_patch_feature_destroy(patch));
    }
    status("destroy null", vexlo_line_feature_destroy(NULL));
    vexlo_clear_last_error();
    /* Printed directly because status() shows the last error only beside a failure, and here the
       cleared state itself is the result. */
    say("cleared: %d \"%s\"\n", (int)vexlo_last_error_status(), vexlo_last_error());

    /* Each of the four handles owns its own feature and is destroyed once; the record's buffers
       were released separately above. */
    status("destroy", vexlo_line_feature_destroy(line));
    status("destroy copy", vexlo_line_feature_destroy(copy));
    status("destroy other", vexlo_line_feature_destroy(other));
    status("destroy read", vexlo_line_feature_destroy(read));
}

static void patchFeature(void)
{
    const int32_t ids[] = {51, 52};
    /* PATCHFEATURE keeps trim curves and included ids in one list. Four curves set after two ids
       make the sharing visible: both reads should give 61 to 64, with nothing left of 51 and 52. */
    const int32_t curves[] = {61, 62, 63, 64};
    const double direction[] = {-0.75, 9.5};
    VEXLOR_PROCESSUNIT unit = {71, 72, 73, punch, 74, 75, 76};
    VEXLOR_FEATURE r;
    vexlo_patch_feature *patch = NULL, *read = NULL;
    int32_t flag;

    say("== patch feature\n");
    status("create", vexlo_patch_feature_create(&patch));
    INT("initial type", vexlo_patch_feature_type, patch);
    INT("initial fid", vexlo_patch_feature_fid, patch);
    DOUBLE("initial cut length", vexlo_patch_feature_cut_length, patch);
    DOUBLE("initial form length", vexlo_patch_feature_form_length, patch);
    TEXT("initial print", vexlo_patch_feature_print, patch);

    status("set type", vexlo_patch_feature_set_type(patch, 5));
    status("set fid", vexlo_patch_feature_set_fid(patch, 8203));
    status("set cut length", vexlo_patch_feature_set_cut_length(patch, 40.25));
    status("set form length", vexlo_patch_feature_set_form_length(patch, 12.0625));
    status("set area", vexlo_patch_feature_set_area(patch, 99.5));
    /* Ten is the byte count of "Draw panel", the space included. */
    status("set name", vexlo_patch_feature_set_name(patch, "Draw panel", 10));
    status("set ids", vexlo_patch_feature_set_included_feature_ids(patch, ids, COUNT(ids)));
    status("set trim curves", vexlo_patch_feature_set_included_trim_curves(patch, curves, COUNT(curves)));
    status("set direction", vexlo_patch_feature_set_processing_direction(patch, direction, COUNT(direction)));
    status("add unit", vexlo_patch_feature_add_processing_unit(patch, &unit));
    INT("type", vexlo_patch_feature_type, patch);
    INT("fid", vexlo_patch_feature_fid, patch);
    DOUBLE("cut length", vexlo_patch_feature_cut_length, patch);
    DOUBLE("form length", vexlo_patch_feature_form_length, patch);
    DOUBLE("area", vexlo_patch_feature_area, patch);
    TEXT("name", vexlo_patch_feature_name, patch);
    INT("tip group", vexlo_patch_feature_tip_group, patch);
    INTS("ids", vexlo_patch_feature_included_feature_ids, patch);
    INTS("trim curves", vexlo_patch_feature_included_trim_curves, patch);
    DOUBLES("direction", vexlo_patch_feature_processing_direction, patch);
    UNITS("units", vexlo_patch_feature_processing_units, patch);
    TEXT("print", vexlo_patch_feature_print, patch);

    /* Zeroed so that the fields a patch does not write, such as the line direction, print the same
       on every host. */
    memset(&r, 0, sizeof r);
    status("to record", vexlo_patch_feature_to_record(patch, &r));
    record("record", &r);
    status("from record", vexlo_patch_feature_create_from_record(&r, &read));
    INT("read fid", vexlo_patch_feature_fid, read);
    DOUBLE("read form length", vexlo_patch_feature_form_length, read);
    INTS("read trim curves", vexlo_patch_feature_included_trim_curves, read);
    /* PATCHFEATURE compares by feature id alone and the id travels through the record, so the
       answer should be false although the units do not come back. Both handles must still be alive
       here. */
    FLAG("not equal to its record's", vexlo_patch_feature_not_equal(patch, read, &flag));
    vexlo_record_free_buffers(&r);
    record("freed record", &r);
    /* The patch goes first and the one read from its record after it; neither may depend on the
       other or on the buffers already freed. */
    status("destroy", vexlo_patch_feature_destroy(patch));
    status("destroy read", vexlo_patch_feature_destroy(read));
}

static void displayState(void)
{
    vexlo_display_state *state = NULL, *copy = NULL;

    say("== display state\n");
    /* Values such as 5, 7 and -3 stand among the zeros and ones, so the reads show which settings
       keep the number given and which turn it into a flag. */
    status("create", vexlo_display_state_create(1, 0, 5, 1, 7, -3, 9, 11, &state));
/* The prefix has to be a string literal, because it is joined to the rest by the compiler: "set"
   and " labels" become "set labels". The macro expands to thirteen statements without a block
   round them, so it must not be the body of an unbraced if. The caller supplies the last
   semicolon. */
#define STATE_VALUES(prefix, handle)                                                           \
    INT(prefix " press direction shown", vexlo_display_state_is_display_press_direction, handle); \
    INT(prefix " press origin shown", vexlo_display_state_is_display_press_origin, handle);   \
    INT(prefix " cam directions shown", vexlo_display_state_is_display_cam_directions, handle); \
    INT(prefix " process flow x", vexlo_display_state_is_display_process_flow_direction_x, handle); \
    INT(prefix " features shown", vexlo_display_state_is_display_features, handle);           \
    INT(prefix " press direction", vexlo_display_state_show_press_dir, handle);               \
    INT(prefix " press origin", vexlo_display_state_show_press_origin, handle);               \
    INT(prefix " process flow", vexlo_display_state_show_process_dir, handle);                \
    INT(prefix " cam directions", vexlo_display_state_show_cam_dir, handle);                  \
    INT(prefix " features", vexlo_display_state_show_features, handle);                       \
    INT(prefix " all ops", vexlo_display_state_display_all_ops, handle);                      \
    INT(prefix " colour style", vexlo_display_state_colour_style, handle);                    \
    INT(prefix " labels", vexlo_display_state_label_show, handle)
    STATE_VALUES("created", state);
    /* Taken before the setters run, so that the values printed for the copy further down should
       still be the created ones. */
    status("copy", vexlo_display_state_copy(state, &copy));
    status("set press direction", vexlo_display_state_set_display_press_direction(state, 0));
    status("set press origin", vexlo_display_state_set_display_press_origin(state, 4));
    status("set cam directions", vexlo_display_state_set_display_cam_directions(state, 0));
    status("set features", vexlo_display_state_set_display_features(state, 0));
    status("set all ops", vexlo_display_state_set_display_all_ops(state, 2));
    status("set colour style", vexlo_display_state_set_colour_style(state, 0));
    status("set labels", vexlo_display_state_set_label_enabled(state, -8));
    status("set process flow", vexlo_display_state_set_display_process_flow_direction(state, 6, 1));
    STATE_VALUES("set", state);
    STATE_VALUES("copy", copy);
    /* Repeats the first argument of the earlier call and changes only the second from 1 to 0, so a
       difference in the read that follows comes from that argument alone. */
    status("hide process flow", vexlo_display_state_set_display_process_flow_direction(state, 6, 0));
    INT("hidden process flow", vexlo_display_state_show_process_dir, state);
    /* The copy still held the created values until now, so the values printed next show whether
       assignment carries over every setting. */
    status("assign", vexlo_display_state_assign(copy, state));
    STATE_VALUES("assigned", copy);
#undef STATE_VALUES
    INT("null state", vexlo_display_state_show_features, NULL);
    status("destroy", vexlo_display_state_destroy(state));
    status("destroy copy", vexlo_display_state_destroy(copy));
}

/* The build date and time change from build to build, and the date's length with its day
   ("Jan 1 2027", "Jan 10 2027"): the transcript shows the two-call idiom's statuses and
   whether the text has the stamp's form with the size the query gave. The text itself shows
   only where it fails that check. */
static int digits(const char* text, size_t count)
{
    size_t i;
    for (i = 0; i < count; ++i)
        if (text[i] < '0' || text[i] > '9')
            return 0;
    return 1;
}

/* "Mmm D YYYY": an English month, the day without a leading zero or blank, the year. */
static int isStampDate(const char* text)
{
    static const char months[] = "JanFebMarAprMayJunJulAugSepOctNovDec";
    size_t i, dayDigits;
    int known = 0;
    for (i = 0; i < 12; ++i)
        known |= strncmp(text, months + 3 * i, 3) == 0;
    if (!known || strlen(text) < 10 || text[3] != ' ' || text[4] == '0')
        return 0;
    dayDigits = text[5] == ' ' ? 1 : 2;
    if (!digits(text + 4, dayDigits) || (dayDigits == 2 && (text[4] > '3' || (text[4] == '3' && text[5] > '1'))))
        return 0;
    return text[4 + dayDigits] == ' ' && strlen(text + 5 + dayDigits) == 4 && digits(text + 5 + dayDigits, 4);
}

/* "HH:MM:SS" on a 24-hour clock. */
static int isStampTime(const char* text)
{
    return strlen(text) == 8 && digits(text, 2) && text[2] == ':' && digits(text + 3, 2) && text[5] == ':'
        && digits(text + 6, 2) && strncmp(text, "24", 2) < 0 && text[3] < '6' && text[6] < '6';
}

static void buildStamp(const char* label, int32_t (VEXLO_CALL *read)(const vexlo_version_data*, char*, size_t, size_t*),
                       const vexlo_version_data* data, int (*inForm)(const char*))
{
    char buffer[64], small[64];
    size_t querySize = UNSET_SIZE, size = UNSET_SIZE, smallSize = UNSET_SIZE;
    int32_t query = read(data, NULL, 0, &querySize), got = VEXLO_OK, smallStatus;
    int sized;
    memset(buffer, CANARY, sizeof buffer);
    memset(small, CANARY, sizeof small);
    if (query == VEXLO_OK && querySize < sizeof buffer)
        got = read(data, buffer, querySize + 1, &size);
    smallStatus = read(data, small, query == VEXLO_OK && querySize > 0 ? querySize - 1 : 0, &smallSize);
    sized = got == VEXLO_OK && size == querySize && buffer[size] == '\0' && strlen(buffer) == size
        && smallSize == querySize && small[0] == (char)CANARY;
    say("%s: status %d; status %d; small status %d; ", label, (int)query, (int)got, (int)smallStatus);
    if (sized && inForm(buffer)) {
        say("in its form, sized as its text\n");
    } else {
        say("size %u small size %u ", (unsigned)querySize, (unsigned)smallSize);
        bytes(buffer, size < sizeof buffer ? size : 0);
        say(" not in its form or not sized as its text\n");
    }
}

static void versionData(void)
{
    vexlo_version_data *data = NULL, *copy = NULL;

    say("== version\n");
    say("last error before any failure: %d \"%s\"\n", (int)vexlo_last_error_status(), vexlo_last_error());
    say("version: %d \"%s\"\n", (int)vexlo_version(), vexlo_version_string());
    /* What the host was built against: here the header's macros. */
    say("host built for: %d \"%s\"\n", (int)VEXLO_C_VERSION, VEXLO_C_VERSION_STRING);
    {
        int32_t code;
        for (code = VEXLO_ERROR_INTERNAL - 1; code <= 1; ++code)
            say("status text %d: \"%s\"\n", (int)code, vexlo_status_text(code));
    }
    status("create", vexlo_version_data_create(&data));
    TEXT("program name", vexlo_version_data_program_name, data);
    TEXT("current package", vexlo_version_data_current_package, data);
    TEXT("revision", vexlo_version_data_revision, data);
    buildStamp("compile date", vexlo_version_data_compile_date, data, isStampDate);
    buildStamp("compile time", vexlo_version_data_compile_time, data, isStampTime);
    status("copy", vexlo_version_data_copy(data, &copy));
    TEXT("copy revision", vexlo_version_data_revision, copy);
    status("assign", vexlo_version_data_assign(copy, data));
    TEXT("null data", vexlo_version_data_program_name, NULL);
    status("destroy", vexlo_version_data_destroy(data));
    status("destroy copy", vexlo_version_data_destroy(copy));
}

#ifndef VEXLO_HOST_QT_FREE
static void stages(void)
{
    static const char* const types[] = {"key_draw", "Trim "};
    const size_t typeSizes[] = {8, 5};
    const double tipping[] = {0.0, 0.25, -1.0};
    vexlo_stage *stage = NULL, *clone = NULL;
    vexlo_cost_property *property = NULL, *entry = NULL;
    vexlo_cost_driver_enum* drawingType = NULL;
    vexlo_drawing_stage* drawing = NULL;
    int32_t flag;

    say("== stages\n");
    status("create", vexlo_stage_create_labelled("OP20", 4, &stage));
    TEXT("label", vexlo_stage_label, stage);
    status("set label", vexlo_stage_set_label(stage, "op 30", 5));
    TEXT("set label", vexlo_stage_label, stage);
    status("set empty label", vexlo_stage_set_label(stage, "", 0));
    TEXT("kept label", vexlo_stage_label, stage);
    status("set id", vexlo_stage_set_stage_id(stage, 3301));
    INT("id", vexlo_stage_stage_id, stage);
    status("set type key", vexlo_stage_set_stage_type_key(stage, "key_draw", 8));
    INT("type", vexlo_stage_stage_type, stage);
    status("set type string", vexlo_stage_set_type_string(stage, "Draw\0X", 6));
    TEXT("type string", vexlo_stage_type_string, stage);
    status("set description", vexlo_stage_set_description(stage, "first draw", 10));
    TEXT("description", vexlo_stage_description, stage);
    status("set tipping", vexlo_stage_set_tipping_vector(stage, tipping, COUNT(tipping)));
    DOUBLES("tipping", vexlo_stage_tipping_vector, stage);
    status("set tool length", vexlo_stage_set_tool_length(stage, 1250.5));
    status("set tool height", vexlo_stage_set_tool_height(stage, 610.25));
    status("set tool width", vexlo_stage_set_tool_width(stage, 880.125));
    DOUBLE("tool length", vexlo_stage_tool_length, stage);
    DOUBLE("tool height", vexlo_stage_tool_height, stage);
    DOUBLE("tool width", vexlo_stage_tool_width, stage);
    status("set operation types", vexlo_stage_set_allowed_operation_types(stage, types, typeSizes, COUNT(types)));
    {
        char all[64];
        size_t sizes[8], allSize = UNSET_SIZE, count = UNSET_SIZE, i;
        int32_t s = vexlo_stage_allowed_operation_types(stage, all, sizeof all, &allSize, sizes, COUNT(sizes), &count);
        say("operation types: status %d bytes %u count %u:", (int)s, (unsigned)allSize, (unsigned)count);
        for (i = 0; s == VEXLO_OK && i < count; ++i)
            say(" %u", (unsigned)sizes[i]);
        say(" ");
        bytes(all, s == VEXLO_OK ? allSize : 0);
        say("\n");
    }
    FLAG("allowed \"Trim \"", vexlo_stage_is_allowed_operation_type(stage, "Trim ", 5, &flag));
    FLAG("allowed \"Trim\"", vexlo_stage_is_allowed_operation_type(stage, "Trim", 4, &flag));

    status("create property", vexlo_cost_property_create("press force", 11, 2500.75, &property));
    status("add property", vexlo_stage_add_cost_property(stage, property));
    status("add empty entry", vexlo_stage_add_cost_property(stage, NULL));
    INT("property count", vexlo_stage_cost_property_count, stage);
    INT("shares", vexlo_cost_property_share_count, property);
    status("entry 0", vexlo_stage_cost_property_at(stage, 0, &entry));
    FLAG("entry 0 same", vexlo_cost_property_same(entry, property, &flag));
    INT("shares with the entry's handle", vexlo_cost_property_share_count, property);
    status("set value through the entry", vexlo_cost_property_set_value(entry, 3100.5));
    DOUBLE("value for every holder", vexlo_cost_property_value, property);
    status("release entry", vexlo_cost_property_release(entry));
    entry = NULL;
    status("entry 2", vexlo_stage_cost_property_at(stage, 2, &entry));
    say("entry 2 handle: %s\n", entry ? "set" : "null");
    status("entry 1", vexlo_stage_cost_property_at(stage, 1, &entry));
    say("entry 1 handle: %s\n", entry ? "set" : "null");

    status("clone", vexlo_stage_clone(stage, &clone));
    TEXT("clone label", vexlo_stage_label, clone);
    INT("clone type", vexlo_stage_stage_type, clone);
    INT("shares after the clone", vexlo_cost_property_share_count, property);
    say("clone as drawing stage: %s\n", vexlo_stage_as_drawing_stage(clone) ? "set" : "null");

    status("create drawing type", vexlo_cost_driver_enum_create(2.5, "deep", 4, &drawingType));
    status("create drawing stage", vexlo_drawing_stage_create_labelled("OP40", 4, drawingType, &drawing));
    DOUBLE("drawing type value", vexlo_drawing_stage_drawing_type_value, drawing);
    TEXT("drawing type text", vexlo_drawing_stage_drawing_type_string, drawing);
    TEXT("drawing stage label", vexlo_stage_label, vexlo_drawing_stage_as_stage(drawing));
    say("drawing stage round trip: %s\n",
        vexlo_stage_as_drawing_stage(vexlo_drawing_stage_as_stage(drawing)) == drawing ? "same" : "other");
    INT("stage as line feature", vexlo_line_feature_fid, (const vexlo_line_feature*)stage);

    status("destroy drawing stage", vexlo_drawing_stage_destroy(drawing));
    status("release drawing type", vexlo_cost_driver_enum_release(drawingType));
    status("destroy clone", vexlo_stage_destroy(clone));
    status("destroy", vexlo_stage_destroy(stage));
    INT("shares after the stages", vexlo_cost_property_share_count, property);
    status("release property", vexlo_cost_property_release(property));
}
#endif

/* ---- Handles of every kind, a null and memory that is no handle, in every place that takes
   a handle: the status and the whole last error (which names the call and the parameter);
   a null destroy succeeds and leaves no error. The Qt-free part gives the Qt-free places the
   Qt-free kinds; the stage part gives them the stage kinds, and the stage places every kind. */

enum { LINE, PATCH, DISPLAY, VERSION, STAGE, DRAWING, PROPERTY, DRIVER, KINDS };
#define QT_FREE_KINDS 4
static const char* const kindNames[KINDS] = {"line", "patch", "display state", "version data",
                                             "stage", "drawing stage", "cost property", "cost driver"};
static void* handles[KINDS];
/* Not a handle: as long as a handle's tag, and no tag of ours. */
static uint32_t notAHandle[16] = {0x12345678u};

#define theLine() ((vexlo_line_feature*)handles[LINE])
#define thePatch() ((vexlo_patch_feature*)handles[PATCH])
#define theDisplay() ((vexlo_display_state*)handles[DISPLAY])
#define theVersion() ((vexlo_version_data*)handles[VERSION])
#define theStage() ((vexlo_stage*)handles[STAGE])
#define theDrawing() ((vexlo_drawing_stage*)handles[DRAWING])
#define theProperty() ((vexlo_cost_property*)handles[PROPERTY])
#define theDriver() ((vexlo_cost_driver_enum*)handles[DRIVER])

/* Scratch arguments of the calls in the tables; their values do not matter there. */
static int32_t i32;
static double f64;
static size_t sz;
static VEXLOR_FEATURE scratchRecord;
static VEXLOR_PROCESSUNIT scratchUnit;
static void* scratchHandle;

/* A status with the thread's last error, whatever the status. */
static void outcome(const char* label, const char* given, int32_t s)
{
    say("%s with %s: status %d last %d \"%s\"\n", label, given, (int)s, (int)vexlo_last_error_status(),
        vexlo_last_error());
}

/* One call, with `h` in the place of the handle under test and the right handles in every
   other place. */
#define CALL(name, fn, ...) \
    static int32_t call_##name(void* h) { return fn(__VA_ARGS__); }

enum { NULL_FAILS, NULL_ALLOWED, NULL_NOT_TRIED };
#define ONLY(kind) (1u << (kind))
#define ANY_STAGE (ONLY(STAGE) | ONLY(DRAWING))

typedef struct
{
    const char* name;
    int32_t (*call)(void* h);
    unsigned accepted;
    int null;
} KindCase;

#define KIND_CASE(name, accepted, null) {#name, call_##name, accepted, null}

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
CALL(line_destroy, vexlo_line_feature_destroy, h)
CALL(patch_destroy, vexlo_patch_feature_destroy, h)
CALL(display_destroy, vexlo_display_state_destroy, h)
CALL(version_destroy, vexlo_version_data_destroy, h)

static const KindCase kindCases[] = {
    KIND_CASE(line_create_copy, ONLY(LINE), NULL_FAILS),
    KIND_CASE(line_assign_target, ONLY(LINE), NULL_FAILS),
    KIND_CASE(line_assign_source, ONLY(LINE), NULL_FAILS),
    KIND_CASE(line_init, ONLY(LINE), NULL_FAILS),
    KIND_CASE(line_to_record, ONLY(LINE), NULL_FAILS),
    KIND_CASE(line_from_record, ONLY(LINE), NULL_FAILS),
    KIND_CASE(line_name, ONLY(LINE), NULL_FAILS),
    KIND_CASE(line_set_name, ONLY(LINE), NULL_FAILS),
    KIND_CASE(line_type, ONLY(LINE), NULL_FAILS),
    KIND_CASE(line_set_type, ONLY(LINE), NULL_FAILS),
    KIND_CASE(line_fid, ONLY(LINE), NULL_FAILS),
    KIND_CASE(line_set_fid, ONLY(LINE), NULL_FAILS),
    KIND_CASE(line_area, ONLY(LINE), NULL_FAILS),
    KIND_CASE(line_set_area, ONLY(LINE), NULL_FAILS),
    KIND_CASE(line_length, ONLY(LINE), NULL_FAILS),
    KIND_CASE(line_set_length, ONLY(LINE), NULL_FAILS),
    KIND_CASE(line_cutable, ONLY(LINE), NULL_FAILS),
    KIND_CASE(line_set_cutable, ONLY(LINE), NULL_FAILS),
    KIND_CASE(line_tip_group, ONLY(LINE), NULL_FAILS),
    KIND_CASE(line_ids, ONLY(LINE), NULL_FAILS),
    KIND_CASE(line_set_ids, ONLY(LINE), NULL_FAILS),
    KIND_CASE(line_units, ONLY(LINE), NULL_FAILS),
    KIND_CASE(line_set_units, ONLY(LINE), NULL_FAILS),
    KIND_CASE(line_add_unit, ONLY(LINE), NULL_FAILS),
    KIND_CASE(line_direction, ONLY(LINE), NULL_FAILS),
    KIND_CASE(line_set_direction, ONLY(LINE), NULL_FAILS),
    KIND_CASE(line_bbox, ONLY(LINE), NULL_FAILS),
    KIND_CASE(line_set_bbox, ONLY(LINE), NULL_FAILS),
    KIND_CASE(line_equal_a, ONLY(LINE), NULL_FAILS),
    KIND_CASE(line_equal_b, ONLY(LINE), NULL_FAILS),
    KIND_CASE(line_print, ONLY(LINE), NULL_FAILS),
    KIND_CASE(line_print_information, ONLY(LINE), NULL_FAILS),
    KIND_CASE(patch_copy, ONLY(PATCH), NULL_FAILS),
    KIND_CASE(patch_assign_target, ONLY(PATCH), NULL_FAILS),
    KIND_CASE(patch_assign_source, ONLY(PATCH), NULL_FAILS),
    KIND_CASE(patch_to_record, ONLY(PATCH), NULL_FAILS),
    KIND_CASE(patch_from_record, ONLY(PATCH), NULL_FAILS),
    KIND_CASE(patch_type, ONLY(PATCH), NULL_FAILS),
    KIND_CASE(patch_set_type, ONLY(PATCH), NULL_FAILS),
    KIND_CASE(patch_fid, ONLY(PATCH), NULL_FAILS),
    KIND_CASE(patch_set_fid, ONLY(PATCH), NULL_FAILS),
    KIND_CASE(patch_cut_length, ONLY(PATCH), NULL_FAILS),
    KIND_CASE(patch_set_cut_length, ONLY(PATCH), NULL_FAILS),
    KIND_CASE(patch_form_length, ONLY(PATCH), NULL_FAILS),
    KIND_CASE(patch_set_form_length, ONLY(PATCH), NULL_FAILS),
    KIND_CASE(patch_area, ONLY(PATCH), NULL_FAILS),
    KIND_CASE(patch_set_area, ONLY(PATCH), NULL_FAILS),
    KIND_CASE(patch_name, ONLY(PATCH), NULL_FAILS),
    KIND_CASE(patch_set_name, ONLY(PATCH), NULL_FAILS),
    KIND_CASE(patch_tip_group, ONLY(PATCH), NULL_FAILS),
    KIND_CASE(patch_ids, ONLY(PATCH), NULL_FAILS),
    KIND_CASE(patch_set_ids, ONLY(PATCH), NULL_FAILS),
    KIND_CASE(patch_trim_curves, ONLY(PATCH), NULL_FAILS),
    KIND_CASE(patch_set_trim_curves, ONLY(PATCH), NULL_FAILS),
    KIND_CASE(patch_units, ONLY(PATCH), NULL_FAILS),
    KIND_CASE(patch_set_units, ONLY(PATCH), NULL_FAILS),
    KIND_CASE(patch_add_unit, ONLY(PATCH), NULL_FAILS),
    KIND_CASE(patch_direction, ONLY(PATCH), NULL_FAILS),
    KIND_CASE(patch_set_direction, ONLY(PATCH), NULL_FAILS),
    KIND_CASE(patch_bbox, ONLY(PATCH), NULL_FAILS),
    KIND_CASE(patch_set_bbox, ONLY(PATCH), NULL_FAILS),
    KIND_CASE(patch_equal_a, ONLY(PATCH), NULL_FAILS),
    KIND_CASE(patch_equal_b, ONLY(PATCH), NULL_FAILS),
    KIND_CASE(patch_not_equal_a, ONLY(PATCH), NULL_FAILS),
    KIND_CASE(patch_not_equal_b, ONLY(PATCH), NULL_FAILS),
    KIND_CASE(patch_print, ONLY(PATCH), NULL_FAILS),
    KIND_CASE(patch_print_information, ONLY(PATCH), NULL_FAILS),
    KIND_CASE(display_copy, ONLY(DISPLAY), NULL_FAILS),
    KIND_CASE(display_assign_target, ONLY(DISPLAY), NULL_FAILS),
    KIND_CASE(display_assign_source, ONLY(DISPLAY), NULL_FAILS),
    KIND_CASE(display_is_press_direction, ONLY(DISPLAY), NULL_FAILS),
    KIND_CASE(display_is_press_origin, ONLY(DISPLAY), NULL_FAILS),
    KIND_CASE(display_is_cam_directions, ONLY(DISPLAY), NULL_FAILS),
    KIND_CASE(display_is_flow_x, ONLY(DISPLAY), NULL_FAILS),
    KIND_CASE(display_is_features, ONLY(DISPLAY), NULL_FAILS),
    KIND_CASE(display_press_dir, ONLY(DISPLAY), NULL_FAILS),
    KIND_CASE(display_press_origin, ONLY(DISPLAY), NULL_FAILS),
    KIND_CASE(display_process_dir, ONLY(DISPLAY), NULL_FAILS),
    KIND_CASE(display_cam_dir, ONLY(DISPLAY), NULL_FAILS),
    KIND_CASE(display_features, ONLY(DISPLAY), NULL_FAILS),
    KIND_CASE(display_all_ops, ONLY(DISPLAY), NULL_FAILS),
    KIND_CASE(display_colour_style, ONLY(DISPLAY), NULL_FAILS),
    KIND_CASE(display_label_show, ONLY(DISPLAY), NULL_FAILS),
    KIND_CASE(display_set_press_direction, ONLY(DISPLAY), NULL_FAILS),
    KIND_CASE(display_set_press_origin, ONLY(DISPLAY), NULL_FAILS),
    KIND_CASE(display_set_cam_directions, ONLY(DISPLAY), NULL_FAILS),
    KIND_CASE(display_set_features, ONLY(DISPLAY), NULL_FAILS),
    KIND_CASE(display_set_all_ops, ONLY(DISPLAY), NULL_FAILS),
    KIND_CASE(display_set_colour_style, ONLY(DISPLAY), NULL_FAILS),
    KIND_CASE(display_set_label_enabled, ONLY(DISPLAY), NULL_FAILS),
    KIND_CASE(display_set_flow, ONLY(DISPLAY), NULL_FAILS),
    KIND_CASE(version_copy, ONLY(VERSION), NULL_FAILS),
    KIND_CASE(version_assign_target, ONLY(VERSION), NULL_FAILS),
    KIND_CASE(version_assign_source, ONLY(VERSION), NULL_FAILS),
    KIND_CASE(version_program_name, ONLY(VERSION), NULL_FAILS),
    KIND_CASE(version_current_package, ONLY(VERSION), NULL_FAILS),
    KIND_CASE(version_revision, ONLY(VERSION), NULL_FAILS),
    KIND_CASE(version_compile_date, ONLY(VERSION), NULL_FAILS),
    KIND_CASE(version_compile_time, ONLY(VERSION), NULL_FAILS),
    KIND_CASE(line_destroy, ONLY(LINE), NULL_ALLOWED),
    KIND_CASE(patch_destroy, ONLY(PATCH), NULL_ALLOWED),
    KIND_CASE(display_destroy, ONLY(DISPLAY), NULL_ALLOWED),
    KIND_CASE(version_destroy, ONLY(VERSION), NULL_ALLOWED),
};

/* The cases given the kinds from `first` to `last`, and (with `others`) a null and no
   handle. */
static void kindRows(const KindCase* cases, size_t count, int first, int last, int others)
{
    size_t i;
    int kind;
    for (i = 0; i < count; ++i) {
        const KindCase* c = &cases[i];
        if (others && c->null != NULL_NOT_TRIED) {
            vexlo_clear_last_error();
            outcome(c->name, "null", c->call(NULL));
        }
        for (kind = first; kind <= last; ++kind) {
            if (c->accepted & ONLY(kind))
                continue;
            vexlo_clear_last_error();
            outcome(c->name, kindNames[kind], c->call(handles[kind]));
        }
        if (others) {
            vexlo_clear_last_error();
            outcome(c->name, "no handle", c->call(notAHandle));
        }
    }
}

static void createQtFreeHandles(void)
{
    status("create line", vexlo_line_feature_create((vexlo_line_feature**)&handles[LINE]));
    status("create patch", vexlo_patch_feature_create((vexlo_patch_feature**)&handles[PATCH]));
    status("create display state", vexlo_display_state_create(1, 0, 1, 1, 1, 0, 0, 1, (vexlo_display_state**)&handles[DISPLAY]));
    status("create version data", vexlo_version_data_create((vexlo_version_data**)&handles[VERSION]));
}

static void destroyQtFreeHandles(void)
{
    status("destroy line", vexlo_line_feature_destroy(theLine()));
    status("destroy patch", vexlo_patch_feature_destroy(thePatch()));
    status("destroy display state", vexlo_display_state_destroy(theDisplay()));
    status("destroy version data", vexlo_version_data_destroy(theVersion()));
}

static void handleKinds(void)
{
    say("== handle kinds\n");
    createQtFreeHandles();
    kindRows(kindCases, COUNT(kindCases), 0, QT_FREE_KINDS - 1, 1);
    destroyQtFreeHandles();
}

#ifndef VEXLO_HOST_QT_FREE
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
CALL(drawing_create_labelled_driver, vexlo_drawing_stage_create_labelled, "OP1", 3, h, (vexlo_drawing_stage**)&scratchHandle)
CALL(drawing_type_value, vexlo_drawing_stage_drawing_type_value, h, &f64)
CALL(drawing_type_string, vexlo_drawing_stage_drawing_type_string, h, NULL, 0, &sz)
CALL(drawing_set_type_stage, vexlo_drawing_stage_set_drawing_type, h, theDriver())
CALL(drawing_set_type_driver, vexlo_drawing_stage_set_drawing_type, theDrawing(), h)
CALL(stage_destroy, vexlo_stage_destroy, h)
CALL(drawing_destroy, vexlo_drawing_stage_destroy, h)
CALL(property_release, vexlo_cost_property_release, h)
CALL(driver_release, vexlo_cost_driver_enum_release, h)

static const KindCase stageKindCases[] = {
    KIND_CASE(property_take, ONLY(PROPERTY), NULL_FAILS),
    KIND_CASE(property_clone, ONLY(PROPERTY), NULL_FAILS),
    KIND_CASE(property_share_count, ONLY(PROPERTY), NULL_FAILS),
    KIND_CASE(property_same_a, ONLY(PROPERTY), NULL_FAILS),
    KIND_CASE(property_same_b, ONLY(PROPERTY), NULL_FAILS),
    KIND_CASE(property_name, ONLY(PROPERTY), NULL_FAILS),
    KIND_CASE(property_set_name, ONLY(PROPERTY), NULL_FAILS),
    KIND_CASE(property_value, ONLY(PROPERTY), NULL_FAILS),
    KIND_CASE(property_set_value, ONLY(PROPERTY), NULL_FAILS),
    KIND_CASE(driver_take, ONLY(DRIVER), NULL_FAILS),
    KIND_CASE(driver_copy, ONLY(DRIVER), NULL_FAILS),
    KIND_CASE(driver_share_count, ONLY(DRIVER), NULL_FAILS),
    KIND_CASE(driver_value, ONLY(DRIVER), NULL_FAILS),
    KIND_CASE(driver_set_value, ONLY(DRIVER), NULL_FAILS),
    KIND_CASE(driver_string, ONLY(DRIVER), NULL_FAILS),
    KIND_CASE(driver_set_string, ONLY(DRIVER), NULL_FAILS),
    KIND_CASE(stage_clone, ANY_STAGE, NULL_FAILS),
    KIND_CASE(stage_copy_to_source, ANY_STAGE, NULL_FAILS),
    KIND_CASE(stage_copy_to_target, ANY_STAGE, NULL_FAILS),
    KIND_CASE(stage_label, ANY_STAGE, NULL_FAILS),
    KIND_CASE(stage_set_label, ANY_STAGE, NULL_FAILS),
    KIND_CASE(stage_id, ANY_STAGE, NULL_FAILS),
    KIND_CASE(stage_set_id, ANY_STAGE, NULL_FAILS),
    KIND_CASE(stage_type, ANY_STAGE, NULL_FAILS),
    KIND_CASE(stage_set_type, ANY_STAGE, NULL_FAILS),
    KIND_CASE(stage_set_type_key, ANY_STAGE, NULL_FAILS),
    KIND_CASE(stage_type_string, ANY_STAGE, NULL_FAILS),
    KIND_CASE(stage_set_type_string, ANY_STAGE, NULL_FAILS),
    KIND_CASE(stage_description, ANY_STAGE, NULL_FAILS),
    KIND_CASE(stage_set_description, ANY_STAGE, NULL_FAILS),
    KIND_CASE(stage_tipping, ANY_STAGE, NULL_FAILS),
    KIND_CASE(stage_set_tipping, ANY_STAGE, NULL_FAILS),
    KIND_CASE(stage_tool_length, ANY_STAGE, NULL_FAILS),
    KIND_CASE(stage_set_tool_length, ANY_STAGE, NULL_FAILS),
    KIND_CASE(stage_tool_height, ANY_STAGE, NULL_FAILS),
    KIND_CASE(stage_set_tool_height, ANY_STAGE, NULL_FAILS),
    KIND_CASE(stage_tool_width, ANY_STAGE, NULL_FAILS),
    KIND_CASE(stage_set_tool_width, ANY_STAGE, NULL_FAILS),
    KIND_CASE(stage_types, ANY_STAGE, NULL_FAILS),
    KIND_CASE(stage_set_types, ANY_STAGE, NULL_FAILS),
    KIND_CASE(stage_is_type, ANY_STAGE, NULL_FAILS),
    KIND_CASE(stage_add_property_stage, ANY_STAGE, NULL_FAILS),
    KIND_CASE(stage_add_property_property, ONLY(PROPERTY), NULL_NOT_TRIED),
    KIND_CASE(stage_property_count, ANY_STAGE, NULL_FAILS),
    KIND_CASE(stage_property_at, ANY_STAGE, NULL_FAILS),
    KIND_CASE(stage_set_property_at_stage, ANY_STAGE, NULL_FAILS),
    KIND_CASE(stage_set_property_at_property, ONLY(PROPERTY), NULL_NOT_TRIED),
    KIND_CASE(drawing_create_labelled_driver, ONLY(DRIVER), NULL_NOT_TRIED),
    KIND_CASE(drawing_type_value, ONLY(DRAWING), NULL_FAILS),
    KIND_CASE(drawing_type_string, ONLY(DRAWING), NULL_FAILS),
    KIND_CASE(drawing_set_type_stage, ONLY(DRAWING), NULL_FAILS),
    KIND_CASE(drawing_set_type_driver, ONLY(DRIVER), NULL_NOT_TRIED),
    KIND_CASE(stage_destroy, ANY_STAGE, NULL_ALLOWED),
    KIND_CASE(drawing_destroy, ONLY(DRAWING), NULL_ALLOWED),
    KIND_CASE(property_release, ONLY(PROPERTY), NULL_ALLOWED),
    KIND_CASE(driver_release, ONLY(DRIVER), NULL_ALLOWED),
};

static void stageHandleKinds(void)
{
    say("== stage handle kinds\n");
    createQtFreeHandles();
    status("create stage", vexlo_stage_create((vexlo_stage**)&handles[STAGE]));
    status("create drawing stage", vexlo_drawing_stage_create((vexlo_drawing_stage**)&handles[DRAWING]));
    status("create cost property", vexlo_cost_property_create("die", 3, 1.5, (vexlo_cost_property**)&handles[PROPERTY]));
    status("create cost driver", vexlo_cost_driver_enum_create(2.0, "deep draw", 9, (vexlo_cost_driver_enum**)&handles[DRIVER]));
    kindRows(kindCases, COUNT(kindCases), QT_FREE_KINDS, KINDS - 1, 0);
    kindRows(stageKindCases, COUNT(stageKindCases), 0, KINDS - 1, 1);
    say("drawing stage as stage: %s\n", vexlo_drawing_stage_as_stage(theDrawing()) == (vexlo_stage*)theDrawing() ? "same" : "other");
    say("null as stage: %s\n", vexlo_drawing_stage_as_stage(NULL) ? "set" : "null");
    say("plain stage as stage: %s\n", vexlo_drawing_stage_as_stage((vexlo_drawing_stage*)theStage()) ? "set" : "null");
    say("drawing stage as drawing stage: %s\n",
        vexlo_stage_as_drawing_stage((vexlo_stage*)theDrawing()) == theDrawing() ? "same" : "other");
    say("plain stage as drawing stage: %s\n", vexlo_stage_as_drawing_stage(theStage()) ? "set" : "null");
    say("patch as drawing stage: %s\n", vexlo_stage_as_drawing_stage((vexlo_stage*)thePatch()) ? "set" : "null");
    destroyQtFreeHandles();
    status("destroy stage", vexlo_stage_destroy(theStage()));
    status("destroy drawing stage", vexlo_drawing_stage_destroy(theDrawing()));
    status("release cost property", vexlo_cost_property_release(theProperty()));
    status("release cost driver", vexlo_cost_driver_enum_release(theDriver()));
}
#endif

/* ---- Each parameter that is no handle, given a null where it must not be (and a buffer too
   small): the status and the whole last error, which names the call and the parameter;
   nothing is made (the out handle keeps what it held) or written (the buffer keeps its
   canary). */

#define FAILURE_CALL(name, expression) \
    static int32_t failure_##name(void) { return expression; }
static char failureBuffer[8];
static VEXLOR_FEATURE failureRecord;
static char failureName[] = "n";

typedef struct
{
    const char* name;
    int32_t (*call)(void);
} FailureCase;

#define FAILURE_CASE(name) {#name, failure_##name}

static void failureRows(const FailureCase* cases, size_t count)
{
    size_t i;
    failureRecord.name = failureName;
    for (i = 0; i < count; ++i) {
        int32_t s;
        scratchHandle = &failureRecord;
        memset(failureBuffer, CANARY, sizeof failureBuffer);
        vexlo_clear_last_error();
        s = cases[i].call();
        say("%s: status %d last %d \"%s\"; %s; %s\n", cases[i].name, (int)s, (int)vexlo_last_error_status(),
            vexlo_last_error(), scratchHandle == &failureRecord ? "out kept" : "out written",
            failureBuffer[0] == (char)CANARY && memcmp(failureBuffer, failureBuffer + 1, sizeof failureBuffer - 1) == 0
                ? "buffer untouched" : "buffer written");
    }
}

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
FAILURE_CALL(display_create_out, vexlo_display_state_create(1, 2, 3, 4, 5, 6, 7, 8, NULL))
FAILURE_CALL(version_create_out, vexlo_version_data_create(NULL))
FAILURE_CALL(version_program_name_size, vexlo_version_data_program_name(theVersion(), failureBuffer, sizeof failureBuffer, NULL))
FAILURE_CALL(version_compile_time_size, vexlo_version_data_compile_time(theVersion(), failureBuffer, sizeof failureBuffer, NULL))
FAILURE_CALL(version_program_name_buffer, vexlo_version_data_program_name(theVersion(), NULL, 4, &sz))
FAILURE_CALL(line_ids_buffer, vexlo_line_feature_included_feature_ids(theLine(), NULL, 4, &sz))
FAILURE_CALL(version_program_name_small, vexlo_version_data_program_name(theVersion(), failureBuffer, sizeof failureBuffer, &sz))

static const FailureCase failureCases[] = {
    FAILURE_CASE(line_create_out),
    FAILURE_CASE(line_create_with_values_name),
    FAILURE_CASE(line_create_with_values_out),
    FAILURE_CASE(line_create_from_record_record),
    FAILURE_CASE(line_create_from_record_out),
    FAILURE_CASE(line_to_record_record),
    FAILURE_CASE(line_from_record_record),
    FAILURE_CASE(line_add_unit_unit),
    FAILURE_CASE(line_print_size),
    FAILURE_CASE(line_name_size),
    FAILURE_CASE(patch_create_out),
    FAILURE_CASE(patch_create_from_record_record),
    FAILURE_CASE(patch_create_from_record_out),
    FAILURE_CASE(patch_to_record_record),
    FAILURE_CASE(patch_from_record_record),
    FAILURE_CASE(patch_add_unit_unit),
    FAILURE_CASE(patch_print_size),
    FAILURE_CASE(display_create_out),
    FAILURE_CASE(version_create_out),
    FAILURE_CASE(version_program_name_size),
    FAILURE_CASE(version_compile_time_size),
    FAILURE_CASE(version_program_name_buffer),
    FAILURE_CASE(line_ids_buffer),
    FAILURE_CASE(version_program_name_small),
};

static void failures(void)
{
    say("== failures\n");
    createQtFreeHandles();
    failureRows(failureCases, COUNT(failureCases));
    destroyQtFreeHandles();
}

#ifndef VEXLO_HOST_QT_FREE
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
FAILURE_CALL(drawing_type_string_size, vexlo_drawing_stage_drawing_type_string(theDrawing(), failureBuffer, sizeof failureBuffer, NULL))
FAILURE_CALL(stage_tipping_small, vexlo_stage_tipping_vector(theStage(), (double*)failureBuffer, 0, &sz))

static const FailureCase stageFailureCases[] = {
    FAILURE_CASE(property_create_name),
    FAILURE_CASE(property_create_out),
    FAILURE_CASE(property_name_size),
    FAILURE_CASE(property_set_name_name),
    FAILURE_CASE(driver_create_text),
    FAILURE_CASE(driver_create_out),
    FAILURE_CASE(driver_string_size),
    FAILURE_CASE(driver_set_string_text),
    FAILURE_CASE(stage_create_out),
    FAILURE_CASE(stage_create_labelled_label),
    FAILURE_CASE(stage_create_labelled_out),
    FAILURE_CASE(stage_set_label_label),
    FAILURE_CASE(stage_set_type_key_key),
    FAILURE_CASE(stage_set_type_string_text),
    FAILURE_CASE(stage_set_description_text),
    FAILURE_CASE(stage_is_type_name),
    FAILURE_CASE(stage_is_type_out),
    FAILURE_CASE(stage_set_tipping_values),
    FAILURE_CASE(stage_property_at_out),
    FAILURE_CASE(drawing_create_out),
    FAILURE_CASE(drawing_create_labelled_label),
    FAILURE_CASE(drawing_create_labelled_out),
    FAILURE_CASE(drawing_type_string_size),
    FAILURE_CASE(stage_tipping_small),
};

static void stageFailures(void)
{
    say("== stage failures\n");
    status("create stage", vexlo_stage_create((vexlo_stage**)&handles[STAGE]));
    status("create drawing stage", vexlo_drawing_stage_create((vexlo_drawing_stage**)&handles[DRAWING]));
    status("create cost property", vexlo_cost_property_create("die", 3, 1.5, (vexlo_cost_property**)&handles[PROPERTY]));
    status("create cost driver", vexlo_cost_driver_enum_create(2.0, "deep draw", 9, (vexlo_cost_driver_enum**)&handles[DRIVER]));
    failureRows(stageFailureCases, COUNT(stageFailureCases));
    status("destroy stage", vexlo_stage_destroy(theStage()));
    status("destroy drawing stage", vexlo_drawing_stage_destroy(theDrawing()));
    status("release cost property", vexlo_cost_property_release(theProperty()));
    status("release cost driver", vexlo_cost_driver_enum_release(theDriver()));
}
#endif

/* ---- The two-call idiom at its edges, over every text and list getter: the exact capacity
   (no NUL), capacity 0 (nothing written), a null buffer with a capacity, no size pointer;
   a list one short (nothing written), exact (nothing past its end), a null buffer with a
   capacity and no count pointer. */

typedef int32_t (*TextGetter)(const void* handle, char* buffer, size_t capacity, size_t* size);
typedef int32_t (*ListGetter)(const void* handle, void* values, size_t capacity, size_t* count);

static int allCanary(const void* bytes, size_t size)
{
    const unsigned char* p = (const unsigned char*)bytes;
    size_t i;
    for (i = 0; i < size; ++i)
        if (p[i] != CANARY)
            return 0;
    return 1;
}

/* A build stamp's text changes from build to build (its size with the day): with `shown`
   0 the sizes show as whether they are the query's, and the bytes as whether they are all
   printable. */
static void textEdges(const char* label, TextGetter get, const void* handle, int shown)
{
    char buffer[256];
    size_t size = UNSET_SIZE, exact = UNSET_SIZE, zero = UNSET_SIZE, nullSize = UNSET_SIZE, more, i;
    int32_t exactStatus, moreStatus, zeroStatus, nullBuffer, noSize;
    int fits, printable = 1;
    get(handle, NULL, 0, &size);
    fits = size < 200;
    memset(buffer, CANARY, sizeof buffer);
    exactStatus = get(handle, buffer, fits ? size : 0, &exact);
    if (shown) {
        say("%s: size %u; exact status %d size %u ", label, (unsigned)size, (int)exactStatus, (unsigned)exact);
        bytes(buffer, fits ? size : 0);
    } else {
        for (i = 0; fits && i < size; ++i)
            printable &= buffer[i] >= 0x20 && buffer[i] < 0x7f;
        say("%s: exact status %d size %s %s", label, (int)exactStatus, exact == size ? "as queried" : "other",
            printable ? "printable" : "not printable");
    }
    say(" %s", fits && allCanary(buffer + size, sizeof buffer - size) ? "nothing after" : "written after");
    memset(buffer, CANARY, sizeof buffer);
    more = UNSET_SIZE;
    moreStatus = get(handle, buffer, fits ? size + 1 : 0, &more);
    say("; one more status %d %s %s", (int)moreStatus, fits && buffer[size] == '\0' ? "nul" : "no-nul",
        fits && allCanary(buffer + size + 1, sizeof buffer - size - 1) ? "nothing after" : "written after");
    memset(buffer, CANARY, sizeof buffer);
    more = UNSET_SIZE;
    moreStatus = get(handle, buffer, fits && size > 0 ? size - 1 : 0, &more);
    if (shown)
        say("; one short status %d size %u", (int)moreStatus, (unsigned)more);
    else
        say("; one short status %d size %s", (int)moreStatus, more == size ? "as queried" : "other");
    say(" %s", allCanary(buffer, sizeof buffer) ? "untouched" : "written");
    memset(buffer, CANARY, sizeof buffer);
    zeroStatus = get(handle, buffer, 0, &zero);
    nullBuffer = get(handle, NULL, 4, &nullSize);
    noSize = get(handle, buffer, sizeof buffer, NULL);
    if (shown)
        say("; capacity 0 status %d size %u", (int)zeroStatus, (unsigned)zero);
    else
        say("; capacity 0 status %d size %s", (int)zeroStatus, zero == size ? "as queried" : "other");
    say(" %s; null buffer status %d; no size status %d\n", allCanary(buffer, sizeof buffer) ? "untouched" : "written",
        (int)nullBuffer, (int)noSize);
}

/* The list's elements show in the transcript where the other cases read them; here, where
   the calls wrote. */
static void listEdges(const char* label, ListGetter get, const void* handle, size_t element)
{
    unsigned char values[512];
    size_t count = UNSET_SIZE, shortCount = UNSET_SIZE, exact = UNSET_SIZE, nullCount = UNSET_SIZE;
    int32_t query = get(handle, NULL, 0, &count), shortStatus = VEXLO_OK, exactStatus = VEXLO_OK, nullBuffer, noCount;
    int fits = query == VEXLO_OK && count > 0 && count * element < sizeof values;
    const char* shortWrite = "";
    const char* exactWrite = "";
    const char* exactAfter = "";
    if (fits) {
        memset(values, CANARY, sizeof values);
        shortStatus = get(handle, values, count - 1, &shortCount);
        shortWrite = allCanary(values, sizeof values) ? " untouched" : " written";
        exactStatus = get(handle, values, count, &exact);
        exactWrite = allCanary(values, count * element) ? " not written" : " written";
        exactAfter = allCanary(values + count * element, sizeof values - count * element) ? ", nothing after" : ", written after";
    }
    nullBuffer = get(handle, NULL, 1, &nullCount);
    noCount = get(handle, values, sizeof values / element, NULL);
    say("%s: status %d count %u; one short status %d count %u%s; exact status %d count %u%s%s; null buffer status %d; "
        "no count status %d\n", label, (int)query, (unsigned)count, (int)shortStatus, (unsigned)shortCount, shortWrite,
        (int)exactStatus, (unsigned)exact, exactWrite, exactAfter, (int)nullBuffer, (int)noCount);
}

#define TEXT_GETTER(name, fn, type) \
    static int32_t text_##name(const void* h, char* b, size_t c, size_t* s) { return fn((const type*)h, b, c, s); }
#define LIST_GETTER(name, fn, type, element) \
    static int32_t list_##name(const void* h, void* v, size_t c, size_t* n) { return fn((const type*)h, (element*)v, c, n); }
TEXT_GETTER(line_name, vexlo_line_feature_name, vexlo_line_feature)
TEXT_GETTER(line_print, vexlo_line_feature_print, vexlo_line_feature)
TEXT_GETTER(patch_name, vexlo_patch_feature_name, vexlo_patch_feature)
TEXT_GETTER(patch_print, vexlo_patch_feature_print, vexlo_patch_feature)
TEXT_GETTER(version_program_name, vexlo_version_data_program_name, vexlo_version_data)
TEXT_GETTER(version_current_package, vexlo_version_data_current_package, vexlo_version_data)
TEXT_GETTER(version_revision, vexlo_version_data_revision, vexlo_version_data)
TEXT_GETTER(version_compile_date, vexlo_version_data_compile_date, vexlo_version_data)
TEXT_GETTER(version_compile_time, vexlo_version_data_compile_time, vexlo_version_data)
LIST_GETTER(line_ids, vexlo_line_feature_included_feature_ids, vexlo_line_feature, int32_t)
LIST_GETTER(line_units, vexlo_line_feature_processing_units, vexlo_line_feature, VEXLOR_PROCESSUNIT)
LIST_GETTER(line_direction, vexlo_line_feature_processing_direction, vexlo_line_feature, double)
LIST_GETTER(line_bbox, vexlo_line_feature_bbox, vexlo_line_feature, double)
LIST_GETTER(patch_ids, vexlo_patch_feature_included_feature_ids, vexlo_patch_feature, int32_t)
LIST_GETTER(patch_trim_curves, vexlo_patch_feature_included_trim_curves, vexlo_patch_feature, int32_t)
LIST_GETTER(patch_units, vexlo_patch_feature_processing_units, vexlo_patch_feature, VEXLOR_PROCESSUNIT)
LIST_GETTER(patch_direction, vexlo_patch_feature_processing_direction, vexlo_patch_feature, double)
LIST_GETTER(patch_bbox, vexlo_patch_feature_bbox, vexlo_patch_feature, double)

/* Texts with an embedded NUL and bytes above 127, as any host may pass them. */
static const char nameBytes[] = "Tr\xC3\xA4ger\0 7\xFF";
#define NAME_SIZE (sizeof nameBytes - 1)
static const char otherBytes[] = "\x01zweiter\0Name";
#define OTHER_SIZE (sizeof otherBytes - 1)
static char unitText0[] = "u0";
static VEXLOR_PROCESSUNIT someUnits[3] = {
    {11, 12, 13, unitText0, 14, 15, 16}, {21, 22, 23, NULL, 24, 25, 26}, {31, 32, 33, unitText0, 34, 35, 36}};
static const int32_t someIds[] = {-5, 2147483647, 0, 77, -2147483647 - 1};
static const double someValues[] = {0.25, -0.5, 1.0, 6.0, -1e300, 1e-300};

static void twoCallEdges(void)
{
    say("== two-call idiom\n");
    createQtFreeHandles();
    status("fill line name", vexlo_line_feature_set_name(theLine(), nameBytes, NAME_SIZE));
    status("fill line ids", vexlo_line_feature_set_included_feature_ids(theLine(), someIds, COUNT(someIds)));
    status("fill line units", vexlo_line_feature_set_processing_units(theLine(), someUnits, COUNT(someUnits)));
    status("fill line direction", vexlo_line_feature_set_processing_direction(theLine(), someValues, COUNT(someValues)));
    status("fill line bbox", vexlo_line_feature_set_bbox(theLine(), someValues, 4));
    status("fill patch name", vexlo_patch_feature_set_name(thePatch(), otherBytes, OTHER_SIZE));
    status("fill patch ids", vexlo_patch_feature_set_included_feature_ids(thePatch(), someIds, 3));
    status("fill patch units", vexlo_patch_feature_set_processing_units(thePatch(), someUnits, 2));
    status("fill patch direction", vexlo_patch_feature_set_processing_direction(thePatch(), someValues, 5));
    status("fill patch bbox", vexlo_patch_feature_set_bbox(thePatch(), someValues + 1, 2));
    textEdges("line name", text_line_name, theLine(), 1);
    textEdges("line print", text_line_print, theLine(), 1);
    textEdges("patch name", text_patch_name, thePatch(), 1);
    textEdges("patch print", text_patch_print, thePatch(), 1);
    textEdges("program name", text_version_program_name, theVersion(), 1);
    textEdges("current package", text_version_current_package, theVersion(), 1);
    textEdges("revision", text_version_revision, theVersion(), 1);
    textEdges("compile date", text_version_compile_date, theVersion(), 0);
    textEdges("compile time", text_version_compile_time, theVersion(), 0);
    listEdges("line ids", list_line_ids, theLine(), sizeof(int32_t));
    listEdges("line units", list_line_units, theLine(), sizeof(VEXLOR_PROCESSUNIT));
    listEdges("line direction", list_line_direction, theLine(), sizeof(double));
    listEdges("line bbox", list_line_bbox, theLine(), sizeof(double));
    listEdges("patch ids", list_patch_ids, thePatch(), sizeof(int32_t));
    listEdges("patch trim curves", list_patch_trim_curves, thePatch(), sizeof(int32_t));
    listEdges("patch units", list_patch_units, thePatch(), sizeof(VEXLOR_PROCESSUNIT));
    listEdges("patch direction", list_patch_direction, thePatch(), sizeof(double));
    listEdges("patch bbox", list_patch_bbox, thePatch(), sizeof(double));
    destroyQtFreeHandles();
}

/* ---- Features: every member after each setter, from a full feature ------------------------ */

static void lineSnapshot(const char* label, const vexlo_line_feature* line)
{
    char l[128];
#define MEMBER(what) (snprintf(l, sizeof l, "%s %s", label, what), l)
    TEXT(MEMBER("name"), vexlo_line_feature_name, line);
    INT(MEMBER("type"), vexlo_line_feature_type, line);
    INT(MEMBER("fid"), vexlo_line_feature_fid, line);
    INT(MEMBER("tip group"), vexlo_line_feature_tip_group, line);
    INT(MEMBER("cutable"), vexlo_line_feature_cutable_from_z, line);
    DOUBLE(MEMBER("area"), vexlo_line_feature_area, line);
    DOUBLE(MEMBER("length"), vexlo_line_feature_length, line);
    INTS(MEMBER("ids"), vexlo_line_feature_included_feature_ids, line);
    UNITS(MEMBER("units"), vexlo_line_feature_processing_units, line);
    DOUBLES(MEMBER("direction"), vexlo_line_feature_processing_direction, line);
    DOUBLES(MEMBER("bbox"), vexlo_line_feature_bbox, line);
}

static void patchSnapshot(const char* label, const vexlo_patch_feature* patch)
{
    char l[128];
    TEXT(MEMBER("name"), vexlo_patch_feature_name, patch);
    INT(MEMBER("type"), vexlo_patch_feature_type, patch);
    INT(MEMBER("fid"), vexlo_patch_feature_fid, patch);
    INT(MEMBER("tip group"), vexlo_patch_feature_tip_group, patch);
    DOUBLE(MEMBER("area"), vexlo_patch_feature_area, patch);
    DOUBLE(MEMBER("cut length"), vexlo_patch_feature_cut_length, patch);
    DOUBLE(MEMBER("form length"), vexlo_patch_feature_form_length, patch);
    INTS(MEMBER("ids"), vexlo_patch_feature_included_feature_ids, patch);
    INTS(MEMBER("trim curves"), vexlo_patch_feature_included_trim_curves, patch);
    UNITS(MEMBER("units"), vexlo_patch_feature_processing_units, patch);
    DOUBLES(MEMBER("direction"), vexlo_patch_feature_processing_direction, patch);
    DOUBLES(MEMBER("bbox"), vexlo_patch_feature_bbox, patch);
#undef MEMBER
}

/* The first failure of a run of calls, or success. */
#define FIRST(call)                  \
    do {                             \
        int32_t s_ = (call);         \
        if (first == VEXLO_OK)       \
            first = s_;              \
    } while (0)

static const double fullBBox[] = {1.5, -2.5};

/* A feature with every member a value of its own. */
static vexlo_line_feature* fullLine(void)
{
    vexlo_line_feature* line = NULL;
    int32_t first = VEXLO_OK;
    FIRST(vexlo_line_feature_create(&line));
    FIRST(vexlo_line_feature_set_name(line, nameBytes, NAME_SIZE));
    FIRST(vexlo_line_feature_set_type(line, -1234567));
    FIRST(vexlo_line_feature_set_fid(line, -40213));
    FIRST(vexlo_line_feature_set_cutable_from_z(line, 0));
    FIRST(vexlo_line_feature_set_area(line, -7.75));
    FIRST(vexlo_line_feature_set_length(line, 1234.5));
    FIRST(vexlo_line_feature_set_included_feature_ids(line, someIds, COUNT(someIds)));
    FIRST(vexlo_line_feature_set_processing_units(line, someUnits, COUNT(someUnits)));
    FIRST(vexlo_line_feature_set_processing_direction(line, someValues, COUNT(someValues)));
    FIRST(vexlo_line_feature_set_bbox(line, fullBBox, 2));
    status("full line", first);
    return line;
}

static vexlo_patch_feature* fullPatch(void)
{
    vexlo_patch_feature* patch = NULL;
    int32_t first = VEXLO_OK;
    FIRST(vexlo_patch_feature_create(&patch));
    FIRST(vexlo_patch_feature_set_name(patch, nameBytes, NAME_SIZE));
    FIRST(vexlo_patch_feature_set_type(patch, -1234567));
    FIRST(vexlo_patch_feature_set_fid(patch, -40213));
    FIRST(vexlo_patch_feature_set_area(patch, -7.75));
    FIRST(vexlo_patch_feature_set_cut_length(patch, 1234.5));
    FIRST(vexlo_patch_feature_set_form_length(patch, 88.125));
    FIRST(vexlo_patch_feature_set_included_trim_curves(patch, someIds, COUNT(someIds)));
    FIRST(vexlo_patch_feature_set_processing_units(patch, someUnits, COUNT(someUnits)));
    FIRST(vexlo_patch_feature_set_processing_direction(patch, someValues, COUNT(someValues)));
    FIRST(vexlo_patch_feature_set_bbox(patch, fullBBox, 2));
    status("full patch", first);
    return patch;
}

static const int32_t newIds[] = {9, -9};
static const double newValues[] = {-0.0, 3.25, 1.0};
static char unitText1[] = "u1";
static VEXLOR_PROCESSUNIT newUnit = {-1, -2, -3, unitText1, -4, -5, -6};
/* As many values as the full feature holds, and more. */
static const double sixValues[] = {-0.0, 3.25, 1.0, -7.5, 1e-310, 2.0};
static const double nineValues[] = {9.5, -8.5, 7.5, -6.5, 5.5, -4.5, 3.5, -2.5, 1.5};

#define LINE_SETTER(name, call) static int32_t line_##name(vexlo_line_feature* f) { return call; }
#define PATCH_SETTER(name, call) static int32_t patch_##name(vexlo_patch_feature* f) { return call; }
LINE_SETTER(name, vexlo_line_feature_set_name(f, otherBytes, OTHER_SIZE))
PATCH_SETTER(name, vexlo_patch_feature_set_name(f, otherBytes, OTHER_SIZE))
LINE_SETTER(empty_name, vexlo_line_feature_set_name(f, NULL, 0))
PATCH_SETTER(empty_name, vexlo_patch_feature_set_name(f, NULL, 0))
LINE_SETTER(type, vexlo_line_feature_set_type(f, 2147483647))
PATCH_SETTER(type, vexlo_patch_feature_set_type(f, 2147483647))
LINE_SETTER(fid, vexlo_line_feature_set_fid(f, -2147483647 - 1))
PATCH_SETTER(fid, vexlo_patch_feature_set_fid(f, -2147483647 - 1))
LINE_SETTER(area, vexlo_line_feature_set_area(f, -0.0))
PATCH_SETTER(area, vexlo_patch_feature_set_area(f, -0.0))
LINE_SETTER(length, vexlo_line_feature_set_length(f, 1e300))
PATCH_SETTER(length, vexlo_patch_feature_set_cut_length(f, 1e300))
PATCH_SETTER(form_length, vexlo_patch_feature_set_form_length(f, -3.5))
LINE_SETTER(cutable, vexlo_line_feature_set_cutable_from_z(f, 42))
LINE_SETTER(ids, vexlo_line_feature_set_included_feature_ids(f, newIds, 2))
PATCH_SETTER(ids, vexlo_patch_feature_set_included_feature_ids(f, newIds, 2))
PATCH_SETTER(trim_curves, vexlo_patch_feature_set_included_trim_curves(f, newIds, 2))
LINE_SETTER(no_ids, vexlo_line_feature_set_included_feature_ids(f, NULL, 0))
PATCH_SETTER(no_ids, vexlo_patch_feature_set_included_feature_ids(f, NULL, 0))
LINE_SETTER(units, vexlo_line_feature_set_processing_units(f, &newUnit, 1))
PATCH_SETTER(units, vexlo_patch_feature_set_processing_units(f, &newUnit, 1))
LINE_SETTER(add_unit, vexlo_line_feature_add_processing_unit(f, &newUnit))
PATCH_SETTER(add_unit, vexlo_patch_feature_add_processing_unit(f, &newUnit))
LINE_SETTER(direction, vexlo_line_feature_set_processing_direction(f, newValues, 3))
PATCH_SETTER(direction, vexlo_patch_feature_set_processing_direction(f, newValues, 3))
LINE_SETTER(six_direction, vexlo_line_feature_set_processing_direction(f, sixValues, 6))
PATCH_SETTER(six_direction, vexlo_patch_feature_set_processing_direction(f, sixValues, 6))
LINE_SETTER(no_direction, vexlo_line_feature_set_processing_direction(f, NULL, 0))
PATCH_SETTER(no_direction, vexlo_patch_feature_set_processing_direction(f, NULL, 0))
LINE_SETTER(nine_direction, vexlo_line_feature_set_processing_direction(f, nineValues, 9))
PATCH_SETTER(nine_direction, vexlo_patch_feature_set_processing_direction(f, nineValues, 9))
LINE_SETTER(bbox, vexlo_line_feature_set_bbox(f, newValues, 3))
PATCH_SETTER(bbox, vexlo_patch_feature_set_bbox(f, newValues, 3))
LINE_SETTER(init, vexlo_line_feature_init(f))
/* Bad input: the feature keeps every value. */
LINE_SETTER(null_name, vexlo_line_feature_set_name(f, NULL, 3))
PATCH_SETTER(null_name, vexlo_patch_feature_set_name(f, NULL, 3))
LINE_SETTER(null_ids, vexlo_line_feature_set_included_feature_ids(f, NULL, 2))
PATCH_SETTER(null_ids, vexlo_patch_feature_set_included_feature_ids(f, NULL, 2))
LINE_SETTER(huge_direction, vexlo_line_feature_set_processing_direction(f, newValues, (size_t)-1 / 4))
PATCH_SETTER(huge_direction, vexlo_patch_feature_set_processing_direction(f, newValues, (size_t)-1 / 4))
LINE_SETTER(null_unit, vexlo_line_feature_add_processing_unit(f, NULL))
PATCH_SETTER(null_unit, vexlo_patch_feature_add_processing_unit(f, NULL))

typedef struct
{
    const char* name;
    int32_t (*line)(vexlo_line_feature*);
    int32_t (*patch)(vexlo_patch_feature*);
} SetterCase;

static const SetterCase setterCases[] = {
    {"name with NUL and high bytes", line_name, patch_name},
    {"empty name from null", line_empty_name, patch_empty_name},
    {"type", line_type, patch_type},
    {"fid", line_fid, patch_fid},
    {"area -0.0", line_area, patch_area},
    {"length, cut length", line_length, patch_length},
    {"form length", NULL, patch_form_length},
    {"cutable from z", line_cutable, NULL},
    {"included ids", line_ids, patch_ids},
    {"included trim curves", NULL, patch_trim_curves},
    {"no ids from null", line_no_ids, patch_no_ids},
    {"units", line_units, patch_units},
    {"add unit", line_add_unit, patch_add_unit},
    {"direction", line_direction, patch_direction},
    {"direction of as many values", line_six_direction, patch_six_direction},
    {"no direction from null", line_no_direction, patch_no_direction},
    {"direction of more values", line_nine_direction, patch_nine_direction},
    {"bounding box", line_bbox, patch_bbox},
    {"init", line_init, NULL},
    {"null name of 3 bytes", line_null_name, patch_null_name},
    {"null ids of 2", line_null_ids, patch_null_ids},
    {"direction longer than memory", line_huge_direction, patch_huge_direction},
    {"null unit", line_null_unit, patch_null_unit},
};

static void featureSetters(void)
{
    size_t i;
    say("== feature setters\n");
    for (i = 0; i < COUNT(setterCases); ++i) {
        const SetterCase* c = &setterCases[i];
        say("-- %s\n", c->name);
        if (c->line) {
            vexlo_line_feature* line = fullLine();
            status("line", c->line(line));
            lineSnapshot("line", line);
            status("destroy line", vexlo_line_feature_destroy(line));
        }
        if (c->patch) {
            vexlo_patch_feature* patch = fullPatch();
            status("patch", c->patch(patch));
            patchSnapshot("patch", patch);
            status("destroy patch", vexlo_patch_feature_destroy(patch));
        }
    }
}

/* ---- Features: constructors, copies, assignment, equality and print ------------------------ */

static void featureObjects(void)
{
    vexlo_line_feature *line = NULL, *lineCopy = NULL, *named = NULL;
    vexlo_patch_feature *patch = NULL, *patchCopy = NULL;
    int32_t flag;

    say("== feature objects\n");
    status("line defaults", vexlo_line_feature_create(&line));
    lineSnapshot("line defaults", line);
    status("patch defaults", vexlo_patch_feature_create(&patch));
    patchSnapshot("patch defaults", patch);
    status("destroy line", vexlo_line_feature_destroy(line));
    status("destroy patch", vexlo_patch_feature_destroy(patch));

    status("line with values", vexlo_line_feature_create_with_values(100.25, "L1", 2, 9, &named));
    lineSnapshot("line with values", named);
    TEXT("line with values print", vexlo_line_feature_print, named);
    status("line with values print information", vexlo_line_feature_print_information(named));

    line = fullLine();
    status("line copy", vexlo_line_feature_copy(line, &lineCopy));
    lineSnapshot("line copy", lineCopy);
    FLAG("equal copies", vexlo_line_feature_equal(line, lineCopy, &flag));
    FLAG("equal to one of other values", vexlo_line_feature_equal(line, named, &flag));
    status("assign", vexlo_line_feature_assign(named, line));
    lineSnapshot("assigned", named);
    status("assign to itself", vexlo_line_feature_assign(named, named));
    lineSnapshot("assigned to itself", named);
    status("destroy line", vexlo_line_feature_destroy(line));
    status("destroy line copy", vexlo_line_feature_destroy(lineCopy));
    status("destroy line with values", vexlo_line_feature_destroy(named));

    patch = fullPatch();
    status("patch copy", vexlo_patch_feature_copy(patch, &patchCopy));
    patchSnapshot("patch copy", patchCopy);
    FLAG("patch equal", vexlo_patch_feature_equal(patch, patchCopy, &flag));
    FLAG("patch not equal", vexlo_patch_feature_not_equal(patch, patchCopy, &flag));
    status("patch copy fid", vexlo_patch_feature_set_fid(patchCopy, 8));
    FLAG("patch equal after a new fid", vexlo_patch_feature_equal(patch, patchCopy, &flag));
    FLAG("patch not equal after a new fid", vexlo_patch_feature_not_equal(patch, patchCopy, &flag));
    status("patch copy name", vexlo_patch_feature_set_name(patchCopy, "P7", 2));
    status("patch copy type", vexlo_patch_feature_set_type(patchCopy, 2));
    status("patch copy area", vexlo_patch_feature_set_area(patchCopy, 3.5));
    status("patch copy cut length", vexlo_patch_feature_set_cut_length(patchCopy, 10));
    status("patch copy form length", vexlo_patch_feature_set_form_length(patchCopy, 2.25));
    TEXT("patch copy print", vexlo_patch_feature_print, patchCopy);
    status("patch copy print information", vexlo_patch_feature_print_information(patchCopy));
    status("patch assign", vexlo_patch_feature_assign(patchCopy, patch));
    patchSnapshot("patch assigned", patchCopy);
    status("destroy patch", vexlo_patch_feature_destroy(patch));
    status("destroy patch copy", vexlo_patch_feature_destroy(patchCopy));
}

/* ---- Records: read into features, written from full ones ---------------------------------- */

static char recordName[] = "Tr\xC3\xA4ger 7";
static int32_t recordIds[] = {3, -4, 5};
static double recordLineDirection[] = {0.5, -1.5, 1.0};
static double recordPatchDirection[] = {7.5, 8.5};
static double recordBBox[] = {-1.0, 2.0, -3.0, 4.0};

static VEXLOR_FEATURE inputRecord(void)
{
    VEXLOR_FEATURE r;
    memset(&r, 0, sizeof r);
    r.fid = 901;
    r.name = recordName;
    r.name2 = NULL;
    r.type = 902;
    r.tipGroup = 903;
    r.numIncludedFeatureIds = COUNT(recordIds);
    r.includedFeatureIds = recordIds;
    r.numProcessingUnits = COUNT(someUnits);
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
    r.bBox = recordBBox;
    return r;
}

/* What record() does not show: the names' bytes past an embedded NUL (`nameSize` of them
   and the NUL), and which buffers are the record's own, apart from the input's and from each
   other. */
static void recordBuffers(const char* label, const VEXLOR_FEATURE* r, size_t nameSize)
{
    uint32_t i;
    int fresh = 1;
    for (i = 0; r->processingUnits && i < r->numProcessingUnits && i < COUNT(someUnits); ++i)
        fresh &= r->processingUnits[i].text != someUnits[i].text && r->processingUnits[i].text != NULL;
    say("%s: name ", label);
    if (r->name) bytes(r->name, nameSize + 1); else say("null");
    say(" name2 ");
    if (r->name2) bytes(r->name2, nameSize + 1); else say("null");
    say(" %s; unit texts %s; line direction %s\n", r->name && r->name == r->name2 ? "one" : "apart",
        fresh ? "fresh" : "not fresh",
        !r->lineDirection ? "null" : r->lineDirection == r->patchDirection ? "shared" : "apart");
}

static void records(void)
{
    VEXLOR_FEATURE in = inputRecord(), out, before;
    vexlo_line_feature* line = NULL;
    vexlo_patch_feature* patch = NULL;

    say("== records\n");
    status("line from record", vexlo_line_feature_create_from_record(&in, &line));
    lineSnapshot("line from record", line);
    status("destroy line", vexlo_line_feature_destroy(line));
    status("patch from record", vexlo_patch_feature_create_from_record(&in, &patch));
    patchSnapshot("patch from record", patch);
    status("destroy patch", vexlo_patch_feature_destroy(patch));

    line = fullLine();
    status("full line from record", vexlo_line_feature_from_record(line, &in));
    lineSnapshot("full line from record", line);
    status("destroy line", vexlo_line_feature_destroy(line));
    patch = fullPatch();
    status("full patch from record", vexlo_patch_feature_from_record(patch, &in));
    patchSnapshot("full patch from record", patch);
    status("destroy patch", vexlo_patch_feature_destroy(patch));

    line = fullLine();
    memset(&out, CANARY, sizeof out);
    status("line to record", vexlo_line_feature_to_record(line, &out));
    record("line record", &out);
    recordBuffers("line record buffers", &out, NAME_SIZE);
    vexlo_record_free_buffers(&out);
    record("freed line record", &out);
    vexlo_record_free_buffers(&out);
    record("freed again", &out);
    vexlo_record_free_buffers(NULL);
    status("line to null record", vexlo_line_feature_to_record(line, NULL));
    status("line from null record", vexlo_line_feature_from_record(line, NULL));
    status("line from record, null", vexlo_line_feature_create_from_record(NULL, &line));
    status("destroy line", vexlo_line_feature_destroy(line));

    patch = fullPatch();
    memset(&out, CANARY, sizeof out);
    status("patch to record", vexlo_patch_feature_to_record(patch, &out));
    record("patch record", &out);
    recordBuffers("patch record buffers", &out, NAME_SIZE);
    vexlo_record_free_buffers(&out);
    memset(&out, CANARY, sizeof out);
    before = out;
    status("create line", vexlo_line_feature_create(&line));
    status("line as patch to record", vexlo_patch_feature_to_record((vexlo_patch_feature*)line, &out));
    say("record after the refused call: %s\n", memcmp(&out, &before, sizeof out) == 0 ? "unchanged" : "changed");
    status("patch from record, null", vexlo_patch_feature_create_from_record(NULL, &patch));
    status("destroy line", vexlo_line_feature_destroy(line));
    status("destroy patch", vexlo_patch_feature_destroy(patch));
}

/* ---- Display state: the constructor's order, each setter, copies ------------------------- */

static void displaySnapshot(const char* label, const vexlo_display_state* d)
{
    int32_t v[13];
    size_t i;
    int32_t s[13];
    for (i = 0; i < 13; ++i)
        v[i] = UNSET_INT;
    s[0] = vexlo_display_state_is_display_press_direction(d, &v[0]);
    s[1] = vexlo_display_state_is_display_press_origin(d, &v[1]);
    s[2] = vexlo_display_state_is_display_cam_directions(d, &v[2]);
    s[3] = vexlo_display_state_is_display_process_flow_direction_x(d, &v[3]);
    s[4] = vexlo_display_state_is_display_features(d, &v[4]);
    s[5] = vexlo_display_state_show_press_dir(d, &v[5]);
    s[6] = vexlo_display_state_show_press_origin(d, &v[6]);
    s[7] = vexlo_display_state_show_process_dir(d, &v[7]);
    s[8] = vexlo_display_state_show_cam_dir(d, &v[8]);
    s[9] = vexlo_display_state_show_features(d, &v[9]);
    s[10] = vexlo_display_state_display_all_ops(d, &v[10]);
    s[11] = vexlo_display_state_colour_style(d, &v[11]);
    s[12] = vexlo_display_state_label_show(d, &v[12]);
    say("%s: is", label);
    for (i = 0; i < 13; ++i)
        say(i == 5 ? "; values %d/%d" : " %d/%d", (int)s[i], (int)v[i]);
    say("\n");
}

static void displayValues(void)
{
    vexlo_display_state *d = NULL, *copy = NULL;
    say("== display state values\n");
    /* Constructor order: press direction, press origin, cam directions, flow direction,
       features, all operations, colour style, labels. */
    status("create", vexlo_display_state_create(11, 12, 13, 1, 14, 15, 16, 17, &d));
    displaySnapshot("created", d);
    status("set press direction 5", vexlo_display_state_set_display_press_direction(d, 5));
    displaySnapshot("press direction", d);
    status("set press origin 0", vexlo_display_state_set_display_press_origin(d, 0));
    displaySnapshot("press origin", d);
    status("set cam directions 1", vexlo_display_state_set_display_cam_directions(d, 1));
    displaySnapshot("cam directions", d);
    status("set features -1", vexlo_display_state_set_display_features(d, -1));
    displaySnapshot("features", d);
    status("set all ops 0", vexlo_display_state_set_display_all_ops(d, 0));
    displaySnapshot("all ops", d);
    status("set colour style 1", vexlo_display_state_set_colour_style(d, 1));
    displaySnapshot("colour style", d);
    status("set labels 0", vexlo_display_state_set_label_enabled(d, 0));
    displaySnapshot("labels", d);
    status("show flow 1", vexlo_display_state_set_display_process_flow_direction(d, 1, 1));
    displaySnapshot("flow shown", d);
    status("hide flow 1", vexlo_display_state_set_display_process_flow_direction(d, 1, 0));
    displaySnapshot("flow hidden", d);
    status("copy", vexlo_display_state_copy(d, &copy));
    displaySnapshot("copy", copy);
    status("destroy copy", vexlo_display_state_destroy(copy));
    status("create other", vexlo_display_state_create(-1, -2, -3, -4, -5, -6, -7, -8, &copy));
    status("assign", vexlo_display_state_assign(d, copy));
    displaySnapshot("assigned", d);
    status("destroy other", vexlo_display_state_destroy(copy));
    status("destroy", vexlo_display_state_destroy(d));
}

/* ---- Flags: any nonzero flag is true, whatever its sign or size --------------------------- */

typedef struct
{
    const char* name;
    int kind;
    int32_t (*set)(void* h, int32_t flag);
    int32_t (*get)(const void* h, int32_t* out);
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

static void flags(void)
{
    static const FlagCase cases[] = {
        {"line cutable from z", LINE, flag_set_cutable, flag_get_cutable},
        {"press direction", DISPLAY, flag_set_press_direction, flag_get_press_direction},
        {"press origin", DISPLAY, flag_set_press_origin, flag_get_press_origin},
        {"cam directions", DISPLAY, flag_set_cam_directions, flag_get_cam_directions},
        {"features", DISPLAY, flag_set_features, flag_get_features},
        {"all operations", DISPLAY, flag_set_all_ops, flag_get_all_ops},
        {"colour style", DISPLAY, flag_set_colour_style, flag_get_colour_style},
        {"labels", DISPLAY, flag_set_label_enabled, flag_get_label_enabled},
        {"process flow direction", DISPLAY, flag_set_flow, flag_get_flow},
    };
    static const int32_t values[] = {0, 1, -1, 2, 0x100, 2147483647, -2147483647 - 1};
    size_t i, j;
    say("== flags\n");
    createQtFreeHandles();
    for (i = 0; i < COUNT(cases); ++i) {
        const FlagCase* c = &cases[i];
        void* h = handles[c->kind];
        say("%s:", c->name);
        /* Each flag set from the other state. */
        for (j = 0; j < COUNT(values); ++j) {
            int32_t got = UNSET_INT;
            int32_t s1 = c->set(h, values[j] != 0 ? 0 : 1), s2 = c->set(h, values[j]), s3 = c->get(h, &got);
            say(" %ld->%d", (long)values[j], (int)got);
            if (s1 != VEXLO_OK || s2 != VEXLO_OK || s3 != VEXLO_OK)
                say(" (status %d %d %d)", (int)s1, (int)s2, (int)s3);
        }
        say("\n");
    }
    destroyQtFreeHandles();
}

/* ---- Version data: copies show the build stamps of the original -------------------------- */

static void sameText(const char* label, TextGetter get, const void* a, const void* b)
{
    char x[64], y[64];
    size_t xs = UNSET_SIZE, ys = UNSET_SIZE;
    int32_t sx, sy;
    memset(x, CANARY, sizeof x);
    memset(y, CANARY, sizeof y);
    sx = get(a, x, sizeof x, &xs);
    sy = get(b, y, sizeof y, &ys);
    say("%s: status %d/%d %s\n", label, (int)sx, (int)sy,
        xs == ys && xs < sizeof x && memcmp(x, y, xs + 1) == 0 ? "same" : "different");
}

static void versionCopies(void)
{
    vexlo_version_data *v = NULL, *copy = NULL, *assigned = NULL;
    say("== version data copies\n");
    status("create into null", vexlo_version_data_create(NULL));
    status("create", vexlo_version_data_create(&v));
    say("last error after a success: %d \"%s\"\n", (int)vexlo_last_error_status(), vexlo_last_error());
    status("copy", vexlo_version_data_copy(v, &copy));
    sameText("copied compile time", text_version_compile_time, v, copy);
    sameText("copied compile date", text_version_compile_date, v, copy);
    status("create other", vexlo_version_data_create(&assigned));
    status("assign", vexlo_version_data_assign(assigned, v));
    sameText("assigned compile date", text_version_compile_date, v, assigned);
    sameText("assigned program name", text_version_program_name, v, assigned);
    status("destroy", vexlo_version_data_destroy(v));
    status("destroy copy", vexlo_version_data_destroy(copy));
    status("destroy other", vexlo_version_data_destroy(assigned));
}

#ifndef VEXLO_HOST_QT_FREE
/* ---- Stages: the two-call idiom at its edges over their texts and lists ------------------ */

TEXT_GETTER(property_name, vexlo_cost_property_name, vexlo_cost_property)
TEXT_GETTER(driver_string, vexlo_cost_driver_enum_string, vexlo_cost_driver_enum)
TEXT_GETTER(stage_label, vexlo_stage_label, vexlo_stage)
TEXT_GETTER(stage_type_string, vexlo_stage_type_string, vexlo_stage)
TEXT_GETTER(stage_description, vexlo_stage_description, vexlo_stage)
/* The drawing type is asked of the stage afresh: the handle is not const. */
static int32_t text_drawing_type_string(const void* h, char* b, size_t c, size_t* s)
{
    return vexlo_drawing_stage_drawing_type_string((vexlo_drawing_stage*)h, b, c, s);
}
LIST_GETTER(stage_tipping, vexlo_stage_tipping_vector, vexlo_stage, double)

static void stageTwoCallEdges(void)
{
    say("== stage two-call idiom\n");
    status("create stage", vexlo_stage_create((vexlo_stage**)&handles[STAGE]));
    status("create drawing stage", vexlo_drawing_stage_create((vexlo_drawing_stage**)&handles[DRAWING]));
    status("create cost property", vexlo_cost_property_create("die", 3, 1.5, (vexlo_cost_property**)&handles[PROPERTY]));
    status("create cost driver", vexlo_cost_driver_enum_create(2.0, "deep draw", 9, (vexlo_cost_driver_enum**)&handles[DRIVER]));
    status("fill label", vexlo_stage_set_label(theStage(), "OP20", 4));
    status("fill type string", vexlo_stage_set_type_string(theStage(), "draw", 4));
    status("fill description", vexlo_stage_set_description(theStage(), nameBytes, NAME_SIZE));
    status("fill drawing type", vexlo_drawing_stage_set_drawing_type(theDrawing(), theDriver()));
    textEdges("property name", text_property_name, theProperty(), 1);
    textEdges("driver string", text_driver_string, theDriver(), 1);
    textEdges("stage label", text_stage_label, theStage(), 1);
    textEdges("stage type string", text_stage_type_string, theStage(), 1);
    textEdges("stage description", text_stage_description, theStage(), 1);
    textEdges("drawing type string", text_drawing_type_string, theDrawing(), 1);
    listEdges("stage tipping vector", list_stage_tipping, theDrawing(), sizeof(double));
    status("destroy stage", vexlo_stage_destroy(theStage()));
    status("destroy drawing stage", vexlo_drawing_stage_destroy(theDrawing()));
    status("release cost property", vexlo_cost_property_release(theProperty()));
    status("release cost driver", vexlo_cost_driver_enum_release(theDriver()));
}

/* ---- Stage labels: the label rule through the interface and on every copy; an empty label
   changes nothing. */
static void stageLabels(void)
{
    static const struct
    {
        const char* label;
        size_t size;
    } cases[] = {{"OP20", 4}, {"OP 20", 5}, {"Trim", 4}, {"A1234", 5}, {"", 0}};
    size_t i;
    say("== stage labels\n");
    for (i = 0; i < COUNT(cases); ++i) {
        vexlo_stage *stage = NULL, *copy = NULL, *labelled = NULL;
        say("-- \"%s\"\n", cases[i].label);
        status("create", vexlo_stage_create(&stage));
        status("set label", vexlo_stage_set_label(stage, cases[i].label, cases[i].size));
        TEXT("stored", vexlo_stage_label, stage);
        status("clone", vexlo_stage_clone(stage, &copy));
        TEXT("cloned", vexlo_stage_label, copy);
        status("create labelled", vexlo_stage_create_labelled(cases[i].label, cases[i].size, &labelled));
        TEXT("labelled", vexlo_stage_label, labelled);
        status("set empty label", vexlo_stage_set_label(labelled, "", 0));
        TEXT("after an empty label", vexlo_stage_label, labelled);
        status("destroy", vexlo_stage_destroy(stage));
        status("destroy clone", vexlo_stage_destroy(copy));
        status("destroy labelled", vexlo_stage_destroy(labelled));
    }
}

/* ---- Stage type keys: each key's type, from a type of 99. */
static void stageTypeKeys(void)
{
    static const struct
    {
        const char* key;
        size_t size;
    } keys[] = {
        {"key_blanking_die", 16}, {"key_blanking", 12}, {"key_cutoff", 10}, {"key_draw_die", 12}, {"key_draw", 8},
        {"key_trim_die", 12}, {"key_trim_pierce", 15}, {"key_trimming_pierce", 19}, {"key_form_die", 12},
        {"key_form", 8}, {"key_flange", 10}, {"key_form_trim_pierce_die", 24}, {"key_form_trim_pierce", 20},
        {"key_flange_trim_pierce_die", 26}, {"key_flange_trim_pierce", 22}, {"key_empty", 9}, {"key_idle", 8},
        {"KEY_DRAW", 8}, {"key_draw ", 9}, {"key_draw\0x", 10},
    };
    size_t i;
    vexlo_stage* stage = NULL;
    say("== stage type keys\n");
    status("create", vexlo_stage_create(&stage));
    for (i = 0; i < COUNT(keys); ++i) {
        int32_t reset = vexlo_stage_set_stage_type(stage, 99), set = vexlo_stage_set_stage_type_key(stage, keys[i].key, keys[i].size);
        int32_t type = UNSET_INT, got = vexlo_stage_stage_type(stage, &type);
        say("key ");
        bytes(keys[i].key, keys[i].size);
        say(": status %d %d %d type %d\n", (int)reset, (int)set, (int)got, (int)type);
    }
    status("destroy", vexlo_stage_destroy(stage));
}

/* ---- Stages: every member ------------------------------------------------------------------ */

static void stageSnapshot(const char* label, const vexlo_stage* stage)
{
    char l[128];
#define MEMBER(what) (snprintf(l, sizeof l, "%s %s", label, what), l)
    TEXT(MEMBER("label"), vexlo_stage_label, stage);
    TEXT(MEMBER("type string"), vexlo_stage_type_string, stage);
    TEXT(MEMBER("description"), vexlo_stage_description, stage);
    INT(MEMBER("id"), vexlo_stage_stage_id, stage);
    INT(MEMBER("type"), vexlo_stage_stage_type, stage);
    INT(MEMBER("cost properties"), vexlo_stage_cost_property_count, stage);
    DOUBLE(MEMBER("tool length"), vexlo_stage_tool_length, stage);
    DOUBLE(MEMBER("tool height"), vexlo_stage_tool_height, stage);
    DOUBLE(MEMBER("tool width"), vexlo_stage_tool_width, stage);
    DOUBLES(MEMBER("tipping"), vexlo_stage_tipping_vector, stage);
    {
        char all[64];
        size_t sizes[8], allSize = UNSET_SIZE, count = UNSET_SIZE, i;
        int32_t s;
        memset(all, CANARY, sizeof all);
        s = vexlo_stage_allowed_operation_types(stage, all, sizeof all, &allSize, sizes, COUNT(sizes), &count);
        say("%s: status %d bytes %u count %u:", MEMBER("operation types"), (int)s, (unsigned)allSize, (unsigned)count);
        for (i = 0; s == VEXLO_OK && i < count && i < COUNT(sizes); ++i)
            say(" %u", (unsigned)sizes[i]);
        say(" ");
        bytes(all, s == VEXLO_OK && allSize < sizeof all ? allSize : 0);
        say("\n");
    }
#undef MEMBER
}

static const char* const operationTypes[] = {"key_draw", "", "Trim\0x"};
static const size_t operationTypeSizes[] = {8, 0, 6};

static void fillStage(vexlo_stage* stage)
{
    const double tipping[] = {0.5, -0.25, 2.0};
    int32_t first = VEXLO_OK;
    FIRST(vexlo_stage_set_label(stage, "OP20", 4));
    FIRST(vexlo_stage_set_stage_id(stage, -17));
    FIRST(vexlo_stage_set_stage_type(stage, 12345));
    FIRST(vexlo_stage_set_type_string(stage, "Ziehen", 6));
    FIRST(vexlo_stage_set_description(stage, nameBytes, NAME_SIZE));
    FIRST(vexlo_stage_set_tool_length(stage, 101.5));
    FIRST(vexlo_stage_set_tool_height(stage, 102.5));
    FIRST(vexlo_stage_set_tool_width(stage, 103.5));
    FIRST(vexlo_stage_set_tipping_vector(stage, tipping, COUNT(tipping)));
    FIRST(vexlo_stage_set_allowed_operation_types(stage, operationTypes, operationTypeSizes, COUNT(operationTypes)));
    status("fill stage", first);
}

static void stageValues(void)
{
    vexlo_stage *stage = NULL, *plain = NULL, *target = NULL, *clone = NULL;
    int32_t flag;
    char bytesBuffer[4];
    size_t sizes[1], bytesSize = UNSET_SIZE, count = UNSET_SIZE;

    say("== stage values\n");
    status("stage defaults", vexlo_stage_create(&plain));
    stageSnapshot("stage defaults", plain);
    status("labelled stage", vexlo_stage_create_labelled("OP20", 4, &stage));
    stageSnapshot("labelled stage", stage);
    fillStage(stage);
    stageSnapshot("filled", stage);
    FLAG("key_draw allowed", vexlo_stage_is_allowed_operation_type(stage, "key_draw", 8, &flag));
    FLAG("Trim\\0x allowed", vexlo_stage_is_allowed_operation_type(stage, "Trim\0x", 6, &flag));
    FLAG("the empty type allowed", vexlo_stage_is_allowed_operation_type(stage, NULL, 0, &flag));
    FLAG("Trim allowed", vexlo_stage_is_allowed_operation_type(stage, "Trim", 4, &flag));
    status("operation types into small buffers",
           vexlo_stage_allowed_operation_types(stage, bytesBuffer, sizeof bytesBuffer, &bytesSize, sizes, 1, &count));
    say("sizes reported: %u %u\n", (unsigned)bytesSize, (unsigned)count);
    status("set operation types, no texts", vexlo_stage_set_allowed_operation_types(stage, NULL, operationTypeSizes, 1));
    status("set operation types, no sizes", vexlo_stage_set_allowed_operation_types(stage, operationTypes, NULL, 1));
    stageSnapshot("after refused calls", stage);

    status("create target", vexlo_stage_create_labelled("Trim", 4, &target));
    status("target type string", vexlo_stage_set_type_string(target, "mine", 4));
    status("copy to", vexlo_stage_copy_to(stage, target));
    stageSnapshot("target", target);
    status("clone", vexlo_stage_clone(stage, &clone));
    stageSnapshot("clone", clone);
    say("clone as drawing stage: %s\n", vexlo_stage_as_drawing_stage(clone) ? "set" : "null");

    status("destroy plain", vexlo_stage_destroy(plain));
    status("destroy", vexlo_stage_destroy(stage));
    status("destroy target", vexlo_stage_destroy(target));
    status("destroy clone", vexlo_stage_destroy(clone));
}

/* ---- Shared cost objects ------------------------------------------------------------------ */

/* A handle's share count, or the failing status. */
static void shares(const char* label, const vexlo_cost_property* a, const vexlo_cost_property* b)
{
    int32_t x = UNSET_INT, y = UNSET_INT, sx = vexlo_cost_property_share_count(a, &x), sy = VEXLO_OK;
    if (b)
        sy = vexlo_cost_property_share_count(b, &y);
    say("%s: shares %d", label, (int)x);
    if (b)
        say(" and %d", (int)y);
    if (sx != VEXLO_OK || sy != VEXLO_OK)
        say(" (status %d %d)", (int)sx, (int)sy);
    say("\n");
}

static void costProperties(void)
{
    vexlo_cost_property *property = NULL, *taken = NULL, *at = NULL, *clone = NULL, *other = NULL;
    vexlo_stage *stage = NULL, *copy = NULL;
    int32_t flag;

    say("== cost properties\n");
    status("create", vexlo_cost_property_create("Werkzeug\0kosten", 15, 12.5, &property));
    TEXT("name", vexlo_cost_property_name, property);
    shares("created", property, NULL);
    status("take", vexlo_cost_property_take(property, &taken));
    shares("taken", property, taken);
    FLAG("taken same", vexlo_cost_property_same(property, taken, &flag));
    status("set value through the other share", vexlo_cost_property_set_value(taken, -3.25));
    DOUBLE("value", vexlo_cost_property_value, property);
    status("set name through the other share", vexlo_cost_property_set_name(taken, "Presse", 6));
    TEXT("name", vexlo_cost_property_name, property);
    status("release the other share", vexlo_cost_property_release(taken));
    shares("released", property, NULL);

    status("create stage", vexlo_stage_create(&stage));
    status("add", vexlo_stage_add_cost_property(stage, property));
    status("add empty", vexlo_stage_add_cost_property(stage, NULL));
    status("add again", vexlo_stage_add_cost_property(stage, property));
    shares("held by the stage twice", property, NULL);
    INT("entries", vexlo_stage_cost_property_count, stage);
    status("entry 0", vexlo_stage_cost_property_at(stage, 0, &at));
    FLAG("entry 0 same", vexlo_cost_property_same(at, property, &flag));
    shares("with the entry's handle", property, NULL);
    status("release entry 0", vexlo_cost_property_release(at));
    at = (vexlo_cost_property*)&flag;
    status("entry 1", vexlo_stage_cost_property_at(stage, 1, &at));
    say("entry 1: %s\n", at ? "set" : "null");
    at = (vexlo_cost_property*)&flag;
    status("entry 3", vexlo_stage_cost_property_at(stage, 3, &at));
    say("entry 3: %s\n", at ? "set" : "null");
    status("entry -1", vexlo_stage_cost_property_at(stage, -1, &at));

    status("create other", vexlo_cost_property_create("other", 5, 7.0, &other));
    status("set entry 1", vexlo_stage_set_cost_property_at(stage, 1, other));
    status("set entry 2 empty", vexlo_stage_set_cost_property_at(stage, 2, NULL));
    shares("after set", property, other);
    status("set entry 3", vexlo_stage_set_cost_property_at(stage, 3, property));
    status("set entry -1", vexlo_stage_set_cost_property_at(stage, -1, property));
    INT("entries", vexlo_stage_cost_property_count, stage);
    shares("after refused sets", property, NULL);

    status("clone stage", vexlo_stage_clone(stage, &copy));
    status("clone's entry 0", vexlo_stage_cost_property_at(copy, 0, &at));
    FLAG("clone's entry 0 same", vexlo_cost_property_same(at, property, &flag));
    shares("after the stage's clone", property, NULL);
    DOUBLE("clone's entry 0 value", vexlo_cost_property_value, at);
    status("release clone's entry 0", vexlo_cost_property_release(at));
    status("clone", vexlo_cost_property_clone(property, &clone));
    FLAG("clone same", vexlo_cost_property_same(clone, property, &flag));
    shares("clone", clone, NULL);
    TEXT("clone name", vexlo_cost_property_name, clone);

    status("destroy stage clone", vexlo_stage_destroy(copy));
    status("destroy stage", vexlo_stage_destroy(stage));
    shares("after the stages", property, other);
    status("release clone", vexlo_cost_property_release(clone));
    status("release other", vexlo_cost_property_release(other));
    status("release", vexlo_cost_property_release(property));
}

/* ---- Indices: every indexed call at -1, 0, count - 1, count, count + 1 and the ends of
   int32_t, on a stage of three entries (the property, an empty one, another): inside, the
   entry; outside, the status and last error, *out null, nothing changed. */
static void indices(void)
{
    static const int32_t values[] = {-2147483647 - 1, -1, 0, 1, 2, 3, 4, 2147483647};
    vexlo_cost_property *entries[3], *replacement = NULL, *at = NULL;
    const char* const names[] = {"p", "o", "r"};
    size_t i, e;
    int32_t flag, count;
    say("== indices\n");
    status("create p", vexlo_cost_property_create("p", 1, 1.0, &entries[0]));
    status("create o", vexlo_cost_property_create("o", 1, 2.0, &entries[2]));
    status("create r", vexlo_cost_property_create("r", 1, 3.0, &replacement));
    entries[1] = NULL;
    for (i = 0; i < COUNT(values); ++i) {
        const int32_t index = values[i];
        vexlo_stage* stage = NULL;
        int32_t first = vexlo_stage_create(&stage);
        for (e = 0; e < 3; ++e)
            FIRST(vexlo_stage_add_cost_property(stage, entries[e]));
        say("-- index %ld: stage status %d\n", (long)index, (int)first);
        vexlo_clear_last_error();
        at = (vexlo_cost_property*)&flag;
        status("at", vexlo_stage_cost_property_at(stage, index, &at));
        say("at: %s", at == NULL ? "null" : at == (vexlo_cost_property*)&flag ? "untouched" : "set");
        for (e = 0; at && at != (vexlo_cost_property*)&flag && e < 3; ++e) {
            flag = UNSET_INT;
            if (entries[e] && vexlo_cost_property_same(at, entries[e], &flag) == VEXLO_OK && flag == 1)
                say(" %s", names[e]);
        }
        say(" last %d\n", (int)vexlo_last_error_status());
        if (at != (vexlo_cost_property*)&flag)
            status("release at", vexlo_cost_property_release(at));
        vexlo_clear_last_error();
        status("set at", vexlo_stage_set_cost_property_at(stage, index, replacement));
        count = UNSET_INT;
        vexlo_stage_cost_property_count(stage, &count);
        say("entries %d:", (int)count);
        for (e = 0; e < 3; ++e) {
            size_t k;
            const char* name = "?";
            vexlo_cost_property* const candidates[] = {entries[0], entries[2], replacement};
            const char* const candidateNames[] = {"p", "o", "r"};
            at = (vexlo_cost_property*)&flag;
            if (vexlo_stage_cost_property_at(stage, (int32_t)e, &at) != VEXLO_OK)
                name = "failed";
            else if (at == NULL)
                name = "empty";
            for (k = 0; at && at != (vexlo_cost_property*)&flag && k < 3; ++k) {
                flag = UNSET_INT;
                if (vexlo_cost_property_same(at, candidates[k], &flag) == VEXLO_OK && flag == 1)
                    name = candidateNames[k];
            }
            say(" %s", name);
            if (at != (vexlo_cost_property*)&flag)
                vexlo_cost_property_release(at);
        }
        say("\n");
        status("destroy stage", vexlo_stage_destroy(stage));
        shares("p, o", entries[0], entries[2]);
        shares("r", replacement, NULL);
    }
    status("release p", vexlo_cost_property_release(entries[0]));
    status("release o", vexlo_cost_property_release(entries[2]));
    status("release r", vexlo_cost_property_release(replacement));
}

/* ---- Both parts of the two-call idiom of the allowed operation types (key_draw, the empty
   type and Trim\0x: 14 bytes, 3 sizes): which buffers a call is given, of what capacity, and
   what it answers; nothing is written unless both fit. */
typedef struct
{
    const char* name;
    int bytes, sizes;          /* whether the buffer is given */
    size_t bytesCapacity, sizesCapacity;
    int bytesSize, count;      /* whether the pointer for the size is given */
} TypesCase;

static void operationTypeBuffers(void)
{
    static const TypesCase cases[] = {
        {"size query", 0, 0, 0, 0, 1, 1},
        {"exact", 1, 1, 14, 3, 1, 1},
        {"larger", 1, 1, 20, 5, 1, 1},
        {"bytes one short", 1, 1, 13, 3, 1, 1},
        {"sizes one short", 1, 1, 14, 2, 1, 1},
        {"both one short", 1, 1, 13, 2, 1, 1},
        {"no bytes buffer", 0, 1, 0, 3, 1, 1},
        {"no sizes buffer", 1, 0, 14, 0, 1, 1},
        {"null bytes with a capacity", 0, 1, 14, 3, 1, 1},
        {"null sizes with a capacity", 1, 0, 14, 3, 1, 1},
        {"null sizes with a capacity, a query otherwise", 0, 0, 0, 3, 1, 1},
        {"no bytes_size", 1, 1, 14, 3, 0, 1},
        {"no count", 1, 1, 14, 3, 1, 0},
    };
    static const char* const withNull[] = {"key_draw", NULL};
    static const size_t withNullSizes[] = {8, 3};
    vexlo_stage *stage = NULL, *empty = NULL;
    size_t i, j;
    say("== operation type buffers\n");
    status("create", vexlo_stage_create(&stage));
    status("create empty", vexlo_stage_create(&empty));
    status("set types", vexlo_stage_set_allowed_operation_types(stage, operationTypes, operationTypeSizes, COUNT(operationTypes)));
    for (i = 0; i < COUNT(cases) * 2; ++i) {
        const TypesCase* c = &cases[i % COUNT(cases)];
        vexlo_stage* s = i < COUNT(cases) ? stage : empty;
        char bytesBuffer[32];
        size_t sizes[8], bytesSize, count;
        int32_t got;
        memset(bytesBuffer, CANARY, sizeof bytesBuffer);
        memset(sizes, CANARY, sizeof sizes);
        bytesSize = count = UNSET_SIZE;
        vexlo_clear_last_error();
        got = vexlo_stage_allowed_operation_types(s, c->bytes ? bytesBuffer : NULL, c->bytesCapacity,
                                                  c->bytesSize ? &bytesSize : NULL, c->sizes ? sizes : NULL,
                                                  c->sizesCapacity, c->count ? &count : NULL);
        say("%s%s: status %d last %d \"%s\"; sizes %u %u; bytes ", s == empty ? "no types, " : "", c->name, (int)got,
            (int)vexlo_last_error_status(), vexlo_last_error(), (unsigned)bytesSize, (unsigned)count);
        if (allCanary(bytesBuffer, sizeof bytesBuffer))
            say("untouched");
        else
            bytes(bytesBuffer, sizeof bytesBuffer);
        say("; sizes");
        if (allCanary(sizes, sizeof sizes))
            say(" untouched");
        else
            for (j = 0; j < COUNT(sizes); ++j)
                say(allCanary(&sizes[j], sizeof sizes[j]) ? " -" : " %u", (unsigned)sizes[j]);
        say("\n");
    }
    {
        char bytesBuffer[4];
        size_t sizes[2], bytesSize = 99, count = 99;
        int32_t got;
        memset(bytesBuffer, CANARY, sizeof bytesBuffer);
        memset(sizes, CANARY, sizeof sizes);
        got = vexlo_stage_allowed_operation_types(empty, bytesBuffer, 0, &bytesSize, sizes, 0, &count);
        say("no types, buffers of no room: status %d sizes %u %u; %s\n", (int)got, (unsigned)bytesSize,
            (unsigned)count, allCanary(bytesBuffer, sizeof bytesBuffer) && allCanary(sizes, sizeof sizes) ? "untouched" : "written");
    }
    status("set types, no texts", vexlo_stage_set_allowed_operation_types(stage, NULL, operationTypeSizes, 1));
    status("set types, no sizes", vexlo_stage_set_allowed_operation_types(stage, operationTypes, NULL, 1));
    status("set types, a null text", vexlo_stage_set_allowed_operation_types(stage, withNull, withNullSizes, 2));
    stageSnapshot("after refused calls", stage);
    vexlo_clear_last_error();
    status("set no types", vexlo_stage_set_allowed_operation_types(stage, NULL, NULL, 0));
    stageSnapshot("no types", stage);
    status("set types again", vexlo_stage_set_allowed_operation_types(stage, operationTypes, operationTypeSizes, COUNT(operationTypes)));
    status("set a count of 0", vexlo_stage_set_allowed_operation_types(stage, operationTypes, operationTypeSizes, 0));
    stageSnapshot("a count of 0", stage);
    say("last error: %d \"%s\"\n", (int)vexlo_last_error_status(), vexlo_last_error());
    status("destroy", vexlo_stage_destroy(stage));
    status("destroy empty", vexlo_stage_destroy(empty));
}

/* ---- Drawing stages and their shared drawing type ----------------------------------------- */

static void driverShares(const char* label, const vexlo_cost_driver_enum* driver)
{
    int32_t count = UNSET_INT, s = vexlo_cost_driver_enum_share_count(driver, &count);
    say("%s: status %d shares %d\n", label, (int)s, (int)count);
}

static void drawingStages(void)
{
    vexlo_cost_driver_enum *driver = NULL, *taken = NULL, *copy = NULL;
    vexlo_drawing_stage *drawing = NULL, *plain = NULL;
    vexlo_stage* clone = NULL;

    say("== drawing stages\n");
    status("create driver", vexlo_cost_driver_enum_create(2.0, "deep draw", 9, &driver));
    status("create drawing stage", vexlo_drawing_stage_create_labelled("OP20", 4, driver, &drawing));
    driverShares("driver", driver);
    DOUBLE("drawing type value", vexlo_drawing_stage_drawing_type_value, drawing);
    TEXT("drawing type text", vexlo_drawing_stage_drawing_type_string, drawing);
    status("take", vexlo_cost_driver_enum_take(driver, &taken));
    status("set value through the taken share", vexlo_cost_driver_enum_set_value(taken, 3.5));
    status("set text through the taken share", vexlo_cost_driver_enum_set_string(taken, "flach\0!", 7));
    DOUBLE("drawing type value", vexlo_drawing_stage_drawing_type_value, drawing);
    TEXT("drawing type text", vexlo_drawing_stage_drawing_type_string, drawing);
    DOUBLE("driver value", vexlo_cost_driver_enum_value, driver);
    TEXT("driver text", vexlo_cost_driver_enum_string, driver);
    status("copy", vexlo_cost_driver_enum_copy(driver, &copy));
    driverShares("copy", copy);
    status("release taken", vexlo_cost_driver_enum_release(taken));

    stageSnapshot("drawing stage as stage", vexlo_drawing_stage_as_stage(drawing));
    status("clone", vexlo_stage_clone(vexlo_drawing_stage_as_stage(drawing), &clone));
    say("clone as drawing stage: %s\n", vexlo_stage_as_drawing_stage(clone) ? "set" : "null");
    DOUBLE("clone's drawing type value", vexlo_drawing_stage_drawing_type_value, (vexlo_drawing_stage*)clone);

    status("create empty", vexlo_drawing_stage_create(&plain));
    DOUBLE("empty drawing type value", vexlo_drawing_stage_drawing_type_value, plain);
    TEXT("empty drawing type text", vexlo_drawing_stage_drawing_type_string, plain);
    status("set drawing type", vexlo_drawing_stage_set_drawing_type(plain, copy));
    DOUBLE("set drawing type value", vexlo_drawing_stage_drawing_type_value, plain);
    status("empty the drawing type", vexlo_drawing_stage_set_drawing_type(drawing, NULL));
    driverShares("driver", driver);
    DOUBLE("emptied drawing type value", vexlo_drawing_stage_drawing_type_value, drawing);

    status("clone id", vexlo_stage_set_stage_id(clone, 77));
    status("copy to a drawing stage", vexlo_stage_copy_to(clone, vexlo_drawing_stage_as_stage(plain)));
    DOUBLE("its drawing type value", vexlo_drawing_stage_drawing_type_value, plain);
    INT("its id", vexlo_stage_stage_id, vexlo_drawing_stage_as_stage(plain));

    status("destroy clone", vexlo_stage_destroy(clone));
    status("destroy drawing stage as stage", vexlo_stage_destroy(vexlo_drawing_stage_as_stage(drawing)));
    status("destroy empty", vexlo_drawing_stage_destroy(plain));
    status("release copy", vexlo_cost_driver_enum_release(copy));
    status("release driver", vexlo_cost_driver_enum_release(driver));
}
#endif

int main(void)
{
    versionData();
    lineFeature();
    patchFeature();
    displayState();
    handleKinds();
    failures();
    twoCallEdges();
    featureSetters();
    featureObjects();
    records();
    displayValues();
    flags();
    versionCopies();
#ifndef VEXLO_HOST_QT_FREE
    stages();
    stageHandleKinds();
    stageFailures();
    stageTwoCallEdges();
    stageLabels();
    stageTypeKeys();
    stageValues();
    costProperties();
    indices();
    operationTypeBuffers();
    drawingStages();
#endif
    return 0;
}
