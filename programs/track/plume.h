// Where the plume is on the 0 to 10 mile scale: column c stands for c/8 mile, one dot per
// eighth of a mile, the release point at column 1.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tx {

// The plume's back column (2 while it is still attached to the release point, at most 79)
// and its dots from there, never past column 79.
struct PlumeSpan {
  int back_column = 2;
  int dots = 0;
  bool operator==(const PlumeSpan&) const = default;
};

// The plume at `now_h` for a release that started at `start_h` and lasts `duration_h`, in a
// wind of `wind_mph`. Any input (negative, huge, not a number) gives a span that fits.
PlumeSpan placePlume(float now_h, float start_h, float duration_h, float wind_mph);

// Columns 2 to 79 of the plume row: blanks with the dots (code page 437 character 249) of
// the span, as UTF-8.
std::string plumeRowText(const PlumeSpan& span);

// The column of the touch-down mark "T" for an elevated stability class label, none for a
// label that is not one of the seven.
std::optional<int> touchDownColumn(std::string_view elevated_class);

}  // namespace tx
