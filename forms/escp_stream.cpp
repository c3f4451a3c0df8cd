// Interpreting the ESC/P byte stream the forms are written in.
#include "forms/escp_stream.h"

#include <algorithm>
#include <optional>

namespace tx::forms {
namespace {

// Turns printer bytes into pages of styled cells with a three-state machine: a byte is text, the
// command after ESC, or that command's parameter. Characters go into the current line, a line feed
// moves that line into the current page, and a form feed or an overfull page passes the page to
// the handler. Position, style and state last from one read to the next, so finish has to come
// after the last read to flush what is still held. Bytes it can't interpret and characters beyond
// the right edge only raise counters.
constexpr std::uint8_t kTab = 9;
constexpr std::uint8_t kLineFeed = 10;
constexpr std::uint8_t kFormFeed = 12;
constexpr std::uint8_t kCarriageReturn = 13;
constexpr std::uint8_t kShiftOut = 14;
constexpr std::uint8_t kDc4 = 20;
constexpr std::uint8_t kEsc = 27;
constexpr std::size_t kTabStep = 8;

// Bytes from 128 up count as printing, since code page 437 has characters there.
bool prints(std::uint8_t b) {
  return b >= 32 && b != 127;
}

// ESC/P takes a small parameter either as the byte itself or as its ASCII digit.
std::optional<int> smallParameter(std::uint8_t n, int highest) {
  // With highest 1, byte 1 and the digit '1' (49) both give 1, while '2' (50) gives nothing.
  if (n <= highest) {
    return n;
  }
  if (n >= '0' && n <= '0' + highest) {
    return n - '0';
  }
  return std::nullopt;
}

}  // namespace

class PrinterStreamReader::Interpreter {
 public:
  explicit Interpreter(PageHandler on_page) : on_page_(std::move(on_page)) {}

  void read(std::string_view bytes) {
    for (const char c : bytes) {
      // Counted before the byte is handled, so that a page handler called from within sees the
      // byte that ended its page included.
      ++bytes_read_;
      const auto b = static_cast<std::uint8_t>(c);
      switch (state_) {
        case State::Text:
          step(b);
          break;
        case State::Escape:
          // The state goes back to Text first because escape() may set Parameter; resetting it
          // afterwards would lose that.
          state_ = State::Text;
          escape(b);
          break;
        case State::Parameter:
          state_ = State::Text;
          parameter(b);
          break;
      }
    }
  }

  void finish() {
    if (state_ == State::Escape) {
      ++unknown_bytes_;
    } else if (state_ == State::Parameter) {
      // ESC and its command were both held back waiting for the parameter, hence two bytes.
      unknown_bytes_ += 2;
    }
    state_ = State::Text;
    if (!line_.empty()) {
      addLine();
    }
    // A blank remainder is dropped, so a stream ending in a form feed gives no extra page.
    if (printsAnything(page_)) {
      endPage();
    }
    page_ = {};
  }

  long unknown_bytes_ = 0;
  long unprinted_characters_ = 0;
  std::uint64_t bytes_read_ = 0;

 private:
  // Where a byte falls: in text, just after ESC, or as the parameter of ESC and `command_`.
  enum class State { Text, Escape, Parameter };

  void step(std::uint8_t b) {
    switch (b) {
      case kCarriageReturn:
        col_ = 0;
        return;
      case kLineFeed:
        newLine();
        return;
      case kFormFeed:
        // Text not yet ended by a line feed still belongs to this page; an empty line is not
        // added.
        if (!line_.empty()) {
          newLine();
        }
        col_ = 0;
        double_for_line_ = false;
        endPage();
        return;
      case kTab:
        // Columns count from 0 here: 0 to 7 go to 8, and 8 goes to 16. From 130 the next stop is
        // 136, the limit.
        col_ = std::min((col_ / kTabStep + 1) * kTabStep, kLineColumns);
        return;
      case kShiftOut:
        double_for_line_ = true;
        return;
      case kDc4:
        double_for_line_ = false;
        return;
      case kEsc:
        state_ = State::Escape;
        return;
      default:
        if (prints(b)) {
          put(b);
        } else {
          ++unknown_bytes_;
        }
    }
  }

  void newLine() {
    addLine();
    col_ = 0;
    double_for_line_ = false;
  }

  void addLine() {
    // Tested before adding, so a page of exactly 1000 lines is split only when another line
    // arrives.
    if (page_.lines.size() == kMostLinesPerPage) {
      endPage();
    }
    page_.lines.push_back(std::move(line_));
    line_ = {};
  }

  void endPage() {
    if (pages_ == kMostPagesPerRun) {
      throw TooManyPages();
    }
    ++pages_;
    // The page is taken out and page_ emptied before the handler runs, so a handler that throws
    // does not leave the same page to be handed over again.
    FormPage page = std::move(page_);
    page_ = {};
    on_page_(std::move(page));
  }

  void escape(std::uint8_t command) {
    switch (command) {
      case '@':
        // A reset touches the styles only; the column and the text already placed stay.
        colour_ = kBlack;
        script_ = Script::Normal;
        double_for_line_ = false;
        double_always_ = false;
        return;
      case 'T':
        script_ = Script::Normal;
        return;
      case 'r':
      case 'S':
      case 'W':
        command_ = command;
        state_ = State::Parameter;
        return;
      default:
        unknown_bytes_ += 2;
    }
  }

  // The parameter byte of ESC and its command; an unknown one skips the whole sequence.
  void parameter(std::uint8_t n) {
    const int highest = command_ == 'r' ? kGreen : 1;
    const auto value = smallParameter(n, highest);
    if (!value) {
      unknown_bytes_ += 3;
      return;
    }
    if (command_ == 'r') {
      colour_ = static_cast<std::uint8_t>(*value);
    } else if (command_ == 'S') {
      script_ = *value == 0 ? Script::Super : Script::Sub;
    } else {
      double_always_ = *value == 1;
    }
  }

  void put(std::uint8_t ch) {
    const bool wide = double_for_line_ || double_always_;
    const std::size_t width = wide ? 2 : 1;
    // A wide character at column 135 would need 137 columns and is left out whole. The column does
    // not move, so a narrow one can still fit there.
    if (col_ + width > kLineColumns) {
      ++unprinted_characters_;
      return;
    }
    // The line only grows, so overprinting after a carriage return keeps its tail; columns skipped
    // by a tab become blank cells.
    if (line_.size() < col_ + width) {
      line_.resize(col_ + width);
    }
    Cell& cell = line_[col_];
    // A blank struck over printed text leaves it, as on paper.
    const bool over_print = cell.covered || cell.ch != ' ';
    if (ch != ' ' || !over_print) {
      // Every column about to be written is unpaired first, otherwise half of an older wide
      // character would remain.
      for (std::size_t c = col_; c < col_ + width; ++c) {
        unpair(c);
      }
      cell = Cell{ch, wide, false, colour_, script_};
      if (wide) {
        line_[col_ + 1] = Cell{' ', false, true, colour_, script_};
      }
    }
    // The column advances even when a blank left the old character standing.
    col_ += width;
  }

  // Takes the cell at `c` out of the double-width character it is a half of, if any: the
  // other half becomes blank, as the character is struck over.
  void unpair(std::size_t c) {
    // For a wide character in columns 4 and 5, striking column 5 blanks 4, and striking 4 blanks
    // 5.
    if (line_[c].covered) {
      line_[c - 1] = Cell{};
    } else if (line_[c].double_width) {
      line_[c + 1] = Cell{};
    }
  }

  PageHandler on_page_;
  long pages_ = 0;
  State state_ = State::Text;
  // Set by escape() and read by parameter(), so it has a meaning only in the Parameter state.
  std::uint8_t command_ = 0;
  FormPage page_;
  FormLine line_;
  std::size_t col_ = 0;
  bool double_for_line_ = false;
  bool double_always_ = false;
  std::uint8_t colour_ = kBlack;
  Script script_ = Script::Normal;
};

TooManyPages::TooManyPages()
    : FormsError("the stream holds more than " + std::to_string(kMostPagesPerRun) +
                 " pages; the pages after them are not read") {}

PrinterStreamReader::PrinterStreamReader(PageHandler on_page)
    : interpreter_(std::make_unique<Interpreter>(std::move(on_page))) {}

PrinterStreamReader::~PrinterStreamReader() = default;

void PrinterStreamReader::read(std::string_view bytes) {
  interpreter_->read(bytes);
}

void PrinterStreamReader::finish() {
  interpreter_->finish();
}

long PrinterStreamReader::unknownBytes() const {
  return interpreter_->unknown_bytes_;
}

long PrinterStreamReader::unprintedCharacters() const {
  return interpreter_->unprinted_characters_;
}

std::uint64_t PrinterStreamReader::bytesRead() const {
  return interpreter_->bytes_read_;
}

PrinterStream readPrinterStream(std::string_view bytes) {
  PrinterStream stream;
  PrinterStreamReader reader([&](FormPage&& page) { stream.pages.push_back(std::move(page)); });
  reader.read(bytes);
  reader.finish();
  // The counters are taken after finish(), which may still add to them.
  stream.unknown_bytes = reader.unknownBytes();
  stream.unprinted_characters = reader.unprintedCharacters();
  return stream;
}

bool printsAnything(const FormPage& page) {
  for (const auto& line : page.lines) {
    for (const auto& cell : line) {
      if (!cell.covered && cell.ch != ' ') {
        return true;
      }
    }
  }
  return false;
}

std::string plainText(const FormLine& line) {
  std::string out;
  for (const auto& cell : line) {
    if (!cell.covered) {
      out += static_cast<char>(cell.ch);
    }
  }
  return out;
}

}  // namespace tx::forms
