"""Printer lines and screen copies: the print head's columns, control bytes, the line's
end and the soft-key row, against the system's printer and screen rules."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from printer import Line, Printer, Screen  # noqa: E402


class Lines(unittest.TestCase):
    def test_tab_moves_the_head_to_its_column(self):
        self.assertEqual(Line().text("ab").tab(5).text("c").out, b"ab  c")
        self.assertEqual(Line().tab(1).text("a").out, b"a")
        # a tab to a column the head has passed does nothing
        self.assertEqual(Line().text("abcd").tab(2).text("e").out, b"abcde")

    def test_control_bytes_take_no_column(self):
        self.assertEqual(Line().colour(1).text("x").tab(3).double_width().text("y").reset().out,
                         b"\x1br\x01x \x0ey\x1b@")

    def test_the_superscript_o_takes_a_column(self):
        self.assertEqual(Line().text("(").degree().text(")").tab(10).text("5").out,
                         b"(\x1bS0o\x1bT)      5")

    def test_nothing_past_column_80(self):
        self.assertEqual(Line().text("x" * 79 + "yz").out, b"x" * 79 + b"y")

    def test_code_page_437_and_line_ends(self):
        p = Printer()
        p.line(Line().text("\u2502\u00bc\u2219"))
        p.empty()
        p.form_feed()
        self.assertEqual(bytes(p.out), b"\xb3\xac\xf9\r\n\r\n\x0c")


class ScreenCopy(unittest.TestCase):
    def test_rows_and_soft_keys(self):
        s = Screen()
        s.keys = ["HELP", "ADVANCE", "PRINT"] + [""] * 7
        s.write(1, 79, "abc")
        s.clear()
        s.write(2, 3, "x")
        p = Printer()
        p.screen(s)
        rows = bytes(p.out).split(b"\r\n")
        self.assertEqual(len(rows), 26)
        self.assertEqual(rows[0], b" " * 80)
        self.assertEqual(rows[1], b"  x" + b" " * 77)
        self.assertEqual(rows[24], b"1HELP   2ADVANC 3PRINT  4       5       6       7       "
                                   b"8       9       0       ")
        self.assertEqual(rows[25], b"")


if __name__ == "__main__":
    unittest.main()
