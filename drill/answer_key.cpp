// The answer key: each road of a step written as a case and run through the programs.
#include "drill/answer_key.h"

#include <cmath>
#include <cstdlib>

#include "case/case_plan.h"
#include "case/case_run.h"
#include "common/vocabulary.h"
#include "dose/dose_model.h"
#include "forms/forms_error.h"
#include "programs/basis/accident_table.h"
#include "programs/meteo/stability.h"
#include "summary/summary_record.h"
#include "summary/summary_words.h"

namespace tx::drill {
namespace {

constexpr float kMphToMetresPerSecond = 0.447f;
static_assert(kMixNuclideKeys == kMixNuclides);

// A TOML basic string.
std::string quoted(const std::string& s) {
  // A quote would end the TOML string and a backslash would start an escape, so both get a
  // backslash in front: a"b becomes "a\"b".
  std::string q = "\"";
  for (const char c : s) {
    if (c == '"' || c == '\\') {
      q += '\\';
    }
    q += c;
  }
  return q + "\"";
}

// The dispersion factors of a step at the release's height, by distance.
std::array<float, kDistances> dispersion(const Meteorology& m, ReleaseHeight height) {
  // The height selects three things together: the table, the stability class and the wind level,
  // 100 m for elevated and 10 m for ground. The class must be a letter from A to G, as it becomes
  // the row index directly.
  const bool elevated = height == ReleaseHeight::Elevated;
  const DispersionTable& table = elevated ? elevatedDispersionTable() : groundDispersionTable();
  const int row = (elevated ? m.elevated_class : m.ground_class) - 'A';
  const float wind = (elevated ? m.wind_speed_100m : m.wind_speed_10m) * kMphToMetresPerSecond;
  std::array<float, kDistances> d{};
  for (int i = 0; i < kDistances; ++i) {
    // A calm wind gives factors of 0 here instead of the fault that dose::dispersionFactor raises.
    // For ground class D at 10 mph, the wind is 4.47 m/s and the factor at 1 mile is 7.0E-5 /
    // 4.47, about 1.57E-5.
    d[static_cast<std::size_t>(i)] =
        wind > 0 ? table[static_cast<std::size_t>(row)][static_cast<std::size_t>(i)] / wind : 0;
  }
  return d;
}

// A road's answers as a case file, from the data sheet's readings.
class CaseWriter {
 public:
  // StepData counts steps from 1, hence the subtraction. The writer keeps references to the step
  // and the data, so both must outlive it.
  CaseWriter(const Scenario& scenario, const StepData& data, const std::string& name)
      : step_(scenario.steps[static_cast<std::size_t>(data.step - 1)]), data_(data) {
    text_ = "format = 1\nname = " + quoted(name) +
            "\n\n[start]\ndate = " + quoted(data.clock.date) +
            "\ntime = " + quoted(data.clock.time) +
            "\nmonitor = \"monochrome\"\nprinter = false\n\n[[step]]\n[step.met]\n";
    typed("wind_direction_100m", "tower.wind_direction_100m");
    typed("wind_direction_10m", "tower.wind_direction_10m");
    typed("wind_speed_100m", "tower.wind_speed_100m");
    typed("wind_speed_10m", "tower.wind_speed_10m");
    // Every tower method other than DeltaT is written as the sigma method, with the sigma readings
    // it needs.
    if (step_.met.tower == TowerMethod::DeltaT) {
      text_ += "stability_method = 2\n";
      typed("delta_t_100m", "tower.delta_t_100m");
      typed("delta_t_50m", "tower.delta_t_50m");
    } else {
      text_ += "stability_method = 3\n";
      typed("sigma_100m", "tower.sigma_100m");
      typed("sigma_10m", "tower.sigma_10m");
    }
    text_ += "[step.source]\n";
  }

  // The field answered with the reading's text as typed; false when the reading is missing
  // or refused.
  bool typed(const std::string& key, const std::string& field) {
    // A failed reading marks the whole case unusable for good, but writing goes on; keep() later
    // drops the case, so callers need not test each result.
    const Reading* r = data_.find(field);
    if (!r || r->refused || r->text.empty()) {
      usable_ = false;
      return false;
    }
    text_ += key + " = " + quoted(r->text) + "\n";
    return true;
  }

  // The text goes in as it stands, without quoting, and may hold several lines; the caller must
  // pass valid TOML.
  void line(const std::string& l) { text_ += l + "\n"; }

  void shutdownChoice() {
    line("shutdown_choice = \"" + std::to_string(data_.shutdown_choice) + "\"");
  }

  // This opens a TOML table of its own, and later keys would belong to it. Every plain
  // [step.source] key must therefore be written before this call.
  void mix() {
    line("[step.source.mix]");
    for (const char* k : kNuclideKeys) {
      typed(k, std::string("mix.") + k);
    }
  }

  // The duration dialogue of the projection, when the players know the duration.
  void duration() {
    // Without a known duration no table is written and the case remains usable.
    if (!step_.release.duration_h) {
      return;
    }
    const Reading* r = data_.find("release.duration");
    if (!r || r->refused) {
      usable_ = false;
      return;
    }
    // The reading only has to be present and not refused; the numbers come from the scenario. A
    // duration of 2.5 hours is written as 2 hours and 30 minutes.
    const float hours = std::floor(*step_.release.duration_h);
    line("[step.duration]\nhours = " + quoted(readingText(hours)) +
         "\nminutes = " + quoted(readingText((*step_.release.duration_h - hours) * 60.0f)));
  }

  bool usable() const { return usable_; }
  const std::string& text() const { return text_; }

 private:
  const Step& step_;
  const StepData& data_;
  std::string text_;
  bool usable_ = true;
};

// A candidate way of reaching the projection. StepRoads describes it, keep() adds the case name
// and text, and runRoad turns it into a KeyRoad.
struct Road {
  std::string method;
  SourceMethod source = SourceMethod::DesignBasis;
  int team = 0;  // the field team's number from 1; 0 for the other methods
  std::string slug;
  float mixture_dose_factor = 0;  // of the road's projection: to give the rate back
  std::string name{};             // of its case, set when it is kept
  std::string text{};
};

// Builds the cases for one step: first the roads its release source allows, then one for each
// field team.
class StepRoads {
 public:
  StepRoads(const Scenario& scenario, const StepData& data)
      : scenario_(scenario),
        data_(data),
        step_(scenario.steps[static_cast<std::size_t>(data.step - 1)]) {}

  std::vector<Road> roads() {
    const Release& r = step_.release;
    const bool elevated = r.height == ReleaseHeight::Elevated;
    switch (r.source) {
      case ReleaseSource::Rate:
      case ReleaseSource::Concentration:
        // An elevated release of either kind can be reached by four stack roads, while a ground
        // release has the one concentration road.
        if (elevated) {
          stack("stack monitor, channel A", SourceMethod::StackMonitorChannelA, "channel-a", 1);
          stack("stack monitor, channel B", SourceMethod::StackMonitorChannelB, "channel-b", 2);
          stack("stack air sample", SourceMethod::StackAirSample, "stack-sample", 3);
          stack("PASS", SourceMethod::Pass, "pass", 4);
        } else {
          ground(false);
        }
        break;
      case ReleaseSource::ManualMix:
        if (elevated) {
          stack("stack manual isotopic mix", SourceMethod::StackManualMix, "stack-mix", 3);
        } else {
          ground(true);
        }
        break;
      case ReleaseSource::DesignBasis:
        designBasis();
        break;
      case ReleaseSource::None:
        break;
    }
    for (std::size_t i = 0; i < step_.teams.size(); ++i) {
      team(i);
    }
    // The list is moved out, so roads() is meant to be called once per object; answerKey uses a
    // temporary for each step.
    return std::move(roads_);
  }

 private:
  std::string name(const std::string& slug) const {
    return scenario_.name + "-step" + std::to_string(data_.step) + "-" + slug;
  }

  // A road with a missing or refused reading is left out without a message, so a step's key holds
  // only roads the players' data can support.
  void keep(Road road, const CaseWriter& w) {
    if (w.usable()) {
      road.text = w.text();
      road.name = name(road.slug);
      roads_.push_back(std::move(road));
    }
  }

  // Locations 1 and 2 are the monitor channels, 3 is the stack sample and 4 is PASS. Location 3
  // serves both a total concentration and a manual mix, told apart by the release source.
  void stack(const std::string& method, SourceMethod source, const std::string& slug,
             int location) {
    CaseWriter w(scenario_, data_, name(slug));
    w.line("method = \"elevated\"\nstack_location = " + std::to_string(location));
    float k = dose::kMeasuredMixtureDoseFactor;
    if (location <= 2) {
      w.typed("monitor_value", std::string("stack.channel_") + (location == 1 ? "a" : "b"));
      w.typed("stack_flowrate", "stack.flow");
      w.typed("conversion_factor", "stack.conversion_factor");
      // Choice 0 drops the monitor road here, before mixtureDoseFactor would raise a subscript
      // fault on it.
      if (data_.shutdown_choice == 0) {
        return;
      }
      w.shutdownChoice();
      k = dose::mixtureDoseFactor(data_.shutdown_choice);
    } else if (location == 4) {
      w.typed("pass_value", "stack.pass");
      w.typed("stack_flowrate", "stack.flow");
    } else if (step_.release.source == ReleaseSource::ManualMix) {
      w.typed("stack_flowrate", "stack.flow");
      w.mix();
      // The mix weights each nuclide itself, so there is no single factor to divide by; 0 tells
      // runRoad to give no release rate back.
      k = 0;
    } else {
      w.typed("stack_air_concentration", "stack.concentration");
      w.typed("stack_flowrate", "stack.flow");
    }
    // The duration comes last because it opens its own table, after which no source key could
    // follow.
    w.duration();
    keep({.method = method, .source = source, .slug = slug, .mixture_dose_factor = k}, w);
  }

  void ground(bool mix) {
    const std::string slug = mix ? "ground-mix" : "ground-concentration";
    CaseWriter w(scenario_, data_, name(slug));
    w.line("method = \"ground\"");
    if (mix) {
      // The flow is written before the mix, whose table would otherwise take in the key.
      w.typed("release_flow_rate", "ground.flow");
      w.mix();
    } else {
      w.typed("total_air_concentration", "ground.concentration");
      w.typed("release_flow_rate", "ground.flow");
    }
    w.duration();
    keep({.method = mix ? "ground manual isotopic mix" : "ground total air concentration",
          .source = mix ? SourceMethod::GroundManualMix : SourceMethod::GroundConcentration,
          .slug = slug,
          .mixture_dose_factor = mix ? 0 : dose::kMeasuredMixtureDoseFactor},
         w);
  }

  // The case needs no release reading beyond the tower data: plant and accident define the source.
  // No duration is written, and answerKey takes it from the accident table. The mixture factor
  // stays 0, so no release rate is given back.
  void designBasis() {
    const Release& r = step_.release;
    CaseWriter w(scenario_, data_, name("design-basis"));
    w.line(std::string("method = \"design-basis\"\nplant = \"") +
           (r.design == PlantDesign::Pwr ? "P" : "B") + "\"\naccident = \"" + r.accident_key +
           "\"");
    keep({.method = "design basis", .source = SourceMethod::DesignBasis, .slug = "design-basis"},
         w);
  }

  void team(std::size_t index) {
    const Team& t = step_.teams[index];
    // Team readings are numbered from 1, so index 0 reads "team.1.distance" and the like.
    const std::string field = "team." + std::to_string(index + 1);
    const bool survey = t.method == TeamMethod::AreaSurvey;
    const std::string slug = "team" + std::to_string(index + 1);
    CaseWriter w(scenario_, data_, name(slug));
    w.line(std::string("method = \"field\"\nmonitoring_method = ") + (survey ? "2" : "1"));
    if (survey) {
      w.typed("distance", field + ".distance");
      w.typed("dose_rate", field + ".reading");
      w.shutdownChoice();
      // An unknown duration is simply omitted for an area survey, whereas the air sample below
      // always gets an exposure time, 2 hours by default.
      if (step_.release.duration_h) {
        w.typed("duration", "release.duration");
      }
    } else {
      w.typed("net_counts", field + ".reading");
      w.typed("efficiency", field + ".efficiency");
      w.shutdownChoice();
      w.typed("distance", field + ".distance");
      w.line("exposure_time = " +
             quoted(readingText(step_.release.duration_h.value_or(dose::kDefaultDurationH))));
    }
    w.line(std::string("release_type = ") +
           (step_.release.height == ReleaseHeight::Elevated ? "1" : "2"));
    // The offset changes only the label of the road, not the answers written in its case.
    const std::string where = t.offset_miles == 0 ? "" : ", off the centerline";
    // The factor is looked up only for a non-zero choice, since choice 0 would raise a subscript
    // fault.
    keep({.method = "field: " + t.name + (survey ? " (area survey" : " (air sample") + where + ")",
          .source = survey ? SourceMethod::FieldAreaSurvey : SourceMethod::FieldAirSample,
          .team = static_cast<int>(index + 1),
          .slug = slug,
          .mixture_dose_factor =
              data_.shutdown_choice ? dose::mixtureDoseFactor(data_.shutdown_choice) : 0},
         w);
  }

  const Scenario& scenario_;
  const StepData& data_;
  const Step& step_;
  std::vector<Road> roads_;
};

// The number `name` of the first record entry that has it.
std::optional<float> entryNumber(const cases::CaseRun& run, const std::string& name) {
  // Entries without a result or without numbers are passed over. The first match wins, so a later
  // entry with the same number name has no effect.
  for (const record::Json& e : run.entries) {
    const auto result = e.find("result");
    if (result == e.end()) {
      continue;
    }
    const auto numbers = result->find("numbers");
    if (numbers != result->end() && numbers->contains(name)) {
      return (*numbers)[name]["value"].get<float>();
    }
  }
  return std::nullopt;
}

// The road's identity and case text are filled in before anything can fail, so a failed road still
// appears in the key, with its reason in `failure`. Reading, running and the shown error message
// are checked in that order, and each failure ends the work.
KeyRoad runRoad(const Road& road, int step,
                const std::array<float, kDistances>& dispersion_factors) {
  KeyRoad k;
  k.step = step;
  k.method = road.method;
  k.name = road.name;
  k.source = road.source;
  k.team = road.team;
  k.case_text = road.text;
  const cases::CheckedCase checked = cases::readCase(road.text, road.name);
  if (checked.refused) {
    k.failure = "refused: " + checked.refused->field + " (" + checked.refused->range + ")";
    return k;
  }
  const cases::CaseRun run = cases::runCase(checked);
  if (!run.failure.empty()) {
    k.failure = run.failure;
    return k;
  }
  // An error message on the screen counts as a failure even when the run itself reports none.
  if (run.shown.contains("error.message")) {
    k.failure = run.shown["error.message"].get<std::string>();
    return k;
  }
  for (int i = 0; i < kDistances; ++i) {
    const std::size_t at = static_cast<std::size_t>(i);
    const std::string whole_body = numberAt(DoseNumber::WholeBodyDose, at);
    const std::string thyroid = numberAt(DoseNumber::ThyroidDose, at);
    // The text is what the first projection showed, or empty if it showed nothing; the mrem values
    // come from the record entries, or are 0 if absent.
    k.whole_body_dose[at] = run.shown.value("proj.1." + whole_body, std::string());
    k.thyroid_dose[at] = run.shown.value("proj.1." + thyroid, std::string());
    k.whole_body_dose_mrem[at] = entryNumber(run, whole_body).value_or(0.0f);
    k.thyroid_dose_mrem[at] = entryNumber(run, thyroid).value_or(0.0f);
  }
  // A forms error becomes the headline text, so the doses already read are kept.
  try {
    k.headline =
        forms::sheetWords(forms::projectionFromEntries(run.entries, road.name, std::nullopt))
            .headline;
  } catch (const forms::FormsError& e) {
    k.headline = std::string("no headline: ") + e.what();
  }
  // A field road's program records the source strength itself, so it is read from the record.
  // Other roads have it worked back from the whole-body rate, provided they have a mixture factor.
  if (road.team > 0) {
    k.release_rate_back_ci_s =
        entryNumber(run, numberName(ResultNumber::SourceStrength)).value_or(0.0f);
  } else if (road.mixture_dose_factor > 0) {
    // WB = D x Q x K at the distance where D is largest.
    std::size_t best = 0;
    // The nearest distance will not always do: elevated class E has factor 0 at 0.3 miles and its
    // largest at 5 miles. On a tie the nearer distance is kept.
    for (std::size_t i = 1; i < kDistances; ++i) {
      best = dispersion_factors[i] > dispersion_factors[best] ? i : best;
    }
    const float wb = entryNumber(run, numberAt(DoseNumber::WholeBodyRate, best)).value_or(0.0f);
    // In a calm wind all factors are 0 and the rate is left unset. Otherwise, a factor of 2E-5 and
    // K of 316000 multiply to 6.32, so a whole-body rate of 12.64 gives back 2 Ci/s.
    if (dispersion_factors[best] > 0) {
      k.release_rate_back_ci_s = wb / (dispersion_factors[best] * road.mixture_dose_factor);
    }
  }
  return k;
}

}  // namespace

// For each step with a release, this sets the doses computed straight from the scenario's source
// beside the results of every usable road, in the order of `data`.
std::vector<KeyStep> answerKey(const Scenario& scenario, const std::vector<StepData>& data) {
  std::vector<KeyStep> key;
  for (const StepData& d : data) {
    const Step& step = scenario.steps[static_cast<std::size_t>(d.step - 1)];
    if (step.release.height == ReleaseHeight::None) {
      continue;
    }
    KeyStep k;
    k.step = d.step;
    // A design-basis step takes its duration from the accident table of its plant type, even if
    // the scenario gives one; other steps use the scenario's or the 2-hour default.
    if (step.release.source == ReleaseSource::DesignBasis) {
      const auto accidents = step.release.design == PlantDesign::Pwr ? pressurizedWaterAccidents()
                                                                     : boilingWaterAccidents();
      k.duration_h = accidentFor(accidents, step.release.accident_key)->release_duration_h;
    } else {
      k.duration_h = step.release.duration_h.value_or(dose::kDefaultDurationH);
    }
    const std::array<float, kDistances> factors = dispersion(step.met, step.release.height);
    for (std::size_t i = 0; i < kDistances; ++i) {
      // The true doses skip the programs: dispersion factor times source times hours. No mixture
      // factor is applied here, so the sources must already include it. In a calm wind these doses
      // are 0.
      k.true_whole_body_dose_mrem[i] = factors[i] * d.whole_body_source * k.duration_h;
      k.true_thyroid_dose_mrem[i] = factors[i] * d.thyroid_source * k.duration_h;
    }
    for (const Road& road : StepRoads(scenario, d).roads()) {
      k.roads.push_back(runRoad(road, d.step, factors));
    }
    key.push_back(std::move(k));
  }
  return key;
}

}  // namespace tx::drill
