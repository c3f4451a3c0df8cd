// The stability class screens.
#include "programs/meteo/stability_entry.h"

#include <string>

#include "common/accepted_answers.h"
#include "common/frame.h"
#include "common/questions.h"

namespace tx {
namespace {

// Finds the stability class of the elevated and the ground level by one of three methods and keeps
// both labels in the common block. determineStability runs the method menu and then the screens of
// the chosen method, the elevated level first. The four reading screens share enterReading, which
// draws, asks, stores and classifies from a ClassReading table, so the public entry functions
// differ only in the table they pass. The title screens take class letters directly and leave the
// readings in the common block as they were.
constexpr std::int64_t kReadingPause = 9442;
constexpr std::int64_t kWrongKeyPause = 9434;

// The erase count is measured from the text itself, so a refusal with a longer lead is still
// covered to its end. It counts bytes, which equal screen columns only while the text is plain
// ASCII.
Refusal outOfRange(const std::string& text) {
  return Refusal{.row = 17,
                 .col = 24,
                 .pause = kReadingPause,
                 .erase = static_cast<int>(text.size()),
                 .text = text};
}

StabilityMethod chooseMethod(Console& con) {
  clearAndFrame(con);
  con.lines({
      {6, 10, "Enter the number corresponding to the Stability Class method"},
      {8, 10, "                  you would like to use."},
      {9, 10, "                  ----------------------"},
      {11, 21, "     1.  Title Selection  "},
      {13, 21, "     2.  Differential Temperature  "},
      {15, 21, "     3.  Standard Deviation"},
      {17, 21, "             METHOD ?"},
  });
  // The callback repeats the question line of the menu above; the two texts must stay alike, or
  // the prompt would change after a wrong key.
  const char k = con.named("met.stability_method")
                     .choose(accepted::kStabilityMethodKeys,
                             Refusal{.row = 18, .col = 28, .pause = kWrongKeyPause, .erase = 28},
                             [&] { con.line(17, 21, "             METHOD ?"); });
  switch (k) {
    case '1':
      return StabilityMethod::TitleSelection;
    case '2':
      return StabilityMethod::TemperatureDifference;
    // This covers '3', and also any key added to the accepted list without a case of its own,
    // which would then silently mean standard deviation.
    default:
      return StabilityMethod::StandardDeviation;
  }
}

// One reading: its screen (the heading at row 8, the note at row 10), its entry at row
// 13, and where the reading and the class that follows from it are kept.
struct ReadingEntry {
  QuestionName name;
  int col;
  const char* prompt;
  NumberBounds bounds;
  const char* refusal_lead;  // before the refusal's text
  int erase_col;             // a blank of 4 there before a new try
};
// Member pointers let one function write different fields of the common block. The three must
// belong together: classify has to suit the kind of reading, and class_label has to be the class
// of the level at which it was taken.
struct ReadingStore {
  float Common::*reading;
  std::string Common::*class_label;
  std::string (*classify)(float);
};
struct ClassReading {
  ScreenLine heading;
  ScreenLine note;
  ReadingEntry entry;
  ReadingStore store;
};

constexpr ScreenLine kDeltaTNote{10, 20, "(Delta T means difference in Temperature.)"};
constexpr ScreenLine kSigmaNote{
    10, 7, "(S.D. is an average of wind fluctuations over a 15 minute period.)"};

// The lead of one blank makes this refusal one character longer than the others, and outOfRange
// counts it in. erase_col is set by hand in each table and is not worked out from col and prompt,
// so a change to either of those calls for a look at it too.
constexpr ClassReading kDeltaT100{
    {8, 26, "Enter delta T from 100 M - 10 M."},
    kDeltaTNote,
    {"met.delta_t_100m", 26, "          DELTA T ", accepted::kDeltaT100m, " ", 45},
    {&Common::delta_t_100m, &Common::elevated_class, classFromDeltaT100}};
constexpr ClassReading kDeltaT50{
    {8, 26, "Enter delta T from 50 M - 10 M."},
    kDeltaTNote,
    {"met.delta_t_50m", 26, "         DELTA T ", accepted::kDeltaT50m, "", 45},
    {&Common::delta_t_50m, &Common::ground_class, classFromDeltaT50}};
// Both deviation tables share their bounds and classifier; only the level differs, and with it the
// two fields that are written.
constexpr ClassReading kSigma100{
    {8, 7, " Enter the Standard Deviation value of the wind at the 100 M level."},
    kSigmaNote,
    {"met.sigma_100m", 24, "     STANDARD DEVIATION ", accepted::kSigmaDeg, "", 50},
    {&Common::sigma_100m_deg, &Common::elevated_class, classFromSigma}};
constexpr ClassReading kSigma10{
    {8, 8, "Enter the Standard Deviation value of the wind at the 10 M level."},
    kSigmaNote,
    {"met.sigma_10m", 24, "      STANDARD DEVIATION ", accepted::kSigmaDeg, "", 48},
    {&Common::sigma_10m_deg, &Common::ground_class, classFromSigma}};

void enterReading(Console& con, const ClassReading& r) {
  clearAndFrame(con);
  con.lines({r.heading, r.note});
  const ReadingEntry& e = r.entry;
  Common& c = con.common();
  // The member access r.store.reading binds before .*, so the pointer is fetched from the table
  // first and then applied to c. The lead is a char pointer, hence the std::string made of the
  // other part before the two are joined.
  c.*r.store.reading = con.named(e.name).rangeEntry(
      RangeEntry{.row = 13,
                 .col = e.col,
                 .prompt = e.prompt,
                 .low = e.bounds.low,
                 .high = e.bounds.high,
                 .refusal = outOfRange(e.refusal_lead + std::string(kExceedsRange)),
                 .erase_row = 13,
                 .erase_col = e.erase_col,
                 .erase_width = 4});
  // The class is worked out from the value just stored, so this must follow the entry. It replaces
  // whatever label the level had, including one chosen by title.
  c.*r.store.class_label = r.store.classify(c.*r.store.reading);
}

// The title selection screen with its dividers and the elevated class question.
void drawTitleScreen(Console& con) {
  clearAndFrame(con);
  // Rows 6, 14 and 17 are left out because the horizontal rules drawn next bring their own
  // junction at column 30.
  for (int row : {3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 15, 16}) {
    con.line(row, 30, "│");
  }
  con.lines({
      {6, 3, "───────────────────────────┤"},
      {14, 3, "───────────────────────────┤"},
      {17, 3, "───────────────────────────┴─"},
      {8, 34, "      ─────────────────────────────"},
      {15, 34, "      ─────────────────────────────"},
      {10, 32, "─────────────────────────────────────────────"},
      {17, 32, "──────────────────────────────────────────────"},
      {4, 4, "Select the title for the"},
      {5, 4, "ELEVATED Stability Class."},
      {7, 5, "A - Extremely Unstable"},
      {8, 5, "B - Moderately Unstable"},
      {9, 5, "C - Slightly Unstable"},
      {10, 5, "D - Neutral"},
      {11, 5, "E - Slightly Stable"},
      {12, 5, "F - Moderately Stable"},
      {13, 5, "G - Extremely Stable"},
      {16, 4, "Select A,B,C,D,E,F or G."},
  });
}

void selectTitles(Console& con) {
  Common& c = con.common();
  drawTitleScreen(con);
  // The elevated class has to be settled first: the next question compares the ground class with
  // it, and a "Y" copies it.
  c.elevated_class =
      classLabel(con.named("met.elevated_title")
                     .choose(accepted::kClassLetters,
                             Refusal{.row = 19, .col = 24, .pause = kWrongKeyPause, .erase = 27},
                             [&] { con.line(16, 4, "Select A,B,C,D,E,F or G."); }));
  con.lines({
      {6, 40, "Is the GROUND LEVEL Stability"},
      {7, 39, "Class the same as the ELEVATED?"},
      {9, 40, "     Y (yes) or N (no)"},
  });
  const char same =
      con.named("met.ground_same")
          .choose("YN", Refusal{.row = 19, .col = 24, .pause = kWrongKeyPause, .erase = 26},
                  [&] { con.line(9, 40, "     Y (yes) or N (no)"); });
  // The label is copied once and the two are not tied together. If the elevated class is later
  // found anew from a corrected reading, the ground class keeps the old label.
  if (same == 'Y') {
    c.ground_class = c.elevated_class;
    return;
  }
  // The third question appears only after "N", in the right half of the same screen, so the list
  // of titles stays in view.
  con.lines({
      {13, 40, "What is the title of the GROUND"},
      {14, 40, "    LEVEL Stability Class?"},
      {16, 40, "   Select A,B,C,D,E,F or G."},
  });
  c.ground_class =
      classLabel(con.named("met.ground_title")
                     .choose(accepted::kClassLetters,
                             Refusal{.row = 19, .col = 24, .pause = kWrongKeyPause, .erase = 27},
                             [&] { con.line(16, 40, "   Select A,B,C,D,E,F or G."); }));
}

}  // namespace

// Only the elevated class changes here. When the correction menu calls this, the caller records
// the new method as the source of that level, while the ground level keeps its own.
void enterDeltaT100(Console& con) {
  enterReading(con, kDeltaT100);
}
void enterDeltaT50(Console& con) {
  enterReading(con, kDeltaT50);
}
void enterSigma100(Console& con) {
  enterReading(con, kSigma100);
}
void enterSigma10(Console& con) {
  enterReading(con, kSigma10);
}

// The method is returned rather than stored, so it is up to the caller to remember which readings
// the two classes came from.
StabilityMethod determineStability(Console& con) {
  const StabilityMethod method = chooseMethod(con);
  switch (method) {
    case StabilityMethod::TitleSelection:
      selectTitles(con);
      break;
    case StabilityMethod::TemperatureDifference:
      enterDeltaT100(con);
      enterDeltaT50(con);
      break;
    // StandardDeviation lands here. StabilityMethod also has a None value, but chooseMethod does
    // not return it.
    default:
      enterSigma100(con);
      enterSigma10(con);
      break;
  }
  return method;
}

}  // namespace tx
