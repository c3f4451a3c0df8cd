// Reading a projection for the summary sheet out of the record.
#include "summary/summary_record.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <vector>

#include "common/questions.h"
#include "common/text.h"
#include "common/vocabulary.h"
#include "dose/dispersion.h"
#include "dose/dose_model.h"
#include "dose/sensitivity.h"
#include "forms/forms_error.h"
#include "platform/core/faults.h"

namespace tx::forms {
namespace {

using record::Json;

// Cuts the id at its last dash, so "a-b-7" belongs to run "a-b"; an id without a dash is its own
// run. ProjectionEntries compares these runs to keep the entries of different writers apart.
std::string runOf(const std::string& id) {
  const auto dash = id.rfind('-');
  return dash == std::string::npos ? id : id.substr(0, dash);
}

// Points into j itself, so the result is good only while j lives unchanged. Anything that is not
// an object gives null, which lets lookups go through levels that may be absent.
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
  // Static because the function returns a reference that must outlive the call. It holds JSON
  // null, so the is_number() and is_string() tests fail on it and a further child() of it gives it
  // again; chains such as child(child(e, "a"), "b") need no checks in between.
  static const Json kNone;
  const Json* m = member(j, name);
  return m != nullptr ? *m : kNone;
}

// A missing member and one that is not a string both read as "", so callers cannot tell them from
// an empty text.
std::string textOf(const Json& j, const char* name) {
  const Json* m = member(j, name);
  return m != nullptr && m->is_string() ? m->get<std::string>() : "";
}

// A shown number of the result; a value written as null (not finite) reads as NaN.
std::optional<ShownValue> numberOf(const Json& entry, const std::string& name) {
  const Json& n = child(child(child(entry, "result"), "numbers"), name.c_str());
  // The shown text decides whether the number exists at all: without it the result is nothing,
  // even if a value is there.
  if (!child(n, "shown").is_string()) {
    return std::nullopt;
  }
  const Json& v = child(n, "value");
  ShownValue s;
  s.shown = child(n, "shown").get<std::string>();
  // NaN keeps the entry present but unusable as a number: callers that calculate test
  // std::isfinite first, and in fillBand it compares unequal to everything, so no band is given.
  s.value = v.is_number() ? v.get<double>() : std::numeric_limits<double>::quiet_NaN();
  return s;
}

std::string resultKind(const Json& entry) {
  return textOf(child(entry, "result"), "kind");
}

// The kind of the entry's result; nothing for a text of no kind.
std::optional<ShownKind> shownKindOf(const Json& entry) {
  return fromRecordText<ShownKind>(resultKind(entry));
}

// The source answers as the screens ask for them; others keep their own name.
struct ReadingLabel {
  QuestionName question;
  const char* label;
};
// Only the wording comes from this table; the order on the sheet is the order in which the answers
// were first given, kept by fillReadings.
constexpr ReadingLabel kReadingLabels[] = {
    {"source.monitor_value", "Monitor (counts/s)"},
    {"source.stack_flowrate", "Stack flow rate typed (cfm)"},
    {"source.conversion_factor", "Conversion factor"},
    {"source.stack_air_concentration", "Stack air concentration (uCi/cc)"},
    {"source.pass_value", "PASS reading (std. units)"},
    {"source.total_air_concentration", "Total air concentration (uCi/cc)"},
    {"source.release_flow_rate", "Release flow rate typed (cfm)"},
    {"source.distance", "Distance of the team (miles)"},
    {"source.dose_rate", "Dose rate measured (mR/h)"},
    {"source.duration", "Release duration typed (h)"},
    {"source.net_counts", "Air sample reading (net counts/min)"},
    {"source.efficiency", "Scaler efficiency (%)"},
    {"source.exposure_time", "Projected exposure time (h)"},
};

// A reading by its question's name: its own label, or a mix's nuclide as the mix screen
// names it ("source.mix.xe133m" gives "Xe 133m (uCi/cc)"), others as named.
std::string readingName(const std::string& question) {
  for (const ReadingLabel& reading : kReadingLabels) {
    if (reading.question == question) {
      return reading.label;
    }
  }
  std::size_t index = 0;
  // Stops at the matching nuclide, or at the size of the key list when there is none, which the
  // next test tells apart.
  while (index < std::size(kNuclideKeys) && QuestionName::nuclide(index) != question) {
    ++index;
  }
  if (index == std::size(kNuclideKeys)) {
    // Needs a name at least as long as "source.", since substr throws when asked to start past the
    // end. fillReadings passes only names with that prefix.
    return question.substr(std::string_view("source.").size());
  }
  std::string nuclide = kNuclideKeys[index];
  nuclide[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(nuclide[0])));
  // With "xe133m" the capital gives "Xe133m", the first digit is at 2, and the blank put there
  // gives "Xe 133m". A key without digits gets no blank.
  const std::size_t digits = nuclide.find_first_of("0123456789");
  if (digits != std::string::npos) {
    nuclide.insert(digits, " ");
  }
  return nuclide + " (uCi/cc)";
}

// The typed answers of the source questions that are readings: the last one of each name
// counts; yes/no keys and menu choices say how the readings were asked, not what they are.
void fillReadings(const Json& entry, SummaryProjection& p) {
  std::map<std::string, std::string> last;
  // The map sorts by name, so this list keeps the order of first appearance beside it. Answers
  // a=1, b=2, a=3 come out as a 3, then b 2: a corrected answer keeps its first place and shows
  // its last text.
  std::vector<std::string> order;
  const Json* answers = member(entry, "answers");
  if (answers == nullptr || !answers->is_array()) {
    return;
  }
  for (const Json& a : *answers) {
    const std::string name = textOf(a, "name");
    // rfind from position 0 can match only at the start, so this is a test for the prefix. The
    // value must be a number, but what is shown later is the typed text, not that value.
    if (name.rfind("source.", 0) != 0 || !child(a, "value").is_number()) {
      continue;
    }
    if (last.count(name) == 0) {
      order.push_back(name);
    }
    last[name] = textOf(a, "typed");
  }
  for (const std::string& name : order) {
    p.source_readings.push_back({readingName(name), trimmed(last[name])});
  }
}

// The record's word for one of the release's members, when it holds one.
template <typename Value>
std::optional<Value> releaseWord(const Json& release, const char* name) {
  return fromRecordText<Value>(textOf(release, name));
}

// Must run before sourceWords and fillBand, which both choose their course by the method set here.
void fillRelease(const Json& entry, SummaryProjection& p) {
  const Json& release = child(entry, "release");
  p.result_kind = releaseWord<ResultKind>(release, "result_kind");
  p.method = releaseWord<SourceMethod>(release, "source_method");
  p.duration_from = releaseWord<DurationSource>(release, "duration_from");
  p.iodine = releaseWord<IodineIndicator>(release, "iodine");
}

// The dose model's method for the record's source method at the release's height.
std::optional<dose::Method> modelMethod(SourceMethod m, bool elevated) {
  // Only the design basis needs the height to choose between two model methods. The two field
  // methods have no counterpart in the model and give nothing. There is no default case, so a
  // compiler can warn when a new source method is not handled.
  switch (m) {
    case SourceMethod::StackMonitorChannelA:
    case SourceMethod::StackMonitorChannelB:
      return dose::Method::StackMonitor;
    case SourceMethod::StackAirSample:
      return dose::Method::StackAirConcentration;
    case SourceMethod::Pass:
      return dose::Method::Pass;
    case SourceMethod::StackManualMix:
      return dose::Method::StackManualMix;
    case SourceMethod::GroundConcentration:
      return dose::Method::GroundConcentration;
    case SourceMethod::GroundManualMix:
      return dose::Method::GroundManualMix;
    case SourceMethod::DesignBasis:
      return elevated ? dose::Method::DesignBasisElevated : dose::Method::DesignBasisGround;
    case SourceMethod::FieldAirSample:
    case SourceMethod::FieldAreaSurvey:
      break;
  }
  return std::nullopt;
}

// The source term as the record kept it; nothing when a part is missing.
std::optional<dose::SourceTerm> recordedSourceTerm(const Json& release) {
  const Json& parts = child(release, "source_term");
  dose::SourceTerm source;
  for (const dose::SourceTermPart& part : dose::kSourceTermParts) {
    const Json& v = child(parts, part.name);
    // One missing part gives up the whole term; otherwise the model would run with that part at
    // its default and yield rates for a different release.
    if (!v.is_number()) {
      return std::nullopt;
    }
    // The table pairs each recorded name with a pointer to the struct's member, so a part added
    // there is read here without another change.
    source.*part.member = v.get<float>();
  }
  return source;
}

// The band of the entry, only when the model given the recorded source term gives the
// recorded rates again to the last bit: a band of another projection is never drawn.
void fillBand(const Json& e, SummaryProjection& p) {
  // Tested first so that field data gets its own reason, not the general one about a missing
  // source term.
  if (p.result_kind == ResultKind::FieldData) {
    p.band_missing_reason = "field monitoring rates are the team's, not the model's";
    return;
  }
  // Set in advance as the reason for the early return below; later failures replace it. It stays
  // in place when a band is found, so readers must go by p.band and not by whether this text is
  // empty.
  p.band_missing_reason = "the record does not hold the source term (an entry of an older format)";
  const Json& release = child(e, "release");
  const std::optional<dose::SourceTerm> source = recordedSourceTerm(release);
  const std::optional<dose::Method> method =
      p.method ? modelMethod(*p.method, p.elevated) : std::nullopt;
  const Json& wind =
      child(child(e, "meteorology"), p.elevated ? "elevated_wind_m_s" : "ground_wind_m_s");
  const Json& duration = child(release, "duration_h");
  if (!source || !method || !p.iodine || !wind.is_number() || !duration.is_number()) {
    return;
  }
  // A RunError from the model costs only the band: it becomes the reason in the catch below, and
  // the rest of the sheet is still made.
  try {
    dose::BandSource b;
    b.method = *method;
    b.source = *source;
    b.wind_m_s = wind.get<float>();
    // Uses the class label that fillMeteorology stored, so that must have run already.
    b.class_row = dose::classRow(p.stability_class);
    b.iodine_indicator = p.iodine == IodineIndicator::NoneInMix ? 0.0f : 1.0f;
    b.duration_h = duration.get<float>();
    // The table and the wind above are chosen by the same height; mixing the two would give rates
    // that do not match the record.
    const DispersionTable& table = p.elevated ? elevatedDispersionTable() : groundDispersionTable();
    const dose::ReleaseMeteorology met{table[static_cast<std::size_t>(b.class_row)], b.wind_m_s};
    const dose::Projection again =
        dose::finishResults(dose::doseRates(b.method, b.source, met), b.method, false,
                            b.iodine_indicator, b.duration_h);
    for (std::size_t i = 0; i < kSummaryDistances; ++i) {
      const DistanceResults& r = (*p.results)[i];
      // The recorded doubles are narrowed to float for an exact comparison with no tolerance. A
      // recorded rate that was null is NaN here, differs from everything, and so also withholds
      // the band. p.results must already be filled, as it is dereferenced without a test.
      if (again.whole_body_mrem_h[i] != static_cast<float>(r.whole_body_rate_mrem_h.value) ||
          again.thyroid_mrem_h[i] != static_cast<float>(r.thyroid_rate_mrem_h.value)) {
        p.band_missing_reason =
            "the model does not give the recorded rates again from the record's source term";
        return;
      }
    }
    p.band = dose::stabilityBand(b);
  } catch (const RunError&) {
    p.band_missing_reason = "the model cannot compute it from the record's source term";
  }
}

OffCenterlineGrid gridOf(const Json& entry) {
  OffCenterlineGrid g;
  for (std::size_t at = 0; at < std::size(kOffsetKeys); ++at) {
    std::array<ShownValue, kSummaryDistances> row;
    // A row is kept only when all five distances have a number. A dropped row takes its offset
    // label with it, so offsets_miles and doses_mrem stay the same length and share their index.
    // If ".25" lacks one dose, the row after "0" is the next complete one.
    bool whole = true;
    for (std::size_t d = 0; d < kSummaryDistances; ++d) {
      const auto v = numberOf(entry, gridNumberAt(at, d));
      whole = whole && v.has_value();
      if (v) {
        row[d] = *v;
      }
    }
    if (whole) {
      g.offsets_miles.push_back(kOffsetKeys[at]);
      g.doses_mrem.push_back(row);
    }
  }
  return g;
}

// The number of the last answer of a question, if any.
std::optional<float> answered(const Json& entry, const QuestionName& question) {
  // Overwritten by each later match, so a question answered twice counts with its last number, as
  // in fillReadings.
  std::optional<float> last;
  const Json& answers = child(entry, "answers");
  if (answers.is_array()) {
    for (const Json& a : answers) {
      if (question == textOf(a, "name") && child(a, "value").is_number()) {
        last = child(a, "value").get<float>();
      }
    }
  }
  return last;
}

// A number as a reader writes it: whole numbers with their thousands apart ("100,000"),
// others to four figures ("0.2", "1.234E-05").
std::string plainValue(double v) {
  char buf[40];
  // The limit keeps the cast to long long well in range, and larger whole numbers go to the
  // exponent form: 2e9 gives "2.000E+09". NaN and infinity also fall through to that form, as they
  // fail both range tests.
  if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e9) {
    std::string digits = std::to_string(static_cast<long long>(std::fabs(v)));
    // Works from the right so that earlier positions stay valid: "1234567" takes a comma at 4,
    // then at 1, giving "1,234,567". The sign is added afterwards so that it is not counted as a
    // digit.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
      digits.insert(static_cast<std::size_t>(at), ",");
    }
    return (v < 0 ? "-" : "") + digits;
  }
  if (std::fabs(v) >= 1e-3 && std::fabs(v) < 1e6) {
    // Four figures also hide the widening from float: 0.2f is about 0.200000003 as a double and
    // still prints "0.2".
    std::snprintf(buf, sizeof buf, "%.4g", v);
  } else {
    std::snprintf(buf, sizeof buf, "%.3E", v);
  }
  return buf;
}

// The unit is appended as given, so callers include its leading blank. A missing value drops the
// unit and says so in words, which lets sourceWords build its sentences without testing each part.
std::string valueOr(std::optional<float> v, const char* unit) {
  return v ? plainValue(*v) + unit : std::string("(not recorded)");
}

// The source of the release in plain words, with every value the record holds of it.
std::string sourceWords(const Json& e, const Json* field, const SummaryProjection& p) {
  if (!p.method) {
    return "Source method not recorded (an entry written before the record kept it)";
  }
  const Json& release = child(e, "release");
  const Json& term = child(release, "source_term");
  const auto part = [&](const char* name) -> std::optional<float> {
    const Json& v = child(term, name);
    return v.is_number() ? std::optional<float>(v.get<float>()) : std::nullopt;
  };
  // Reads from the field result that came before the projection, not from the projection's own
  // entry. No such result, a missing number and one that is not finite all end as "(not recorded)"
  // through valueOr.
  const auto fieldNumber = [&](ResultNumber number) -> std::optional<float> {
    if (field == nullptr) {
      return std::nullopt;
    }
    const auto v = numberOf(*field, numberName(number));
    return v && std::isfinite(v->value) ? std::optional<float>(static_cast<float>(v->value))
                                        : std::nullopt;
  };
  const std::string height = p.elevated ? "elevated" : "ground";
  const std::string taken_as = p.elevated ? "an elevated release" : "a ground release";
  const std::string flow = valueOr(part("flow_rate_cfm"), " cfm");
  // The amount is the recorded flow in both cases; the answers only decide the note. With 5000
  // recorded it reads "5,000 cfm" if the flow question for this height was answered, else "5,000
  // cfm (sum of the fans running)".
  const std::string flow_typed = answered(e, p.elevated ? QuestionName("source.stack_flowrate")
                                                        : QuestionName("source.release_flow_rate"))
                                     ? flow
                                     : flow + " (sum of the fans running)";
  const std::string rate = " \u2192 " + valueOr(part("release_rate_ci_s"), " Ci/s");
  // Each listed method returns from its own case, so the empty text at the end is reached only by
  // a value outside the enumeration.
  switch (*p.method) {
    case SourceMethod::StackMonitorChannelA:
    case SourceMethod::StackMonitorChannelB:
      return std::string("Stack monitor channel ") +
             (*p.method == SourceMethod::StackMonitorChannelA ? "A" : "B") + ": " +
             valueOr(answered(e, "source.monitor_value"), " counts/s") + ", " + flow_typed +
             ", conversion factor " + valueOr(answered(e, "source.conversion_factor"), "") +
             ", mixture dose factor " + valueOr(part("mixture_dose_factor"), "") + rate;
    case SourceMethod::StackAirSample:
      return "Stack air sample: " +
             valueOr(answered(e, "source.stack_air_concentration"), " uCi/cc") + ", " + flow_typed +
             rate;
    case SourceMethod::Pass:
      return "Post-accident sampling (PASS): reading " +
             valueOr(answered(e, "source.pass_value"), " (std. units)") + ", " + flow_typed + rate;
    case SourceMethod::StackManualMix:
    case SourceMethod::GroundManualMix:
      return "Manual isotopic mix of the " + height + " release (13 nuclides as typed, uCi/cc), " +
             (*p.method == SourceMethod::StackManualMix ? flow_typed : flow);
    case SourceMethod::GroundConcentration:
      return "Ground release: total air concentration " +
             valueOr(answered(e, "source.total_air_concentration"), " uCi/cc") + ", " + flow +
             " \u2192 " + valueOr(part("ground_release_rate_ci_s"), " Ci/s");
    case SourceMethod::DesignBasis: {
      const std::string accident = textOf(release, "accident");
      return (accident.empty() ? std::string("Accident not recorded") : accident) +
             " (design basis), " + height + " release, " + flow;
    }
    case SourceMethod::FieldAreaSurvey:
      return "Area survey: " + valueOr(fieldNumber(ResultNumber::DoseRate), " mR/h") + " at " +
             valueOr(fieldNumber(ResultNumber::Distance), " miles") + ", taken as " + taken_as +
             " \u2192 " + valueOr(fieldNumber(ResultNumber::SourceStrength), " Ci/s") +
             " back-calculated";
    case SourceMethod::FieldAirSample:
      return "Air sample: " + valueOr(fieldNumber(ResultNumber::NetCounts), " net counts/min") +
             " at " + valueOr(fieldNumber(ResultNumber::Efficiency), " % efficiency") + ", " +
             valueOr(fieldNumber(ResultNumber::Distance), " miles") + ", taken as " + taken_as +
             " \u2192 " + valueOr(fieldNumber(ResultNumber::SourceStrength), " Ci/s") +
             " back-calculated";
  }
  return "";
}

// The thirty numbers of the result table; throws naming the first one missing.
std::array<DistanceResults, kSummaryDistances> resultTable(const Json& e,
                                                           const std::string& where) {
  std::array<DistanceResults, kSummaryDistances> results;
  // Gathered over the whole table before throwing, so the message can say whether more than the
  // first number is missing.
  std::vector<std::string> missing;
  for (std::size_t i = 0; i < kSummaryDistances; ++i) {
    // Pairs each number's name with the place it goes, so one loop fills the six fields of a
    // distance. The pointers lead into the local results and are used only within this pass.
    const std::pair<DoseNumber, ShownValue*> fields[] = {
        {DoseNumber::WholeBodyRate, &results[i].whole_body_rate_mrem_h},
        {DoseNumber::WholeBodyDose, &results[i].whole_body_dose_mrem},
        {DoseNumber::WholeBodyHours, &results[i].whole_body_hours},
        {DoseNumber::ThyroidRate, &results[i].thyroid_rate_mrem_h},
        {DoseNumber::ThyroidDose, &results[i].thyroid_dose_mrem},
        {DoseNumber::ThyroidHours, &results[i].thyroid_hours}};
    for (const auto& [number, field] : fields) {
      const std::string name = numberAt(number, i);
      if (const auto v = numberOf(e, name)) {
        *field = *v;
      } else {
        missing.push_back(name);
      }
    }
  }
  if (!missing.empty()) {
    throw FormsError(where + " lacks its result " + missing.front() +
                     (missing.size() > 1 ? " and more" : ""));
  }
  return results;
}

void fillMeteorology(const Json& e, SummaryProjection& p) {
  // A missing number becomes "", which the sheet's texts use for not known; unlike the result
  // table, it does not stop the projection.
  const auto shown = [&](ResultNumber number) {
    const auto v = numberOf(e, numberName(number));
    return v ? trimmed(v->shown) : std::string();
  };
  const Json& texts = child(child(e, "result"), "texts");
  p.wind_from_deg = shown(ResultNumber::WindFrom);
  p.wind_to_deg = shown(ResultNumber::WindTo);
  p.wind_speed_mph = shown(ResultNumber::WindSpeed);
  p.duration_h = shown(ResultNumber::Duration);
  // The numeric direction is kept only when finite and from 0 to 360, both ends included.
  // Otherwise it stays unset while the shown text above is kept as it was.
  if (const auto from = numberOf(e, numberName(ResultNumber::WindFrom));
      from && std::isfinite(from->value) && from->value >= 0 && from->value <= 360) {
    p.wind_from_value_deg = from->value;
  }
  // Kept with its padding, unlike the texts below, and handed to dose::classRow in that form by
  // fillBand.
  p.stability_class = textOf(texts, "class");
  p.affected_sector = trimmed(textOf(texts, "sector"));
  p.flow_rate_cfm = trimmed(textOf(texts, "flow"));
}

}  // namespace

// With an id, that entry is looked for; without one, each projection added replaces the one
// before, so the last one stands.
ProjectionEntries::ProjectionEntries(std::optional<std::string> id) : id_(std::move(id)) {}

// Entries must come in the order of the record: a field result counts for a projection only if
// added before it, and off-centerline grids only if added after it. The function holds at most one
// chosen entry, at the front of entries_, followed by its grids.
void ProjectionEntries::add(Json entry) {
  const std::string id = textOf(entry, "id");
  const std::string run = runOf(id);
  const std::optional<ShownKind> kind = shownKindOf(entry);
  // Remembers the latest field result of each run, as the chosen entry is not known yet. Once an
  // entry asked for by id has been found, later field results can no longer belong to it and are
  // not stored.
  if (kind && isFieldResult(*kind) && (!id_ || run == runOf(*id_)) && !chosen_done_) {
    last_field_[run] = std::move(entry);
    return;
  }
  // With an id the kind is not looked at here; projection() checks it and names the kind it found.
  const bool chosen = id_ ? id == *id_ : kind == ShownKind::Projection;
  if (chosen) {
    const auto field = last_field_.find(run);
    // Drops an earlier choice together with its grids, so that grids of one projection never stand
    // beside the results of another.
    entries_.clear();
    entries_.push_back(std::move(entry));
    // A copy, so a later field result of the same run does not change the one that goes with this
    // choice. It is cleared when the run has none, or the one of an earlier choice would remain.
    field_ = field != last_field_.end() ? std::optional<Json>(field->second) : std::nullopt;
    open_ = true;
    chosen_done_ = id_.has_value();
    return;
  }
  // Only the chosen entry's run speaks of it: another writer's entries in between are
  // passed over, and its own next result of another kind or road closes it.
  if (!open_ || run != runOf(textOf(entries_.front(), "id"))) {
    return;
  }
  // The roads are compared as JSON values, so two entries that both lack one count as equal.
  if (kind && isOffCenterline(*kind) && child(entry, "road") == child(entries_.front(), "road")) {
    entries_.push_back(std::move(entry));
  } else {
    // Stays closed until another entry is chosen; a grid that comes after the break is not taken,
    // even if its road matches.
    open_ = false;
  }
}

SummaryProjection ProjectionEntries::projection(const std::string& record_name) const {
  if (entries_.empty()) {
    throw FormsError(id_ ? record_name + " holds no entry " + *id_
                         : record_name + " holds no projection");
  }
  const Json& e = entries_.front();
  const std::string entry_id = textOf(e, "id");
  const std::string where = "the entry " + entry_id + " of " + record_name;
  if (shownKindOf(e) != ShownKind::Projection) {
    throw FormsError(where + " is no projection but " +
                     (resultKind(e).empty() ? std::string("an unknown result") : resultKind(e)));
  }
  SummaryProjection p;
  p.record_id = entry_id;
  p.version = textOf(e, "version");
  p.date = textOf(child(e, "operator_clock"), "date");
  // Keeps the first five characters, so "14:20:37" becomes "14:20"; a shorter or empty time is
  // left whole.
  p.time = textOf(child(e, "operator_clock"), "time").substr(0, 5);
  // Only the text "ground" makes a ground release; a missing height counts as elevated.
  p.elevated = textOf(child(child(e, "result"), "texts"), "height") != "ground";
  // The order of these calls matters: sourceWords needs the method from fillRelease, and fillBand
  // needs the results, the stability class, the method and the iodine word. An incomplete result
  // table throws here, before the rest is read.
  p.results = resultTable(e, where);
  fillMeteorology(e, p);
  fillReadings(e, p);
  fillRelease(e, p);
  p.source_words = sourceWords(e, field_ ? &*field_ : nullptr, p);
  fillBand(e, p);
  // Starts at 1 because the projection itself is at 0; add() lets only off-centerline results in
  // after it. If two are for the same organ, the later one replaces the earlier.
  for (std::size_t i = 1; i < entries_.size(); ++i) {
    const Json& g = entries_[i];
    (shownKindOf(g) == ShownKind::OffCenterlineWholeBody ? p.whole_body_grid : p.thyroid_grid) =
        gridOf(g);
  }
  return p;
}

// Passes the entries on in the order given, which add() relies on. Each is copied, so the caller's
// list is unchanged. It throws FormsError when nothing fits the id, or when there is no projection
// at all.
SummaryProjection projectionFromEntries(const std::vector<Json>& entries,
                                        const std::string& record_name,
                                        const std::optional<std::string>& id) {
  ProjectionEntries chosen(id);
  for (const Json& e : entries) {
    chosen.add(e);
  }
  return chosen.projection(record_name);
}

}  // namespace tx::forms
