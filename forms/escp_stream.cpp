// Interpreting the ESC/P byte stream the forms are written in.
#include "forms/escp_stream.h"

#include <optional>

namespace tx::forms {
namespace {

constexpr std::uint8_t kTab = 9;
constexpr std::uint8_t kLineFeed = 10;
constexpr std::uint8_t kFormFeed = 12;
constexpr std::uint8_t kCarriageReturn = 13;
constexpr std::uint8_t kShiftOut = 14;
constexpr std::uint8_t kDc4 = 20;
constexpr std::uint8_t kEsc = 27;
constexpr int kTabStep = 8;

bool prints(std::uint8_t b) {
  return b >= 32 && b != 127;
}

bool hasPrint(const FormPage& page) {
  for (const auto& line : page.lines) {
    for (const auto& cell : line) {
      if (!cell.covered && cell.ch != ' ') {
        return true;
      }
    }
  }
  return false;
}

// ESC/P takes a small parameter either as the byte itself or as its ASCII digit.
std::optional<int> smallParameter(std::uint8_t n, int highest) {
  if (n <= highest) {
    return n;
  }
  if (n >= '0' && n <= '0' + highest) {
    return n - '0';
  }
  return std::nullopt;
}

class Interpreter {
 public:
  PrinterStream run(std::string_view bytes) {
    bytes_ = bytes;
    while (at_ < bytes_.size()) {
      step(next());
    }
    if (!line_.empty()) {
      page_.lines.push_back(std::move(line_));
    }
    if (hasPrint(page_)) {
      out_.pages.push_back(std::move(page_));
    }
    return std::move(out_);
  }

 private:
  std::uint8_t next() { return static_cast<std::uint8_t>(bytes_[at_++]); }

  void step(std::uint8_t b) {
    switch (b) {
      case kCarriageReturn:
        col_ = 0;
        return;
      case kLineFeed:
        newLine();
        return;
      case kFormFeed:
        if (!line_.empty()) {
          newLine();
        }
        col_ = 0;
        double_for_line_ = false;
        out_.pages.push_back(std::move(page_));
        page_ = {};
        return;
      case kTab:
        col_ = (col_ / kTabStep + 1) * kTabStep;
        return;
      case kShiftOut:
        double_for_line_ = true;
        return;
      case kDc4:
        double_for_line_ = false;
        return;
      case kEsc:
        escape();
        return;
      default:
        if (prints(b)) {
          put(b);
        } else {
          ++out_.unknown_bytes;
        }
    }
  }

  void newLine() {
    page_.lines.push_back(std::move(line_));
    line_ = {};
    col_ = 0;
    double_for_line_ = false;
  }

  void escape() {
    if (at_ >= bytes_.size()) {
      ++out_.unknown_bytes;
      return;
    }
    const std::uint8_t command = next();
    switch (command) {
      case '@':
        colour_ = kBlack;
        script_ = Script::Normal;
        double_for_line_ = false;
        double_always_ = false;
        return;
      case 'T':
        script_ = Script::Normal;
        return;
      case 'r':
        withParameter(kGreen, [this](int n) { colour_ = static_cast<std::uint8_t>(n); });
        return;
      case 'S':
        withParameter(1, [this](int n) { script_ = n == 0 ? Script::Super : Script::Sub; });
        return;
      case 'W':
        withParameter(1, [this](int n) { double_always_ = n == 1; });
        return;
      default:
        out_.unknown_bytes += 2;
    }
  }

  // Takes the parameter byte of ESC and its command; a missing or unknown one skips the
  // whole sequence.
  template <typename Apply>
  void withParameter(int highest, Apply apply) {
    if (at_ >= bytes_.size()) {
      out_.unknown_bytes += 2;
      return;
    }
    const auto n = smallParameter(next(), highest);
    if (!n) {
      out_.unknown_bytes += 3;
      return;
    }
    apply(*n);
  }

  void put(std::uint8_t ch) {
    const bool wide = double_for_line_ || double_always_;
    const std::size_t width = wide ? 2 : 1;
    if (line_.size() < col_ + width) {
      line_.resize(col_ + width);
    }
    Cell& cell = line_[col_];
    // A blank struck over printed text leaves it, as on paper.
    const bool over_print = cell.covered || cell.ch != ' ';
    if (ch != ' ' || !over_print) {
      if (cell.double_width && !wide) {
        line_[col_ + 1] = Cell{};
      }
      if (cell.covered && col_ > 0) {
        line_[col_ - 1] = Cell{};
      }
      cell = Cell{ch, wide, false, colour_, script_};
      if (wide) {
        line_[col_ + 1] = Cell{' ', false, true, colour_, script_};
      }
    }
    col_ += width;
  }

  std::string_view bytes_;
  std::size_t at_ = 0;
  PrinterStream out_;
  FormPage page_;
  FormLine line_;
  std::size_t col_ = 0;
  bool double_for_line_ = false;
  bool double_always_ = false;
  std::uint8_t colour_ = kBlack;
  Script script_ = Script::Normal;
};

}  // namespace

PrinterStream readPrinterStream(std::string_view bytes) {
  return Interpreter{}.run(bytes);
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
