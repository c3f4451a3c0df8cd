// Plume placement and clipping at the right edge of the scale.
#include "programs/track/plume.h"

#include <cmath>

#include "common/basic_number.h"

namespace tx {

namespace {

constexpr int kLastPlumeColumn = 79;

struct TouchDown {
  const char* elevated_class;
  int column;
};

// Where the elevated plume reaches the ground, by stability class label as TX_METEO stores it.
constexpr TouchDown kTouchDowns[] = {
    {" A/EXTREMELY UNSTABLE", 2}, {"B/MODERATELY UNSTABLE", 2}, {"  C/SLIGHTLY UNSTABLE", 3},
    {"            D/NEUTRAL", 3}, {"    E/SLIGHTLY STABLE", 4}, {"  F/MODERATELY STABLE", 5},
    {"   G/EXTREMELY STABLE", 7},
};

}  // namespace

PlumeSpan placePlume(float now_h, float start_h, float duration_h, float wind_mph) {
  float elapsed_h = std::fabs(now_h - start_h);
  if (elapsed_h > duration_h) {
    elapsed_h = duration_h;
  }
  const float length = elapsed_h * wind_mph * 8.0f;

  // After the end of the release its back leaves the release point.
  float back = 2.0f;
  const float end_h = start_h + duration_h;
  if (now_h > end_h) {
    const float behind = (now_h - end_h) * wind_mph * 8.0f;
    back = behind >= 2.0f ? std::floor(behind) : 2.0f;
  }

  float dots = 0.0f;
  if (back > kLastPlumeColumn) {
    back = kLastPlumeColumn;  // gone past the scale: nothing is drawn
  } else if (length + back <= 78.0f) {
    dots = length;
  } else {
    dots = 80.0f - back;  // the plume runs to column 79
  }
  PlumeSpan span;
  span.back_column = static_cast<int>(back);
  // Clamped to what fits: a negative length draws nothing.
  const int room = kLastPlumeColumn + 1 - span.back_column;
  if (dots > 0.0f) {
    span.dots = dots >= static_cast<float>(room) ? room : static_cast<int>(roundHalfAway(dots));
  }
  return span;
}

std::string plumeRowText(const PlumeSpan& span) {
  std::string row;
  for (int col = 2; col <= kLastPlumeColumn; ++col) {
    const bool dot = col >= span.back_column && col < span.back_column + span.dots;
    row += dot ? "∙" : " ";
  }
  return row;
}

std::optional<int> touchDownColumn(std::string_view elevated_class) {
  for (const auto& t : kTouchDowns) {
    if (elevated_class == t.elevated_class) {
      return t.column;
    }
  }
  return std::nullopt;
}

}  // namespace tx
