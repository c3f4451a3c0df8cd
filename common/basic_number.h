// Numbers written and read the way the era's BASIC did: plain output, PRINT USING patterns,
// typed-number conversion, VAL and whole-number rounding. Every screen and form prints
// through here.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tx {

// Plain output of a single-precision value: " .5 ", "-3.61 ", " 132000 ", " 2.35E+07 ".
// A leading blank for a non-negative value ("-" otherwise) and a trailing blank.
std::string plainNumber(float value);

// PRINT USING with one numeric field and its literal characters, for example "##.##^^^^",
// "###.##^^^^  ", "##.##", "##.# ", "##". A value too wide for the field is printed whole
// behind "%".
std::string usingNumber(std::string_view pattern, float value);

// A typed number as INPUT converted it: blanks skipped, "+5", ".5", "5E-10", "1D3", "&H10";
// an empty line is 0. Returns nothing for text that is not a number ("abc", "12abc",
// "1,000") or a value beyond single precision.
std::optional<float> parseTypedNumber(std::string_view text);

// VAL: the longest number at the front of the text ("12:30" gives 12; "" and ":5" give 0).
float valOf(std::string_view text);

// CINT and assignment to a whole number: rounds half away from zero.
long roundHalfAway(double value);

}  // namespace tx
