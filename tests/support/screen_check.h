// Looking at screens and golden files in tests: what stands at a place on the screen, and
// whole screens, regions of them or other output against a golden text file or a text.
//
// With TORVEX_UPDATE_GOLDEN=1 in the environment a golden file that differs is rewritten
// with what the test saw, and the check passes: for a change of a screen made on purpose.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/core/screen.h"
#include "tests/support/road.h"

namespace tx::test {

// The columns a UTF-8 text takes on the screen: one a character.
int utf8Width(std::string_view utf8);

// Whether the screen shows `utf8` at (row, col); the failure message shows what is there.
::testing::AssertionResult shows(const Screen& screen, int row, int col, std::string_view utf8);
::testing::AssertionResult shows(const Road& road, int row, int col, std::string_view utf8);

// The bytes of a file below tests/fixtures, by its path there ("guide/the_end.txt").
std::string fixtureText(const std::string& path);

// A golden file below tests/fixtures.
struct Golden {
  std::string path;
};
inline Golden golden(std::string path) {
  return Golden{std::move(path)};
}

// Rows `first_row` to `last_row` of a screen, whole.
struct ScreenRows {
  const Screen& screen;
  int first_row;
  int last_row;
};

// The text a screen check compares: the rows as Screen::line gives them, one a line,
// without the blank rows at the end.
std::string screenText(const Screen& screen);
std::string screenText(const ScreenRows& rows);

// `actual` against the golden file, byte for byte.
::testing::AssertionResult matchesGolden(const std::string& actual, const Golden& expected);
// A screen (or its rows) against a golden file or a text written in the test; the
// expected text may end with or without a newline and blank rows.
::testing::AssertionResult screenMatches(const std::string& shown, const Golden& expected);
::testing::AssertionResult screenMatches(const std::string& shown, std::string_view expected);

}  // namespace tx::test

// EXPECT_SCREEN(screen, golden("start/welcome.txt")), EXPECT_SCREEN(road.platform.screen(),
// "text"), EXPECT_SCREEN((ScreenRows{screen, 3, 9}), golden(...)).
#define EXPECT_SCREEN(screen, expected) \
  EXPECT_TRUE(::tx::test::screenMatches(::tx::test::screenText(screen), expected))
#define EXPECT_GOLDEN(actual, path) \
  EXPECT_TRUE(::tx::test::matchesGolden(actual, ::tx::test::golden(path)))
