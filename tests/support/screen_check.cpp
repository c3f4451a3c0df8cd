// Screen and golden-file checks for tests.
#include "tests/support/screen_check.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

namespace tx::test {
namespace {

// Both the reading and the rewriting of golden files put this folder in front of the path, so a
// rewritten file is the one read next time.
const std::string kFixtures = TX_FIXTURES;

// Only the exact value "1" turns rewriting on; "true" or an empty value leaves it off.
bool updatingGoldenFiles() {
  const char* value = std::getenv("TORVEX_UPDATE_GOLDEN");
  return value != nullptr && std::string_view(value) == "1";
}

// The text without its newlines and blank rows at the end, then one newline.
std::string withoutTrailingBlankRows(std::string_view text) {
  // Only newlines are dropped, so a last row holding spaces stays. "A\n\n\n" becomes "A\n", and an
  // empty text becomes "\n".
  while (!text.empty() && text.back() == '\n') {
    text.remove_suffix(1);
  }
  return std::string(text) + "\n";
}

// The first line where two texts differ, for the failure message.
std::string firstDifference(const std::string& actual, const std::string& expected) {
  std::istringstream a(actual);
  std::istringstream e(expected);
  std::string line_a;
  std::string line_e;
  for (int line = 1;; ++line) {
    const bool more_a = static_cast<bool>(std::getline(a, line_a));
    const bool more_e = static_cast<bool>(std::getline(e, line_e));
    // getline drops the newline, so "A" and "A\n" read alike and both run out here without a
    // differing line.
    if (!more_a && !more_e) {
      return "the texts differ only in their line ends";
    }
    if (!more_a || !more_e || line_a != line_e) {
      return "line " + std::to_string(line) + " is \"" + (more_a ? line_a : "(none)") +
             "\", expected \"" + (more_e ? line_e : "(none)") + "\"";
    }
  }
}

::testing::AssertionResult compared(const std::string& actual, const std::string& expected,
                                    const std::string& what) {
  if (actual == expected) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << what << ": " << firstDifference(actual, expected) << "\nwhole text:\n"
         << actual;
}

// Compares with the golden file, or rewrites it when that is asked for.
::testing::AssertionResult againstFile(const std::string& actual, const Golden& expected,
                                       const std::string& normalised_file) {
  // A file that already matches is left untouched even in update mode. For screens the match is
  // made after normalising, so extra newlines at the file's end cause no rewrite.
  if (actual != normalised_file && updatingGoldenFiles()) {
    std::ofstream out(kFixtures + "/" + expected.path, std::ios::binary | std::ios::trunc);
    out << actual;
    // Also reached when the file could not be opened, for instance because its folder is missing:
    // ofstream creates no folders.
    if (!out) {
      return ::testing::AssertionFailure() << "cannot rewrite " << expected.path;
    }
    std::cerr << "rewrote golden file " << expected.path << "\n";
    return ::testing::AssertionSuccess();
  }
  return compared(actual, normalised_file, expected.path);
}

// The file's bytes, or nothing when it cannot be read (a golden file not yet written).
std::optional<std::string> fileText(const std::string& path) {
  std::ifstream in(kFixtures + "/" + path, std::ios::binary);
  if (!in) {
    return std::nullopt;
  }
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

int utf8Width(std::string_view utf8) {
  int columns = 0;
  for (unsigned char ch : utf8) {
    // Continuation bytes have the form 10xxxxxx and add nothing. "é" is C3 A9: C3 masked gives C0
    // and counts, A9 masked gives 80 and does not, so the width is 1.
    columns += (ch & 0xC0) != 0x80;
  }
  return columns;
}

::testing::AssertionResult shows(const Screen& screen, int row, int col, std::string_view utf8) {
  // Reads just as many cells as the expected text has characters; whatever stands after them is
  // not compared.
  const std::string shown = screen.text(row, col, utf8Width(utf8));
  if (shown == utf8) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "(" << row << ", " << col << ") shows \"" << shown << "\"";
}

::testing::AssertionResult shows(const Road& road, int row, int col, std::string_view utf8) {
  return shows(road.platform.screen(), row, col, utf8);
}

std::string fixtureText(const std::string& path) {
  std::optional<std::string> text = fileText(path);
  if (!text) {
    // A non-fatal failure: the test is marked failed but runs on with an empty text.
    ADD_FAILURE() << "no fixture " << path;
    return {};
  }
  return *text;
}

std::string screenText(const Screen& screen) {
  return screenText(ScreenRows{screen, 1, kRows});
}

std::string screenText(const ScreenRows& rows) {
  std::string text;
  // Both ends are included. A first row beyond the last gives no rows, and the result is then a
  // single newline.
  for (int r = rows.first_row; r <= rows.last_row; ++r) {
    text += rows.screen.line(r) + "\n";
  }
  return withoutTrailingBlankRows(text);
}

::testing::AssertionResult matchesGolden(const std::string& actual, const Golden& expected) {
  // A missing file counts as empty, so update mode can create it, and otherwise the failure
  // message shows what the test produced.
  return againstFile(actual, expected, fileText(expected.path).value_or(""));
}

::testing::AssertionResult screenMatches(const std::string& shown, const Golden& expected) {
  // Only the file's text is normalised here; `shown` should come from screenText, which has
  // already cut its own blank rows.
  return againstFile(shown, expected,
                     withoutTrailingBlankRows(fileText(expected.path).value_or("")));
}

::testing::AssertionResult screenMatches(const std::string& shown, std::string_view expected) {
  // The expected text stands in the test itself, so this overload compares directly and update
  // mode has no effect on it.
  return compared(shown, withoutTrailingBlankRows(expected), "screen");
}

}  // namespace tx::test
