// The display and keys of a terminal on ncursesw: taking over and giving back the
// terminal, drawing the screen model's changed cells in the terminal's colours, the
// small-window message, and decoding keys.
#include "platform/terminal/curses_display.h"

#define NCURSES_NOMACROS
#define NCURSES_WIDECHAR 1
#include <langinfo.h>
#include <ncursesw/curses.h>
#include <ncursesw/termcap.h>
#include <pthread.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/core/cga_rgb.h"
#include "platform/core/cp437.h"
#include "platform/core/key_decoder.h"
#include "platform/core/screen_changes.h"

namespace tx {
namespace {

// Drawing reaches the terminal when the program waits, or at the latest after this long,
// so that the several writes of one step go out as one update.
constexpr std::int64_t kUpdateEveryUs = 20000;

// CGA colour numbers 0 to 7 as curses colours (CGA 6 brown shows as the terminal's yellow).
constexpr std::array<short, 8> kCgaToCurses = {COLOR_BLACK,  COLOR_BLUE, COLOR_GREEN,
                                               COLOR_CYAN,   COLOR_RED,  COLOR_MAGENTA,
                                               COLOR_YELLOW, COLOR_WHITE};

struct Style {
  attr_t attrs = A_NORMAL;
  short pair = 0;
};

// A character as the terminal is sent it: a wide character and the attributes it needs (the
// alternate character set for the terminal's own line drawing).
struct Glyph {
  wchar_t ch = L' ';
  attr_t attrs = A_NORMAL;
};

// Code page 437 characters shown by a character of the VT100 line-drawing set, as the
// terminal's own set has it (curses sends its ASCII stand-in where it has none). Double
// lines become the single lines of the set.
struct Drawn {
  char by;                 // the VT100 set's character, or the ASCII one
  std::string_view cp437;  // the code page 437 characters it shows
};
constexpr Drawn kLineDrawing[] = {
    {'x', "\xB3\xBA"},              // │ ║
    {'q', "\xC4\xCD"},              // ─ ═
    {'l', "\xDA\xC9\xD5\xD6"},      // ┌ ╔ ╒ ╓
    {'k', "\xBF\xBB\xB7\xB8"},      // ┐ ╗ ╖ ╕
    {'m', "\xC0\xC8\xD3\xD4"},      // └ ╚ ╙ ╘
    {'j', "\xD9\xBC\xBD\xBE"},      // ┘ ╝ ╜ ╛
    {'t', "\xC3\xC6\xC7\xCC"},      // ├ ╞ ╟ ╠
    {'u', "\xB4\xB5\xB6\xB9"},      // ┤ ╡ ╢ ╣
    {'w', "\xC2\xCB\xD1\xD2"},      // ┬ ╦ ╤ ╥
    {'v', "\xC1\xCA\xCF\xD0"},      // ┴ ╩ ╧ ╨
    {'n', "\xC5\xCE\xD7\xD8"},      // ┼ ╬ ╫ ╪
    {'a', "\xB0\xB1\xB2"},          // ░ ▒ ▓
    {'0', "\xDB\xDC\xDD\xDE\xDF"},  // █ ▄ ▌ ▐ ▀
};

// Plain ASCII for the characters a terminal of another character set cannot show: the
// plume's dots, the degree and fraction signs, the accident show's plume and its mark.
constexpr Drawn kAsciiStandIns[] = {
    {'.', "\xF9\xFA"},  // ∙ ·
    {'o', "\xF8"},      // °
    {'/', "\xAB\xAC"},  // ½ ¼
    {'~', "\xF7"},      // ≈
    {'*', "\x0F"},      // ☼
};

// The character of `table` that shows `cp`, or 0.
char drawnBy(std::span<const Drawn> table, std::uint8_t cp) {
  for (const Drawn& d : table) {
    if (d.cp437.find(static_cast<char>(cp)) != std::string_view::npos) {
      return d.by;
    }
  }
  return 0;
}

// The glyphs of a terminal: on a UTF-8 terminal each character as itself; on another, the
// lines and shades from its line-drawing set, the characters its character set has as
// themselves, and ASCII stand-ins for the rest.
std::array<Glyph, 256> terminalGlyphs(bool utf8) {
  std::array<Glyph, 256> glyphs;
  for (int cp = 0; cp < 256; ++cp) {
    const auto byte = static_cast<std::uint8_t>(cp);
    const auto unicode = static_cast<wchar_t>(cp437ToUnicode(byte));
    Glyph& g = glyphs[static_cast<std::size_t>(cp)];
    char bytes[MB_LEN_MAX];
    if (utf8 || (cp >= 32 && cp < 127)) {
      g.ch = unicode;
    } else if (const char vt100 = drawnBy(kLineDrawing, byte)) {
      wchar_t text[CCHARW_MAX + 1] = {};
      short pair = 0;
      getcchar(NCURSES_WACS(vt100), text, &g.attrs, &pair, nullptr);
      g.ch = text[0];
    } else if (std::wctomb(bytes, unicode) > 0) {
      g.ch = unicode;
    } else {
      const char ascii = drawnBy(kAsciiStandIns, byte);
      g.ch = static_cast<wchar_t>(ascii != 0 ? ascii : '?');
    }
  }
  return glyphs;
}

// A terminfo string, or "" where the terminal has none.
std::string capability(const char* name) {
  char* s = tigetstr(const_cast<char*>(name));
  if (s == nullptr || s == reinterpret_cast<char*>(-1)) {
    return {};
  }
  return s;
}

// A terminfo string without its padding ("$<5>"), ready to write as raw bytes.
std::string withoutPadding(std::string s) {
  for (std::size_t at; (at = s.find("$<")) != std::string::npos;) {
    std::size_t end = s.find('>', at);
    if (end == std::string::npos) {
      break;
    }
    s.erase(at, end - at + 1);
  }
  return s;
}

// Every byte of `bytes` to `fd`; a terminal that has gone takes nothing more.
void writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      return;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

int sendNothing(int c) {
  return c;
}

// Curses takes the terminal to be in the attributes and colours of `cell`, with nothing
// sent (from plain attributes curses sends the change through the function it is given).
void takeAsShown(cchar_t cell) {
  vid_puts(cell.attr, 0, &cell.ext_color, sendNothing);
}

bool sameCell(const cchar_t& a, const cchar_t& b) {
  return a.attr == b.attr && a.ext_color == b.ext_color &&
         std::wmemcmp(a.chars, b.chars, CCHARW_MAX) == 0;
}

using CellRows = std::vector<std::vector<cchar_t>>;

bool sameRow(const std::vector<cchar_t>& a, const std::vector<cchar_t>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), sameCell);
}

// A row's cells in one number, to find equal rows quickly.
std::size_t rowHash(const std::vector<cchar_t>& row) {
  std::size_t h = 14695981039346656037u;
  for (const cchar_t& c : row) {
    for (std::size_t part : {static_cast<std::size_t>(c.attr), static_cast<std::size_t>(c.chars[0]),
                             static_cast<std::size_t>(c.ext_color)}) {
      h = (h ^ part) * 1099511628211u;
    }
  }
  return h;
}

// Whether curses may scroll part of the terminal in an update from `shown` to `next`:
// where a row stands once in each, in different places, curses takes it as moved.
bool mayScroll(const CellRows& next, const CellRows& shown) {
  std::vector<std::size_t> next_hashes, shown_hashes;
  for (const auto& row : next) {
    next_hashes.push_back(rowHash(row));
  }
  for (const auto& row : shown) {
    shown_hashes.push_back(rowHash(row));
  }
  auto places = [](const CellRows& rows, const std::vector<std::size_t>& hashes,
                   const std::vector<cchar_t>& row, std::size_t hash, std::size_t& at) {
    int n = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
      if (hashes[r] == hash && sameRow(rows[r], row)) {
        ++n;
        at = r;
      }
    }
    return n;
  };
  for (std::size_t r = 0; r < next.size(); ++r) {
    std::size_t in_next = 0, in_shown = 0;
    if (places(next, next_hashes, next[r], next_hashes[r], in_next) == 1 &&
        places(shown, shown_hashes, next[r], next_hashes[r], in_shown) == 1 && in_shown != r) {
      return true;
    }
  }
  return false;
}

// The cells of every row of curses window `win`, its cursor left where it was.
CellRows rowsOf(WINDOW* win) {
  int y = 0, x = 0;
  getyx(win, y, x);
  const int cols = getmaxx(win);
  CellRows rows(static_cast<std::size_t>(getmaxy(win)));
  for (std::size_t r = 0; r < rows.size(); ++r) {
    rows[r].resize(static_cast<std::size_t>(cols) + 1);  // with the closing null cell
    mvwin_wchnstr(win, static_cast<int>(r), 0, rows[r].data(), cols);
    rows[r].resize(static_cast<std::size_t>(cols));
  }
  wmove(win, y, x);
  return rows;
}

// The message shown instead of the screen while the window is too small: its two sentences,
// each broken into lines of at most `cols` characters.
std::vector<std::string> smallWindowLines(int rows, int cols) {
  const std::string sentences[] = {
      "Personal TORVEX needs a terminal of at least " + std::to_string(kCols) + " x " +
          std::to_string(kTextRows) + ";",
      "this one is " + std::to_string(cols) + " x " + std::to_string(rows) + "."};
  std::vector<std::string> lines;
  for (const std::string& text : sentences) {
    std::string line;
    std::size_t i = 0;
    while (i < text.size()) {
      std::size_t end = std::min(text.find(' ', i), text.size());
      std::string word = text.substr(i, end - i);
      i = end + 1;
      if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > cols) {
        lines.push_back(line);
        line.clear();
      }
      line += (line.empty() ? "" : " ") + word;
    }
    lines.push_back(line);
  }
  return lines;
}

// The terminal type as the message names it.
std::string termName(const char* term) {
  const char* name = term != nullptr ? term : std::getenv("TERM");
  return name != nullptr ? name : "";
}

std::runtime_error unknownTerminalType(const std::string& term) {
  return std::runtime_error("the terminal type \"" + term + "\" is not known (set TERM)");
}

// A terminal that cannot place the cursor (TERM=dumb) would show nothing of the screens
// while keys act on them: it is refused before anything is drawn.
std::runtime_error noCursorAddressing(const std::string& term) {
  return std::runtime_error("the terminal type \"" + term +
                            "\" cannot place the cursor (set TERM to a terminal that can, "
                            "such as xterm-256color)");
}

void requireStandardTerminal() {
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
    throw std::runtime_error("standard input and output must be a terminal");
  }
}

void requireCursorAddressing(SCREEN* curses, const std::string& term) {
  if (!capability("cup").empty()) {
    return;
  }
  endwin();
  delscreen(curses);
  throw noCursorAddressing(term);
}

// Ctrl+S and Ctrl+Q reach the programs as keys instead of stopping the output, and with it
// every timer, with nothing on the screen to say so. The shell's own modes come back with
// the terminal at the end.
void flowControlOff(int tty_fd) {
  termios modes{};
  if (::tcgetattr(tty_fd, &modes) == 0) {
    modes.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF);
    ::tcsetattr(tty_fd, TCSANOW, &modes);
  }
  def_prog_mode();  // curses keeps these as its own modes
}

class CursesDisplay final : public DisplayAndKeys {
 public:
  CursesDisplay(const std::optional<TerminalEnds>& ends, TerminalSignals& terminal_signals);
  ~CursesDisplay() override;
  CursesDisplay(const CursesDisplay&) = delete;
  CursesDisplay& operator=(const CursesDisplay&) = delete;

  void render(const Screen& screen, RowSet written_rows, std::int64_t now_us) override;
  void flush() override { updateTerminal(); }
  void waiting(bool for_key) override;
  void windowChanged() override { takeWindowSize(); }
  std::optional<Key> nextKey(std::int64_t now_us) override;
  std::optional<std::int64_t> untilKeyDecided(std::int64_t now_us) const override;
  int inputFd() const override { return in_fd; }
  void discardInput() override;
  std::string functionKeyBytes(int n) const override;
  void ringBell() override { ::beep(); }

 private:
  TerminalSignals& signals;  // told how to give the terminal back

  // The terminal's ends: standard input and output, or streams of our own on the ends of
  // the settings.
  bool own_ends = false;
  FILE* out = nullptr;
  FILE* in = nullptr;
  int out_fd = -1;
  int in_fd = -1;
  termios shell_modes{};
  SCREEN* curses = nullptr;
  WINDOW* keys = nullptr;
  // Curses writes to a descriptor of its own on the terminal, which an update points at
  // `update_fd` (a file in memory) while it is made, so that its bytes can be looked at
  // before they go to the terminal.
  int curses_fd = -1;
  FILE* curses_out = nullptr;
  int update_fd = -1;

  // Each code page 437 character as the terminal is sent it (made once curses has read the
  // terminal's line-drawing set).
  std::array<Glyph, 256> glyphs{};

  // What the terminal shows.
  ShownScreen shown;
  int shown_row = 0;
  int shown_col = 0;
  bool redraw_all = true;
  bool update_due = false;
  std::int64_t due_since_us = 0;
  bool window_fits = true;
  // The rows of the screen that the window shows: all 25, or 24 in a window of 24 rows,
  // which leaves out only the soft-key labels of row 25.
  int shown_rows = kRows;
  int cursor_visible = -1;

  // Colours.
  bool colours = false;
  bool default_colours = false;
  // How CGA colour numbers reach the terminal: as its own sixteen colours, or exactly as
  // the CGA display showed them, through colour numbers that are RGB values (a direct-
  // colour terminal) or through colours 16 to 31 set to the CGA values.
  enum class Palette { Own, Direct, Redefined };
  Palette palette = Palette::Own;
  bool palette_set = false;  // colours 16 to 31 hold the CGA values
  std::map<std::pair<int, int>, short> pairs;

  KeyDecoder decoder;

  void openEnds(const std::optional<TerminalEnds>& ends);
  void closeEnds();
  void startCurses(const char* term);
  void takeWindowSize();
  Style styleOf(Attr a);
  void choosePalette();
  int exactColour(int cga);
  short exactPair(int fg, int bg);
  std::string restoreBytes() const;
  short pairFor(int fg, int bg);
  void drawCell(int row, int col, const Cell& cell);
  void showSmallWindowMessage(std::int64_t now_us);
  void showCursor(bool visible);
  void markUpdateDue(std::int64_t now_us);
  void updateTerminal();
  void sendUpdate();
  std::optional<cchar_t> lastDrawnCell();
  std::string takeUpdateBytes();

  void decode(int status, wint_t wch, std::int64_t now_us);
  int nextInput(wint_t& wch);
};

// --- Taking over and giving back the terminal --------------------------------------------

CursesDisplay::CursesDisplay(const std::optional<TerminalEnds>& ends,
                             TerminalSignals& terminal_signals)
    : signals(terminal_signals) {
  // Only the character type: number texts keep the C locale's decimal point.
  std::setlocale(LC_CTYPE, "");
  openEnds(ends);
  try {
    startCurses(ends ? ends->term.c_str() : nullptr);
  } catch (...) {
    closeEnds();
    throw;
  }
}

void CursesDisplay::openEnds(const std::optional<TerminalEnds>& ends) {
  if (ends) {
    out = ::fdopen(::dup(ends->out_fd), "w");
    in = ::fdopen(::dup(ends->in_fd), "r");
    own_ends = true;
    if (out == nullptr || in == nullptr) {
      closeEnds();
      throw std::runtime_error(std::string("cannot open the terminal: ") + std::strerror(errno));
    }
  } else {
    requireStandardTerminal();
    out = stdout;
    in = stdin;
  }
  out_fd = ::fileno(out);
  in_fd = ::fileno(in);
  ::tcgetattr(out_fd, &shell_modes);
}

void CursesDisplay::startCurses(const char* term) {
  std::fflush(out);
  curses_fd = ::dup(out_fd);
  curses_out = curses_fd < 0 ? nullptr : ::fdopen(curses_fd, "w");
  if (curses_out == nullptr) {
    const int error = errno;
    if (curses_fd >= 0) {
      ::close(curses_fd);
    }
    throw std::runtime_error(std::string("cannot open the terminal: ") + std::strerror(error));
  }
  update_fd = ::memfd_create("torvex-update", MFD_CLOEXEC);
  use_tioctl(TRUE);  // the window's size from the terminal, not from LINES and COLUMNS
  curses = newterm(term, curses_out, in);
  if (curses == nullptr) {
    throw unknownTerminalType(termName(term));
  }
  typeahead(-1);  // an update is always made whole (see sendUpdate)
  set_term(curses);
  requireCursorAddressing(curses, termName(term));
  cbreak();  // Ctrl+C stays a signal
  flowControlOff(out_fd);
  noecho();
  nonl();
  scrollok(stdscr, FALSE);
  idcok(stdscr, FALSE);  // nor by inserting or deleting characters in a row
  // Keys are read through a window of their own that is never drawn: reading from the
  // screen's window would send every change at once, before the step's other writes.
  keys = newwin(1, 1, 0, 0);
  intrflush(keys, FALSE);
  keypad(keys, TRUE);
  set_escdelay(static_cast<int>(kSequenceGapUs / 1000));
  if (has_colors()) {
    colours = start_color() == OK;
    default_colours = colours && use_default_colors() == OK;
    choosePalette();
  }
  signals.setRestore(out_fd, shell_modes, restoreBytes());
  glyphs = terminalGlyphs(std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0);
  takeWindowSize();
}

CursesDisplay::~CursesDisplay() {
  if (curses != nullptr) {
    endwin();
    signals.clearRestore();
    delscreen(curses);
  }
  closeEnds();
}

// Closes the streams of our own (standard input and output stay open).
void CursesDisplay::closeEnds() {
  if (curses_out != nullptr) {
    std::fclose(curses_out);
    curses_out = nullptr;
  }
  if (update_fd >= 0) {
    ::close(update_fd);
    update_fd = -1;
  }
  if (!own_ends) {
    return;
  }
  for (FILE* end : {out, in}) {
    if (end != nullptr) {
      std::fclose(end);
    }
  }
  own_ends = false;
}

// --- Drawing -----------------------------------------------------------------------------

void CursesDisplay::takeWindowSize() {
  winsize size{};
  if (::ioctl(out_fd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resize_term(size.ws_row, size.ws_col);
  }
  window_fits = getmaxy(stdscr) >= kTextRows && getmaxx(stdscr) >= kCols;
  shown_rows = std::min(getmaxy(stdscr), kRows);
  redraw_all = true;
}

// The one place where CGA colour numbers become the terminal's colours. Bright colours
// (8 to 15) are the terminal's bright colours where it has 16, else bold; 16 to 31 blink.
Style CursesDisplay::styleOf(Attr a) {
  Style style;
  if (a.fg < 0 && a.bg < 0) {
    return style;  // the terminal's own colours: monochrome
  }
  const int fg = a.fg < 0 ? -1 : a.fg & 15;
  if (a.fg >= 16) {
    style.attrs |= A_BLINK;
  }
  const bool bright = fg >= 8;
  if (!colours) {
    if (bright) {
      style.attrs |= A_BOLD;
    }
    if (a.bg == 7) {
      style.attrs |= A_REVERSE;
    }
    return style;
  }
  if (palette != Palette::Own) {
    style.pair = exactPair(fg, a.bg < 0 ? -1 : a.bg & 7);
    return style;
  }
  short fg_colour = -1;
  if (fg >= 0) {
    fg_colour = kCgaToCurses[fg & 7];
    if (bright && COLORS >= 16) {
      fg_colour = static_cast<short>(fg_colour + 8);
    } else if (bright) {
      style.attrs |= A_BOLD;
    }
  }
  short bg_colour = a.bg < 0 ? -1 : kCgaToCurses[a.bg & 7];
  if (!default_colours) {
    if (fg_colour < 0) {
      fg_colour = COLOR_WHITE;
    }
    if (bg_colour < 0) {
      bg_colour = COLOR_BLACK;
    }
  }
  style.pair = pairFor(fg_colour, bg_colour);
  return style;
}

// On a terminal that takes 24-bit colour the CGA colours are shown with the CGA display's
// own values, so that the screens look the same whatever the terminal's colour theme.
void CursesDisplay::choosePalette() {
  if (!colours) {
    return;
  }
  const char* colorterm = std::getenv("COLORTERM");
  const bool true_colour = (colorterm != nullptr && colortermSaysTrueColour(colorterm)) ||
                           tigetflag(const_cast<char*>("RGB")) > 0 ||
                           tigetnum(const_cast<char*>("RGB")) > 0 ||
                           tigetflag(const_cast<char*>("Tc")) > 0;
  if (COLORS >= 0x1000000) {
    palette = Palette::Direct;  // its colour numbers are RGB values
  } else if (true_colour && can_change_color() && COLORS >= 32) {
    palette = Palette::Redefined;
  }
}

// The curses colour that shows CGA colour `cga` exactly. Colours 16 to 31 are set on first
// use, so that a monochrome run changes nothing of the terminal's colours.
int CursesDisplay::exactColour(int cga) {
  if (palette == Palette::Direct) {
    return static_cast<int>(kCgaRgb[cga]);
  }
  if (!palette_set) {
    palette_set = true;
    for (int n = 0; n < 16; ++n) {
      init_extended_color(16 + n, cursesScale(kCgaRgb[n], 16), cursesScale(kCgaRgb[n], 8),
                          cursesScale(kCgaRgb[n], 0));
    }
    signals.setRestore(out_fd, shell_modes, restoreBytes());
  }
  return 16 + cga;
}

// The colour pair of CGA colours shown exactly; -1 is the terminal's own colour.
short CursesDisplay::exactPair(int fg, int bg) {
  if (!default_colours) {
    fg = fg < 0 ? 7 : fg;
    bg = bg < 0 ? 0 : bg;
  }
  return pairFor(fg < 0 ? -1 : exactColour(fg), bg < 0 ? -1 : exactColour(bg));
}

// What gives the terminal back from a signal handler: attributes and colours off (the
// colours the run set, too), cursor on, keypad and alternate screen off.
std::string CursesDisplay::restoreBytes() const {
  return withoutPadding(capability("sgr0") + capability("op") +
                        (palette_set ? capability("oc") : "") + capability("cnorm") +
                        capability("rmkx") + capability("rmcup"));
}

// Colour pairs are made as the screens first use them; a terminal with few pairs still
// has enough, as the system uses only a handful of colour combinations.
short CursesDisplay::pairFor(int fg, int bg) {
  auto key = std::make_pair(fg, bg);
  auto it = pairs.find(key);
  if (it != pairs.end()) {
    return it->second;
  }
  const int next = static_cast<int>(pairs.size()) + 1;
  if (next >= COLOR_PAIRS || next > SHRT_MAX || init_extended_pair(next, fg, bg) != OK) {
    return 0;
  }
  pairs.emplace(key, static_cast<short>(next));
  return static_cast<short>(next);
}

void CursesDisplay::drawCell(int row, int col, const Cell& cell) {
  const Style style = styleOf(cell.attr);
  const Glyph& glyph = glyphs[cell.ch];
  wchar_t text[2] = {glyph.ch, L'\0'};
  cchar_t c;
  setcchar(&c, text, style.attrs | glyph.attrs, style.pair, nullptr);
  // At the last cell of the window curses reports that the cursor cannot move on; the
  // character is drawn all the same.
  mvwadd_wch(stdscr, row - 1, col - 1, &c);
}

void CursesDisplay::showSmallWindowMessage(std::int64_t now_us) {
  werase(stdscr);
  const int rows = getmaxy(stdscr);
  const int cols = getmaxx(stdscr);
  const auto lines = smallWindowLines(rows, cols);
  for (int r = 0; r < rows && r < static_cast<int>(lines.size()); ++r) {
    mvwaddnstr(stdscr, r, 0, lines[r].c_str(), cols);
  }
  showCursor(false);
  clearok(stdscr, TRUE);
  markUpdateDue(now_us);
}

void CursesDisplay::markUpdateDue(std::int64_t now_us) {
  if (!update_due) {
    due_since_us = now_us;
  }
  update_due = true;
}

// A hidden cursor is left where the drawing leaves it: an update sends no move back to the
// model's cursor, which the next update would move away from again. The cursor is put in
// its place as it is shown.
void CursesDisplay::showCursor(bool visible) {
  if (cursor_visible == static_cast<int>(visible)) {
    return;
  }
  cursor_visible = visible;
  leaveok(stdscr, visible ? FALSE : TRUE);
  if (visible) {
    wmove(stdscr, shown_row - 1, shown_col - 1);
    sendUpdate();
  }
  curs_set(visible ? 1 : 0);
}

// Sends what has been drawn since the last update.
void CursesDisplay::updateTerminal() {
  if (!update_due) {
    return;
  }
  update_due = false;
  sendUpdate();
}

// Curses ends every update by setting plain attributes, and the next update sets its
// colours again: on a colour screen some 24 bytes for nothing. The update is made into
// `update_fd`; where it ends with that return from the attributes of its last cell, the
// return is left out and curses is told that the terminal keeps those attributes. Nothing
// else writes to the terminal between updates, and giving it back (curses at the end, the
// signals' restore bytes) returns it to plain attributes.
void CursesDisplay::sendUpdate() {
  wnoutrefresh(stdscr);
  const std::optional<cchar_t> last = lastDrawnCell();
  if (!last) {
    doupdate();
    return;
  }
  // A stop signal waits until curses writes to the terminal again.
  sigset_t stop, before;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  ::pthread_sigmask(SIG_BLOCK, &stop, &before);
  ::dup2(update_fd, curses_fd);
  doupdate();
  std::string bytes = takeUpdateBytes();
  // The return to plain attributes from those of the last cell, as curses sends it: an
  // update with nothing to draw sends it alone.
  takeAsShown(*last);
  doupdate();
  const std::string plain = takeUpdateBytes();
  ::dup2(out_fd, curses_fd);
  ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
  if (!plain.empty() && bytes.ends_with(plain)) {
    bytes.resize(bytes.size() - plain.size());
    takeAsShown(*last);
  }
  writeAll(out_fd, bytes);
}

// The cell curses draws last in the coming update: the last one, row by row and left to
// right, that differs from what the terminal shows. Nothing where curses might end
// elsewhere: a cleared screen; a row it may scroll into place (it then draws the rows in
// another order); a last changed row that it may clear to its start and draw on past that
// cell; a last row all of the window's last cell (cleared to the end of the
// screen before the rows above are drawn); the window's last cell (drawn in insert mode);
// or where nothing changed.
std::optional<cchar_t> CursesDisplay::lastDrawnCell() {
  if (update_fd < 0 || is_cleared(curscr) || is_cleared(newscr)) {
    return std::nullopt;
  }
  const CellRows on_terminal = rowsOf(curscr);
  const CellRows next = rowsOf(newscr);
  std::vector<std::size_t> changed;
  for (std::size_t r = 0; r < next.size() && r < on_terminal.size(); ++r) {
    if (!sameRow(next[r], on_terminal[r])) {
      changed.push_back(r);
    }
  }
  if (changed.empty() || mayScroll(next, on_terminal)) {
    return std::nullopt;
  }
  const std::vector<cchar_t>& row = next[changed.back()];
  const std::vector<cchar_t>& row_shown = on_terminal[changed.back()];
  std::size_t col = row.size();
  while (col > 0 && sameCell(row[col - 1], row_shown[col - 1])) {
    --col;
  }
  // A row whose leading blanks reach further than before may be cleared to its start
  // (clr_bol), and curses then draws the row on from there, past its last changed cell:
  // the terminal ends in the attributes of a cell of the rest of the row.
  auto leadingBlanks = [&](const std::vector<cchar_t>& r) {
    return std::find_if_not(r.begin(), r.end(),
                            [&](const cchar_t& c) { return sameCell(c, row.front()); }) -
           r.begin();
  };
  const cchar_t& last = row[col - 1];
  const bool rest_alike = std::all_of(
      row.begin() + static_cast<std::ptrdiff_t>(col), row.end(),
      [&](const cchar_t& c) { return c.attr == last.attr && c.ext_color == last.ext_color; });
  if (!rest_alike && leadingBlanks(row) > leadingBlanks(row_shown)) {
    return std::nullopt;
  }
  const cchar_t& corner = next.back().back();
  const bool at_corner = changed.back() + 1 == next.size() && col == row.size();
  const bool clearable =
      std::all_of(row.begin(), row.end(), [&](const cchar_t& c) { return sameCell(c, corner); });
  if (at_corner || clearable) {
    return std::nullopt;
  }
  return last;
}

// What curses wrote into `update_fd`, which is emptied for the next update.
std::string CursesDisplay::takeUpdateBytes() {
  std::string bytes;
  const off_t size = ::lseek(update_fd, 0, SEEK_CUR);
  if (size > 0) {
    bytes.resize(static_cast<std::size_t>(size));
    const ssize_t n = ::pread(update_fd, bytes.data(), bytes.size(), 0);
    bytes.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  }
  // A file in memory is always emptied: what comes next is written from its start.
  [[maybe_unused]] const int emptied = ::ftruncate(update_fd, 0);
  ::lseek(update_fd, 0, SEEK_SET);
  return bytes;
}

void CursesDisplay::render(const Screen& s, RowSet written_rows, std::int64_t now_us) {
  if (!window_fits) {
    if (redraw_all) {
      showSmallWindowMessage(now_us);
    }
    redraw_all = false;
    return;
  }
  if (redraw_all) {
    shown.forget();
  }
  // Only the rows written since the last render are compared, and only changed cells drawn.
  const std::vector<CellChange> changes = shown.takeChanges(s, written_rows, shown_rows);
  for (const CellChange& change : changes) {
    drawCell(change.row, change.col, change.cell);
  }
  bool changed = redraw_all || !changes.empty();
  const int cursor_row = std::min(s.row(), shown_rows);
  const int cursor_col = std::min(s.col(), kCols);
  if (cursor_row != shown_row || cursor_col != shown_col) {
    changed = true;
  }
  if (changed) {
    shown_row = cursor_row;
    shown_col = cursor_col;
    wmove(stdscr, cursor_row - 1, cursor_col - 1);
    if (redraw_all) {
      clearok(stdscr, TRUE);
    }
    redraw_all = false;
    markUpdateDue(now_us);
  }
  if (update_due && now_us - due_since_us >= kUpdateEveryUs) {
    updateTerminal();
  }
}

void CursesDisplay::waiting(bool for_key) {
  updateTerminal();
  showCursor(for_key && window_fits);
}

// --- Keys --------------------------------------------------------------------------------

std::optional<Key> CursesDisplay::nextKey(std::int64_t now_us) {
  for (;;) {
    if (auto key = decoder.next(now_us)) {
      // Keys typed while the screen cannot be shown are not taken as answers.
      if (key->kind == Key::Kind::Resize || window_fits) {
        return key;
      }
      continue;
    }
    wint_t wch = 0;
    const int status = nextInput(wch);
    if (status == ERR) {
      return std::nullopt;
    }
    decode(status, wch, now_us);
  }
}

std::optional<std::int64_t> CursesDisplay::untilKeyDecided(std::int64_t now_us) const {
  if (auto deadline = decoder.deadlineUs()) {
    return std::max<std::int64_t>(0, *deadline - now_us);
  }
  return std::nullopt;
}

// Reads what curses has decoded, if anything is there.
int CursesDisplay::nextInput(wint_t& wch) {
  wtimeout(keys, 0);
  return wget_wch(keys, &wch);
}

// Hands what curses read to the key decoder: the keys that the terminal's terminfo entry
// names arrive decoded, everything else as characters.
void CursesDisplay::decode(int status, wint_t wch, std::int64_t now_us) {
  if (status != KEY_CODE_YES) {
    decoder.feed(static_cast<char32_t>(wch), now_us);
  } else if (wch >= static_cast<wint_t>(KEY_F(1)) && wch <= static_cast<wint_t>(KEY_F(10))) {
    decoder.feedKey(Key::function(static_cast<int>(wch - KEY_F(0))));
  } else if (wch == KEY_ENTER) {
    decoder.feedKey(Key::character(kEnter));
  } else if (wch == KEY_BACKSPACE) {
    decoder.feedKey(Key::character(kBackspace));
  } else if (wch == KEY_RESIZE) {
    takeWindowSize();
    decoder.feedKey(Key::resize());
  } else {
    // Any other key the terminal knows (arrows, Home, F11, ...) arrives as the first byte
    // of the PC's extended key codes: a wrong key at a menu, any key at a wait.
    decoder.feedKey(Key::character(0));
  }
}

void CursesDisplay::discardInput() {
  flushinp();
  decoder.reset();
}

std::string CursesDisplay::functionKeyBytes(int n) const {
  return capability(("kf" + std::to_string(n)).c_str());
}

}  // namespace

void requireUsableTerminal() {
  requireStandardTerminal();
  const std::string term = termName(nullptr);
  // The terminal's description alone, read without taking the terminal over.
  char description[4096];
  if (tgetent(description, term.c_str()) != 1) {
    throw unknownTerminalType(term);
  }
  if (capability("cup").empty()) {
    throw noCursorAddressing(term);
  }
}

std::unique_ptr<DisplayAndKeys> openCursesDisplay(const std::optional<TerminalEnds>& ends,
                                                  TerminalSignals& signals) {
  return std::make_unique<CursesDisplay>(ends, signals);
}

}  // namespace tx
