// The terminal platform on ncursesw: taking over and giving back the terminal, drawing the
// screen model's changed cells, decoding keys and the small-window message.
#include "platform/terminal.h"

#define NCURSES_NOMACROS
#define NCURSES_WIDECHAR 1
#include <fcntl.h>
#include <langinfo.h>
#include <ncursesw/curses.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <climits>
#include <clocale>
#include <cstring>
#include <map>
#include <stdexcept>
#include <utility>

#include "platform/audio.h"
#include "platform/cga_rgb.h"
#include "platform/cp437.h"
#include "platform/key_decoder.h"
#include "platform/screen_changes.h"
#include "platform/terminal_signals.h"

namespace tx {
namespace {

// Drawing reaches the terminal when the program waits, or at the latest after this long,
// so that the several writes of one step go out as one update.
constexpr std::int64_t kUpdateEveryUs = 20000;

// CGA colour numbers 0 to 7 as curses colours (CGA 6 brown shows as the terminal's yellow).
constexpr std::array<short, 8> kCgaToCurses = {COLOR_BLACK,  COLOR_BLUE, COLOR_GREEN,
                                               COLOR_CYAN,   COLOR_RED,  COLOR_MAGENTA,
                                               COLOR_YELLOW, COLOR_WHITE};

std::int64_t steadyMicros() {
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

struct Style {
  attr_t attrs = A_NORMAL;
  short pair = 0;
};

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

// A terminal that cannot place the cursor (TERM=dumb) would show nothing of the screens
// while keys act on them: it is refused before anything is drawn.
void requireCursorAddressing(SCREEN* curses, const std::string& term) {
  if (!capability("cup").empty()) {
    return;
  }
  endwin();
  delscreen(curses);
  throw std::runtime_error("the terminal type \"" + term +
                           "\" cannot place the cursor (set TERM to a terminal that can, "
                           "such as xterm-256color)");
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

}  // namespace

struct TerminalPlatform::Impl {
  TerminalSignals signals;          // before curses starts, so that curses keeps off the handlers
  std::unique_ptr<AudioOut> audio;  // the speaker's output, for the "speaker" setting
  BellSchedule bells;               // the terminal's bell, for the "bell" setting
  void ringDueBells(std::int64_t now_us);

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

  explicit Impl(const TerminalSettings& settings);
  ~Impl();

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
  void showSmallWindowMessage();
  void showCursor(bool visible);
  void markUpdateDue();
  void updateTerminal();

  void decode(int status, wint_t wch);
  int nextInput(wint_t& wch);
  void waitForInput(std::int64_t timeout_us);
};

// --- Taking over and giving back the terminal --------------------------------------------

TerminalPlatform::Impl::Impl(const TerminalSettings& settings) {
  if (settings.sound == SoundOutput::Speaker) {
    audio = openAudio();
  }
  // Only the character type: number texts keep the C locale's decimal point.
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) {
    std::setlocale(LC_CTYPE, "C.UTF-8");
  }
  openEnds(settings.terminal);
  try {
    startCurses(settings.terminal ? settings.terminal->term.c_str() : nullptr);
  } catch (...) {
    closeEnds();
    throw;
  }
}

void TerminalPlatform::Impl::openEnds(const std::optional<TerminalEnds>& ends) {
  if (ends) {
    out = ::fdopen(::dup(ends->out_fd), "w");
    in = ::fdopen(::dup(ends->in_fd), "r");
    own_ends = true;
    if (out == nullptr || in == nullptr) {
      closeEnds();
      throw std::runtime_error(std::string("cannot open the terminal: ") + std::strerror(errno));
    }
  } else {
    if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
      throw std::runtime_error("standard input and output must be a terminal");
    }
    out = stdout;
    in = stdin;
  }
  out_fd = ::fileno(out);
  in_fd = ::fileno(in);
  ::tcgetattr(out_fd, &shell_modes);
}

void TerminalPlatform::Impl::startCurses(const char* term) {
  std::fflush(out);
  use_tioctl(TRUE);  // the window's size from the terminal, not from LINES and COLUMNS
  curses = newterm(term, out, in);
  if (curses == nullptr) {
    throw std::runtime_error("the terminal type \"" + termName(term) +
                             "\" is not known (set TERM)");
  }
  set_term(curses);
  requireCursorAddressing(curses, termName(term));
  cbreak();  // Ctrl+C stays a signal
  flowControlOff(out_fd);
  noecho();
  nonl();
  scrollok(stdscr, FALSE);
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
  takeWindowSize();
}

TerminalPlatform::Impl::~Impl() {
  if (curses != nullptr) {
    endwin();
    signals.clearRestore();
    delscreen(curses);
  }
  closeEnds();
}

// Closes the streams of our own (standard input and output stay open).
void TerminalPlatform::Impl::closeEnds() {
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

TerminalPlatform::TerminalPlatform(const TerminalSettings& settings)
    : printer_(makePrinterSink(settings.printer, settings.drive_dir, settings.files_dir,
                               settings.printer_answer_ms)),
      impl_(std::make_unique<Impl>(settings)),
      settings_(settings),
      drives_(settings.drive_dir, settings.drive_b_dir) {
  // A printer wait ends as a key wait does when an ending signal arrives.
  printer_->setWake({impl_->signals.wakeFd(), [this] {
                       impl_->signals.drainWake();
                       if (int sig = impl_->signals.endSignal()) {
                         throw EndedBySignal{sig};
                       }
                     }});
  printer_->setClock([this] { return dateText() + " " + timeText(); });
}

TerminalPlatform::~TerminalPlatform() {
  endRun();
}

std::vector<std::string> TerminalPlatform::endRun() {
  impl_.reset();
  printer_->setWake({});
  printer_->finish();
  return printer_->faultReport();
}

int terminationSignal() {
  return lastEndSignal();
}

// --- Drawing -----------------------------------------------------------------------------

void TerminalPlatform::Impl::takeWindowSize() {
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
Style TerminalPlatform::Impl::styleOf(Attr a) {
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
void TerminalPlatform::Impl::choosePalette() {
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
int TerminalPlatform::Impl::exactColour(int cga) {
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
short TerminalPlatform::Impl::exactPair(int fg, int bg) {
  if (!default_colours) {
    fg = fg < 0 ? 7 : fg;
    bg = bg < 0 ? 0 : bg;
  }
  return pairFor(fg < 0 ? -1 : exactColour(fg), bg < 0 ? -1 : exactColour(bg));
}

// What gives the terminal back from a signal handler: attributes and colours off (the
// colours the run set, too), cursor on, keypad and alternate screen off.
std::string TerminalPlatform::Impl::restoreBytes() const {
  return withoutPadding(capability("sgr0") + capability("op") +
                        (palette_set ? capability("oc") : "") + capability("cnorm") +
                        capability("rmkx") + capability("rmcup"));
}

// Colour pairs are made as the screens first use them; a terminal with few pairs still
// has enough, as the system uses only a handful of colour combinations.
short TerminalPlatform::Impl::pairFor(int fg, int bg) {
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

void TerminalPlatform::Impl::drawCell(int row, int col, const Cell& cell) {
  const Style style = styleOf(cell.attr);
  wchar_t text[2] = {static_cast<wchar_t>(cp437ToUnicode(cell.ch)), L'\0'};
  cchar_t c;
  setcchar(&c, text, style.attrs, style.pair, nullptr);
  // At the last cell of the window curses reports that the cursor cannot move on; the
  // character is drawn all the same.
  mvwadd_wch(stdscr, row - 1, col - 1, &c);
}

void TerminalPlatform::Impl::showSmallWindowMessage() {
  werase(stdscr);
  const int rows = getmaxy(stdscr);
  const int cols = getmaxx(stdscr);
  const auto lines = smallWindowLines(rows, cols);
  for (int r = 0; r < rows && r < static_cast<int>(lines.size()); ++r) {
    mvwaddnstr(stdscr, r, 0, lines[r].c_str(), cols);
  }
  showCursor(false);
  clearok(stdscr, TRUE);
  markUpdateDue();
}

void TerminalPlatform::Impl::markUpdateDue() {
  if (!update_due) {
    due_since_us = steadyMicros();
  }
  update_due = true;
}

void TerminalPlatform::Impl::showCursor(bool visible) {
  if (cursor_visible == static_cast<int>(visible)) {
    return;
  }
  cursor_visible = visible;
  curs_set(visible ? 1 : 0);
}

// Sends what has been drawn since the last update.
void TerminalPlatform::Impl::updateTerminal() {
  if (!update_due) {
    return;
  }
  update_due = false;
  wrefresh(stdscr);
}

void TerminalPlatform::flush() {
  if (impl_) {
    impl_->updateTerminal();
  }
}

void TerminalPlatform::render() {
  Impl& t = *impl_;
  if (!t.window_fits) {
    if (t.redraw_all) {
      t.showSmallWindowMessage();
    }
    t.redraw_all = false;
    return;
  }
  const Screen& s = screen();
  if (t.redraw_all) {
    t.shown.forget();
  }
  // Only the rows written since the last render are compared, and only changed cells drawn.
  const std::vector<CellChange> changes = t.shown.takeChanges(s, takeWrittenRows(), t.shown_rows);
  for (const CellChange& change : changes) {
    t.drawCell(change.row, change.col, change.cell);
  }
  bool changed = t.redraw_all || !changes.empty();
  const int cursor_row = std::min(s.row(), t.shown_rows);
  const int cursor_col = std::min(s.col(), kCols);
  if (cursor_row != t.shown_row || cursor_col != t.shown_col) {
    changed = true;
  }
  if (changed) {
    t.shown_row = cursor_row;
    t.shown_col = cursor_col;
    wmove(stdscr, cursor_row - 1, cursor_col - 1);
    if (t.redraw_all) {
      clearok(stdscr, TRUE);
    }
    t.redraw_all = false;
    t.markUpdateDue();
  }
  if (t.update_due && steadyMicros() - t.due_since_us >= kUpdateEveryUs) {
    t.updateTerminal();
  }
}

// --- Keys --------------------------------------------------------------------------------

// Reads what curses has decoded, if anything is there.
int TerminalPlatform::Impl::nextInput(wint_t& wch) {
  wtimeout(keys, 0);
  return wget_wch(keys, &wch);
}

// Hands what curses read to the key decoder: the keys that the terminal's terminfo entry
// names arrive decoded, everything else as characters.
void TerminalPlatform::Impl::decode(int status, wint_t wch) {
  if (status != KEY_CODE_YES) {
    decoder.feed(static_cast<char32_t>(wch), steadyMicros());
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

// Waits until input or a signal arrives, or `timeout_us` passes (negative: for ever).
void TerminalPlatform::Impl::waitForInput(std::int64_t timeout_us) {
  pollfd fds[2] = {{in_fd, POLLIN, 0}, {signals.wakeFd(), POLLIN, 0}};
  timespec limit{static_cast<time_t>(timeout_us / 1000000),
                 static_cast<long>(timeout_us % 1000000 * 1000)};
  ::ppoll(fds, 2, timeout_us < 0 ? nullptr : &limit, nullptr);
  signals.drainWake();
  // A terminal that has gone (the window closed, the connection lost) ends the run as its
  // hangup signal does, also where that signal went only to the shell.
  if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
    signals.noteHangup();
  }
}

std::optional<Key> TerminalPlatform::waitRawKey(std::int64_t timeout_us, bool reading) {
  Impl& t = *impl_;
  if (timeout_us != 0) {
    t.updateTerminal();
    t.showCursor(reading && t.window_fits);
  }
  const std::int64_t end = nowMicros() + timeout_us;
  for (;;) {
    if (int sig = t.signals.endSignal()) {
      throw EndedBySignal{sig};
    }
    t.ringDueBells(nowMicros());
    if (t.signals.takeWindowChange()) {
      t.takeWindowSize();
      return Key::resize();
    }
    if (auto key = t.decoder.next(steadyMicros())) {
      // Keys typed while the screen cannot be shown are not taken as answers.
      if (key->kind == Key::Kind::Resize || t.window_fits) {
        return key;
      }
      continue;
    }
    wint_t wch = 0;
    int status = t.nextInput(wch);
    if (status != ERR) {
      t.decode(status, wch);
      continue;
    }
    const std::int64_t now = nowMicros();
    std::int64_t left = timeout_us < 0 ? -1 : end - now;
    if (timeout_us >= 0 && left <= 0) {
      return std::nullopt;
    }
    // Awake for the next bell of the music.
    const std::int64_t bell = t.bells.untilNext(nowMicros());
    if (bell >= 0 && (left < 0 || bell < left)) {
      left = bell;
    }
    // A held Esc or an unfinished sequence is decided at its deadline.
    if (auto deadline = t.decoder.deadlineUs()) {
      const std::int64_t until = std::max<std::int64_t>(0, *deadline - now);
      left = left < 0 ? until : std::min(left, until);
    }
    t.waitForInput(left);
  }
}

void TerminalPlatform::flushRawInput() {
  flushinp();
  impl_->decoder.reset();
}

std::string TerminalPlatform::functionKeyBytes(int n) const {
  return capability(("kf" + std::to_string(n)).c_str());
}

// --- Clock, speaker and printer --------------------------------------------------

std::int64_t TerminalPlatform::nowMicros() {
  return steadyMicros();
}

std::time_t TerminalPlatform::wallClock() {
  return std::time(nullptr);
}

// The platform keeps the notes' timing whatever the output: "off" only leaves them silent.
void TerminalPlatform::sound(const std::vector<Note>& notes) {
  switch (settings_.sound) {
    case SoundOutput::Speaker:
      impl_->audio->play(notes);
      // The standard beep also rings the terminal's bell, so that a wrong key is heard
      // where the machine has no audio output.
      if (notes.size() == 1 && notes[0].kind == Note::Kind::Beep) {
        ::beep();
      }
      break;
    case SoundOutput::Bell:
      for (const Note& n : notes) {
        impl_->bells.add(n, nowMicros());
      }
      impl_->ringDueBells(nowMicros());
      break;
    case SoundOutput::Off:
      break;
  }
}

void TerminalPlatform::Impl::ringDueBells(std::int64_t now_us) {
  bool rang = false;
  while (bells.takeDue(now_us)) {
    rang = true;
  }
  if (rang) {
    ::beep();
  }
}

void TerminalPlatform::print(std::string_view bytes) {
  printer_->write(bytes);
}

}  // namespace tx
