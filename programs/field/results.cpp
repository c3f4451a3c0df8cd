// The two result screens, each with the release-type question, the wait for a key and the
// screen copy to the printer.
#include <string>

#include "common/basic_number.h"
#include "common/vocabulary.h"
#include "programs/field/field_screens.h"

namespace tx {

namespace {

// The field of the pattern "###.##^^^^  "; the screen writes its two blanks after it.
constexpr const char* kPattern = "###.##^^^^";
constexpr const char* kPatternBlanks = "  ";

// A result line: label at column 16, value at column 50, unit at column 62. The value goes
// into `shown` under `name` too.
void resultLine(Console& con, ShownResult& shown, int row, const char* label, const char* name,
                float value, const std::string& text, const char* unit) {
  con.put(row, 16, label);
  con.put(row, 50, text);
  con.line(row, 62, unit);
  shown.numbers.push_back({name, value, text});
}

// The same for a value in the pattern.
void patternLine(Console& con, ShownResult& shown, int row, const char* label, const char* name,
                 float value, const char* unit) {
  const std::string text = usingNumber(kPattern, value);
  con.put(row, 16, label);
  con.put(row, 50, text + kPatternBlanks);
  con.line(row, 62, unit);
  shown.numbers.push_back({name, value, text});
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
  const auto plain = [&](int row, const char* label, const char* name, float v, const char* unit) {
    resultLine(con, shown, row, label, name, v, plainNumber(v), unit);
  };
  const auto pattern = [&](int row, const char* label, const char* name, float v,
                           const char* unit) {
    patternLine(con, shown, row, label, name, v, unit);
  };
  // A dose number under its name in the vocabulary, in a field result's unit.
  const auto dose = [&](int row, const char* label, DoseNumber number, float v) {
    const std::string name(numberName(number));
    const std::string unit = " " + std::string(unitOf(number, shown.kind));
    patternLine(con, shown, row, label, name.c_str(), v, unit.c_str());
  };
  plain(5, "Air sample reading in net counts:", "net_counts", s.net_counts_cpm, " cpm");
  plain(6, "The scaler efficiency was:", "efficiency", s.efficiency_pct, " %");
  plain(7, "Projected exposure time:", "exposure_time", s.exposure_time_h, " hours");
  plain(8, "Distance from plant: ", "distance", s.distance_miles, " miles");
  pattern(9, "Air concentration at distance:   ", "air_concentration", s.air_concentration_uci_cc,
          " uCi/cc");
  dose(11, "Whole Body dose rate:        ", DoseNumber::WholeBodyRate,
       s.doses.whole_body_rate_mr_h);
  dose(12, "Child Thyroid dose rate:     ", DoseNumber::ThyroidRate, s.doses.thyroid_rate_mr_h);
  dose(14, "Whole Body integrated dose:      ", DoseNumber::WholeBodyDose,
       s.doses.whole_body_dose_rem);
  dose(15, "Child Thyroid integrated dose:   ", DoseNumber::ThyroidDose, s.doses.thyroid_dose_rem);
  pattern(17, "Back-calculated Source Strength:", "source_strength", s.source_strength_ci_s,
          " Ci/sec");
  con.shown(shown);
  return releaseTypeAndWait(con, kAirSampleQuestion);
}

dose::Height showAreaSurveyResult(Console& con, const AreaSurvey& s) {
  con.clear();
  dateAndTime(con, 2, 2);
  const char* title = "FIELD MONITORING GENERAL AREA SURVEY DATA";
  heading(con, 4, 21, title);
  ShownResult shown{ShownKind::FieldAreaSurvey, title, {}, {}};
  resultLine(con, shown, 7, "Projected release duration:", "duration", s.release_duration_h,
             plainNumber(s.release_duration_h), " hours");
  resultLine(con, shown, 9, "Distance from plant:", "distance", s.distance_miles,
             plainNumber(s.distance_miles), " miles");
  patternLine(con, shown, 11, "Dose rate at distance:", "dose_rate", s.dose_rate_mr_h, " mR/hr");
  patternLine(con, shown, 13, "Back-calculated Source Strength:", "source_strength",
              s.source_strength_ci_s, " Ci/sec");
  con.shown(shown);
  return releaseTypeAndWait(con, kAreaSurveyQuestion);
}

}  // namespace tx
