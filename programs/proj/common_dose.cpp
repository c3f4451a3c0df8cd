// The dose model and the common block.
#include "programs/proj/common_dose.h"

namespace tx::dose {

// Carries values between the common block and the dose model in both directions. Meteorology and
// source values are read out before a projection, and keepProjection() puts the result back for
// the programs that follow.
ReleaseMeteorology releaseMeteorology(const Common& common, Height height) {
  return height == Height::Elevated
             ? releaseMeteorology(common.elevated_table, common.elevated_class,
                                  common.elevated_wind_m_s)
             : releaseMeteorology(common.ground_table, common.ground_class, common.ground_wind_m_s);
}

SourceTerm sourceTermOf(const Common& common) {
  SourceTerm s;
  s.release_rate_ci_s = common.kept.release_rate_ci_s;
  s.mixture_dose_factor = common.kept.mixture_dose_factor;
  s.ground_release_rate_ci_s = common.kept.ground_release_rate_ci_s;
  s.noble_gas_sum = common.kept.noble_gas_sum;
  s.iodine_sum = common.kept.iodine_sum;
  s.whole_body_source_term = common.whole_body_source_term;
  s.thyroid_source_term = common.thyroid_source_term;
  s.flow_rate_cfm = common.flow_rate_cfm;
  // These are the rates that keepProjection() overwrites, so the source term has to be gathered
  // before a projection is kept.
  s.delivered_whole_body_mrem_h = common.whole_body_rates_mrem_h;
  return s;
}

void keepProjection(const Projection& projection, Common& common) {
  for (std::size_t i = 0; i < kDistances; ++i) {
    common.whole_body_rates_mrem_h[i] = projection.whole_body_mrem_h[i];
    // Whole body and thyroid alternate: distance index 3 goes to entries 6 and 7.
    common.projected_doses_mrem[2 * i] = projection.whole_body_dose_mrem[i];
    common.projected_doses_mrem[2 * i + 1] = projection.thyroid_dose_mrem[i];
  }
}

}  // namespace tx::dose
