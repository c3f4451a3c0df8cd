// Inks and text of the summary sheet.
#include "summary/summary_draw.h"

#include <algorithm>
#include <vector>

namespace tx::forms {
namespace {

constexpr const char* kSheetFont = "DejaVu Sans";

// Measuring and drawing both select their font here, so a width measured for 7.5 points is that of
// the 8-point text which is then drawn.
void selectFont(cairo_t* cr, double size_pt, bool bold) {
  cairo_select_font_face(cr, kSheetFont, CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, std::max(size_pt, kLeastTextPt));
}

}  // namespace

SummaryInks summaryInks(bool black) {
  if (black) {
    // Both series and the drill ink are plain black here, so the plot has to tell the series apart
    // by marker shape, dashes, hatching and the tags beside them.
    return {
        .text = {0, 0, 0},
        .whole_body = {0, 0, 0},
        .thyroid = {0, 0, 0},
        .whole_body_band = {0.86, 0.86, 0.86},
        .thyroid_band = {0.93, 0.93, 0.93},
        .band_hatch = {0.62, 0.62, 0.62},
        .affected_sector = {0.40, 0.40, 0.40},
        .neighbour_sector = {0.78, 0.78, 0.78},
        .grid_lines = {0.55, 0.55, 0.55},
        .drill = {0, 0, 0},
        .shade_at_guide = {0.55, 0.55, 0.55},
        .shade_tenth = {0.75, 0.75, 0.75},
        .shade_hundredth = {0.90, 0.90, 0.90},
    };
  }
  // Dark enough to read as black and white, light enough for the bands to stay behind.
  return {
      .text = {0, 0, 0},
      .whole_body = {0.00, 0.25, 0.65},
      .thyroid = {0.70, 0.00, 0.30},
      .whole_body_band = {0.82, 0.88, 0.98},
      .thyroid_band = {0.98, 0.88, 0.92},
      .band_hatch = {0.85, 0.55, 0.68},
      .affected_sector = {0.85, 0.25, 0.10},
      .neighbour_sector = {0.99, 0.76, 0.62},
      .grid_lines = {0.55, 0.55, 0.55},
      .drill = {0.80, 0.00, 0.00},
      .shade_at_guide = {0.95, 0.45, 0.35},
      .shade_tenth = {0.99, 0.72, 0.55},
      .shade_hundredth = {1.00, 0.90, 0.78},
  };
}

void setInk(cairo_t* cr, const Ink& ink) {
  cairo_set_source_rgb(cr, ink.r, ink.g, ink.b);
}

// Leaves the measured font selected on `cr`, which drawText relies on. The advance is used, not
// the inked box, so blanks at the ends count too.
double textWidth(cairo_t* cr, const std::string& utf8, double size_pt, bool bold) {
  selectFont(cr, size_pt, bold);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, utf8.c_str(), &extents);
  return extents.x_advance;
}

double sizeToFit(cairo_t* cr, const std::string& utf8, double size_pt, double width_pt, bool bold) {
  const double width = textWidth(cr, utf8, size_pt, bold);
  // Text width grows about in step with size: 200 points wide at size 12 with 150 allowed gives
  // size 9. With 100 allowed it would be 6, which is raised to 8.
  return width > width_pt ? std::max(size_pt * width_pt / width, kLeastTextPt) : size_pt;
}

std::string fitted(cairo_t* cr, const std::string& utf8, double width_pt, bool bold) {
  if (textWidth(cr, utf8, kLeastTextPt, bold) <= width_pt) {
    return utf8;
  }
  std::string cut = utf8;
  // The ellipsis is measured with the text, since it takes room as well. When nothing else fits,
  // the ellipsis alone is returned.
  while (!cut.empty() && textWidth(cr, cut + "\u2026", kLeastTextPt, bold) > width_pt) {
    cut.pop_back();
    while (!cut.empty() && (static_cast<unsigned char>(cut.back()) & 0xC0) == 0x80) {
      cut.pop_back();  // never half a character
    }
    // A lead byte whose following bytes are gone is not valid UTF-8, and cairo puts the whole
    // context into an error state on such text.
    if (!cut.empty() && (static_cast<unsigned char>(cut.back()) & 0xC0) == 0xC0) {
      cut.pop_back();
    }
  }
  return cut + "\u2026";
}

void drawText(cairo_t* cr, double x, double y, const std::string& utf8, double size_pt, Align align,
              bool bold) {
  // Needed for left-aligned text too, because the measuring is what selects the font for
  // cairo_show_text.
  const double width = textWidth(cr, utf8, size_pt, bold);
  if (align == Align::Centre) {
    x -= width / 2;
  } else if (align == Align::Right) {
    x -= width;
  }
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, utf8.c_str());
}

// Fills each line with as many words as fit before starting the next. An empty text gives no lines
// at all.
std::vector<std::string> wrapped(cairo_t* cr, const std::string& text, double size_pt, double width,
                                 bool bold) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t blank = text.find(' ', at);
    std::string word = text.substr(at, blank == std::string::npos ? std::string::npos : blank - at);
    // A word wider than the line is broken where it reaches the end, between characters.
    while (word.size() > 1 && textWidth(cr, word, size_pt, bold) > width) {
      // Looks for the longest beginning that fits and does not end before a UTF-8 continuation
      // byte. The cut never goes below 1, so each pass shortens the word and the loop ends even
      // when `width` is tiny.
      std::size_t cut = word.size() - 1;
      while (cut > 1 && (textWidth(cr, word.substr(0, cut), size_pt, bold) > width ||
                         (static_cast<unsigned char>(word[cut]) & 0xC0) == 0x80)) {
        --cut;
      }
      // The line so far is closed first, so a broken word starts on a line of its own. What is
      // left of it goes on below as an ordinary word that later words can join.
      if (!line.empty()) {
        lines.push_back(line);
        line.clear();
      }
      lines.push_back(word.substr(0, cut));
      word.erase(0, cut);
    }
    const std::string longer = line.empty() ? word : line + " " + word;
    // An empty line is never pushed: the first word of a line is taken without a further check.
    if (!line.empty() && textWidth(cr, longer, size_pt, bold) > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = longer;
    }
    at = blank == std::string::npos ? text.size() : blank + 1;
  }
  if (!line.empty()) {
    lines.push_back(line);
  }
  return lines;
}

}  // namespace tx::forms
