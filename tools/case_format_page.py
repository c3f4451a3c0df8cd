#!/usr/bin/env python3
"""Writes the manual page txcase(5) from the case format, verify/CASE_FORMAT.md.

    python3 tools/case_format_page.py verify/CASE_FORMAT.md man/txcase.5
    python3 tools/case_format_page.py --check verify/CASE_FORMAT.md man/txcase.5

The page is the whole document: its opening paragraphs are the DESCRIPTION, each numbered
section a section of the page, each subsection a subsection; NAME, FILES and SEE ALSO are
the page's own. The Markdown the document uses is turned into man(7) requests: paragraphs,
bullet lists, fenced code, tables (each row a tagged paragraph: the first cell the tag, the
others named by their column's heading) and inline code, emphasis and escapes. Anything
else (a character with no troff name here, a line the reader does not know) stops the
script with its line number, so that the page never says less than the document.

With --check the page is compared with what the document gives: exit status 1 and the
difference when they disagree (the committed page has drifted from the document).
"""

import difflib
import re
import sys

HEAD = r""".TH TXCASE 5 "@TORVEX_RELEASE_DATE@" "Personal TORVEX @PROJECT_VERSION@" "File Formats"
.\" Written by tools/case_format_page.py from verify/CASE_FORMAT.md: edit that file,
.\" then run the script again.
.nh
.ad l
.SH NAME
txcase \- the case files of Personal TORVEX: the answers of one road in TOML
"""

# Said after the document's opening paragraphs: the paths it names are the source's.
SOURCE_NOTE = r""".PP
This page is the case format of the source of Personal TORVEX,
.IR verify/CASE_FORMAT.md ;
the paths under
.I verify/
that it names are those of the source tree.
.BR txcase (1)
is the system's runner of case files; commented cases that run as they stand are in
.IR /usr/share/doc/torvex/examples/ .
"""

TAIL = r""".SH FILES
.TP
.I /usr/share/doc/torvex/examples/
stack\-monitor.toml, design\-basis.toml and field\-air\-sample.toml, each commented.
.SH SEE ALSO
.BR txcase (1),
.BR TX_START (1),
.BR torvex (7)
"""

# The characters beyond ASCII that the document uses, by their troff names.
SPECIAL_CHARACTERS = {
    "÷": r"\(di",
    "Δ": r"\(*D",
    "σ": r"\(*s",
    "→": r"\(->",
    "°": r"\(de",
}


# The lines that start something other than running text.
BLOCK_STARTS = ("#", "```", "|", "- ", " ")


class FormatError(Exception):
    pass


def escape(text, line_number):
    """Text as troff reads it literally: backslashes, apostrophes and grave accents as
    such, the characters beyond ASCII by their troff names."""
    out = []
    for char in text:
        if char == "\\":
            out.append(r"\e")
        elif char == "'":
            out.append(r"\(aq")
        elif char == "`":
            out.append(r"\(ga")
        elif ord(char) < 128:
            out.append(char)
        elif char in SPECIAL_CHARACTERS:
            out.append(SPECIAL_CHARACTERS[char])
        else:
            raise FormatError(f"line {line_number}: no troff name for {char!r}")
    return "".join(out)


def code_text(code, line_number):
    """A code span, literal: its minus signs as such, and each blank that is part of a
    quoted text's edge or of a run of blanks held where it stands (a line may break only
    at a single blank between two words)."""
    out = []
    for j, char in enumerate(code):
        if char == " ":
            before = code[j - 1] if j > 0 else '"'
            after = code[j + 1] if j + 1 < len(code) else '"'
            out.append(r"\ " if before in ' "' or after in ' "' else " ")
        else:
            out.append(escape(char, line_number).replace("-", r"\-"))
    return "".join(out)


def inline(text, line_number):
    """A Markdown text's inline markup: `code` in bold, unbroken; **term** in italics;
    \\x as x."""
    out = []
    emphasis = False
    i = 0
    while i < len(text):
        char = text[i]
        if char == "\\" and i + 1 < len(text) and not text[i + 1].isalnum():
            out.append(escape(text[i + 1], line_number))
            i += 2
        elif char == "`":
            end = text.find("`", i + 1)
            if end < 0:
                raise FormatError(f"line {line_number}: a code span without its end")
            out.append(r"\fB" + code_text(text[i + 1 : end], line_number) + r"\fR")
            i = end + 1
        elif text.startswith("**", i):
            out.append(r"\fR" if emphasis else r"\fI")
            emphasis = not emphasis
            i += 2
        else:
            out.append(escape(char, line_number))
            i += 1
    if emphasis:
        raise FormatError(f"line {line_number}: ** without its end")
    return "".join(out)


def text_line(text):
    """A line of running text: one that starts with a dot would be read as a request."""
    return r"\&" + text if text.startswith(".") else text


def running_text(lines, line_number):
    """The lines of a paragraph or list item, whose code spans may run over a line end."""
    return [text_line(line) for line in inline("\n".join(lines), line_number).split("\n")]


def macro_argument(text):
    """Text as one quoted argument of a request."""
    return '"' + text.replace('"', r"\(dq") + '"'


def table_cells(line, line_number):
    """A table row's cells, split at the pipes outside code spans."""
    if not (line.startswith("|") and line.endswith("|")):
        raise FormatError(f"line {line_number}: a table row that does not start and end with |")
    cells, cell, in_code = [], "", False
    body = line[1:-1]
    i = 0
    while i < len(body):
        if body[i] == "\\" and i + 1 < len(body):
            cell += body[i : i + 2]
            i += 2
            continue
        if body[i] == "`":
            in_code = not in_code
        if body[i] == "|" and not in_code:
            cells.append(cell.strip())
            cell = ""
        else:
            cell += body[i]
        i += 1
    cells.append(cell.strip())
    return cells


def table(rows, first_line):
    """A table as tagged paragraphs: the first cell the tag, each other cell after its
    column's heading (a table of two columns: the second cell alone)."""
    headings = table_cells(rows[0], first_line)
    if not re.fullmatch(r"\|(\s*:?-+:?\s*\|)+", rows[1]):
        raise FormatError(f"line {first_line + 1}: a table without its rule line")
    out = []
    for offset, row in enumerate(rows[2:], start=2):
        number = first_line + offset
        cells = table_cells(row, number)
        if len(cells) != len(headings):
            raise FormatError(f"line {number}: {len(cells)} cells under {len(headings)} headings")
        out += [".TP", text_line(inline(cells[0], number))]
        if len(cells) == 2:
            out.append(text_line(inline(cells[1], number)))
            continue
        parts = [
            f"{inline(heading, number)}: {inline(cell, number)}"
            for heading, cell in zip(headings[1:], cells[1:])
            if cell
        ]
        out.append(text_line("; ".join(parts) + "."))
    return out


def page(markdown):
    lines = markdown.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    out = [".SH DESCRIPTION"]
    i = 0
    title_seen = False
    in_opening = False
    paragraph_open = False

    def end_opening():
        nonlocal in_opening
        if in_opening:
            out.extend(SOURCE_NOTE.rstrip("\n").split("\n"))
            in_opening = False

    while i < len(lines):
        line = lines[i]
        number = i + 1
        if line == "":
            paragraph_open = False
            i += 1
        elif line.startswith("# "):
            if title_seen:
                raise FormatError(f"line {number}: a second title")
            title_seen = in_opening = True
            i += 1
        elif line.startswith("## "):
            end_opening()
            out.append(".SH " + macro_argument(inline(line[3:], number).upper()))
            paragraph_open = False
            i += 1
        elif line.startswith("### "):
            end_opening()
            out.append(".SS " + macro_argument(inline(line[4:], number)))
            paragraph_open = False
            i += 1
        elif line.startswith("```"):
            end = i + 1
            while end < len(lines) and lines[end] != "```":
                end += 1
            if end == len(lines):
                raise FormatError(f"line {number}: a code block without its end")
            out += [".PP", ".RS", ".nf"]
            for code_number, code_line in enumerate(lines[i + 1 : end], start=number + 1):
                out.append(text_line(escape(code_line, code_number).replace("-", r"\-")))
            out += [".fi", ".RE"]
            paragraph_open = False
            i = end + 1
        elif line.startswith("|"):
            end = i
            while end < len(lines) and lines[end].startswith("|"):
                end += 1
            out += table(lines[i:end], number)
            paragraph_open = False
            i = end
        elif line.startswith("- "):
            item = [line[2:]]
            i += 1
            while i < len(lines) and lines[i].startswith("  ") and lines[i].strip():
                item.append(lines[i].strip())
                i += 1
            out.append(r".IP \(bu 2")
            out += running_text(item, number)
            paragraph_open = True
        elif line.startswith(" "):
            raise FormatError(f"line {number}: an indented line outside a list")
        elif line.startswith("#"):
            raise FormatError(f"line {number}: a heading the page has no level for")
        else:
            text = [line]
            i += 1
            while i < len(lines) and lines[i] and not lines[i].startswith(BLOCK_STARTS):
                text.append(lines[i])
                i += 1
            if not paragraph_open:
                out.append(".PP")
            out += running_text(text, number)
            paragraph_open = True
    end_opening()
    # A paragraph request right after a section heading is the heading's own break.
    cleaned = []
    for request in out:
        if request == ".PP" and cleaned and cleaned[-1].startswith((".SH ", ".SS ")):
            continue
        cleaned.append(request)
    return HEAD + "\n".join(cleaned) + "\n" + TAIL


def main(argv):
    check = argv[1:2] == ["--check"]
    paths = argv[2:] if check else argv[1:]
    if len(paths) != 2:
        print(__doc__.strip().split("\n\n")[1], file=sys.stderr)
        return 2
    source, target = paths
    with open(source, encoding="utf-8") as file:
        try:
            written = page(file.read())
        except FormatError as error:
            print(f"{source}: {error}", file=sys.stderr)
            return 1
    if not check:
        with open(target, "w", encoding="utf-8") as file:
            file.write(written)
        return 0
    with open(target, encoding="utf-8") as file:
        committed = file.read()
    if committed == written:
        return 0
    sys.stdout.writelines(
        difflib.unified_diff(
            committed.splitlines(keepends=True),
            written.splitlines(keepends=True),
            target,
            f"{target} as {source} gives it",
        )
    )
    print(f"{target} is not what {source} gives: run python3 {argv[0]} {source} {target}")
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
