// A random operator at the keyboard from TX_START on: keys of both cases, digits, the space
// bar, Enter, F1 to F3, typed numbers at and beyond every range bound, non-numbers, and
// idle spells. It holds when no run crashes or hangs, no write runs off the screen, every
// flag of the common block keeps a value the programs write, and no screen shows a number
// that is not one.
//
// Usage: tx_soak KEYS SEED
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <regex>
#include <string>
#include <thread>

#include "platform/core/headless.h"
#include "programs/program_table.h"
#include "tests/support/flag_check.h"

namespace {

using tx::Common;
using tx::HeadlessPlatform;

const char* const kTypedValues[] = {
    "0",        "360",   "361",   "-1",   "100",    "100.5",   "-6",    "10",    "10.1", "32",
    "32.5",     "1E38",  "-1E38", "1E39", "abc",    "1,000",   "12abc", "",      "5",    "2",
    "1000",     "150",   "400",   "401",  "100000", "60000",   "60001", ".5",    "25",   "50.1",
    "1E20",     "1E-20", "255",   "256",  "1E6",    "1000001", "9:75",  "14:5",  "930",  "12/25/90",
    "13/45/90", "25:00", "1",     "7",    "8",      "1.01",    "-1E38", "0.003", "4",    "90"};
const char kLetters[] = "YNRSPBGEMCTyrnsp";

struct Soak {
  long budget;
  std::mt19937 rng;
  long keys = 0;
  long runs = 0;
  std::atomic<long> progress{0};
  std::map<std::string, long> starts;
  std::string failure;

  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

  void addBatch(HeadlessPlatform& p) {
    for (int i = 0; i < 64 && keys < budget; ++i, ++keys) {
      int r = pick(100);
      // Help is one key in three hundred, or the operator would seldom leave it.
      if (r >= 70 && r < 72 && pick(6) != 0) {
        r = pick(70);
      }
      if (r < 25) {
        p.keys(std::string(1, static_cast<char>('1' + pick(9))));
      } else if (r < 45) {
        p.keys(std::string(1, kLetters[pick(sizeof kLetters - 1)]));
      } else if (r < 55) {
        p.keys(" ");
      } else if (r < 63) {
        p.line("");
      } else if (r < 70) {
        p.keys(std::string(1, static_cast<char>(33 + pick(94))));
      } else if (r < 72) {
        p.fkey(1);
      } else if (r < 75) {
        p.fkey(2);
      } else if (r < 77) {
        p.fkey(3);
      } else if (r < 97) {
        p.line(kTypedValues[pick(sizeof kTypedValues / sizeof *kTypedValues)]);
      } else {
        p.wait(1 + pick(15));
      }
    }
  }

  // Looks at what the run shows now; returns false and keeps the reason on a fault.
  bool sound(const HeadlessPlatform& p, const Common& c) {
    std::string faults = tx::test::flagFaults(c);
    std::string screen = p.screen().dump();
    static const std::regex not_a_number("(^|[^A-Za-z])(nan|NaN|NAN|inf|Inf|INF)([^A-Za-z]|$)");
    if (std::regex_search(screen, not_a_number)) {
      faults += "the screen shows a non-number\n";
    }
    if (p.screen().overflows() != 0) {
      faults += "a write ran off its row or the screen: " + p.screen().firstOverflow() + "\n";
    }
    if (faults.empty()) {
      return true;
    }
    failure = faults + "after " + std::to_string(keys) + " keys, run " + std::to_string(runs) +
              "; screen:\n" + screen;
    return false;
  }

  bool run() {
    while (keys < budget) {
      ++runs;
      HeadlessPlatform p;
      Common c;
      bool ok = true;
      p.refill = [&](HeadlessPlatform& hp) {
        ++progress;
        if (!sound(hp, c)) {
          ok = false;
          return false;
        }
        addBatch(hp);
        return keys < budget;
      };
      try {
        tx::RunResult r =
            tx::runSystem(tx::allPrograms(), c, p, "TX_START", [&](const std::string& name) {
              ++progress;
              ++starts[name];
              if (ok && !sound(p, c)) {
                ok = false;
              }
            });
        if (r.status != 0) {
          failure = "the system stopped with status " + std::to_string(r.status) + ": " +
                    r.message + "\nscreen:\n" + p.screen().dump();
          return false;
        }
      } catch (tx::ScriptExhausted&) {
      }
      if (!ok) {
        return false;
      }
      if (!sound(p, c)) {
        return false;
      }
    }
    return true;
  }
};

}  // namespace

int main(int argc, char** argv) {
  long budget = argc > 1 ? std::atol(argv[1]) : 100000;
  unsigned seed = argc > 2 ? static_cast<unsigned>(std::atol(argv[2])) : 1;
  Soak soak{budget, std::mt19937(seed), 0, 0, {}, {}, {}};

  // Every wait ends on a key: a run that reads no key for this long has hung.
  std::atomic<bool> done{false};
  std::thread watchdog([&] {
    long last = -1;
    while (!done) {
      for (int i = 0; i < 600 && !done; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
      long now = soak.progress;
      if (!done && now == last) {
        std::fprintf(stderr, "soak: no key read for 60 s after %ld keys: a wait that never ends\n",
                     soak.keys);
        std::_Exit(3);
      }
      last = now;
    }
  });

  bool ok = soak.run();
  done = true;
  watchdog.join();
  if (!ok) {
    std::fprintf(stderr, "soak: %s\n", soak.failure.c_str());
    std::printf("0 passed, 1 failed\n");
    return 1;
  }
  std::printf("soak: %ld keys in %ld runs, seed %u, no fault; programs started:", soak.keys,
              soak.runs, seed);
  for (const auto& [name, n] : soak.starts) {
    std::printf(" %s %ld", name.c_str(), n);
  }
  std::printf("\n");
  std::printf("1 passed, 0 failed\n");
  return 0;
}
