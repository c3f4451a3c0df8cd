// The plume travel of the accident sequence.
#include "programs/guide/plume_travel.h"

namespace tx {
namespace {

// The longest the plume may drift: 900,000 pause counts.
constexpr std::int64_t kIdleLimitMicros = 900000 * kMicrosPerPauseCount;

}  // namespace

void PlumeTravel::plumeAt(std::initializer_list<int> rows) {
  for (int row : rows) {
    con_.line(row, column_, "≈");
  }
}

bool PlumeTravel::step() {
  // The step's note sounds while its plume is drawn ("MB"), so that the step is one
  // wake-up of the program: played in the foreground it would wake it again 19 ms later
  // only to draw what it could draw now.
  con_.platform().play("MBL64T200N46");
  ++column_;
  const int c = column_;
  plumeAt({7});
  // Every row that matches runs, in this order.
  if (c == 36) {
    con_.blank(16, 12, 45);
    con_.line(17, 2, "As the plume goes downwind, it begins to disperse.");
  }
  if (c >= 37) {
    plumeAt({6, 8});
  }
  if (c == 38) {
    con_.line(18, 2, "With certain atmospheric conditions the plume may stay elevated.");
  }
  if (c >= 40) {
    plumeAt({5, 9});
  }
  if (c == 41) {
    con_.line(19, 2, "However, in most cases the plume will be or become ground-level.");
  }
  if (c >= 43) {
    plumeAt({4, 10});
  }
  if (c == 44) {
    con_.line(20, 2, "It is ground-level plumes that can give both whole body and thyroid doses.");
  }
  if (c >= 46) {
    plumeAt({3, 11});
  }
  if (c == 48) {
    con_.line(21, 2, "The plume is actually invisible, but can be detected with special meters.");
  }
  if (c >= 49) {
    plumeAt({2});
  }
  if (c == 53) {
    con_.line(22, 2,
              "Some ground contamination may occur from radioactive particulate deposition.");
  }
  if (c == 54 || c == 56) {
    plumeAt({12});
  }
  if (c == 57) {
    con_.line(23, 2,
              "Local Officials will issue instructions for the general public over the EBS.");
  }
  if (c == 62) {
    con_.line(15, 35, "`THE    '");
  }
  return c == 65;
}

void PlumeTravel::run() {
  bool ended = false;
  Platform& platform = con_.platform();
  platform.armTimer(2, [&] {
    if (step()) {
      ended = true;
      platform.disarmTimer();
    }
  });
  // One wait a step: each ends once the timer's step has run.
  const std::int64_t end_us = platform.nowMicros() + kIdleLimitMicros;
  while (!ended && platform.nowMicros() < end_us) {
    platform.idleUntilTimer(end_us - platform.nowMicros());
  }
  platform.disarmTimer();
}

}  // namespace tx
