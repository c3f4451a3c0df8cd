// The bytes the terminal receives for one 5-minute step of the plume display, against a
// full redraw of the display, measured on a pseudo-terminal in colour and in monochrome:
// with the cursor hidden (a pause), and while the display awaits its keys, the cursor
// shown and put back after each step, as the plume display runs.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "common/console.h"
#include "programs/track/display.h"
#include "tests/support/pseudo_terminal.h"

namespace {

constexpr std::size_t kSteps = 36;  // three hours of display time

struct Measured {
  long long full_redraw = 0;
  long long step_min = 0;
  long long step_max = 0;
  long long step_mean = 0;
};

// Steps from the bytes sent before each of them and after the last.
void takeSteps(Measured& m, const std::vector<long long>& sent) {
  long long total = 0;
  m.step_min = m.full_redraw;
  m.step_max = 0;
  for (std::size_t i = 1; i < sent.size(); ++i) {
    const long long bytes = sent[i] - sent[i - 1];
    total += bytes;
    m.step_min = std::min(m.step_min, bytes);
    m.step_max = std::max(m.step_max, bytes);
  }
  m.step_mean = total / static_cast<long long>(sent.size() - 1);
}

// `key_awaited`: the steps come from a timer while a key is awaited, else after pauses.
Measured measure(bool colour, bool key_awaited) {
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

  std::vector<long long> sent;
  if (key_awaited) {
    // Each timer event finds the step before it sent: the wait for the key sends it.
    p.armTimer(0.01, [&] {
      if (sent.size() > kSteps) {
        return;  // the key that ends the wait is on its way
      }
      sent.push_back(p.bytesSent());
      if (sent.size() > kSteps) {
        p.typeBytes(" ");
        return;
      }
      tx::drawBetweenSteps(con, [&] { display.step(); });
    });
    p.readKey();
    p.disarmTimer();
  } else {
    sent.push_back(p.bytesSent());
    for (std::size_t i = 0; i < kSteps; ++i) {
      display.step();
      flushed();
      sent.push_back(p.bytesSent());
    }
  }
  takeSteps(m, sent);
  return m;
}

}  // namespace

int main() {
  std::printf("%-12s %-12s %12s %10s %10s %10s\n", "monitor", "cursor", "full redraw", "step min",
              "step mean", "step max");
  for (bool key_awaited : {false, true}) {
    for (bool colour : {true, false}) {
      const Measured m = measure(colour, key_awaited);
      std::printf("%-12s %-12s %12lld %10lld %10lld %10lld\n", colour ? "colour" : "monochrome",
                  key_awaited ? "shown" : "hidden", m.full_redraw, m.step_min, m.step_mean,
                  m.step_max);
    }
  }
  return 0;
}
