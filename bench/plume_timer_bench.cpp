// The idle cost of the accident show's plume travel: how often the program wakes while the
// plume drifts (headless, virtual time), and how far the 2-second timer drifts from its
// period over ten plume steps on a pseudo-terminal with the real clock.
#include <benchmark/benchmark.h>

#include <chrono>

#include "common/console.h"
#include "platform/core/headless.h"
#include "programs/guide/plume_travel.h"
#include "tests/support/pseudo_terminal.h"

namespace tx {
namespace {

// Counts the waits that give up the processor: every raw-key wait with a time-out.
class WakeCounting final : public HeadlessPlatform {
 public:
  long waits = 0;

 protected:
  std::optional<Key> waitRawKey(std::int64_t timeout_us, bool reading) override {
    if (timeout_us != 0) {
      ++waits;
    }
    return HeadlessPlatform::waitRawKey(timeout_us, reading);
  }
};

void PlumeTravelWakeUps(benchmark::State& state) {
  double wakes_per_s = 0;
  double show_s = 0;
  for (auto _ : state) {
    WakeCounting p;
    Common common;
    Console con(common, p, HandlerKind::Guide);
    PlumeTravel(con).run();
    show_s = p.nowMicros() / 1e6;
    wakes_per_s = p.waits / show_s;
  }
  state.counters["wakeups_per_s"] = wakes_per_s;
  state.counters["show_s"] = show_s;
}
BENCHMARK(PlumeTravelWakeUps)->Unit(benchmark::kMillisecond);

// Ten plume steps from the timer on a pseudo-terminal: the time from arming to the tenth
// step, less ten periods.
void PlumeTimerDriftOverTenSteps(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  constexpr double kPeriodS = 2.0;
  constexpr int kSteps = 10;
  double drift_ms = 0;
  for (auto _ : state) {
    TerminalSettings settings;
    settings.drive_dir = "/tmp";
    settings.drive_b_dir = "/tmp";
    settings.sound = SoundOutput::Off;
    PseudoTerminalPlatform p(settings);
    Common common;
    Console con(common, p, HandlerKind::Guide);
    PlumeTravel plume(con);
    int steps = 0;
    Clock::time_point last;
    const Clock::time_point armed = Clock::now();
    p.armTimer(kPeriodS, [&] {
      last = Clock::now();
      plume.step();
      if (++steps == kSteps) {
        p.disarmTimer();
      }
    });
    while (steps < kSteps) {
      p.idle(kPeriodS);
    }
    drift_ms =
        std::chrono::duration<double, std::milli>(last - armed).count() - kSteps * kPeriodS * 1000;
  }
  state.counters["drift_ms"] = drift_ms;
}
BENCHMARK(PlumeTimerDriftOverTenSteps)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace tx

BENCHMARK_MAIN();
