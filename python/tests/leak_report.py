"""Reads a valgrind log of leak_loop.py: fails on any memory error or lost block whose stack
passes through the library or the package's own calls. The interpreter's blocks left at exit
and the dynamic loader's known reports are theirs. Usage: leak_report.py valgrind.log"""

import re
import sys

OURS = re.compile(r"(: vexlo_(?!c\.c)\w+ \(|VEXLOUtils::|VEXLOData::|libVEXLO)")
# Made once when the module is imported, as every cffi module's library object is.
MODULE_INIT = re.compile(r"PyInit__vexlo_c|_cffi_init")


def records(text):
    """Each loss record or error of the log: its first line and its stack."""
    block = []
    for line in text.splitlines():
        body = line.split("== ", 1)[-1] if line.startswith("==") else line
        if not body.strip():
            if block:
                yield block
            block = []
        else:
            block.append(body)
    if block:
        yield block


def main(path):
    failures = []
    for block in records(open(path, encoding="utf-8", errors="replace").read()):
        head, stack = block[0], "\n".join(block[1:])
        error = re.match(r"(Invalid (read|write|free)|Conditional jump|Use of uninitialised|Mismatched free)", head)
        if (error or "lost in loss record" in head) and OURS.search(stack) and not MODULE_INIT.search(stack):
            failures.append(block)
    for block in failures[:5]:
        print("\n".join(block[:25]), end="\n\n")
    summary = re.findall(r"(definitely|indirectly) lost: ([\d,]+) bytes in ([\d,]+) blocks", open(path).read())
    print(f"{len(failures)} memory errors or blocks lost by the library or the package; "
          f"interpreter at exit: {summary}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
