// What pdftotext reads on the sheets of a PDF.
#include "tests/support/pdf_text.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/forms_run_program.h"

namespace tx::test {

// Reads a PDF through outside tools run as child processes and turns their standard output into
// words with boxes, folded text or a count of coloured pixels. The parsing of word boxes stands
// apart from the run that yields them, so it also works on text from elsewhere. A tool that exits
// with an error fails the calling test, but the function still goes on with whatever was printed.
std::vector<PdfWord> wordsOfBoxes(const std::string& boxes) {
  std::vector<PdfWord> words;
  for (std::size_t at = 0; (at = boxes.find("<word ", at)) != std::string::npos;) {
    const std::size_t text_at = boxes.find('>', at) + 1;
    const std::size_t text_end = boxes.find("</word>", text_at);
    const std::string tag = boxes.substr(at, text_at - at);
    auto number = [&tag](const std::string& name) {
      // The blank before the name and the quote after it match a whole attribute; stod then stops
      // at the closing quote.
      const std::string key = " " + name + "=\"";
      return std::stod(tag.substr(tag.find(key) + key.size()));
    };
    words.push_back({boxes.substr(text_at, text_end - text_at), number("xMin"), number("yMin"),
                     number("xMax"), number("yMax")});
    at = text_end;
  }
  return words;
}

std::vector<PdfWord> pdfWords(const std::string& pdf_path) {
  const auto run = forms::runProgram({"pdftotext", "-bbox", pdf_path, "-"});
  EXPECT_EQ(run.status, 0) << run.err;
  return wordsOfBoxes(run.out);
}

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
    // Remembering the last character makes a run give one blank: "a \n\fb" becomes "a b".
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
  // P6 header: "P6\n<w> <h>\n255\n".
  std::size_t at = 0;
  // Each of the four header fields ends in one separator, so after the fourth `at` stands on the
  // first pixel byte.
  for (int fields = 0; fields < 4 && at < run.out.size(); ++at) {
    if (run.out[at] == '\n' || run.out[at] == ' ') {
      ++fields;
    }
  }
  long coloured = 0;
  for (std::size_t i = at; i + 2 < run.out.size(); i += 3) {
    // Where char is signed, a byte of 200 would otherwise read as -56.
    const int r = static_cast<unsigned char>(run.out[i]);
    const int g = static_cast<unsigned char>(run.out[i + 1]);
    const int b = static_cast<unsigned char>(run.out[i + 2]);
    // Greys have nearly equal channels: (120, 110, 100) spreads 20 and is skipped, (200, 150, 130)
    // spreads 70 and counts.
    if (std::max({r, g, b}) - std::min({r, g, b}) > 60) {
      ++coloured;
    }
  }
  return coloured;
}

}  // namespace tx::test
