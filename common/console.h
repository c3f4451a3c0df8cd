// The console habits every program shares: writes at fixed places, colour highlights,
// one-key answers with the wrong-key cycle, typed entries with range checks, key waits,
// printer lines, and the help key. Texts are UTF-8 in source and reach the screen as
// code page 437.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "common/common_block.h"
#include "common/error_handler.h"
#include "common/print_line.h"
#include "common/questions.h"
#include "platform/core/platform.h"

namespace tx {

constexpr const char* kIncorrectInput = "INCORRECT INPUT, TRY AGAIN";
constexpr const char* kExceedsRange = "INPUT DATA EXCEEDS RANGE, TRY AGAIN";
constexpr int kBaseColour = 6;  // foreground of every colour screen, on background 1

// One line of a screen table: the text at (row, col), and the colour it takes on the colour
// screen (-1: the colour already set).
struct ScreenLine {
  int row;
  int col;
  const char* text;
  int colour = -1;
};

// A message shown for a moment: beep, the text at its place, a pause, then `erase` spaces
// over it (none: the message stays for the next prompt to write over). A second line
// (`below`, one row down) is written before the pause and stays. A `colour` of 0 or more
// writes the message in that colour in colour mode; the base colour is set again after it.
// An empty text: the beep alone.
struct Refusal {
  int row;
  int col;
  std::int64_t pause;
  int erase = 27;
  std::string text = kIncorrectInput;
  std::string below = {};
  int colour = -1;
};

// A wrong key that only beeps.
inline const Refusal kBeepOnly{.row = 0, .col = 0, .pause = 0, .erase = 0, .text = ""};

// A typed number with inclusive bounds. A refused value: beep, the message, pause, the
// message place blanked, `erase_width` spaces at the erase place, the typed text blanked
// whole, and the entry again.
struct RangeEntry {
  int row, col;
  std::string prompt;
  float low, high;
  Refusal refusal;
  int erase_row, erase_col, erase_width;
};

// Where a typed entry's text stands: from (row, col), `width` columns.
struct TypedPlace {
  int row = 0;
  int col = 0;
  int width = 0;
};

class Console {
 public:
  Console(Common& common, Platform& platform, HandlerKind kind);

  Common& common() { return common_; }
  Platform& platform() { return platform_; }
  ErrorHandler& handler() { return handler_; }
  bool colour() const { return common_.colour(); }

  // --- Writing -------------------------------------------------------------------------
  void clear();
  // Text at (row, col); the line ends after it.
  void line(int row, int col, std::string_view text);
  // Text at (row, col); the cursor stays behind it for a following item.
  void put(int row, int col, std::string_view text);
  // A screen table, line by line in its order.
  void lines(std::initializer_list<ScreenLine> table);
  // Text at the cursor, the line ending after it or not.
  void write(std::string_view text, bool end_line = true);
  void endLine();
  // `n` spaces at (row, col).
  void blank(int row, int col, int n);
  void locate(int row, int col);
  // Colour mode only: set the foreground (and background, border where given).
  void colours(int fg, int bg = -1, int border = -1);
  // In colour mode the text in colour `fg`, then the base colour again; plain in monochrome.
  void highlight(int row, int col, std::string_view text, int fg, bool end_line = true);

  // --- Keys ----------------------------------------------------------------------------
  // Names the next question: its accepted answer (a key, a typed line, a typed number) goes
  // into the common block's answer trail under the question's name. Returns the console for
  // the question.
  Console& named(const QuestionName& question);
  // The result a screen shows, for whoever keeps the record.
  void shown(const ShownResult& result);
  // The values of the result on the screen after it changed in place.
  void shownUpdate(const ShownResult& update);
  // The values a screen shows on the way to a result, for whoever listens.
  void valuesShown(const ShownResult& values);
  // The kind of a form and the values it prints, before it is printed: every form is
  // announced so, for whoever keeps the record.
  void formShown(const ShownForm& form);

  std::string key();
  // Waits for any key and throws it away.
  void waitKey();
  // The same, a function key without a bound event counting as a key too.
  void waitKeyOrFunctionKey();
  void pause(std::int64_t count);
  void beep();
  // Beep, message, pause, erase.
  void refuse(const Refusal& r);
  // Reads keys until one of the characters of `accepted` comes; every other key is
  // refused and `again` (the question written again, if any) runs before the next read.
  char choose(std::string_view accepted, const Refusal& wrong,
              const std::function<void()>& again = {});

  // --- Typed entry ---------------------------------------------------------------------
  // The prompt at (row, col) unchanged, then the operator's line, as code page 437.
  std::string typedText(int row, int col, std::string_view prompt);
  // A typed number; text that is not a number is asked again at the same place.
  float typedNumber(int row, int col, std::string_view prompt);
  // A typed number within bounds.
  float rangeEntry(const RangeEntry& e);
  // The place of the text of the last typed entry.
  TypedPlace lastTyped() const { return last_typed_; }
  // Spaces over the whole text of a typed entry, so that a refused value leaves nothing
  // beside the next one typed.
  void eraseTyped(const TypedPlace& place);
  void eraseTyped() { eraseTyped(last_typed_); }

  // --- Printer -------------------------------------------------------------------------
  // One form line (CR LF after it); a printer fault goes to the handler and the same line
  // is sent again.
  void print(const PrintLine& l);
  void printEmpty(int lines = 1);
  void formFeed();
  // Copies the screen to the printer, retried like a line.
  void printScreen();
  // A printer step: after a fault the handler's screen goes and the screen as it was is put
  // back before the retry, so a screen copy never prints the error message and the operator
  // finds the screen as it stood. The handler's screen serves no F1 (or other function
  // key), so that a form is never left half printed.
  void attemptOverScreen(const std::function<void()>& step);

  // --- Errors and help -----------------------------------------------------------------
  // Runs `step`; a run-time error goes to the handler, which retries the step or ends.
  void attempt(const std::function<void()>& step);
  // Labels soft key 1 "HELP" (2 to 10 empty) and binds F1 to `on_help`.
  void offerHelp(std::function<void()> on_help);

 private:
  // The pending name, taken by the question that reads the answer; published as the
  // question being asked while it waits.
  std::string takeName();
  // The prompt, then the operator's line, its place kept for eraseTyped.
  std::string readTyped(int row, int col, std::string_view prompt);
  void keep(const std::string& name, std::string typed, std::optional<float> value = {});
  void printed(std::string_view bytes);
  void retryUntilDone(const std::function<void()>& step, bool printer_step);

  Common& common_;
  Platform& platform_;
  ErrorHandler handler_;
  TypedPlace last_typed_;
  std::string pending_name_;
};

}  // namespace tx
