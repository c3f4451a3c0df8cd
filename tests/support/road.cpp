// Running a road on the headless platform.
#include "tests/support/road.h"

namespace tx::test {

Road& Road::run(const std::string& first) {
  try {
    result = runSystem(allPrograms(), common, platform, first,
                       [this](const std::string& name) { started.push_back(name); });
    ended = true;
  } catch (ScriptExhausted&) {
    ended = false;
  }
  return *this;
}

}  // namespace tx::test
