// The stability-class band of a projection.
#include "dose/sensitivity.h"

#include <algorithm>

#include "dose/dispersion.h"

namespace tx::dose {
namespace {

constexpr int kClassRows = 7;

// Runs the full model for one class row, with the table chosen by the method's release height and
// everything else held fixed. The row is not checked here, so callers must pass 0 to 6.
Projection projectionWithRow(const BandSource& b, int row) {
  const DispersionTable& table =
      heightOf(b.method) == Height::Elevated ? elevatedDispersionTable() : groundDispersionTable();
  ReleaseMeteorology met;
  met.table_row = table[static_cast<std::size_t>(row)];
  met.wind_m_s = b.wind_m_s;
  const DoseRates rates = doseRates(b.method, b.source, met);
  return finishResults(rates, b.method, b.field_data, b.iodine_indicator, b.duration_h);
}

}  // namespace

std::optional<StabilityBand> stabilityBand(const BandSource& b) {
  if (b.method == Method::Field || b.field_data || b.class_row < 0 || b.class_row >= kClassRows) {
    return std::nullopt;
  }
  StabilityBand band;
  band.projected_class = static_cast<char>('A' + b.class_row);
  const Projection own = projectionWithRow(b, b.class_row);
  // Both edges start at the projection's own doses, so the neighbours can only widen the band and
  // the projected dose always lies inside it.
  band.whole_body_low_mrem = band.whole_body_high_mrem = own.whole_body_dose_mrem;
  band.thyroid_low_mrem = band.thyroid_high_mrem = own.thyroid_dose_mrem;
  for (const int row : {b.class_row - 1, b.class_row + 1}) {
    // For class A the rows tried are -1 and 1. The first is skipped, which leaves
    // less_stable_class at 0, and class B alone widens the band.
    if (row < 0 || row >= kClassRows) {
      continue;
    }
    (row < b.class_row ? band.less_stable_class : band.more_stable_class) =
        static_cast<char>('A' + row);
    const Projection other = projectionWithRow(b, row);
    // The edges are taken distance by distance, so the low doses at two distances may come from
    // different classes.
    for (std::size_t i = 0; i < kDistances; ++i) {
      band.whole_body_low_mrem[i] =
          std::min(band.whole_body_low_mrem[i], other.whole_body_dose_mrem[i]);
      band.whole_body_high_mrem[i] =
          std::max(band.whole_body_high_mrem[i], other.whole_body_dose_mrem[i]);
      band.thyroid_low_mrem[i] = std::min(band.thyroid_low_mrem[i], other.thyroid_dose_mrem[i]);
      band.thyroid_high_mrem[i] = std::max(band.thyroid_high_mrem[i], other.thyroid_dose_mrem[i]);
    }
  }
  return band;
}

}  // namespace tx::dose
