// The back-calculation and the common block.
#include "programs/field/common_dose.h"

namespace tx {

// Feeds the meteorology of the common block to the overloads that take it as plain arguments. The
// back-calculation uses the ground class and wind whatever the release type, while the dose rates
// follow the height passed in.
float sourceStrength(float dose_rate_mr_h, const Common& common, float distance_miles,
                     float mixture_dose_factor) {
  return sourceStrength(dose_rate_mr_h, common.ground_class, common.ground_wind_m_s, distance_miles,
                        mixture_dose_factor);
}

std::array<float, kDistances> wholeBodyRates(const Common& common, dose::Height height,
                                             float source_strength_ci_s,
                                             float mixture_dose_factor) {
  // Table, class and wind must come from the same height. Any height other than Elevated takes the
  // ground set.
  const dose::ReleaseMeteorology met =
      height == dose::Height::Elevated
          ? dose::releaseMeteorology(common.elevated_table, common.elevated_class,
                                     common.elevated_wind_m_s)
          : dose::releaseMeteorology(common.ground_table, common.ground_class,
                                     common.ground_wind_m_s);
  return wholeBodyRates(met, source_strength_ci_s, mixture_dose_factor);
}

}  // namespace tx
