// The start of a case's road (the date, the time, the monitor and the printer) and each
// step's meteorology with its corrections.
#include "case/case_checker.h"
#include "case/typed_text.h"
#include "common/accepted_answers.h"
#include "platform/core/clock.h"
#include "programs/start/clock_entry.h"

namespace tx::cases {
namespace {

constexpr const char* kDateRange = "mo/da/yr";
constexpr const char* kTimeRange = "h:m:s, hours 0-23, minutes and seconds 0-59";

}  // namespace

// Must run before the steps: it sets start_clock_, the default clock of the plume display, and
// printer_. Each field is checked just before its answer is planned, so the first refusal follows
// the order of the screens.
void Checker::start() {
  const toml::table& s = *fields_.table(doc_, "start", "start", true);
  space("the welcome screen");
  const std::string date = *fields_.text(s, "date", "start.date", kDateRange);
  // The date must be free of control characters, have the right look and also parse; all three
  // failures give the same range.
  if (hasControl(date) || !dateTextLooksRight(date) || !parseDateText(date)) {
    refuse("start.date", kDateRange);
  }
  // The clock is always declared wrong, so that the dialogue asks for the date and time of the
  // case and does not go on with those of the platform.
  press("start.clock_correct", 'N', "start.date");
  typeLine("start.date", date, "start.date");
  const std::string time = *fields_.text(s, "time", "start.time", kTimeRange);
  // Text with a control character is not parsed at all and is refused like an unreadable time.
  const auto clock = hasControl(time) ? std::nullopt : parseTimeText(time);
  if (!clock) {
    refuse("start.time", kTimeRange);
  }
  typeLine("start.time", time, "start.time");
  // The seconds are dropped, as the plume display is set to the minute: 8:05:30 is kept as
  // "08:05". The line typed above still has the time as written.
  start_clock_ = twoDigits(clock->hour) + ":" + twoDigits(clock->minute);
  space("the operational notes");
  const std::string monitor = *fields_.text(s, "monitor", "start.monitor", "monochrome or colour");
  if (monitor != "monochrome" && monitor != "colour" && monitor != "color") {
    refuse("start.monitor", "monochrome or colour");
  }
  // Both spellings of colour take the second key; only "monochrome" takes the first.
  press("start.monitor", accepted::kMonitorKeys[monitor == "monochrome" ? 0 : 1], "start.monitor");
  // Without a fallback the printer field is needed.
  printer_ = fields_.yesNo(s, "printer", "start.printer");
  press("start.printer", printer_ ? 'Y' : 'N', "start.printer");
  space("the title screen");
  space("the meteorological introduction");
}

void Checker::meteorology(const toml::table& m, const std::string& p) {
  typeNumber(m, "wind_direction_100m", p, "met.wind_direction_100m", &accepted::kWindDirectionDeg);
  typeNumber(m, "wind_direction_10m", p, "met.wind_direction_10m", &accepted::kWindDirectionDeg);
  typeNumber(m, "wind_speed_100m", p, "met.wind_speed_100m", &accepted::kWindSpeedMph);
  typeNumber(m, "wind_speed_10m", p, "met.wind_speed_10m", &accepted::kWindSpeedMph);
  // The method decides which pair of fields follows: titles for the first key, temperature
  // differences for the second, sigmas for the remaining one. Fields of the other methods are not
  // asked.
  const char method =
      fields_.key(m, "stability_method", p + ".stability_method", accepted::kStabilityMethodKeys);
  press("met.stability_method", method, p + ".stability_method");
  if (method == accepted::kStabilityMethodKeys[0]) {
    press("met.elevated_title",
          fields_.key(m, "elevated_title", p + ".elevated_title", accepted::kClassLetters),
          p + ".elevated_title");
    const bool same = fields_.yesNo(m, "ground_same", p + ".ground_same");
    press("met.ground_same", same ? 'Y' : 'N', p + ".ground_same");
    // The ground title has a question only when it differs from the elevated one; given along with
    // ground_same = true, it stays unasked.
    if (!same) {
      press("met.ground_title",
            fields_.key(m, "ground_title", p + ".ground_title", accepted::kClassLetters),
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

void Checker::corrections(const toml::table& m, const std::string& p) {
  // The entry screen of each item of the correction menu, in its order.
  struct Item {
    QuestionName question;
    const NumberBounds& bounds;
  };
  // The position in this table is the position of the key in kCorrectionKeys, so the two must keep
  // the same order.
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
  // Catches a missing or extra item but not two that have changed places.
  static_assert(std::size(kItems) == accepted::kCorrectionKeys.size());
  const toml::node* n = fields_.find(m, "correction");
  if (n) {
    const toml::array* list = n->as_array();
    if (!list || !list->is_array_of_tables()) {
      // The first four characters of "step.1.met" are "step", so the message reads
      // "[[step.met.correction]] tables", the way the tables are written in the case file.
      refuse(p + ".correction", "[[" + p.substr(0, 4) + ".met.correction]] tables");
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
      const toml::table& c = *list->get(i)->as_table();
      // Taken from the list by position and not through find(), so it is marked by hand; otherwise
      // firstNotAsked() would report it.
      fields_.markAsked(c);
      // Counted from 1: the second correction of the first step is "step.1.met.correction.2".
      const std::string cp = p + ".correction." + std::to_string(i + 1);
      // The question comes back after each correction: two of them give N, item, value, N, item,
      // value and then the closing Y.
      press("met.data_correct", 'N', cp);
      const char item = fields_.key(c, "item", cp + ".item", accepted::kCorrectionKeys);
      press("met.correction_item", item, cp + ".item");
      // key() has refused anything outside kCorrectionKeys, so the index is within the table.
      const Item& entry = kItems[accepted::kCorrectionKeys.find(item)];
      // A corrected value answers the same question under the same bounds as when it was first
      // typed, but its path names the correction.
      typeNumber(c, "value", cp, entry.question, &entry.bounds);
    }
  }
  // Pressed on every road, also with no corrections, since the data must be confirmed before the
  // dialogue leaves the meteorology.
  press("met.data_correct", 'Y', p);
}

}  // namespace tx::cases
