// One screen write as the programs make it: a short text at a place, through the
// platform's write, drawn by the terminal implementation on a pseudo-terminal
// (TERM=xterm-256color) over a full colour screen. The time of a write and the bytes it
// sends, for a text that changes the screen and for one that leaves it as it was.
#include <benchmark/benchmark.h>

#include <string>

#include "tests/support/pseudo_terminal.h"

namespace tx {
namespace {

TerminalSettings pseudoTerminalSettings() {
  TerminalSettings settings;
  settings.drive_dir = "/tmp";
  settings.drive_b_dir = "/tmp";
  settings.sound = SoundOutput::Off;
  return settings;
}

// A colour screen like the result table, with the soft-key labels.
void drawFullScreen(PseudoTerminalPlatform& p) {
  p.setSoftKeys({"HELP", "ADVANCE", "PRINT", "", "", "", "", "", "", ""});
  p.setColour(6, 1);
  p.clear();
  for (int row = 1; row <= kTextRows; ++row) {
    p.setColour(row % 3 == 0 ? 14 : 6);
    p.locate(row, 1);
    p.write("ROW " + std::to_string(row) + " " + std::string(70, '.'), false);
  }
  p.setColour(6);
}

// Writes `texts[i % 2]` at row 12, column 40, once per iteration; the bytes of one write,
// sent at once, are counted before the timed writes.
void writeShortText(benchmark::State& state, const char* const (&texts)[2]) {
  PseudoTerminalPlatform p(pseudoTerminalSettings());
  drawFullScreen(p);
  p.locate(12, 40);
  p.write(texts[0], false);
  const std::int64_t bytes_before = p.bytesSent();
  p.locate(12, 40);
  p.write(texts[1], false);
  state.counters["bytes_sent"] = static_cast<double>(p.bytesSent() - bytes_before);
  long i = 0;
  for (auto _ : state) {
    p.locate(12, 40);
    p.write(texts[i++ % 2], false);
  }
}

// A clock text that changes every time, as the plume display's time does.
void ChangingShortWrite(benchmark::State& state) {
  writeShortText(state, {"21:20", "21:25"});
}
BENCHMARK(ChangingShortWrite);

// The same text again: nothing on the screen changes.
void UnchangedShortWrite(benchmark::State& state) {
  writeShortText(state, {"21:20", "21:20"});
}
BENCHMARK(UnchangedShortWrite);

}  // namespace
}  // namespace tx

BENCHMARK_MAIN();
