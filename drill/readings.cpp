// Working the readings backwards from a scenario's release.
#include "drill/readings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "common/accepted_answers.h"
#include "common/vocabulary.h"
#include "dose/back_calculation.h"
#include "dose/dose_model.h"
#include "programs/basis/accident_table.h"
#include "programs/meteo/stability.h"

namespace tx::drill {
namespace {

// Applied to the 10 m wind in team(), because the turned-round back-calculation divides by a speed
// in metres per second while the tower speeds are in mph.
constexpr float kMphToMetresPerSecond = 0.447f;
constexpr float kMetresPerMile = 1609.0f;

// Readings well inside each class's range (A to G), the class bounds being those the
// meteorology screens use.
constexpr std::array<float, 7> kDeltaT100 = {-4.8f, -3.43f, -3.05f, -1.91f, 0.94f, 5.21f, 8.79f};
// These are the 50 m counterpart of the table above. Both run from A to G so that row() can index
// either one.
constexpr std::array<float, 7> kDeltaT50 = {-2.61f, -1.16f, -1.03f, -0.65f, 0.31f, 1.75f, 3.78f};
// The deviation falls as the classes go from A to G, opposite to the delta T tables. This one
// table serves both the 100 m and the 10 m reading.
constexpr std::array<float, 7> kSigma = {27.3f, 20.0f, 15.0f, 10.0f, 5.7f, 3.0f, 1.0f};

// The hours of the time-after-shutdown menu, choice 1 to 7.
constexpr std::array<float, 7> kShutdownHours = {0.0f, 1.5f, 2.5f, 3.5f, 4.5f, 6.5f, 12.5f};

// The plume's crosswind spread at the five distances (metres), as the off-centerline grid
// takes it.
constexpr std::array<float, kDistances> kSpreadMetres = {105.0f, 325.0f, 600.0f, 1250.0f, 2200.0f};

// The letter must be a capital from A to G, because the result indexes seven-entry tables: 'A'
// gives 0, 'D' gives 3, 'G' gives 6.
int row(char stability_class) {
  return stability_class - 'A';
}

// The menu choice whose hours lie closest to `hours` (the earlier one on a tie).
int closestShutdownChoice(float hours) {
  // Starts from the first entry and moves only to a strictly closer one. For 2 hours, 1.5 and 2.5
  // are both half an hour away, so 1.5 stays and the answer is choice 2.
  int best = 0;
  for (int i = 1; i < 7; ++i) {
    if (std::fabs(kShutdownHours[i] - hours) < std::fabs(kShutdownHours[best] - hours)) {
      best = i;
    }
  }
  // The menu counts from 1, which leaves 0 to mean that no shutdown time is known; source() and
  // team() both test for that.
  return best + 1;
}

std::string fixedText(float value) {
  return readingText(value);
}

// Builds the data sheet of one step. The constructor fills in the heading, make() adds the
// readings, and the source strengths gathered in data_ on the way are what the team readings are
// worked from.
class StepReadings {
 public:
  StepReadings(const Scenario& scenario, std::size_t index)
      : scenario_(scenario), index_(index), step_(scenario.steps[index]) {
    // Steps are numbered from 1 while the scenario's vector is indexed from 0.
    data_.step = static_cast<int>(index + 1);
    data_.minute = step_.minute;
    data_.clock = stepClock(scenario, step_.minute);
    data_.height = step_.release.height;
  }

  StepData make() {
    tower();
    // A step without a release still gets its tower readings, but no plant, release or team
    // readings.
    if (step_.release.height != ReleaseHeight::None) {
      // This must come before teams(), because team() reads the whole-body source strength and the
      // shutdown choice that source() leaves in data_.
      source();
      teams();
    }
    // The sheet is moved out, so make() is to be called once per object.
    return std::move(data_);
  }

 private:
  void add(std::string field, std::string label, std::string text, std::string unit,
           std::string note = "", bool refused = false) {
    data_.readings.push_back({std::move(field), std::move(label), std::move(text), std::move(unit),
                              std::move(note), refused});
  }

  // A reading checked against the bounds its screen takes.
  void checked(std::string field, std::string label, float value, std::string unit,
               const NumberBounds& bounds, const std::string& range) {
    const std::string text = readingText(value);
    // The bounds are tested on the unrounded value, not on the text. The finiteness test catches
    // the infinities and NaNs that a division by zero or the logarithm of zero in measured() can
    // give.
    const bool ok = std::isfinite(value) && bounds.accepts(value);
    // A reading outside its bounds is still listed, marked as refused and with the accepted range
    // as its note; an accepted one has an empty note.
    add(std::move(field), std::move(label), text, std::move(unit),
        ok ? "" : "the screen takes " + range, !ok);
  }

  void tower() {
    const Meteorology& m = step_.met;
    checked("tower.wind_direction_100m", "Wind direction from, 100 m", m.wind_direction_100m,
            "degrees", accepted::kWindDirectionDeg, "0 to 360");
    checked("tower.wind_speed_100m", "Wind speed, 100 m", m.wind_speed_100m, "mph",
            accepted::kWindSpeedMph, "0 to 100");
    checked("tower.wind_direction_10m", "Wind direction from, 10 m", m.wind_direction_10m,
            "degrees", accepted::kWindDirectionDeg, "0 to 360");
    checked("tower.wind_speed_10m", "Wind speed, 10 m", m.wind_speed_10m, "mph",
            accepted::kWindSpeedMph, "0 to 100");
    // The scenario's own tower readings, else readings well inside its classes.
    if (m.tower == TowerMethod::DeltaT) {
      // value_or() evaluates its argument even when the scenario gives a reading, so the class
      // letter must be valid in both cases. With no reading, class D gives -1.91 here.
      add("tower.delta_t_100m", "Delta T, 100 m - 10 m",
          fixedText(m.elevated_reading.value_or(deltaT100For(m.elevated_class))), "");
      add("tower.delta_t_50m", "Delta T, 50 m - 10 m",
          fixedText(m.ground_reading.value_or(deltaT50For(m.ground_class))), "");
    } else {
      add("tower.sigma_100m", "Wind direction deviation, 100 m",
          fixedText(m.elevated_reading.value_or(sigmaFor(m.elevated_class))), "degrees");
      add("tower.sigma_10m", "Wind direction deviation, 10 m",
          fixedText(m.ground_reading.value_or(sigmaFor(m.ground_class))), "degrees");
    }
  }

  // Returns the whole-body factor for the time after shutdown and, as a side effect, records the
  // menu choice. Without a time it returns 0 and sets no choice.
  float shutdownFactor() {
    if (!step_.release.hours_after_shutdown) {
      return 0;
    }
    data_.shutdown_choice = closestShutdownChoice(*step_.release.hours_after_shutdown);
    return dose::mixtureDoseFactor(data_.shutdown_choice);
  }

  void source() {
    const Release& r = step_.release;
    // Called for every kind of source, even those that don't use the factor, because the choice it
    // records decides the next test and whether team() can give a reading.
    const float k = shutdownFactor();
    if (data_.shutdown_choice > 0) {
      add("plant.time_after_shutdown", "Time since reactor shutdown",
          readingText(*r.hours_after_shutdown), "hours");
    }
    if (r.duration_h) {
      checked("release.duration", "Release duration", *r.duration_h, "hours",
              accepted::kReleaseDurationH, "0 to 10");
    }
    switch (r.source) {
      case ReleaseSource::Rate:
        // Here the factor depends on the shutdown time, so a rate given without one yields source
        // strengths of 0.
        measured(r.rate_ci_s, k);
        break;
      case ReleaseSource::Concentration:
        // The concentration and flow become a rate, which measured() divides by the same flow and
        // constant to get the concentration back. The factor is the fixed one for a measured
        // mixture, so the shutdown time does not alter these source strengths.
        measured(r.concentration_uci_cc * r.flow_cfm * dose::kConcentrationFlowToCiPerS,
                 dose::kMeasuredMixtureDoseFactor);
        break;
      case ReleaseSource::ManualMix:
        manualMix();
        break;
      case ReleaseSource::DesignBasis:
        designBasis();
        break;
      case ReleaseSource::None:
        break;
    }
  }

  // A release of Q curies per second whose whole-body factor is K.
  void measured(float q, float k) {
    const Release& r = step_.release;
    // Set for a measured release only; a manual mix or a design basis accident has source
    // strengths but no single release rate.
    data_.release_rate_ci_s = q;
    data_.whole_body_source = q * k;
    data_.thyroid_source = data_.whole_body_source * dose::kThyroidToWholeBody;
    const float flow = r.flow_cfm;
    // The inverse of Q = C x flow x constant. A flow of 0 gives a value that is not finite, which
    // checked() marks as refused.
    const float concentration = q / (flow * dose::kConcentrationFlowToCiPerS);
    if (r.height == ReleaseHeight::Ground) {
      add("ground.flow", "Release flow rate", readingText(flow), "cfm");
      checked("ground.concentration", "Total release air concentration", concentration, "uCi/cc",
              accepted::kGroundConcentrationUciCc, "more than 1E-20");
      // A ground release has no stack monitor, so the calibration, channel and PASS readings below
      // are for the stack only.
      return;
    }
    add("stack.flow", "Stack flow rate", readingText(flow), "cfm");
    checked("stack.conversion_factor", "Flowmeter calibration conversion factor",
            r.conversion_factor, "", accepted::kConversionFactor, "at most 400");
    // The monitor's calibration turned round: counts = Q x F / (factor x 1E-6).
    const float counts =
        q * dose::stackFlowCalibration(flow) / (r.conversion_factor * dose::kMonitorScale);
    // Both channels show the same counts, as they watch the same stack flow.
    for (const char* channel : {"a", "b"}) {
      // Subtracting 32 turns the ASCII letter into its capital for the label, while the field name
      // keeps the small letter. The cast is needed because the subtraction yields an int.
      checked(std::string("stack.channel_") + channel,
              std::string("Stack gas monitor, channel ") + static_cast<char>(channel[0] - 32),
              counts, "counts/s", accepted::kMonitorCountsPerS, "0 to 1E6");
    }
    checked("stack.concentration", "Stack air concentration (sample)", concentration, "uCi/cc",
            accepted::kStackConcentrationUciCc, "0 to 1E6");
    // PASS: C = 10^(v / 179 x 7) / 259, so v = log10(C x 259) x 179 / 7.
    const float pass = std::log10(concentration * 259.0f) * 179.0f / 7.0f;
    checked("stack.pass", "PASS reading", pass, "std. units", accepted::kPassReading, "0 to 255");
  }

  void manualMix() {
    const Release& r = step_.release;
    // The order must match kNuclideKeys and the scenario's mix, since one index picks the name,
    // the key and the concentration.
    static constexpr const char* kNames[kMixNuclides] = {
        "Kr 85",   "Kr 85m", "Kr 87", "Kr 88", "Xe 133", "Xe 133m", "Xe 135",
        "Xe 135m", "I 131",  "I 132", "I 133", "I 134",  "I 135"};
    const char* prefix = r.height == ReleaseHeight::Elevated ? "stack" : "ground";
    add(std::string(prefix) + ".flow",
        r.height == ReleaseHeight::Elevated ? "Stack flow rate" : "Release flow rate",
        readingText(r.flow_cfm), "cfm");
    dose::NuclideConcentrations c{};
    for (int i = 0; i < kMixNuclides; ++i) {
      c[static_cast<std::size_t>(i)] = r.mix_uci_cc[static_cast<std::size_t>(i)];
      add(std::string("mix.") + kNuclideKeys[i], kNames[i],
          readingText(c[static_cast<std::size_t>(i)]), "uCi/cc");
    }
    const dose::IsotopicSums sums = dose::isotopicSums(c);
    // The noble gases alone make the whole-body source and the iodines alone the thyroid source,
    // so the two have no fixed ratio here as they have in measured().
    data_.whole_body_source = sums.noble_gas_sum * dose::kConcentrationFlowToCiPerS * r.flow_cfm;
    data_.thyroid_source = sums.iodine_sum * dose::kConcentrationFlowToCiPerS * r.flow_cfm;
  }

  void designBasis() {
    const Release& r = step_.release;
    const bool pwr = r.design == PlantDesign::Pwr;
    // The accident key must be one that the chosen design's table holds, because the result is
    // dereferenced at once.
    const Accident& a =
        *accidentFor(pwr ? pressurizedWaterAccidents() : boilingWaterAccidents(), r.accident_key);
    add("plant.design", "Plant design", pwr ? "PWR" : "BWR", "");
    // The table's title may start with blanks, which are cut off before it becomes the note.
    add("plant.accident", "Accident in progress", std::string(1, r.accident_key), "",
        std::string(a.title).substr(std::string(a.title).find_first_not_of(' ')));
    // Both strengths come from the accident table's own factors and flow; the scenario's flow
    // plays no part.
    data_.whole_body_source = a.whole_body_factor * a.flow_rate_cfm;
    data_.thyroid_source = a.thyroid_factor * a.flow_rate_cfm;
  }

  void teams() {
    for (std::size_t i = 0; i < step_.teams.size(); ++i) {
      // Teams are numbered from 1 in the field names, so the first one's distance is
      // "team.1.distance".
      team(step_.teams[i], "team." + std::to_string(i + 1));
    }
  }

  void team(const Team& t, const std::string& field) {
    const bool survey = t.method == TeamMethod::AreaSurvey;
    // The side of the centerline is not told: an offset of -0.5 reads "0.5 mile off the
    // centerline".
    const std::string where =
        t.offset_miles == 0 ? "on the centerline"
                            : readingText(std::fabs(t.offset_miles)) + " mile off the centerline";
    checked(field + ".distance", t.name + ": distance from the plant (" + where + ")",
            t.distance_miles, "miles", accepted::kFieldDistanceMiles, "0 to 10");
    if (!survey) {
      add(field + ".efficiency", t.name + ": scaler efficiency", readingText(t.efficiency_pct),
          "%");
    }
    const std::string label = t.name + (survey ? ": dose rate" : ": air sample net counts");
    const std::string unit = survey ? "mR/h" : "counts/min";
    // A blank reading here is a proper answer, so it is not marked as refused. The test precedes
    // the wind test, so a team the plume has not reached gets this note even in a calm.
    if (!plumeArrived(scenario_, index_, t.distance_miles)) {
      add(field + ".reading", label, "", unit,
          "no reading above background: the plume has not arrived");
      return;
    }
    const float wind_m_s = step_.met.wind_speed_10m * kMphToMetresPerSecond;
    // The wind is a divisor below, so a calm must leave here. When the shutdown time is missing
    // too, the note names only the wind.
    if (wind_m_s <= 0 || data_.shutdown_choice == 0) {
      add(field + ".reading", label, "", unit,
          wind_m_s <= 0 ? "a calm 10 m wind: the field screens cannot back-calculate"
                        : "the time after shutdown is needed for a field reading",
          true);
      return;
    }
    // The back-calculation turned round: Q = (W x u) / (table x K), so W = S x table / u with
    // S = Q x K, the whole-body source strength.
    const float table =
        backCalculationValue(row(step_.met.ground_class), distanceClass(t.distance_miles));
    // The rate is proportional to the source strength and inverse to the wind: twice the wind
    // gives half the rate. The last factor lowers it for a team off the centerline.
    const float rate = data_.whole_body_source * table / wind_m_s *
                       offCenterlineFactor(t.distance_miles, t.offset_miles);
    if (survey) {
      checked(field + ".reading", label, rate, unit, accepted::kSurveyDoseRateMrH,
              "more than 1 mR/h");
      return;
    }
    // W = Cair x 1.67E6 and Cair = N x 7.5E-11 / E, so N = W / 1.67E6 x E / 7.5E-11.
    const float counts =
        rate / kConcentrationToWholeBodyRate * t.efficiency_pct / kCountsToConcentration;
    // As an example, a rate of 1.67 is an air concentration of 1E-6, and at 10 % efficiency that
    // makes 1E-6 x 10 / 7.5E-11, about 133,000 counts/min.
    checked(field + ".reading", label, counts, unit, accepted::kNetCountsCpm, "1E-20 to 1E20");
  }

  const Scenario& scenario_;
  std::size_t index_;
  const Step& step_;
  StepData data_;
};

}  // namespace

// Gives the first reading with this field name, or null when the step has none, as for a stack
// field in a ground release. The pointer looks into the readings vector, so it ends with the
// StepData or when that vector changes.
const Reading* StepData::find(const std::string& field) const {
  const auto it = std::find_if(readings.begin(), readings.end(),
                               [&](const Reading& r) { return r.field == field; });
  return it == readings.end() ? nullptr : &*it;
}

std::string readingText(float value) {
  char buf[32];
  const double v = value;
  // Whole numbers below ten million as their digits, others to five significant digits.
  if (std::floor(v) == v && std::fabs(v) < 1E7) {
    // 12 gives "12" rather than "12.000", and the limit keeps long digit strings out: 25,000,000
    // goes to the other branch and gives "2.5E+07".
    std::snprintf(buf, sizeof buf, "%.0f", v);
  } else {
    std::snprintf(buf, sizeof buf, "%.5G", v);
  }
  return buf;
}

float deltaT100For(char stability_class) {
  return kDeltaT100[static_cast<std::size_t>(row(stability_class))];
}
float deltaT50For(char stability_class) {
  return kDeltaT50[static_cast<std::size_t>(row(stability_class))];
}
float sigmaFor(char stability_class) {
  return kSigma[static_cast<std::size_t>(row(stability_class))];
}

// The fall-off across the plume is a bell curve, exp(-k²/2), with k the offset in spreads. At 1
// mile the spread is 325 m, so an offset of 0.2 mile (322 m) has k = 0.99 and a factor of about
// 0.61.
float offCenterlineFactor(float distance_miles, float offset_miles) {
  if (offset_miles == 0) {
    return 1;
  }
  // The spread between the five distances by straight lines, held at the ends.
  float spread = kSpreadMetres.front();
  // Each table distance already passed sets its spread, then the interval holding the distance
  // overrides it. For 3.5 miles, halfway from 2 to 5, 600 m is replaced by 600 + 0.5 x 650 = 925
  // m.
  for (int i = 0; i < kDistances; ++i) {
    if (distance_miles >= kDistanceMiles[i]) {
      spread = kSpreadMetres[i];
    }
    if (i > 0 && distance_miles > kDistanceMiles[i - 1] && distance_miles < kDistanceMiles[i]) {
      const float f =
          (distance_miles - kDistanceMiles[i - 1]) / (kDistanceMiles[i] - kDistanceMiles[i - 1]);
      spread = kSpreadMetres[i - 1] + f * (kSpreadMetres[i] - kSpreadMetres[i - 1]);
    }
  }
  // Only the square of k is used, so the sign of the offset does not matter.
  const float k = offset_miles * kMetresPerMile / spread;
  return std::pow(2.7183f, -0.5f * (k * k));
}

// Tells whether the plume has covered the distance by the start of step `index`, adding up wind
// travel since the release began.
bool plumeArrived(const Scenario& scenario, std::size_t index, float distance_miles) {
  const auto& steps = scenario.steps;
  if (steps[index].release.height == ReleaseHeight::None) {
    return false;
  }
  // Walks back to the first step of the unbroken release. A step without a release in between
  // starts the travel afresh.
  std::size_t began = index;
  while (began > 0 && steps[began - 1].release.height != ReleaseHeight::None) {
    --began;
  }
  double travelled = 0;
  // The step asked about is left out, so in the first step of a release the travel is 0 and no
  // team at a distance above 0 has been reached.
  for (std::size_t i = began; i < index; ++i) {
    const Meteorology& m = steps[i].met;
    const float mph =
        steps[i].release.height == ReleaseHeight::Elevated ? m.wind_speed_100m : m.wind_speed_10m;
    // The wind of each step counts until the next one starts, at the height of that step's
    // release: 10 mph for 30 minutes adds 5 miles, which reaches a team at exactly 5.
    travelled += mph * (steps[i + 1].minute - steps[i].minute) / 60.0;
  }
  return travelled >= distance_miles;
}

// Gives one sheet per step in the scenario's order, so step n is at index n - 1.
std::vector<StepData> drillData(const Scenario& scenario) {
  std::vector<StepData> out;
  for (std::size_t i = 0; i < scenario.steps.size(); ++i) {
    out.push_back(StepReadings(scenario, i).make());
  }
  return out;
}

}  // namespace tx::drill
