#!/usr/bin/python3
"""Writes each C++ snippet of the reference as a source file of its own, as it stands.

    scripts/reference-snippets.py <reference.md> <output folder>

Every ```cpp block and every @code block of the page becomes <output folder>/snippetN.cpp: the
one include a host writes for every public class (<VEXLOUtils/VEXLOUtils.h>), the snippet's own
#include lines, and the rest of the snippet as the body of a function. Compiling the files
proves that each snippet compiles as a reader pastes it into a function of a host: every name
it uses is declared in it or in the headers it includes. Files of snippets that have gone are
removed, and a file is rewritten only when its text changes. The build compiles them for each
flavour (tests/CMakeLists.txt).
"""
import os
import re
import sys


def snippets(text):
    pattern = re.compile(r"^[ \t]*```cpp\n(.*?)^[ \t]*```$|^[ \t]*@code\n(.*?)^[ \t]*@endcode$",
                         re.S | re.M)
    for match in pattern.finditer(text):
        body = match.group(1) if match.group(1) is not None else match.group(2)
        yield text.count("\n", 0, match.start()) + 2, body


def source_of(reference, line, body):
    includes = ["#include <VEXLOUtils/VEXLOUtils.h>"]
    code = []
    for row in body.splitlines():
        if row.strip().startswith("#include"):
            includes.append(row.strip())
        else:
            code.append(row)
    return (f"// The snippet of {reference} at line {line}, written by scripts/reference-snippets.py.\n"
            + "\n".join(includes) + "\n\n[[maybe_unused]] static void snippet()\n{\n"
            + f'#line {line} "{reference}"\n' + "\n".join(code) + "\n}\n")


def main(reference, folder):
    with open(reference, encoding="utf-8") as f:
        text = f.read()
    os.makedirs(folder, exist_ok=True)
    wanted = set()
    for number, (line, body) in enumerate(snippets(text), start=1):
        name = os.path.join(folder, f"snippet{number}.cpp")
        wanted.add(name)
        source = source_of(os.path.basename(reference), line, body)
        if os.path.exists(name):
            with open(name, encoding="utf-8") as f:
                if f.read() == source:
                    continue
        with open(name, "w", encoding="utf-8") as f:
            f.write(source)
    if not wanted:
        sys.exit(f"{reference}: no snippets found")
    for name in os.listdir(folder):
        path = os.path.join(folder, name)
        if re.fullmatch(r"snippet\d+\.cpp", name) and path not in wanted:
            os.remove(path)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
