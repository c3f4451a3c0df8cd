// Reading and checking a drill scenario.
#include "drill/scenario.h"

#include <toml++/toml.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <set>

#include "common/vocabulary.h"
#include "programs/basis/accident_table.h"
#include "programs/meteo/stability.h"

namespace tx::drill {
namespace {

// Turns the TOML text of a drill into a Scenario, stopping with a ScenarioError at the first field
// that is missing or out of range. readScenario parses the text and hands the document to
// scenario(), which goes through the steps in order and passes their tables to meteorology(),
// release() and teams(). Each of these wraps its table in a Fields object, which remembers the
// keys fetched from it, and calls noOthers() last, so that leftover keys are refused. Afterwards
// stepClock and minutesAfterStart convert between minutes and clocks. They take the scenario's
// date and time as readable without checking again, so a Scenario must have passed through the
// reader first.
constexpr int kFormatVersion = 1;
constexpr int kMostSteps = 1000;
constexpr int kMinutesPerDay = 24 * 60;

// mix() walks the key list and the concentration array with one index, so both must have the same
// length.
static_assert(kMixNuclideKeys == kMixNuclides);

int lineOf(const toml::node& n) {
  return static_cast<int>(n.source().begin.line);
}

// The calendar day of a start date "mo/da/yr" (two-digit years 78-99 are 19yy, 00-77 20yy)
// or "mo/da/yyyy"; nothing for a text that is no real day.
std::optional<std::chrono::year_month_day> calendarDay(std::string_view text) {
  unsigned mo = 0;
  unsigned da = 0;
  int yr = 0;
  char s1 = 0;
  char s2 = 0;
  int used = 0;
  const std::string t(text);
  // %n stores how many characters were consumed and does not add to sscanf's result, so a full
  // match gives 5. Comparing `used` with the length refuses text left over after the year.
  if (std::sscanf(t.c_str(), "%2u%c%2u%c%d%n", &mo, &s1, &da, &s2, &yr, &used) != 5 ||
      used != static_cast<int>(t.size()) || t.size() < 8 || (s1 != '/' && s1 != '-') || s2 != s1) {
    return std::nullopt;
  }
  const std::size_t year_digits = t.size() - 6;
  if (year_digits == 2) {
    yr += yr >= 78 ? 1900 : 2000;
  } else if (year_digits != 4 || yr < 1980 || yr > 2099) {
    return std::nullopt;
  }
  const std::chrono::year_month_day day{std::chrono::year{yr}, std::chrono::month{mo},
                                        std::chrono::day{da}};
  // The constructor takes a month and day that do not exist together, so 02/30 gets this far and
  // is refused here.
  if (!day.ok()) {
    return std::nullopt;
  }
  return day;
}

// Minutes after midnight of "HH:MM"; nothing for another text.
std::optional<int> clockMinutes(std::string_view text) {
  if (text.size() != 5 || text[2] != ':') {
    return std::nullopt;
  }
  int h = 0;
  int m = 0;
  // The digits are checked one by one before the arithmetic, so signs and blanks are refused.
  // "07:45" gives 7 * 60 + 45 = 465.
  for (const std::size_t i : {0u, 1u, 3u, 4u}) {
    if (text[i] < '0' || text[i] > '9') {
      return std::nullopt;
    }
  }
  h = (text[0] - '0') * 10 + (text[1] - '0');
  m = (text[3] - '0') * 10 + (text[4] - '0');
  if (h > 23 || m > 59) {
    return std::nullopt;
  }
  return h * 60 + m;
}

// Reads one table's fields by name, each checked; the fields nobody read are refused as
// unknown, so that a mistyped name never passes as a default.
class Fields {
 public:
  // Keeps a reference to the table, so the parsed document must outlive this object.
  // `fallback_line` is the line reported for a key that is absent and so has no line of its own.
  Fields(const toml::table& table, std::string path, int fallback_line)
      : table_(table), path_(std::move(path)), fallback_line_(fallback_line) {}

  // Looks the key up in the table directly, so a field can be refused whether or not it was read.
  // Being noreturn, it lets callers use a value straight after the check that refuses a bad one.
  [[noreturn]] void refuse(std::string_view key, const std::string& range) const {
    const toml::node* n = table_.get(key);
    throw ScenarioError{pathOf(key), range, n ? lineOf(*n) : fallback_line_};
  }

  std::string pathOf(std::string_view key) const {
    return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
  }

  // Marks the key as read, which is what noOthers() goes by. A key must be fetched through here,
  // directly or by the typed readers below, to count as known.
  const toml::node* get(std::string_view key) {
    const toml::node* n = table_.get(key);
    if (n) {
      read_.insert(std::string(key));
    }
    return n;
  }

  // Does not mark the key as read. A field that is merely tested for is therefore still refused by
  // noOthers() if the chosen branch never reads it.
  bool has(std::string_view key) const { return table_.contains(key); }

  // A number from `low` to `high`.
  std::optional<float> number(std::string_view key, float low, float high, const std::string& range,
                              bool needed) {
    const toml::node* n = get(key);
    if (!n) {
      if (needed) {
        refuse(key, range);
      }
      return std::nullopt;
    }
    double v = 0;
    if (const auto* i = n->as_integer()) {
      v = static_cast<double>(i->get());
    } else if (const auto* f = n->as_floating_point()) {
      v = f->get();
    } else {
      refuse(key, range);
    }
    // NaN would pass both comparisons, since each is false for it, so finiteness is tested
    // separately. Both bounds are inclusive; a caller that needs an open bound tests the value
    // again, as for `factor` and `efficiency`.
    if (!std::isfinite(v) || v < low || v > high) {
      refuse(key, range);
    }
    return static_cast<float>(v);
  }

  std::optional<std::string> text(std::string_view key, const std::string& range, bool needed) {
    const toml::node* n = get(key);
    if (!n) {
      if (needed) {
        refuse(key, range);
      }
      return std::nullopt;
    }
    const auto* s = n->as_string();
    if (!s) {
      refuse(key, range);
    }
    return s->get();
  }

  // One of `words`, by its index.
  std::optional<int> choice(std::string_view key, std::initializer_list<std::string_view> words,
                            bool needed) {
    // The allowed words are joined into the range text of a refusal: three words give "none,
    // elevated or ground".
    std::string range;
    for (std::size_t i = 0; i < words.size(); ++i) {
      range += (i == 0                  ? ""
                : i + 1 == words.size() ? " or "
                                        : ", ") +
               std::string(words.begin()[i]);
    }
    const std::optional<std::string> t = text(key, range, needed);
    if (!t) {
      return std::nullopt;
    }
    for (std::size_t i = 0; i < words.size(); ++i) {
      if (*t == words.begin()[i]) {
        return static_cast<int>(i);
      }
    }
    refuse(key, range);
  }

  const toml::table* table(std::string_view key) {
    const toml::node* n = get(key);
    if (n && !n->is_table()) {
      refuse(key, "a table");
    }
    return n ? n->as_table() : nullptr;
  }

  // Refuses the first field of the table that was never read.
  void noOthers() const {
    // The table is iterated in its key order, not the order of the file, so with several unknown
    // fields the one reported need not be the topmost.
    for (const auto& [key, node] : table_) {
      if (!read_.count(std::string(key.str()))) {
        throw ScenarioError{pathOf(key.str()), "not a field here", lineOf(node)};
      }
    }
  }

  int line() const { return fallback_line_; }

 private:
  const toml::table& table_;
  std::string path_;
  int fallback_line_;
  std::set<std::string> read_;
};

// Stands for "no upper limit" while staying below the largest float, about 3.4E38, so a double
// that passes the check converts to float without overflow.
constexpr float kHuge = 3.0E38f;

Meteorology meteorology(const toml::table& t, const std::string& path) {
  Fields f(t, path, lineOf(t));
  Meteorology m;
  m.wind_direction_100m = *f.number("wind_direction_100m", 0, 360, "0 to 360", true);
  m.wind_speed_100m = *f.number("wind_speed_100m", 0, kHuge, "0 or more (mph)", true);
  m.wind_direction_10m = *f.number("wind_direction_10m", 0, 360, "0 to 360", true);
  m.wind_speed_10m = *f.number("wind_speed_10m", 0, kHuge, "0 or more (mph)", true);
  // Either the classes, or the tower's readings of one method from which the screens find
  // them.
  const bool delta_t = f.has("delta_t_100m") || f.has("delta_t_50m");
  const bool sigma = f.has("sigma_100m") || f.has("sigma_10m");
  const bool classes = f.has("elevated_class") || f.has("ground_class");
  // The three flags add up as 0 or 1, so exactly one way of giving the stability must be present.
  // One key is enough to choose a way, and its partner is then required: `sigma_10m` alone passes
  // here and is refused below for the missing `sigma_100m`.
  if (delta_t + sigma + classes != 1) {
    f.refuse(classes ? "delta_t_100m" : "elevated_class",
             "either the classes or the delta T or the sigma readings of both levels");
  }
  // The class labels may begin with blanks, so the letter is the first character that is not one.
  const auto letter = [](const std::string& label) { return label[label.find_first_not_of(' ')]; };
  // `tower` is read in the classes branch alone. Given beside readings, it stays unread and
  // noOthers() refuses it, since the readings already settle the method.
  if (delta_t) {
    m.elevated_reading = *f.number("delta_t_100m", -6, 10, "-6 to 10", true);
    m.ground_reading = *f.number("delta_t_50m", -4, 5, "-4 to 5", true);
    m.elevated_class = letter(classFromDeltaT100(*m.elevated_reading));
    m.ground_class = letter(classFromDeltaT50(*m.ground_reading));
  } else if (sigma) {
    m.tower = TowerMethod::Sigma;
    m.elevated_reading = *f.number("sigma_100m", 0, 32, "0 to 32", true);
    m.ground_reading = *f.number("sigma_10m", 0, 32, "0 to 32", true);
    m.elevated_class = letter(classFromSigma(*m.elevated_reading));
    m.ground_class = letter(classFromSigma(*m.ground_reading));
  } else {
    for (auto [key, c] : {std::pair{"elevated_class", &m.elevated_class},
                          std::pair{"ground_class", &m.ground_class}}) {
      const std::string text = *f.text(key, "A to G", true);
      if (text.size() != 1 || text[0] < 'A' || text[0] > 'G') {
        f.refuse(key, "A to G");
      }
      *c = text[0];
    }
    if (f.choice("tower", {"delta-t", "sigma"}, false).value_or(0) == 1) {
      m.tower = TowerMethod::Sigma;
    }
  }
  f.noOthers();
  return m;
}

void mix(const toml::table& t, const std::string& path, Release& r) {
  Fields f(t, path, lineOf(t));
  // A nuclide left out counts as zero, so an empty table is accepted as a mix of zeros.
  for (int i = 0; i < kMixNuclides; ++i) {
    r.mix_uci_cc[static_cast<std::size_t>(i)] =
        f.number(kNuclideKeys[i], 0, kHuge, "0 or more (uCi/cc)", false).value_or(0.0f);
  }
  f.noOthers();
}

// The height of a design-basis accident: its accident number "1" to "3" is elevated.
ReleaseHeight accidentHeight(const Accident& a) {
  return a.accident_number[0] <= '3' ? ReleaseHeight::Elevated : ReleaseHeight::Ground;
}

Release release(const toml::table& t, const std::string& path) {
  Fields f(t, path, lineOf(t));
  Release r;
  const bool accident = f.has("accident");
  // The order of the words must match the ReleaseHeight enumerators, because the index is cast to
  // that type. The height may be left out only with an accident, which brings its own.
  const std::optional<int> height = f.choice("height", {"none", "elevated", "ground"}, !accident);
  r.height = static_cast<ReleaseHeight>(height.value_or(0));
  // No release takes no further fields. Leaving through noOthers() refuses a rate, or even an
  // accident, given beside "none".
  if (height && *height == 0) {
    f.noOthers();
    return r;
  }
  const int sources = f.has("rate") + f.has("concentration") + f.has("mix") + accident;
  if (sources != 1) {
    f.refuse(sources == 0 ? "rate" : "accident",
             "exactly one of rate, concentration, mix and accident");
  }
  r.hours_after_shutdown = f.number("hours_after_shutdown", 0, kHuge, "0 or more (hours)", false);
  r.duration_h = f.number("duration", -kHuge, kHuge, "hours", false);
  if (accident) {
    r.source = ReleaseSource::DesignBasis;
    r.design = f.choice("design", {"PWR", "BWR"}, true) == 0 ? PlantDesign::Pwr : PlantDesign::Bwr;
    const auto accidents =
        r.design == PlantDesign::Pwr ? pressurizedWaterAccidents() : boilingWaterAccidents();
    const std::string keys = menuKeys(accidents);
    const std::string range = std::string(1, keys.front()) + " to " + keys.back();
    const float key = *f.number("accident", 0, 9, range, true);
    // The fraction is cut off here and caught by the floor test below: 2.5 looks up key '2', but
    // floor(2.5) is 2, not 2.5, so it is refused.
    r.accident_key = static_cast<char>('0' + static_cast<int>(key));
    const Accident* a = accidentFor(accidents, r.accident_key);
    if (!a || std::floor(key) != key) {
      f.refuse("accident", range);
    }
    // A stated height is optional here but must agree with the accident's.
    if (height && static_cast<ReleaseHeight>(*height) != accidentHeight(*a)) {
      f.refuse("height", accidentHeight(*a) == ReleaseHeight::Elevated ? "elevated" : "ground");
    }
    r.height = accidentHeight(*a);
    if (r.duration_h) {
      f.refuse("duration", "not asked: the accident's own duration is used");
    }
    f.noOthers();
    return r;
  }
  const bool elevated = r.height == ReleaseHeight::Elevated;
  if (f.has("rate")) {
    r.source = ReleaseSource::Rate;
    r.rate_ci_s = *f.number("rate", 0, kHuge, "0 or more (Ci/s)", true);
    if (!r.hours_after_shutdown) {
      f.refuse("hours_after_shutdown", "0 or more (hours), needed with a rate");
    }
  } else if (f.has("concentration")) {
    r.source = ReleaseSource::Concentration;
    r.concentration_uci_cc = *f.number("concentration", 0, kHuge, "0 or more (uCi/cc)", true);
  } else {
    r.source = ReleaseSource::ManualMix;
    // The pointer cannot be null: exactly one source is present and the others are ruled out, so
    // `mix` exists, and table() refuses it if it is not a table.
    mix(*f.table("mix"), f.pathOf("mix"), r);
  }
  // A stack flow is usually about 100,000 cfm; a ground release's flow must be given.
  const bool flow_needed = !elevated || r.source != ReleaseSource::Rate;
  // The default can apply only to an elevated release given by rate; concentration and mix need a
  // flow at either height.
  r.flow_cfm = f.number("flow", 0, kHuge, "0 or more (cfm)", flow_needed).value_or(100000.0f);
  if (elevated) {
    // Read for elevated releases alone, so a ground release that gives a conversion factor is
    // refused as having an unknown field.
    r.conversion_factor =
        f.number("conversion_factor", -kHuge, kHuge, "a number", false).value_or(150.0f);
  }
  f.noOthers();
  return r;
}

std::vector<Team> teams(const toml::array& a, const std::string& path) {
  std::vector<Team> out;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const std::string team_path = path + "." + std::to_string(i + 1);
    const toml::table* t = a[i].as_table();
    if (!t) {
      throw ScenarioError{team_path, "a table", lineOf(a[i])};
    }
    Fields f(*t, team_path, lineOf(*t));
    Team team;
    team.name = *f.text("name", "a text", true);
    team.distance_miles = *f.number("distance", 0, kHuge, "0 or more (miles)", true);
    team.offset_miles = f.number("offset", -kHuge, kHuge, "miles crosswind", false).value_or(0.0f);
    team.method = f.choice("method", {"area-survey", "air-sample"}, true) == 0
                      ? TeamMethod::AreaSurvey
                      : TeamMethod::AirSample;
    // An area survey never reads `efficiency`, so giving one there is refused.
    if (team.method == TeamMethod::AirSample) {
      team.efficiency_pct = *f.number("efficiency", 0, 50, "above 0 to 50 (%)", true);
      if (team.efficiency_pct <= 0) {
        f.refuse("efficiency", "above 0 to 50 (%)");
      }
    }
    f.noOthers();
    out.push_back(std::move(team));
  }
  return out;
}

Scenario scenario(const toml::table& doc, const std::string& default_name) {
  Fields f(doc, "", 1);
  Scenario s;
  if (f.has("format")) {
    const float v = *f.number("format", kFormatVersion, kFormatVersion, "1", true);
    static_cast<void>(v);
  }
  s.name = f.text("name", "a text", false).value_or(default_name);
  s.plant = f.text("plant", "a text", false).value_or("");
  s.drill_text = f.text("drill_text", "a text", false).value_or("");
  s.date = *f.text("date", "mo/da/yr, a real day", true);
  // Only the text is stored, but it must be proven readable now, because the clock functions
  // dereference the parsed result unchecked.
  if (!calendarDay(s.date)) {
    f.refuse("date", "mo/da/yr, a real day");
  }
  s.time = *f.text("time", "HH:MM", true);
  if (!clockMinutes(s.time)) {
    f.refuse("time", "HH:MM");
  }
  s.factor = f.number("factor", 1, kHuge, "above 1", false).value_or(2.0f);
  if (s.factor <= 1) {
    f.refuse("factor", "above 1");
  }
  const toml::node* steps = f.get("step");
  const toml::array* a = steps ? steps->as_array() : nullptr;
  // The refusal below spells out the limit, so it must change together with kMostSteps.
  if (!a || a->empty() || a->size() > kMostSteps) {
    f.refuse("step", "one to 1000 [[step]] tables");
  }
  for (std::size_t i = 0; i < a->size(); ++i) {
    const std::string path = "step." + std::to_string(i + 1);
    const toml::table* t = (*a)[i].as_table();
    if (!t) {
      throw ScenarioError{path, "a table", lineOf((*a)[i])};
    }
    Fields sf(*t, path, lineOf(*t));
    // Starts from a copy of the previous step, which is how omitted parts carry over. A part that
    // is given replaces the old one whole: a new `met` table inherits no single field from the
    // step before.
    Step step = s.steps.empty() ? Step{} : s.steps.back();
    const int earliest = s.steps.empty() ? 0 : s.steps.back().minute + 1;
    const std::string after = s.steps.empty() ? "0 or more"
                                              : "after step " + std::to_string(i) + " (minute " +
                                                    std::to_string(s.steps.back().minute) + ")";
    const float minute = sf.number("minute", 0, 1E6f, after, !s.steps.empty()).value_or(0.0f);
    // Minutes must be whole and strictly increasing: after a step at minute 30 the earliest is 31.
    // The upper limit of 1E6 lies well within the whole numbers a float holds exactly, so the cast
    // loses nothing.
    if (std::floor(minute) != minute || static_cast<int>(minute) < earliest) {
      sf.refuse("minute", after);
    }
    step.minute = static_cast<int>(minute);
    if (const toml::table* m = sf.table("met")) {
      step.met = meteorology(*m, sf.pathOf("met"));
    } else if (s.steps.empty()) {
      sf.refuse("met", "a table");
    }
    if (const toml::table* r = sf.table("release")) {
      step.release = release(*r, sf.pathOf("release"));
    } else if (s.steps.empty()) {
      sf.refuse("release", "a table");
    }
    if (const toml::node* n = sf.get("team")) {
      if (!n->is_array()) {
        sf.refuse("team", "[[step.team]] tables");
      }
      step.teams = teams(*n->as_array(), sf.pathOf("team"));
    }
    sf.noOthers();
    s.steps.push_back(std::move(step));
  }
  f.noOthers();
  return s;
}

}  // namespace

std::string ScenarioError::message() const {
  return (line > 0 ? "line " + std::to_string(line) + ": " : std::string()) + field + ": " + range;
}

Scenario readScenario(std::string_view text, const std::string& default_name) {
  toml::table doc;
  try {
    doc = toml::parse(text);
  } catch (const toml::parse_error& e) {
    // A syntax error has no field path, so "(file)" stands in its place and callers need to handle
    // just one error type.
    throw ScenarioError{"(file)", std::string(e.description()),
                        static_cast<int>(e.source().begin.line)};
  }
  return scenario(doc, default_name);
}

// Minutes past midnight carry into the date. From 01/31/99 23:30, minute 45 gives 1410 + 45 =
// 1455, which is one day and 15 minutes: "02/01/1999" and "00:15". The total must not be negative,
// since division and remainder round toward zero.
StepClock stepClock(const Scenario& scenario, int minute) {
  const auto day = *calendarDay(scenario.date);
  const int total = *clockMinutes(scenario.time) + minute;
  const std::chrono::year_month_day date{std::chrono::sys_days{day} +
                                         std::chrono::days{total / kMinutesPerDay}};
  const int of_day = total % kMinutesPerDay;
  char d[16];
  char t[8];
  std::snprintf(d, sizeof d, "%02u/%02u/%04d", static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()), static_cast<int>(date.year()));
  std::snprintf(t, sizeof t, "%02d:%02d", of_day / 60, of_day % 60);
  return {d, t};
}

std::optional<int> minutesAfterStart(const Scenario& scenario, std::string_view date,
                                     std::string_view time) {
  const auto day = calendarDay(date);
  // Seconds are cut off without being looked at, so "00:15:20" counts as 00:15.
  const auto clock = time.size() >= 5 ? clockMinutes(time.substr(0, 5)) : std::nullopt;
  if (!day || !clock) {
    return std::nullopt;
  }
  const auto days =
      (std::chrono::sys_days{*day} - std::chrono::sys_days{*calendarDay(scenario.date)});
  // The day difference is taken first, then the clocks: from 01/31/99 23:30 to 02-01-1999 00:15 is
  // 1440 + 15 - 1410 = 45.
  return static_cast<int>(days.count()) * kMinutesPerDay + *clock - *clockMinutes(scenario.time);
}

}  // namespace tx::drill
