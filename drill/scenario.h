// A drill scenario: the truth of an imagined release as a time line of steps (meteorology,
// release, field teams), read from a TOML file and checked whole before anything is made of
// it. A step that leaves out its meteorology, release or teams keeps the previous step's.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tx::drill {

// The tower readings the data sheets give for the classes.
enum class TowerMethod { DeltaT, Sigma };

struct Meteorology {
  float wind_direction_100m = 0;  // degrees, the wind comes from
  float wind_direction_10m = 0;
  float wind_speed_100m = 0;  // mph
  float wind_speed_10m = 0;
  char elevated_class = 'D';  // "A" to "G"
  char ground_class = 'D';
  TowerMethod tower = TowerMethod::DeltaT;
  // The tower's own readings, when the scenario gives them in place of the classes (the
  // classes are then what the meteorology screens find from them): the temperature
  // differences 100 m - 10 m and 50 m - 10 m, or the wind direction's deviations at 100 m
  // and 10 m.
  std::optional<float> elevated_reading;
  std::optional<float> ground_reading;
};

enum class ReleaseHeight { None, Elevated, Ground };

// How the release's strength is given.
enum class ReleaseSource {
  None,
  Rate,           // curies per second with the time after shutdown's mixture dose factor
  Concentration,  // uCi/cc in the released air, with the flow
  ManualMix,      // the thirteen nuclide concentrations (uCi/cc), with the flow
  DesignBasis,    // an accident of the plant's design
};

enum class PlantDesign { Pwr, Bwr };

constexpr int kMixNuclides = 13;

struct Release {
  ReleaseHeight height = ReleaseHeight::None;
  ReleaseSource source = ReleaseSource::None;
  float rate_ci_s = 0;
  float concentration_uci_cc = 0;
  std::array<float, kMixNuclides> mix_uci_cc{};
  PlantDesign design = PlantDesign::Pwr;
  char accident_key = 0;  // the accident's key on its plant's menu
  // Hours since the reactor shut down: the players choose the closest menu value from it.
  std::optional<float> hours_after_shutdown;
  float flow_cfm = 0;  // the stack flow (elevated) or the release flow (ground)
  float conversion_factor = 150;
  std::optional<float> duration_h;  // absent: the players do not know it (2 hours assumed)
};

enum class TeamMethod { AreaSurvey, AirSample };

struct Team {
  std::string name;
  float distance_miles = 0;
  float offset_miles = 0;  // crosswind from the plume centerline
  TeamMethod method = TeamMethod::AreaSurvey;
  float efficiency_pct = 0;  // air sample: the scaler's
};

struct Step {
  int minute = 0;  // after the start clock
  Meteorology met;
  Release release;
  std::vector<Team> teams;
};

struct Scenario {
  std::string name;
  std::string plant;
  std::string drill_text;  // empty: the setting's
  std::string date;        // the start clock, mo/da/yr as the start-up screen takes it
  std::string time;        // "HH:MM"
  float factor = 2;        // marking: a projection further off the key than this is flagged
  std::vector<Step> steps;
};

// A scenario that cannot be drilled: the first missing or impossible field, by its dotted
// path ("step.3.met.wind_speed_10m"), its line in the file and the allowed range.
struct ScenarioError {
  std::string field;
  std::string range;
  int line = 0;

  std::string message() const;
};

// Reads and checks a scenario; throws ScenarioError. `default_name` names a scenario that
// gives no name.
Scenario readScenario(std::string_view text, const std::string& default_name);

// The step's clock as the start-up screen would be set at it: the date (mo/da/yr, the
// start's date moved on by whole days) and the time "HH:MM".
struct StepClock {
  std::string date;
  std::string time;
};
StepClock stepClock(const Scenario& scenario, int minute);

// Whole minutes from the scenario's start clock to a clock of the record (date "mm-dd-yyyy"
// or "mm/dd/yy", time "HH:MM" or "HH:MM:SS"); negative before the start, nothing for a
// clock that cannot be read.
std::optional<int> minutesAfterStart(const Scenario& scenario, std::string_view date,
                                     std::string_view time);

}  // namespace tx::drill
