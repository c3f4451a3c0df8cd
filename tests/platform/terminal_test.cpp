// The terminal platform on a pseudo-terminal: what it sends for screen changes and
// colours, how it decodes keys, the small-window message, giving the terminal back on
// every way out, and its printer.
#include "platform/terminal/terminal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>

#include "platform/core/faults.h"
#include "platform/core/key_decoder.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/support/terminal_fixture.h"

namespace tx {
namespace {

namespace fs = std::filesystem;

bool contains(const std::string& haystack, const std::string& needle) {
  return haystack.find(needle) != std::string::npos;
}

// Every parameter of the select-graphic-rendition sequences (ESC [ n ; n m) in `out`.
std::set<int> sgrParameters(const std::string& out) {
  std::set<int> found;
  for (std::size_t at = 0; (at = out.find("\x1b[", at)) != std::string::npos;) {
    at += 2;
    std::size_t end = out.find_first_not_of("0123456789;", at);
    if (end == std::string::npos || out[end] != 'm') {
      continue;
    }
    std::string params = out.substr(at, end - at);
    for (std::size_t i = 0; i <= params.size();) {
      std::size_t semi = std::min(params.find(';', i), params.size());
      found.insert(semi > i ? std::stoi(params.substr(i, semi - i)) : 0);
      i = semi + 1;
    }
  }
  return found;
}

// Whether an SGR parameter sets a foreground or background colour (39 and 49, the
// terminal's own colours, do not).
bool setsAColour(int parameter) {
  return (parameter >= 30 && parameter <= 38) || (parameter >= 40 && parameter <= 48) ||
         (parameter >= 90 && parameter <= 97) || (parameter >= 100 && parameter <= 107);
}

// Long enough for typed bytes to be read and a sequence's rest to be given up (the decoder's
// gap and the terminal library's escape delay are both kSequenceGapUs), with room to spare.
constexpr double kEscapeWaitS = 0.06;
// How long a lone Esc is held for a 1, 2 or 3 before it counts as the Esc key.
constexpr double kLoneEscHeldS = kEscNumberWaitUs / 1e6;

// What the programs receive for typed bytes: function keys as "F<n>", characters as their
// code page 437 number.
struct Received {
  std::vector<int> functions;
  std::vector<int> characters;
};

Received typeAndCollect(PseudoTerminalPlatform& p, std::string_view bytes,
                        double wait_s = kEscapeWaitS) {
  Received got;
  for (int n = 1; n <= 10; ++n) {
    p.bindFunctionKey(n, [&got, n] { got.functions.push_back(n); });
  }
  p.typeBytes(bytes);
  p.idle(wait_s);
  for (std::string k; !(k = p.pollKey()).empty();) {
    got.characters.push_back(static_cast<unsigned char>(k[0]));
  }
  p.dropEvents();
  return got;
}

// --- Drawing ---------------------------------------------------------------------------

TEST(TerminalDrawing, OneCellChangeSendsAFewBytesAgainstAWholeScreen) {
  DriveFolders d;
  PseudoTerminalPlatform p(d.settings());
  p.takeOutput();
  for (int r = 1; r <= 24; ++r) {
    writeAt(p, r, 1,
            "ROW " + std::to_string(r) + " abcdefghijklmnopqrstuvwxyz 0123456789 " +
                "ABCDEFGHIJKLMNOPQRSTUVWXYZ ----");
  }
  const std::string screen = p.takeOutput();
  EXPECT_TRUE(contains(screen, "ROW 17 abcdefghijklmnopqrstuvwxyz"));

  writeAt(p, 12, 40, "#");
  const std::string one_cell = p.takeOutput();
  EXPECT_TRUE(contains(one_cell, "#"));
  EXPECT_LT(one_cell.size(), 30u);
  EXPECT_GT(screen.size(), 20 * one_cell.size());

  // Writing again what the terminal already shows sends nothing at all.
  writeAt(p, 12, 40, "#");
  EXPECT_EQ(p.takeOutput(), "");
  EXPECT_EQ(p.bytesSent(), p.bytesSent());
}

// Occurrences of `needle` in `haystack`.
std::size_t countOf(const std::string& haystack, const std::string& needle) {
  std::size_t n = 0;
  for (std::size_t at = 0; (at = haystack.find(needle, at)) != std::string::npos; ++at) {
    ++n;
  }
  return n;
}

// A step of a timed display while a key is awaited: six plume dots, the cursor kept on
// row 24. The cursor is shown, so each update ends by putting it back: one step, one update.
TEST(TerminalDrawing, TheWritesOfOneStepGoOutAsOneUpdate) {
  DriveFolders d;
  PseudoTerminalPlatform p(d.settings());
  p.setColour(6, 1);
  p.clear();
  p.locate(24, 1);
  p.armTimer(0.05, [&p] { p.typeBytes("k"); });
  EXPECT_EQ(p.readKey(), "k");
  p.takeOutput();
  p.armTimer(0.05, [&p] {
    const Platform::KeptColourAndCursor kept(p);
    for (int i = 0; i < 6; ++i) {
      writeAt(p, 8 + i, 31 + 3 * i, "\xF9");
    }
    p.typeBytes("k");
  });
  EXPECT_EQ(p.readKey(), "k");
  const std::string out = p.takeOutput();
  EXPECT_LT(out.size(), 100u) << out;
  EXPECT_EQ(countOf(out, "\xE2\x88\x99"), 6u) << out;
  EXPECT_EQ(countOf(out, "\x1b[24"), 1u) << "the cursor put back more than once: " << out;
}

// An update leaves the terminal in the attributes of its last cell: a step drawn in them
// sends no attribute or colour at all, only its moves and characters. A step in other
// colours still sets them, and the one after it sets the first ones again.
TEST(TerminalDrawing, AStepInTheColoursOfTheStepBeforeSendsNoColour) {
  struct Case {
    const char* term;
    const char* colorterm;
    int fg, bg;
  } cases[] = {
      {"xterm-256color", nullptr, 6, 1},      // the terminal's own sixteen colours
      {"xterm-256color", "truecolor", 6, 1},  // the CGA values in colours 16 to 31
      {"xterm", nullptr, 14, 1},              // eight colours, the bright one in bold
      {"xterm-256color", nullptr, -1, -1},    // monochrome
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.term) + (c.colorterm ? " truecolor" : "") + " fg " +
                 std::to_string(c.fg));
    ScopedEnv colorterm("COLORTERM", c.colorterm);
    DriveFolders d;
    PseudoTerminalPlatform p(d.settings(), PseudoTerminal{25, 80, c.term});
    p.setColour(c.fg, c.bg);
    p.clear();
    p.idle(0.05);  // the terminal cleared
    writeAt(p, 17, 60, "Display Time:  15: 0");
    p.idle(0.05);
    p.takeOutput();
    for (const char* digit : {"5", "1"}) {
      writeAt(p, 9, 34, "\xF9\xF9\xF9");
      writeAt(p, 17, 78, digit);
      p.idle(0.05);
      const std::string step = p.takeOutput();
      // The changed cells' floor: two moves of at most 8 bytes, three dots of 3 bytes, a
      // digit.
      EXPECT_LE(step.size(), 2u * 8 + 3 * 3 + 1) << step;
      EXPECT_TRUE(sgrParameters(step).empty()) << step;
      writeAt(p, 9, 34, "   ");
      p.idle(0.05);
      p.takeOutput();
    }
    if (c.fg < 0) {
      continue;
    }
    p.setColour(c.fg ^ 8, 4);  // another colour on red
    writeAt(p, 5, 5, "OTHER");
    p.idle(0.05);
    EXPECT_FALSE(sgrParameters(p.takeOutput()).empty()) << "the other colour never set";
    p.setColour(c.fg, c.bg);
    writeAt(p, 6, 5, "BACK");
    p.idle(0.05);
    const std::string back = p.takeOutput();
    EXPECT_TRUE(contains(back, "BACK"));
    EXPECT_FALSE(sgrParameters(back).empty()) << "the first colours not set again: " << back;
  }
}

TEST(TerminalDrawing, TheCursorShowsAtTheModelCursorWhileAKeyIsAwaited) {
  DriveFolders d;
  PseudoTerminalPlatform p(d.settings());
  p.idle(0.05);
  EXPECT_TRUE(contains(p.takeOutput(), "\x1b[?25l")) << "cursor not hidden during a pause";
  p.locate(10, 20);
  p.armTimer(0.05, [&p] { p.typeBytes("k"); });
  EXPECT_EQ(p.readKey(), "k");
  const std::string out = p.takeOutput();
  EXPECT_TRUE(contains(out, "\x1b[10;20H"));
  EXPECT_TRUE(contains(out, "\x1b[?25h")) << "cursor not shown while a key is awaited";
}

// While the cursor is hidden an update leaves it where the drawing ended: no move back to
// the model's cursor, which the next update would move away from again. It is put in its
// place as it is shown for a key.
TEST(TerminalDrawing, AHiddenCursorIsNotMovedBackAfterEachUpdate) {
  DriveFolders d;
  PseudoTerminalPlatform p(d.settings());
  p.idle(0.05);
  p.takeOutput();
  writeAt(p, 8, 31, "\xF9");
  p.locate(24, 1);
  p.idle(0.05);
  const std::string step = p.takeOutput();
  EXPECT_TRUE(contains(step, "\x1b[8;31H")) << step;
  EXPECT_FALSE(contains(step, "\x1b[24;1H")) << step;
  p.armTimer(0.05, [&p] { p.typeBytes("k"); });
  EXPECT_EQ(p.readKey(), "k");
  // To row 24, column 1 (curses may go by a carriage return and a row move), then shown.
  const std::string shown = p.takeOutput();
  const std::string placed = shown.substr(0, shown.find("\x1b[?25h"));
  EXPECT_TRUE(contains(placed, "\x1b[24;1H") || contains(placed, "\r\x1b[24d")) << shown;
}

TEST(TerminalDrawing, CodePage437ReachesTheTerminalAsUnicode) {
  DriveFolders d;
  PseudoTerminalPlatform p(d.settings());
  p.takeOutput();
  writeAt(p, 2, 2, "\xC9\xCD\xBB\xB0\xDB\xF7\xAB");  // ╔═╗░█≈½ as code page 437 bytes
  EXPECT_TRUE(contains(p.takeOutput(), "╔═╗░█≈½"));
}

// A terminal that is not UTF-8 (LC_ALL=C) draws lines and shades with its own line-drawing
// set and gets plain ASCII for the rest: never a UTF-8 byte it would show as noise.
TEST(TerminalDrawing, ATerminalThatIsNotUtf8GetsItsLineDrawingSetAndAscii) {
  std::string out;
  {
    ScopedEnv c_locale("LC_ALL", "C");
    DriveFolders d;
    PseudoTerminalPlatform p(d.settings());
    p.takeOutput();
    // ┌─┐│└┘ ╔═╗║╚╝ ░ █, then ∙ ° ½ ≈ as code page 437 bytes
    writeAt(p, 2, 2, "\xDA\xC4\xBF\xB3\xC0\xD9 \xC9\xCD\xBB\xBA\xC8\xBC \xB0 \xDB");
    writeAt(p, 3, 2, "\xF9\xF8\xAB\xF7 AB");
    out = p.takeOutput();
  }
  std::setlocale(LC_CTYPE, "");
  for (unsigned char c : out) {
    EXPECT_LT(c, 0x80) << "a byte of another character set";
  }
  // xterm's set, chosen by ESC ( 0 and left by ESC ( B: the single and the double lines as
  // l q k x m j, the shade as a; it has no block, for which curses sends its stand-in.
  EXPECT_TRUE(contains(out, "\x1b(0")) << out;
  EXPECT_TRUE(contains(out, "lqkxmj\x1b(B ")) << out;
  EXPECT_NE(out.find("lqkxmj", out.find("lqkxmj") + 1), std::string::npos) << out;
  EXPECT_TRUE(contains(out, "a\x1b(B #")) << out;
  EXPECT_TRUE(contains(out, ".o/~ AB")) << out;
}

TEST(TerminalDrawing, CgaColoursMapToTheTerminalsColours) {
  struct Case {
    const char* term;
    int fg, bg;
    std::set<int> sgr;  // parameters that must be sent
  } cases[] = {
      // Without 24-bit colour, the terminal's own colours.
      // 256 colours: CGA 14 yellow is bright yellow (93), CGA 1 blue is the blue (44).
      {"xterm-256color", 14, 1, {93, 44}},
      {"xterm-256color", 6, 1, {33, 44}},  // brown: the plain yellow
      {"xterm-256color", 4, 0, {31, 40}},  // red on black
      {"xterm-256color", 7, 1, {37, 44}},  // light grey
      {"xterm-256color", 8, 1, {90, 44}},  // dark grey
      {"xterm-256color", 20, 1, {5, 31}},  // 16 + 4: red, blinking
      {"xterm-256color", 30, 1, {5, 93}},  // 16 + 14: yellow, blinking
      // 8 colours: bright colours are the base colour in bold.
      {"xterm", 14, 1, {1, 33, 44}},
      {"xterm", 8, 1, {1, 30, 44}},  // dark grey: black in bold
      {"xterm", 2, 1, {32, 44}},
  };
  ScopedEnv colorterm("COLORTERM", nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.term) + " fg " + std::to_string(c.fg));
    DriveFolders d;
    PseudoTerminalPlatform p(d.settings(), PseudoTerminal{25, 80, c.term});
    p.takeOutput();
    p.setColour(c.fg, c.bg);
    writeAt(p, 5, 5, "COLOUR");
    const std::set<int> sent = sgrParameters(p.takeOutput());
    for (int s : c.sgr) {
      EXPECT_TRUE(sent.count(s)) << "missing SGR " << s;
    }
    EXPECT_EQ(sent.count(1), c.sgr.count(1)) << "bold only for a bright colour on 8 colours";
  }
}

TEST(TerminalDrawing, MonochromeSendsNoColour) {
  for (const char* colorterm : {static_cast<const char*>(nullptr), "truecolor"}) {
    SCOPED_TRACE(colorterm ? colorterm : "no COLORTERM");
    ScopedEnv env("COLORTERM", colorterm);
    DriveFolders d;
    std::string out;
    {
      PseudoTerminalPlatform p(d.settings());
      p.takeOutput();
      writeAt(p, 5, 5, "PLAIN TEXT");
      p.clear();
      writeAt(p, 6, 5, "MORE");
      out = p.takeOutput();
    }
    EXPECT_TRUE(contains(out, "MORE"));
    for (int s : sgrParameters(out)) {
      EXPECT_FALSE(setsAColour(s)) << "SGR " << s;
    }
    EXPECT_FALSE(contains(out, "\x1b]4;")) << "a colour of the terminal redefined";
  }
}

// The CGA display's values of colours 0 to 15, as the terminal's colour-setting sequence
// writes them.
const char* const kCgaRgbTexts[16] = {
    "00/00/00", "00/00/AA", "00/AA/00", "00/AA/AA", "AA/00/00", "AA/00/AA", "AA/55/00", "AA/AA/AA",
    "55/55/55", "55/55/FF", "55/FF/55", "55/FF/FF", "FF/55/55", "FF/55/FF", "FF/FF/55", "FF/FF/FF"};

TEST(TerminalDrawing, ExactCgaColoursWhereTheTerminalTakes24BitColour) {
  for (const char* colorterm : {"truecolor", "24bit"}) {
    SCOPED_TRACE(colorterm);
    ScopedEnv env("COLORTERM", colorterm);
    DriveFolders d;
    PseudoTerminalPlatform p(d.settings());  // xterm-256color, which can set its colours
    p.takeOutput();
    p.setColour(6, 1);
    writeAt(p, 5, 5, "BROWN ON BLUE");
    p.setColour(14);
    writeAt(p, 6, 5, "YELLOW");
    const std::string out = p.takeOutput();
    // Colours 16 to 31 are set to the sixteen CGA values and used by their numbers.
    for (int n = 0; n < 16; ++n) {
      EXPECT_TRUE(contains(out, "\x1b]4;" + std::to_string(16 + n) + ";rgb:" + kCgaRgbTexts[n]))
          << "colour " << n;
    }
    EXPECT_TRUE(contains(out, "38;5;22m")) << "brown";
    EXPECT_TRUE(contains(out, "48;5;17m")) << "blue";
    EXPECT_TRUE(contains(out, "38;5;30m")) << "yellow";
    EXPECT_FALSE(contains(out, "[33m")) << "the terminal's own yellow";
  }
}

TEST(TerminalDrawing, ExactCgaColoursOnADirectColourTerminal) {
  // A direct-colour entry as ncurses describes xterm-direct: its colour numbers are RGB
  // values (those below 8 its own first eight colours).
  DriveFolders d;
  const fs::path source = d.root / "direct.ti";
  std::ofstream(source)
      << "torvex-direct|xterm with direct colour,\n"
         "\tcolors#0x1000000, pairs#0x10000, RGB,\n"
         "\tsetab=\\E[%?%p1%{8}%<%t4%p1%d%e48\\:2\\:\\:%p1%{65536}%/%d\\:%p1%{256}%/"
         "%{255}%&%d\\:%p1%{255}%&%d%;m,\n"
         "\tsetaf=\\E[%?%p1%{8}%<%t3%p1%d%e38\\:2\\:\\:%p1%{65536}%/%d\\:%p1%{256}%/"
         "%{255}%&%d\\:%p1%{255}%&%d%;m,\n"
         "\tinitc@, ccc@, oc@, use=xterm-256color,\n";
  const std::string compile =
      "tic -x -o '" + (d.root / "terminfo").string() + "' '" + source.string() + "'";
  ASSERT_EQ(std::system(compile.c_str()), 0);
  ScopedEnv terminfo("TERMINFO", (d.root / "terminfo").c_str());
  ScopedEnv colorterm("COLORTERM", nullptr);  // the entry says so itself

  PseudoTerminalPlatform p(d.settings(), PseudoTerminal{25, 80, "torvex-direct"});
  p.takeOutput();
  p.setColour(6, 1);
  writeAt(p, 5, 5, "BROWN ON BLUE");
  p.setColour(8, 7);
  writeAt(p, 6, 5, "DARK GREY ON LIGHT GREY");
  const std::string out = p.takeOutput();
  EXPECT_TRUE(contains(out, "38:2::170:85:0m"));
  EXPECT_TRUE(contains(out, "48:2::0:0:170m"));
  EXPECT_TRUE(contains(out, "38:2::85:85:85m"));
  EXPECT_TRUE(contains(out, "48:2::170:170:170m"));
}

TEST(TerminalDrawing, SmallWindowShowsAMessageAndTheScreenComesBack) {
  DriveFolders d;
  PseudoTerminalPlatform p(d.settings());
  writeAt(p, 3, 10, "THE PLUME SCREEN");
  p.takeOutput();

  p.resizeTerminal(20, 70);
  p.idle(0.1);
  std::string out = p.takeOutput();
  EXPECT_TRUE(contains(out, "Personal TORVEX needs a terminal of at least 80 x 24;"));
  EXPECT_TRUE(contains(out, "this one is 70 x 20."));
  EXPECT_FALSE(contains(out, "THE PLUME SCREEN"));

  // The program goes on drawing, but nothing of it shows, and keys typed blind are not
  // taken as answers.
  writeAt(p, 4, 10, "A NEW LINE");
  EXPECT_FALSE(contains(p.takeOutput(), "A NEW LINE"));
  EXPECT_TRUE(typeAndCollect(p, "Y").characters.empty());

  p.resizeTerminal(25, 80);
  p.idle(0.1);
  out = p.takeOutput();
  EXPECT_TRUE(contains(out, "THE PLUME SCREEN"));
  EXPECT_TRUE(contains(out, "A NEW LINE"));
  EXPECT_FALSE(contains(out, "needs a terminal"));
  EXPECT_EQ(typeAndCollect(p, "Y").characters, std::vector<int>{'Y'});
}

TEST(TerminalDrawing, A24RowWindowShowsEverythingButTheSoftKeyLabels) {
  DriveFolders d;
  PseudoTerminalPlatform p(d.settings(), PseudoTerminal{24, 80, "xterm-256color"});
  p.setSoftKeys({"HELP", "ADVANC", "PRINT"});
  writeAt(p, 1, 1, "THE FIRST ROW");
  writeAt(p, 24, 61, "THE LAST ROW ENDS AT");  // up to column 80 of row 24
  std::string out = p.takeOutput();
  EXPECT_TRUE(contains(out, "THE FIRST ROW"));
  EXPECT_TRUE(contains(out, "THE LAST ROW ENDS A"));  // its last cell written apart
  EXPECT_FALSE(contains(out, "HELP"));
  EXPECT_FALSE(contains(out, "needs a terminal"));
  EXPECT_EQ(typeAndCollect(p, "Y").characters, std::vector<int>{'Y'});

  // Grown to 25 rows, the labels are there; one row less than 24 is too small.
  p.resizeTerminal(25, 80);
  p.idle(0.1);
  out = p.takeOutput();
  EXPECT_TRUE(contains(out, "HELP"));
  EXPECT_TRUE(contains(out, "THE LAST ROW ENDS A"));  // its last cell written apart
  for (auto [rows, cols] : {std::pair{23, 80}, std::pair{24, 79}}) {
    p.resizeTerminal(rows, cols);
    p.idle(0.1);
    out = p.takeOutput();
    EXPECT_TRUE(contains(out, "needs a terminal of at least 80 x 24;"));
    EXPECT_TRUE(
        contains(out, "this one is " + std::to_string(cols) + " x " + std::to_string(rows) + "."));
  }
}

TEST(TerminalDrawing, VeryNarrowWindowWrapsTheMessage) {
  DriveFolders d;
  PseudoTerminalPlatform p(d.settings(), PseudoTerminal{10, 30, "xterm-256color"});
  p.idle(0.05);
  const std::string out = p.takeOutput();
  EXPECT_TRUE(contains(out, "Personal TORVEX needs a"));
  EXPECT_TRUE(contains(out, "this one is 30 x 10."));
}

// --- Keys ------------------------------------------------------------------------------

TEST(TerminalKeys, TypedBytesBecomeTheKeysOfThePrograms) {
  DriveFolders d;
  PseudoTerminalPlatform p(d.settings());
  struct Case {
    const char* what;
    std::string typed;
    std::vector<int> functions;
    std::vector<int> characters;
  } cases[] = {
      {"F1 as terminfo gives it", p.functionKeyBytes(1), {1}, {}},
      {"F3", p.functionKeyBytes(3), {3}, {}},
      {"F10", p.functionKeyBytes(10), {10}, {}},
      {"letters and digits", "Yn5", {}, {'Y', 'n', '5'}},
      {"é in UTF-8 is code page 437 0x82", "\xC3\xA9", {}, {0x82}},
      {"½ and °", "½°", {}, {0xAB, 0xF8}},
      {"a character code page 437 lacks", "€Z", {}, {'Z'}},
      {"Enter as CR", "\r", {}, {13}},
      {"Enter as LF", "\n", {}, {13}},
      {"Backspace as DEL", "\x7f", {}, {8}},
      {"Backspace as ^H", "\b", {}, {8}},
      {"an unknown escape sequence", "\x1b[99~x", {}, {'x'}},
      {"an unknown SS3 sequence", "\x1bOzq", {}, {'q'}},
      {"Alt and a key",
       "\x1b"
       "ab",
       {},
       {'b'}},
      // xterm's cursor-up key in keypad mode: a key the terminal knows, of no use here.
      {"a known key without use", "\x1bOA", {}, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_FALSE(c.typed.empty());
    Received got = typeAndCollect(p, c.typed);
    EXPECT_EQ(got.functions, c.functions);
    EXPECT_EQ(got.characters, c.characters);
  }
}

TEST(TerminalKeys, CommonFunctionKeySequencesWhateverTheTerminalType) {
  const std::pair<const char*, int> sequences[] = {
      {"\x1b[11~", 1},
      {"\x1b[12~", 2},
      {"\x1b[13~", 3},  // PuTTY, rxvt
      {"\x1b[[A", 1},
      {"\x1b[[B", 2},
      {"\x1b[[C", 3},  // the Linux console
      {"\x1bOP", 1},
      {"\x1bOQ", 2},
      {"\x1bOR", 3},  // VT100
      {"\x1b"
       "1",
       1},
      {"\x1b"
       "2",
       2},
      {"\x1b"
       "3",
       3},  // Esc and a number
  };
  // All typed at once, each followed by a letter: no sequence may swallow the next key.
  std::string typed;
  std::vector<int> functions;
  for (const auto& [bytes, fn] : sequences) {
    typed += std::string(bytes) + "k";
    functions.push_back(fn);
  }
  for (const char* term : {"xterm-256color", "linux", "rxvt", "vt100"}) {
    SCOPED_TRACE(term);
    DriveFolders d;
    PseudoTerminalPlatform p(d.settings(), PseudoTerminal{25, 80, term});
    Received got = typeAndCollect(p, typed);
    EXPECT_EQ(got.functions, functions);
    EXPECT_EQ(got.characters, std::vector<int>(functions.size(), 'k'));
  }
}

TEST(TerminalKeys, LoneEscapeArrivesAsTheEscKeyOnceNoNumberFollows) {
  DriveFolders d;
  PseudoTerminalPlatform p(d.settings());
  // Held while a 1, 2 or 3 may still follow.
  EXPECT_TRUE(typeAndCollect(p, "\x1b", kLoneEscHeldS / 2).characters.empty());
  EXPECT_EQ(typeAndCollect(p, "", kLoneEscHeldS / 2 + kEscapeWaitS).characters,
            std::vector<int>{27});
  // Esc typed, then 2 a moment later (past a sequence's gap, inside the hold): F2.
  p.typeBytes("\x1b");
  p.idle(kLoneEscHeldS / 3);
  Received got = typeAndCollect(p, "2");
  EXPECT_EQ(got.functions, std::vector<int>{2});
  EXPECT_TRUE(got.characters.empty());
  // A key waited for gets the Esc at the end of its wait.
  p.typeBytes("\x1b");
  EXPECT_EQ(p.readKey(), "\x1b");
}

TEST(TerminalKeys, AFunctionKeyWithoutAnEventGivesNothing) {
  DriveFolders d;
  PseudoTerminalPlatform p(d.settings());
  p.typeBytes(p.functionKeyBytes(2) + "K");
  p.idle(kEscapeWaitS);
  EXPECT_EQ(p.pollKey(), "K");
  EXPECT_EQ(p.pollKey(), "");
}

TEST(TerminalKeys, DiscardTypeAheadDropsWaitingKeys) {
  DriveFolders d;
  PseudoTerminalPlatform p(d.settings());
  p.typeBytes("abc");
  p.idle(kEscapeWaitS);
  p.discardTypeAhead();
  EXPECT_EQ(p.pollKey(), "");
}

TEST(TerminalKeys, TypedEntryEchoesAndReadsTheLine) {
  DriveFolders d;
  PseudoTerminalPlatform p(d.settings());
  p.locate(10, 20);
  p.takeOutput();
  p.typeBytes("12x\x7f.5\r");
  EXPECT_EQ(p.typedLine(), "12.5");
  const std::string out = p.takeOutput();
  EXPECT_TRUE(contains(out, "12"));
  EXPECT_EQ(p.screen().text(10, 20, 5), "12.5 ");
}

// --- Giving the terminal back ----------------------------------------------------------

TEST(TerminalSignals, CtrlCEndsTheRunAtTheNextPlatformCall) {
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(sig);
    DriveFolders d;
    PseudoTerminalPlatform p(d.settings());
    EXPECT_EQ(terminationSignal(), 0);
    ::raise(sig);
    try {
      p.idle(1.0);
      ADD_FAILURE() << "the run went on";
    } catch (const EndedBySignal& e) {
      EXPECT_EQ(e.signal, sig);
    }
    EXPECT_EQ(terminationSignal(), sig);
  }
}

struct ChildRun {
  int status = 0;
  std::string output;
  termios modes_after{};
};

// Runs `body` in a child whose standard input and output are a pseudo-terminal, on the
// operator's-terminal path of the platform; returns how the child ended, what the
// terminal received and the terminal's modes afterwards. With `hang_up` the terminal goes
// away (its other end is closed) once the child has drawn. A child that has not ended
// after 10 seconds is killed.
ChildRun runOnTerminal(const DriveFolders& d, const std::function<void(TerminalPlatform&)>& body,
                       bool hang_up = false) {
  int master = -1, slave = -1;
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  EXPECT_EQ(::openpty(&master, &slave, nullptr, nullptr, &size), 0);
  ::fcntl(master, F_SETFL, O_NONBLOCK);
  termios before{};
  ::tcgetattr(slave, &before);
  EXPECT_TRUE(before.c_lflag & ECHO);
  EXPECT_TRUE(before.c_lflag & ICANON);
  pid_t pid = ::fork();
  if (pid == 0) {
    ::setsid();
    ::dup2(slave, STDIN_FILENO);
    ::dup2(slave, STDOUT_FILENO);
    ::close(master);
    ::setenv("TERM", "xterm-256color", 1);
    rlimit no_core{0, 0};
    ::setrlimit(RLIMIT_CORE, &no_core);
    try {
      TerminalPlatform p(d.settings());
      writeAt(p, 1, 1, "READY");
      p.idle(0.02);  // a wait: what was drawn reaches the terminal
      body(p);
    } catch (const EndedBySignal& e) {
      ::_exit(128 + e.signal);
    }
    ::_exit(0);
  }
  ChildRun run;
  char buf[4096];
  for (int waited_ms = 0;; waited_ms += 10) {
    ssize_t n = master >= 0 ? ::read(master, buf, sizeof buf) : 0;
    if (n > 0) {
      run.output.append(buf, static_cast<std::size_t>(n));
      continue;
    }
    if (hang_up && master >= 0 && contains(run.output, "READY")) {
      ::close(slave);
      ::close(master);
      master = slave = -1;
    }
    if (::waitpid(pid, &run.status, WNOHANG) == pid) {
      break;
    }
    if (waited_ms == 10000) {
      ADD_FAILURE() << "the child did not end";
      ::kill(pid, SIGKILL);
    }
    ::usleep(10000);
  }
  if (slave >= 0) {
    ::tcgetattr(slave, &run.modes_after);
    ::close(master);
    ::close(slave);
  }
  return run;
}

TEST(TerminalSignals, TheTerminalIsGivenBackOnEveryWayOut) {
  struct Case {
    const char* what;
    std::function<void(TerminalPlatform&)> body;
    bool exits;  // ends with a status, else killed by the signal
    int number;  // the status or the signal
  } cases[] = {
      {"normal end", [](TerminalPlatform& p) { p.idle(0.05); }, true, 0},
      {"Ctrl+C", [](TerminalPlatform& p) { ::raise(SIGINT), p.readKey(); }, true, 128 + SIGINT},
      {"SIGTERM", [](TerminalPlatform& p) { ::raise(SIGTERM), p.readKey(); }, true, 128 + SIGTERM},
      {"SIGHUP", [](TerminalPlatform& p) { ::raise(SIGHUP), p.readKey(); }, true, 128 + SIGHUP},
      {"Ctrl+C twice while busy", [](TerminalPlatform&) { ::raise(SIGINT), ::raise(SIGINT); }, true,
       128 + SIGINT},
      {"Ctrl+\\", [](TerminalPlatform& p) { ::raise(SIGQUIT), p.readKey(); }, true, 128 + SIGQUIT},
      {"Ctrl+\\ twice while busy", [](TerminalPlatform&) { ::raise(SIGQUIT), ::raise(SIGQUIT); },
       true, 128 + SIGQUIT},
      {"flow control off while the terminal is held",
       [](TerminalPlatform&) {
         termios held{};
         ::tcgetattr(STDIN_FILENO, &held);
         if (held.c_iflag & (IXON | IXOFF)) {
           std::abort();
         }
       },
       true, 0},
      {"a crash", [](TerminalPlatform&) { ::raise(SIGSEGV); }, false, SIGSEGV},
      {"an abort", [](TerminalPlatform&) { std::abort(); }, false, SIGABRT},
      {"SIGUSR1", [](TerminalPlatform&) { ::raise(SIGUSR1); }, false, SIGUSR1},
      {"SIGUSR2", [](TerminalPlatform&) { ::raise(SIGUSR2); }, false, SIGUSR2},
      {"SIGALRM", [](TerminalPlatform&) { ::raise(SIGALRM); }, false, SIGALRM},
      {"SIGXCPU", [](TerminalPlatform&) { ::raise(SIGXCPU); }, false, SIGXCPU},
      {"SIGVTALRM", [](TerminalPlatform&) { ::raise(SIGVTALRM); }, false, SIGVTALRM},
      {"SIGPROF", [](TerminalPlatform&) { ::raise(SIGPROF); }, false, SIGPROF},
      {"SIGSYS", [](TerminalPlatform&) { ::raise(SIGSYS); }, false, SIGSYS},
      {"SIGTRAP", [](TerminalPlatform&) { ::raise(SIGTRAP); }, false, SIGTRAP},
      {"SIGPIPE", [](TerminalPlatform&) { ::raise(SIGPIPE); }, false, SIGPIPE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DriveFolders d;
    ChildRun run = runOnTerminal(d, c.body);
    if (c.exits) {
      ASSERT_TRUE(WIFEXITED(run.status));
      EXPECT_EQ(WEXITSTATUS(run.status), c.number);
    } else {
      ASSERT_TRUE(WIFSIGNALED(run.status));
      EXPECT_EQ(WTERMSIG(run.status), c.number);
    }
    EXPECT_TRUE(contains(run.output, "READY"));
    EXPECT_TRUE(contains(run.output, "\x1b[?1049l")) << "alternate screen not left";
    EXPECT_TRUE(run.modes_after.c_lflag & ECHO);
    EXPECT_TRUE(run.modes_after.c_lflag & ICANON);
    EXPECT_TRUE(run.modes_after.c_iflag & IXON) << "flow control not given back";
  }
}

TEST(TerminalSignals, TheColoursOfTheRunAreGivenBack) {
  ScopedEnv colorterm("COLORTERM", "truecolor");
  for (bool by_signal : {false, true}) {
    SCOPED_TRACE(by_signal ? "SIGTERM" : "normal end");
    DriveFolders d;
    ChildRun run = runOnTerminal(d, [by_signal](TerminalPlatform& p) {
      p.setColour(6, 1);
      writeAt(p, 2, 1, "COLOUR");
      p.idle(0.05);
      if (by_signal) {
        ::raise(SIGTERM), p.readKey();
      }
    });
    EXPECT_TRUE(contains(run.output, "\x1b]4;22;rgb:AA/55/00"));
    EXPECT_TRUE(contains(run.output, "\x1b]104\x07")) << "the terminal's colours not reset";
    // The terminal was left in the run's colours between updates: they end with the run.
    const std::string after = run.output.substr(run.output.rfind("COLOUR"));
    EXPECT_TRUE(contains(after, "\x1b[39;49m")) << "the colours of the run kept: " << after;
  }
}

TEST(TerminalSignals, ATerminalThatGoesAwayEndsTheRunAsAHangup) {
  DriveFolders d;
  ChildRun run = runOnTerminal(
      d, [](TerminalPlatform& p) { p.readKey(); }, true);
  ASSERT_TRUE(WIFEXITED(run.status));
  EXPECT_EQ(WEXITSTATUS(run.status), 128 + SIGHUP);
}

TEST(TerminalSignals, OnlyOnePlatformAtATime) {
  DriveFolders d;
  PseudoTerminalPlatform p(d.settings());
  EXPECT_THROW(PseudoTerminalPlatform(d.settings()), std::logic_error);
}

// --- Starting ----------------------------------------------------------------------------

TEST(TerminalStart, AnUnknownTerminalTypeIsRefusedByName) {
  DriveFolders d;
  try {
    PseudoTerminalPlatform p(d.settings(), PseudoTerminal{25, 80, "no-such-terminal"});
    ADD_FAILURE() << "an unknown terminal type was taken";
  } catch (const std::runtime_error& e) {
    EXPECT_TRUE(contains(e.what(), "\"no-such-terminal\" is not known")) << e.what();
  }
  PseudoTerminalPlatform next(d.settings());  // nothing of the failed start stays behind
  writeAt(next, 1, 1, "AFTER");
  EXPECT_TRUE(contains(next.takeOutput(), "AFTER"));
}

// TERM=dumb has no cursor addressing: the screens could not be shown at their places.
TEST(TerminalStart, ATerminalThatCannotPlaceTheCursorIsRefusedByName) {
  DriveFolders d;
  try {
    PseudoTerminalPlatform p(d.settings(), PseudoTerminal{25, 80, "dumb"});
    ADD_FAILURE() << "a dumb terminal was taken";
  } catch (const std::runtime_error& e) {
    EXPECT_TRUE(contains(e.what(), "\"dumb\" cannot place the cursor")) << e.what();
    EXPECT_TRUE(contains(e.what(), "TERM")) << e.what();
  }
  PseudoTerminalPlatform next(d.settings());
  writeAt(next, 1, 1, "AFTER");
  EXPECT_TRUE(contains(next.takeOutput(), "AFTER"));
}

TEST(TerminalStart, StandardInputThatIsNoTerminalIsRefused) {
  DriveFolders d;
  pid_t pid = ::fork();
  if (pid == 0) {
    int null_fd = ::open("/dev/null", O_RDWR);
    ::dup2(null_fd, STDIN_FILENO);
    ::dup2(null_fd, STDOUT_FILENO);
    try {
      TerminalPlatform p(d.settings());
    } catch (const std::runtime_error& e) {
      ::_exit(contains(e.what(), "must be a terminal") ? 7 : 8);
    }
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 7);
}

// --- The printer -------------------------------------------------------------------------

TEST(TerminalPrinter, LinesGoToTheDestinationOfTheSettings) {
  DriveFolders d;
  auto settings = d.settings();
  settings.printer = "file:FORMS.PRN";
  PseudoTerminalPlatform p(settings);
  p.print("Date: 06-15-1990\r\n");
  p.print("\f");
  std::ifstream in(d.root / "state" / "FORMS.PRN", std::ios::binary);
  std::string got((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(got, "Date: 06-15-1990\r\n\f");
}

TEST(TerminalPrinter, ABadSettingStopsBeforeTheTerminalIsTaken) {
  DriveFolders d;
  auto settings = d.settings();  // the operator's terminal, never reached
  settings.printer = "lpt1";
  EXPECT_THROW(TerminalPlatform{settings}, std::runtime_error);
}

}  // namespace
}  // namespace tx
