"""Writes the C source of vexloutils._vexlo_c, the compiled module over the C interface.

cffi in API mode (out-of-line): the declarations are read from the header vexlo_c.h, and the
generated source includes it as <VEXLOUtils/vexlo_c.h>, so the compiler, not this file, fixes every struct layout and
constant. CMake runs it and compiles the source by its own rules (python/CMakeLists.txt):

    /usr/bin/python3 python/build_vexlo_c.py <path of vexlo_c.h> <output.c>
"""

import os
import re
import sys
import tempfile

import cffi

# The record's two structures: the compiler fills in their layout ("...;").
RECORD_DECLARATIONS = """
typedef int32_t VEXLOR_FEATURE_TYPES;
#define VEXLOR_FEATURE_TYPE_PATCH ...
#define VEXLOR_FEATURE_TYPE_LINE ...
typedef struct VEXLOR_PROCESSUNIT {
    int32_t word0; int32_t word1; int32_t word2; char* text;
    int32_t word4; int32_t word5; int32_t word6; ...;
} VEXLOR_PROCESSUNIT;
typedef struct VEXLOR_FEATURE {
    int32_t fid; char* name; char* name2; VEXLOR_FEATURE_TYPES type; int32_t tipGroup;
    uint32_t numIncludedFeatureIds; int32_t* includedFeatureIds;
    uint32_t numProcessingUnits; VEXLOR_PROCESSUNIT* processingUnits;
    double length; uint32_t numLineDirection; double* lineDirection;
    double area; double formLength; uint32_t numPatchDirection; double* patchDirection;
    double reserved1; double reserved2; uint32_t numBBox; double* bBox; ...;
} VEXLOR_FEATURE;
void free(void*);
"""

# The benchmark's floor: a C function that does nothing but return, called through cffi;
# and the Qt major of the flavour whose header the module was compiled against (each flavour's
# include folder holds a marker header of its own; the Qt 6 flavour's folder may sit beside
# the Qt 5 flavour's, so its marker is looked for first).
FLOOR_DECLARATIONS = """
int32_t vexlo_python_trivial_call(const void* handle, double* out);
int32_t vexlo_python_qt_major(void);
"""
FLOOR_SOURCE = """
static int32_t vexlo_python_trivial_call(const void* handle, double* out)
{
    (void)handle;
    *out = 1.0;
    return 0;
}

#if __has_include(<VEXLOUtils/vexloutils_qt6.h>)
#  define VEXLO_PYTHON_QT_MAJOR 6
#else
#  define VEXLO_PYTHON_QT_MAJOR 5
#endif
static int32_t vexlo_python_qt_major(void)
{
    return VEXLO_PYTHON_QT_MAJOR;
}
"""


def declarations(header_text: str) -> str:
    """The header's declarations as cffi's cdef reads them: no comments, no preprocessor
    lines, no linkage or calling-convention macros, status codes as `#define NAME ...`."""
    statuses = re.findall(r"^#define\s+(VEXLO_(?:OK|ERROR_\w+))\b", header_text, re.M)
    text = re.sub(r"/\*.*?\*/", "", header_text.replace("\\\n", " "), flags=re.S)
    text = re.sub(r"//[^\n]*", "", text)
    text = re.sub(r"^\s*#.*$", "", text, flags=re.M)
    text = text.replace('extern "C" {', "")
    text = re.sub(r"^\}\s*$", "", text, flags=re.M)
    text = re.sub(r"\bVEXLO_(API|CALL)\b", "", text)
    defines = "".join(f"#define {name} ...\n" for name in statuses)
    return defines + text


# Every call that reads one number into an out-parameter: a property's getter.
NUMBER_READ = re.compile(r"\bint32_t\s+(vexlo_\w+)\s*\(\s*((?:const\s+)?\w+)\s*\*\s*\w+\s*,"
                         r"\s*(double|int32_t)\s*\*\s*out\s*\)\s*;")
# What a read leaves when the call failed (the out-parameter untouched): the package asks for
# the status only when it reads this value.
UNREAD = {"double": "NAN", "int32_t": "INT32_MIN"}

READ_STATUS = """
/* The status of the calling thread's last number read through a vexlo_python_get_ call. */
static _Thread_local int32_t vexlo_python_status;
static int32_t vexlo_python_read_status(void)
{
    return vexlo_python_status;
}
"""


def number_reads(cdef: str) -> "tuple[str, str]":
    """One function per getter of a number that returns the number itself, so that a
    property read is one C call with no out-parameter to lend: its declarations and source."""
    declared, source = [], [READ_STATUS]
    for name, handle, kind in NUMBER_READ.findall(cdef):
        declared.append(f"{kind} vexlo_python_get_{name[len('vexlo_'):]}({handle}* handle);")
        source.append(f"static {kind} vexlo_python_get_{name[len('vexlo_'):]}({handle}* handle)\n"
                      f"{{\n    {kind} value = {UNREAD[kind]};\n"
                      f"    vexlo_python_status = {name}(handle, &value);\n    return value;\n}}\n")
    declared.append("int32_t vexlo_python_read_status(void);")
    return "\n".join(declared) + "\n", "\n".join(source)


def make_builder(header_path: str) -> cffi.FFI:
    with open(header_path, encoding="utf-8") as header:
        header_text = header.read()
    cdef = declarations(header_text)
    reads_declared, reads_source = number_reads(cdef)
    builder = cffi.FFI()
    builder.cdef(RECORD_DECLARATIONS + cdef + FLOOR_DECLARATIONS + reads_declared)
    builder.set_source("vexloutils._vexlo_c",
                       "#include <math.h>\n#include <stdlib.h>\n#include <VEXLOUtils/vexlo_c.h>\n"
                       + FLOOR_SOURCE + reads_source)
    return builder


# The calls that keep Python's other threads running while they run: the undefined-key
# message of a stage type key may wait in a modal box for the user.
RELEASING_CALLS = ("vexlo_stage_set_stage_type_key",)


def hold_the_interpreter_lock(source: str) -> str:
    """The source with every call made while the calling thread holds the interpreter lock,
    but for RELEASING_CALLS. cffi releases the lock around each C call; kept, no other Python
    thread runs inside the library meanwhile, so objects shared between threads (a stage, the
    cost properties several stages share) see one call at a time: no crash, no torn value. The
    calls are short, and keeping the lock also spares each call its release and re-acquisition."""
    begin, end = "Py_BEGIN_ALLOW_THREADS", "Py_END_ALLOW_THREADS"
    pattern = re.compile(r"^(static PyObject \*\n_cffi_f_(\w+)\(.*?^\})", re.M | re.S)
    wrappers = 0

    def patch(match: "re.Match[str]") -> str:
        nonlocal wrappers
        wrappers += 1
        body = match.group(1)
        if match.group(2) in RELEASING_CALLS:
            return body
        return body.replace(f"  {begin}\n", "").replace(f"  {end}\n", "")

    patched = pattern.sub(patch, source)
    kept = patched.count(begin)
    if not wrappers or kept != len(RELEASING_CALLS) or kept != patched.count(end):
        raise SystemExit(f"cffi's call wrappers are not as expected ({wrappers} wrappers, {kept} releasing)")
    return patched


def write_source(header_path: str, output_path: str) -> None:
    """The module's C source, for CMake and for setup.py alike."""
    builder = make_builder(header_path)
    with tempfile.TemporaryDirectory() as work:
        generated = os.path.join(work, "module.c")
        builder.emit_c_code(generated)
        with open(generated, encoding="utf-8") as file:
            source = file.read()
    with open(output_path, "w", encoding="utf-8") as file:
        file.write(hold_the_interpreter_lock(source))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(f"usage: {sys.argv[0]} <path of vexlo_c.h> <output.c>")
    write_source(sys.argv[1], sys.argv[2])
