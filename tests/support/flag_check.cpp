// The values each flag of the common block may hold (the empty text: never set yet).
#include "tests/support/flag_check.h"

#include <initializer_list>
#include <string_view>
#include <vector>

#include "common/programs.h"

namespace tx::test {
namespace {

// Gathers the faults of a common block into one text: each check appends a line for a value
// outside its allowed set and nothing otherwise, so one call reports every bad flag it finds. Text
// items are compared with lists of allowed texts, enum flags with their named values. The overload
// chosen for a call follows from the type of the value and of the list.
template <class Names>
void check(std::string& faults, const char* name, const std::string& value, const Names& allowed) {
  if (value.empty()) {
    return;
  }
  for (const auto& a : allowed) {
    if (value == a) {
      return;
    }
  }
  faults += std::string(name) + " = \"" + value + "\"\n";
}

// A braced list at the call cannot be deduced as Names, so this overload takes it. The explicit
// template argument below matters: without it the call would pick this same function again and
// never end.
void check(std::string& faults, const char* name, const std::string& value,
           std::initializer_list<const char*> allowed) {
  check<std::initializer_list<const char*>>(faults, name, value, allowed);
}

// A flag holds one of its named values (a value cast from any other number does not).
template <CommonFlag Flag>
void check(std::string& faults, const char* name, Flag value) {
  if (!isNamedValue(value)) {
    // The number is shown, since a value without a name has no text to print.
    faults += std::string(name) + " = " + std::to_string(static_cast<int>(value)) + "\n";
  }
}

}  // namespace

std::string flagFaults(const Common& c) {
  std::string f;
  // The allowed return programs come from the program table, so a program that starts or stops
  // offering help changes this check without an edit here.
  std::vector<std::string_view> help_callers;
  for (const ProgramRow& row : kProgramRows) {
    if (row.offers_help) {
      help_callers.push_back(row.name);
    }
  }
  check(f, "return-program name", c.return_program, help_callers);
  check(f, "colour flag", c.colour_flag);
  check(f, "no-printer flag", c.no_printer_flag);
  check(f, "back-from-help flag", c.back_from_help);
  check(f, "pass flag", c.pass_flag);
  check(f, "recalculation choice", c.recalculation_choice);
  // Texts are compared whole, blanks included: "B/MODERATELY UNSTABLE" passes, but with a blank
  // put before it it is reported. Class C is accepted in two forms.
  const std::initializer_list<const char*> classes = {
      " A/EXTREMELY UNSTABLE", "B/MODERATELY UNSTABLE", "  C/SLIGHTLY UNSTABLE",
      "   C/SLIGHTY UNSTABLE", "            D/NEUTRAL", "    E/SLIGHTLY STABLE",
      "  F/MODERATELY STABLE", "   G/EXTREMELY STABLE"};
  check(f, "ground stability class", c.ground_class, classes);
  check(f, "elevated stability class", c.elevated_class, classes);
  const std::initializer_list<const char*> sectors = {"N",  "NNE", "NE", "ENE", "E",  "ESE",
                                                      "SE", "SSE", "S",  "SSW", "SW", "WSW",
                                                      "W",  "WNW", "NW", "NNW"};
  check(f, "ground affected sector", c.ground_sector, sectors);
  check(f, "elevated affected sector", c.elevated_sector, sectors);
  check(f, "drive configuration code", c.drive_code, {"1", "2", "3"});
  check(f, "DBA-requested flag", c.dba_requested);
  check(f, "air-sample flag", c.air_sample_flag);
  check(f, "area-survey flag", c.area_survey_flag);
  check(f, "field release type", c.field_release_type);
  check(f, "ground-method flag", c.ground_method_flag);
  check(f, "elevated manual-mix flag", c.elevated_mix_flag);
  check(f, "accident number", c.accident_number, {"0", "1", "2", "3", "4", "5"});
  check(f, "monitor-source flag", c.monitor_source_flag);
  check(f, "ground manual-mix flag", c.ground_mix_flag);
  check(f, "sample location code", c.sample_location);
  check(f, "field monitoring flag", c.field_monitoring_flag);
  check(f, "operator-method flag", c.kept.operator_method_flag);
  return f;
}

}  // namespace tx::test
