// The field monitoring back-calculation: from a measurement downwind to the release rate,
// and from the release rate to the whole-body dose rates at the five distances. No screen
// here. A zero divisor, a zero wind or a result beyond single precision is a calculation
// fault (RunError{kDivisionByZero}) for the program's handler.
#pragma once

#include <string_view>

#include "dose/dose_model.h"

namespace tx {

constexpr float kCountsToConcentration = 7.5E-11f;        // net cpm to uCi/cc
constexpr float kConcentrationToWholeBodyRate = 1.67E6f;  // uCi/cc to mR/h
constexpr float kMilliremPerRem = 1000.0f;

constexpr int kDistanceClasses = 8;

// The distance class of a field team's distance (0 to 10 miles): the first class whose
// upper bound the distance does not exceed.
int distanceClass(float distance_miles);

// The back-calculation table value for a stability row (A = 0 ... G = 6) and distance class.
float backCalculationValue(int stability_row, int distance_class);

// What an air sample gives.
struct AirSampleDoses {
  float whole_body_rate_mr_h;
  float whole_body_dose_rem;
  float thyroid_rate_mr_h;
  float thyroid_dose_rem;
};

// Cair = counts × 7.5E-11 ÷ efficiency (uCi/cc); a zero efficiency is a fault.
float airConcentration(float net_counts_cpm, float efficiency_pct);

// Dose rates (mR/h) and integrated doses (rem) of an air concentration over the exposure
// time.
AirSampleDoses airSampleDoses(float air_concentration_uci_cc, float exposure_time_h);

// Q = (rate × ground wind) ÷ (table[ground class][distance class] × K) in Ci/s. A zero
// ground wind would make Q zero and every projection from it zero, so it is a fault too.
float sourceStrength(float dose_rate_mr_h, std::string_view ground_class, float ground_wind_m_s,
                     float distance_miles, float mixture_dose_factor);

// Whole-body dose rate at each distance for the release height's meteorology:
// table[class][i] ÷ wind × Q × K. A zero wind is a fault.
dose::PerDistance wholeBodyRates(const dose::ReleaseMeteorology& met, float source_strength_ci_s,
                                 float mixture_dose_factor);

}  // namespace tx
