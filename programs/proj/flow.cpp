// The projection flow: why the program was started, the design-basis question, the method
// menu, the release duration, the dispatcher, the closing questions and every start of
// another program.
#include "common/accepted_answers.h"
#include "common/chain.h"
#include "common/closing.h"
#include "common/frame.h"
#include "common/runtime.h"
#include "programs/proj/common_dose.h"
#include "programs/proj/proj_dialogue.h"
#include "programs/proj/result_page.h"
#include "programs/proj/results.h"

namespace tx {

using dose::Height;
using dose::Method;

// Decides from the common block why the program was started and enters the flow at the matching
// step: source, duration, dose method, results, closing questions. The steps leave their answers
// in the common block, and dispatch() derives the method from the flags, the accident number and
// the sample location there. The tests here run from the special starts to the ordinary one, so
// their order matters. showAndClose() ends the flow and never returns, since closing() starts
// another program or throws EndProgram. The calls that start another program are likewise expected
// not to come back.
void ProjDialogue::run() {
  offerHelpFrom(con_, "TX_PROJ");
  const RecalculationChoice& choice = c_.recalculation_choice;
  const bool field = c_.field_monitoring_flag == YesNoFlag::Yes;

  // Tested ahead of the field branches, because a field flag still at Yes from an earlier method
  // could otherwise take this start.
  if (c_.dba_requested == DbaRequested::Requested) {
    // Back from TX_BASIS with design-basis values.
    c_.dba_requested = DbaRequested::NotRequested;
    c_.kept.iodine_indicator = 1.0f;
    // With these flags cleared, dispatch() gets past its tests for ground, manual mix and monitor
    // and reaches the accident number.
    c_.ground_method_flag = YesNoFlag::No;
    c_.air_sample_flag = AirSampleFlag::NotFromAirSample;
    c_.area_survey_flag = AreaSurveyFlag::NotFromAreaSurvey;
    c_.kept.operator_method_flag = YesNoFlag::No;
    c_.elevated_mix_flag = ManualMixFlag::NoManualMix;
    c_.monitor_source_flag = MonitorSourceFlag::NotStackMonitor;
    // Asks nothing on this path: operator_method_flag is No, so the step only clears the screen.
    durationStep();
    dispatch();
  }
  if (field && choice == RecalculationChoice::MeteorologyOnly) {
    // New meteorology for a field source: TX_FIELD recomputes the rates and starts this
    // program again. Without a recalculation choice that start goes on to the field result
    // instead of starting TX_FIELD once more.
    c_.recalculation_choice = RecalculationChoice::Unset;
    fieldStart();
  }
  // The release type decides the height under which the field result is shown. NewMeasurement
  // matches neither this test nor the next and goes on to the tests below.
  if (field && c_.field_release_type == FieldReleaseType::Elevated) {
    showAndClose(Method::Field, Height::Elevated);
  }
  if (field && c_.field_release_type == FieldReleaseType::Ground) {
    showAndClose(Method::Field, Height::Ground);
  }
  if (choice == RecalculationChoice::AllParameters) {
    chooseSourceStrength(true);
    durationStep();
    dispatch();
  }
  // Source and duration stand as they were, so dispatch() finds the method from the same flags and
  // the new class and wind are applied to it.
  if (choice == RecalculationChoice::MeteorologyOnly) {
    dispatch();
  }
  if (choice == RecalculationChoice::DesignBasis) {
    c_.dba_requested = DbaRequested::Requested;
    // Without a known drive code TX_BASIS is not started, and the flow goes on to the ordinary
    // start below.
    if (knownDriveCode(c_)) {
      startBasis();
    }
  }
  if (choice == RecalculationChoice::SourceMethod) {
    // False opens the method menu at once, where a recalculation of all parameters asks the
    // design-basis question first.
    chooseSourceStrength(false);
    durationStep();
    dispatch();
  }
  if (c_.back_from_help != BackFromHelp::FromHelp) {
    introduction();
  }
  if (c_.pass_flag == PassFlag::FirstPass) {
    chooseSourceStrength(true);
  } else {
    // On a later pass only the time after shutdown is asked again before the duration; the release
    // rate stays as it was kept.
    timeAfterShutdown();
  }
  durationStep();
  dispatch();
}

void ProjDialogue::introduction() {
  clearAndFrame(con_);
  con_.lines({
      {4, 10, "THIS SECTION ALLOWS YOU TO SELECT THE TYPE OF METHOD FOR"},
      {6, 10, "CALCULATING THE AMOUNT OF RADIOACTIVE MATERIALS THAT HAVE"},
      {8, 10, "BEEN RELEASED (I.E., USING DESIGN BASIS VALUES, AN ELEVATED"},
      {10, 10, "`VENT STACK' RELEASE, A GROUND `LEAKY DOOR' RELEASE, OR"},
      {12, 10, "A FIELD MONITORING TEAM BACKCALCULATION).  THIS CAN GET"},
      {14, 10, "RATHER CONFUSING, SO YOU MAY WANT TO REVIEW SOME OF THE"},
      {16, 10, "INFORMATION IN THE HELP ROUTINE.  IF SO, PRESS FUNCTION"},
      {18, 10, "KEY `F1' NOW.  OTHERWISE, PRESS THE SPACE BAR TO CONTINUE."},
  });
  con_.waitKey();  // F1 leaves for the help program from here
}

// Repeats until methodMenu() reports a complete source. When a ground release comes back without
// one, the next round begins with the design-basis question, even if the first round skipped it.
void ProjDialogue::chooseSourceStrength(bool ask_design_basis_first) {
  for (bool ask = ask_design_basis_first;; ask = true) {
    if (ask) {
      designBasisQuestion();
    }
    if (methodMenu()) {
      return;
    }
  }
}

void ProjDialogue::designBasisQuestion() {
  clearAndFrame(con_);
  c_.monitor_source_flag = MonitorSourceFlag::NotStackMonitor;
  c_.elevated_mix_flag = ManualMixFlag::NoManualMix;
  c_.ground_method_flag = YesNoFlag::No;
  c_.air_sample_flag = AirSampleFlag::NotFromAirSample;
  c_.area_survey_flag = AreaSurveyFlag::NotFromAreaSurvey;
  con_.line(9, 13, "Would you like to perform an `Initial Dose Assessment'");
  const auto ask = [&] {
    con_.line(11, 14, "     based on FSAR Design Basis Accidents?");
    con_.line(14, 19, "               (Y/N)");
  };
  ask();
  const char answer = con_.named("source.design_basis")
                          .choose("YN", Refusal{.row = 17, .col = 28, .pause = 11248}, [&] {
                            con_.blank(14, 46, 4);
                            ask();
                          });
  if (answer == 'Y') {
    // Set before the start, since run() recognises the return from TX_BASIS by this flag.
    // startBasis() must not return, or the lines below would cancel the request.
    c_.dba_requested = DbaRequested::Requested;
    startBasis();
  }
  c_.dba_requested = DbaRequested::NotRequested;
  c_.kept.operator_method_flag = YesNoFlag::Yes;
}

// True means that the source is complete. False can come only from groundRelease() and sends
// chooseSourceStrength() round again. The field choice gives no result at all, because it leaves
// for TX_FIELD.
bool ProjDialogue::methodMenu() {
  clearAndFrame(con_);
  c_.kept.operator_method_flag = YesNoFlag::Yes;
  c_.kept.iodine_indicator = 1.0f;
  c_.elevated_mix_flag = ManualMixFlag::NoManualMix;
  c_.ground_mix_flag = ManualMixFlag::NoManualMix;
  // An accident number left from a design-basis run would make dispatch() choose a design-basis
  // method; "0" matches none of its tests.
  c_.accident_number = "0";
  c_.monitor_source_flag = MonitorSourceFlag::NotStackMonitor;
  c_.air_sample_flag = AirSampleFlag::NotFromAirSample;
  c_.area_survey_flag = AreaSurveyFlag::NotFromAreaSurvey;
  con_.lines({
      {6, 5, "     Enter the number corresponding to your choice of the method"},
      {8, 5, "            in which to determine the `source strength'."},
      {9, 5, "            --------------------------------------------"},
      {11, 30, "1.  Elevated"},
      {13, 30, "2.  Ground"},
      {15, 30, "3.  Field Monitoring"},
  });
  const auto ask = [&] { con_.line(17, 30, "  CHOICE ?"); };
  ask();
  const char method =
      con_.named("source.method")
          .choose(accepted::kSourceMethodKeys, Refusal{.row = 19, .col = 27, .pause = 9900}, ask);
  // A source method chosen here: TX_FIELD is to ask for a new measurement, and TX_TRACK is
  // not to take an earlier field result's release type for this release.
  c_.field_release_type = FieldReleaseType::NewMeasurement;
  if (method == '1') {
    c_.ground_method_flag = YesNoFlag::No;
    // The starting value for an elevated release; stackAirSample() and passReading() take it back
    // for their own sources.
    c_.monitor_source_flag = MonitorSourceFlag::StackMonitor;
    c_.accident_number = "0";
    c_.field_monitoring_flag = YesNoFlag::No;
    c_.air_sample_flag = AirSampleFlag::NotFromAirSample;
    c_.area_survey_flag = AreaSurveyFlag::NotFromAreaSurvey;
    elevatedRelease();
    return true;
  }
  if (method == '2') {
    // This is the first flag dispatch() tests, so it outranks all the others.
    c_.ground_method_flag = YesNoFlag::Yes;
    c_.monitor_source_flag = MonitorSourceFlag::NotStackMonitor;
    c_.field_monitoring_flag = YesNoFlag::No;
    c_.air_sample_flag = AirSampleFlag::NotFromAirSample;
    c_.area_survey_flag = AreaSurveyFlag::NotFromAreaSurvey;
    return groundRelease();
  }
  c_.field_monitoring_flag = YesNoFlag::Yes;
  c_.monitor_source_flag = MonitorSourceFlag::NotStackMonitor;
  c_.ground_method_flag = YesNoFlag::No;
  c_.accident_number = "0";
  // The function has no value to return after this call, so startField() must leave the program.
  startField();
}

void ProjDialogue::durationStep() {
  con_.clear();
  // Tested after the screen is cleared but before the frame is drawn, so a design-basis run leaves
  // an empty screen here.
  if (c_.kept.operator_method_flag == YesNoFlag::No) {
    return;  // TX_BASIS has set the duration
  }
  drawFrame(con_);
  con_.line(10, 18, "Is the duration of the release known (in hours)?");
  const auto ask = [&] { con_.line(12, 37, "(Y/N) "); };
  for (;;) {
    ask();
    if (con_.named("duration.known")
            .choose("YN", Refusal{.row = 19, .col = 26, .pause = 12000, .erase = 28}, ask) == 'N') {
      c_.release_duration_h = dose::kDefaultDurationH;
      c_.trail.source.duration_from = DurationSource::NotKnown;
      return;
    }
    con_.line(16, 29, "HOURS:");
    con_.line(16, 44, "MINUTES:");
    const float hours = con_.named("duration.hours").typedNumber(16, 37, " ");
    // Taken before the minutes are typed, because lastTyped() refers to the latest entry and would
    // then give the place of the minutes.
    const TypedPlace hours_typed = con_.lastTyped();
    const float minutes = con_.named("duration.minutes").typedNumber(16, 54, " ");
    // Stored only once accepted: a refused duration never reaches the common block.
    const float duration_h = hours + minutes / 60.0f;
    // The range applies to the sum, not to the two entries: 1 hour and 30 minutes are tested as 1
    // + 30 / 60 = 1.5 hours.
    if (accepted::kReleaseDurationH.accepts(duration_h)) {
      c_.release_duration_h = duration_h;
      c_.trail.source.duration_from = DurationSource::Typed;
      return;
    }
    con_.refuse(Refusal{.row = 19, .col = 26, .pause = 19731, .erase = 38, .text = kExceedsRange});
    // Both typed values go: an "N" now takes 2 hours, not what stood there.
    con_.eraseTyped(hours_typed);
    con_.eraseTyped();
  }
}

// The first match wins, and several conditions can hold at once, so the order of the tests is part
// of the rule. A stack air sample with a known total, for example, has no mix flag, accident "0"
// and NotStackMonitor; it passes all the earlier tests and becomes StackAirConcentration through
// the sample location.
void ProjDialogue::dispatch() {
  const std::string& accident = c_.accident_number;
  Method method;
  if (c_.ground_method_flag == YesNoFlag::Yes) {
    method = Method::GroundConcentration;
  } else if (c_.elevated_mix_flag == ManualMixFlag::ManualMix) {
    method = Method::StackManualMix;
  } else if (accident == "4" || accident == "5") {
    // Accidents 4 and 5 are ground releases and are tested ahead of the monitor flag; 1 to 3 are
    // elevated and come after it.
    method = Method::DesignBasisGround;
  } else if (c_.monitor_source_flag == MonitorSourceFlag::StackMonitor) {
    method = Method::StackMonitor;
  } else if (accident == "1" || accident == "2" || accident == "3") {
    method = Method::DesignBasisElevated;
  } else if (c_.ground_mix_flag == ManualMixFlag::ManualMix) {
    method = Method::GroundManualMix;
  } else if (c_.sample_location == SampleLocation::StackAirSample) {
    method = Method::StackAirConcentration;
  } else if (c_.sample_location == SampleLocation::Pass) {
    method = Method::Pass;
  } else {
    // Must not return, because method has no value on this path.
    fieldStart();
  }
  showAndClose(method, dose::heightOf(method));
}

// Leaves for TX_FIELD when the source is a field measurement and the drive code is known.
// Otherwise it shows the field result from the common block as an elevated release.
void ProjDialogue::fieldStart() {
  if (c_.field_monitoring_flag == YesNoFlag::Yes && knownDriveCode(c_)) {
    startField();
  }
  showAndClose(Method::Field, Height::Elevated);  // the rates as they stand
}

// Takes the source term and meteorology from the common block, computes rates and then doses,
// stores them, shows them and goes on to the closing questions.
void ProjDialogue::showAndClose(Method method, Height height) {
  dose::Projection projection;
  con_.attempt([&] {
    const dose::SourceTerm source = dose::sourceTermOf(c_);
    // A field source gets empty meteorology, so neither the class nor the wind of the common block
    // is read for it.
    const dose::ReleaseMeteorology met =
        method == Method::Field ? dose::ReleaseMeteorology{} : dose::releaseMeteorology(c_, height);
    const dose::DoseRates rates = dose::doseRates(method, source, met);
    projection = dose::finishResults(rates, method, resultKind(c_) == ResultKind::FieldData,
                                     c_.kept.iodine_indicator, c_.release_duration_h);
  });
  // Has to come before closing(), because TX_OFFAX computes its grids from the doses stored here.
  dose::keepProjection(projection, c_);
  showResults(con_, height, method, projection);
  closing();
}

// Returns true for "Y". The (Y/N) prompt stands at a fixed place, so a question has to keep clear
// of row 13 and of the refusal's row 15.
bool ProjDialogue::closingQuestion(const QuestionName& name, int row, int col,
                                   std::string_view question) {
  clearAndFrame(con_);
  con_.line(row, col, question);
  const auto ask = [&] { con_.line(13, 37, "(Y/N) "); };
  ask();
  return con_.named(name).choose("YN", Refusal{.row = 15, .col = 27, .pause = 9200}, ask) == 'Y';
}

// The first "Y" to a display question leaves for that program. Two answers of "N" lead to the
// recalculation choice, and if that returns, the program ends.
void ProjDialogue::closing() {
  if (closingQuestion("closing.offcenterline", 11, 14,
                      "Do you want to calculate off-centerline dose rates?")) {
    // TX_OFFAX skips its introduction when this reads FromHelp, so a value left from an earlier
    // help call has to be replaced.
    c_.back_from_help = BackFromHelp::Ordinary;
    chainTo(con_, "TX_PROJ", "TX_OFFAX");
  }
  if (closingQuestion("closing.plume", 11, 15,
                      "Do you want to display plume location and travel?")) {
    c_.back_from_help = BackFromHelp::Ordinary;
    chainTo(con_, "TX_PROJ", "TX_TRACK");
  }
  recalculateOrStop(con_, {.from = "TX_PROJ", .stop_pause_count = 23157});
  // Ends the program from inside the nested calls, so no caller up to run() goes on with its next
  // step.
  throw EndProgram{};
}

void ProjDialogue::startBasis() {
  c_.back_from_help = BackFromHelp::Ordinary;
  startOnItsDrive(con_, "TX_BASIS");
}

void ProjDialogue::startField() {
  c_.back_from_help = BackFromHelp::Ordinary;
  startOnItsDrive(con_, "TX_FIELD");
}

// The two sums reach the dose model through sourceTermOf(), and the indicator goes to
// finishResults(). methodMenu() resets the indicator to 1, so the mix has to be kept after that.
// The total concentration stays in the dialogue and does not go to the common block.
void ProjDialogue::keepMixSums(const dose::IsotopicSums& sums) {
  c_.kept.noble_gas_sum = sums.noble_gas_sum;
  c_.kept.iodine_sum = sums.iodine_sum;
  c_.kept.iodine_indicator = sums.iodine_indicator;
  ground_concentration_uci_cc_ = sums.total_concentration;
}

}  // namespace tx
