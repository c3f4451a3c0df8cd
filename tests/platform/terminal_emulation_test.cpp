// The terminal platform against a terminal emulator (libvterm): every byte the terminal
// receives through many random screen changes goes into the emulator, and after each
// update every cell it shows must be the screen model's cell in the character, colours and
// attributes the terminal type gives it, and the cursor must show where the model has it
// while a key is awaited. An update that leaves the terminal in other attributes than
// curses takes it to be in shows here as cells in wrong colours in a later update.
#include <gtest/gtest.h>
#include <vterm.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/cp437.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/support/terminal_fixture.h"

namespace tx {
namespace {

// How a terminal type shows the CGA colours (see CursesDisplay::styleOf).
enum class Colours {
  None,     // no colours: bright is bold, a light grey background reverse video
  Eight,    // the terminal's eight colours, bright in bold
  Sixteen,  // the terminal's sixteen colours
  Exact,    // colours 16 to 31 set to the CGA values
};

// A cell as the terminal shows it. Colours: -1 the terminal's own, else the colour's
// number in the terminal's palette.
struct ShownCell {
  char32_t ch = U' ';
  int fg = -1;
  int bg = -1;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool other = false;  // underline, italic, struck out or another font: never used
  bool operator==(const ShownCell&) const = default;
};

std::string describe(const ShownCell& c) {
  std::string s = "U+" + std::to_string(static_cast<std::uint32_t>(c.ch)) + " fg " +
                  std::to_string(c.fg) + " bg " + std::to_string(c.bg);
  for (auto [on, name] : {std::pair{c.bold, " bold"}, std::pair{c.blink, " blink"},
                          std::pair{c.reverse, " reverse"}, std::pair{c.other, " other"}}) {
    if (on) {
      s += name;
    }
  }
  return s;
}

// CGA colours 0 to 7 as the terminal's colour numbers (CGA 6 brown is the terminal's
// yellow).
constexpr int kTerminalColourOfCga[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The character the terminal shows for each code page 437 byte.
using Characters = std::array<char32_t, 256>;

// What a terminal of `colours` shows for a cell of the screen model.
ShownCell expectedCell(const Cell& cell, Colours colours, const Characters& characters) {
  ShownCell shown;
  shown.ch = characters[cell.ch];
  const Attr a = cell.attr;
  if (a.fg < 0 && a.bg < 0) {
    return shown;
  }
  shown.blink = a.fg >= 16;
  const int fg = a.fg < 0 ? -1 : a.fg & 15;
  const bool bright = fg >= 8;
  switch (colours) {
    case Colours::None:
      shown.bold = bright;
      shown.reverse = a.bg == 7;
      break;
    case Colours::Exact:
      shown.fg = fg < 0 ? -1 : 16 + fg;
      shown.bg = a.bg < 0 ? -1 : 16 + a.bg;
      break;
    case Colours::Eight:
    case Colours::Sixteen:
      shown.fg = fg < 0 ? -1 : kTerminalColourOfCga[fg & 7];
      shown.bg = a.bg < 0 ? -1 : kTerminalColourOfCga[a.bg];
      if (bright && colours == Colours::Sixteen) {
        shown.fg += 8;
      }
      shown.bold = bright && colours == Colours::Eight;
      break;
  }
  return shown;
}

// `bytes` with each repeat of a character (REP, ESC [ n b after an ASCII character, which
// curses sends for a run) written out as the run itself: libvterm 0.1.4 takes a run that
// ends one column short of the right margin as ending at the margin, and puts the next
// character on the next row.
std::string withRepeatsSpelledOut(const std::string& bytes) {
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const std::size_t digits = bytes.find_first_not_of("0123456789", i + 2);
    const bool repeat = i > 0 && bytes.compare(i, 2, "\x1b[") == 0 && digits != std::string::npos &&
                        digits > i + 2 && bytes[digits] == 'b' && bytes[i - 1] >= 0x20 &&
                        bytes[i - 1] < 0x7f;
    if (repeat) {
      out.append(std::stoul(bytes.substr(i + 2, digits - i - 2)), bytes[i - 1]);
      i = digits;
    } else {
      out += bytes[i];
    }
  }
  return out;
}

// A terminal emulator of 25 rows of 80 columns fed the bytes the terminal receives.
class Emulator {
 public:
  Emulator() : vt_(vterm_new(kRows, kCols)) {
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    vterm_screen_enable_altscreen(screen_, 1);
    callbacks_.settermprop = [](VTermProp prop, VTermValue* value, void* user) {
      if (prop == VTERM_PROP_CURSORVISIBLE) {
        static_cast<Emulator*>(user)->cursor_visible_ = value->boolean != 0;
      }
      return 1;
    };
    vterm_screen_set_callbacks(screen_, &callbacks_, this);
    vterm_screen_reset(screen_, 1);
  }
  ~Emulator() { vterm_free(vt_); }
  Emulator(const Emulator&) = delete;
  Emulator& operator=(const Emulator&) = delete;

  void feed(const std::string& bytes) {
    const std::string spelled = withRepeatsSpelledOut(bytes);
    vterm_input_write(vt_, spelled.data(), spelled.size());
  }

  ShownCell cell(int row, int col) const {
    VTermScreenCell c{};
    vterm_screen_get_cell(screen_, VTermPos{row - 1, col - 1}, &c);
    ShownCell shown;
    shown.ch = c.chars[0] == 0 ? U' ' : static_cast<char32_t>(c.chars[0]);
    shown.fg = colourNumber(c.fg);
    shown.bg = colourNumber(c.bg);
    shown.bold = c.attrs.bold;
    shown.blink = c.attrs.blink;
    shown.reverse = c.attrs.reverse;
    shown.other = c.attrs.underline || c.attrs.italic || c.attrs.strike || c.attrs.font ||
                  c.chars[1] != 0 || c.width != 1;
    return shown;
  }

  bool cursorVisible() const { return cursor_visible_; }
  std::pair<int, int> cursor() const {
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return {pos.row + 1, pos.col + 1};
  }

 private:
  // -1 for the terminal's own colour, the palette's number otherwise; a colour given as
  // RGB, which nothing here sends, counts as none of them.
  static int colourNumber(const VTermColor& c) {
    if (VTERM_COLOR_IS_DEFAULT_FG(&c) || VTERM_COLOR_IS_DEFAULT_BG(&c)) {
      return -1;
    }
    return VTERM_COLOR_IS_INDEXED(&c) ? c.indexed.idx : 1000;
  }

  VTerm* vt_;
  VTermScreen* screen_ = nullptr;
  VTermScreenCallbacks callbacks_{};
  bool cursor_visible_ = true;
};

// A terminal type and the screens drawn on it.
struct TerminalCase {
  const char* name;
  const char* term;
  const char* colorterm;
  const char* locale;  // LC_ALL: UTF-8 or another character set
  Colours colours;
  bool monochrome;  // the screens set no colour: only the soft-key labels have one
  std::uint32_t seed;
};

// Random choices of one run, reproducible from its seed (std::mt19937 gives the same
// numbers everywhere; the distributions of the library would not).
class Choices {
 public:
  explicit Choices(std::uint32_t seed) : numbers_(seed) {}
  int below(int n) { return static_cast<int>(numbers_() % static_cast<std::uint32_t>(n)); }
  int between(int low, int high) { return low + below(high - low + 1); }
  bool percent(int p) { return below(100) < p; }

 private:
  std::mt19937 numbers_;
};

// A character of the code page: blanks most of all, letters and digits, the lines, shades
// and blocks of the screens' boxes, and now and then any character.
char randomCharacter(Choices& choose) {
  static constexpr std::string_view kText = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.:-=()/%";
  switch (choose.below(10)) {
    case 0:
    case 1:
    case 2:
      return ' ';
    case 3:
    case 4:
    case 5:
      return kText[static_cast<std::size_t>(choose.below(static_cast<int>(kText.size())))];
    case 6:
    case 7:
    case 8:
      return static_cast<char>(choose.between(0xB0, 0xDF));
    default:
      return static_cast<char>(choose.between(1, 255));
  }
}

// A text of `length` characters, or one character repeated (a row of lines, a blanked
// field).
std::string randomText(Choices& choose, int length) {
  std::string text;
  const bool repeated = choose.percent(30);
  const char one = randomCharacter(choose);
  for (int i = 0; i < length; ++i) {
    text += repeated ? one : randomCharacter(choose);
  }
  return text;
}

// A row of the screen, the last rows and the soft-key row more often than the others.
int randomRow(Choices& choose) {
  return choose.percent(25) ? choose.between(kTextRows - 1, kRows) : choose.between(1, kRows);
}

// The colours of a run, as the screens use a handful of combinations (a terminal has
// colour pairs for some 60 at least: xterm's 64).
constexpr int kColoursOfACase = 12;
std::vector<Attr> randomColours(Choices& choose) {
  std::vector<Attr> colours;
  for (int n = 0; n < kColoursOfACase; ++n) {
    colours.push_back(Attr{static_cast<std::int8_t>(choose.between(0, 31)),
                           static_cast<std::int8_t>(choose.between(0, 7))});
  }
  return colours;
}

// Random screen changes of one update, written down for the failure message.
class ScreenChanges {
 public:
  ScreenChanges(PseudoTerminalPlatform& p, Choices& choose, const TerminalCase& c,
                const std::vector<Attr>& colours)
      : p_(p), choose_(choose), case_(c), colours_(colours) {}

  // Makes one change.
  void makeOne() {
    const int what = choose_.below(100);
    if (what < 6) {
      // The start of a row blanked, as a field erased at a screen's left edge.
      write(randomRow(choose_), 1,
            std::string(static_cast<std::size_t>(choose_.between(1, 79)), ' '));
    } else if (what < 40) {
      const int row = randomRow(choose_), col = choose_.between(1, kCols);
      const int length = choose_.percent(85) ? choose_.between(1, 12) : choose_.between(13, 120);
      write(row, col, randomText(choose_, length));
    } else if (what < 48) {
      write(kRows, kCols, randomText(choose_, 1));  // the window's last cell
    } else if (what < 54) {
      write(randomRow(choose_), 1, randomText(choose_, kCols));  // a whole row
    } else if (what < 70) {
      changeColour();
    } else if (what < 78) {
      copyRow();
    } else if (what < 84) {
      moveRows();
    } else if (what < 88) {
      log_ += "clear; ";
      p_.clear();
    } else if (what < 93) {
      setSoftKeys();
    } else {
      rewriteACell();
    }
  }

  const std::string& log() const { return log_; }

 private:
  void write(int row, int col, const std::string& text) {
    log_ += "write (" + std::to_string(row) + "," + std::to_string(col) + ") \"" +
            cp437ToUtf8(text) + "\"; ";
    writeAt(p_, row, col, text);
  }

  // One of the case's colours, the same colour again, a foreground alone or the terminal's
  // own colours.
  void changeColour() {
    if (case_.monochrome) {
      return;
    }
    const int how = choose_.below(4);
    if (how == 0) {
      log_ += "default colours; ";
      p_.setDefaultColours();
    } else if (how == 1) {
      const Attr a = p_.screen().attr();
      log_ += "the same colour; ";
      p_.setColour(a.fg, a.bg);
    } else {
      const Attr a = colours_[static_cast<std::size_t>(choose_.below(kColoursOfACase))];
      const int bg = how == 2 ? -1 : a.bg;
      log_ += "colour " + std::to_string(a.fg) + "," + std::to_string(bg) + "; ";
      p_.setColour(a.fg, bg);
    }
  }

  // A row of the screen again in another place: curses may take it as moved.
  void copyRow() {
    const int from = choose_.between(1, kRows), to = choose_.between(1, kRows);
    log_ += "copy row " + std::to_string(from) + " to " + std::to_string(to) + "; ";
    Screen next = p_.screen();
    for (int col = 1; col <= kCols; ++col) {
      next.setCell(to, col, next.cell(from, col));
    }
    p_.restoreScreen(next);
  }

  // Rows of the text moved up or down by a few rows, as a scrolled list, the rows left
  // behind written anew.
  void moveRows() {
    const int top = choose_.between(1, kTextRows - 1);
    const int bottom = choose_.between(top + 1, kTextRows);
    const int by = choose_.percent(50) ? choose_.between(1, 3) : -choose_.between(1, 3);
    log_ += "rows " + std::to_string(top) + "-" + std::to_string(bottom) + " moved by " +
            std::to_string(by) + "; ";
    const Screen before = p_.screen();
    Screen next = before;
    for (int row = top; row <= bottom; ++row) {
      const int from = row - by;
      for (int col = 1; col <= kCols; ++col) {
        next.setCell(
            row, col,
            from >= top && from <= bottom
                ? before.cell(from, col)
                : Cell{static_cast<std::uint8_t>(randomCharacter(choose_)), before.attr()});
      }
    }
    p_.restoreScreen(next);
  }

  void setSoftKeys() {
    std::array<std::string, 10> labels;
    for (auto& label : labels) {
      label = choose_.percent(30) ? "" : randomText(choose_, choose_.between(1, 6));
    }
    log_ += "soft keys; ";
    p_.setSoftKeys(labels);
  }

  // A cell written again as it stands: nothing to draw.
  void rewriteACell() {
    const int row = randomRow(choose_), col = choose_.between(1, kCols);
    const Cell cell = p_.screen().cell(row, col);
    log_ += "cell (" + std::to_string(row) + "," + std::to_string(col) + ") again; ";
    Screen next = p_.screen();
    next.setCell(row, col, cell);
    p_.restoreScreen(next);
  }

  PseudoTerminalPlatform& p_;
  Choices& choose_;
  const TerminalCase& case_;
  const std::vector<Attr>& colours_;
  std::string log_;
};

// Bytes with their control characters spelled out.
std::string spelled(const std::string& bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (c == 0x1b) {
      out += "\\E";
    } else if (c < 0x20 || c == 0x7f) {
      out += "\\x" + std::to_string(c);
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// The differences between the emulator and the model, at most a few of them.
std::string differences(const Emulator& terminal, const Screen& screen, Colours colours,
                        const Characters& characters) {
  std::string out;
  int found = 0;
  for (int row = 1; row <= kRows; ++row) {
    for (int col = 1; col <= kCols; ++col) {
      const ShownCell want = expectedCell(screen.cell(row, col), colours, characters);
      const ShownCell got = terminal.cell(row, col);
      if (want != got && found++ < 6) {
        out += "  (" + std::to_string(row) + "," + std::to_string(col) + ") shows " +
               describe(got) + ", the model " + describe(want) + "\n";
      }
    }
  }
  return found == 0 ? "" : std::to_string(found) + " cells differ:\n" + out;
}

constexpr int kUpdatesPerCase = 700;

// What the terminal received since the last call, fed into `terminal` too.
std::string receive(PseudoTerminalPlatform& p, Emulator& terminal) {
  std::string bytes = p.takeOutputNow();
  terminal.feed(bytes);
  return bytes;
}

// A wait of the program: for time, or for a key typed a moment into it. Returns what the
// terminal received. Where the moment passed before the wait began (a busy machine),
// nothing waited and the cursor was left as it was: it is waited for once more.
std::string await(PseudoTerminalPlatform& p, Emulator& terminal, bool for_key) {
  std::string bytes;
  for (int tries = 0; tries < 2 && (tries == 0 || terminal.cursorVisible() != for_key); ++tries) {
    if (for_key) {
      p.armTimer(0.001, [&p] { p.typeBytes("k"); });
      EXPECT_EQ(p.readKey(), "k");
      p.disarmTimer();
    } else {
      p.idle(0.0005);
    }
    bytes += receive(p, terminal);
  }
  return bytes;
}

// The characters of a terminal: on a UTF-8 terminal each byte's own; on another, the
// lines, shades and ASCII stand-ins that a fresh platform draws for them (their choice has
// its own test): this test looks at what an update leaves for the next, such as the
// line-drawing set still chosen.
Characters charactersOf(const TerminalCase& c) {
  Characters characters;
  if (std::string_view(c.locale).ends_with("UTF-8")) {
    for (int byte = 0; byte < 256; ++byte) {
      characters[static_cast<std::size_t>(byte)] = cp437ToUnicode(static_cast<std::uint8_t>(byte));
    }
    return characters;
  }
  DriveFolders folders;
  PseudoTerminalPlatform p(folders.settings(), PseudoTerminal{kRows, kCols, c.term});
  Emulator terminal;
  for (int byte = 0; byte < 256; ++byte) {
    writeAt(p, 1 + byte / 64, 1 + byte % 64, std::string(1, static_cast<char>(byte)));
  }
  terminal.feed(p.takeOutputNow());
  for (int byte = 0; byte < 256; ++byte) {
    characters[static_cast<std::size_t>(byte)] = terminal.cell(1 + byte / 64, 1 + byte % 64).ch;
  }
  return characters;
}

// Runs the updates of one case; stops at the first update the terminal shows wrongly.
void runCase(const TerminalCase& c, std::uint32_t seed) {
  ScopedEnv colorterm("COLORTERM", c.colorterm);
  ScopedEnv locale("LC_ALL", c.locale);
  const Characters characters = charactersOf(c);
  DriveFolders folders;
  PseudoTerminalPlatform p(folders.settings(), PseudoTerminal{kRows, kCols, c.term});
  Emulator terminal;
  Choices choose(seed);
  const std::vector<Attr> colours = randomColours(choose);
  receive(p, terminal);
  std::optional<bool> cursor_shown;  // as the last wait left it
  std::string before;                // the update before, which left the terminal as it was
  for (int update = 1; update <= kUpdatesPerCase; ++update) {
    ScreenChanges changes(p, choose, c, colours);
    for (int n = choose.between(1, 4); n > 0; --n) {
      changes.makeOne();
    }
    // The update goes out as the program goes on, waits for time (the cursor hidden) or
    // waits for a key (the cursor shown at the model's cursor).
    const int how = choose.below(10);
    std::string ending = "sent";
    std::string bytes;
    if (how < 7) {
      bytes = receive(p, terminal);
    } else if (how < 9) {
      ending = "a wait";
      bytes = await(p, terminal, false);
      cursor_shown = false;
    } else {
      const int row = choose.between(1, kRows), col = choose.between(1, kCols);
      ending = "a key awaited at (" + std::to_string(row) + "," + std::to_string(col) + ")";
      p.locate(row, col);
      bytes = await(p, terminal, true);
      cursor_shown = true;
    }
    std::string wrong = differences(terminal, p.screen(), c.colours, characters);
    if (cursor_shown == true) {
      // Past the last column the cursor stands in it.
      const std::pair<int, int> at{p.screen().row(), std::min(p.screen().col(), kCols)};
      if (!terminal.cursorVisible() || terminal.cursor() != at) {
        wrong += "the cursor is not shown at (" + std::to_string(at.first) + "," +
                 std::to_string(at.second) + ")\n";
      }
    } else if (cursor_shown == false && terminal.cursorVisible()) {
      wrong += "the cursor is shown during a wait for time\n";
    }
    const std::string told = changes.log() + ending + "\n  its bytes: " + spelled(bytes);
    if (!wrong.empty()) {
      ADD_FAILURE() << c.name << ", seed " << seed << ", update " << update << ": " << wrong
                    << "the update: " << told << "\nthe update before: " << before;
      return;
    }
    before = told;
  }
}

// The seed of a case, or the one TX_TERMINAL_SEED gives to try others.
std::uint32_t seedOf(const TerminalCase& c) {
  const char* given = std::getenv("TX_TERMINAL_SEED");
  return given != nullptr ? static_cast<std::uint32_t>(std::strtoul(given, nullptr, 10)) : c.seed;
}

TEST(TerminalEmulation, EveryUpdateShowsTheScreenModel) {
  const char* const utf8 = "C.UTF-8";
  const TerminalCase cases[] = {
      {"xterm-256color", "xterm-256color", nullptr, utf8, Colours::Sixteen, false, 1},
      {"xterm-256color, truecolor", "xterm-256color", "truecolor", utf8, Colours::Exact, false, 2},
      {"xterm", "xterm", nullptr, utf8, Colours::Eight, false, 3},
      {"vt220, no colours", "vt220", nullptr, utf8, Colours::None, false, 4},
      {"xterm-256color, monochrome screens", "xterm-256color", nullptr, utf8, Colours::Sixteen,
       true, 5},
      {"xterm, not UTF-8", "xterm", nullptr, "C", Colours::Eight, false, 6},
  };
  for (const TerminalCase& c : cases) {
    SCOPED_TRACE(c.name);
    runCase(c, seedOf(c));
  }
}

}  // namespace
}  // namespace tx
