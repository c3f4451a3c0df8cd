// What pdftotext reads on the sheets of a PDF.
#include "tests/support/pdf_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "tests/forms_run_program.h"

namespace tx::test {

std::vector<PdfWord> wordsOfBoxes(const std::string& boxes) {
  std::vector<PdfWord> words;
  int page = 0;
  std::size_t next_page = 0;
  // Each turn starts behind the text of the word before. The first miss ends the loop, so an
  // output without words gives an empty list.
  for (std::size_t at = 0; (at = boxes.find("<word ", at)) != std::string::npos;) {
    const std::size_t text_at = boxes.find('>', at) + 1;
    const std::size_t text_end = boxes.find("</word>", text_at);
    const std::string tag = boxes.substr(at, text_at - at);
    auto number = [&tag](const std::string& name) {
      // The blank before the name keeps the match to a whole attribute name; stod then stops at
      // the closing quote.
      const std::string key = " " + name + "=\"";
      return std::stod(tag.substr(tag.find(key) + key.size()));
    };
    // The sheet it stands on: the pages begun before it.
    while ((next_page = boxes.find("<page ", next_page)) != std::string::npos && next_page < at) {
      // next_page is kept from word to word, so each page tag is counted once. A tag behind the
      // word ends the loop uncounted and is found again for a later word.
      ++page;
      ++next_page;
    }
    words.push_back({boxes.substr(text_at, text_end - text_at), number("xMin"), number("yMin"),
                     number("xMax"), number("yMax"), page});
    at = text_end;
  }
  return words;
}

std::vector<PdfWord> pdfWords(const std::string& pdf_path) {
  const auto run = forms::runProgram({"pdftotext", "-bbox", pdf_path, "-"});
  EXPECT_EQ(run.status, 0) << run.err;
  return wordsOfBoxes(run.out);
}

// A run gives its one blank at its first character, also at the start or end of the text. Tabs are
// no blanks here and pass unchanged.
std::string foldBlanks(const std::string& text) {
  std::string folded;
  bool in_blanks = false;
  for (const char c : text) {
    const bool blank = c == ' ' || c == '\n' || c == '\f';
    if (!blank) {
      folded += c;
    } else if (!in_blanks) {
      folded += ' ';
    }
    in_blanks = blank;
  }
  return folded;
}

std::string sheetText(const std::string& pdf_path) {
  const auto run = forms::runProgram({"pdftotext", "-layout", pdf_path, "-"});
  EXPECT_EQ(run.status, 0) << run.err;
  return foldBlanks(run.out);
}

long colouredPixels(const std::string& pdf_path) {
  const auto run = forms::runProgram({"pdftoppm", "-r", "40", pdf_path});
  EXPECT_EQ(run.status, 0);
  // One image a sheet, one after the other, each "P6\n<w> <h>\n255\n" and its pixels.
  long coloured = 0;
  std::size_t at = 0;
  while (at < run.out.size()) {
    std::istringstream header(run.out.substr(at, 64));
    std::string magic;
    long width = 0, height = 0, most = 0;
    header >> magic >> width >> height >> most;
    if (magic != "P6" || width <= 0 || height <= 0) {
      ADD_FAILURE() << pdf_path << ": no image at byte " << at;
      break;
    }
    // tellg stands behind the last number, and the 1 skips the line end before the pixels: of the
    // 15 bytes of "P6\n331 468\n255\n", 14 are read and 1 is skipped.
    at += static_cast<std::size_t>(header.tellg()) + 1;
    const std::size_t end =
        std::min(run.out.size(), at + static_cast<std::size_t>(width * height * 3));
    for (std::size_t i = at; i + 2 < end; i += 3) {
      const int r = static_cast<unsigned char>(run.out[i]);
      const int g = static_cast<unsigned char>(run.out[i + 1]);
      const int b = static_cast<unsigned char>(run.out[i + 2]);
      // A grey has equal channels, a spread of 0. (200, 150, 140) has 60 and is not counted; (200,
      // 150, 139) has 61 and is.
      if (std::max({r, g, b}) - std::min({r, g, b}) > 60) {
        ++coloured;
      }
    }
    at = end;
  }
  return coloured;
}

}  // namespace tx::test
