// What poppler reads on the sheets of a PDF: the words with their boxes, the text laid out
// with its blanks folded, and the coloured pixels of a rendering.
#pragma once

#include <string>
#include <vector>

namespace tx::test {

// A word on a sheet and its box, in points from the sheet's top left corner.
struct PdfWord {
  std::string text;
  double x_min, y_min, x_max, y_max;
  int page = 1;  // the sheet it stands on, from 1
  double yCentre() const { return (y_min + y_max) / 2; }
};

// The words of pdftotext's -bbox output, in its order:
// <word xMin="…" yMin="…" xMax="…" yMax="…">text</word>.
std::vector<PdfWord> wordsOfBoxes(const std::string& boxes);

// The words on every sheet of the PDF file; the test fails where pdftotext does.
std::vector<PdfWord> pdfWords(const std::string& pdf_path);

// `text` with every run of blanks, line ends and form feeds made one blank.
std::string foldBlanks(const std::string& text);

// The PDF file's text as pdftotext lays it out, its blanks folded; the test fails where
// pdftotext does.
std::string sheetText(const std::string& pdf_path);

// The pixels of a 40 dpi rendering (pdftoppm) whose colour is clearly not a grey; the test
// fails where pdftoppm does.
long colouredPixels(const std::string& pdf_path);

}  // namespace tx::test
