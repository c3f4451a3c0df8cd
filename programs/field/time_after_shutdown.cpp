// The time-after-shutdown menu of both field methods.
#include <string>

#include "common/frame.h"
#include "programs/field/field_screens.h"

namespace tx {

// Shows seven times after shutdown and turns the chosen line into a mixture dose factor. The
// factor is returned for the back-calculation and also stored in the common block, where the later
// dose-rate step reads it.
float askTimeAfterShutdown(Console& con) {
  const std::string rule(19, '-');
  clearAndFrame(con);
  con.lines({
      {4, 11, "From the list below, choose the closest value to the current"},
      {6, 32, "time after shutdown."},
      {8, 23, "(Obtain from the Emergency Director.)"},
      {9, 23, "-------------------------------------"},
      {10, 35, "1.    0 hrs"},
      {11, 35, "2.    1.5 hrs"},
      {12, 35, "3.    2.5 hrs"},
      {13, 35, "4.    3.5 hrs"},
      {14, 35, "5.    4.5 hrs"},
      {15, 35, "6.    6.5 hrs"},
      {16, 35, "7.    12.5 hrs"},
  });
  con.line(17, 32, rule);
  // The choice is typed and ended with Enter; only "1" to "7" exactly are taken.
  for (;;) {
    const std::string choice =
        con.named("source.shutdown_choice").typedText(18, 25, "           CHOICE ");
    if (acceptedShutdownChoice(choice)) {
      // The check above guarantees a single digit, so reading the first character is valid: choice
      // "3", the 2.5 hrs line, gives 3.
      const float factor = dose::mixtureDoseFactor(choice[0] - '0');
      con.common().kept.field_dose_factor = factor;
      return factor;
    }
    con.refuse(Refusal{.row = 20, .col = 27, .pause = 11342});
    // After a refusal the typed text is erased and the rule redrawn before the loop prompts again.
    con.eraseTyped();
    con.line(17, 32, rule);
  }
}

}  // namespace tx
