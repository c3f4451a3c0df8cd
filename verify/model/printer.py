"""The printer stream and the text screen that a print-screen copies, as bytes.

A printer line is built item by item: text (code page 437), a tab to a column (blanks up
to that column of the print head), and control bytes that move no column (the select
print colour sequence ESC "r" n, shift out 14 for double width, ESC "@"). The print head
column counts every printed character, the superscript "o" of the degree sign included;
a character past column 80, the end of the printer's line, is not printed. Each line
ends with CR LF; a form feed (12) is sent as it stands.

The screen is 25 rows of 80 characters; row 25 is the soft-key line (each key's number,
its label cut to six characters and a blank), which clearing the screen leaves. A
print-screen sends the 25 rows, 80 characters each, every row ended with CR LF.
"""

WIDTH = 80
ESC = 27


class Line:
    def __init__(self):
        self.out = bytearray()
        self.col = 1

    def text(self, s):
        for b in s.encode("cp437"):
            if self.col <= WIDTH:
                self.out.append(b)
            self.col += 1
        return self

    def tab(self, n):
        if self.col < n:
            self.text(" " * (n - self.col))
        return self

    def colour(self, n):
        self.out += bytes([ESC, ord("r"), n])
        return self

    def double_width(self):
        self.out.append(14)
        return self

    def reset(self):
        self.out += bytes([ESC, ord("@")])
        return self

    def degree(self):
        """The degree sign: ESC "S0" (superscript), "o", ESC "T"."""
        self.out += bytes([ESC, ord("S"), ord("0")])
        self.text("o")
        self.out += bytes([ESC, ord("T")])
        return self


class Printer:
    def __init__(self):
        self.out = bytearray()

    def line(self, line=None):
        if line is not None:
            self.out += line.out
        self.out += b"\r\n"

    def empty(self, n=1):
        for _ in range(n):
            self.line()

    def form_feed(self):
        self.out.append(12)

    def screen(self, screen):
        for row in screen.rows():
            self.out += row.encode("cp437") + b"\r\n"


class Screen:
    def __init__(self):
        self.cells = [[" "] * WIDTH for _ in range(24)]
        self.keys = [""] * 10

    def clear(self):
        self.cells = [[" "] * WIDTH for _ in range(24)]

    def write(self, row, col, text):
        for i, ch in enumerate(text):
            if col + i <= WIDTH:
                self.cells[row - 1][col + i - 1] = ch

    def blank(self, row, col, n):
        self.write(row, col, " " * n)

    def text(self, row, col, n):
        return "".join(self.cells[row - 1][col - 1:col - 1 + n])

    def rows(self):
        keys = "".join(f"{(k + 1) % 10}{label[:6]:<6} " for k, label in enumerate(self.keys))
        return ["".join(r) for r in self.cells] + [keys]
