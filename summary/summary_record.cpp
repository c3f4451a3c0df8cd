// Reading a projection for the summary sheet out of the record.
#include "summary/summary_record.h"

#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "common/text.h"
#include "dose/dispersion.h"
#include "dose/dose_model.h"
#include "dose/sensitivity.h"
#include "forms/forms_error.h"
#include "platform/core/faults.h"
#include "programs/basis/accident_table.h"
#include "programs/proj/common_dose.h"

namespace tx::forms {
namespace {

using record::Json;

constexpr const char* kDistanceNames[kSummaryDistances] = {"0.3mi", "1mi", "2mi", "5mi", "10mi"};
constexpr const char* kOffsetNames[] = {"0",    "0.25", "0.5",  "0.75", "1",    "1.25", "1.5",
                                        "1.75", "2",    "2.25", "2.5",  "2.75", "3"};

// The source answers as the sheet names them; others keep their own name.
const std::map<std::string, std::string> kReadingLabels = {
    {"source.plant", "Plant design"},
    {"source.accident", "Accident (menu key)"},
    {"source.monitor_value", "Monitor (counts/s)"},
    {"source.stack_flowrate", "Stack flow rate typed (cfm)"},
    {"source.conversion_factor", "Conversion factor"},
    {"source.shutdown_choice", "Time after shutdown (choice)"},
    {"source.stack_air_concentration", "Stack air concentration (uCi/cc)"},
    {"source.pass_value", "PASS reading (std. units)"},
    {"source.total_air_concentration", "Total air concentration (uCi/cc)"},
    {"source.release_flow_rate", "Release flow rate typed (cfm)"},
};

std::string runOf(const std::string& id) {
  const auto dash = id.rfind('-');
  return dash == std::string::npos ? id : id.substr(0, dash);
}

const Json* member(const Json& j, const char* name) {
  if (!j.is_object()) {
    return nullptr;
  }
  const auto it = j.find(name);
  return it == j.end() ? nullptr : &*it;
}

// The member, or null when there is none (a const JSON's operator[] may not be asked for a
// member that is missing).
const Json& child(const Json& j, const char* name) {
  static const Json kNone;
  const Json* m = member(j, name);
  return m != nullptr ? *m : kNone;
}

std::string textOf(const Json& j, const char* name) {
  const Json* m = member(j, name);
  return m != nullptr && m->is_string() ? m->get<std::string>() : "";
}

// A shown number of the result; a value written as null (not finite) reads as NaN.
std::optional<ShownValue> numberOf(const Json& entry, const std::string& name) {
  const Json& n = child(child(child(entry, "result"), "numbers"), name.c_str());
  if (!child(n, "shown").is_string()) {
    return std::nullopt;
  }
  const Json& v = child(n, "value");
  ShownValue s;
  s.shown = child(n, "shown").get<std::string>();
  s.value = v.is_number() ? v.get<double>() : std::numeric_limits<double>::quiet_NaN();
  return s;
}

std::string resultKind(const Json& entry) {
  return textOf(child(entry, "result"), "kind");
}

const char* methodOf(const std::map<std::string, std::string>& answers, const std::string& title) {
  if (title.find("DESIGN BASIS") != std::string::npos) {
    return "design basis";
  }
  if (title.find("FIELD DATA") != std::string::npos) {
    return "field monitoring";
  }
  const auto location = answers.find("source.stack_location");
  if (answers.count("source.mix.kr85") != 0) {
    return "manual isotopic mix";
  }
  if (location != answers.end()) {
    static const std::map<std::string, const char*> kLocations = {
        {"1", "stack monitor, channel A"},
        {"2", "stack monitor, channel B"},
        {"3", "stack air sample"},
        {"4", "post-accident sampling (PASS)"}};
    const auto it = kLocations.find(location->second);
    return it != kLocations.end() ? it->second : "stack";
  }
  if (answers.count("source.total_air_concentration") != 0) {
    return "ground, total air concentration";
  }
  return "";
}

void fillAnswers(const Json& entry, SummaryProjection& p) {
  std::map<std::string, std::string> last;  // the last answer of each name counts
  std::vector<std::string> order;
  const Json* answers = member(entry, "answers");
  if (answers != nullptr && answers->is_array()) {
    for (const Json& a : *answers) {
      const std::string name = textOf(a, "name");
      if (name.rfind("source.", 0) != 0) {
        continue;
      }
      if (last.count(name) == 0) {
        order.push_back(name);
      }
      last[name] = textOf(a, "typed");
    }
  }
  p.source_method = methodOf(last, textOf(child(entry, "result"), "title"));
  for (const std::string& name : order) {
    const std::string& typed = last[name];
    // Yes/no answers and menus say how the readings were asked, not what they are.
    if (typed == "Y" || typed == "N" || name == "source.method" ||
        name == "source.stack_location" || name == "source.design_basis") {
      continue;
    }
    const auto label = kReadingLabels.find(name);
    std::string shown_name = label != kReadingLabels.end() ? label->second : name.substr(7);
    p.source_readings.push_back({shown_name, trimmed(typed)});
  }
}

struct Answered {
  std::string typed;
  std::optional<float> value;
};

// The last answer of each source question.
std::map<std::string, Answered> sourceAnswers(const Json& entry) {
  std::map<std::string, Answered> last;
  const Json& answers = child(entry, "answers");
  if (!answers.is_array()) {
    return last;
  }
  for (const Json& a : answers) {
    const std::string name = textOf(a, "name");
    if (name.rfind("source.", 0) == 0) {
      const Json& v = child(a, "value");
      last[name] = {textOf(a, "typed"),
                    v.is_number() ? std::optional<float>(v.get<float>()) : std::nullopt};
    }
  }
  return last;
}

// The source term the answers give, for the methods whose answers give it whole: the
// stack monitor, the stack air sample and PASS with a typed flow, the ground total
// concentration, the design-basis accidents and the manual mixes.
std::optional<dose::BandSource> bandSourceOf(const std::map<std::string, Answered>& a,
                                             bool elevated, const std::string& title) {
  const auto value = [&](const char* name) -> std::optional<float> {
    const auto it = a.find(name);
    return it == a.end() ? std::nullopt : it->second.value;
  };
  const auto typed = [&](const char* name) {
    const auto it = a.find(name);
    return it == a.end() ? std::string() : it->second.typed;
  };
  dose::BandSource b;
  b.iodine_indicator = 1;
  if (title.find("DESIGN BASIS") != std::string::npos) {
    const std::string plant = typed("source.plant");
    const std::string key = typed("source.accident");
    if (key.size() != 1 || (plant != "B" && plant != "P")) {
      return std::nullopt;
    }
    const Accident* accident =
        accidentFor(plant == "B" ? boilingWaterAccidents() : pressurizedWaterAccidents(), key[0]);
    if (accident == nullptr) {
      return std::nullopt;
    }
    Common common;
    storeReleaseData(*accident, common);
    b.source = dose::sourceTermOf(common);
    b.method = elevated ? dose::Method::DesignBasisElevated : dose::Method::DesignBasisGround;
    b.duration_h = common.release_duration_h;
    return b;
  }
  if (a.count("source.mix.kr85") != 0) {
    static constexpr const char* kMix[dose::kNuclides] = {
        "source.mix.kr85",  "source.mix.kr85m",  "source.mix.kr87",  "source.mix.kr88",
        "source.mix.xe133", "source.mix.xe133m", "source.mix.xe135", "source.mix.xe135m",
        "source.mix.i131",  "source.mix.i132",   "source.mix.i133",  "source.mix.i134",
        "source.mix.i135"};
    dose::NuclideConcentrations c{};
    for (std::size_t i = 0; i < c.size(); ++i) {
      const auto v = value(kMix[i]);
      if (!v) {
        return std::nullopt;
      }
      c[i] = *v;
    }
    const auto flow = value(elevated ? "source.stack_flowrate" : "source.release_flow_rate");
    if (!flow) {
      return std::nullopt;
    }
    const dose::IsotopicSums sums = dose::isotopicSums(c);
    b.source.noble_gas_sum = sums.noble_gas_sum;
    b.source.iodine_sum = sums.iodine_sum;
    b.source.flow_rate_cfm = *flow;
    b.iodine_indicator = sums.iodine_indicator;
    b.method = elevated ? dose::Method::StackManualMix : dose::Method::GroundManualMix;
    return b;
  }
  if (!elevated) {
    const auto c = value("source.total_air_concentration");
    const auto flow = value("source.release_flow_rate");
    if (!c || !flow) {
      return std::nullopt;
    }
    b.source.ground_release_rate_ci_s = dose::concentrationReleaseRate(*c, *flow);
    b.source.mixture_dose_factor = dose::kMeasuredMixtureDoseFactor;
    b.source.flow_rate_cfm = *flow;
    b.method = dose::Method::GroundConcentration;
    return b;
  }
  const auto flow = value("source.stack_flowrate");  // a fan survey's sum is not recorded
  const std::string location = typed("source.stack_location");
  if (!flow) {
    return std::nullopt;
  }
  b.source.flow_rate_cfm = *flow;
  if (location == "1" || location == "2") {
    const auto counts = value("source.monitor_value");
    const auto factor = value("source.conversion_factor");
    const std::string choice = typed("source.shutdown_choice");
    if (!counts || !factor || choice.size() != 1 || choice[0] < '1' || choice[0] > '7') {
      return std::nullopt;
    }
    b.source.release_rate_ci_s = dose::monitorReleaseRate(*factor, *counts, *flow);
    b.source.mixture_dose_factor = dose::mixtureDoseFactor(choice[0] - '0');
    b.method = dose::Method::StackMonitor;
    return b;
  }
  const auto reading =
      value(location == "3" ? "source.stack_air_concentration" : "source.pass_value");
  if ((location != "3" && location != "4") || !reading) {
    return std::nullopt;
  }
  const float concentration = location == "3" ? *reading : dose::passConcentration(*reading);
  b.source.release_rate_ci_s = dose::concentrationReleaseRate(concentration, *flow);
  b.source.mixture_dose_factor = dose::kMeasuredMixtureDoseFactor;
  b.method = location == "3" ? dose::Method::StackAirConcentration : dose::Method::Pass;
  return b;
}

// The band of the entry, only when the model given the answers' source term gives the
// recorded rates again to the last bit: a band of another projection is never drawn.
void fillBand(const Json& e, SummaryProjection& p) {
  p.band_missing_reason =
      "the record's answers do not give the source term again (field data, a fan survey)";
  const std::string title = textOf(child(e, "result"), "title");
  if (title.find("FIELD DATA") != std::string::npos) {
    p.band_missing_reason = "field monitoring rates are the team's, not the model's";
    return;
  }
  try {
    std::optional<dose::BandSource> b = bandSourceOf(sourceAnswers(e), p.elevated, title);
    const Json& wind =
        child(child(e, "meteorology"), p.elevated ? "elevated_wind_m_s" : "ground_wind_m_s");
    const auto duration = numberOf(e, "duration");
    if (!b || !wind.is_number() || !duration) {
      return;
    }
    b->wind_m_s = wind.get<float>();
    b->class_row = dose::classRow(p.stability_class);
    if (b->duration_h == 0) {
      b->duration_h = static_cast<float>(duration->value);
    }
    const DispersionTable& table = p.elevated ? elevatedDispersionTable() : groundDispersionTable();
    const dose::ReleaseMeteorology met{table[static_cast<std::size_t>(b->class_row)], b->wind_m_s};
    const dose::Projection again =
        dose::finishResults(dose::doseRates(b->method, b->source, met), b->method, false,
                            b->iodine_indicator, b->duration_h);
    for (std::size_t i = 0; i < kSummaryDistances; ++i) {
      const DistanceResults& r = (*p.results)[i];
      if (again.whole_body_mrem_h[i] != static_cast<float>(r.whole_body_rate_mrem_h.value) ||
          again.thyroid_mrem_h[i] != static_cast<float>(r.thyroid_rate_mrem_h.value)) {
        p.band_missing_reason =
            "the model does not give the recorded rates again from the "
            "record's answers";
        return;
      }
    }
    p.band = dose::stabilityBand(*b);
  } catch (const RunError&) {
    p.band_missing_reason = "the model cannot compute it from the record's answers";
  }
}

OffCenterlineGrid gridOf(const Json& entry) {
  OffCenterlineGrid g;
  for (const char* offset : kOffsetNames) {
    std::array<ShownValue, kSummaryDistances> row;
    bool whole = true;
    for (std::size_t d = 0; d < kSummaryDistances; ++d) {
      const auto v = numberOf(entry, std::string("offset") + offset + "." + kDistanceNames[d]);
      whole = whole && v.has_value();
      if (v) {
        row[d] = *v;
      }
    }
    if (whole) {
      g.offsets_miles.push_back(offset);
      g.doses_mrem.push_back(row);
    }
  }
  return g;
}

}  // namespace

SummaryProjection projectionFromEntries(const std::vector<Json>& entries,
                                        const std::string& record_name,
                                        const std::optional<std::string>& id) {
  std::optional<std::size_t> chosen;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const bool match = id ? child(entries[i], "id") == *id : resultKind(entries[i]) == "projection";
    if (match) {
      chosen = i;
    }
  }
  if (!chosen) {
    throw FormsError(id ? record_name + " holds no entry " + *id
                        : record_name + " holds no projection");
  }
  const Json& e = entries[*chosen];
  const std::string entry_id = textOf(e, "id");
  if (resultKind(e) != "projection") {
    throw FormsError("the entry " + entry_id + " of " + record_name + " is no projection but " +
                     (resultKind(e).empty() ? std::string("an unknown result") : resultKind(e)));
  }

  SummaryProjection p;
  p.record_id = entry_id;
  p.version = textOf(e, "version");
  p.date = textOf(child(e, "operator_clock"), "date");
  p.time = textOf(child(e, "operator_clock"), "time").substr(0, 5);
  const Json& texts = child(child(e, "result"), "texts");
  p.elevated = textOf(texts, "height") != "ground";
  const std::string title = textOf(child(e, "result"), "title");
  p.kind = title.find("DESIGN BASIS") != std::string::npos ? "design basis"
           : title.find("FIELD DATA") != std::string::npos ? "field data"
                                                           : "plain";

  std::array<DistanceResults, kSummaryDistances> results;
  std::vector<std::string> missing;
  for (std::size_t i = 0; i < kSummaryDistances; ++i) {
    const std::string at = std::string(".") + kDistanceNames[i];
    const std::pair<const char*, ShownValue*> fields[] = {
        {"wb_rate", &results[i].whole_body_rate_mrem_h},
        {"wb_dose", &results[i].whole_body_dose_mrem},
        {"hours_wb", &results[i].whole_body_hours},
        {"thyroid_rate", &results[i].thyroid_rate_mrem_h},
        {"thyroid_dose", &results[i].thyroid_dose_mrem},
        {"hours_thyroid", &results[i].thyroid_hours}};
    for (const auto& [name, field] : fields) {
      if (const auto v = numberOf(e, name + at)) {
        *field = *v;
      } else {
        missing.push_back(name + at);
      }
    }
  }
  if (!missing.empty()) {
    throw FormsError("the entry " + entry_id + " of " + record_name + " lacks its result " +
                     missing.front() + (missing.size() > 1 ? " and more" : ""));
  }
  p.results = results;

  const auto shown = [&](const char* name) {
    const auto v = numberOf(e, name);
    return v ? trimmed(v->shown) : std::string();
  };
  p.wind_from_deg = shown("wind_from");
  p.wind_to_deg = shown("wind_to");
  p.wind_speed_mph = shown("wind_speed");
  p.duration_h = shown("duration");
  if (const auto from = numberOf(e, "wind_from");
      from && std::isfinite(from->value) && from->value >= 0 && from->value <= 360) {
    p.wind_from_value_deg = from->value;
  }
  p.stability_class = textOf(texts, "class");
  p.affected_sector = trimmed(textOf(texts, "sector"));
  p.flow_rate_cfm = trimmed(textOf(texts, "flow"));
  fillAnswers(e, p);
  fillBand(e, p);

  // The grids shown after it on the same road of the same run, up to the next result of
  // another kind.
  for (std::size_t i = *chosen + 1; i < entries.size(); ++i) {
    const Json& g = entries[i];
    const std::string kind = resultKind(g);
    if (runOf(textOf(g, "id")) != runOf(entry_id) || child(g, "road") != child(e, "road") ||
        kind.rfind("off-centerline", 0) != 0) {
      break;
    }
    (kind == "off-centerline-whole-body" ? p.whole_body_grid : p.thyroid_grid) = gridOf(g);
  }
  return p;
}

}  // namespace tx::forms
