// The answer key of a drill: for every step and every source method its data allow, the
// projection the players should reach, found by pressing the data sheets' readings, as
// printed, through the programs exactly as a case file is run; and beside it the truth of
// the scenario, the dispersion model applied to the scenario's own release.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/common_block.h"
#include "common/vocabulary.h"
#include "drill/readings.h"

namespace tx::drill {

struct KeyRoad {
  int step = 0;
  std::string method;  // "stack monitor, channel A", "field: Team 1 (area survey)"
  SourceMethod source = SourceMethod::DesignBasis;
  int team = 0;           // the field team's number from 1; 0 for the other methods
  std::string name;       // the case's name: "two-hour-drill-step3-channel-a"
  std::string case_text;  // the case file (TOML) that presses its answers
  // What the programs showed, by the case's shown keys (empty when the road failed).
  std::string failure;
  std::array<std::string, kDistances> whole_body_dose;  // E9 as shown, mrem
  std::array<std::string, kDistances> thyroid_dose;
  std::array<float, kDistances> whole_body_dose_mrem{};
  std::array<float, kDistances> thyroid_dose_mrem{};
  // The release rate the players' road back-calculated (field) or that its shown rates
  // give back with the step's dispersion (stack and ground methods): the closed loop.
  float release_rate_back_ci_s = 0;
  // The protective action as the Emergency Director's summary sheet words it.
  std::string headline;
};

struct KeyStep {
  int step = 0;
  // The scenario's truth over the release: the dispersion model with the true release.
  std::array<float, kDistances> true_whole_body_dose_mrem{};
  std::array<float, kDistances> true_thyroid_dose_mrem{};
  float duration_h = 2;
  std::vector<KeyRoad> roads;
};

// The roads of every step with a release, each run through the programs.
std::vector<KeyStep> answerKey(const Scenario& scenario, const std::vector<StepData>& data);

}  // namespace tx::drill
