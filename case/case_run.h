// A checked case run through the programs on the headless platform, in virtual time: its
// keys are pressed one answer at a time, each only when the dialogue asks the question it
// answers, so that a road that goes elsewhere stops at once with what was expected.
#pragma once

#include <string>
#include <vector>

#include "case/case_plan.h"
#include "record/record_json.h"

namespace tx::cases {

struct CaseRun {
  record::Json shown = record::Json::object();  // key to the string shown
  std::vector<record::Json> entries;            // the record entries, as made
  std::string printed;                          // every printer byte
  // Empty when the road ran as planned (a calculation fault included); else where it went
  // astray and what was expected there.
  std::string failure;
  int failure_line = 0;  // of the case field that was to be answered, 0 when none
};

// What a run produces besides the keys every run has.
struct CaseRunOptions {
  bool design_basis_values = false;  // the accident screen's "basis.P.*" keys
};

// Runs `c`, which must not be refused.
CaseRun runCase(const CheckedCase& c, const CaseRunOptions& options = {});

}  // namespace tx::cases
