// Fuzz target for the form viewer's printer stream reader, its text output and the names
// of spooled forms. The input is a printer stream.
//  - Read whole or in pieces (split where the first byte says), the pages, their cells and
//    the counts of skipped bytes are the same.
//  - No line is longer than the printer's, no page longer than its most lines, and no more
//    pages than a run's most are handed over (the reader stops with TooManyPages instead).
//  - Every cell is a printing byte in a known colour; a covered cell is the right half of a
//    double-width one just left of it.
//  - The text output has one form feed per page and one line per line, as valid UTF-8.
//  - A page's file name holds only digits, lower-case letters, "-" and "_" (never "/" or
//    ".."), and ends in ".pdf"; an operator's clock that is taken is a real date and time.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "forms/escp_stream.h"
#include "forms/form_name.h"
#include "forms/text_render.h"
#include "fuzz/fuzz_check.h"

namespace {

using namespace tx::forms;
using tx::fuzz::check;

bool sameCell(const Cell& a, const Cell& b) {
  return a.ch == b.ch && a.double_width == b.double_width && a.covered == b.covered &&
         a.colour == b.colour && a.script == b.script;
}

bool samePages(const std::vector<FormPage>& a, const std::vector<FormPage>& b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t p = 0; p < a.size(); ++p) {
    const auto& la = a[p].lines;
    const auto& lb = b[p].lines;
    if (la.size() != lb.size()) {
      return false;
    }
    for (std::size_t l = 0; l < la.size(); ++l) {
      if (la[l].size() != lb[l].size()) {
        return false;
      }
      for (std::size_t c = 0; c < la[l].size(); ++c) {
        if (!sameCell(la[l][c], lb[l][c])) {
          return false;
        }
      }
    }
  }
  return true;
}

struct Reading {
  std::vector<FormPage> pages;
  long unknown = 0;
  long unprinted = 0;
  bool too_many = false;
};

// Reads the stream in pieces of `piece` bytes (all at once when 0).
Reading read(std::string_view bytes, std::size_t piece) {
  Reading r;
  PrinterStreamReader reader([&](FormPage&& page) { r.pages.push_back(std::move(page)); });
  try {
    if (piece == 0) {
      reader.read(bytes);
    } else {
      for (std::size_t at = 0; at < bytes.size(); at += piece) {
        reader.read(bytes.substr(at, piece));
      }
    }
    reader.finish();
  } catch (const TooManyPages&) {
    r.too_many = true;
  }
  r.unknown = reader.unknownBytes();
  r.unprinted = reader.unprintedCharacters();
  return r;
}

void checkCells(const std::vector<FormPage>& pages) {
  check(pages.size() <= static_cast<std::size_t>(kMostPagesPerRun), "at most a run's pages");
  for (const auto& page : pages) {
    check(page.lines.size() <= kMostLinesPerPage, "at most a page's lines");
    for (const auto& line : page.lines) {
      check(line.size() <= kLineColumns, "no line longer than the printer's");
      for (std::size_t c = 0; c < line.size(); ++c) {
        const Cell& cell = line[c];
        check(cell.ch >= 32 && cell.ch != 127, "every cell a printing byte");
        check(cell.colour <= kGreen, "every colour a known one");
        check(!cell.covered || (c > 0 && line[c - 1].double_width && !line[c - 1].covered),
              "a covered cell is the right half of a double-width one");
        check(!cell.double_width || (c + 1 < line.size() && line[c + 1].covered),
              "a double-width cell covers the next");
      }
    }
  }
}

bool validUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    const std::size_t length = b < 0x80         ? 1
                               : (b >> 5) == 6  ? 2
                               : (b >> 4) == 14 ? 3
                               : (b >> 3) == 30 ? 4
                                                : 0;
    if (length == 0 || i + length > s.size()) {
      return false;
    }
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) {
        return false;
      }
    }
    i += length;
  }
  return true;
}

void checkText(const std::vector<FormPage>& pages) {
  PrinterStream stream;
  stream.pages = pages;
  const std::string text = renderText(stream);
  std::size_t lines = 0;
  for (const auto& page : pages) {
    lines += page.lines.size();
  }
  check(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\f')) == pages.size(),
        "one form feed per page");
  check(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) == lines,
        "one text line per line");
  check(validUtf8(text), "the text is UTF-8");
}

bool nameCharacter(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || c == '-' || c == '_';
}

void checkNames(const std::vector<FormPage>& pages, std::string_view clock_text) {
  const auto operator_clock = parseOperatorClock(clock_text);
  if (operator_clock) {
    check(operator_clock->month >= 1 && operator_clock->month <= 12 && operator_clock->day >= 1 &&
              operator_clock->day <= 31 && operator_clock->hour <= 23 &&
              operator_clock->minute <= 59,
          "a clock that is taken is a date and time");
  }
  const FormClock clock = operator_clock.value_or(FormClock{1990, 6, 15, 21, 15});
  for (const auto& page : pages) {
    PrinterStream form;
    form.pages.push_back(page);
    const std::string base = formBaseName(form, clock);
    check(!base.empty() && std::all_of(base.begin(), base.end(), nameCharacter),
          "a name of digits, lower-case letters, - and _");
    const std::string file = formFileName(form, clock, 7);
    check(file == base + "-7.pdf", "a copy's file is its name, its number and .pdf");
    check(file.find('/') == std::string::npos && file.find("..") == std::string::npos,
          "no name holds / or ..");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const Reading whole = read(bytes, 0);
  const std::size_t piece = size == 0 ? 1 : 1 + data[0] % 7;
  const Reading pieces = read(bytes, piece);
  check(samePages(whole.pages, pieces.pages), "the same pages read whole or in pieces");
  check(whole.too_many == pieces.too_many, "the same end read whole or in pieces");
  if (!whole.too_many) {
    check(whole.unknown == pieces.unknown && whole.unprinted == pieces.unprinted,
          "the same counts read whole or in pieces");
  }
  checkCells(whole.pages);
  checkText(whole.pages);
  checkNames(whole.pages, bytes.substr(0, 19));
  return 0;
}
