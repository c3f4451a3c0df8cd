// The dispersion and dose model of the projection: release rates from the source data,
// dose rates at the five downwind distances for every source method, doses and hours to
// the protective action guides. Pure single-precision arithmetic, no screen.
//
// Every product is formed left to right as written. A zero divisor or a result that is not
// a finite number is a calculation fault: RunError{kDivisionByZero} for the handler.
#pragma once

#include <array>
#include <string_view>

#include "dose/dispersion.h"

namespace tx::dose {

using PerDistance = std::array<float, kDistances>;

enum class Height { Elevated, Ground };

// The nine ways a source strength is known, as the dispatcher recognises them.
enum class Method {
  StackMonitor,           // channel A or B counts, flow calibration, time after shutdown
  StackAirConcentration,  // total stack air concentration
  Pass,                   // post-accident sampling reading
  StackManualMix,         // nuclide concentrations of a stack sample
  DesignBasisElevated,    // accidents "1" to "3"
  GroundConcentration,    // total air concentration at the release point
  GroundManualMix,        // nuclide concentrations of a ground release
  DesignBasisGround,      // accidents "4" and "5"
  Field,                  // whole-body rates as TX_FIELD delivered them
};

Height heightOf(Method method);
// Manual mixes and design-basis accidents carry their own radioiodine term; the other
// methods derive the child-thyroid rate from the whole-body rate.
bool hasThyroidFormula(Method method);

constexpr float kConcentrationFlowToCiPerS = 4.72E-4f;  // uCi/cc x cfm x this = Ci/s
constexpr float kMonitorScale = 1E-6f;
constexpr float kMeasuredMixtureDoseFactor = 316000.0f;
constexpr float kThyroidToWholeBody = 400.0f;
constexpr float kWholeBodyPagMrem = 1000.0f;
constexpr float kThyroidPagMrem = 5000.0f;
constexpr float kShownHoursLimit = 99.0f;
// Printed as the hours to PAG where the rate is zero or negative.
constexpr float kHoursWhereRateIsZero = 100.0f;
constexpr float kDefaultDurationH = 2.0f;

// --- Single-precision guards ---------------------------------------------------------------
// `value` itself, or a calculation fault when it is not finite.
float finite(float value);
// numerator / denominator, or a calculation fault for a zero denominator or a non-finite
// quotient.
float divide(float numerator, float denominator);

// --- Meteorology ---------------------------------------------------------------------------
// The table row of a class label: the first non-blank character "A" to "G" gives 0 to 6.
// Any other label is a subscript fault (RunError{kSubscriptOutOfRange}).
int classRow(std::string_view class_label);

// The dispersion data of one release height.
struct ReleaseMeteorology {
  PerDistance table_row{};  // dispersion table values of the class, by distance
  float wind_m_s = 0;
};
// The row of class `class_label` in `table` (a subscript fault for a label that is no
// class) and the wind at that height.
ReleaseMeteorology releaseMeteorology(const DispersionTable& table, std::string_view class_label,
                                      float wind_m_s);

// D = table value / wind speed; a zero wind speed is a calculation fault.
float dispersionFactor(float table_value, float wind_m_s);

// --- Release rates -------------------------------------------------------------------------
// The stack flowmeter calibration F for a flow in cfm: a cubic up to 60,000 cfm, a quartic
// above (the curve jumps at 60,000 cfm; both branches are used as they stand).
float stackFlowCalibration(float flow_cfm);
// Q = conversion factor x 1E-6 x counts / F.
float monitorReleaseRate(float conversion_factor, float counts_per_s, float flow_cfm);
// Q = concentration x flow x 4.72E-4.
float concentrationReleaseRate(float concentration_uci_cc, float flow_cfm);
// C = 10^(reading / 179 x 7) / 259.
float passConcentration(float reading);
// K for a time-after-shutdown choice 1 to 7.
float mixtureDoseFactor(int choice);

// --- Manual isotopic mix ---------------------------------------------------------------------
constexpr int kNobleGases = 8;
constexpr int kIodines = 5;
constexpr int kNuclides = kNobleGases + kIodines;
// Kr 85, Kr 85m, Kr 87, Kr 88, Xe 133, Xe 133m, Xe 135, Xe 135m, I 131 to I 135.
using NuclideConcentrations = std::array<float, kNuclides>;
extern const std::array<float, kNuclides> kNuclideDoseFactors;

struct IsotopicSums {
  float noble_gas_total = 0;      // sum of the eight noble-gas concentrations
  float iodine_indicator = 0;     // sum of the five radioiodine concentrations
  float noble_gas_sum = 0;        // N: noble-gas concentration x whole-body factor, summed
  float iodine_sum = 0;           // I: radioiodine concentration x thyroid factor, summed
  float total_concentration = 0;  // all thirteen
};
IsotopicSums isotopicSums(const NuclideConcentrations& concentrations_uci_cc);

// --- Dose rates ------------------------------------------------------------------------------
// What the methods need of the source term.
struct SourceTerm {
  float release_rate_ci_s = 0;         // Q
  float mixture_dose_factor = 0;       // K
  float ground_release_rate_ci_s = 0;  // ground total concentration x flow x 4.72E-4
  float noble_gas_sum = 0;             // N
  float iodine_sum = 0;                // I
  float whole_body_source_term = 0;    // design basis
  float thyroid_source_term = 0;       // design basis
  float flow_rate_cfm = 0;
  PerDistance delivered_whole_body_mrem_h{};  // field monitoring
};

// The parts of a source term that the record keeps, by the names it gives them.
struct SourceTermPart {
  const char* name;
  float SourceTerm::*member;
};
inline constexpr SourceTermPart kSourceTermParts[] = {
    {"release_rate_ci_s", &SourceTerm::release_rate_ci_s},
    {"mixture_dose_factor", &SourceTerm::mixture_dose_factor},
    {"ground_release_rate_ci_s", &SourceTerm::ground_release_rate_ci_s},
    {"noble_gas_sum", &SourceTerm::noble_gas_sum},
    {"iodine_sum", &SourceTerm::iodine_sum},
    {"whole_body_source_term", &SourceTerm::whole_body_source_term},
    {"thyroid_source_term", &SourceTerm::thyroid_source_term},
    {"flow_rate_cfm", &SourceTerm::flow_rate_cfm},
};

struct DoseRates {
  PerDistance whole_body_mrem_h{};
  PerDistance thyroid_mrem_h{};  // computed by the methods with a thyroid formula, else 0
};
// The whole-body rates of all five distances first, then the thyroid rates.
DoseRates doseRates(Method method, const SourceTerm& source, const ReleaseMeteorology& met);

// --- Results ---------------------------------------------------------------------------------
struct Projection {
  PerDistance whole_body_mrem_h{};
  PerDistance thyroid_mrem_h{};
  PerDistance whole_body_dose_mrem{};
  PerDistance thyroid_dose_mrem{};
  // PAG / rate, or 100 where the rate is 0 or negative; the screen shows them up to 99
  // only, the form prints them all.
  PerDistance whole_body_hours{};
  PerDistance thyroid_hours{};
};

// Child-thyroid rates (the method's own or 400 x whole body; 0 when the iodine indicator
// is 0 or the result carries no radioiodine information), doses over the duration and
// hours to PAG.
Projection finishResults(const DoseRates& rates, Method method, bool field_data,
                         float iodine_indicator, float duration_h);

// Hours to PAG from a dose rate: PAG / rate, or 100 for a zero or negative rate.
float hoursToPag(float pag_mrem, float rate_mrem_h);
// Whether hours to PAG are shown as a number (up to 99) rather than "> 99".
bool hoursShown(float hours);

}  // namespace tx::dose
