// The shared console habits.
#include "common/console.h"

#include <optional>

#include "common/basic_number.h"
#include "common/screen_writer.h"
#include "platform/core/cp437.h"

namespace tx {

// Puts the programs' shared screen, key, typed-entry and printer habits on top of the platform. A
// question's name set through `named` waits in `pending_name_` until the next reading method takes
// it; the accepted answer then goes through `keep` into the common block's trail, while listeners
// hear of results, refusals, faults and printed bytes. Typed entries build on each other:
// `rangeEntry` calls `typedNumber`, which calls `readTyped`, which leaves the place of the text in
// `last_typed_` for `eraseTyped`. Printer steps run through `attemptOverScreen` and
// `retryUntilDone`, which repeat a step until it succeeds or the handler ends the program.
Console::Console(Common& common, Platform& platform, HandlerKind kind)
    : common_(common), platform_(platform), handler_(platform, kind) {}

// --- Writing ---------------------------------------------------------------------------

void Console::clear() {
  // The listeners are told first, while the old screen still stands.
  common_.trail.tell([](TrailListener& l) { l.screen(); });
  platform_.clear();
}

void Console::locate(int row, int col) {
  platform_.locate(row, col);
}

void Console::line(int row, int col, std::string_view text) {
  writeLineAt(platform_, row, col, text);
}

void Console::put(int row, int col, std::string_view text) {
  platform_.locate(row, col);
  platform_.write(toCp437(text), false);
}

void Console::lines(std::initializer_list<ScreenLine> table) {
  for (const auto& l : table) {
    line(l.row, l.col, l.text);
  }
}

void Console::write(std::string_view text, bool end_line) {
  platform_.write(toCp437(text), end_line);
}

void Console::endLine() {
  platform_.write("", true);
}

// `n` must not be negative: the cast to `size_t` would turn -1 into an enormous length. The line
// ends after the spaces, so the cursor does not stay behind them.
void Console::blank(int row, int col, int n) {
  platform_.locate(row, col);
  platform_.write(std::string(static_cast<std::size_t>(n), ' '), true);
}

void Console::colours(int fg, int bg, int border) {
  if (colour()) {
    platform_.setColour(fg, bg, border);
  }
}

void Console::highlight(int row, int col, std::string_view text, int fg, bool end_line) {
  colours(fg);
  platform_.locate(row, col);
  platform_.write(toCp437(text), end_line);
  colours(kBaseColour);
}

// --- Keys ------------------------------------------------------------------------------

Console& Console::named(const QuestionName& question) {
  pending_name_ = question.text();
  return *this;
}

void Console::shown(const ShownResult& result) {
  common_.trail.tell([&](TrailListener& l) { l.result(result); });
}

void Console::shownUpdate(const ShownResult& update) {
  common_.trail.tell([&](TrailListener& l) { l.updated(update); });
}

void Console::valuesShown(const ShownResult& values) {
  common_.trail.tell([&](TrailListener& l) { l.values(values); });
}

void Console::formShown(const ShownForm& form) {
  common_.trail.tell([&](TrailListener& l) { l.form(form); });
}

std::string Console::takeName() {
  std::string name = std::move(pending_name_);
  // A moved-from string may still hold text; without the clear, the next unnamed question could be
  // recorded under this name.
  pending_name_.clear();
  common_.trail.asking = name;
  return name;
}

// Ends the asking state even for an unnamed question, which leaves no answer in the trail.
void Console::keep(const std::string& name, std::string typed, std::optional<float> value) {
  common_.trail.asking.clear();
  if (!name.empty()) {
    common_.trail.add(Answer{name, cp437ToUtf8(typed), value});
  }
}

void Console::printed(std::string_view bytes) {
  common_.trail.tell([&](TrailListener& l) { l.printed(bytes); });
}

std::string Console::key() {
  const std::string name = takeName();
  std::string k = platform_.readKey();
  keep(name, k);
  return k;
}

void Console::waitKey() {
  platform_.readKey();
}

void Console::waitKeyOrFunctionKey() {
  platform_.readAnyKey();
}

void Console::pause(std::int64_t count) {
  platform_.pause(count);
}

void Console::beep() {
  platform_.beep();
}

void Console::refuse(const Refusal& r) {
  beep();
  // An empty text also skips the pause and the erase, whatever values they have.
  if (r.text.empty()) {
    return;
  }
  if (r.colour >= 0) {
    colours(r.colour);
  }
  line(r.row, r.col, r.text);
  if (!r.below.empty()) {
    line(r.row + 1, r.col, r.below);
  }
  pause(r.pause);
  // Only the row of `text` is blanked; `below`, one row down, is left standing.
  if (r.erase > 0) {
    blank(r.row, r.col, r.erase);
  }
  if (r.colour >= 0) {
    colours(kBaseColour);
  }
}

char Console::choose(std::string_view accepted, const Refusal& wrong,
                     const std::function<void()>& again) {
  const std::string name = takeName();
  for (;;) {
    common_.trail.asking = name;
    std::string k = platform_.readKey();
    // An empty key string gives `k[0]` as the null character, which counts as a wrong key unless
    // `accepted` holds it.
    if (accepted.find(k[0]) != std::string_view::npos) {
      keep(name, k);
      return k[0];
    }
    refuse(wrong);
    if (again) {
      again();
    }
  }
}

// --- Typed entry -----------------------------------------------------------------------

std::string Console::readTyped(int row, int col, std::string_view prompt) {
  put(row, col, prompt);
  // Taken after the prompt and before the typing, so the place is where the operator's text begins
  // and erasing spares the prompt.
  last_typed_ = TypedPlace{platform_.screen().row(), platform_.screen().col(), 0};
  std::string typed = platform_.typedLine();
  // Code page 437 has one byte per character, so the byte count is also the number of columns.
  last_typed_.width = static_cast<int>(typed.size());
  return typed;
}

std::string Console::typedText(int row, int col, std::string_view prompt) {
  const std::string name = takeName();
  std::string typed = readTyped(row, col, prompt);
  keep(name, typed);
  return typed;
}

float Console::typedNumber(int row, int col, std::string_view prompt) {
  const std::string name = takeName();
  for (;;) {
    common_.trail.asking = name;
    const std::string typed = readTyped(row, col, prompt);
    if (auto v = parseTypedNumber(typed)) {
      keep(name, typed, *v);
      return *v;
    }
    // Not a number: the typed text goes and the entry is asked again at its place.
    beep();
    eraseTyped();
  }
}

float Console::rangeEntry(const RangeEntry& e) {
  const std::string name = takeName();
  for (;;) {
    // `typedNumber` takes the pending name away, so it is set again for each round.
    pending_name_ = name;
    const float v = typedNumber(e.row, e.col, e.prompt);
    // Both bounds pass: with 0 to 360, 360 is accepted and 361 refused. A NaN fails both
    // comparisons and is refused too.
    if (v >= e.low && v <= e.high) {
      return v;
    }
    // typedNumber kept the value under the name; a refused value is no answer.
    if (!name.empty()) {
      Answer refused = std::move(common_.trail.answers.back());
      common_.trail.answers.pop_back();
      const RefusedAnswer answer{name, refused.typed, e.low, e.high};
      common_.trail.tell([&](TrailListener& l) { l.refused(answer); });
    }
    refuse(e.refusal);
    blank(e.erase_row, e.erase_col, e.erase_width);
    eraseTyped();
  }
}

void Console::eraseTyped(const TypedPlace& place) {
  platform_.locate(place.row, place.col);
  platform_.write(std::string(static_cast<std::size_t>(place.width), ' '), true);
}

// --- Printer ---------------------------------------------------------------------------

void Console::print(const PrintLine& l) {
  std::string bytes = l.bytes() + "\r\n";
  // Listeners get the bytes once, after the step has succeeded, however many tries it took.
  attemptOverScreen([&] { platform_.print(bytes); });
  printed(bytes);
}

void Console::printEmpty(int lines) {
  for (int i = 0; i < lines; ++i) {
    print(PrintLine{});
  }
}

void Console::formFeed() {
  attemptOverScreen([&] { platform_.print("\f"); });
  printed("\f");
}

void Console::printScreen() {
  // Copied before the first try, so each retry sends the same picture.
  const std::string bytes = platform_.screenCopyBytes();
  attemptOverScreen([&] { platform_.print(bytes); });
  printed(bytes);
}

void Console::attemptOverScreen(const std::function<void()>& step) {
  // A copy, not a reference: the handler draws over the live screen.
  const Screen shown = platform_.screen();
  bool tried = false;
  retryUntilDone(
      [&] {
        // The first try finds the screen untouched; only later ones need it put back.
        if (tried) {
          platform_.restoreScreen(shown);
        }
        tried = true;
        step();
      },
      true);
}

// --- Errors and help -------------------------------------------------------------------

void Console::attempt(const std::function<void()>& step) {
  retryUntilDone(step, false);
}

// The printer fault screens serve no function key: F1 there would leave a form half
// printed, to be followed on the same sheet by the next one.
void Console::retryUntilDone(const std::function<void()>& step, bool printer_step) {
  for (;;) {
    try {
      // A retry runs the whole step from its start, so whatever it did before the fault is done
      // again.
      step();
      return;
    } catch (RunError& e) {
      common_.trail.tell([&](TrailListener& l) { l.fault(e.code); });
      std::optional<Platform::HeldFunctionKeys> held;
      if (printer_step) {
        // Lasts until the end of the catch block, so it covers the handler's key wait and is gone
        // before the retry.
        held.emplace(platform_);
      }
      // Returning means try again; `EndProgram` thrown from here leaves the loop, since this `try`
      // does not cover its own handler.
      handler_.handle(e.code);
    }
  }
}

void Console::offerHelp(std::function<void()> on_help) {
  // Bound before the labels are drawn: drawing serves waiting keys, and an F1 typed ahead
  // would otherwise be lost.
  platform_.bindFunctionKey(1, std::move(on_help));
  platform_.setSoftKeys({"HELP", "", "", "", "", "", "", "", "", ""});
}

}  // namespace tx
