// The controllers' data of a drill: for every step of a scenario, the readings the players
// would read off the tower, the stack monitor, the sampling systems and the field teams,
// each worked backwards from the scenario's release through the formula the programs use
// for that reading, so that a reading typed into its screen gives back the scenario.
#pragma once

#include <string>
#include <vector>

#include "drill/scenario.h"

namespace tx::drill {

// One line of a data sheet: a reading, or a fact the players are told.
struct Reading {
  std::string field;  // "stack.channel_a", "team.2.reading"
  std::string label;  // as the sheet prints it
  std::string text;   // what the players type; empty when there is nothing to read
  std::string unit;
  std::string note;      // why there is no number, or why the screens would refuse it
  bool refused = false;  // a reading the screens would not take
};

struct StepData {
  int step = 0;  // from 1
  int minute = 0;
  StepClock clock;
  ReleaseHeight height = ReleaseHeight::None;
  int shutdown_choice = 0;  // the time-after-shutdown menu's closest choice, 0: none given
  std::vector<Reading> readings;
  // Whole-body source strength of the truth: what multiplies a dispersion factor to give
  // the whole-body rate (Q x K, N x 4.72E-4 x flow, or the design-basis term).
  float whole_body_source = 0;
  float thyroid_source = 0;     // its thyroid counterpart (400 x whole body where derived)
  float release_rate_ci_s = 0;  // Q, where the release has one (rate or concentration)

  // The reading of `field`, or nullptr.
  const Reading* find(const std::string& field) const;
};

// The data of every step, in order.
std::vector<StepData> drillData(const Scenario& scenario);

// A number as the sheets print it for typing: five significant digits at most.
std::string readingText(float value);

// The tower readings inside each class's range that the data sheets give, by class row
// (A = 0): the temperature differences 100 m - 10 m and 50 m - 10 m and the wind direction
// deviation.
float deltaT100For(char stability_class);
float deltaT50For(char stability_class);
float sigmaFor(char stability_class);

// The plume's crosswind fall-off at a team's distance and offset (1 on the centerline).
float offCenterlineFactor(float distance_miles, float offset_miles);

// Whether the plume has reached `distance_miles` at step `index` of `scenario`: its front
// has travelled with the wind of the release's height since the release began.
bool plumeArrived(const Scenario& scenario, std::size_t index, float distance_miles);

}  // namespace tx::drill
