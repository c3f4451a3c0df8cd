// Plain-text rendering of the forms.
#include "forms/text_render.h"

#include "platform/core/cp437.h"

namespace tx::forms {
namespace {

// Superscript characters that plain text has a form for.
std::string superscript(std::uint8_t ch) {
  static constexpr const char* kDigits[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
  if (ch >= '0' && ch <= '9') {
    return kDigits[ch - '0'];
  }
  switch (ch) {
    case 'o':
      return "°";
    case '+':
      return "⁺";
    case '-':
      return "⁻";
    default:
      return cp437ToUtf8(ch);
  }
}

std::string lineText(const FormLine& line) {
  std::string out;
  std::size_t kept = 0;  // length of `out` up to its last character that prints
  for (const auto& cell : line) {
    if (cell.covered) {
      out += ' ';
      continue;
    }
    out += cell.script == Script::Super ? superscript(cell.ch) : cp437ToUtf8(cell.ch);
    if (cell.ch != ' ') {
      kept = out.size();
    }
  }
  out.resize(kept);
  return out;
}

}  // namespace

std::string pageText(const FormPage& page) {
  std::string out;
  for (const auto& line : page.lines) {
    out += lineText(line) + "\n";
  }
  return out;
}

std::string renderText(const PrinterStream& stream) {
  std::string out;
  for (const auto& page : stream.pages) {
    out += pageText(page) + "\f";
  }
  return out;
}

}  // namespace tx::forms
