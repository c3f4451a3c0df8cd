// One projection as the Emergency Director's summary sheet shows it: plain numbers and the
// strings the screen showed for them, with no drawing in it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/vocabulary.h"
#include "dose/sensitivity.h"

namespace tx::forms {

constexpr int kSummaryDistances = 5;
constexpr std::array<double, kSummaryDistances> kSummaryDistanceMiles = {0.3, 1, 2, 5, 10};

// A value as computed and as the screen wrote it (" 1.99E-02", "> 99", "14.20").
struct ShownValue {
  double value = 0;
  std::string shown;
};

// One distance of the result table.
struct DistanceResults {
  ShownValue whole_body_rate_mrem_h;
  ShownValue whole_body_dose_mrem;
  ShownValue whole_body_hours;
  ShownValue thyroid_rate_mrem_h;
  ShownValue thyroid_dose_mrem;
  ShownValue thyroid_hours;
};

// The off-centerline doses of one organ (mrem): one row per crosswind offset (0, 0.25, ...
// 3 miles, the same either side of the centerline), one column per distance.
struct OffCenterlineGrid {
  std::vector<std::string> offsets_miles;  // as shown: "0", ".25", ...
  std::vector<std::array<ShownValue, kSummaryDistances>> doses_mrem;
};

struct SummaryProjection {
  // Heading.
  std::string plant_name;  // "" leaves the line out
  std::string date;        // the operator's clock when the projection was made
  std::string time;
  std::string drawn;     // the machine's clock when the sheet is drawn, "" not said
  bool elevated = true;  // else a ground release
  std::string record_id;
  std::string version;
  // Results; nothing when the projection has none.
  std::optional<std::array<DistanceResults, kSummaryDistances>> results;
  // The meteorology of the release height, as the screen shows it.
  std::string wind_from_deg;  // "" when not known
  std::string wind_to_deg;
  std::string wind_speed_mph;
  std::string stability_class;  // the label, e.g. "            D/NEUTRAL"
  std::string affected_sector;  // "N" ... "NNW"
  std::optional<double> wind_from_value_deg;
  // The source of the release in plain words, and its readings (label, value).
  std::string source_words;
  std::vector<std::pair<std::string, std::string>> source_readings;
  std::string duration_h;  // as shown
  std::string flow_rate_cfm;
  // What the record says of the release; nothing where the entry does not say it (an
  // entry written before the record kept it).
  std::optional<ResultKind> result_kind;
  std::optional<SourceMethod> method;
  std::optional<DurationSource> duration_from;
  std::optional<IodineIndicator> iodine;
  // The doses with the class one less and one more stable; nothing when not known, with
  // the reason the sheet gives.
  std::optional<dose::StabilityBand> band;
  std::string band_missing_reason;
  std::optional<OffCenterlineGrid> whole_body_grid;
  std::optional<OffCenterlineGrid> thyroid_grid;
  std::string drill_text;  // "" for none
};

}  // namespace tx::forms
