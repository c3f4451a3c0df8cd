// A step's source: the design-basis accident, the elevated or ground release with its
// monitor, sample, fans and mix, or the field monitoring data, and the release duration.
#include <algorithm>

#include "case/case_checker.h"
#include "case/range_text.h"
#include "common/accepted_answers.h"
#include "common/basic_number.h"
#include "common/questions.h"
#include "common/vocabulary.h"
#include "programs/basis/accident_table.h"

namespace tx::cases {
namespace {}  // namespace

// Plans the source answers of one step. The calls to press and type must stand in the order the
// screens ask, because the driver compares each question in turn; recalc decides which of the
// opening questions appear.
void Checker::source(const toml::table& s, const std::string& p, char recalc) {
  const std::string sp = p + ".source";
  const toml::table& src = *fields_.table(s, "source", sp, true);
  Method method = Method::DesignBasis;
  // Here the design-basis accident is the only source: the method may be left out, any other is
  // refused, and no method question is answered.
  if (recalc == '3') {
    if (fields_.text(src, "method", sp + ".method", "design-basis", false)
            .value_or("design-basis") != "design-basis") {
      refuse(sp + ".method", "design-basis");
    }
  } else {
    // With 4 the design-basis question is not asked, so the range leaves that method out and the
    // check below refuses it.
    const bool menu_only = recalc == '4';
    const std::string range =
        menu_only ? "elevated, ground or field" : "design-basis, elevated, ground or field";
    const std::string name = *fields_.text(src, "method", sp + ".method", range);
    if (name == "elevated") {
      method = Method::Elevated;
    } else if (name == "ground") {
      method = Method::Ground;
    } else if (name == "field") {
      // "design-basis" passes with method still at its initial value, except where only the menu
      // is offered.
      method = Method::Field;
    } else if (name != "design-basis" || menu_only) {
      refuse(sp + ".method", range);
    }
    if (!menu_only) {
      press("source.design_basis", method == Method::DesignBasis ? 'Y' : 'N', sp + ".method");
    }
  }
  standing_ = method;
  // Elevated and ground releases go on to the duration of the step. Field data asks for a duration
  // within field(), and the accident needs none.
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

// The plant is read first because it selects which accident list supplies the allowed keys.
void Checker::designBasis(const toml::table& src, const std::string& sp) {
  const char plant = fields_.key(src, "plant", sp + ".plant", accepted::kPlantKeys);
  press("source.plant", plant, sp + ".plant");
  const std::string keys = menuKeys(plant == accepted::kPlantKeys[0] ? pressurizedWaterAccidents()
                                                                     : boilingWaterAccidents());
  press("source.accident", fields_.key(src, "accident", sp + ".accident", keys), sp + ".accident");
  space("the accident screen");
}

void Checker::elevated(const toml::table& src, const std::string& sp) {
  const char location =
      fields_.key(src, "stack_location", sp + ".stack_location", accepted::kStackLocationKeys);
  press("source.stack_location", location, sp + ".stack_location");
  // key() returns only a key from this list, so the position is always found. It drives the
  // branches here and the one at the end.
  const std::size_t at = accepted::kStackLocationKeys.find(location);
  if (at <= 1) {  // a monitor channel
    typeNumber(src, "monitor_value", sp, "source.monitor_value", &accepted::kMonitorCountsPerS);
  } else if (at == 2) {  // air sample data
    // The mix is used only when it is given without a concentration. With both, the concentration
    // wins and the mix is never asked, which firstNotAsked() can then report; with neither, the
    // road is that of a known concentration.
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
  // The same choice as for the concentration: fans count only when no flow rate is given. The null
  // bounds let any number through.
  if (src.contains("stack_flowrate") || !src.contains("fans")) {
    press("source.flowrate_known", 'Y', sp + ".stack_flowrate");
    typeNumber(src, "stack_flowrate", sp, "source.stack_flowrate", nullptr);
  } else {
    fans(src, sp);
  }
  // Only the two monitor channels are asked for a conversion factor and, after the flow rate, the
  // shutdown choice.
  if (at <= 1) {
    typeNumber(src, "conversion_factor", sp, "source.conversion_factor",
               &accepted::kConversionFactor);
    shutdownChoice(src, sp);
  }
}

// Called only when the source has "fans", so the node found below exists.
void Checker::fans(const toml::table& src, const std::string& sp) {
  constexpr std::size_t kFans = std::size(kFanKeys);
  const toml::node* n = fields_.find(src, "fans");
  const toml::array* list = n->as_array();
  // The count and the type of each element are settled here, before any press, so the loop below
  // can take every element as a boolean.
  if (!list || list->size() != kFans ||
      !std::all_of(list->begin(), list->end(),
                   [](const toml::node& f) { return f.is_boolean(); })) {
    refuse(sp + ".fans", "ten true or false");
  }
  // The array was fetched with find(), so it is marked as read here to give the fan answers its
  // line.
  fields_.read(*n);
  press("source.flowrate_known", 'N', sp + ".fans");
  for (std::size_t i = 0; i < kFans; ++i) {
    // Fan questions are numbered from 1, so element 0 answers fan 1.
    press(QuestionName::fan(i + 1), list->get(i)->as_boolean()->get() ? 'Y' : 'N', sp + ".fans");
  }
}

void Checker::mix(const toml::table& src, const std::string& sp) {
  const toml::table& m = *fields_.table(src, "mix", sp + ".mix", true);
  // Every nuclide has its question, so one missing from the table is still answered, with an empty
  // line; leaving it out would shift all later answers.
  for (std::size_t i = 0; i < std::size(kNuclideKeys); ++i) {
    const std::string path = sp + ".mix." + kNuclideKeys[i];
    typeLine(QuestionName::nuclide(i),
             fields_.number(m, kNuclideKeys[i], path, nullptr, false).value_or(""), path);
  }
}

void Checker::shutdownChoice(const toml::table& src, const std::string& sp) {
  const std::string path = sp + ".shutdown_choice";
  const std::string range = keysText(accepted::kShutdownChoices, true);
  const toml::node* n = fields_.find(src, "shutdown_choice");
  std::string typed;
  // An integer 3 and a string "3" both become the typed text "3" and pass through one test. Any
  // other type, or no field, leaves the text empty.
  if (const auto* i = n ? n->as_integer() : nullptr) {
    typed = std::to_string(i->get());
  } else if (const auto* s = n ? n->as_string() : nullptr) {
    typed = s->get();
  }
  // Judged by the test for typed answers, not by a list kept here; the quoted range serves only
  // the message.
  if (!acceptedShutdownChoice(typed)) {
    refuse(path, range);
  }
  fields_.read(*n);
  typeLine("source.shutdown_choice", typed, path);
}

void Checker::ground(const toml::table& src, const std::string& sp) {
  // As for the stack, a mix counts only when no concentration is given.
  if (src.contains("total_air_concentration") || !src.contains("mix")) {
    press("source.total_concentration_known", 'Y', sp + ".total_air_concentration");
    typeNumber(src, "total_air_concentration", sp, "source.total_air_concentration",
               &accepted::kGroundConcentrationUciCc);
  } else {
    press("source.total_concentration_known", 'N', sp + ".mix");
    // The mix branch has one question more than the known concentration: whether a sample exists.
    // Answering N there is the way field() takes to the monitoring data.
    press("source.sample_known", 'Y', sp + ".mix");
    mix(src, sp);
  }
  press("source.flow_known", 'Y', sp + ".release_flow_rate");
  typeNumber(src, "release_flow_rate", sp, "source.release_flow_rate", nullptr);
}

// Field data can be reached from the source menu or from within the ground release. Both ways lead
// to the same monitoring questions, so only the opening presses differ.
void Checker::field(const toml::table& src, const std::string& sp) {
  const std::string via =
      fields_.text(src, "via", sp + ".via", "menu or ground", false).value_or("menu");
  if (via == "menu") {
    press("source.method", accepted::kSourceMethodKeys[2], sp + ".method");
  } else if (via == "ground") {
    // The detour through ground: the concentration is unknown, there is no sample, and field data
    // is accepted instead.
    press("source.method", accepted::kSourceMethodKeys[1], sp + ".via");
    press("source.total_concentration_known", 'N', sp + ".via");
    press("source.sample_known", 'N', sp + ".via");
    press("source.field_data", 'Y', sp + ".via");
  } else {
    refuse(sp + ".via", "menu or ground");
  }
  const char method = fields_.key(src, "monitoring_method", sp + ".monitoring_method",
                                  accepted::kMonitoringMethodKeys);
  press("source.monitoring_method", method, sp + ".monitoring_method");
  if (method == accepted::kMonitoringMethodKeys[0]) {  // air sample
    typeNumber(src, "net_counts", sp, "source.net_counts", &accepted::kNetCountsCpm);
    typeNumber(src, "efficiency", sp, "source.efficiency", &accepted::kEfficiencyPct);
    shutdownChoice(src, sp);
    typeNumber(src, "distance", sp, "source.distance", &accepted::kFieldDistanceMiles);
    typeNumber(src, "exposure_time", sp, "source.exposure_time", nullptr);
  } else {  // general area survey
    // The distance comes first here but after the shutdown choice in the air sample; the order is
    // that of each set of questions and must not be made alike.
    typeNumber(src, "distance", sp, "source.distance", &accepted::kFieldDistanceMiles);
    typeNumber(src, "dose_rate", sp, "source.dose_rate", &accepted::kSurveyDoseRateMrH);
    shutdownChoice(src, sp);
    const std::string path = sp + ".duration";
    // Unlike the duration table of a step, this is a single number in the source. Its presence
    // answers the question: Y and the number, or N alone.
    if (auto hours = fields_.number(src, "duration", path, &accepted::kFieldDurationH, false)) {
      press("source.duration_known", 'Y', path);
      typeLine("source.duration", *hours, path);
    } else {
      press("source.duration_known", 'N', path);
    }
  }
  press("source.release_type",
        fields_.key(src, "release_type", sp + ".release_type", accepted::kReleaseTypeKeys),
        sp + ".release_type");
  space("the field result screen");
}

void Checker::duration(const toml::table& s, const std::string& p) {
  const std::string dp = p + ".duration";
  const toml::table* d = fields_.table(s, "duration", dp, false);
  // No table, or known = false, means an unknown duration. A table that gives only hours or
  // minutes counts as known, as the fallback is true.
  if (!d || !fields_.yesNo(*d, "known", dp + ".known", true)) {
    press("duration.known", 'N', dp);
    return;
  }
  press("duration.known", 'Y', dp);
  // Each part is read without bounds, and a missing one becomes an empty line, because the limit
  // applies to the sum.
  const std::string hours = fields_.number(*d, "hours", dp + ".hours", nullptr, false).value_or("");
  const std::string minutes =
      fields_.number(*d, "minutes", dp + ".minutes", nullptr, false).value_or("");
  // As the screen forms it, in single precision.
  const float duration_h = *parseTypedNumber(hours) + *parseTypedNumber(minutes) / 60.0f;
  // 1 hour and 30 minutes are tested as 1.5. A refusal names the whole duration table, since
  // neither part alone is at fault, and comes before either line is typed.
  if (!accepted::kReleaseDurationH.accepts(duration_h)) {
    refuse(dp, rangeText(accepted::kReleaseDurationH));
  }
  typeLine("duration.hours", hours, dp + ".hours");
  typeLine("duration.minutes", minutes, dp + ".minutes");
}

}  // namespace tx::cases
