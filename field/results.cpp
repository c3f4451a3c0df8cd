// The two result screens, each with the release-type question, the wait for a key and the
// screen copy to the printer.
#include <string>

#include "common/basic_number.h"
#include "field/field_screens.h"

namespace tx {

namespace {

constexpr const char* kPattern = "###.##^^^^  ";

// A result line: label at column 16, value at column 50, unit at column 62.
void resultLine(Console& con, int row, const char* label, const std::string& value,
                const char* unit) {
  con.put(row, 16, label);
  con.put(row, 50, value);
  con.line(row, 62, unit);
}

// The release-type key; a wrong key is refused at column 27 of `message_row` and the prompt
// written again.
dose::Height askReleaseType(Console& con, int prompt_row, int prompt_col, int message_row) {
  con.line(prompt_row, prompt_col, "  INPUT TYPE ");
  const char type =
      con.named("source.release_type")
          .choose("12", Refusal{.row = message_row, .col = 27, .pause = 9900, .erase = 29},
                  [&] { con.line(prompt_row, prompt_col, "  INPUT TYPE "); });
  con.common().field_release_type = std::string(1, type);
  return type == '1' ? dose::Height::Elevated : dose::Height::Ground;
}

// Waits for a key; with a printer the wait line is blanked and the screen copied.
void waitAndCopy(Console& con, int row, int col, const char* prompt) {
  con.line(row, col, prompt);
  con.waitKey();
  if (!con.common().printing()) {
    return;
  }
  con.blank(row, col, static_cast<int>(std::string(prompt).size()));
  con.printScreen();
  con.formFeed();
}

// The date and time line of a result screen at `row`, the date's label at `col`.
void dateAndTime(Console& con, int row, int col) {
  Platform& platform = con.platform();
  con.put(row, col, "Date:");
  con.put(row, col + 7, platform.dateText());
  con.put(row, 65, "Time:");
  con.line(row, 72, platform.timeText().substr(0, 5));
}

// The heading at (row, col), underlined on the row below.
void heading(Console& con, int row, int col, const std::string& text) {
  con.line(row, col, text);
  con.line(row + 1, col, std::string(text.size(), '-'));
}

// Where a result screen puts its release-type question and its wait.
struct QuestionPlaces {
  int top_rule_row;  // the question's three lines follow it
  int bottom_rule_row;
  int question_col;  // the choices stand two columns further
  TypedPlace prompt;
  int message_row;  // of a wrong key's refusal
  ScreenLine wait;
};

constexpr QuestionPlaces kAirSampleQuestion{
    18, 22, 18, {20, 50}, 23, {23, 23, "***  PRESS ANY KEY TO CONTINUE  ***"}};
constexpr QuestionPlaces kAreaSurveyQuestion{
    15, 20, 28, {21, 29}, 21, {22, 20, "  ***   PRESS ANY KEY TO CONTINUE   ***"}};

// The release-type question between two rules, then the wait and the screen copy.
dose::Height releaseTypeAndWait(Console& con, const QuestionPlaces& at) {
  const std::string rule(54, '-');
  con.line(at.top_rule_row, 16, rule);
  con.lines({
      {at.top_rule_row + 1, at.question_col, "What type of release is it?"},
      {at.top_rule_row + 2, at.question_col + 2, "   1.  Elevated"},
      {at.top_rule_row + 3, at.question_col + 2, "   2.  Ground"},
  });
  con.line(at.bottom_rule_row, 16, rule);
  const dose::Height type = askReleaseType(con, at.prompt.row, at.prompt.col, at.message_row);
  waitAndCopy(con, at.wait.row, at.wait.col, at.wait.text);
  return type;
}

}  // namespace

dose::Height showAirSampleResult(Console& con, const AirSample& s) {
  con.clear();
  dateAndTime(con, 1, 1);
  heading(con, 3, 23, "FIELD MONITORING AIR SAMPLE DATA");
  resultLine(con, 5, "Air sample reading in net counts:", plainNumber(s.net_counts_cpm), " cpm");
  resultLine(con, 6, "The scaler efficiency was:", plainNumber(s.efficiency_pct), " %");
  resultLine(con, 7, "Projected exposure time:", plainNumber(s.exposure_time_h), " hours");
  resultLine(con, 8, "Distance from plant: ", plainNumber(s.distance_miles), " miles");
  resultLine(con, 9,
             "Air concentration at distance:   ", usingNumber(kPattern, s.air_concentration_uci_cc),
             " uCi/cc");
  resultLine(con, 11,
             "Whole Body dose rate:        ", usingNumber(kPattern, s.doses.whole_body_rate_mr_h),
             " mR/hr");
  resultLine(con, 12,
             "Child Thyroid dose rate:     ", usingNumber(kPattern, s.doses.thyroid_rate_mr_h),
             " mR/hr");
  resultLine(con, 14, "Whole Body integrated dose:      ",
             usingNumber(kPattern, s.doses.whole_body_dose_rem), " Rem");
  resultLine(con, 15,
             "Child Thyroid integrated dose:   ", usingNumber(kPattern, s.doses.thyroid_dose_rem),
             " Rem");
  resultLine(con, 17,
             "Back-calculated Source Strength:", usingNumber(kPattern, s.source_strength_ci_s),
             " Ci/sec");
  return releaseTypeAndWait(con, kAirSampleQuestion);
}

dose::Height showAreaSurveyResult(Console& con, const AreaSurvey& s) {
  con.clear();
  dateAndTime(con, 2, 2);
  heading(con, 4, 21, "FIELD MONITORING GENERAL AREA SURVEY DATA");
  resultLine(con, 7, "Projected release duration:", plainNumber(s.release_duration_h), " hours");
  resultLine(con, 9, "Distance from plant:", plainNumber(s.distance_miles), " miles");
  resultLine(con, 11, "Dose rate at distance:", usingNumber(kPattern, s.dose_rate_mr_h), " mR/hr");
  resultLine(con, 13,
             "Back-calculated Source Strength:", usingNumber(kPattern, s.source_strength_ci_s),
             " Ci/sec");
  return releaseTypeAndWait(con, kAreaSurveyQuestion);
}

}  // namespace tx
