// The idle cost of the accident show: how often the program wakes against how often the
// screen changes, over the whole show, in the ten seconds before the plume travel and per
// plume step (headless, virtual time), and how far the 2-second timer drifts from its
// period over ten plume steps on a pseudo-terminal with the real clock.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "common/console.h"
#include "platform/core/headless.h"
#include "programs/guide/accident_show.h"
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

// Each wake-up of the whole show: its time, whether the screen had changed since the one
// before (a visible change drawn at that wait), and whether the plume and the end show.
class WakeLog final : public HeadlessPlatform {
 public:
  struct Wake {
    std::int64_t us;
    bool changed;
    bool plume;  // the first plume step's "≈" at row 7, column 33
    bool end;    // "END" at row 15, column 40
  };
  std::vector<Wake> wakes;

 protected:
  std::optional<Key> waitRawKey(std::int64_t timeout_us, bool reading) override {
    if (timeout_us != 0) {
      const std::string now = screen().dump();
      wakes.push_back({nowMicros(), now != shown_, screen().text(7, 33, 1) == "≈",
                       screen().text(15, 40, 3) == "END"});
      shown_ = now;
    }
    return HeadlessPlatform::waitRawKey(timeout_us, reading);
  }

 private:
  std::string shown_;
};

void AccidentShowWakeUps(benchmark::State& state) {
  std::vector<WakeLog::Wake> wakes;
  double show_s = 0;
  for (auto _ : state) {
    WakeLog p;
    Common common;
    Console con(common, p, HandlerKind::Guide);
    showAccidentSequence(con);
    wakes = p.wakes;
    show_s = p.nowMicros() / 1e6;
  }
  auto count = [&](auto&& pred) {
    return static_cast<double>(std::count_if(wakes.begin(), wakes.end(), pred));
  };
  // The plume travel begins a timer period before its first step is seen, and ends at END.
  const auto first_step = std::find_if(wakes.begin(), wakes.end(), [](auto& w) { return w.plume; });
  const auto end = std::find_if(wakes.begin(), wakes.end(), [](auto& w) { return w.end; });
  const std::int64_t travel_us = first_step->us - 2'000'000;
  state.counters["wakeups"] = count([](auto&) { return true; });
  state.counters["visible_changes"] = count([](auto& w) { return w.changed; });
  state.counters["wakeups_per_s_10s_before_travel"] =
      count([&](auto& w) { return w.us >= travel_us - 10'000'000 && w.us < travel_us; }) / 10;
  state.counters["changes_10s_before_travel"] = count(
      [&](auto& w) { return w.changed && w.us >= travel_us - 10'000'000 && w.us < travel_us; });
  state.counters["wakeups_per_plume_step"] =
      count([&](auto& w) { return w.us >= travel_us && w.us < end->us; }) / 33;
  state.counters["show_s"] = show_s;
}
BENCHMARK(AccidentShowWakeUps)->Unit(benchmark::kMillisecond);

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
