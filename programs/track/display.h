// The plume location display: drawn once, then moved 5 minutes per time step. Its title,
// wind box and prompts are blanked and written again around the hardcopies.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "common/console.h"
#include "programs/track/display_choice.h"
#include "programs/track/display_clock.h"

namespace tx {

class PlumeDisplay {
 public:
  // `start_text` is the operator's answer as typed (code page 437); `start_h` the start time
  // it gives, on the clock's day.
  PlumeDisplay(Console& con, Release release, std::string start_text, float start_h);

  Release release() const { return release_; }

  // Clears the screen and draws the whole display with the plume at `now_h`; the display
  // time starts at the clock's hour and minute.
  void draw(float now_h);
  // Moves the display time 5 minutes ahead a step and redraws only the plume row and the
  // two time fields.
  void step(std::int64_t steps = 1);

  void writeTitle();
  void blankTitle();
  void writeWindBox();
  void blankWindBox();
  // The touch-down mark and its legend (elevated display only).
  void writeTouchDown();
  // The four prompt rows. After a hardcopy the ground display asks to continue, not to exit.
  void writePrompts(bool after_hardcopy = false);
  // Rows 22 and 23 of the prompts as first written.
  void writeExitPrompts();
  void blankRows(std::initializer_list<int> rows);

 private:
  bool ground() const { return release_ == Release::Ground; }
  float windMph() const;
  void drawPlume(float now_h);
  ShownResult placement(float now_h) const;
  // The display time and the plume's columns at `plume_h`, as shown.
  std::vector<std::pair<std::string, std::string>> timeAndPlume(float plume_h) const;
  void drawDisplayTime();
  void advance(std::int64_t steps);

  Console& con_;
  Release release_;
  std::string start_text_;
  float start_h_;
  DisplayClock clock_;
  std::int64_t steps_taken_ = 0;  // since the display was drawn
};

// Runs `draw` between two steps of the dialogue, which may be writing in a highlight colour:
// it draws in the base colour and leaves the colour and the cursor as it found them.
void drawBetweenSteps(Console& con, const std::function<void()>& draw);

}  // namespace tx
