// The console habits, the chain step and the error recovery handler on the headless
// platform.
#include <gtest/gtest.h>

#include <concepts>
#include <string>
#include <type_traits>

#include "common/chain.h"
#include "common/console.h"
#include "common/runtime.h"
#include "platform/core/headless.h"

namespace tx {
namespace {

// A flag of the common block takes only its own named values: a text, a number or a value
// of another flag does not compile; a number cast into it is no value of it.
TEST(CommonFlags, TakeOnlyTheirOwnNamedValues) {
  static_assert(!std::is_assignable_v<ColourFlag&, const char*>);
  static_assert(!std::is_assignable_v<YesNoFlag&, int>);
  static_assert(!std::is_assignable_v<ManualMixFlag&, YesNoFlag>);
  static_assert(!std::equality_comparable_with<PassFlag, std::string>);
  EXPECT_TRUE(isNamedValue(FieldReleaseType::ChooseAgain));
  EXPECT_FALSE(isNamedValue(static_cast<FieldReleaseType>(5)));
  EXPECT_EQ(flagText(static_cast<FieldReleaseType>(5)), "");
}

// A program's name written in a chain step is checked against programs.def while
// compiling ("TX_PRJO" does not build); a name known only at run time goes by atRunTime.
TEST(ProgramNames, AreThoseOfTheTableOfPrograms) {
  static_assert(isProgramName("TX_PROJ") && isProgramName("TX_GUIDE"));
  static_assert(!isProgramName("TX_PRJO") && !isProgramName("B:TX_PROJ") && !isProgramName(""));
  static_assert(!std::is_convertible_v<std::string, ProgramName>);
  static_assert(!std::is_convertible_v<std::string_view, ProgramName>);
  constexpr ProgramName proj = "TX_PROJ";
  EXPECT_EQ(proj.text(), "TX_PROJ");
  EXPECT_EQ(ProgramName::atRunTime("TX_NINTH").text(), "TX_NINTH");
}

struct Bench {
  HeadlessPlatform p;
  Common c;
  Console con{c, p, HandlerKind::Standard};
};

TEST(Console, ChooseRefusesOtherKeysWithTheMessageCycle) {
  Bench b;
  int again = 0;
  b.p.keys("y5N");
  char k = b.con.choose("YN", Refusal{.row = 20, .col = 45, .pause = 11342}, [&] { ++again; });
  EXPECT_EQ(k, 'N');
  EXPECT_EQ(again, 2);
  EXPECT_EQ(b.p.beeps(), 2);
  EXPECT_EQ(b.con.platform().screen().text(20, 45, 27), std::string(27, ' '));
  // Two beeps of 1/4 s and two pauses of 11342 counts.
  EXPECT_EQ(b.p.nowMicros(), 2 * 250000 + 2 * 1134200);
}

// A beep-only refusal: the wrong keys beep, nothing is written and no time passes beyond
// the beeps. A refusal that erases nothing leaves its message for the next prompt.
TEST(Console, BeepOnlyAndUnerasedRefusals) {
  Bench b;
  b.p.keys("xqY");
  const std::string before = b.p.screen().text(1, 1, 80);
  EXPECT_EQ(b.con.choose("YN", kBeepOnly), 'Y');
  EXPECT_EQ(b.p.beeps(), 2);
  EXPECT_EQ(b.p.nowMicros(), 2 * 250000);
  EXPECT_EQ(b.p.screen().text(1, 1, 80), before);

  Bench kept;
  kept.p.keys("x ");
  kept.con.choose(" ", Refusal{.row = 22, .col = 28, .pause = 9500, .erase = 0});
  EXPECT_EQ(kept.p.screen().text(22, 28, 26), kIncorrectInput);
}

TEST(Console, RefusalShowsTheMessageDuringThePause) {
  Bench b;
  b.p.keys("x").keys("1");
  b.p.bindFunctionKey(9, nullptr);
  std::string during;
  b.p.armTimer(0.5, [&] { during = b.p.screen().text(22, 27, 26); });
  b.con.choose("1", Refusal{.row = 22, .col = 27, .pause = 9900});
  EXPECT_EQ(during, "INCORRECT INPUT, TRY AGAIN");
}

// The wind direction's entry: 0 to 360 at row 13, the refusal at row 17.
RangeEntry windDirectionEntry() {
  return RangeEntry{
      .row = 13,
      .col = 31,
      .prompt = "   WIND DIRECTION ",
      .low = 0,
      .high = 360,
      .refusal = Refusal{.row = 17, .col = 24, .pause = 9343, .erase = 35, .text = kExceedsRange},
      .erase_row = 13,
      .erase_col = 50,
      .erase_width = 5};
}

TEST(Console, RangeEntryKeepsBoundsAndAsksAgainAtItsPlace) {
  Bench b;
  const RangeEntry e = windDirectionEntry();
  b.p.line("361").line("abc").line("-1").line("360");
  float v = b.con.rangeEntry(e);
  EXPECT_EQ(v, 360.0f);
  EXPECT_EQ(b.p.beeps(), 3);  // 361, "abc" (no number) and -1
  EXPECT_EQ(b.p.screen().text(13, 31, 21), "   WIND DIRECTION 360");
  EXPECT_EQ(b.p.screen().line(17), "");
}

// A refused value goes whole, also where it reaches past the erase place, so that the
// screen shows only the value that is taken.
TEST(Console, RefusedValueIsErasedWhole) {
  Bench b;
  const RangeEntry e = windDirectionEntry();
  b.p.line("-1234.5").line("7");
  EXPECT_EQ(b.con.rangeEntry(e), 7.0f);
  EXPECT_EQ(b.p.screen().line(13),
            "                              "
            "   WIND DIRECTION 7");
}

TEST(Console, EmptyLineIsZeroAndNonNumbersAreRefused) {
  Bench b;
  b.p.line("1,000").line("12abc").line("1E39").line("");
  EXPECT_EQ(b.con.typedNumber(5, 5, "VALUE "), 0.0f);
  EXPECT_EQ(b.p.beeps(), 3);
  EXPECT_EQ(b.p.screen().text(5, 5, 11), "VALUE      ");
}

TEST(Console, HighlightSetsColourOnlyInColourMode) {
  Bench b;
  b.con.highlight(3, 1, "x", 14);
  EXPECT_EQ(b.p.screen().cell(3, 1).attr.fg, -1);
  b.c.colour_flag = ColourFlag::Colour;
  b.p.setColour(6, 1, 2);
  b.con.highlight(3, 1, "y", 14);
  EXPECT_EQ(b.p.screen().cell(3, 1).attr.fg, 14);
  EXPECT_EQ(b.p.screen().attr().fg, 6);
}

TEST(Console, PrintedLinesUseTabsAndControlBytesTakeNoColumn) {
  Bench b;
  PrintLine l;
  l.tab(8).colour(1).text("AB").tab(12).text("C");
  b.con.print(l);
  b.con.formFeed();
  EXPECT_EQ(b.p.printed,
            "       \x1br\x01"
            "AB  C\r\n\f");
}

// The chain step: which name is started, after which prompt, for each drive code.
TEST(Chain, DriveCodeTable) {
  struct Case {
    const char* code;
    const char* from;
    const char* to;
    const char* started;  // "" when the program ends
    const char* prompt;   // row 6 after the prompt, "" for none
  } cases[] = {
      {"3", "TX_METEO", "TX_PROJ", "TX_PROJ", ""},
      {"3", "TX_GUIDE", "TX_TRACK", "TX_TRACK", ""},
      {"2", "TX_METEO", "TX_PROJ", "B:TX_PROJ", "Please insert Disk 2 into Drive B."},
      {"2", "TX_PROJ", "TX_METEO", "TX_METEO", ""},
      {"2", "TX_PROJ", "TX_OFFAX", "B:TX_OFFAX", ""},
      {"2", "TX_GUIDE", "TX_PROJ", "B:TX_PROJ", ""},
      {"1", "TX_METEO", "TX_PROJ", "TX_PROJ", "Remove the TORVEX Main Disk and insert Disk 2."},
      {"1", "TX_PROJ", "TX_GUIDE", "TX_GUIDE", "Remove Disk 2 and insert Disk 1."},
      {"1", "TX_TRACK", "TX_METEO", "TX_METEO", "Please remove Disk 2 and insert Disk 1."},
      {"1", "TX_GUIDE", "TX_OFFAX", "TX_OFFAX", "Remove Disk 1 and insert Disk 2."},
      {"1", "TX_PROJ", "TX_BASIS", "TX_BASIS", ""},
      {"1", "TX_START", "TX_METEO", "TX_METEO", ""},
      {"X", "TX_START", "TX_GUIDE", "TX_GUIDE", ""},
      {"X", "TX_PROJ", "TX_METEO", "", ""},
  };
  for (const auto& c : cases) {
    Bench b;
    b.c.drive_code = c.code;
    b.p.drive_b = b.p.drive_a;
    b.p.keys("x ");  // a wrong key at a disk prompt beeps; the space bar goes on
    std::string started;
    try {
      chainTo(b.con, ProgramName::atRunTime(c.from), ProgramName::atRunTime(c.to));
    } catch (ChainTo& chain) {
      started = chain.name;
    } catch (EndProgram&) {
    }
    EXPECT_EQ(started, c.started) << c.code << " " << c.from << " " << c.to;
    EXPECT_EQ(b.p.screen().line(6).substr(std::min<std::size_t>(19, b.p.screen().line(6).size())),
              c.prompt)
        << c.code << " " << c.from << " " << c.to;
  }
}

// A name that is no program of the system is never taken for a disk-2 program ("B:"): the
// run stops as for a program that is not built in, whatever the drive code.
TEST(Chain, UnknownProgramStopsTheRunInsteadOfGuessingItsDisk) {
  for (const char* code : {"1", "2", "3"}) {
    for (const auto& [from, to] : {std::pair{"TX_PROJ", "TX_NINTH"}, {"TX_NINTH", "TX_PROJ"}}) {
      Bench b;
      b.c.drive_code = code;
      b.p.drive_a.insert("TX_NINTH");
      b.p.drive_b = b.p.drive_a;
      try {
        chainTo(b.con, ProgramName::atRunTime(from), ProgramName::atRunTime(to));
        FAIL() << code << " " << from << " " << to;
      } catch (const ExitRun& exit) {
        EXPECT_EQ(exit.status, 2);
        EXPECT_EQ(exit.message, "program TX_NINTH is not built in");
      } catch (const ChainTo& chain) {
        ADD_FAILURE() << "started " << chain.name << " with code " << code;
      }
    }
  }
}

// TX_PROJ's starts of TX_BASIS and TX_FIELD: the drive of the target, never a disk prompt.
TEST(Chain, StartOnItsDriveNamesTheDriveByTheTable) {
  struct Case {
    const char* code;
    const char* target;
    const char* started;
  } cases[] = {
      {"2", "TX_BASIS", "B:TX_BASIS"}, {"2", "TX_FIELD", "B:TX_FIELD"},
      {"2", "TX_METEO", "TX_METEO"},   {"1", "TX_BASIS", "TX_BASIS"},
      {"3", "TX_FIELD", "TX_FIELD"},   {"", "TX_BASIS", "TX_BASIS"},
  };
  for (const auto& c : cases) {
    Bench b;
    b.c.drive_code = c.code;
    b.p.drive_b = b.p.drive_a;
    try {
      startOnItsDrive(b.con, ProgramName::atRunTime(c.target));
    } catch (const ChainTo& chain) {
      EXPECT_EQ(chain.name, c.started) << c.code << " " << c.target;
    }
    EXPECT_EQ(b.p.screen().line(8), "") << c.code << " " << c.target;
  }
}

TEST(Chain, MissingProgramFileIsRetriedAfterTheDiskMessage) {
  Bench b;
  b.c.drive_code = "3";
  b.p.drive_a.erase("TX_PROJ");
  b.p.wait(1).keys(" ");
  b.p.armTimer(0.1, [&] { b.p.drive_a.insert("TX_PROJ"); });
  try {
    chainTo(b.con, "TX_METEO", "TX_PROJ");
    FAIL();
  } catch (ChainTo& chain) {
    EXPECT_EQ(chain.name, "TX_PROJ");
  }
  EXPECT_EQ(b.p.screen().text(16, 24, 25), "F I L E  N O T  F O U N D");
  EXPECT_EQ(b.p.screen().text(18, 24, 19), "C H E C K   D I S K");
}

// Which codes end the program in each handler variant, and the first message line.
TEST(ErrorHandler, VariantsRetryOrEnd) {
  struct Case {
    HandlerKind kind;
    int code;
    bool ends;
    int row, col;
    const char* text;
  } cases[] = {
      {HandlerKind::Standard, 10, true, 22, 23, "R E S T A R T  P R O G R A M"},
      {HandlerKind::Standard, 11, false, 18, 22, "U N R E C O V E R A B L E  E R R O R"},
      {HandlerKind::Standard, 24, false, 20, 24, "C H E C K  P R I N T E R"},
      {HandlerKind::Standard, 27, false, 22, 10,
       "ONCE YOU TURN THE PRINTER ON, PRESS ANY KEY TO CONTINUE."},
      {HandlerKind::Start, 27, false, 22, 10,
       "ONCE YOU TURN THE PRINTER ON, PRESS ANY KEY TO CONTINUE "},
      {HandlerKind::Standard, 71, false, 18, 24, "D I S K  N O T  R E A D Y"},
      {HandlerKind::Proj, 11, true, 18, 15, "A VALUE ENTERED HAS CAUSED AN INVALID CALCULATION."},
      {HandlerKind::Proj, 9, true, 22, 23, "R E S T A R T  P R O G R A M"},
      {HandlerKind::Proj, 6, false, 18, 22, "U N R E C O V E R A B L E  E R R O R"},
      {HandlerKind::Proj, 4, true, 22, 23, "R E S T A R T  P R O G R A M"},
      {HandlerKind::Proj, 10, true, 22, 23, "R E S T A R T  P R O G R A M"},
      {HandlerKind::Proj, 53, false, 16, 24, "F I L E  N O T  F O U N D"},
      {HandlerKind::Start, 10, true, 22, 23, "R E S T A R T  P R O G R A M"},
      {HandlerKind::Start, 4, false, 18, 22, "U N R E C O V E R A B L E  E R R O R"},
      {HandlerKind::Field, 11, true, 21, 23, "R E S T A R T   P R O G R A M"},
      {HandlerKind::Field, 10, false, 18, 22, "U N R E C O V E R A B L E  E R R O R"},
      {HandlerKind::Basis, 10, false, 18, 22, "U N R E C O V E R A B L E  E R R O R"},
      {HandlerKind::Basis, 11, false, 18, 22, "U N R E C O V E R A B L E  E R R O R"},
      {HandlerKind::Basis, 53, false, 16, 24, "F I L E  N O T  F O U N D"},
      {HandlerKind::Guide, 10, true, 18, 23, "R E S T A R T   P R O G R A M"},
      {HandlerKind::Guide, 27, false, 18, 22, "U N R E C O V E R A B L E   E R R O R"},
  };
  for (const auto& c : cases) {
    HeadlessPlatform p;
    p.keys(" ");
    ErrorHandler h(p, c.kind);
    bool ended = false;
    try {
      h.handle(c.code);
    } catch (EndProgram&) {
      ended = true;
    }
    EXPECT_EQ(ended, c.ends) << c.code;
    if (!ended || c.kind == HandlerKind::Guide) {
      EXPECT_EQ(p.screen().text(c.row, c.col, static_cast<int>(std::string(c.text).size())), c.text)
          << c.code;
    }
  }
}

TEST(ErrorHandler, GuideKeepsTheScreen) {
  HeadlessPlatform p;
  p.locate(1, 1);
  p.write("menu", true);
  p.keys(" ");
  ErrorHandler(p, HandlerKind::Guide).handle(24);
  EXPECT_EQ(p.screen().line(1), "menu");
}

TEST(Console, PrinterFaultRetriesTheSameLineOnce) {
  Bench b;
  b.p.printer_faults = {24, 27, 0};
  b.p.keys("  ");
  PrintLine l;
  l.text("LINE");
  b.con.print(l);
  EXPECT_EQ(b.p.printed, "LINE\r\n");
}

}  // namespace
}  // namespace tx
