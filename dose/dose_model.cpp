// The dispersion and dose model.
#include "dose/dose_model.h"

#include <cmath>

#include "platform/core/faults.h"

namespace tx::dose {

// The order must match NuclideConcentrations, because isotopicSums multiplies the two arrays index
// by index and treats the first kNobleGases entries as whole-body factors and the rest as thyroid
// factors.
const std::array<float, kNuclides> kNuclideDoseFactors = {
    1720.0f,   125000.0f, 634000.0f, 1320000.0f, 31800.0f, 26800.0f, 194000.0f,
    334000.0f,                                            // noble gases: whole body
    1.84E9f,   2.21E7f,   4.38E8f,   5.76E6f,    9.0E7f,  // radioiodines: child thyroid
};

namespace {

// Entry i belongs to choice i + 1, so choice 1 gives 530000 and choice 7 gives 120000.
constexpr std::array<float, 7> kFactorByTimeAfterShutdown = {
    530000.0f, 500000.0f, 430000.0f, 370000.0f, 310000.0f, 230000.0f, 120000.0f};

}  // namespace

// Field falls into the default and so counts as Elevated. A new ground-level method has to be
// listed here, or stabilityBand would recompute it with the elevated table.
Height heightOf(Method method) {
  switch (method) {
    case Method::GroundConcentration:
    case Method::GroundManualMix:
    case Method::DesignBasisGround:
      return Height::Ground;
    default:
      return Height::Elevated;
  }
}

// doseRates uses this answer to decide whether to fill the thyroid rates, and finishResults uses
// it to decide whether to read them. Both must ask the same function, or zeros left in DoseRates
// would pass for computed rates.
bool hasThyroidFormula(Method method) {
  return method == Method::StackManualMix || method == Method::GroundManualMix ||
         method == Method::DesignBasisElevated || method == Method::DesignBasisGround;
}

// Infinity and NaN both raise the fault. Returning the value lets callers wrap each intermediate
// product, so an overflow stops the calculation where it arises.
float finite(float value) {
  if (!std::isfinite(value)) {
    throw RunError{kDivisionByZero};
  }
  return value;
}

float divide(float numerator, float denominator) {
  if (denominator == 0.0f) {
    throw RunError{kDivisionByZero};
  }
  return finite(numerator / denominator);
}

// Only leading spaces are skipped and anything after the letter is ignored: " D2" gives row 3,
// while a lower-case "d" is a fault.
int classRow(std::string_view class_label) {
  const auto first = class_label.find_first_not_of(' ');
  if (first == std::string_view::npos) {
    throw RunError{kSubscriptOutOfRange};
  }
  const char letter = class_label[first];
  if (letter < 'A' || letter > 'G') {
    throw RunError{kSubscriptOutOfRange};
  }
  return letter - 'A';
}

ReleaseMeteorology releaseMeteorology(const DispersionTable& table, std::string_view class_label,
                                      float wind_m_s) {
  // The wind is stored unchecked; a zero wind raises its fault only when dispersionFactor divides
  // by it.
  ReleaseMeteorology met;
  met.table_row = table[static_cast<std::size_t>(classRow(class_label))];
  met.wind_m_s = wind_m_s;
  return met;
}

float dispersionFactor(float table_value, float wind_m_s) {
  return divide(table_value, wind_m_s);
}

// The polynomials work in thousands of cfm. At 60,000 cfm x is 60 and the cubic gives about 2.75;
// just above it the quartic gives about 3.50.
float stackFlowCalibration(float flow_cfm) {
  const float x = finite(flow_cfm / 1000.0f);
  const float x2 = std::pow(x, 2.0f);
  const float x3 = std::pow(x, 3.0f);
  float f;
  if (x <= 60.0f) {
    f = -2.326f * x + 38.27f + 0.0541f * x2 - 0.00042f * x3;
  } else {
    const float x4 = std::pow(x, 4.0f);
    f = -0.17f * x + 9.47f + 0.0015f * x2 - 6E-6f * x3 + 9.5E-9f * x4;
  }
  return finite(f);
}

float monitorReleaseRate(float conversion_factor, float counts_per_s, float flow_cfm) {
  const float f = stackFlowCalibration(flow_cfm);
  return divide(finite(conversion_factor * kMonitorScale * counts_per_s), f);
}

float concentrationReleaseRate(float concentration_uci_cc, float flow_cfm) {
  return finite(concentration_uci_cc * flow_cfm * kConcentrationFlowToCiPerS);
}

// A reading of 179 gives exponent 7 and so 10^7 / 259, about 38610; a reading of 0 gives 1 / 259.
// A reading large enough to overflow the power ends in a calculation fault.
float passConcentration(float reading) {
  const float exponent = reading / 179.0f * 7.0f;
  return finite(std::pow(10.0f, exponent) / 259.0f);
}

float mixtureDoseFactor(int choice) {
  if (choice < 1 || choice > 7) {
    throw RunError{kSubscriptOutOfRange};
  }
  return kFactorByTimeAfterShutdown[static_cast<std::size_t>(choice - 1)];
}

// One pass fills all five sums, checking each step for overflow. With I 131 alone at 1E-6, the
// indicator and the total are 1E-6, iodine_sum is 1840 and both noble-gas sums stay 0.
IsotopicSums isotopicSums(const NuclideConcentrations& c) {
  IsotopicSums s;
  for (int i = 0; i < kNuclides; ++i) {
    const auto n = static_cast<std::size_t>(i);
    const float weighted = finite(c[n] * kNuclideDoseFactors[n]);
    if (i < kNobleGases) {
      s.noble_gas_total = finite(s.noble_gas_total + c[n]);
      s.noble_gas_sum = finite(s.noble_gas_sum + weighted);
    } else {
      s.iodine_indicator = finite(s.iodine_indicator + c[n]);
      s.iodine_sum = finite(s.iodine_sum + weighted);
    }
    s.total_concentration = finite(s.total_concentration + c[n]);
  }
  return s;
}

namespace {

// The whole-body rate of one distance from its dispersion factor.
float wholeBodyRate(Method method, const SourceTerm& s, float d) {
  // Field has no formula here, since doseRates returns the delivered rates before it would call
  // this function.
  switch (method) {
    case Method::StackMonitor:
    case Method::StackAirConcentration:
    case Method::Pass:
      return d * s.release_rate_ci_s * s.mixture_dose_factor;
    case Method::GroundConcentration:
      return d * s.ground_release_rate_ci_s * s.mixture_dose_factor;
    case Method::StackManualMix:
    case Method::GroundManualMix:
      return d * s.noble_gas_sum * kConcentrationFlowToCiPerS * s.flow_rate_cfm;
    case Method::DesignBasisElevated:
    case Method::DesignBasisGround:
      return d * s.whole_body_source_term;
    case Method::Field:
      break;
  }
  return 0.0f;
}

// Called only where hasThyroidFormula holds, so whatever is not a manual mix here is a
// design-basis method.
float thyroidRate(Method method, const SourceTerm& s, float d) {
  if (method == Method::StackManualMix || method == Method::GroundManualMix) {
    return d * s.iodine_sum * kConcentrationFlowToCiPerS * s.flow_rate_cfm;
  }
  return d * s.thyroid_source_term;
}

}  // namespace

DoseRates doseRates(Method method, const SourceTerm& source, const ReleaseMeteorology& met) {
  DoseRates r;
  // Field rates bypass the meteorology altogether, so a zero wind in `met` raises no fault for
  // them. The thyroid rates stay 0, and finishResults gives this method no thyroid result either.
  if (method == Method::Field) {
    // finite is called for its fault alone; the values are copied unchanged below.
    for (float v : source.delivered_whole_body_mrem_h) {
      finite(v);
    }
    r.whole_body_mrem_h = source.delivered_whole_body_mrem_h;
    return r;
  }
  for (std::size_t i = 0; i < kDistances; ++i) {
    const float d = dispersionFactor(met.table_row[i], met.wind_m_s);
    r.whole_body_mrem_h[i] = finite(wholeBodyRate(method, source, d));
  }
  if (hasThyroidFormula(method)) {
    for (std::size_t i = 0; i < kDistances; ++i) {
      const float d = dispersionFactor(met.table_row[i], met.wind_m_s);
      r.thyroid_mrem_h[i] = finite(thyroidRate(method, source, d));
    }
  }
  return r;
}

float hoursToPag(float pag_mrem, float rate_mrem_h) {
  // A negative rate (from a negative typed flow or concentration) never reaches the guide,
  // as a zero one does not: the screen's "> 99" and the form's 1.00E+02 for both.
  if (rate_mrem_h <= 0.0f) {
    return kHoursWhereRateIsZero;
  }
  // A very small positive rate can still overflow the quotient, which is then a calculation fault
  // rather than a long time.
  return divide(pag_mrem, rate_mrem_h);
}

// The marker kHoursWhereRateIsZero is 100, above the limit of 99, so a zero or negative rate is
// never shown as a number.
bool hoursShown(float hours) {
  return hours <= kShownHoursLimit;
}

Projection finishResults(const DoseRates& rates, Method method, bool field_data,
                         float iodine_indicator, float duration_h) {
  // The indicator is compared with exactly 0, so any other value, however small, keeps the thyroid
  // results.
  const bool no_iodine = iodine_indicator == 0.0f || field_data || method == Method::Field;
  const bool computed = hasThyroidFormula(method);
  Projection p;
  for (std::size_t i = 0; i < kDistances; ++i) {
    const float wb = rates.whole_body_mrem_h[i];
    float th = 0.0f;
    if (!no_iodine) {
      // With a whole-body rate of 2 mrem/h and no thyroid formula, the thyroid rate is 800. Over 2
      // hours the doses are 4 and 1600 mrem, and the hours to PAG are 500 and 6.25.
      th = computed ? rates.thyroid_mrem_h[i] : finite(wb * kThyroidToWholeBody);
    }
    p.whole_body_mrem_h[i] = wb;
    p.thyroid_mrem_h[i] = th;
    p.whole_body_dose_mrem[i] = finite(wb * duration_h);
    p.thyroid_dose_mrem[i] = finite(th * duration_h);
    p.whole_body_hours[i] = hoursToPag(kWholeBodyPagMrem, wb);
    p.thyroid_hours[i] = hoursToPag(kThyroidPagMrem, th);
  }
  return p;
}

}  // namespace tx::dose
