// Reading and checking a case file, and turning it into the keys of its road.
#include <toml++/toml.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>
#include <span>
#include <tuple>

#include "case/case_plan.h"
#include "common/accepted_answers.h"
#include "common/basic_number.h"
#include "common/input_error.h"
#include "platform/core/clock.h"
#include "platform/core/cp437.h"
#include "programs/basis/accident_table.h"
#include "programs/start/clock_entry.h"

namespace tx::cases {
namespace {

constexpr int kFormatVersion = 1;
constexpr int kMostTimeSteps = 500;

constexpr const char* kDateRange = "mo/da/yr";
constexpr const char* kTimeRange = "h:m:s, hours 0-23, minutes and seconds 0-59";
constexpr const char* kYesNo = "true or false";
constexpr const char* kAnyNumber = "any number";
constexpr const char* kTable = "a table";
constexpr const char* kNotAsked = "not asked";

// The nuclides of the manual isotopic mix in the order of its screen.
constexpr const char* kMixNuclides[] = {"kr85",   "kr85m", "kr87",   "kr88", "xe133",
                                        "xe133m", "xe135", "xe135m", "i131", "i132",
                                        "i133",   "i134",  "i135"};

// The first refused answer; ends the check.
struct Refused {
  CaseRefusal refusal;
};

[[noreturn]] void refuse(const std::string& field, const std::string& range) {
  throw Refused{{field, range}};
}

// --- Range texts, from the screens' own bounds and keys ----------------------------------

// 400, -6, 0, 1E6, 1E-20.
std::string boundText(float v) {
  if (std::floor(v) == v && std::fabs(v) < 1E6f) {
    return std::to_string(static_cast<long>(v));
  }
  char buf[32];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  const std::string s(buf, ec == std::errc{} ? end : buf);
  const std::size_t e = s.find('e');
  if (e == std::string::npos) {
    return s;
  }
  return s.substr(0, e) + "E" + std::to_string(std::stoi(s.substr(e + 1)));
}

std::string rangeText(const NumberBounds& b) {
  const bool no_low = b.low == accepted::kNoLowerBound;
  const bool no_high = b.high == accepted::kNoUpperBound;
  if (no_low && no_high) {
    return kAnyNumber;
  }
  if (no_low) {
    return "at most " + boundText(b.high);
  }
  if (no_high) {
    return (b.above_low ? "greater than " : "at least ") + boundText(b.low);
  }
  return boundText(b.low) + " to " + boundText(b.high);
}

// "1 to 4", "A to G", "P or B"; quoted: "\"1\" to \"7\"".
std::string keysText(std::string_view keys, bool quoted = false) {
  const auto one = [&](char c) {
    return quoted ? "\"" + std::string(1, c) + "\"" : std::string(1, c);
  };
  bool run = keys.size() > 2;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    run = run && keys[i] == keys[i - 1] + 1;
  }
  if (run || (keys.size() == 2 && keys[1] == keys[0] + 1)) {
    return one(keys.front()) + " to " + one(keys.back());
  }
  std::string text;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    text += (i == 0 ? "" : i + 1 == keys.size() ? " or " : ", ") + one(keys[i]);
  }
  return text;
}

// --- The text typed for a value ----------------------------------------------------------

bool hasControl(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f;
  });
}

// A number answer as typed: an integer's digits, a float's shortest text that reads back as
// the same double, a string as written. Nothing for another kind of value.
std::optional<std::string> numberText(const toml::node& n) {
  if (const auto* i = n.as_integer()) {
    return std::to_string(i->get());
  }
  if (const auto* f = n.as_floating_point()) {
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f->get());
    std::string s(buf, ec == std::errc{} ? end : buf);
    std::replace(s.begin(), s.end(), 'e', 'E');
    return s;
  }
  if (const auto* s = n.as_string()) {
    return s->get();
  }
  return std::nullopt;
}

Key charKey(char c) {
  return Key::character(static_cast<std::uint8_t>(c));
}

std::vector<Key> lineKeys(std::string_view utf8) {
  std::vector<Key> keys;
  for (char c : toCp437(utf8)) {
    keys.push_back(charKey(c));
  }
  keys.push_back(Key::character(kEnter));
  return keys;
}

int lineOf(const toml::node& n) {
  return static_cast<int>(n.source().begin.line);
}

// The source method of a step, as the road goes.
enum class Method { DesignBasis, Elevated, Ground, Field };

class Checker {
 public:
  explicit Checker(const toml::table& doc) : doc_(doc) {}

  CheckedCase check(const std::string& default_name) {
    CheckedCase out;
    out.name = default_name;
    expectation(out);
    try {
      header(out);
      start();
      steps();
      notAsked();
    } catch (const Refused& r) {
      out.refused = r.refusal;
      return out;
    }
    out.printer = printer_;
    out.road = std::move(road_);
    return out;
  }

 private:
  // --- Fields ----------------------------------------------------------------------------

  const toml::node* find(const toml::table& t, std::string_view key) {
    const toml::node* n = t.get(key);
    if (n) {
      asked_.insert(n);
    }
    return n;
  }

  const toml::table* table(const toml::table& t, std::string_view key, const std::string& path,
                           bool needed) {
    const toml::node* n = find(t, key);
    if (!n && !needed) {
      return nullptr;
    }
    if (!n || !n->is_table()) {
      refuse(path, kTable);
    }
    return n->as_table();
  }

  // A number answer, checked as the screen checks it (no bounds: any number). Nothing when
  // it is absent and not needed.
  std::optional<std::string> number(const toml::table& t, std::string_view key,
                                    const std::string& path, const NumberBounds* bounds,
                                    bool needed = true) {
    const std::string range = bounds ? rangeText(*bounds) : kAnyNumber;
    const toml::node* n = find(t, key);
    if (!n) {
      if (needed) {
        refuse(path, range);
      }
      return std::nullopt;
    }
    const std::optional<std::string> text = numberText(*n);
    const std::optional<float> v =
        text && !hasControl(*text) ? parseTypedNumber(*text) : std::nullopt;
    if (!v || (bounds && !bounds->accepts(*v))) {
      refuse(path, range);
    }
    line_ = lineOf(*n);
    return text;
  }

  // A typed number answered on the road.
  void typeNumber(const toml::table& t, std::string_view key, const std::string& prefix,
                  const std::string& question, const NumberBounds* bounds) {
    const std::string path = prefix + "." + std::string(key);
    typeLine(question, *number(t, key, path, bounds), path);
  }

  // A menu key: an integer's one digit or a one-character string, among `keys`.
  char key(const toml::table& t, std::string_view name, const std::string& path,
           std::string_view keys, const std::string& range) {
    const toml::node* n = find(t, name);
    char k = 0;
    if (n) {
      if (const auto* i = n->as_integer(); i && i->get() >= 0 && i->get() <= 9) {
        k = static_cast<char>('0' + i->get());
      } else if (const auto* s = n->as_string(); s && s->get().size() == 1) {
        k = s->get()[0];
      }
    }
    if (k == 0 || keys.find(k) == std::string_view::npos) {
      refuse(path, range);
    }
    line_ = lineOf(*n);
    return k;
  }

  char key(const toml::table& t, std::string_view name, const std::string& path,
           std::string_view keys) {
    return key(t, name, path, keys, keysText(keys));
  }

  // A yes/no answer; `fallback` when absent (none: needed).
  bool yesNo(const toml::table& t, std::string_view name, const std::string& path,
             std::optional<bool> fallback = std::nullopt) {
    const toml::node* n = find(t, name);
    if (!n && fallback) {
      return *fallback;
    }
    const auto* b = n ? n->as_boolean() : nullptr;
    if (!b) {
      refuse(path, kYesNo);
    }
    line_ = lineOf(*n);
    return b->get();
  }

  std::optional<std::string> text(const toml::table& t, std::string_view name,
                                  const std::string& path, const std::string& range,
                                  bool needed = true) {
    const toml::node* n = find(t, name);
    if (!n && !needed) {
      return std::nullopt;
    }
    const auto* s = n ? n->as_string() : nullptr;
    if (!s) {
      refuse(path, range);
    }
    line_ = lineOf(*n);
    return s->get();
  }

  // --- The road ------------------------------------------------------------------------

  void add(std::string question, std::vector<Key> keys, std::string field) {
    road_.push_back({std::move(question), std::move(keys), std::move(field), line_, ""});
  }
  void press(const std::string& question, char k, const std::string& field) {
    add(question, {charKey(k)}, field);
  }
  void typeLine(const std::string& question, const std::string& text, const std::string& field) {
    add(question, lineKeys(text), field);
  }
  // A "press any key" wait, answered with the space bar.
  void space(const std::string& screen) { add("", {charKey(' ')}, "the key of " + screen); }

  // --- The parts of the case -------------------------------------------------------------

  void expectation(CheckedCase& out) {
    const toml::node* n = doc_.get("expect");
    if (!n) {
      return;
    }
    asked_.insert(n);
    if (const toml::table* t = n->as_table()) {
      for (const auto& [k, v] : *t) {
        asked_.insert(&v);
      }
      const auto field = (*t)["refused_field"].value<std::string>();
      const auto range = (*t)["refused_range"].value<std::string>();
      if (field && range) {
        out.expected = CaseRefusal{*field, *range};
      }
    }
  }

  void header(CheckedCase& out) {
    if (const toml::node* n = find(doc_, "format")) {
      const auto* i = n->as_integer();
      if (!i || i->get() != kFormatVersion) {
        refuse("format", std::to_string(kFormatVersion));
      }
    }
    if (auto name = text(doc_, "name", "name", "a text", false)) {
      out.name = *name;
    }
    if (auto summary = text(doc_, "summary", "summary", "a text", false)) {
      out.summary = *summary;
    }
  }

  void start() {
    const toml::table& s = *table(doc_, "start", "start", true);
    space("the welcome screen");
    const std::string date = *text(s, "date", "start.date", kDateRange);
    if (hasControl(date) || !dateTextLooksRight(date) || !parseDateText(date)) {
      refuse("start.date", kDateRange);
    }
    press("start.clock_correct", 'N', "start.date");
    typeLine("start.date", date, "start.date");
    const std::string time = *text(s, "time", "start.time", kTimeRange);
    const auto clock = hasControl(time) ? std::nullopt : parseTimeText(time);
    if (!clock) {
      refuse("start.time", kTimeRange);
    }
    typeLine("start.time", time, "start.time");
    start_clock_ = twoDigits(clock->hour) + ":" + twoDigits(clock->minute);
    space("the operational notes");
    const std::string monitor = *text(s, "monitor", "start.monitor", "monochrome or colour");
    if (monitor != "monochrome" && monitor != "colour" && monitor != "color") {
      refuse("start.monitor", "monochrome or colour");
    }
    press("start.monitor", accepted::kMonitorKeys[monitor == "monochrome" ? 0 : 1],
          "start.monitor");
    printer_ = yesNo(s, "printer", "start.printer");
    press("start.printer", printer_ ? 'Y' : 'N', "start.printer");
    space("the title screen");
    space("the meteorological introduction");
  }

  void steps() {
    const toml::node* n = find(doc_, "step");
    const toml::array* steps = n ? n->as_array() : nullptr;
    if (!steps || steps->empty() || !steps->is_array_of_tables()) {
      refuse("step", "one or more [[step]] tables");
    }
    for (std::size_t i = 0; i < steps->size(); ++i) {
      const toml::table& s = *steps->get(i)->as_table();
      asked_.insert(&s);
      step(s, static_cast<int>(i) + 1, i + 1 == steps->size());
    }
  }

  void step(const toml::table& s, int number, bool last) {
    const std::string p = "step." + std::to_string(number);
    char recalc = 0;
    if (number > 1) {
      recalc = key(s, "recalc", p + ".recalc", accepted::kRecalculationKeys);
      press("recalc", recalc, p + ".recalc");
    }
    // A recalculation that keeps the field source starts TX_PROJ without its recalculation
    // choice: the programs after it show their introductions again.
    bool introductions = number == 1;
    if (number == 1 || recalc == '1' || recalc == '2') {
      meteorology(*table(s, "met", p + ".met", true), p + ".met");
    }
    if (recalc == '2') {
      introductions = standing_ == Method::Field;
    } else {
      if (number == 1) {
        space("the projection introduction");
      }
      source(s, p, recalc);
    }
    space("the result screen");
    closing(s, p, introductions, last);
  }

  void meteorology(const toml::table& m, const std::string& p) {
    typeNumber(m, "wind_direction_100m", p, "met.wind_direction_100m",
               &accepted::kWindDirectionDeg);
    typeNumber(m, "wind_direction_10m", p, "met.wind_direction_10m", &accepted::kWindDirectionDeg);
    typeNumber(m, "wind_speed_100m", p, "met.wind_speed_100m", &accepted::kWindSpeedMph);
    typeNumber(m, "wind_speed_10m", p, "met.wind_speed_10m", &accepted::kWindSpeedMph);
    const char method =
        key(m, "stability_method", p + ".stability_method", accepted::kStabilityMethodKeys);
    press("met.stability_method", method, p + ".stability_method");
    if (method == accepted::kStabilityMethodKeys[0]) {
      press("met.elevated_title",
            key(m, "elevated_title", p + ".elevated_title", accepted::kClassLetters),
            p + ".elevated_title");
      const bool same = yesNo(m, "ground_same", p + ".ground_same");
      press("met.ground_same", same ? 'Y' : 'N', p + ".ground_same");
      if (!same) {
        press("met.ground_title",
              key(m, "ground_title", p + ".ground_title", accepted::kClassLetters),
              p + ".ground_title");
      }
    } else if (method == accepted::kStabilityMethodKeys[1]) {
      typeNumber(m, "delta_t_100m", p, "met.delta_t_100m", &accepted::kDeltaT100m);
      typeNumber(m, "delta_t_50m", p, "met.delta_t_50m", &accepted::kDeltaT50m);
    } else {
      typeNumber(m, "sigma_100m", p, "met.sigma_100m", &accepted::kSigmaDeg);
      typeNumber(m, "sigma_10m", p, "met.sigma_10m", &accepted::kSigmaDeg);
    }
    corrections(m, p);
  }

  void corrections(const toml::table& m, const std::string& p) {
    // The entry screen of each item of the correction menu, in its order.
    struct Item {
      const char* question;
      const NumberBounds& bounds;
    };
    static const Item kItems[] = {
        {"met.delta_t_100m", accepted::kDeltaT100m},
        {"met.delta_t_50m", accepted::kDeltaT50m},
        {"met.wind_speed_100m", accepted::kWindSpeedMph},
        {"met.wind_speed_10m", accepted::kWindSpeedMph},
        {"met.wind_direction_100m", accepted::kWindDirectionDeg},
        {"met.wind_direction_10m", accepted::kWindDirectionDeg},
        {"met.sigma_100m", accepted::kSigmaDeg},
        {"met.sigma_10m", accepted::kSigmaDeg},
    };
    static_assert(std::size(kItems) == accepted::kCorrectionKeys.size());
    const toml::node* n = find(m, "correction");
    if (n) {
      const toml::array* list = n->as_array();
      if (!list || !list->is_array_of_tables()) {
        refuse(p + ".correction", "[[" + p.substr(0, 4) + ".met.correction]] tables");
      }
      for (std::size_t i = 0; i < list->size(); ++i) {
        const toml::table& c = *list->get(i)->as_table();
        asked_.insert(&c);
        const std::string cp = p + ".correction." + std::to_string(i + 1);
        press("met.data_correct", 'N', cp);
        const char item = key(c, "item", cp + ".item", accepted::kCorrectionKeys);
        press("met.correction_item", item, cp + ".item");
        const Item& entry = kItems[accepted::kCorrectionKeys.find(item)];
        typeNumber(c, "value", cp, entry.question, &entry.bounds);
      }
    }
    press("met.data_correct", 'Y', p);
  }

  void source(const toml::table& s, const std::string& p, char recalc) {
    const std::string sp = p + ".source";
    const toml::table& src = *table(s, "source", sp, true);
    Method method = Method::DesignBasis;
    if (recalc == '3') {
      if (text(src, "method", sp + ".method", "design-basis", false).value_or("design-basis") !=
          "design-basis") {
        refuse(sp + ".method", "design-basis");
      }
    } else {
      const bool menu_only = recalc == '4';
      const std::string range =
          menu_only ? "elevated, ground or field" : "design-basis, elevated, ground or field";
      const std::string name = *text(src, "method", sp + ".method", range);
      if (name == "elevated") {
        method = Method::Elevated;
      } else if (name == "ground") {
        method = Method::Ground;
      } else if (name == "field") {
        method = Method::Field;
      } else if (name != "design-basis" || menu_only) {
        refuse(sp + ".method", range);
      }
      if (!menu_only) {
        press("source.design_basis", method == Method::DesignBasis ? 'Y' : 'N', sp + ".method");
      }
    }
    standing_ = method;
    switch (method) {
      case Method::DesignBasis:
        designBasis(src, sp);
        break;
      case Method::Elevated:
        press("source.method", accepted::kSourceMethodKeys[0], sp + ".method");
        elevated(src, sp);
        duration(s, p);
        break;
      case Method::Ground:
        press("source.method", accepted::kSourceMethodKeys[1], sp + ".method");
        ground(src, sp);
        duration(s, p);
        break;
      case Method::Field:
        field(src, sp);
        break;
    }
  }

  void designBasis(const toml::table& src, const std::string& sp) {
    const char plant = key(src, "plant", sp + ".plant", accepted::kPlantKeys);
    press("source.plant", plant, sp + ".plant");
    const std::string keys = menuKeys(plant == accepted::kPlantKeys[0] ? pressurizedWaterAccidents()
                                                                       : boilingWaterAccidents());
    press("source.accident", key(src, "accident", sp + ".accident", keys), sp + ".accident");
    space("the accident screen");
  }

  void elevated(const toml::table& src, const std::string& sp) {
    const char location =
        key(src, "stack_location", sp + ".stack_location", accepted::kStackLocationKeys);
    press("source.stack_location", location, sp + ".stack_location");
    const std::size_t at = accepted::kStackLocationKeys.find(location);
    if (at <= 1) {  // a monitor channel
      typeNumber(src, "monitor_value", sp, "source.monitor_value", &accepted::kMonitorCountsPerS);
    } else if (at == 2) {  // air sample data
      if (src.contains("stack_air_concentration") || !src.contains("mix")) {
        press("source.air_concentration_known", 'Y', sp + ".stack_air_concentration");
        typeNumber(src, "stack_air_concentration", sp, "source.stack_air_concentration",
                   &accepted::kStackConcentrationUciCc);
      } else {
        press("source.air_concentration_known", 'N', sp + ".mix");
        mix(src, sp);
      }
    } else {
      typeNumber(src, "pass_value", sp, "source.pass_value", &accepted::kPassReading);
    }
    if (src.contains("stack_flowrate") || !src.contains("fans")) {
      press("source.flowrate_known", 'Y', sp + ".stack_flowrate");
      typeNumber(src, "stack_flowrate", sp, "source.stack_flowrate", nullptr);
    } else {
      fans(src, sp);
    }
    if (at <= 1) {
      typeNumber(src, "conversion_factor", sp, "source.conversion_factor",
                 &accepted::kConversionFactor);
      shutdownChoice(src, sp);
    }
  }

  void fans(const toml::table& src, const std::string& sp) {
    constexpr std::size_t kFans = 10;
    const toml::node* n = find(src, "fans");
    const toml::array* list = n->as_array();
    if (!list || list->size() != kFans ||
        !std::all_of(list->begin(), list->end(),
                     [](const toml::node& f) { return f.is_boolean(); })) {
      refuse(sp + ".fans", "ten true or false");
    }
    line_ = lineOf(*n);
    press("source.flowrate_known", 'N', sp + ".fans");
    for (std::size_t i = 0; i < kFans; ++i) {
      press("source.fan." + std::to_string(i + 1), list->get(i)->as_boolean()->get() ? 'Y' : 'N',
            sp + ".fans");
    }
  }

  void mix(const toml::table& src, const std::string& sp) {
    const toml::table& m = *table(src, "mix", sp + ".mix", true);
    for (const char* nuclide : kMixNuclides) {
      const std::string path = sp + ".mix." + nuclide;
      typeLine(std::string("source.mix.") + nuclide,
               number(m, nuclide, path, nullptr, false).value_or(""), path);
    }
  }

  void shutdownChoice(const toml::table& src, const std::string& sp) {
    const std::string path = sp + ".shutdown_choice";
    const std::string range = keysText(accepted::kShutdownChoices, true);
    const toml::node* n = find(src, "shutdown_choice");
    std::string typed;
    if (const auto* i = n ? n->as_integer() : nullptr) {
      typed = std::to_string(i->get());
    } else if (const auto* s = n ? n->as_string() : nullptr) {
      typed = s->get();
    }
    if (!acceptedShutdownChoice(typed)) {
      refuse(path, range);
    }
    line_ = lineOf(*n);
    typeLine("source.shutdown_choice", typed, path);
  }

  void ground(const toml::table& src, const std::string& sp) {
    if (src.contains("total_air_concentration") || !src.contains("mix")) {
      press("source.total_concentration_known", 'Y', sp + ".total_air_concentration");
      typeNumber(src, "total_air_concentration", sp, "source.total_air_concentration",
                 &accepted::kGroundConcentrationUciCc);
    } else {
      press("source.total_concentration_known", 'N', sp + ".mix");
      press("source.sample_known", 'Y', sp + ".mix");
      mix(src, sp);
    }
    press("source.flow_known", 'Y', sp + ".release_flow_rate");
    typeNumber(src, "release_flow_rate", sp, "source.release_flow_rate", nullptr);
  }

  void field(const toml::table& src, const std::string& sp) {
    const std::string via = text(src, "via", sp + ".via", "menu or ground", false).value_or("menu");
    if (via == "menu") {
      press("source.method", accepted::kSourceMethodKeys[2], sp + ".method");
    } else if (via == "ground") {
      press("source.method", accepted::kSourceMethodKeys[1], sp + ".via");
      press("source.total_concentration_known", 'N', sp + ".via");
      press("source.sample_known", 'N', sp + ".via");
      press("source.field_data", 'Y', sp + ".via");
    } else {
      refuse(sp + ".via", "menu or ground");
    }
    const char method =
        key(src, "monitoring_method", sp + ".monitoring_method", accepted::kMonitoringMethodKeys);
    press("source.monitoring_method", method, sp + ".monitoring_method");
    if (method == accepted::kMonitoringMethodKeys[0]) {  // air sample
      typeNumber(src, "net_counts", sp, "source.net_counts", &accepted::kNetCountsCpm);
      typeNumber(src, "efficiency", sp, "source.efficiency", &accepted::kEfficiencyPct);
      shutdownChoice(src, sp);
      typeNumber(src, "distance", sp, "source.distance", &accepted::kFieldDistanceMiles);
      typeNumber(src, "exposure_time", sp, "source.exposure_time", nullptr);
    } else {  // general area survey
      typeNumber(src, "distance", sp, "source.distance", &accepted::kFieldDistanceMiles);
      typeNumber(src, "dose_rate", sp, "source.dose_rate", &accepted::kSurveyDoseRateMrH);
      shutdownChoice(src, sp);
      const std::string path = sp + ".duration";
      if (auto hours = number(src, "duration", path, &accepted::kFieldDurationH, false)) {
        press("source.duration_known", 'Y', path);
        typeLine("source.duration", *hours, path);
      } else {
        press("source.duration_known", 'N', path);
      }
    }
    press("source.release_type",
          key(src, "release_type", sp + ".release_type", accepted::kReleaseTypeKeys),
          sp + ".release_type");
    space("the field result screen");
  }

  void duration(const toml::table& s, const std::string& p) {
    const std::string dp = p + ".duration";
    const toml::table* d = table(s, "duration", dp, false);
    if (!d || !yesNo(*d, "known", dp + ".known", true)) {
      press("duration.known", 'N', dp);
      return;
    }
    press("duration.known", 'Y', dp);
    const std::string hours = number(*d, "hours", dp + ".hours", nullptr, false).value_or("");
    const std::string minutes = number(*d, "minutes", dp + ".minutes", nullptr, false).value_or("");
    // As the screen forms it, in single precision.
    const float duration_h = *parseTypedNumber(hours) + *parseTypedNumber(minutes) / 60.0f;
    if (!accepted::kReleaseDurationH.accepts(duration_h)) {
      refuse(dp, rangeText(accepted::kReleaseDurationH));
    }
    typeLine("duration.hours", hours, dp + ".hours");
    typeLine("duration.minutes", minutes, dp + ".minutes");
  }

  void closing(const toml::table& s, const std::string& p, bool introductions, bool last) {
    const toml::table* offax = table(s, "offcenterline", p + ".offcenterline", false);
    const toml::table* plume = table(s, "plume", p + ".plume", false);
    press("closing.offcenterline", offax ? 'Y' : 'N', p + ".offcenterline");
    if (offax) {
      if (introductions) {
        space("the off-centerline introduction");
      }
      for (const auto& [name, question] : {std::pair{"whole_body", "closing.whole_body"},
                                           std::pair{"child_thyroid", "closing.child_thyroid"}}) {
        const bool grid = yesNo(*offax, name, p + ".offcenterline." + name, false);
        press(question, grid ? 'Y' : 'N', p + ".offcenterline." + name);
        if (grid) {
          space("the off-centerline grid");
        }
      }
    }
    press("closing.plume", plume ? 'Y' : 'N', p + ".plume");
    if (plume) {
      plumeDisplay(*plume, p + ".plume", introductions);
    }
    press("closing.recalculate", last ? 'S' : 'R', p);
  }

  void plumeDisplay(const toml::table& t, const std::string& pp, bool introduction) {
    if (introduction) {
      space("the plume display introduction");
    }
    const std::string start = *text(t, "start_time", pp + ".start_time", "any text");
    if (hasControl(start)) {
      refuse(pp + ".start_time", "any text");
    }
    std::string clock = start_clock_;
    if (auto c = text(t, "clock", pp + ".clock", "hh:mm", false)) {
      const auto parsed = hasControl(*c) ? std::nullopt : parseTimeText(*c);
      if (!parsed) {
        refuse(pp + ".clock", "hh:mm");
      }
      clock = twoDigits(parsed->hour) + ":" + twoDigits(parsed->minute);
    }
    long steps = 0;
    if (const toml::node* n = find(t, "time_steps")) {
      const auto* i = n->as_integer();
      if (!i || i->get() < 0 || i->get() > kMostTimeSteps) {
        refuse(pp + ".time_steps", "0 to " + std::to_string(kMostTimeSteps));
      }
      steps = static_cast<long>(i->get());
    }
    typeLine("closing.start_time", start, pp + ".start_time");
    road_.back().clock_hh_mm = clock;
    // The time steps, then the space bar twice.
    std::vector<Key> keys(static_cast<std::size_t>(steps), Key::function(2));
    keys.push_back(charKey(' '));
    add("", std::move(keys), pp + ".time_steps");
    space("the plume display");
  }

  // The first field of the file (in its order) that the road never asked.
  void notAsked() {
    std::vector<std::tuple<std::uint32_t, std::uint32_t, std::string>> unasked;
    collectUnasked(doc_, "", unasked);
    if (!unasked.empty()) {
      refuse(std::get<2>(*std::min_element(unasked.begin(), unasked.end())), kNotAsked);
    }
  }

  void collectUnasked(const toml::node& n, const std::string& path,
                      std::vector<std::tuple<std::uint32_t, std::uint32_t, std::string>>& out) {
    if (!path.empty() && !asked_.count(&n)) {
      out.emplace_back(n.source().begin.line, n.source().begin.column, path);
      return;
    }
    if (const toml::table* t = n.as_table()) {
      for (const auto& [k, v] : *t) {
        collectUnasked(v, path.empty() ? std::string(k.str()) : path + "." + std::string(k.str()),
                       out);
      }
    } else if (const toml::array* a = n.as_array(); a && a->is_array_of_tables()) {
      for (std::size_t i = 0; i < a->size(); ++i) {
        collectUnasked(*a->get(i), path + "." + std::to_string(i + 1), out);
      }
    }
  }

  static std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

  const toml::table& doc_;
  std::set<const toml::node*> asked_;
  std::vector<PlannedAnswer> road_;
  int line_ = 0;  // of the last field read
  bool printer_ = false;
  std::string start_clock_;
  Method standing_ = Method::Elevated;  // the source method that stands for a recalculation
};

}  // namespace

CheckedCase readCase(std::string_view text, const std::string& default_name) {
  toml::table doc;
  try {
    doc = toml::parse(text);
  } catch (const toml::parse_error& e) {
    throw InputError(static_cast<int>(e.source().begin.line),
                     "not TOML: " + std::string(e.description()));
  }
  return Checker(doc).check(default_name);
}

}  // namespace tx::cases
