// What the screens accept: the bounds of every checked typed number and the keys of every
// menu. The screens check their answers against these, and a case file is checked against
// the same before it runs, so the two can never disagree.
#pragma once

#include <cmath>
#include <limits>
#include <string_view>

namespace tx {

// The numbers a typed entry takes: from `low` to `high`, or above `low` when `above_low`.
// The lowest float as `low` is no lower bound, the highest as `high` no upper bound.
struct NumberBounds {
  float low;
  float high;
  bool above_low = false;

  bool accepts(float v) const { return (above_low ? v > low : v >= low) && v <= high; }
  // The least value taken, for an entry with inclusive bounds.
  float lowestAccepted() const { return above_low ? std::nextafter(low, high) : low; }
};

namespace accepted {

constexpr float kNoLowerBound = std::numeric_limits<float>::lowest();
constexpr float kNoUpperBound = std::numeric_limits<float>::max();

// TX_START
constexpr std::string_view kMonitorKeys = "12";  // monochrome, colour

// TX_METEO
constexpr NumberBounds kWindDirectionDeg{0.0f, 360.0f};
constexpr NumberBounds kWindSpeedMph{0.0f, 100.0f};
constexpr NumberBounds kDeltaT100m{-6.0f, 10.0f};
constexpr NumberBounds kDeltaT50m{-4.0f, 5.0f};
constexpr NumberBounds kSigmaDeg{0.0f, 32.0f};
constexpr std::string_view kStabilityMethodKeys = "123";
constexpr std::string_view kClassLetters = "ABCDEFG";
constexpr std::string_view kCorrectionKeys = "12345678";
constexpr std::string_view kRecalculationKeys = "1234";

// TX_PROJ
constexpr std::string_view kSourceMethodKeys = "123";  // elevated, ground, field monitoring
constexpr std::string_view kStackLocationKeys = "1234";
constexpr NumberBounds kMonitorCountsPerS{0.0f, 1E6f};
constexpr NumberBounds kStackConcentrationUciCc{0.0f, 1E6f};
constexpr NumberBounds kPassReading{0.0f, 255.0f};
constexpr NumberBounds kConversionFactor{kNoLowerBound, 400.0f};
constexpr NumberBounds kGroundConcentrationUciCc{1E-20f, kNoUpperBound, true};
constexpr NumberBounds kReleaseDurationH{0.0f, 10.0f};
// The time after shutdown is typed: one of these characters alone, then Enter.
constexpr std::string_view kShutdownChoices = "1234567";

// TX_FIELD
constexpr std::string_view kMonitoringMethodKeys = "12";  // air sample, area survey
constexpr NumberBounds kNetCountsCpm{1E-20f, 1E20f};
constexpr NumberBounds kEfficiencyPct{0.0f, 50.0f};
constexpr NumberBounds kFieldDistanceMiles{0.0f, 10.0f};
constexpr NumberBounds kSurveyDoseRateMrH{1.0f, kNoUpperBound, true};
constexpr NumberBounds kFieldDurationH{0.0f, 10.0f};
constexpr std::string_view kReleaseTypeKeys = "12";  // elevated, ground

// TX_BASIS (the accidents' keys are in their tables)
constexpr std::string_view kPlantKeys = "PB";

}  // namespace accepted

// Whether a typed time-after-shutdown choice is taken.
inline bool acceptedShutdownChoice(std::string_view typed) {
  return typed.size() == 1 && accepted::kShutdownChoices.find(typed[0]) != std::string_view::npos;
}

}  // namespace tx
