// Marking the players' projections against the answer key.
#include "drill/marking.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <optional>

#include "common/questions.h"
#include "common/vocabulary.h"
#include "forms/forms_error.h"
#include "summary/summary_record.h"
#include "summary/summary_words.h"

namespace tx::drill {
namespace {

constexpr int kLastStepMinutesAlone = 60;  // a one-step drill's time line
constexpr float kWindTolerance = 0.05f;    // a wind speed typed within 5 % is the tower's
constexpr float kWholeBodyGuideMrem = 1000;
constexpr float kThyroidGuideMrem = 5000;

// Whether a dose reaches a protective action guide at some distance.
bool exceedsAGuide(const std::array<float, kDistances>& whole_body,
                   const std::array<float, kDistances>& thyroid) {
  for (std::size_t i = 0; i < kDistances; ++i) {
    if (whole_body[i] >= kWholeBodyGuideMrem || thyroid[i] >= kThyroidGuideMrem) {
      return true;
    }
  }
  return false;
}

// The text of `key` in the object `j`, or "".
std::string textOf(const record::Json& j, const char* key) {
  const auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::optional<float> numberOf(const record::Json& numbers, const std::string& name) {
  const auto it = numbers.find(name);
  if (it == numbers.end() || !it->is_object()) {
    return std::nullopt;
  }
  const auto v = it->find("value");
  return v != it->end() && v->is_number() ? std::optional<float>(v->get<float>()) : std::nullopt;
}

// The typed value of the answer to `question`, or nothing.
std::optional<float> answered(const record::Json& entry, const QuestionName& question) {
  const auto answers = entry.find("answers");
  if (answers == entry.end() || !answers->is_array()) {
    return std::nullopt;
  }
  std::optional<float> value;
  for (const record::Json& a : *answers) {
    if (a.is_object() && question == textOf(a, "name")) {
      const auto v = a.find("value");
      value = v != a.end() && v->is_number() ? std::optional<float>(v->get<float>()) : value;
      if (!value) {
        try {
          value = std::stof(textOf(a, "typed"));
        } catch (const std::exception&) {
        }
      }
    }
  }
  return value;
}

// The typed answers whose names begin with `prefix` ("met.", "source."), as
// "wind_speed_100m 12, ...": the yes/no and menu answers of the road left out.
std::string typedAnswers(const record::Json& entry, const std::string& prefix) {
  std::string out;
  const auto answers = entry.find("answers");
  if (answers == entry.end() || !answers->is_array()) {
    return out;
  }
  for (const record::Json& a : *answers) {
    const std::string name = a.is_object() ? textOf(a, "name") : "";
    const auto value = a.is_object() ? a.find("value") : a.end();
    if (name.starts_with(prefix) && value != a.end() && value->is_number()) {
      out += (out.empty() ? "" : ", ") + name.substr(prefix.size()) + " " + textOf(a, "typed");
    }
  }
  return out;
}

// The run an entry id belongs to: the id less its count ("RUN-3" gives "RUN").
std::string runOf(const std::string& id) {
  return id.substr(0, id.rfind('-'));
}

// The class letter of a label (" A/EXTREMELY UNSTABLE"), or "".
std::string classLetter(const std::string& label) {
  const std::size_t at = label.find_first_not_of(' ');
  return at == std::string::npos ? std::string() : label.substr(at, 1);
}

// The step whose time the minute falls in: from its minute to the next step's; the last
// step lasts as long as the one before it. 0 outside the time line.
int stepAt(const Scenario& s, int minute) {
  const auto& steps = s.steps;
  const int last = steps.back().minute;
  const int end =
      last + (steps.size() > 1 ? last - steps[steps.size() - 2].minute : kLastStepMinutesAlone);
  if (minute < steps.front().minute || minute >= end) {
    return 0;
  }
  int step = 1;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (minute >= steps[i].minute) {
      step = static_cast<int>(i + 1);
    }
  }
  return step;
}

// "8.0× low", "37× high", "2.5E+06× low".
std::string factorWords(float ratio) {
  const double factor = ratio >= 1 ? ratio : 1 / static_cast<double>(ratio);
  const char* format = factor < 10     ? "%.1f\u00d7 %s"
                       : factor < 1000 ? "%.0f\u00d7 %s"
                                       : "%.1E\u00d7 %s";
  char buf[48];
  std::snprintf(buf, sizeof buf, format, factor, ratio >= 1 ? "high" : "low");
  return buf;
}

std::string milesWords(int i) {
  static constexpr const char* kWords[kDistances] = {"0.3 mile", "1 mile", "2 miles", "5 miles",
                                                     "10 miles"};
  return kWords[i];
}

class Marker {
 public:
  Marker(const Scenario& s, const std::vector<KeyStep>& key) : scenario_(s), key_(key) {}

  std::optional<MarkedProjection> mark(const record::RecordEntry& e) {
    const record::Json& entry = e.entry;
    const auto result = entry.find("result");
    if (result == entry.end() || !result->is_object()) {
      return std::nullopt;
    }
    // A field result leads to its run's next projection: its strength is that one's rate.
    const std::optional<ShownKind> kind = fromRecordText<ShownKind>(textOf(*result, "kind"));
    if (kind && isFieldResult(*kind)) {
      field_strength_[runOf(textOf(entry, "id"))] =
          numberOf(result->value("numbers", record::Json::object()),
                   numberName(ResultNumber::SourceStrength));
      return std::nullopt;
    }
    if (kind != ShownKind::Projection) {
      return std::nullopt;
    }
    MarkedProjection p;
    p.id = textOf(entry, "id");
    p.line = e.line;
    const auto clock = entry.find("operator_clock");
    const std::string date = clock != entry.end() ? textOf(*clock, "date") : "";
    const std::string time = clock != entry.end() ? textOf(*clock, "time") : "";
    p.made = date + " " + time;
    const auto release = entry.find("release");
    const bool has_release = release != entry.end() && release->is_object();
    p.method = has_release ? textOf(*release, "source_method") : "";
    p.height = has_release ? textOf(*release, "height") : "";
    p.method = p.method.empty() ? "not recorded" : p.method;
    p.meteorology = typedAnswers(entry, "met.");
    p.readings = typedAnswers(entry, "source.");
    const std::optional<SourceMethod> method = fromRecordText<SourceMethod>(p.method);
    if (has_release &&
        (method == SourceMethod::FieldAirSample || method == SourceMethod::FieldAreaSurvey)) {
      p.release_rate_ci_s = field_strength_[runOf(p.id)];
    } else if (has_release) {
      const record::Json term = release->value("source_term", record::Json::object());
      const auto q = term.find("release_rate_ci_s");
      const auto ground = term.find("ground_release_rate_ci_s");
      for (const auto& it : {q, ground}) {
        if (it != term.end() && it->is_number() && it->get<float>() != 0) {
          p.release_rate_ci_s = it->get<float>();
        }
      }
    }
    p.height = p.height.empty() ? "not recorded" : p.height;
    const auto met = entry.find("meteorology");
    if (met != entry.end() && met->is_object()) {
      p.elevated_class = classLetter(textOf(*met, "elevated_class"));
      p.ground_class = classLetter(textOf(*met, "ground_class"));
    }
    const record::Json numbers = result->value("numbers", record::Json::object());
    for (int i = 0; i < kDistances; ++i) {
      const auto at = static_cast<std::size_t>(i);
      p.whole_body_dose_mrem[at] =
          numberOf(numbers, numberAt(DoseNumber::WholeBodyDose, at)).value_or(0.0f);
      p.thyroid_dose_mrem[at] =
          numberOf(numbers, numberAt(DoseNumber::ThyroidDose, at)).value_or(0.0f);
    }
    // The headline rests on the projection's own entry alone.
    try {
      p.headline =
          forms::sheetWords(forms::projectionFromEntries({entry}, "record", std::nullopt)).headline;
    } catch (const forms::FormsError& error) {
      p.headline = std::string("no headline: ") + error.what();
    }
    const std::optional<int> minute = minutesAfterStart(scenario_, date, time);
    p.minute = minute.value_or(0);
    p.step = minute ? stepAt(scenario_, *minute) : 0;
    if (p.step > 0) {
      compare(p, entry);
    }
    return p;
  }

 private:
  const KeyStep* keyOf(int step) const {
    for (const KeyStep& k : key_) {
      if (k.step == step) {
        return &k;
      }
    }
    return nullptr;
  }

  // The key road of the players' method (for a field method, the team at the distance
  // they typed, else the nearest), or nothing: then the truth.
  const KeyRoad* roadOf(const KeyStep& k, const std::optional<SourceMethod>& method,
                        const std::optional<float>& distance) const {
    const KeyRoad* best = nullptr;
    float best_gap = 0;
    for (const KeyRoad& r : k.roads) {
      if (!method || r.source != *method || !r.failure.empty()) {
        continue;
      }
      if (r.team == 0) {
        return &r;
      }
      const Step& step = scenario_.steps[static_cast<std::size_t>(k.step - 1)];
      const float gap = std::fabs(step.teams[static_cast<std::size_t>(r.team - 1)].distance_miles -
                                  distance.value_or(0.0f));
      if (!best || gap < best_gap) {
        best = &r;
        best_gap = gap;
      }
    }
    return best;
  }

  void compare(MarkedProjection& p, const record::Json& entry) {
    const Step& step = scenario_.steps[static_cast<std::size_t>(p.step - 1)];
    const KeyStep* k = keyOf(p.step);
    if (!k) {
      p.compared_with = "no release in this step";
      p.departs = true;
      p.reasons.push_back("a projection made while the scenario has no release");
      return;
    }
    const std::optional<SourceMethod> method = fromRecordText<SourceMethod>(p.method);
    const bool field =
        method == SourceMethod::FieldAreaSurvey || method == SourceMethod::FieldAirSample;
    const std::optional<float> distance = answered(entry, "source.distance");
    const KeyRoad* road = roadOf(*k, method, distance);
    p.compared_with = road ? road->method : "the scenario's truth";
    p.key_headline = road ? road->headline : "";
    p.key_whole_body_dose_mrem = road ? road->whole_body_dose_mrem : k->true_whole_body_dose_mrem;
    // The distance furthest off the key by a factor names the departure; a dose of 0 where
    // the key has one departs too, and is named only when nothing else does.
    int worst = -1;
    int zero = -1;
    float worst_gap = 1;
    for (int i = 0; i < kDistances; ++i) {
      const auto at = static_cast<std::size_t>(i);
      const float key_dose = p.key_whole_body_dose_mrem[at];
      if (key_dose == 0) {
        continue;
      }
      const float ratio = p.whole_body_dose_mrem[at] / key_dose;
      p.ratio[at] = ratio;
      if (ratio <= 0) {
        zero = zero < 0 ? i : zero;
        continue;
      }
      const float gap = std::max(ratio, 1 / ratio);
      if (gap > worst_gap) {
        worst_gap = gap;
        worst = i;
      }
    }
    std::string off;
    if (worst >= 0 && worst_gap > scenario_.factor) {
      off = "doses at " + milesWords(worst) + " " +
            factorWords(*p.ratio[static_cast<std::size_t>(worst)]);
    } else if (zero >= 0) {
      char buf[96];
      std::snprintf(
          buf, sizeof buf, "no dose at %s, where the key gives %.2E mrem", milesWords(zero).c_str(),
          static_cast<double>(p.key_whole_body_dose_mrem[static_cast<std::size_t>(zero)]));
      off = buf;
    }
    const bool beyond = !off.empty();
    // Why, as far as the record tells: the class or wind of the release's height, the
    // height itself, a field reading before the plume reached its team.
    const bool elevated = step.release.height == ReleaseHeight::Elevated;
    const std::string truth_class(1, elevated ? step.met.elevated_class : step.met.ground_class);
    const std::string taken_class = elevated ? p.elevated_class : p.ground_class;
    std::vector<std::string> why;
    const std::string height = elevated ? "elevated" : "ground";
    if (p.height != "not recorded" && p.height != height) {
      why.push_back("a " + p.height + " release taken, the scenario's is " + height);
    }
    if (!taken_class.empty() && taken_class != truth_class) {
      why.push_back("stability class " + taken_class + " taken, the scenario's tower gave " +
                    truth_class);
    }
    const std::optional<float> wind = answered(
        entry, elevated ? QuestionName("met.wind_speed_100m") : QuestionName("met.wind_speed_10m"));
    const float truth_wind = elevated ? step.met.wind_speed_100m : step.met.wind_speed_10m;
    if (wind && std::fabs(*wind - truth_wind) > kWindTolerance * truth_wind) {
      char buf[96];
      std::snprintf(buf, sizeof buf,
                    "wind speed %.3g mph taken, the scenario's tower gave %.3g mph",
                    static_cast<double>(*wind), static_cast<double>(truth_wind));
      why.push_back(buf);
    }
    const bool too_early =
        field && distance &&
        !plumeArrived(scenario_, static_cast<std::size_t>(p.step - 1), *distance);
    if (too_early) {
      why.push_back("field reading from a team before the plume arrived");
    }
    // The protective action: a guide reached in the key and not in the players' projection,
    // or the other way round.
    const bool key_exceeds =
        road ? exceedsAGuide(road->whole_body_dose_mrem, road->thyroid_dose_mrem)
             : exceedsAGuide(k->true_whole_body_dose_mrem, k->true_thyroid_dose_mrem);
    const bool players_exceed = exceedsAGuide(p.whole_body_dose_mrem, p.thyroid_dose_mrem);
    if (key_exceeds != players_exceed) {
      why.push_back(
          key_exceeds
              ? "the key reaches a protective action guide, the players' projection does not"
              : "the players' projection reaches a protective action guide, the key does not");
    }
    p.departs = beyond || too_early || key_exceeds != players_exceed;
    if (!p.departs) {
      return;
    }
    std::string reason;
    for (const std::string& w : why) {
      reason += (reason.empty() ? "" : "; ") + w;
    }
    if (beyond) {
      reason += (reason.empty() ? "" : ": ") + off;
    }
    p.reasons.push_back(reason);
  }

  const Scenario& scenario_;
  const std::vector<KeyStep>& key_;
  std::map<std::string, std::optional<float>> field_strength_;  // by run
};

}  // namespace

Marking markRecord(const Scenario& scenario, const std::vector<KeyStep>& key,
                   const record::RecordContents& record) {
  Marking m;
  m.warnings = record.warnings;
  Marker marker(scenario, key);
  for (const record::RecordEntry& e : record.entries) {
    if (std::optional<MarkedProjection> p = marker.mark(e)) {
      m.projections.push_back(std::move(*p));
    }
  }
  return m;
}

}  // namespace tx::drill
