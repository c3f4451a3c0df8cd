// TX_TRACK: where the released plume is and how it travels, moved 5 minutes ahead every 5
// seconds or at F2, with hardcopies at F3; then a recalculation or the end of the work.
#include "programs/track/track_program.h"

#include <optional>
#include <string>
#include <string_view>

#include "common/chain.h"
#include "common/closing.h"
#include "common/console.h"
#include "common/frame.h"
#include "programs/track/display.h"
#include "programs/track/display_choice.h"
#include "programs/track/hardcopy.h"
#include "programs/track/start_time.h"

namespace tx {

namespace {

constexpr const char* kSelf = "TX_TRACK";
constexpr double kStepSeconds = 5;

class TrackRun {
 public:
  TrackRun(Common& common, Platform& platform) : con_(common, platform, HandlerKind::Standard) {}

  void run() {
    bindKeys();
    if (!afterRecalculation(common()) && common().back_from_help != BackFromHelp::FromHelp) {
      introduction();
    }
    const std::string start_text = askStartTime();
    // The first moment: the clock, and the start on the clock's day.
    const float now_h = clockHours(con_.platform().timeText());
    const float start_h = startOnClockDay(startTimeHours(start_text), now_h);
    display_.emplace(con_, projectedRelease(common()), start_text, start_h);
    showDisplay(now_h);
    leaveDisplay();
    endQuestion();
  }

 private:
  Common& common() { return con_.common(); }

  // F1 leaves for help at any time; F2 and F3 act only while the display is up.
  // The keys are bound before the labels are shown, so that no key typed ahead is lost.
  void bindKeys() {
    Platform& p = con_.platform();
    p.bindFunctionKey(1, [this] {
      common().return_program = kSelf;
      chainStep("TX_GUIDE");
    });
    p.bindFunctionKey(2, [this] {
      if (display_up_) {
        drawBetweenSteps(con_, [this] { display_->step(); });
      }
    });
    p.bindFunctionKey(3, [this] {
      if (display_up_ && common().printing()) {
        drawBetweenSteps(con_, [this] { askedHardcopy(con_, *display_); });
      }
    });
    p.setSoftKeys({"HELP", "ADVANCE", "PRINT", "", "", "", "", "", "", ""});
  }

  // No plume step may land on a disk prompt or the help menu.
  [[noreturn]] void chainStep(ProgramName target) {
    con_.platform().disarmTimer();
    display_up_ = false;
    chainTo(con_, kSelf, target);
  }

  void introduction() {
    clearAndFrame(con_);
    con_.lines({
        {6, 16, " THIS PROGRAM INDICATES PLUME LOCATION AND TRAVEL."},
        {8, 16, "IF YOU WANT TO REVIEW THE PURPOSE FOR THIS ROUTINE,"},
        {10, 16, "PRESS FUNCTION KEY `F1' TO GO TO THE HELP PROGRAM."},
        {12, 16, "   OTHERWISE, PRESS THE SPACE BAR TO CONTINUE."},
    });
    con_.waitKey();
  }

  std::string askStartTime() {
    clearAndFrame(con_);
    con_.lines({
        {6, 10, "At what time did the release start or is expected to start?"},
        {8, 10, "     (Enter in the form of military `hours:minutes'.)"},
        {10, 10, "         (For example, 2:00 pm would be 14:00.)"},
        {14, 32, "┌─────────┐"},
        {15, 32, "│"},
        {15, 42, "│"},
        {16, 32, "└─────────┘"},
    });
    return con_.named("closing.start_time").typedText(15, 33, "  ");
  }

  void showDisplay(float now_h) {
    PlumeDisplay& d = *display_;
    d.draw(now_h);
    if (common().printing()) {
      firstHardcopy(con_, d);
    }
    con_.platform().armBatchedTimer(kStepSeconds, [this](std::int64_t steps) {
      drawBetweenSteps(con_, [this, steps] { display_->step(steps); });
    });
    display_up_ = true;
    if (d.release() == Release::Elevated) {
      d.writeTouchDown();
    }
    d.writePrompts();
  }

  // The space bar twice: any first key, then the space bar.
  void leaveDisplay() {
    con_.waitKey();
    con_.choose(" ", Refusal{.row = 22, .col = 28, .pause = 9500, .erase = 0}, [this] {
      display_->writeExitPrompts();
      con_.waitKey();
    });
    con_.platform().disarmTimer();
    display_up_ = false;
    if (common().printing()) {
      finalHardcopy(con_, *display_);
    }
  }

  // The timer is already disarmed here, so no plume dot can land on what follows.
  void endQuestion() {
    recalculateOrStop(con_, {.from = kSelf,
                             .stop_pause_count = 29137,
                             .mono_text = "Print `R' to recalculate, `S' to stop.",
                             .colour_stop_only_after_s = true});
  }

  Console con_;
  std::optional<PlumeDisplay> display_;
  bool display_up_ = false;
};

class TrackProgram final : public Program {
 public:
  void run(Common& common, Platform& platform) override { TrackRun(common, platform).run(); }
};

}  // namespace

std::unique_ptr<Program> makeTrackProgram() {
  return std::make_unique<TrackProgram>();
}

}  // namespace tx
