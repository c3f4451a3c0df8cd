// TX_START's date and time: the confirmation of the clock, the date check, the entry, the
// refusal sequence and texts the clock cannot take.
#include <gtest/gtest.h>

#include <map>

#include "common/console.h"
#include "platform/core/headless.h"
#include "programs/start/clock_entry.h"
#include "programs/start/setup_dialogue.h"

namespace tx {
namespace {

struct Bench {
  HeadlessPlatform p;
  Common c;
  Console con{c, p, HandlerKind::Start};

  // Runs the confirmation until it returns or the script has no key left for it.
  bool confirm() {
    try {
      confirmDateAndTime(con);
      return true;
    } catch (ScriptExhausted&) {
      return false;
    }
  }
  std::string text(int row, int col, int n) const { return p.screen().text(row, col, n); }
  std::string line(int row) const { return p.screen().line(row); }
};

TEST(StartDateCheck, ShapeOfTheTypedDate) {
  struct Case {
    const char* date;
    bool accepted;
  } cases[] = {
      {"12/25/90", true},  {"12-25-90", true},  {"12/25/1990", true}, {"12-25/90", true},
      {"01/01/01", true},  {"12/25/", true},  // six characters
      {"12.25.90", false}, {"1/1/90", false},   {"AB/01/90", false},  {"12/A5/90", false},
      {"12/25/A0", false}, {"12/25.90", false}, {"", false},          {"1", false},
      {"12/25", false},    {"12/2", false},     {"a2/25/90", false},  {"12/25/9\x82", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(dateTextLooksRight(c.date), c.accepted) << '"' << c.date << '"';
  }
}

TEST(StartClock, ConfirmationAnswers) {
  struct Case {
    const char* key;
    bool entry;  // the date entry follows
  } cases[] = {{"Y", false}, {"y", false}, {"N", true}, {"n", true}};
  for (const auto& c : cases) {
    Bench b;
    b.p.keys(c.key);
    EXPECT_EQ(b.confirm(), !c.entry) << c.key;
    EXPECT_EQ(b.line(9), c.entry ? "     What is the current date?" : "     Date:  06-15-1990")
        << c.key;
    EXPECT_EQ(b.p.dateText(), "06-15-1990");
    EXPECT_EQ(b.p.timeText(), "21:15:00");
    EXPECT_EQ(b.p.beeps(), 0);
  }
}

TEST(StartClock, ConfirmationScreen) {
  Bench b;
  b.confirm();
  EXPECT_EQ(b.line(9), "     Date:  06-15-1990");
  EXPECT_EQ(b.line(11), "     Time:  21:15:00");
  EXPECT_EQ(b.line(14), "  Is this the correct date & time?");
  EXPECT_EQ(b.line(15), "      (Y = Yes  N = No)");
}

TEST(StartClock, WrongKeyAtConfirmationAsksAgainWithTheTimeReadAfresh) {
  Bench b;
  std::string during;
  b.p.armTimer(1.0, [&] { during = b.text(20, 45, 27); });
  b.p.keys("x");
  EXPECT_FALSE(b.confirm());
  EXPECT_EQ(during, "INCORRECT INPUT, TRY AGAIN ");
  EXPECT_EQ(b.text(20, 45, 27), std::string(27, ' '));
  EXPECT_EQ(b.p.beeps(), 1);
  // A beep of 1/4 s and a pause of 11,342 counts.
  EXPECT_EQ(b.p.nowMicros(), 250000 + 1134200);
  EXPECT_EQ(b.line(11), "     Time:  21:15:01");
  EXPECT_EQ(b.line(9), "     Date:  06-15-1990");
  EXPECT_EQ(b.line(14), "  Is this the correct date & time?");
}

TEST(StartClock, TimeQuestionFollowsAnAcceptedDate) {
  Bench b;
  b.p.keys("n").line("12/25/90");
  EXPECT_FALSE(b.confirm());
  EXPECT_EQ(b.line(11), "     Please enter mo/da/yr.");
  EXPECT_EQ(b.text(11, 1, 28), "     Please enter mo/da/yr. ");
  EXPECT_EQ(b.line(12), "     Date:        12/25/90");
  EXPECT_EQ(b.line(13), "");
  EXPECT_EQ(b.line(14), " What is the current time?  (military hours)");
  EXPECT_EQ(b.line(15), " (Example:  9:15 if AM, 21:15 if PM.)");
  EXPECT_EQ(b.line(16), "");
  EXPECT_EQ(b.line(17), " Time:");
  EXPECT_EQ(b.p.screen().row(), 17);
  EXPECT_EQ(b.p.screen().col(), 8);
  EXPECT_EQ(b.p.beeps(), 0);
}

TEST(StartClock, AcceptedEntrySetsTheClock) {
  struct Case {
    const char* date;
    const char* time;
    const char* shown_date;
    const char* shown_time;
  } cases[] = {
      {"12/25/90", "9:15", "12-25-1990", "09:15:00"},
      {"12-25-90", "21:15:30", "12-25-1990", "21:15:30"},
      {"12/25/1990", "0:00", "12-25-1990", "00:00:00"},
      {"02/29/92", "23", "02-29-1992", "23:00:00"},
      {"01/01/01", "12:5", "01-01-2001", "12:05:00"},
  };
  for (const auto& c : cases) {
    Bench b;
    b.p.keys("N").line(c.date).line(c.time);
    EXPECT_TRUE(b.confirm()) << c.date;
    EXPECT_EQ(b.p.dateText(), c.shown_date) << c.date;
    EXPECT_EQ(b.p.timeText(), c.shown_time) << c.time;
    EXPECT_EQ(b.p.beeps(), 0);
  }
}

TEST(StartClock, WrongDateShowsTheRefusalAndTheExampleThenAsksAgain) {
  Bench b;
  std::map<std::int64_t, std::vector<std::string>> seen;  // time in ms -> rows 11, 12, 14
  b.p.armTimer(0.5, [&] { seen[b.p.nowMicros() / 1000] = {b.line(11), b.line(12), b.line(14)}; });
  b.p.keys("n").line("1/1/90");
  EXPECT_FALSE(b.confirm());
  // Beep 1/4 s, then pauses of 8,250, 8,250 and 8,950 counts.
  EXPECT_EQ(b.p.nowMicros(), 250000 + 825000 + 825000 + 895000);
  EXPECT_EQ(b.p.beeps(), 1);
  const std::vector<std::string> message_with_typed = {"     Please enter mo/da/yr.",
                                                       "     Date:        1/1/90",
                                                       "  IsINCORRECT ENTRY, TRY AGAINime?"};
  const std::vector<std::string> typed_line_gone = {"     Please enter mo/da/yr.", "",
                                                    "  IsINCORRECT ENTRY, TRY AGAINime?"};
  // The message sits in the confirmation question, which stays on row 14 until the last
  // blanking (29 spaces from column 5, then 28 from column 10).
  const std::vector<std::string> example = {"     Please enter 01/01/01.", "",
                                            "  Is" + std::string(29, ' ') + "?"};
  EXPECT_EQ(seen[500], message_with_typed);
  EXPECT_EQ(seen[1500], typed_line_gone);
  EXPECT_EQ(seen[2000], example);
  EXPECT_EQ(seen[2500], example);
  // Asked again at row 12; row 9 stays.
  EXPECT_EQ(b.line(9), "     What is the current date?");
  EXPECT_EQ(b.text(11, 1, 28), "     Please enter mo/da/yr. ");
  EXPECT_EQ(b.line(12), "     Date:");
  EXPECT_EQ(b.p.screen().col(), 19);
  EXPECT_EQ(b.line(14), "  Is");
}

TEST(StartClock, RefusedShapesAreAskedAgainUntilOneFits) {
  Bench b;
  b.p.keys("n").line("12.25.90").line("AB/01/90").line("12/2").line("12-25-90").line("9:15");
  EXPECT_TRUE(b.confirm());
  EXPECT_EQ(b.p.beeps(), 3);
  EXPECT_EQ(b.p.dateText(), "12-25-1990");
  EXPECT_EQ(b.p.timeText(), "09:15:00");
}

// A date or time that passes the shape check but that the clock cannot take is refused like
// a wrong date, the clock unchanged, and the operator can correct it.
TEST(StartClock, TextsTheClockCannotTakeAreAskedAgain) {
  struct Case {
    const char* date;
    const char* time;  // nullptr: the date is refused before the time is asked
  } cases[] = {
      {"13/45/90", nullptr},
      {"02/30/90", nullptr},
      {"12/25/1900", nullptr},
      {"12/25/90", "25:00"},
      {"12/25/90", "9:75"},
      {"12/25/90", "noon"},
      {"12/25/90", ""},
      // Texts longer than the blanking of their rows go as well.
      {"12/25/1990 and some more", nullptr},
      {"12/25/90", "25:00 hours in the evening, late"},
  };
  for (const auto& c : cases) {
    Bench b;
    b.p.keys("n").line(c.date);
    const bool date_refused = c.time == nullptr;
    if (!date_refused) {
      b.p.line(c.time);
    }
    EXPECT_FALSE(b.confirm()) << c.date << " " << (c.time ? c.time : "-");
    EXPECT_EQ(b.p.beeps(), 1) << c.date << " " << (c.time ? c.time : "-");
    EXPECT_EQ(b.p.dateText(), "06-15-1990");
    EXPECT_EQ(b.p.timeText().substr(0, 5), "21:15");
    // Back at the date entry, the time question gone; no error handler screen.
    EXPECT_EQ(b.line(9), "     What is the current date?");
    EXPECT_EQ(b.line(11), "     Please enter mo/da/yr.");
    EXPECT_EQ(b.line(12), "     Date:");
    // A refused date leaves what every wrong date leaves of the confirmation question on
    // rows 14 and 15; a refused time had erased the time question on those rows first.
    const std::map<int, std::string> left = {{14, "  Is"}, {15, "      (Y = Yes  N = No)"}};
    for (int row : {13, 14, 15, 16, 17, 18, 20, 22}) {
      const bool stays = date_refused && left.count(row);
      EXPECT_EQ(b.line(row), stays ? left.at(row) : "")
          << c.date << " " << (c.time ? c.time : "-") << " " << row;
    }
  }
}

TEST(StartClock, RefusedTimeCanBeCorrected) {
  Bench b;
  b.p.keys("n").line("12/25/90").line("25:00").line("12/24/91").line("8:00");
  EXPECT_TRUE(b.confirm());
  EXPECT_EQ(b.p.beeps(), 1);
  EXPECT_EQ(b.p.dateText(), "12-24-1991");
  EXPECT_EQ(b.p.timeText(), "08:00:00");
}

}  // namespace
}  // namespace tx
