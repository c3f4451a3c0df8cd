// Fuzz target for the case reader and the case run. The input is a case file.
//  - Reading either gives a checked case or refuses the file with a line; nothing else is
//    thrown.
//  - A checked case that is not refused runs to what its road gives, or stops with what
//    was expected; a refused one names its field and range.
#include <cstdint>
#include <string>
#include <string_view>

#include "case/case_plan.h"
#include "case/case_run.h"
#include "common/input_error.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using tx::fuzz::check;
  tx::cases::CheckedCase c;
  try {
    c = tx::cases::readCase(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
  } catch (const tx::InputError& e) {
    check(e.line >= 0, "a refusal names a line or the file");
    return 0;
  }
  if (c.refused) {
    check(!c.refused->field.empty(), "a refused case names its field");
    return 0;
  }
  const tx::cases::CaseRun run = tx::cases::runCase(c);
  check(run.failure.empty() || run.failure_line >= 0, "a road that does not fit says where");
  return 0;
}
