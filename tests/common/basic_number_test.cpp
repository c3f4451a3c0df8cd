// Plain output, PRINT USING fields, typed numbers, VAL and whole-number rounding.
#include "common/basic_number.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <optional>

namespace tx {
namespace {

// The text holds the whole output, sign column and trailing blank included, so a lost or extra
// blank fails a row. The literals are rounded to float before plainNumber sees them.
struct PlainCase {
  float value;
  const char* text;
};

// A number stays in fixed notation while seven digits, or seven places after the point, can hold
// it. So 1e6 prints as 1000000 but 1e7, with eight digits, as 1E+07. 1e-7 needs seven places and
// stays fixed, while 1.5e-7 would need eight and takes an exponent.
TEST(PlainNumber, RoundsToSevenDigitsAndPicksTheNotation) {
  const PlainCase cases[] = {
      {0.5f, " .5 "},
      {-0.5f, "-.5 "},
      {-3.61f, "-3.61 "},
      {44.7f, " 44.7 "},  // 44.70000076...
      {4.47f, " 4.47 "},  // 4.46999979...
      {0.447f * 10.0f, " 4.47 "},
      {0.1f, " .1 "},
      {7.97f, " 7.97 "},
      {0.0f, " 0 "},
      {-0.0f, " 0 "},
      {100000.0f, " 100000 "},
      {132000.0f, " 132000 "},
      {1e6f, " 1000000 "},
      {1e7f, " 1E+07 "},
      {2.35e7f, " 2.35E+07 "},
      {12345678.0f, " 1.234568E+07 "},
      {9999999.5f, " 1E+07 "},    // the round-up reaches the eighth digit
      {1234568.5f, " 1234569 "},  // an exact tie goes away from zero
      {-1234568.5f, "-1234569 "},
      {0.001f, " .001 "},
      {3.4e-4f, " .00034 "},
      {1.99e-2f, " .0199 "},
      {1e-5f, " .00001 "},
      {1e-7f, " .0000001 "},   // seven places after the point: still fixed
      {1.5e-7f, " 1.5E-07 "},  // eight would be needed
      {-1.5e-7f, "-1.5E-07 "},
      {1e-8f, " 1E-08 "},
      {2.5e-10f, " 2.5E-10 "},
      {1.0e-38f, " 9.999999E-39 "},  // below the normal range: 9.99999935E-39
      {FLT_MAX, " 3.402823E+38 "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(plainNumber(c.value), c.text) << c.value;
  }
}

struct UsingCase {
  const char* pattern;
  float value;
  const char* text;
};

// One # before the point is kept for the sign and the others hold digits, so the exponent is
// chosen to fill them: with ###.## the value 1.235e-4 becomes 12.35E-05. A round-up that needs one
// more digit moves the exponent instead: -99.995 would reach 100.00 and prints as -10.00E+01.
TEST(UsingNumber, ExponentFields) {
  const UsingCase cases[] = {
      {"##.##^^^^", 0.0199f, " 1.99E-02"},
      {"##.##^^^^", 6.69e-8f, " 6.69E-08"},
      {"##.##^^^^", 7.97f, " 7.97E+00"},
      {"##.##^^^^", 15.94f, " 1.59E+01"},
      {"##.##^^^^", 1e20f, " 1.00E+20"},
      {"##.##^^^^", -0.5f, "-5.00E-01"},
      {"##.##^^^^", 0.0f, " 0.00E+00"},
      {"##.##^^^^", 9.999f, " 1.00E+01"},
      {"##.##^^^^", 2.675f, " 2.68E+00"},
      {"###.##^^^^", 0.0f, "  0.00E+00"},
      {"###.##^^^^", 1.235e-4f, " 12.35E-05"},
      {"###.##^^^^", 3e-9f, " 30.00E-10"},
      {"###.##^^^^  ", 1.235e-4f, " 12.35E-05  "},
      {"###.##^^^^", -99.995f, "-10.00E+01"},
      {"Dose ##.##^^^^ Sv", 0.5f, "Dose  5.00E-01 Sv"},
      {".##^^^^", 0.5f, ".50E+00"},
  };
  // The pattern is printed with the value because 1.235e-4 stands under two patterns.
  for (const auto& c : cases) {
    EXPECT_EQ(usingNumber(c.pattern, c.value), c.text) << c.pattern << " " << c.value;
  }
}

// A number too wide for its field is printed in full after a %. Before that the leading 0 is given
// up: in #.## the value -0.5 fits as -.50, but -1.5 has no digit to spare and gives %-1.50.
TEST(UsingNumber, FixedFields) {
  const UsingCase cases[] = {
      {"##.##", 2.675f, " 2.68"},  // 2.67499995 is 2.675000 at seven digits
      {"#.##", 0.125f, "0.13"},
      {"##.##", 0.02f, " 0.02"},
      {"##.##", 0.0f, " 0.00"},
      {"##.##", 99.5f, "99.50"},
      {"##.##", -1.5f, "-1.50"},
      {"##.##", 100.0f, "%100.00"},
      {"##.##", 99.996f, "%100.00"},  // the round-up overflows the field
      {"#.##", -1.5f, "%-1.50"},
      {"#.##", -0.5f, "-.50"},      // no room for the 0
      {"##.##", -0.001f, " 0.00"},  // shown as zero: no sign
      {"##.##", 0.005f, " 0.01"},
      {"##", 100.0f, "%100"},
      {"##", 5.5f, " 6"},
      {"##", 2.5f, " 3"},
      {"##", -2.5f, "-3"},
      {"##", 0.4f, " 0"},
      {"##.# ", 3.14f, " 3.1 "},
      {"###", 44.7f, " 45"},
      {".##", 0.5f, ".50"},
      {"TOTAL ###.# REM", 12.34f, "TOTAL  12.3 REM"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(usingNumber(c.pattern, c.value), c.text) << c.pattern << " " << c.value;
  }
}

struct TypedCase {
  const char* text;
  // No value means the text is refused, which is distinct from the 0 that a blank text gives.
  std::optional<float> value;
};

// Blanks are dropped even inside a number, D marks an exponent as E does, and & without a letter
// reads octal: &17 is 1 * 8 + 7 = 15.
TEST(TypedNumber, AcceptsNumbersInAllTheirForms) {
  const TypedCase cases[] = {
      {"", 0.0f},
      {"   ", 0.0f},
      {"+5", 5.0f},
      {"-3.61", -3.61f},
      {".5", 0.5f},
      {"5.", 5.0f},
      {"  12  ", 12.0f},
      {"1 000", 1000.0f},
      {"- 2 . 5", -2.5f},
      {"5E-10", 5e-10f},
      {"5e-10", 5e-10f},
      {".0000000005", 5e-10f},
      {"1D3", 1000.0f},
      {"2.5E+3", 2500.0f},
      {"&H10", 16.0f},
      {"&hff", 255.0f},
      {"&O17", 15.0f},
      {"&17", 15.0f},
      {"1E38", 1e38f},
      {"-1E38", -1e38f},
      {"1E-50", 0.0f},
      {"1E-500", 0.0f},  // underflow is zero, not an error
      {"0.0000000000000000000000000000000000000000000000000000001E5", 0.0f},
      {"5!", 5.0f},
      {"5#", 5.0f},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parseTypedNumber(c.text), c.value) << '"' << c.text << '"';
  }
}

// The whole text has to be one number that fits a float; a good start is not enough, unlike in
// valOf.
TEST(TypedNumber, RejectsWhatIsNotASingleNumber) {
  // A tab is not skipped as a blank is, and &8 fails because 8 is no octal digit.
  const char* const cases[] = {
      "abc", "12abc", "1,000", "1.2.3", "E5",  "-",     ".",         "1E",  "1E+", "&H",  "&H1G",
      "&8",  "1E39",  "-1E39", "1E400", "5\t", "5\x01", "5\xC3\xA9", "5!!", "1E#", "+-5",
  };
  for (const char* text : cases) {
    EXPECT_EQ(parseTypedNumber(text), std::nullopt) << '"' << text << '"';
  }
}

struct ValCase {
  const char* text;
  float value;
};

// Reading stops at the first character that cannot continue the number, and an exponent without
// digits is left off, so 1E+x gives 1. No number at all gives 0, and too large a value is held at
// FLT_MAX with its sign.
TEST(Val, ReadsTheLongestNumberAtTheFront) {
  const ValCase cases[] = {
      {"12:30", 12.0f}, {"  3.5abc", 3.5f}, {"", 0.0f},          {":5", 0.0f},    {"-2", -2.0f},
      {"1E2x", 100.0f}, {"1 2", 12.0f},     {"1E+x", 1.0f},      {"1.2.3", 1.2f}, {"&H1F;", 31.0f},
      {"-", 0.0f},      {"1E39", FLT_MAX},  {"-1E39", -FLT_MAX},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(valOf(c.text), c.value) << '"' << c.text << '"';
  }
}

// 0.49999999999999994 is the largest double below one half. Adding 0.5 to it rounds to 1.0, so a
// plain add-and-truncate would return 1 here.
TEST(RoundHalfAway, HalvesGoAwayFromZero) {
  const struct {
    double value;
    long whole;
  } cases[] = {
      {2.5, 3}, {-2.5, -3}, {14.4, 14}, {14.5, 15}, {-14.4, -14}, {0.49999999999999994, 0},
      {0.0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(roundHalfAway(c.value), c.whole) << c.value;
  }
}

}  // namespace
}  // namespace tx
