// Reading a projection for the summary sheet out of the record.
#include "forms/summary_record.h"

#include <cmath>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "forms/forms_error.h"

namespace tx::forms {
namespace {

using Json = nlohmann::json;

// The order fixes the index of each distance in the results and in the grid rows: index 0 is
// "0.3mi", index 4 is "10mi". The text is also the tail of the record's keys, as in
// "wb_rate.0.3mi", so it must stay as the record spells it.
constexpr const char* kDistanceNames[kSummaryDistances] = {"0.3mi", "1mi", "2mi", "5mi", "10mi"};
// Spelled as in the record's keys: offset "0.25" at "1mi" is looked up as "offset0.25.1mi". The
// same text goes into the grid's offsets_miles.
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

// Cuts spaces, not tabs or carriage returns. "  12 " has its first other character at 2 and its
// last at 3, so substr(2, 2) gives "12". Empty or blank text is told apart first, because substr
// throws when its start is npos.
std::string trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  return first == std::string::npos ? "" : s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The part before the last dash is the run: "A-12-3" gives "A-12". An id without a dash is a run
// of its own.
std::string runOf(const std::string& id) {
  const auto dash = id.rfind('-');
  return dash == std::string::npos ? id : id.substr(0, dash);
}

// The pointer leads into `j`, so it holds only while `j` is alive and unchanged.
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
  // One shared null for every miss, so the reference returned outlives the call. A null is no
  // object, so calls can be nested: once one level is missing, each deeper one gives null too.
  static const Json kNone;
  const Json* m = member(j, name);
  return m != nullptr ? *m : kNone;
}

// A member that is no string also reads as "", so a caller cannot tell a wrong type from a missing
// member.
std::string textOf(const Json& j, const char* name) {
  const Json* m = member(j, name);
  return m != nullptr && m->is_string() ? m->get<std::string>() : "";
}

// A shown number of the result; a value written as null (not finite) reads as NaN.
std::optional<ShownValue> numberOf(const Json& entry, const std::string& name) {
  // Looks in result.numbers of the entry. The dots in a name such as "wb_rate.0.3mi" belong to one
  // key and are no path.
  const Json& n = child(child(child(entry, "result"), "numbers"), name.c_str());
  // The shown text decides whether the number is there at all; a value without its text counts as
  // missing.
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

// The first test that fits wins: the title goes before the answers, and a kr85 answer before the
// stack location, so an entry with both of these is a "manual isotopic mix".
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
    // The choice is compared just as it was typed; one that is not in the map reads as plain
    // "stack".
    const auto it = kLocations.find(location->second);
    return it != kLocations.end() ? it->second : "stack";
  }
  if (answers.count("source.total_air_concentration") != 0) {
    return "ground, total air concentration";
  }
  return "";
}

// Each name keeps the place of its first answer and the text of its last: when the first question
// is answered 5 and, after others, again with 7, the sheet lists 7 in first place.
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
      // Tested before the assignment below, which makes the name known and would keep it out of
      // `order`.
      if (last.count(name) == 0) {
        order.push_back(name);
      }
      last[name] = textOf(a, "typed");
    }
  }
  // Works on the whole set of answers, because the stack location that methodOf needs is left out
  // of the readings below.
  p.source_method = methodOf(last, textOf(child(entry, "result"), "title"));
  for (const std::string& name : order) {
    const std::string& typed = last[name];
    // Yes/no answers and menus say how the readings were asked, not what they are.
    if (typed == "Y" || typed == "N" || name == "source.method" ||
        name == "source.stack_location" || name == "source.design_basis") {
      continue;
    }
    const auto label = kReadingLabels.find(name);
    // The prefix "source." is 7 characters and every name in `order` starts with it, so
    // "source.mix.kr85" is shown as "mix.kr85".
    std::string shown_name = label != kReadingLabels.end() ? label->second : name.substr(7);
    p.source_readings.push_back({shown_name, trimmed(typed)});
  }
}

// A row goes in only when each distance has a shown number, so offsets_miles and doses_mrem stay
// equally long and the same index means the same row. A number whose value is null still counts,
// as it has its text.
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

RecordedProjection projectionFromRecord(std::istream& record, const std::string& record_name,
                                        const std::optional<std::string>& id) {
  RecordedProjection out;
  std::vector<Json> entries;
  std::string line;
  while (std::getline(record, line)) {
    if (trimmed(line).empty()) {
      continue;
    }
    // The last argument turns exceptions off: bad JSON comes back as a discarded value, so one
    // damaged line is counted and the reading goes on. The id must be a string because later steps
    // take it with get<std::string>() without another check.
    Json j = Json::parse(line, nullptr, false);
    if (j.is_discarded() || !child(j, "id").is_string()) {
      ++out.unreadable_lines;
      continue;
    }
    entries.push_back(std::move(j));
  }
  std::optional<std::size_t> chosen;
  // There is no break at a match, so the last one wins, also among entries with the same id. With
  // an id given the kind is not looked at here; that is checked further down.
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
  // A reference into `entries`, which must not grow or shrink from here on.
  const Json& e = entries[*chosen];
  const std::string entry_id = child(e, "id").get<std::string>();
  const Json* format = member(e, "format");
  // The null test comes first because `format` is dereferenced after it. Only a JSON integer
  // passes: 1.0 or "1" is refused. The format is checked before the kind and the results, whose
  // layout depends on it.
  if (format == nullptr || !format->is_number_integer() ||
      format->get<int>() != kRecordFormatRead) {
    throw FormsError("the entry " + entry_id + " of " + record_name + " is of record format " +
                     (format != nullptr ? format->dump() : std::string("(none)")) +
                     "; this txforms reads format " + std::to_string(kRecordFormatRead));
  }
  if (resultKind(e) != "projection") {
    throw FormsError("the entry " + entry_id + " of " + record_name + " is no projection but " +
                     (resultKind(e).empty() ? std::string("an unknown result") : resultKind(e)));
  }

  SummaryProjection& p = out.projection;
  p.record_id = entry_id;
  p.version = textOf(e, "version");
  p.date = textOf(child(e, "operator_clock"), "date");
  // "14:05:33" becomes "14:05"; a shorter or empty text stays as it is.
  p.time = textOf(child(e, "operator_clock"), "time").substr(0, 5);
  const Json& texts = child(child(e, "result"), "texts");
  // Only the exact text "ground" makes the release a ground one; a missing height counts as
  // elevated.
  p.elevated = textOf(texts, "height") != "ground";
  const std::string title = textOf(child(e, "result"), "title");
  // The title is tested in the same order as in methodOf, so a title with both phrases is "design
  // basis" in both places.
  p.kind = title.find("DESIGN BASIS") != std::string::npos ? "design basis"
           : title.find("FIELD DATA") != std::string::npos ? "field data"
                                                           : "plain";

  std::array<DistanceResults, kSummaryDistances> results;
  std::vector<std::string> missing;
  for (std::size_t i = 0; i < kSummaryDistances; ++i) {
    const std::string at = std::string(".") + kDistanceNames[i];
    // Built anew for each distance, since the pointers lead to the members of results[i];
    // `results` must stay in place while they are used.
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
        // Gathered instead of thrown at once, so the message can name the first gap and add "and
        // more" when there are others.
        missing.push_back(name + at);
      }
    }
  }
  if (!missing.empty()) {
    throw FormsError("the entry " + entry_id + " of " + record_name + " lacks its result " +
                     missing.front() + (missing.size() > 1 ? " and more" : ""));
  }
  p.results = results;

  // Unlike the dose results, these may be missing: the field is then empty and the sheet is still
  // made.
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
    // Set only for a finite direction from 0 to 360, both ends included. A value recorded as null
    // reads as NaN and fails isfinite; wind_from_deg keeps the shown text in either case.
    p.wind_from_value_deg = from->value;
  }
  p.stability_class = textOf(texts, "class");
  p.affected_sector = trimmed(textOf(texts, "sector"));
  p.flow_rate_cfm = trimmed(textOf(texts, "flow"));
  fillAnswers(e, p);
  p.band_missing_reason = "the record keeps the readings, not the source term the model needs";

  // The grids shown after it on the same road of the same run, up to the next result of
  // another kind.
  for (std::size_t i = *chosen + 1; i < entries.size(); ++i) {
    const Json& g = entries[i];
    // "off-centerline-whole-body" fills the whole-body grid; any other kind that starts with
    // "off-centerline" fills the thyroid grid. Of two grids for the same place the later one
    // replaces the earlier.
    const std::string kind = resultKind(g);
    // The first entry of another run, road or kind ends the search, so a grid behind it is not
    // taken even if it would fit. Two entries that both lack a road compare as equal, null with
    // null.
    if (runOf(child(g, "id").get<std::string>()) != runOf(entry_id) ||
        child(g, "road") != child(e, "road") || kind.rfind("off-centerline", 0) != 0) {
      break;
    }
    (kind == "off-centerline-whole-body" ? p.whole_body_grid : p.thyroid_grid) = gridOf(g);
  }
  return out;
}

}  // namespace tx::forms
