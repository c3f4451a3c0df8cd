#!/usr/bin/env python3
"""The case format page's writer on small documents of its own: each piece of Markdown the
document uses becomes the man(7) text that says the same, anything else stops it with its
line, and --check finds a page that differs from its document."""

import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import case_format_page  # noqa: E402

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "case_format_page.py")


def body(markdown):
    """The page's lines from the document's first section to the page's own tail."""
    lines = case_format_page.page("# Title\n\nOpening.\n\n" + markdown).split("\n")
    first = next(i for i, line in enumerate(lines) if line.startswith(".SH \""))
    return lines[first : lines.index(".SH FILES")]


class CaseFormatPage(unittest.TestCase):
    def test_markdown_becomes_the_same_text_in_man(self):
        cases = [
            ("a section, upper case, and its first paragraph without a break of its own",
             "## 2. Values\n\nSome text\non two lines.\n",
             ['.SH "2. VALUES"', "Some text", "on two lines."]),
            ("a subsection with code and quotes in its title",
             '## 3. Fields\n\n### 3.5 `[step.source]`, menu "1.  Elevated"\n',
             ['.SH "3. FIELDS"', r'.SS "3.5 \fB[step.source]\fR, menu \(dq1.  Elevated\(dq"']),
            ("code: bold, minus signs, blanks at a quote's edge and in runs held, over a line end",
             '## 1. A\n\nrange `-6 to 10`, `" 1.99E-02"`, `"a  b"`, `one or\ntwo`\n',
             ['.SH "1. A"', r'range \fB\-6 to 10\fR, \fB"\ 1.99E\-02"\fR, \fB"a\ \ b"\fR, '
              r"\fBone or", r"two\fR"]),
            ("emphasis, escapes, apostrophes, characters with troff names, a leading dot",
             "## 1. A\n\nA **case**, \\`Initial' ΔT → σ ÷ 2\n...\n",
             ['.SH "1. A"', r"A \fIcase\fR, \(gaInitial\(aq \(*DT \(-> \(*s \(di 2", r"\&..."]),
            ("a list item with its continuation",
             "## 1. A\n\n- first\n  more\n- second\n",
             ['.SH "1. A"', r".IP \(bu 2", "first", "more", r".IP \(bu 2", "second"]),
            ("a code block, literal, its dots and backslashes escaped",
             "## 1. A\n\n```toml\n.x = \"a\\b\" # -1\n```\n",
             ['.SH "1. A"', ".RS", ".nf", r'\&.x = "a\eb" # \-1', ".fi", ".RE"]),
            ("a table: each row tagged by its first cell, the others under their headings",
             "## 1. A\n\n| field | type | unit |\n|---|---|---|\n| `date` | text | |\n"
             "| `a|b` | key | mph |\n",
             ['.SH "1. A"', ".TP", r"\fBdate\fR", "type: text.", ".TP", r"\fBa|b\fR",
              "type: key; unit: mph."]),
            ("a table of two columns: the second cell alone",
             "## 7. Keys\n\n| key | string |\n|---|---|\n| `met.P.x` | PLAIN |\n",
             ['.SH "7. KEYS"', ".TP", r"\fBmet.P.x\fR", "PLAIN"]),
        ]
        for name, markdown, expected in cases:
            with self.subTest(name):
                self.assertEqual(body(markdown), expected)

    def test_what_it_cannot_say_stops_it_with_the_line(self):
        cases = [
            ("a character with no troff name", "## 1. A\n\nä\n", "line 5: no troff name"),
            ("a code span without its end", "## 1. A\n\n`open\n", "line 5: a code span"),
            ("a code block without its end", "## 1. A\n\n```\nx\n", "line 5: a code block"),
            ("a row with a cell too many", "| a | b |\n|---|---|\n| 1 | 2 | 3 |\n",
             "line 5: 3 cells under 2 headings"),
            ("a table without its rule", "| a | b |\n| 1 | 2 |\n", "line 4: a table without"),
            ("an indented line outside a list", "## 1. A\n\n    x\n", "line 5: an indented"),
            ("emphasis without its end", "## 1. A\n\n**open\n", "line 5: ** without"),
            ("a heading four deep", "## 1. A\n\n#### B\n", "line 5: a heading the page"),
        ]
        for name, markdown, message in cases:
            with self.subTest(name):
                with self.assertRaises(case_format_page.FormatError) as raised:
                    case_format_page.page("# Title\n\n" + markdown)
                self.assertIn(message, str(raised.exception))

    def test_check_finds_a_page_that_differs_from_its_document(self):
        with tempfile.TemporaryDirectory() as folder:
            document = os.path.join(folder, "FORMAT.md")
            page = os.path.join(folder, "txcase.5")
            with open(document, "w", encoding="utf-8") as f:
                f.write("# Title\n\nOpening.\n\n## 1. A\n\nText.\n")

            def run(*arguments):
                return subprocess.run([sys.executable, SCRIPT, *arguments],
                                      capture_output=True, text=True)

            self.assertEqual(run(document, page).returncode, 0)
            self.assertEqual(run("--check", document, page).returncode, 0)
            with open(document, "a", encoding="utf-8") as f:
                f.write("More text.\n")
            drifted = run("--check", document, page)
            self.assertEqual(drifted.returncode, 1)
            self.assertIn("+More text.", drifted.stdout)
            self.assertIn("is not what", drifted.stdout)


if __name__ == "__main__":
    unittest.main()
