// The display and keyboard part of the terminal platform: it draws the screen model and
// reads the operator's keys. The curses part (curses_display.h) serves every terminal that
// terminfo describes; a port to another console is one more implementation of this.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/keys.h"
#include "platform/core/screen.h"

namespace tx {

// The terminal to run on when it is not the operator's on standard input and output,
// such as a pseudo-terminal of a test: the descriptors of its input and output, which stay
// the caller's, and its terminfo type.
struct TerminalEnds {
  int in_fd = -1;
  int out_fd = -1;
  std::string term = "xterm-256color";
};

class DisplayAndKeys {
 public:
  virtual ~DisplayAndKeys() = default;

  // Draws what changed of the screen model: of the rows written since the last render
  // (and of every row after a change of the window), the cells that differ from what is
  // shown. The drawing is sent when the program waits (waiting, flush), or shortly after
  // the first change at the latest, so that the writes of one step go out together.
  virtual void render(const Screen& screen, RowSet written_rows, std::int64_t now_us) = 0;
  // Sends what has been drawn and not yet sent.
  virtual void flush() = 0;
  // The program waits: the drawing is sent, and the cursor shows while it waits for a key.
  virtual void waiting(bool for_key) = 0;
  // The window has changed its size: the screen is drawn again to fit, or a message says
  // that it cannot be shown.
  virtual void windowChanged() = 0;

  // The next whole key the operator typed, reading the input that is waiting; nothing when
  // no key is complete. A change of the window's size arrives as Key::resize().
  virtual std::optional<Key> nextKey(std::int64_t now_us) = 0;
  // Microseconds from `now_us` until a key held back (a lone Esc, a sequence not yet
  // complete) is decided; nothing when none is held.
  virtual std::optional<std::int64_t> untilKeyDecided(std::int64_t now_us) const = 0;
  // Readable while input is waiting.
  virtual int inputFd() const = 0;
  // Throws away the input typed ahead.
  virtual void discardInput() = 0;
  // What the console's function key `n` sends as input; empty where it cannot tell.
  virtual std::string functionKeyBytes(int n) const = 0;

  virtual void ringBell() = 0;
};

}  // namespace tx
