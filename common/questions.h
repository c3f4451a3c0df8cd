// The questions the dialogues ask, by the names their accepted answers carry in the answer
// trail, the record and the case runner's road: one list, each name once, so that a question
// named in the source that is not on it does not compile.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "common/vocabulary.h"

namespace tx {

// The fans of the stack flow rate, as their questions number them, in the order asked.
inline constexpr const char* kFanKeys[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};

// One question, or a family of them: the family's names are its base followed by one of its
// members' keys ("source.mix." and "i131" make "source.mix.i131").
struct QuestionRow {
  std::string_view name;  // a family's base, ending in "."
  std::string_view asks;
  std::span<const char* const> members = {};  // empty: one question
};

// In the order the dialogues ask them.
inline constexpr QuestionRow kQuestionRows[] = {
    {"start.clock_correct", "Is this the correct date & time?"},
    {"start.date", "The date, typed mo/da/yr."},
    {"start.time", "The time, typed h, h:m or h:m:s."},
    {"start.monitor", "The monitor: 1 monochrome, 2 colour."},
    {"start.printer", "Is there a printer connected?"},
    {"met.wind_direction_100m", "The wind direction (from) at 100 m, degrees."},
    {"met.wind_direction_10m", "The wind direction (from) at 10 m, degrees."},
    {"met.wind_speed_100m", "The wind speed at 100 m, mph."},
    {"met.wind_speed_10m", "The wind speed at 10 m, mph."},
    {"met.stability_method", "The stability class method: 1 title, 2 delta T, 3 sigma."},
    {"met.elevated_title", "The title of the elevated stability class."},
    {"met.ground_same", "Is the ground level class the same as the elevated?"},
    {"met.ground_title", "The title of the ground level stability class."},
    {"met.delta_t_100m", "Delta T from 100 m - 10 m, tower units."},
    {"met.delta_t_50m", "Delta T from 50 m - 10 m, tower units."},
    {"met.sigma_100m", "The wind direction's standard deviation at 100 m, degrees."},
    {"met.sigma_10m", "The wind direction's standard deviation at 10 m, degrees."},
    {"met.data_correct", "Is the data listed above correct?"},
    {"met.correction_item", "The item of the summary to correct."},
    {"recalc", "Where the recalculation begins: 1 to 4."},
    {"source.design_basis", "Are design-basis values wanted?"},
    {"source.plant", "The plant design: B boiling water, P pressurized water."},
    {"source.accident", "The design-basis accident of the plant's menu."},
    {"source.method", "The source strength method: 1 elevated, 2 ground, 3 field data."},
    {"source.stack_location", "The stack release data: channel A, B, air sample, PASS."},
    {"source.monitor_value", "The stack monitor reading, counts per second."},
    {"source.air_concentration_known", "Is the stack air concentration known?"},
    {"source.stack_air_concentration", "The stack air sample concentration, uCi/cc."},
    {"source.mix.", "The manual isotopic mix: the nuclide's concentration, uCi/cc.", kNuclideKeys},
    {"source.pass_value", "The post-accident sampling reading."},
    {"source.flowrate_known", "Is the stack flow rate known?"},
    {"source.stack_flowrate", "The stack flow rate, cfm."},
    {"source.fan.", "Is the fan running?", kFanKeys},
    {"source.conversion_factor", "The stack monitor's conversion factor."},
    {"source.shutdown_choice", "The time after shutdown: the choice 1 to 7 typed."},
    {"source.total_concentration_known", "Is the ground release's total concentration known?"},
    {"source.total_air_concentration", "The ground release's total air concentration, uCi/cc."},
    {"source.sample_known", "Is an isotopic sample of the ground release known?"},
    {"source.field_data", "Are field data the source of the ground release?"},
    {"source.flow_known", "Is the ground release flow rate known?"},
    {"source.release_flow_rate", "The ground release flow rate, cfm."},
    {"source.monitoring_method", "The field monitoring method: 1 air sample, 2 area survey."},
    {"source.net_counts", "The field air sample's net counts per minute."},
    {"source.efficiency", "The scaler efficiency, %."},
    {"source.distance", "The field reading's distance from the plant, miles."},
    {"source.exposure_time", "The projected exposure time, hours."},
    {"source.dose_rate", "The area survey's dose rate, mR/h."},
    {"source.duration_known", "Is the area survey's release duration known?"},
    {"source.duration", "The area survey's projected release duration, hours."},
    {"source.release_type", "The field release height: 1 elevated, 2 ground."},
    {"duration.known", "Is the release duration known?"},
    {"duration.hours", "The release duration's hours."},
    {"duration.minutes", "The release duration's minutes."},
    {"closing.offcenterline", "Calculate off-centerline dose rates?"},
    {"closing.whole_body", "Calculate off-centerline whole body doses?"},
    {"closing.child_thyroid", "Calculate off-centerline child thyroid doses?"},
    {"closing.plume", "Display plume location and travel?"},
    {"closing.start_time", "The release start time, as typed."},
    {"closing.recalculate", "Recalculate (R) or stop (S)."},
};

// A question's name. One written in the source is checked against kQuestionRows while
// compiling, as the programs' names are, so that a mistyped one does not build; a family's
// member chosen while running is taken by its number (`fan`, `nuclide`).
class QuestionName {
 public:
  consteval QuestionName(const char* name) : QuestionName(listed(name)) {}

  // Fan `number`, 1 to the number of kFanKeys.
  static constexpr QuestionName fan(std::size_t number) {
    return ofFamily("source.fan.", kFanKeys, number - 1);
  }
  // The mix's nuclide `index` of kNuclideKeys.
  static constexpr QuestionName nuclide(std::size_t index) {
    return ofFamily("source.mix.", kNuclideKeys, index);
  }

  // The question of that name, if the list has one.
  static constexpr std::optional<QuestionName> named(std::string_view name) {
    for (const QuestionRow& row : kQuestionRows) {
      if (row.members.empty() && name == row.name) {
        return QuestionName(row.name, {});
      }
      for (const char* key : row.members) {
        if (name.starts_with(row.name) && name.substr(row.name.size()) == key) {
          return QuestionName(row.name, key);
        }
      }
    }
    return std::nullopt;
  }

  std::string text() const { return std::string(base_) + std::string(member_); }

  constexpr bool operator==(std::string_view name) const {
    return name.size() == base_.size() + member_.size() && name.starts_with(base_) &&
           name.ends_with(member_);
  }
  constexpr bool operator==(const QuestionName& other) const {
    if (base_.size() + member_.size() != other.base_.size() + other.member_.size()) {
      return false;
    }
    for (std::size_t i = 0; i < base_.size() + member_.size(); ++i) {
      if (charAt(i) != other.charAt(i)) {
        return false;
      }
    }
    return true;
  }

 private:
  constexpr QuestionName(std::string_view base, std::string_view member)
      : base_(base), member_(member) {}
  static consteval QuestionName listed(std::string_view name) {
    const std::optional<QuestionName> question = named(name);
    if (!question) {
      throw "no question of common/questions.h has this name";
    }
    return *question;
  }
  static constexpr QuestionName ofFamily(std::string_view base,
                                         std::span<const char* const> members, std::size_t index) {
    if (index >= members.size()) {
      throw std::out_of_range("no such member of the question family");
    }
    return QuestionName(base, members[index]);
  }
  constexpr char charAt(std::size_t i) const {
    return i < base_.size() ? base_[i] : member_[i - base_.size()];
  }

  std::string_view base_;
  std::string_view member_;

  template <class Visit>
  friend constexpr void forEachQuestion(Visit visit);
};

// Hands every question of the list to `visit`, a family member by member, in the list's
// order.
template <class Visit>
constexpr void forEachQuestion(Visit visit) {
  for (const QuestionRow& row : kQuestionRows) {
    if (row.members.empty()) {
      visit(QuestionName(row.name, {}));
    }
    for (const char* key : row.members) {
      visit(QuestionName(row.name, key));
    }
  }
}

// Whether the list makes each name once.
constexpr bool eachQuestionNamedOnce() {
  std::size_t index = 0;
  bool once = true;
  forEachQuestion([&](const QuestionName& question) {
    std::size_t earlier = 0;
    forEachQuestion([&](const QuestionName& other) {
      once = once && (earlier++ >= index || other != question);
    });
    ++index;
  });
  return once;
}
static_assert(eachQuestionNamedOnce(), "a question name is made twice in kQuestionRows");

}  // namespace tx
