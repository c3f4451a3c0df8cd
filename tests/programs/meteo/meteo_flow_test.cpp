// TX_METEO's frame: the introduction of the first pass, the recalculation menu, the help key
// on every screen, the dispersion tables, and the hand-over by drive configuration code.
#include <gtest/gtest.h>

#include "common/console.h"
#include "dose/dispersion.h"
#include "tests/meteo_road.h"

namespace tx::test {
namespace {

// A whole first pass up to the summary question: method 2 with ΔT100 -2.9 and ΔT50 -0.97.
void toSummary(Road& r) {
  // The caller must have called firstPass before, since only the answers are typed here. Both
  // differences fall in class C, and the summary question is left open for the caller.
  windReadings(r);
  r.platform.keys("2");
  typeLines(r, {"-2.9", "-0.97"});
}

TEST(MeteoFlow, FirstPassShowsTheIntroductionThenTheFirstReading) {
  Road r;
  // With false the introduction is left standing. The tests that call firstPass without it begin
  // at the first wind screen.
  firstPass(r, false);
  runMeteo(r);
  EXPECT_EQ(r.text(6, 9, 56), "     THIS NEXT SECTION IS FOR METEOROLOGICAL DATA INPUT.");
  EXPECT_EQ(r.text(8, 9, 66), "IF YOU WANT TO REVIEW THE METEOROLOGY SECTION OF THE HELP ROUTINE,");
  EXPECT_EQ(r.text(10, 8, 69),
            "PRESS FUNCTION KEY `F1'.  OTHERWISE, PRESS THE SPACE BAR TO CONTINUE.");
  EXPECT_EQ(r.text(2, 1, 3), " ┌─");
  EXPECT_EQ(r.text(25, 1, 7), "1HELP  ");

  Road go_on;
  firstPass(go_on, false);
  go_on.platform.keys("x");  // any key goes on
  runMeteo(go_on);
  EXPECT_EQ(go_on.text(7, 5, 11), "In degrees,");
  EXPECT_EQ(go_on.text(13, 31, 18), "   WIND DIRECTION ");
  // The recalculation menu belongs to later passes and must not come up here.
  EXPECT_EQ(go_on.screen().find("CHOOSE A LOCATION"), std::string::npos);
}

TEST(MeteoFlow, TablesAreLoadedOnTheFirstPassAndKeptOnARecalculation) {
  Road first;
  firstPass(first, false);
  first.platform.keys(" ");
  runMeteo(first);
  EXPECT_EQ(first.common.ground_table, groundDispersionTable());
  EXPECT_EQ(first.common.elevated_table, elevatedDispersionTable());

  Road again;
  firstPass(again);
  again.common.pass_flag = PassFlag::Recalculation;
  // The value differs from the built-in one, so loading the tables again would be noticed.
  again.common.ground_table[3][2] = 1.0f;  // whatever the common block holds stays
  again.platform.keys("1");
  runMeteo(again);
  EXPECT_EQ(again.common.ground_table[3][2], 1.0f);
  // The built-in value at this place is 6.54E-6. The zero shows that a recalculation does not fill
  // the elevated table either.
  EXPECT_EQ(again.common.elevated_table[0][0], 0.0f);
}

TEST(MeteoFlow, HelpFromTheIntroductionAndBack) {
  Road r;
  firstPass(r, false);
  r.platform.fkey(1);
  runMeteo(r);
  // The list holds the programs in the order in which they were started, so it proves that help
  // was entered from here and that nothing else ran in between.
  EXPECT_EQ(r.started, (std::vector<std::string>{"TX_METEO", "TX_GUIDE"}));
  EXPECT_EQ(r.common.return_program, "TX_METEO");

  // TX_GUIDE starts TX_METEO again with the back-from-help flag "Y".
  Road back;
  firstPass(back, false);
  // With this flag set, the first pass goes straight to the first reading without waiting at the
  // introduction. The tables must be loaded on this way too, which the last check covers.
  back.common.back_from_help = BackFromHelp::FromHelp;
  runMeteo(back);
  EXPECT_EQ(back.text(13, 31, 18), "   WIND DIRECTION ");
  EXPECT_EQ(back.common.ground_table, groundDispersionTable());
}

// F1 leads to TX_GUIDE from every screen of the program.
TEST(MeteoFlow, HelpKeyOnEveryScreen) {
  // Each way types just enough to leave its screen waiting, and the function key is added after
  // it. The first one types nothing, because firstPass already ends at that screen. "during a
  // refusal" enters 400, above the limit of 360, so the key comes while the refusal is being
  // handled.
  struct Case {
    const char* screen;
    std::function<void(Road&)> way;
  } cases[] = {
      {"direction 100 m", [](Road&) {}},
      {"direction 10 m", [](Road& r) { typeLines(r, {"90"}); }},
      {"speed 100 m",
       [](Road& r) {
         typeLines(r, {"90", "270"});
       }},
      {"speed 10 m",
       [](Road& r) {
         typeLines(r, {"90", "270", "10"});
       }},
      {"method menu", [](Road& r) { windReadings(r); }},
      {"delta T 100 m", [](Road& r) { windReadings(r), r.platform.keys("2"); }},
      {"delta T 50 m", [](Road& r) { windReadings(r), r.platform.keys("2").line("1"); }},
      {"sigma 100 m", [](Road& r) { windReadings(r), r.platform.keys("3"); }},
      {"sigma 10 m", [](Road& r) { windReadings(r), r.platform.keys("3").line("1"); }},
      {"title, elevated", [](Road& r) { windReadings(r), r.platform.keys("1"); }},
      {"title, same?", [](Road& r) { windReadings(r), r.platform.keys("1A"); }},
      {"title, ground", [](Road& r) { windReadings(r), r.platform.keys("1AN"); }},
      {"summary", [](Road& r) { toSummary(r); }},
      {"correction menu", [](Road& r) { toSummary(r), r.platform.keys("N"); }},
      {"during a refusal", [](Road& r) { r.platform.line("400"); }},
      {"disk prompt",
       [](Road& r) { r.common.drive_code = "1", toSummary(r), r.platform.keys("Y"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen);
    Road r;
    firstPass(r);
    c.way(r);
    r.platform.fkey(1);
    runMeteo(r);
    EXPECT_EQ(r.started, (std::vector<std::string>{"TX_METEO", "TX_GUIDE"}));
    // The help program needs this name to come back to the right place.
    EXPECT_EQ(r.common.return_program, "TX_METEO");
  }
}

TEST(MeteoFlow, RecalculationMenuAsDrawn) {
  Road r;
  firstPass(r);
  r.common.pass_flag = PassFlag::Recalculation;
  r.common.colour_flag = ColourFlag::Colour;
  // The foreground set here is 6, so the checks below can tell the heading, drawn in 7, from the
  // row of dashes, which keeps the set colour. Columns 15 and 68 are the first and last of the
  // heading's 54 characters.
  r.platform.setColour(6, 1, 2);
  runMeteo(r);
  const ScreenLine expected[] = {
      {4, 15, "CHOOSE A LOCATION IN WHICH TO BEGIN THE RECALCULATION."},
      {5, 15, "------------------------------------------------------"},
      {8, 12, "1.  Update all parameters before recalculating."},
      {10, 12, "2.  Update the meteorological parameters only and use"},
      {11, 12, "    the same source strength data to perform recalculations."},
      {13, 12, "3.  Using the same meteorology to perform recalculations"},
      {14, 12, "    based on FSAR design basis accident default values."},
      {16, 12, "4.  Using the same meteorology to perform recalculations"},
      {17, 12, "    based on an elevated, ground or field team source"},
      {18, 12, "    strength method."},
      {20, 10, "                          CHOICE ?"},
  };
  for (const auto& l : expected) {
    const std::string text = l.text;
    EXPECT_EQ(r.text(l.row, l.col, static_cast<int>(text.size())), text) << l.row;
  }
  EXPECT_EQ(r.platform.screen().cell(4, 15).attr.fg, 7);
  EXPECT_EQ(r.platform.screen().cell(4, 68).attr.fg, 7);
  EXPECT_EQ(r.platform.screen().cell(5, 15).attr.fg, 6);
  EXPECT_EQ(r.text(2, 2, 1), "┌");
}

TEST(MeteoFlow, RecalculationMenuChoices) {
  // Choices 1 and 2 go back to the wind screens, 3 and 4 start the next program at once. Only
  // choice 2 keeps the field monitoring flag, and only choice 4 changes the release type, from "1"
  // to "3".
  struct Case {
    char key;
    bool meteorology_again;
    const char* field_monitoring;  // the flag was "YES" before
    const char* release_type;      // it was "1" before
  } cases[] = {
      {'1', true, "NO", "1"},
      {'2', true, "YES", "1"},
      {'3', false, "NO", "1"},
      {'4', false, "NO", "3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    Road r;
    firstPass(r);
    r.common.pass_flag = PassFlag::Recalculation;
    // Both flags start with values that differ from what the choices write, so a change and a flag
    // left alone can be told apart.
    r.common.field_monitoring_flag = YesNoFlag::Yes;
    r.common.field_release_type = FieldReleaseType::Elevated;
    r.common.wind_from_100m_deg = 45;
    r.common.elevated_class = "            D/NEUTRAL";
    r.common.elevated_sector = "SW";
    r.platform.keys(std::string(1, c.key));
    runMeteo(r);
    EXPECT_EQ(flagText(r.common.recalculation_choice), std::string(1, c.key));
    EXPECT_EQ(flagText(r.common.field_monitoring_flag), c.field_monitoring);
    EXPECT_EQ(flagText(r.common.field_release_type), c.release_type);
    // The meteorology of the last run is untouched so far.
    EXPECT_EQ(r.common.wind_from_100m_deg, 45.0f);
    EXPECT_EQ(r.common.elevated_class, "            D/NEUTRAL");
    EXPECT_EQ(r.common.elevated_sector, "SW");
    if (c.meteorology_again) {
      EXPECT_EQ(r.started, (std::vector<std::string>{"TX_METEO"}));
      // No reading has been typed yet, so the first wind screen is still waiting and the stored
      // values above are those from before the run.
      EXPECT_EQ(r.text(13, 31, 18), "   WIND DIRECTION ");
    } else {
      EXPECT_EQ(r.started, (std::vector<std::string>{"TX_METEO", "TX_PROJ"}));
    }
  }
}

TEST(MeteoFlow, RecalculationMenuRefusesOtherKeys) {
  Road r;
  firstPass(r);
  r.common.pass_flag = PassFlag::Recalculation;
  // The letter, the 5 and Enter are refused with one beep each; the 3 is then taken.
  r.platform.keys("a5\r3");
  Watch seen(r, 22, 27, 27);
  runMeteo(r);
  EXPECT_EQ(r.platform.beeps(), 3);
  EXPECT_EQ(seen.seen.size(), 1u);  // the same message each time
  EXPECT_TRUE(seen.saw("INCORRECT INPUT, TRY AGAIN "));
  EXPECT_EQ(r.common.recalculation_choice, RecalculationChoice::DesignBasis);
  EXPECT_EQ(r.started, (std::vector<std::string>{"TX_METEO", "TX_PROJ"}));
}

TEST(MeteoFlow, SameMeteorologyAfterHelpIsAnOrdinaryHandOver) {
  for (const char* key : {"3", "4"}) {
    SCOPED_TRACE(key);
    Road r;
    firstPass(r);
    r.common.pass_flag = PassFlag::Recalculation;
    // The flag is still set when the menu is answered. It has to be back to ordinary at the
    // hand-over, or the next program would find it set as if help had just ended.
    r.common.back_from_help = BackFromHelp::FromHelp;
    r.platform.keys(key);
    runMeteo(r);
    EXPECT_EQ(r.common.back_from_help, BackFromHelp::Ordinary);
    EXPECT_EQ(r.started, (std::vector<std::string>{"TX_METEO", "TX_PROJ"}));
  }
}

// Unlike on the first pass, coming back from help does not lead to the wind screens here: the
// choice has not been made yet, so the menu must be asked again.
TEST(MeteoFlow, RecalculationAfterHelpShowsTheMenuAgain) {
  Road r;
  firstPass(r);
  r.common.pass_flag = PassFlag::Recalculation;
  r.common.back_from_help = BackFromHelp::FromHelp;
  runMeteo(r);
  EXPECT_EQ(r.text(20, 36, 8), "CHOICE ?");
}

TEST(MeteoFlow, HandOverByDriveCode) {
  // Code "3" hands over at once, "1" asks for a change of disk, and "2" starts the program from
  // drive B, hence the prefix in the expected name. With "7" only the space-bar line appears, and
  // the run ends without starting another program.
  struct Case {
    const char* code;
    const char* prompt;   // row 6 from column 20; "" for none
    bool space_bar;       // the space-bar line at (8, 20)
    const char* started;  // "" when the program ends
  } cases[] = {
      {"3", "", false, "TX_PROJ"},
      {"1", "Remove the TORVEX Main Disk and insert Disk 2.", true, "TX_PROJ"},
      {"2", "Please insert Disk 2 into Drive B.", true, "B:TX_PROJ"},
      {"7", "", true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    Road r;
    firstPass(r);
    r.common.drive_code = c.code;
    // Code "2" looks for the program on this drive, so it has to be there before the run.
    r.platform.drive_b.insert("TX_PROJ");
    toSummary(r);
    r.platform.keys("Y");
    if (c.space_bar) {
      // The "x" must be refused with a beep and the blank then goes on, which shows that only the
      // space bar is taken.
      r.platform.keys("x ");
    }
    runMeteo(r);
    std::vector<std::string> started = {"TX_METEO"};
    if (*c.started) {
      started.push_back(c.started);
    }
    EXPECT_EQ(r.started, started);
    EXPECT_EQ(r.common.back_from_help, BackFromHelp::Ordinary);
    const std::string prompt = c.prompt;
    // The extra column checks that nothing follows the prompt. For a case without a prompt it
    // comes down to a blank at column 20.
    EXPECT_EQ(r.text(6, 20, static_cast<int>(prompt.size()) + 1), prompt + " ");
    if (c.space_bar) {
      EXPECT_EQ(r.text(8, 20, 47), "Press the Space Bar when you're ready to go on.");
      EXPECT_EQ(r.platform.beeps(), 1);  // the "x"
    }
  }
}

TEST(MeteoFlow, SameMeteorologyHandsOverWithTheDiskPrompt) {
  Road r;
  firstPass(r);
  r.common.pass_flag = PassFlag::Recalculation;
  r.common.drive_code = "1";
  // The 3 answers the menu and the blank answers the disk prompt, so this shortcut passes through
  // the same hand-over as the way over the summary.
  r.platform.keys("3 ");
  runMeteo(r);
  EXPECT_EQ(r.text(6, 20, 46), "Remove the TORVEX Main Disk and insert Disk 2.");
  EXPECT_EQ(r.started, (std::vector<std::string>{"TX_METEO", "TX_PROJ"}));
}

TEST(MeteoFlow, MissingNextProgramIsRetriedAfterTheDiskMessage) {
  Road r;
  firstPass(r);
  // With the program gone from the drive, the hand-over fails: the message is left on the screen
  // and the list of started programs does not grow.
  r.platform.drive_a.erase("TX_PROJ");
  toSummary(r);
  r.platform.keys("Y");
  runMeteo(r);
  EXPECT_EQ(r.text(16, 24, 25), "F I L E  N O T  F O U N D");
  EXPECT_EQ(r.started, (std::vector<std::string>{"TX_METEO"}));
}

}  // namespace
}  // namespace tx::test
