// The back-calculation table, the distance classes, and the arithmetic of the
// back-calculation in single precision, formed left to right.
#include "dose/back_calculation.h"

#include "platform/core/faults.h"

namespace tx {

using dose::divide;
using dose::finite;

namespace {

// Normalised ground-level concentration times wind speed at a measurement point, one line
// per distance class, classes A to G along the line. Class C at distance class 3 and class
// E at distance class 5 break the falling order; they are used as they stand.
constexpr float kBackCalculation[kDistanceClasses][7] = {
    {7.0E-6f, 3.1E-5f, 6.8E-5f, 1.6E-4f, 2.8E-4f, 4.7E-4f, 1.2E-3f},
    {1.2E-6f, 5.5E-6f, 2.1E-5f, 7.0E-5f, 1.3E-4f, 3.0E-4f, 7.5E-4f},
    {8.5E-7f, 2.9E-6f, 1.1E-5f, 4.0E-5f, 8.0E-5f, 1.8E-4f, 4.5E-4f},
    {5.7E-7f, 1.3E-6f, 4.8E-5f, 2.0E-5f, 4.2E-5f, 8.6E-5f, 2.2E-4f},
    {4.2E-7f, 7.4E-7f, 2.6E-6f, 1.1E-5f, 2.6E-5f, 5.5E-5f, 1.5E-4f},
    {3.3E-7f, 4.7E-7f, 1.6E-6f, 7.3E-6f, 7.5E-5f, 3.7E-5f, 9.3E-5f},
    {2.5E-7f, 3.3E-7f, 9.0E-7f, 4.8E-6f, 1.0E-5f, 2.4E-5f, 6.0E-5f},
    {2.0E-7f, 2.4E-7f, 4.2E-7f, 2.8E-6f, 6.2E-6f, 1.5E-5f, 3.8E-5f},
};

// Upper bound of each distance class, miles.
constexpr float kDistanceClassBoundMiles[kDistanceClasses] = {0.5f, 1.0f, 1.5f, 2.5f,
                                                              3.5f, 4.5f, 5.7f, 10.0f};

}  // namespace

int distanceClass(float distance_miles) {
  for (int c = 0; c < kDistanceClasses - 1; ++c) {
    if (distance_miles <= kDistanceClassBoundMiles[c]) {
      return c;
    }
  }
  return kDistanceClasses - 1;
}

float backCalculationValue(int stability_row, int distance_class) {
  return kBackCalculation[distance_class][stability_row];
}

float airConcentration(float net_counts_cpm, float efficiency_pct) {
  return divide(finite(net_counts_cpm * kCountsToConcentration), efficiency_pct);
}

AirSampleDoses airSampleDoses(float air_concentration_uci_cc, float exposure_time_h) {
  AirSampleDoses d{};
  d.whole_body_rate_mr_h = finite(air_concentration_uci_cc * kConcentrationToWholeBodyRate);
  d.whole_body_dose_rem =
      finite(finite(d.whole_body_rate_mr_h * exposure_time_h) / kMilliremPerRem);
  d.thyroid_rate_mr_h = finite(d.whole_body_rate_mr_h * dose::kThyroidToWholeBody);
  d.thyroid_dose_rem = finite(finite(d.thyroid_rate_mr_h * exposure_time_h) / kMilliremPerRem);
  return d;
}

float sourceStrength(float dose_rate_mr_h, std::string_view ground_class, float ground_wind_m_s,
                     float distance_miles, float mixture_dose_factor) {
  if (ground_wind_m_s == 0.0f) {
    throw RunError{kDivisionByZero};
  }
  const float table_value =
      backCalculationValue(dose::classRow(ground_class), distanceClass(distance_miles));
  const float measured = finite(dose_rate_mr_h * ground_wind_m_s);
  return divide(measured, finite(table_value * mixture_dose_factor));
}

dose::PerDistance wholeBodyRates(const dose::ReleaseMeteorology& met, float source_strength_ci_s,
                                 float mixture_dose_factor) {
  dose::PerDistance rates{};
  for (std::size_t i = 0; i < rates.size(); ++i) {
    const float dispersion = dose::dispersionFactor(met.table_row[i], met.wind_m_s);
    rates[i] = finite(finite(dispersion * source_strength_ci_s) * mixture_dose_factor);
  }
  return rates;
}

}  // namespace tx
