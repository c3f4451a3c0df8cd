// The bytes the terminal implementation sends for screen changes, measured on a
// pseudo-terminal (TERM=xterm-256color, colour screens as the system draws them): a whole
// new screen, a full repaint after a window change, one changed cell, and a plume step.
#include <cstdio>
#include <string>

#include "tests/support/pseudo_terminal.h"
#include "tests/support/terminal_fixture.h"

namespace {

using TerminalPlatform = tx::PseudoTerminalPlatform;
using tx::writeAt;

// A colour screen like the result table: base colour 6 on 1, highlights in 14 and 15.
void drawScreen(TerminalPlatform& p, char fill) {
  p.setColour(6, 1);
  p.clear();
  for (int r = 1; r <= 24; ++r) {
    p.setColour(r % 3 == 0 ? 14 : 6);
    writeAt(p, r, 1, "ROW " + std::to_string(r) + " " + std::string(70, fill));
  }
  p.setColour(6);
}

std::int64_t bytesFor(TerminalPlatform& p, void (*step)(TerminalPlatform&)) {
  const std::int64_t before = p.bytesSent();
  step(p);
  return p.bytesSent() - before;
}

}  // namespace

int main() {
  tx::TerminalSettings settings;
  settings.drive_dir = "/tmp";
  settings.drive_b_dir = "/tmp";
  tx::PseudoTerminalPlatform p(settings);
  p.setSoftKeys({"HELP", "ADVANCE", "PRINT", "", "", "", "", "", "", ""});

  struct Measure {
    const char* what;
    void (*step)(TerminalPlatform&);
  } measures[] = {
      {"a whole new screen, written row by row", [](TerminalPlatform& t) { drawScreen(t, '.'); }},
      {"the next whole screen over it", [](TerminalPlatform& t) { drawScreen(t, ':'); }},
      {"a full repaint after a window change",
       [](TerminalPlatform& t) {
         t.resizeTerminal(25, 80);
         t.idle(0.05);
       }},
      {"one changed cell", [](TerminalPlatform& t) { writeAt(t, 12, 40, "\xFE"); }},
      {"the same cell written again", [](TerminalPlatform& t) { writeAt(t, 12, 40, "\xFE"); }},
      {"a plume step: 6 dots moved, a highlighted time",
       [](TerminalPlatform& t) {
         for (int i = 0; i < 6; ++i) {
           writeAt(t, 8 + i, 30 + 3 * i, " ");
         }
         for (int i = 0; i < 6; ++i) {
           writeAt(t, 8 + i, 31 + 3 * i, "\xF9");
         }
         t.setColour(14);
         writeAt(t, 23, 60, "21:20");
         t.setColour(6);
       }},
  };
  std::printf("%-50s %8s\n", "screen change", "bytes");
  for (const Measure& m : measures) {
    std::printf("%-50s %8lld\n", m.what, static_cast<long long>(bytesFor(p, m.step)));
  }
  return 0;
}
