// The bytes the terminal receives for one 5-minute step of the plume display, against a
// full redraw of the display, measured on a pseudo-terminal in colour and in monochrome.
#include <algorithm>
#include <cstdio>
#include <string>

#include "common/console.h"
#include "programs/track/display.h"
#include "tests/support/pseudo_terminal.h"

namespace {

struct Measured {
  long long full_redraw = 0;
  long long step_min = 0;
  long long step_max = 0;
  long long step_mean = 0;
};

Measured measure(bool colour) {
  tx::TerminalSettings settings;
  settings.drive_dir = "/tmp";
  settings.drive_b_dir = "/tmp";
  tx::PseudoTerminalPlatform p(settings);
  tx::Common common;
  common.colour_flag = colour ? tx::ColourFlag::Colour : tx::ColourFlag::Unset;
  common.ground_method_flag = tx::YesNoFlag::Yes;
  common.wind_speed_10m_mph = 4;
  common.ground_sector = "NNE";
  common.release_duration_h = 2;
  tx::Console con(common, p, tx::HandlerKind::Standard);
  if (colour) {
    p.setColour(6, 1, 2);
  }
  p.setSoftKeys({"HELP", "ADVANCE", "PRINT", "", "", "", "", "", "", ""});
  p.setTime("15:00:00");

  // The release started at 14:00: the plume grows, then leaves the release point.
  tx::PlumeDisplay display(con, tx::Release::Ground, "14:00", 14.0f);
  auto drawn = [&] {
    display.draw(15.0f);
    display.writePrompts();
  };
  drawn();

  // The terminal sends changed cells at its next update: each measure waits for it.
  auto flushed = [&] { p.idle(0.05); };
  flushed();

  // A full redraw: the whole display onto a cleared screen.
  Measured m;
  con.clear();
  flushed();
  std::int64_t before = p.bytesSent();
  drawn();
  flushed();
  m.full_redraw = p.bytesSent() - before;

  constexpr int kSteps = 36;  // three hours of display time
  long long total = 0;
  m.step_min = m.full_redraw;
  for (int i = 0; i < kSteps; ++i) {
    before = p.bytesSent();
    display.step();
    flushed();
    const long long bytes = p.bytesSent() - before;
    total += bytes;
    m.step_min = std::min(m.step_min, bytes);
    m.step_max = std::max(m.step_max, bytes);
  }
  m.step_mean = total / kSteps;
  return m;
}

}  // namespace

int main() {
  std::printf("%-12s %12s %10s %10s %10s\n", "monitor", "full redraw", "step min", "step mean",
              "step max");
  for (bool colour : {true, false}) {
    const Measured m = measure(colour);
    std::printf("%-12s %12lld %10lld %10lld %10lld\n", colour ? "colour" : "monochrome",
                m.full_redraw, m.step_min, m.step_mean, m.step_max);
  }
  return 0;
}
