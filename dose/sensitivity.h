// The doses a projection would give with the stability class one class less stable and
// one class more stable, from the same dose model and the same dispersion tables: a band
// that shows how much the projection hangs on the class, never a projection of its own.
#pragma once

#include <optional>

#include "dose/dose_model.h"

namespace tx::dose {

// Per distance, the lowest and highest dose (mrem) over the class itself and its
// neighbours. Class A has no less stable neighbour and class G no more stable one: the
// band then spans the class and its one neighbour.
struct StabilityBand {
  char projected_class = 0;    // "A" to "G"
  char less_stable_class = 0;  // 0 for class A
  char more_stable_class = 0;  // 0 for class G
  PerDistance whole_body_low_mrem{};
  PerDistance whole_body_high_mrem{};
  PerDistance thyroid_low_mrem{};
  PerDistance thyroid_high_mrem{};
};

// What the model needs to recompute one projection with another class row.
struct BandSource {
  Method method = Method::StackMonitor;
  SourceTerm source;
  float wind_m_s = 0;
  int class_row = 0;  // 0 = A ... 6 = G
  float iodine_indicator = 0;
  bool field_data = false;
  float duration_h = 0;
};

// The band, or nothing for field-monitoring results (their rates are the field team's,
// not the model's) and for a class row outside A to G. A calculation fault of the model
// (a zero wind speed) is passed on as the model throws it.
std::optional<StabilityBand> stabilityBand(const BandSource& band_source);

}  // namespace tx::dose
