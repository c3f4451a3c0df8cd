// The form viewer's text rendering of every kind of form, against hand-written layouts.
#include <gtest/gtest.h>

#include "forms/escp_stream.h"
#include "forms/text_render.h"
#include "tests/forms_streams.h"
#include "tests/support/screen_check.h"

namespace tx::forms {
namespace {

namespace f = tx::test::forms;

std::string fixture(const std::string& name) {
  return test::fixtureText("forms/" + name);
}

// Each parameter brings a function that makes the stream, the name of its layout file and a name
// for the test.
class FormText : public testing::TestWithParam<f::FormKind> {};

TEST_P(FormText, RendersAsTheHandWrittenLayout) {
  const PrinterStream stream = readPrinterStream(GetParam().stream());
  EXPECT_EQ(stream.unknown_bytes, 0);
  ASSERT_EQ(stream.pages.size(), 1u) << "one form, one form feed";
  EXPECT_GOLDEN(pageText(stream.pages[0]), std::string("forms/") + GetParam().text);
  // The layout files hold the page without its form feed; renderText adds one after each page, so
  // the tests append it.
  EXPECT_EQ(renderText(stream), fixture(GetParam().text) + "\f");
}

INSTANTIATE_TEST_SUITE_P(EveryKind, FormText, testing::ValuesIn(f::kFormsWithTexts),
                         [](const testing::TestParamInfo<f::FormKind>& p) {
                           return std::string(p.param.name);
                         });

TEST(FormText, PagesFollowOneAnotherEachEndedByAFormFeed) {
  const std::string two = f::meteorologicalForm() + f::emergencyDirectorForm();
  const std::string text = renderText(readPrinterStream(two));
  EXPECT_EQ(text, fixture("meteorological.txt") + "\f" + fixture("emergency-director.txt") + "\f");
}

TEST(FormText, DoubleWidthIsSpreadOutAndSuperscriptOIsTheDegreeSign) {
  const auto stream = readPrinterStream(
      "ab\x0e"
      "cd\r\n(\x1bS0o\x1bT) x\x1bS0"
      "2\x1bT\r\n\f");
  // Each double-width character is followed by a blank, so "cd" becomes "c d " and loses its last
  // blank at the line's end. A raised o turns into the degree sign and a raised 2 into its own
  // superscript character.
  EXPECT_EQ(renderText(stream), "abc d\n(°) x²\n\f");
}

TEST(FormText, TrailingBlanksAreDropped) {
  // Leading blanks stay, a line of blanks alone becomes an empty line, and the blank half of the
  // double-width y goes too.
  EXPECT_EQ(renderText(readPrinterStream("  x   \r\n     \r\n\x0e"
                                         "y \r\n\f")),
            "  x\n\ny\n\f");
}

}  // namespace
}  // namespace tx::forms
