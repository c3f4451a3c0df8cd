// The plume drifting out of the stack and widening to the ground, one column every two
// seconds, with its six lines of explanation: the end of the accident sequence.
#pragma once

#include "common/console.h"

namespace tx {

class PlumeTravel {
 public:
  explicit PlumeTravel(Console& con) : con_(con) {}

  // One plume step: the note, the next column, and what that column brings. Returns true
  // at the last step, which ends the show.
  bool step();

  // Runs the steps from the 2-second timer while the program waits idly, until the last
  // step or the end of the idle wait, whichever comes first.
  void run();

  int column() const { return column_; }

 private:
  void plumeAt(std::initializer_list<int> rows);

  Console& con_;
  int column_ = 32;
};

}  // namespace tx
