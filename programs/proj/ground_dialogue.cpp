// The ground-level release: a known total air concentration or a manual isotopic mix with
// the release flow rate, or else field monitoring team data, or else an explanation.
#include "common/frame.h"
#include "programs/proj/framed_entry.h"
#include "programs/proj/manual_mix.h"
#include "programs/proj/proj_dialogue.h"

namespace tx {

// Settles the source strength of a ground release through a chain of questions: a total air
// concentration or, failing that, a typed isotopic mix, and then the flow rate. Both concentration
// paths end in groundFlowRate(), which combines ground_concentration_uci_cc_ with the flow into a
// release rate in the common block, so the concentration must be stored before it runs. A "no" to
// the mix or the flow question leads to the field monitoring question. That one either starts
// another program and does not come back, or shows an explanation, after which the result is
// false.
bool ProjDialogue::groundRelease() {
  clearAndFrame(con_);
  con_.line(9, 15, "Is the total release air concentration (in uCi/cc) known?");
  con_.line(11, 15, " (Usually a very small value like 5E-10 or .0000000005)");
  const auto ask = [&] { con_.line(13, 38, " (Y/N) "); };
  ask();
  bool known = true;
  if (con_.named("source.total_concentration_known")
          .choose("YN", Refusal{.row = 19, .col = 27, .pause = 12000}, ask) == 'Y') {
    // Anything up to 1E-20 is refused.
    ground_concentration_uci_cc_ =
        con_.named("source.total_air_concentration")
            .rangeEntry(framedEntry(17, 20, "   TOTAL AIR CONCENTRATION (uCi/cc)",
                                    accepted::kGroundConcentrationUciCc,
                                    Refusal{.row = 20, .col = 24, .pause = 9242}));
  } else {
    // An N to the sample question makes known false, and the && below then skips the flow question
    // altogether.
    known = groundSampleQuestion();
  }
  if (known && groundFlowRate()) {
    return true;
  }
  fieldMonitoringQuestion();
  return false;
}

bool ProjDialogue::groundSampleQuestion() {
  const auto draw = [&] {
    clearAndFrame(con_);
    con_.lines({
        {9, 14, "Do you have actual air sample radionuclide concentrations?"},
        {11, 35, " (In uCi/cc values)"},
        {13, 29, "         (Y/N) "},
    });
  };
  draw();
  const char answer =
      con_.named("source.sample_known")
          .choose("YN", Refusal{.row = 17, .col = 29, .pause = 12000, .erase = 30}, [&] {
            con_.blank(12, 29, 4);
            draw();
          });
  if (answer == 'N') {
    return false;
  }
  keepMixSums(enterManualMix(con_));
  // Must be set before groundFlowRate() runs, which reads this flag to choose the projection
  // method.
  c_.ground_mix_flag = ManualMixFlag::ManualMix;
  return true;
}

bool ProjDialogue::groundFlowRate() {
  clearAndFrame(con_);
  con_.line(9, 17, "        Is the release flow rate known?");
  con_.line(11, 17, "          (In cubic feet per minute.)");
  const auto ask = [&] { con_.line(14, 17, "                    (Y/N) "); };
  ask();
  // An N leaves before the flow or release rate is written, even if a concentration was already
  // typed; the caller then falls back to field data.
  if (con_.named("source.flow_known")
          .choose("YN", Refusal{.row = 19, .col = 27, .pause = 9642, .erase = 26}, ask) == 'N') {
    return false;
  }
  c_.flow_rate_cfm =
      con_.named("source.release_flow_rate").typedNumber(17, 20, "     FLOW RATE (CUBIC FT/MIN) ");
  con_.attempt([&] {
    c_.kept.ground_release_rate_ci_s =
        dose::concentrationReleaseRate(ground_concentration_uci_cc_, c_.flow_rate_cfm);
  });
  // The release rate is formed on both paths. They differ in what the projection rests on: a mix
  // switches the method flag to No, a plain total takes the fixed measured-mixture factor.
  if (c_.ground_mix_flag == ManualMixFlag::ManualMix) {
    // The mix's own sums make the projection (ground manual-mix method).
    c_.ground_method_flag = YesNoFlag::No;
  } else {
    c_.kept.mixture_dose_factor = dose::kMeasuredMixtureDoseFactor;
  }
  return true;
}

void ProjDialogue::fieldMonitoringQuestion() {
  clearAndFrame(con_);
  con_.line(4, 17, "     Do you have Field Monitoring Team data?");
  const auto ask = [&] { con_.line(6, 37, "(Y/N) "); };
  ask();
  if (con_.named("source.field_data")
          .choose("YN", Refusal{.row = 8, .col = 27, .pause = 12000}, ask) == 'Y') {
    // Both fields go into the common block first, because startField() does not return; the
    // explanation below is therefore reached only after an N.
    c_.field_monitoring_flag = YesNoFlag::Yes;
    c_.field_release_type =
        FieldReleaseType::NewMeasurement;  // TX_FIELD asks for a new measurement
    startField();
  }
  con_.lines({
      {9, 7, "Without isotopic or air concentration and/or release flow rate data"},
      {11, 7, "ground release offsite dose calculations cannot be performed at this"},
      {13, 7, "time.  Select this routine once you obtain this information."},
      {19, 24, "***  PRESS ANY KEY TO CONTINUE  ***"},
  });
  con_.waitKey();
}

}  // namespace tx
