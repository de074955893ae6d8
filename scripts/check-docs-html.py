#!/usr/bin/env python3
"""Reads the Doxygen HTML reference as a browser shows it and checks what readers rely on.

    scripts/check-docs-html.py build/docs/docs/html

A browser collapses each run of blanks into one, except inside elements whose style keeps
them (white-space: pre, pre-wrap or break-spaces in the page's own stylesheets) and except
non-breaking blanks. The text of every page is rendered that way, and then:

- the texts that depend on two blanks show both: the label rule's examples ("OP  20") on
  the main page and in Stage::setLabel's brief and details, and PATCHFEATURE::print's line;
- every class page shows its include line as a host writes it, #include <VEXLOUtils/X.h>
  or #include <VEXLOData/X.h>;
- no page shows a stray escape: a doubled backslash, an entity shown as text, a Doxygen
  command or a Markdown backtick left as written, or a code span broken over two lines.

Exit status: 0 when every check holds, 1 when one fails, 2 when the folder cannot be read.
"""

import html.parser
import os
import re
import sys

COLLAPSIBLE = " \t\n\r\f"
BLOCK_TAGS = {"address", "blockquote", "br", "dd", "div", "dl", "dt", "h1", "h2", "h3",
              "h4", "h5", "h6", "hr", "li", "ol", "p", "pre", "table", "td", "th", "tr",
              "ul"}
VOID_TAGS = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta",
             "source", "track", "wbr"}
KEEPING_VALUES = {"pre", "pre-wrap", "break-spaces"}

# Texts that need both of their blanks, with the least number of times each page shows
# them and why.
TWO_BLANK_CASES = [
    ("index.html", 'a copy of a stage labelled "OP 20" is labelled "OP  20"', 1,
     "main page, traps"),
    ("classVEXLOUtils_1_1Stage.html", '("OP20" -> "OP 20", "OP 20" -> "OP  20")', 2,
     "Stage::setLabel, brief and details"),
    ("classVEXLOUtils_1_1Stage.html", '// labelled "OP  20"', 1,
     "Stage class example"),
    ("classVEXLOUtils_1_1Stage.html",
     'copied as "OP  20", and "Trim" is stored as "Trim ", copied as "Trim  ".', 1,
     "Stage::setLabel, repeated copies"),
    ("classVEXLOUtils_1_1PATCHFEATURE.html",
     '"Type: 2  Name: P7 ,Area: 3.5 ,CutLength: 10 ,FormLength: 2.25\\n"', 1,
     "PATCHFEATURE::print"),
    ("classVEXLOUtils_1_1LINEFEATURE.html",
     '"Type: 7 ,Name: L1 ,Area: 0 ,Length: 100.25\\n"', 1,
     "LINEFEATURE::print"),
]

# Class pages whose include line is known; every other class page is checked for the form.
INCLUDE_CASES = [
    ("classVEXLOUtils_1_1Stage.html", "VEXLOUtils/Stage.h"),
    ("classVEXLOUtils_1_1DrawingStage.html", "VEXLOUtils/DrawingStage.h"),
    ("classVEXLOUtils_1_1LINEFEATURE.html", "VEXLOUtils/LINEFEATURE.h"),
    ("classVEXLOUtils_1_1PATCHFEATURE.html", "VEXLOUtils/PATCHFEATURE.h"),
    ("classVEXLOUtils_1_1VersionData.html", "VEXLOUtils/VersionData.h"),
    ("classDisplayState.html", "VEXLOUtils/DisplayState.h"),
    ("structVEXLOR__FEATURE.html", "VEXLOUtils/VEXLOR_FEATURE.h"),
    ("structVEXLOR__PROCESSUNIT.html", "VEXLOUtils/VEXLOR_FEATURE.h"),
    ("classVEXLOData_1_1CostProperty.html", "VEXLOData/CostProperty.h"),
    ("classVEXLOData_1_1CostDriverEnum.html", "VEXLOData/CostDriverEnum.h"),
]
INCLUDE_FORM = re.compile(r"#include <(VEXLOUtils|VEXLOData)/[A-Za-z_][A-Za-z0-9_]*\.h>")

# What a reader must never see as text.
STRAY_ESCAPES = [
    (re.compile(r"\\\\"), "a doubled backslash"),
    (re.compile(r"&(#[0-9]+|#x[0-9a-fA-F]+|[a-zA-Z]+);"), "an entity shown as text"),
    (re.compile(r"(?<![\w\\])[@\\](brief|code|endcode|p|c|ref|param|return|returns|note|see"
                r"|li|a|e|em|b)\b"), "a Doxygen command"),
    (re.compile(r"`"), "a Markdown backtick"),
]


def keeping_selectors(css_text):
    """The simple selectors (tag, class) of rules that keep blanks: ("code", None),
    ("div", "line"), (None, "fragment")."""
    css_text = re.sub(r"/\*.*?\*/", "", css_text, flags=re.S)
    keeping = set()
    for selectors, body in re.findall(r"([^{}]+)\{([^{}]*)\}", css_text):
        values = re.findall(r"(?:^|;)\s*white-space\s*:\s*([a-z-]+)", body)
        if not values or values[-1] not in KEEPING_VALUES:
            continue
        for selector in selectors.split(","):
            match = re.fullmatch(r"\s*([a-zA-Z][a-zA-Z0-9]*)?(?:\.([\w-]+))?\s*", selector)
            if match and (match.group(1) or match.group(2)):
                tag = match.group(1).lower() if match.group(1) else None
                keeping.add((tag, match.group(2)))
    return keeping


class Page(html.parser.HTMLParser):
    """The text of one page as shown, and its code spans as written."""

    def __init__(self, stylesheets):
        super().__init__(convert_charrefs=True)
        self.stylesheets = stylesheets
        self.stack = []  # (tag, keeps blanks)
        self.out = []    # characters; collapsible blanks as None
        self.code_spans = []
        self.in_code = 0

    def keeps(self, tag, attrs):
        if tag in ("pre", "textarea"):
            return True
        classes = dict(attrs).get("class", "") or ""
        for sel_tag, sel_class in self.stylesheets:
            if sel_tag not in (None, tag):
                continue
            if sel_class is None or sel_class in classes.split():
                return True
        return False

    def handle_starttag(self, tag, attrs):
        if tag in BLOCK_TAGS:
            self.out.append("\n")
        if tag in VOID_TAGS:
            return
        keeps = self.keeps(tag, attrs) or (self.stack and self.stack[-1][1])
        self.stack.append((tag, bool(keeps)))
        if tag == "code":
            self.in_code += 1
            self.code_spans.append("")

    def handle_endtag(self, tag):
        if tag in VOID_TAGS:
            return
        while self.stack:
            open_tag, _ = self.stack.pop()
            if open_tag == "code":
                self.in_code -= 1
            if open_tag == tag:
                break
        if tag in BLOCK_TAGS:
            self.out.append("\n")

    def handle_data(self, data):
        if any(tag in ("script", "style", "head", "title") for tag, _ in self.stack):
            return
        keeps = self.stack and self.stack[-1][1]
        for char in data:
            self.out.append(char if keeps or char not in COLLAPSIBLE else None)
        if self.in_code:
            self.code_spans[-1] += data

    def text(self):
        """Lines of shown text: runs of collapsible blanks as one blank, none at a line's
        ends."""
        pieces = []
        pending_blank = False
        for char in self.out:
            if char is None:
                pending_blank = True
            elif char == "\n":
                if pieces and pieces[-1] != "\n":
                    pieces.append("\n")
                pending_blank = False
            else:
                if pending_blank and pieces and pieces[-1] != "\n":
                    pieces.append(" ")
                pending_blank = False
                pieces.append(char)
        return "".join(pieces).replace("\xa0", " ")


def render(folder, name, css_cache):
    path = os.path.join(folder, name)
    with open(path, encoding="utf-8") as handle:
        source = handle.read()
    # The stylesheets a page links decide which of its elements keep blanks.
    links = re.findall(r'<link href="([^"]+\.css)" rel="stylesheet"', source)
    keeping = set()
    for link in links:
        if link not in css_cache:
            try:
                with open(os.path.join(folder, link), encoding="utf-8") as handle:
                    css_cache[link] = keeping_selectors(handle.read())
            except OSError:
                css_cache[link] = set()
        keeping |= css_cache[link]
    page = Page(keeping)
    page.feed(source)
    page.close()
    return page


def main(argv):
    if len(argv) != 2 or not os.path.isdir(argv[1]):
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    folder = argv[1]
    names = sorted(n for n in os.listdir(folder) if n.endswith(".html"))
    css_cache = {}
    pages = {name: render(folder, name, css_cache) for name in names}
    failures = []

    for name, wanted, least, where in TWO_BLANK_CASES:
        page = pages.get(name)
        shown = page.text().count(wanted) if page else 0
        if shown < least:
            failures.append(f"{where} ({name}): shows {wanted!r} {shown} times, not at least "
                            f"{least}")

    class_pages = [n for n in names if re.fullmatch(r"(class|struct)[A-Z_]\w*\.html", n)]
    expected = dict(INCLUDE_CASES)
    for name in sorted(set(class_pages) | set(expected)):
        page = pages.get(name)
        if page is None:
            failures.append(f"{name}: missing")
            continue
        includes = re.findall(r"#include\s*<[^>\n]*>", page.text())
        if name in expected and includes != [f"#include <{expected[name]}>"]:
            failures.append(f"{name}: include line {includes}, not "
                            f"['#include <{expected[name]}>']")
        elif len(includes) != 1 or not INCLUDE_FORM.fullmatch(includes[0]):
            failures.append(f"{name}: include line {includes}, not one of the form "
                            "#include <VEXLOUtils/X.h> or <VEXLOData/X.h>")

    for name in names:
        if name.endswith("_source.html"):
            continue  # the headers as written, comment markup included
        page = pages[name]
        text = page.text()
        for pattern, what in STRAY_ESCAPES:
            for match in pattern.finditer(text):
                start = max(0, match.start() - 40)
                context = text[start:match.end() + 40].replace("\n", " ")
                failures.append(f"{name}: shows {what}: ...{context}...")
        for span in page.code_spans:
            if "\n" in span:
                failures.append(f"{name}: a code span is broken over lines: {span!r}")

    for failure in failures:
        print("docs: " + failure, file=sys.stderr)
    if failures:
        return 1
    print(f"docs: {len(names)} pages read as shown; blanks of the label rule, include lines "
          "and escapes are right")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
