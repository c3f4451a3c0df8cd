// Writing the drill's tables.
#include "drill/drill_tables.h"

#include <cstdio>

#include "common/basic_number.h"
#include "common/text.h"
#include "common/vocabulary.h"

namespace tx::drill {
namespace {

// Turns the drill's data, key and marking into CSV text and JSON values, with no drawing and no
// file writing. The CSV functions build each row as a list of strings and pass it through csvLine,
// which quotes where needed through csvField. The JSON functions nest the same records under their
// steps and keep numbers as numbers, where the CSV has them as text from doseText. Columns are
// matched by position alone, so a heading and its value must be added in the same place.
constexpr const char* kDistanceMiles[kDistances] = {"0.3", "1", "2", "5", "10"};

// A CSV field: quoted when it holds a comma, a quote or a line break.
std::string csvField(const std::string& s) {
  if (s.find_first_of(",\"\n\r") == std::string::npos) {
    return s;
  }
  std::string q = "\"";
  for (const char c : s) {
    // A quote inside a quoted field is doubled, so say "go" becomes "say ""go""".
    q += c == '"' ? std::string("\"\"") : std::string(1, c);
  }
  return q + "\"";
}

// Ends the line itself, so callers join lines without adding breaks.
std::string csvLine(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    line += (i ? "," : "") + csvField(fields[i]);
  }
  return line + "\n";
}

}  // namespace

// The picture gives text of a fixed width; its padding is trimmed so that the result can stand in
// a CSV field or be right-aligned on a sheet.
std::string doseText(float value) {
  return trimmed(usingNumber("##.##^^^^", value));
}

// One row for each reading, with the step's clock repeated on it. A step without readings leaves
// no row here, though dataJson still lists it.
std::string dataCsv(const std::vector<StepData>& data) {
  std::string csv = csvLine({"step", "minute", "date", "time", "field", "label", "reading", "unit",
                             "note", "screens_refuse"});
  for (const StepData& d : data) {
    for (const Reading& r : d.readings) {
      csv += csvLine({std::to_string(d.step), std::to_string(d.minute), d.clock.date, d.clock.time,
                      r.field, r.label, r.text, r.unit, r.note, r.refused ? "yes" : "no"});
    }
  }
  return csv;
}

// Readings are nested under their step, so the clock is given once for each step.
record::Json dataJson(const Scenario& scenario, const std::vector<StepData>& data) {
  record::Json steps = record::Json::array();
  for (const StepData& d : data) {
    record::Json readings = record::Json::array();
    for (const Reading& r : d.readings) {
      record::Json j = {
          {"field", r.field}, {"label", r.label}, {"reading", r.text}, {"unit", r.unit}};
      // The note and the refusal are written only when they apply. A reader must take a missing
      // "screens_refuse" as false, while the CSV writes yes or no on each row.
      if (!r.note.empty()) {
        j["note"] = r.note;
      }
      if (r.refused) {
        j["screens_refuse"] = true;
      }
      readings.push_back(std::move(j));
    }
    steps.push_back({{"step", d.step},
                     {"minute", d.minute},
                     {"date", d.clock.date},
                     {"time", d.clock.time},
                     {"readings", std::move(readings)}});
  }
  return {{"drill", scenario.name},
          {"plant", scenario.plant},
          {"start_clock", {{"date", scenario.date}, {"time", scenario.time}}},
          {"steps", std::move(steps)}};
}

// One row for each road. A step with no roads therefore has no row, and its true doses appear only
// in keyJson.
std::string keyCsv(const std::vector<KeyStep>& key) {
  std::vector<std::string> head = {"step",    "method",   "case",
                                   "failure", "headline", "release_rate_back_ci_s"};
  // The doses as the programs named them, then the scenario's true doses.
  for (const char* prefix : {"", "true_"}) {
    // Prefix, then dose, then distance: the rows below push their values in this same order. After
    // the six leading columns, the shown whole-body dose at 2 miles is column 9 and the true one
    // at 0.3 miles is column 17.
    for (const DoseNumber dose : {DoseNumber::WholeBodyDose, DoseNumber::ThyroidDose}) {
      for (const char* d : kDistanceMiles) {
        head.push_back(prefix + std::string(numberName(dose)) + "_" + d + "mi_mrem");
      }
    }
  }
  std::string csv = csvLine(head);
  for (const KeyStep& s : key) {
    for (const KeyRoad& r : s.roads) {
      std::vector<std::string> row = {std::to_string(s.step),
                                      r.method,
                                      r.name,
                                      r.failure,
                                      r.headline,
                                      r.failure.empty() ? doseText(r.release_rate_back_ci_s) : ""};
      // Copied as the programs showed them and not formatted again, so the table agrees with the
      // screens digit for digit.
      for (const auto* shown : {&r.whole_body_dose, &r.thyroid_dose}) {
        for (const std::string& v : *shown) {
          row.push_back(v);
        }
      }
      // The truth belongs to the step but is repeated for each of its roads, so that a row can be
      // read alone.
      for (const auto* truth : {&s.true_whole_body_dose_mrem, &s.true_thyroid_dose_mrem}) {
        for (const float v : *truth) {
          row.push_back(doseText(v));
        }
      }
      csv += csvLine(row);
    }
  }
  return csv;
}

record::Json keyJson(const Scenario& scenario, const std::vector<KeyStep>& key) {
  record::Json steps = record::Json::array();
  for (const KeyStep& s : key) {
    record::Json roads = record::Json::array();
    for (const KeyRoad& r : s.roads) {
      record::Json j = {{"method", r.method}, {"case", r.name}, {"headline", r.headline}};
      // A road carries either its failure or its results, so a reader should look for "failure"
      // before reading doses.
      if (!r.failure.empty()) {
        j["failure"] = r.failure;
      } else {
        j["release_rate_back_ci_s"] = r.release_rate_back_ci_s;
        // Each dose is given twice: as a number to compute with, and below as the text the
        // programs showed.
        j["whole_body_dose_mrem"] = r.whole_body_dose_mrem;
        j["thyroid_dose_mrem"] = r.thyroid_dose_mrem;
        j["whole_body_dose_shown"] = r.whole_body_dose;
        j["thyroid_dose_shown"] = r.thyroid_dose;
      }
      roads.push_back(std::move(j));
    }
    steps.push_back({{"step", s.step},
                     {"duration_h", s.duration_h},
                     {"true_whole_body_dose_mrem", s.true_whole_body_dose_mrem},
                     {"true_thyroid_dose_mrem", s.true_thyroid_dose_mrem},
                     {"roads", std::move(roads)}});
  }
  return {{"drill", scenario.name}, {"steps", std::move(steps)}};
}

std::string markCsv(const Marking& marking) {
  std::vector<std::string> head = {"step",          "minute",  "made",           "id",
                                   "method",        "height",  "elevated_class", "ground_class",
                                   "compared_with", "departs", "reasons"};
  const std::string whole_body(numberName(DoseNumber::WholeBodyDose));
  for (const char* d : kDistanceMiles) {
    head.push_back(whole_body + "_" + d + "mi_mrem");
  }
  for (const char* d : kDistanceMiles) {
    head.push_back("key_" + whole_body + "_" + d + "mi_mrem");
  }
  for (const char* d : kDistanceMiles) {
    head.push_back(std::string("ratio_") + d + "mi");
  }
  std::string csv = csvLine(head);
  for (const MarkedProjection& p : marking.projections) {
    std::string reasons;
    for (const std::string& r : p.reasons) {
      // Several reasons share one cell, parted by "; " so that they add no commas of their own.
      reasons += (reasons.empty() ? "" : "; ") + r;
    }
    std::vector<std::string> row = {p.step > 0 ? std::to_string(p.step) : "outside",
                                    std::to_string(p.minute),
                                    p.made,
                                    p.id,
                                    p.method,
                                    p.height,
                                    p.elevated_class,
                                    p.ground_class,
                                    p.compared_with,
                                    p.departs ? "yes" : "no",
                                    reasons,
                                    p.headline,
                                    p.key_headline,
                                    p.meteorology,
                                    p.readings,
                                    p.release_rate_ci_s ? doseText(*p.release_rate_ci_s) : ""};
    for (const float v : p.whole_body_dose_mrem) {
      row.push_back(doseText(v));
    }
    for (const float v : p.key_whole_body_dose_mrem) {
      // Outside the time line there is no key to compare with. The cell is left blank but still
      // pushed, so rows have the same number of cells whatever their step.
      row.push_back(p.step > 0 ? doseText(v) : "");
    }
    for (const auto& r : p.ratio) {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%.3g", static_cast<double>(r.value_or(0)));
      // A missing ratio is a blank cell, not the zero that was formatted in its place.
      row.push_back(r ? buf : "");
    }
    csv += csvLine(row);
  }
  return csv;
}

// Sorts the projections into those within a step, which carry the comparison with the key, and
// those outside the time line, which do not. The timeline then refers to the first group by id.
record::Json markJson(const Scenario& scenario, const Marking& marking) {
  record::Json projections = record::Json::array();
  record::Json outside = record::Json::array();
  // One empty list for each step of the scenario, so a step without projections still shows in the
  // timeline.
  std::vector<record::Json> by_step(scenario.steps.size(), record::Json::array());
  for (const MarkedProjection& p : marking.projections) {
    record::Json ratio = record::Json::array();
    for (const auto& r : p.ratio) {
      // A missing ratio becomes null and keeps its place, so that the index still tells the
      // distance.
      ratio.push_back(r ? record::Json(*r) : record::Json());
    }
    record::Json j = {{"id", p.id},
                      {"line", p.line},
                      {"made", p.made},
                      {"minute", p.minute},
                      {"method", p.method},
                      {"height", p.height},
                      {"elevated_class", p.elevated_class},
                      {"ground_class", p.ground_class},
                      {"meteorology", p.meteorology},
                      {"readings", p.readings},
                      {"release_rate_ci_s",
                       p.release_rate_ci_s ? record::Json(*p.release_rate_ci_s) : record::Json()},
                      {"whole_body_dose_mrem", p.whole_body_dose_mrem},
                      {"thyroid_dose_mrem", p.thyroid_dose_mrem}};
    if (p.step == 0) {
      // Moved before the comparison fields are added; j is empty of use after this, hence the
      // continue.
      outside.push_back(std::move(j));
      continue;
    }
    j["step"] = p.step;
    j["compared_with"] = p.compared_with;
    j["key_whole_body_dose_mrem"] = p.key_whole_body_dose_mrem;
    j["ratio"] = std::move(ratio);
    j["headline"] = p.headline;
    j["key_headline"] = p.key_headline;
    j["departs"] = p.departs;
    j["reasons"] = p.reasons;
    // Steps count from 1, so step 1 goes to by_step[0]. A step must not exceed the scenario's
    // number of steps, as the index is not checked here.
    by_step[static_cast<std::size_t>(p.step - 1)].push_back(p.id);
    projections.push_back(std::move(j));
  }
  record::Json timeline = record::Json::array();
  for (std::size_t i = 0; i < scenario.steps.size(); ++i) {
    // i + 1 turns the index back into the step number used by the projections. Each list is moved
    // out once and not read again.
    timeline.push_back({{"step", i + 1},
                        {"minute", scenario.steps[i].minute},
                        {"projections", std::move(by_step[i])}});
  }
  return {{"drill", scenario.name},
          {"factor", scenario.factor},
          {"projections", std::move(projections)},
          {"outside_the_time_line", std::move(outside)},
          {"timeline", std::move(timeline)},
          {"record_warnings", marking.warnings}};
}

}  // namespace tx::drill
