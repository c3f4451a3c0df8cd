// The elevated (vent stack) release: where the source data come from, the stack flow rate
// with its fan survey, the flowmeter conversion factor and the time after shutdown.
#include <string>

#include "common/frame.h"
#include "common/questions.h"
#include "programs/proj/framed_entry.h"
#include "programs/proj/manual_mix.h"
#include "programs/proj/proj_dialogue.h"

namespace tx {
namespace {

// Turns the operator's answers about a stack release into a release rate and a mixture dose factor
// in the common block, or into isotopic sums when the mix is entered by hand. elevatedRelease()
// leads the dialogue: the source location comes first, then its reading, then the stack flow rate,
// and last the step that combines them. Readings wait in members of the dialogue until the flow
// rate is known, because both release-rate formulas take it. The flags set on the way are what
// dispatch() later uses to choose the dose method.
struct Fan {
  const char* name;
  int name_col;
  const char* prompt;
  // Counts in full when the fan is on; the survey knows no part load.
  float flow_cfm;
  int message_col;
  int erase;
  std::int64_t pause;
};

constexpr const char* kRxFanPrompt = "Enter Y if fan is ON, N if fan is OFF. ";
constexpr const char* kFanPrompt = "Enter Y if Fan is ON, N if Fan is OFF. ";

// The order here is the order of the questions and fixes each fan's question number. With all ten
// fans on, the total is 2 x (70500 + 69000 + 2600 + 22500 + 38000) = 405200 cfm.
constexpr Fan kFans[] = {
    {"Rx Building, Fan No. 1", 30, kRxFanPrompt, 70500.0f, 28, 26, 9542},
    {"Rx Building, Fan No. 2", 32, kRxFanPrompt, 70500.0f, 29, 26, 9342},
    {"Turbine Building, Fan No. 1", 28, kFanPrompt, 69000.0f, 29, 28, 9424},
    {"Turbine Building, Fan No. 2", 28, kFanPrompt, 69000.0f, 29, 27, 9452},
    {"Auxiliary Building, Fan No. 1", 27, kFanPrompt, 2600.0f, 29, 26, 9342},
    {"Auxiliary Building, Fan No. 2", 27, kFanPrompt, 2600.0f, 24, 26, 9424},
    {"Radwaste Building, Fan No. 1", 28, kFanPrompt, 22500.0f, 29, 27, 9244},
    {"Radwaste Building, Fan No. 2", 29, kFanPrompt, 22500.0f, 29, 27, 9342},
    {"Decon Area, Fan No. 1", 28, kFanPrompt, 38000.0f, 29, 26, 9542},
    {"Decon Area, Fan No. 2", 28, kFanPrompt, 38000.0f, 29, 26, 9342},
};
// Ties the table to the list of keys. The text "The next 10 screens" in fanSurvey() is not tied to
// either and has to be changed by hand with them.
static_assert(std::size(kFans) == std::size(kFanKeys), "one fan question for each fan");

// The two monitor channels: the note under the question, and the value's entry at row 13.
struct MonitorChannel {
  ScreenLine note;
  int entry_col;
  const char* prompt;
  std::int64_t refusal_pause;
  int refusal_erase;
};

// Both channels ask the same question and accept the same range; they differ in the layout and in
// the refusal's pause and erase width.
constexpr MonitorChannel kChannelA{{11, 33, "(From Channel A)"}, 33, " VALUE ", 11342, 35};
constexpr MonitorChannel kChannelB{{11, 36, "(From Channel B)"}, 35, "  VALUE ", 11341, 38};

// The notice "`PLEASE WAIT'" stays this long before the first fan.
constexpr std::int64_t kPleaseWaitPause = 5000;

}  // namespace

void ProjDialogue::elevatedRelease() {
  const char location = stackLocationMenu();
  constexpr SampleLocation kLocations[] = {SampleLocation::MonitorChannelA,
                                           SampleLocation::MonitorChannelB,
                                           SampleLocation::StackAirSample, SampleLocation::Pass};
  // The menu keys run from '1' to '4', so subtracting '1' gives the index 0 to 3: key '4' picks
  // Pass. The list has to keep the order of the menu.
  c_.sample_location = kLocations[location - '1'];
  bool manual_mix = false;
  if (location == '1' || location == '2') {
    monitorChannel(location);
  } else if (location == '3') {
    // False means that the total concentration is not known, and the mix has to be entered by hand
    // instead.
    manual_mix = !stackAirSample();
    if (manual_mix) {
      keepMixSums(enterManualMix(con_));
    }
  } else {
    passReading();
  }
  // Runs on every path, the manual mix included, and ahead of the release rates below, which are
  // computed from it.
  stackFlowRate();
  if (manual_mix) {
    return;  // the mix's sums are the source term
  }
  if (location == '3' || location == '4') {
    const float concentration_uci_cc =
        location == '3' ? stack_concentration_uci_cc_ : pass_concentration_uci_cc_;
    con_.attempt([&] {
      c_.kept.release_rate_ci_s =
          dose::concentrationReleaseRate(concentration_uci_cc, c_.flow_rate_cfm);
    });
    // A measured concentration takes this fixed factor, so this path does not ask for the time
    // after shutdown.
    c_.kept.mixture_dose_factor = dose::kMeasuredMixtureDoseFactor;
  } else {
    // The first call sets the release rate and the second the mixture dose factor; the monitor
    // source is complete only with both.
    conversionFactor();
    timeAfterShutdown();
  }
}

char ProjDialogue::stackLocationMenu() {
  clearAndFrame(con_);
  con_.lines({
      {5, 10, "  Enter the number corresponding to the location where"},
      {7, 10, "the Stack Gas release information will be obtained from."},
      {8, 10, "--------------------------------------------------------"},
      {10, 20, "1.  Monitor, Channel A (In counts/sec)"},
      {12, 20, "2.  Monitor, Channel B (In counts/sec)"},
      {14, 20, "3.  Air Sample Data (In uCi/cc)"},
      {16, 20, "4.  PASS Data (In std. units)"},
  });
  // A refusal is written on the prompt's own row and covers part of it, so the prompt is given to
  // choose() as something it can draw again.
  const auto ask = [&] { con_.line(19, 20, "             LOCATION ?"); };
  ask();
  return con_.named("source.stack_location")
      .choose(accepted::kStackLocationKeys,
              Refusal{.row = 19,
                      .col = 24,
                      .pause = 11342,
                      .erase = 28,
                      .text = " INCORRECT INPUT, TRY AGAIN"},
              ask);
}

// Leaves the reading in counts_per_s_ for conversionFactor(). The monitor flag stays at
// StackMonitor, as methodMenu() set it, and by that dispatch() recognises this source.
void ProjDialogue::monitorChannel(char channel) {
  clearAndFrame(con_);
  con_.line(9, 16, "In counts/second, what is the Stack Gas Monitor value?");
  const MonitorChannel& ch = channel == '1' ? kChannelA : kChannelB;
  c_.trail.source.method =
      channel == '1' ? SourceMethod::StackMonitorChannelA : SourceMethod::StackMonitorChannelB;
  con_.line(ch.note.row, ch.note.col, ch.note.text);
  counts_per_s_ =
      con_.named("source.monitor_value")
          .rangeEntry(framedEntry(13, ch.entry_col, ch.prompt, accepted::kMonitorCountsPerS,
                                  Refusal{.row = 17,
                                          .col = 24,
                                          .pause = ch.refusal_pause,
                                          .erase = ch.refusal_erase,
                                          .text = kExceedsRange}));
}

// Returns true with the concentration stored, or false when the operator does not know it; the
// caller must then collect the manual mix.
bool ProjDialogue::stackAirSample() {
  // methodMenu() has set StackMonitor for the elevated choice. Left at that, dispatch() would take
  // the monitor method before it looked at the sample location.
  c_.monitor_source_flag = MonitorSourceFlag::NotStackMonitor;
  clearAndFrame(con_);
  con_.lines({
      {4, 5, "Do you know the total air concentration in the source of the release"},
      {6, 5, "    as determined by the Radiation Controls or Chemistry Dept.?"},
      {8, 32, "(In uCi/cc)"},
  });
  const auto ask = [&] { con_.line(10, 32, "  (Y/N) ?"); };
  ask();
  if (con_.named("source.air_concentration_known")
          .choose("YN", Refusal{.row = 20, .col = 24, .pause = 11242}, ask) == 'N') {
    // dispatch() tests this flag ahead of the sample location, so the StackAirSample already
    // stored there does not win over the mix.
    c_.elevated_mix_flag = ManualMixFlag::ManualMix;
    return false;
  }
  con_.line(12, 15, "In uCi/cc, what is the Stack air concentration?");
  stack_concentration_uci_cc_ =
      con_.named("source.stack_air_concentration")
          .rangeEntry(framedEntry(
              14, 30, "TOTAL CONCENTRATION ", accepted::kStackConcentrationUciCc,
              Refusal{.row = 20, .col = 24, .pause = 11242, .erase = 39, .text = kExceedsRange}));
  return true;
}

// Converts the reading to uCi/cc at once and keeps the concentration, not the reading.
// elevatedRelease() turns it into a release rate after the flow rate is known, by the same formula
// as for an air sample.
void ProjDialogue::passReading() {
  c_.monitor_source_flag = MonitorSourceFlag::NotStackMonitor;
  clearAndFrame(con_);
  con_.line(9, 12, "In standard units (from 0 - 255), what is Stack release data?");
  con_.line(11, 12, "       (From PASS - Post Accident Sampling System)");
  const float reading =
      con_.named("source.pass_value")
          .rangeEntry(framedEntry(
              14, 30, "         VALUE ", accepted::kPassReading,
              Refusal{.row = 17, .col = 24, .pause = 11542, .erase = 38, .text = kExceedsRange}));
  con_.attempt([&] { pass_concentration_uci_cc_ = dose::passConcentration(reading); });
}

// Leaves the flow rate in the common block in one of two ways: as a typed total or, when that is
// not known, as the sum from fanSurvey().
void ProjDialogue::stackFlowRate() {
  clearAndFrame(con_);
  con_.line(8, 21, "Is the total Stack flowrate known (in cfm)?");
  con_.line(10, 27, "(It is usually around 100000.)");
  const auto ask = [&] { con_.line(12, 35, "   (Y/N) ?"); };
  ask();
  if (con_.named("source.flowrate_known")
          .choose("YN", Refusal{.row = 17, .col = 24, .pause = 11242}, ask) == 'N') {
    fanSurvey();
    return;
  }
  con_.line(14, 25, "In cfm, what is the Stack flowrate?");
  con_.line(16, 33, "No commas (,) please.");
  c_.flow_rate_cfm = con_.named("source.stack_flowrate").typedNumber(18, 33, "FLOWRATE ");
}

void ProjDialogue::fanSurvey() {
  clearAndFrame(con_);
  con_.lines({
      {10, 18, "The next 10 screens require your input to determine"},
      {12, 18, "             the total Stack flowrate."},
      {15, 18, "(Fan flowrates will be added together to get total.)"},
  });
  con_.pause(2500);
  con_.line(18, 37, "`PLEASE WAIT'");
  con_.pause(kPleaseWaitPause);
  // The sum starts from zero, so a flow rate from an earlier release does not enter it. With every
  // fan off it stays 0.
  c_.flow_rate_cfm = 0.0f;
  std::size_t fan_number = 0;
  for (const Fan& fan : kFans) {
    // Raised before use, so the question names run from fan 1 to fan 10.
    ++fan_number;
    clearAndFrame(con_);
    con_.line(10, fan.name_col, fan.name);
    const auto ask = [&] { con_.line(12, 23, fan.prompt); };
    ask();
    if (con_.named(QuestionName::fan(fan_number))
            .choose(
                "YN",
                Refusal{.row = 17, .col = fan.message_col, .pause = fan.pause, .erase = fan.erase},
                ask) == 'Y') {
      // Both Rx fans and one Turbine fan, for example, give 70500 + 70500 + 69000 = 210000 cfm.
      c_.flow_rate_cfm = c_.flow_rate_cfm + fan.flow_cfm;
    }
  }
}

// Needs the counts from monitorChannel() and the flow rate from stackFlowRate(), so it has to run
// after both. The factor itself is not kept, only the release rate made from it.
void ProjDialogue::conversionFactor() {
  clearAndFrame(con_);
  con_.line(6, 12, "Enter the latest flowmeter calibration conversion factor.");
  con_.line(8, 12, "          (This value is usually around 150.)");
  const float factor =
      con_.named("source.conversion_factor")
          .rangeEntry(framedEntry(12, 12,
                                  "              Conversion Factor:", accepted::kConversionFactor,
                                  Refusal{.row = 17,
                                          .col = 19,
                                          .pause = 9442,
                                          .erase = 30,
                                          .text = "TOO HIGH OF ENTRY, TRY AGAIN"}));
  con_.attempt([&] {
    c_.kept.release_rate_ci_s = dose::monitorReleaseRate(factor, counts_per_s_, c_.flow_rate_cfm);
  });
}

// Sets the mixture dose factor and no other source value, which lets run() call it alone on a
// later pass.
void ProjDialogue::timeAfterShutdown() {
  clearAndFrame(con_);
  con_.lines({
      {4, 11, "From the list below, choose the closest value to the amount"},
      {6, 11, "    of time it has been since the reactor shut down."},
      {8, 23, " (Obtain from the Reactor Operator.)"},
      {9, 25, "    ╔═══════════════════════╗"},
      {10, 25, "    ║    1.    0 hrs        ║"},
      {11, 25, "    ║    2.    1.5 hrs      ║"},
      {12, 25, "    ║    3.    2.5 hrs      ║"},
      {13, 25, "    ║    4.    3.5 hrs      ║"},
      {14, 25, "    ║    5.    4.5 hrs      ║"},
      {15, 25, "    ║    6.    6.5 hrs      ║"},
      {16, 25, "    ║    7.    12.5 hrs     ║"},
  });
  constexpr const char* kPrompt = "           CHOICE ";
  for (;;) {
    con_.line(17, 25, "    ╚═══════════════════════╝");
    const std::string typed = con_.named("source.shutdown_choice").typedText(18, 25, kPrompt);
    if (acceptedShutdownChoice(typed)) {
      // The first character gives the choice: '3' becomes 3, the line for 2.5 hrs. The acceptance
      // test has to come first, because typed text can be something other than a listed digit.
      c_.kept.mixture_dose_factor = dose::mixtureDoseFactor(typed[0] - '0');
      return;
    }
    con_.refuse(Refusal{.row = 20, .col = 27, .pause = 11342});
    // The refused text goes, so that the next answer stands alone after the prompt.
    con_.eraseTyped();
  }
}

}  // namespace tx
