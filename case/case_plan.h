// A case file read and checked whole: either the keys of its road through the dialogue,
// each answer with the question the screen asks it under, or the first answer the screens
// would refuse, named by its field with the screen's own range.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/keys.h"

namespace tx::cases {

// One answer of the road: the keys that answer it, and what the dialogue must be asking
// when they are pressed.
struct PlannedAnswer {
  std::string question;  // the screen's name for it ("met.wind_speed_100m"); "" a key wait
  std::vector<Key> keys;
  std::string field;  // the case field it comes from ("step.1.met.wind_speed_100m")
  int line = 0;       // of the field in the case file, 0 when it has none
  // For the plume display's start time: the clock's hour and minute ("HH:MM") to set first.
  std::string clock_hh_mm;
};

struct CaseRefusal {
  std::string field;  // dotted path: "step.1.met.wind_speed_100m"
  std::string range;  // the screen's range: "0 to 100"
};

struct CheckedCase {
  std::string name;
  std::string summary;
  bool printer = false;
  std::optional<CaseRefusal> refused;  // set: nothing of the case is to run
  std::vector<PlannedAnswer> road;
  // The expected refusal of a refused reference case ([expect]), when the file has one.
  std::optional<CaseRefusal> expected;
};

// Reads and checks a case file. `default_name` is the case's name when it gives none.
// Throws InputError (with the line) for a file that is no case at all: not UTF-8 or
// not TOML.
CheckedCase readCase(std::string_view text, const std::string& default_name);

}  // namespace tx::cases
