// One run of TX_PROJ: the entry decision, the source-strength dialogues, the dispatcher and
// the closing questions. The member functions live in one file per job: flow.cpp,
// elevated_dialogue.cpp, ground_dialogue.cpp.
#pragma once

#include <string_view>

#include "common/console.h"
#include "dose/dose_model.h"

namespace tx {

class ProjDialogue {
 public:
  explicit ProjDialogue(Console& con) : con_(con), c_(con.common()) {}

  // Runs the program from its entry decision to the start of the next program or the end.
  [[noreturn]] void run();

 private:
  // --- flow.cpp --------------------------------------------------------------------------
  void introduction();
  // The design-basis question (unless skipped), the method menu and its dialogue, again
  // until a source strength is known; returns ready for the duration step.
  void chooseSourceStrength(bool ask_design_basis_first);
  void designBasisQuestion();
  // False when the ground dialogue found no usable data: the design-basis question follows.
  bool methodMenu();
  void durationStep();
  [[noreturn]] void dispatch();
  [[noreturn]] void fieldStart();
  [[noreturn]] void showAndClose(dose::Method method, dose::Height height);
  [[noreturn]] void closing();
  bool closingQuestion(const QuestionName& name, int row, int col, std::string_view question);
  [[noreturn]] void startBasis();
  [[noreturn]] void startField();

  // --- elevated_dialogue.cpp -----------------------------------------------------------
  void elevatedRelease();
  char stackLocationMenu();
  void monitorChannel(char channel);
  // False when the concentration is not known: a manual mix describes the release.
  bool stackAirSample();
  void passReading();
  void stackFlowRate();
  void fanSurvey();
  void conversionFactor();
  void timeAfterShutdown();

  // --- ground_dialogue.cpp -------------------------------------------------------------
  // False when it ends in the explanation screen.
  bool groundRelease();
  bool groundSampleQuestion();
  bool groundFlowRate();
  void fieldMonitoringQuestion();

  // --- values of this run ------------------------------------------------------------------
  void keepMixSums(const dose::IsotopicSums& sums);

  Console& con_;
  Common& c_;
  float counts_per_s_ = 0;
  float stack_concentration_uci_cc_ = 0;
  float pass_concentration_uci_cc_ = 0;
  float ground_concentration_uci_cc_ = 0;  // the total, or a manual mix's thirteen summed
};

}  // namespace tx
