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

}  // namespace

dose::Height showAirSampleResult(Console& con, const AirSample& s) {
  Platform& platform = con.platform();
  const std::string rule(54, '-');
  con.clear();
  con.put(1, 1, "Date:");
  con.put(1, 8, platform.dateText());
  con.put(1, 65, "Time:");
  con.line(1, 72, platform.timeText().substr(0, 5));
  con.line(3, 23, "FIELD MONITORING AIR SAMPLE DATA");
  con.line(4, 23, std::string(32, '-'));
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
  con.line(18, 16, rule);
  con.lines({
      {19, 18, "What type of release is it?"},
      {20, 20, "   1.  Elevated"},
      {21, 20, "   2.  Ground"},
  });
  con.line(22, 16, rule);
  const dose::Height type = askReleaseType(con, 20, 50, 23);
  waitAndCopy(con, 23, 23, "***  PRESS ANY KEY TO CONTINUE  ***");
  return type;
}

dose::Height showAreaSurveyResult(Console& con, const AreaSurvey& s) {
  Platform& platform = con.platform();
  const std::string rule(54, '-');
  con.clear();
  con.put(2, 2, "Date:");
  con.put(2, 9, platform.dateText());
  con.put(2, 65, "Time:");
  con.line(2, 72, platform.timeText().substr(0, 5));
  con.line(4, 21, "FIELD MONITORING GENERAL AREA SURVEY DATA");
  con.line(5, 21, std::string(41, '-'));
  resultLine(con, 7, "Projected release duration:", plainNumber(s.release_duration_h), " hours");
  resultLine(con, 9, "Distance from plant:", plainNumber(s.distance_miles), " miles");
  resultLine(con, 11, "Dose rate at distance:", usingNumber(kPattern, s.dose_rate_mr_h), " mR/hr");
  resultLine(con, 13,
             "Back-calculated Source Strength:", usingNumber(kPattern, s.source_strength_ci_s),
             " Ci/sec");
  con.line(15, 16, rule);
  con.lines({
      {16, 28, "What type of release is it?"},
      {17, 30, "   1.  Elevated"},
      {18, 30, "   2.  Ground"},
  });
  con.line(20, 16, rule);
  const dose::Height type = askReleaseType(con, 21, 29, 21);
  waitAndCopy(con, 22, 20, "  ***   PRESS ANY KEY TO CONTINUE   ***");
  return type;
}

}  // namespace tx
