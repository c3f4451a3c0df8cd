// The dose model for every source method at the five downwind distances: dispersion factors,
// dose rates, child-thyroid rates, doses and hours to PAG, as the dispatcher and the result
// screen use them.
#include <benchmark/benchmark.h>

#include "dose/dispersion.h"
#include "dose/dose_model.h"

namespace tx::dose {
namespace {

// The benchmark argument indexes this table, so its nine entries must stay in step with
// DenseRange(0, 8) below; a new order changes which method each reported number means.
constexpr Method kMethods[] = {
    Method::StackMonitor,    Method::StackAirConcentration, Method::Pass,
    Method::StackManualMix,  Method::DesignBasisElevated,   Method::GroundConcentration,
    Method::GroundManualMix, Method::DesignBasisGround,     Method::Field,
};

// Fills one source with inputs of several kinds, so that the same value can be passed to doseRates
// whatever the method.
SourceTerm sampleSource() {
  SourceTerm s;
  s.release_rate_ci_s = monitorReleaseRate(150, 1000, 100000);
  s.mixture_dose_factor = mixtureDoseFactor(1);
  s.ground_release_rate_ci_s = concentrationReleaseRate(5E-10f, 1000);
  NuclideConcentrations mix{};
  mix[4] = 1E-3f;
  mix[8] = 1E-6f;
  const IsotopicSums sums = isotopicSums(mix);
  s.noble_gas_sum = sums.noble_gas_sum;
  s.iodine_sum = sums.iodine_sum;
  s.whole_body_source_term = 2645.17f;
  s.thyroid_source_term = 181386.9f;
  s.flow_rate_cfm = 100000;
  s.delivered_whole_body_mrem_h = {5, 4, 3, 2, 1};
  return s;
}

void projection(benchmark::State& state) {
  const Method method = kMethods[state.range(0)];
  const SourceTerm source = sampleSource();
  const auto& table =
      heightOf(method) == Height::Elevated ? elevatedDispersionTable() : groundDispersionTable();
  const ReleaseMeteorology met{table[3], 10 * 0.447f};
  for (auto _ : state) {
    // Only these two calls are timed; the source, the dispersion table and the meteorology are
    // made once before the loop.
    const DoseRates rates = doseRates(method, source, met);
    Projection p = finishResults(rates, method, method == Method::Field, 1.0f, 2.0f);
    benchmark::DoNotOptimize(p);
  }
  // Counts distances, not projections: items per second is the projection rate times kDistances.
  state.SetItemsProcessed(state.iterations() * kDistances);
}
BENCHMARK(projection)->DenseRange(0, 8)->ArgName("method");

void monitorReleaseRateFromCounts(benchmark::State& state) {
  float flow_cfm = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(monitorReleaseRate(150, 1000, flow_cfm));
    // The flow steps 0, 1000, up to 400000 and then back to 0, so the input varies over 401 values
    // and zero flow is among them.
    flow_cfm = flow_cfm < 400000 ? flow_cfm + 1000 : 0;
  }
}
BENCHMARK(monitorReleaseRateFromCounts);

}  // namespace
}  // namespace tx::dose

BENCHMARK_MAIN();
