// The two result screens, each with the release-type question, the wait for a key and the
// screen copy to the printer.
#include <string>
#include <string_view>

#include "common/basic_number.h"
#include "common/vocabulary.h"
#include "programs/field/field_screens.h"

namespace tx {

namespace {

// The field of the pattern "###.##^^^^  "; the screen writes its two blanks after it.
constexpr const char* kPattern = "###.##^^^^";
constexpr const char* kPatternBlanks = "  ";

// A result line: label at column 16, value at column 50 (then `after`), a blank and the
// unit at column 62. The value goes into `shown` under `name` too.
void resultLine(Console& con, ShownResult& shown, int row, const char* label, std::string_view name,
                float value, const std::string& text, std::string_view unit,
                const char* after = "") {
  con.put(row, 16, label);
  con.put(row, 50, text + after);
  con.line(row, 62, " " + std::string(unit));
  shown.numbers.push_back({std::string(name), value, text});
}

// A value as plain output.
void plainLine(Console& con, ShownResult& shown, int row, const char* label, ResultNumber number,
               float value) {
  resultLine(con, shown, row, label, numberName(number), value, plainNumber(value), unitOf(number));
}

// A value in the pattern, the pattern's blanks after it.
void patternLine(Console& con, ShownResult& shown, int row, const char* label, ResultNumber number,
                 float value) {
  resultLine(con, shown, row, label, numberName(number), value, usingNumber(kPattern, value),
             unitOf(number), kPatternBlanks);
}

// A dose in the pattern, in the field result's unit.
void patternLine(Console& con, ShownResult& shown, int row, const char* label, DoseNumber number,
                 float value) {
  resultLine(con, shown, row, label, numberName(number), value, usingNumber(kPattern, value),
             unitOf(number, shown.kind), kPatternBlanks);
}

// The release-type key; a wrong key is refused at column 27 of `message_row` and the prompt
// written again.
dose::Height askReleaseType(Console& con, int prompt_row, int prompt_col, int message_row) {
  con.line(prompt_row, prompt_col, "  INPUT TYPE ");
  const char type = con.named("source.release_type")
                        .choose(accepted::kReleaseTypeKeys,
                                Refusal{.row = message_row, .col = 27, .pause = 9900, .erase = 29},
                                [&] { con.line(prompt_row, prompt_col, "  INPUT TYPE "); });
  con.common().field_release_type =
      type == '1' ? FieldReleaseType::Elevated : FieldReleaseType::Ground;
  return type == '1' ? dose::Height::Elevated : dose::Height::Ground;
}

// Waits for a key; with a printer the wait line is blanked and the screen copied, a form of
// `kind`.
void waitAndCopy(Console& con, int row, int col, const char* prompt, FormKind kind) {
  con.line(row, col, prompt);
  con.waitKey();
  if (!con.common().printing()) {
    return;
  }
  con.blank(row, col, static_cast<int>(std::string(prompt).size()));
  con.formShown({kind});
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
  FormKind copy;  // the screen's copy
};

constexpr QuestionPlaces kAirSampleQuestion{18,
                                            22,
                                            18,
                                            {20, 50},
                                            23,
                                            {23, 23, "***  PRESS ANY KEY TO CONTINUE  ***"},
                                            FormKind::FieldAirSample};
constexpr QuestionPlaces kAreaSurveyQuestion{15,
                                             20,
                                             28,
                                             {21, 29},
                                             21,
                                             {22, 20, "  ***   PRESS ANY KEY TO CONTINUE   ***"},
                                             FormKind::FieldAreaSurvey};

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
  waitAndCopy(con, at.wait.row, at.wait.col, at.wait.text, at.copy);
  return type;
}

}  // namespace

dose::Height showAirSampleResult(Console& con, const AirSample& s) {
  con.clear();
  dateAndTime(con, 1, 1);
  const char* title = "FIELD MONITORING AIR SAMPLE DATA";
  heading(con, 3, 23, title);
  ShownResult shown{ShownKind::FieldAirSample, title, {}, {}};
  plainLine(con, shown, 5, "Air sample reading in net counts:", ResultNumber::NetCounts,
            s.net_counts_cpm);
  plainLine(con, shown, 6, "The scaler efficiency was:", ResultNumber::Efficiency,
            s.efficiency_pct);
  plainLine(con, shown, 7, "Projected exposure time:", ResultNumber::ExposureTime,
            s.exposure_time_h);
  plainLine(con, shown, 8, "Distance from plant: ", ResultNumber::Distance, s.distance_miles);
  patternLine(con, shown, 9, "Air concentration at distance:   ", ResultNumber::AirConcentration,
              s.air_concentration_uci_cc);
  patternLine(con, shown, 11, "Whole Body dose rate:        ", DoseNumber::WholeBodyRate,
              s.doses.whole_body_rate_mr_h);
  patternLine(con, shown, 12, "Child Thyroid dose rate:     ", DoseNumber::ThyroidRate,
              s.doses.thyroid_rate_mr_h);
  patternLine(con, shown, 14, "Whole Body integrated dose:      ", DoseNumber::WholeBodyDose,
              s.doses.whole_body_dose_rem);
  patternLine(con, shown, 15, "Child Thyroid integrated dose:   ", DoseNumber::ThyroidDose,
              s.doses.thyroid_dose_rem);
  patternLine(con, shown, 17, "Back-calculated Source Strength:", ResultNumber::SourceStrength,
              s.source_strength_ci_s);
  con.shown(shown);
  return releaseTypeAndWait(con, kAirSampleQuestion);
}

dose::Height showAreaSurveyResult(Console& con, const AreaSurvey& s) {
  con.clear();
  dateAndTime(con, 2, 2);
  const char* title = "FIELD MONITORING GENERAL AREA SURVEY DATA";
  heading(con, 4, 21, title);
  ShownResult shown{ShownKind::FieldAreaSurvey, title, {}, {}};
  plainLine(con, shown, 7, "Projected release duration:", ResultNumber::Duration,
            s.release_duration_h);
  plainLine(con, shown, 9, "Distance from plant:", ResultNumber::Distance, s.distance_miles);
  patternLine(con, shown, 11, "Dose rate at distance:", ResultNumber::DoseRate, s.dose_rate_mr_h);
  patternLine(con, shown, 13, "Back-calculated Source Strength:", ResultNumber::SourceStrength,
              s.source_strength_ci_s);
  con.shown(shown);
  return releaseTypeAndWait(con, kAreaSurveyQuestion);
}

}  // namespace tx
