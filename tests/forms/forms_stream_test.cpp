// Reading the ESC/P printer stream: lines, columns, double width, colours, scripts,
// resets, form feeds, and bytes that mean nothing known.
#include <gtest/gtest.h>

#include "forms/escp_stream.h"

namespace tx::forms {
namespace {

using namespace std::string_literals;

// `n` lines of one x each.
std::string xLines(std::size_t n) {
  std::string out;
  for (std::size_t i = 0; i < n; ++i) {
    out += "x\r\n";
  }
  return out;
}

// The cells of every page in a short notation: "|" between pages, "/" between lines,
// "<c5>" a colour change, "<w>" and "</w>" double width, "<^>", "<_>" and "</s>" scripts,
// "=" for the right half of a double-width character.
std::string describe(const PrinterStream& stream) {
  std::string out;
  for (const auto& page : stream.pages) {
    out += "|";
    bool first_line = true;
    for (const auto& line : page.lines) {
      if (!first_line) {
        out += "/";
      }
      first_line = false;
      // The style starts plain on every line, so an attribute that lasts over a line end is
      // written again: red-free example, colour 1 set on the first of two lines gives
      // "<c1>a/<c1>b", while a plain line gets no mark at all.
      Cell style;
      for (const auto& cell : line) {
        // The right half is marked before the style is compared, so its own attributes never show
        // and the next character is compared with the left half.
        if (cell.covered) {
          out += "=";
          continue;
        }
        if (cell.colour != style.colour) {
          out += "<c" + std::to_string(cell.colour) + ">";
        }
        if (cell.double_width != style.double_width) {
          out += cell.double_width ? "<w>" : "</w>";
        }
        if (cell.script != style.script) {
          // Going straight from superscript to subscript writes only "<_>"; "</s>" stands for a
          // return to normal script.
          out += cell.script == Script::Super ? "<^>" : cell.script == Script::Sub ? "<_>" : "</s>";
        }
        style = cell;
        // The character is put out as a single raw byte, so the expected texts hold code page 437
        // bytes and not UTF-8.
        out += static_cast<char>(cell.ch);
      }
    }
  }
  return out;
}

// One stream with the cells and the count of unknown bytes expected of it. The name becomes part
// of the test's name, so it must be unique and hold only letters, digits or underscores.
struct StreamCase {
  const char* name;
  std::string bytes;
  std::string cells;
  long unknown;
};

// The literals are split after some hex escapes because C++ takes every hex digit that follows:
// "\x0e" joined to "bc" would be one escape. The "s" suffix keeps zero bytes inside the string.
// Unknown counts take in the whole sequence: ESC r 7 and ESC r '9' are three bytes each, hence 6.
// Tab stops count from the line's start: in "a\tb\t\tc" the b stands after 8 columns and the c
// after 24.
const StreamCase kCases[] = {
    {"LinesEndWithCrLf", "ab\r\ncd\r\n\f"s, "|ab/cd", 0},
    {"ALineFeedAloneAlsoStartsAtColumnOne", "ab\ncd\n\f"s, "|ab/cd", 0},
    {"EmptyLinesKeepTheirPlace", "\r\n\r\nx\r\n\f"s, "|//x", 0},
    {"TabGoesToTheNextMultipleOfEight", "a\tb\t\tc\r\n\f"s, "|a       b               c", 0},
    {"TabFromAStopGoesToTheNextOne", "\t\tx\r\n\f"s, "|                x", 0},
    {"ShiftOutDoublesTheRestOfTheLine",
     "a\x0e"
     "bc\r\nd\r\n\f"s,
     "|a<w>b=c=/d", 0},
    {"ShiftOutLastsOverACarriageReturn",
     "\x0e"
     "a\rb\r\n\f"s,
     "|<w>b=", 0},
    {"Dc4EndsDoubleWidth",
     "\x0e"
     "a\x14"
     "b\r\n\f"s,
     "|<w>a=</w>b", 0},
    {"EscW1DoublesUntilEscW0",
     "\x1bW1ab\r\nc\x1bW0"
     "d\r\n\f"s,
     "|<w>a=b=/<w>c=</w>d", 0},
    {"ColourLastsOverLines",
     "\x1br\x01"
     "a\r\nb\x1br\x00"
     "c\r\n\f"s,
     "|<c1>a/<c1>b<c0>c", 0},
    {"ColourAsAnAsciiDigit", "\x1br5x\r\n\f"s, "|<c5>x", 0},
    {"SuperscriptUpToEscT", "(\x1bS0o\x1bT)\r\n\f"s, "|(<^>o</s>)", 0},
    {"SubscriptWithTheByteOne",
     "H\x1bS\x01"
     "2\x1bTO\r\n\f"s,
     "|H<_>2</s>O", 0},
    {"EscAtResetsColourWidthAndScript",
     "\x1br\x02\x0e\x1bS0"
     "a\x1b@b\r\n\f"s,
     "|<c2><w><^>a=<c0></w></s>b", 0},
    {"ABlankStruckOverTextLeavesIt", "abc\r   d\r\n\f"s, "|abcd", 0},
    {"TextStruckOverTextReplacesIt", "abc\rx\r\n\f"s, "|xbc", 0},
    {"DoubleWidthStruckHalfwayOverDoubleWidthBlanksTheOtherHalf",
     " \x0e"
     "ab\rx\r\n\f"s,
     "|<w>x=</w> <w>b=", 0},
    {"CodePage437BytesPrint", "\xc4\xb3\xb0\xf7\xab\xf8\xf9\r\n\f"s,
     "|\xc4\xb3\xb0\xf7\xab\xf8\xf9", 0},
    {"AFormFeedEndsEachPage", "a\r\n\fb\r\n\f"s, "|a|b", 0},
    {"AFormFeedWithinALine", "ab\fcd\r\n\f"s, "|ab|cd", 0},
    {"TwoFormFeedsLeaveABlankPage", "a\r\n\f\fb\r\n\f"s, "|a||b", 0},
    {"AFormFeedEndsDoubleWidth",
     "\x0e"
     "a\fb\r\n\f"s,
     "|<w>a=|b", 0},
    {"WhatFollowsTheLastFormFeedIsAPageOnlyIfItPrints", "a\f\r\n  \r\n"s, "|a", 0},
    {"AFormWithoutItsFormFeedIsStillAPage", "a\r\nb"s, "|a/b", 0},
    {"NothingAtAllIsNoPage", ""s, "", 0},
    {"UnknownControlBytesAreSkipped",
     "a\x07\x0f\x12\x7f"
     "b\x00\r\n\f"s,
     "|ab", 5},
    {"AnUnknownEscapeSkipsItsLetter", "a\x1bXb\r\n\f"s, "|ab", 2},
    {"AnUnknownColourSkipsTheSequence",
     "\x1br\x07"
     "a\x1br9"
     "b\r\n\f"s,
     "|ab", 6},
    {"AnUnknownScriptSkipsTheSequence",
     "\x1bS\x05"
     "a\r\n\f"s,
     "|a", 3},
    {"AnEscapeAtTheEnd", "a\r\n\f\x1b"s, "|a", 1},
    {"AColourWithoutItsByteAtTheEnd", "a\r\n\f\x1br"s, "|a", 2},
    {"AScriptWithoutItsByteAtTheEnd", "a\x1bS"s, "|a", 2},
};

// Both TEST_P bodies run once for each case. The plain TESTs further down share the suite's name
// but take no parameter and do not use this class.
class StreamReading : public testing::TestWithParam<StreamCase> {};

TEST_P(StreamReading, GivesTheCellsAndCountsTheUnknownBytes) {
  const PrinterStream stream = readPrinterStream(GetParam().bytes);
  EXPECT_EQ(describe(stream), GetParam().cells);
  EXPECT_EQ(stream.unknown_bytes, GetParam().unknown);
}

// GoogleTest pairs cases and tests when it registers them, so this also covers the TEST_P written
// after it.
INSTANTIATE_TEST_SUITE_P(Cases, StreamReading, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<StreamCase>& p) {
                           return std::string(p.param.name);
                         });

// Splitting after every byte puts a break inside each escape sequence and between CR and LF, so
// the reader has to carry its state from one read to the next.
TEST_P(StreamReading, GivesTheSameReadAByteAtATime) {
  PrinterStream stream;
  // Only the pages are collected here; the unknown count is asked of the reader itself, and the
  // one in `stream` is not used.
  PrinterStreamReader reader([&](FormPage&& page) { stream.pages.push_back(std::move(page)); });
  for (const char b : GetParam().bytes) {
    // The view points at the loop's own copy of the byte and is good only for the length of this
    // call.
    reader.read(std::string_view(&b, 1));
  }
  // Only finish says that no more bytes come, which matters to the cases that end without a form
  // feed or in the middle of an escape.
  reader.finish();
  EXPECT_EQ(describe(stream), GetParam().cells);
  EXPECT_EQ(reader.unknownBytes(), GetParam().unknown);
}

TEST(StreamReading, ALineEndsAtThePrintersLastColumn) {
  struct Case {
    std::string bytes;
    std::size_t columns;  // of the line read
    std::string text;
    long unprinted;
  };
  // One column short of a full line, so exactly one single-width character still fits.
  const std::string full(kLineColumns - 1, '.');
  // After `full`, the a takes the last column and the b is counted as unprinted. A double-width
  // character needs two columns, so there neither a nor b prints. Seventeen tabs lead to 17 * 8 =
  // 136 columns, where the x has no place, and tabs alone leave no cells. In the fourth case xyz
  // is lost, but the carriage return brings the w back to the first column.
  const Case cases[] = {
      {full + "ab\r\n\f", kLineColumns, full + "a", 1},
      {full + "\x0e" + "ab\r\n\f", kLineColumns - 1, full, 2},
      {std::string(17, '\t') + "x\r\n\f", 0, "", 1},
      {std::string(100000, '\t') + "xyz\rw\r\n\f", 1, "w", 3},
      {"a\tb\r\n\f", 9, "a       b", 0},
  };
  for (const auto& c : cases) {
    const PrinterStream stream = readPrinterStream(c.bytes);
    ASSERT_EQ(stream.pages.size(), 1u);
    const FormLine& line = stream.pages[0].lines.at(0);
    // The byte count tells the cases apart in a failure message; printing the bytes could mean
    // 100000 tabs.
    EXPECT_EQ(line.size(), c.columns) << c.bytes.size();
    EXPECT_EQ(plainText(line), c.text);
    EXPECT_EQ(stream.unprinted_characters, c.unprinted) << c.bytes.size();
  }
}

TEST(StreamReading, APageWithoutAnEndGoesOnAsTheNextPage) {
  // A page filled to the limit is still one page: the line end after its last line does not open
  // another.
  const PrinterStream whole = readPrinterStream(xLines(kMostLinesPerPage) + "\f");
  ASSERT_EQ(whole.pages.size(), 1u);
  EXPECT_EQ(whole.pages[0].lines.size(), kMostLinesPerPage);

  // The one line too many becomes a page of its own, ended by the form feed, so y comes on the
  // third page and no line is lost.
  const PrinterStream longer = readPrinterStream(xLines(kMostLinesPerPage + 1) + "\fy\r\n\f");
  ASSERT_EQ(longer.pages.size(), 3u);
  EXPECT_EQ(longer.pages[0].lines.size(), kMostLinesPerPage);
  EXPECT_EQ(longer.pages[1].lines.size(), 1u);
  EXPECT_EQ(plainText(longer.pages[2].lines.at(0)), "y");
}

TEST(StreamReading, StopsPastTheMostPagesOfARun) {
  // The blank line after the last allowed form feed prints nothing and makes no page, so the limit
  // is reached but not passed. The x in the next check would need one page more.
  EXPECT_EQ(readPrinterStream(std::string(kMostPagesPerRun, '\f') + "\r\n").pages.size(),
            static_cast<std::size_t>(kMostPagesPerRun));
  EXPECT_THROW(readPrinterStream(std::string(kMostPagesPerRun, '\f') + "x"), TooManyPages);
  EXPECT_THROW(readPrinterStream(std::string(1 << 20, '\f')), TooManyPages);
}

TEST(StreamReading, APageIsHandedOverAtTheByteThatEndsIt) {
  std::vector<std::uint64_t> ends;
  // The reader is captured by reference because the callback asks it for its position while a read
  // is still under way.
  PrinterStreamReader reader([&](FormPage&&) { ends.push_back(reader.bytesRead()); });
  reader.read("ab\r\n\fc");
  reader.read("d\f\r\n");
  reader.read("e");
  reader.finish();
  // Positions count over all reads: the first form feed is byte 5 of 6, the second is byte 8, and
  // the last page ends at finish, after all 11 bytes. The count must be right in the middle of a
  // chunk, not only at its end.
  EXPECT_EQ(ends, (std::vector<std::uint64_t>{5, 8, 11}));
}

TEST(StreamReading, ADoubleWidthCharacterTakesTwoColumns) {
  const PrinterStream stream = readPrinterStream(std::string("\x0e"
                                                             "ab") +
                                                 "\x14"
                                                 "c\r\n\f");
  ASSERT_EQ(stream.pages.size(), 1u);
  const FormLine& line = stream.pages[0].lines[0];
  // Two columns each for a and b and one for c make 5; the right halves at 1 and 3 add nothing to
  // plainText.
  ASSERT_EQ(line.size(), 5u);
  EXPECT_TRUE(line[0].double_width);
  EXPECT_TRUE(line[1].covered);
  EXPECT_EQ(line[2].ch, 'b');
  EXPECT_EQ(line[4].ch, 'c');
  EXPECT_FALSE(line[4].double_width);
  EXPECT_EQ(plainText(line), "abc");
}

TEST(StreamReading, GarbageOfEveryByteNeverBreaksTheReader) {
  // Every byte value, and every truncated escape, in many orders.
  std::string bytes;
  for (int round = 0; round < 64; ++round) {
    for (int b = 0; b < 256; ++b) {
      // As 37 is odd, b * 37 modulo 256 takes each byte value once a round; round * 11 shifts the
      // values, so the extra escapes meet other neighbours each time.
      bytes += static_cast<char>((b * 37 + round * 11) & 0xff);
      // True for 16 values of b a round, from 0 to 255, so 1024 escapes are slipped in, each but
      // the last followed by whatever byte comes next.
      if (b % 17 == 0) {
        bytes += "\x1b";
      }
    }
  }
  const PrinterStream stream = readPrinterStream(bytes);
  EXPECT_GT(stream.unknown_bytes, 0);
  EXPECT_FALSE(stream.pages.empty());
  for (const auto& page : stream.pages) {
    for (const auto& line : page.lines) {
      for (const auto& cell : line) {
        // A colour byte that is out of range must not reach a cell.
        EXPECT_LE(cell.colour, kGreen);
      }
    }
  }
}

}  // namespace
}  // namespace tx::forms
