// Helpers for the TX_METEO roads on the headless platform.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/core/cp437.h"
#include "programs/meteo/meteo_program.h"
#include "tests/support/road.h"
#include "tests/support/screen_check.h"

namespace tx::test {

// A first pass on a hard disk without a printer. Coming back from help skips the
// introduction, so the script starts at the wind direction at 100 m.
inline void firstPass(Road& r, bool from_help = true) {
  r.common.pass_flag = PassFlag::FirstPass;
  r.common.drive_code = "3";
  r.common.no_printer_flag = NoPrinterFlag::NoPrinter;
  if (from_help) {
    r.common.back_from_help = BackFromHelp::FromHelp;
  }
}

inline void typeLines(Road& r, std::initializer_list<const char*> lines) {
  for (const char* l : lines) {
    r.platform.line(l);
  }
}

// The four wind readings: directions 100 m and 10 m, speeds 100 m and 10 m.
inline void windReadings(Road& r, const char* dir100 = "90", const char* dir10 = "270",
                         const char* speed100 = "10", const char* speed10 = "5") {
  typeLines(r, {dir100, dir10, speed100, speed10});
}

// Runs TX_METEO alone: every program it starts is recorded and not run, so that a road ends
// where TX_METEO hands over and its screen stays as TX_METEO left it.
inline Road& runMeteo(Road& r) {
  ProgramTable only;
  only.add("TX_METEO", makeMeteoProgram);
  try {
    r.result = runSystem(only, r.common, r.platform, "TX_METEO",
                         [&r](const std::string& name) { r.started.push_back(name); });
    r.ended = true;
  } catch (ScriptExhausted&) {
    r.ended = false;
  }
  return r;
}

// A screen row as it should look, built from texts placed at their columns (later texts
// overwrite earlier ones); trailing blanks trimmed as Screen::line does.
class RowText {
 public:
  RowText& at(int col, std::string_view utf8) {
    for (char c : toCp437(utf8)) {
      if (col <= 80) {
        cells_[static_cast<std::size_t>(col - 1)] = c;
      }
      ++col;
    }
    return *this;
  }
  std::string str() const {
    std::string s = cp437ToUtf8(cells_);
    while (!s.empty() && s.back() == ' ') {
      s.pop_back();
    }
    return s;
  }

 private:
  std::string cells_ = std::string(80, ' ');
};

// Records each text that stands at a place while the program pauses or beeps (the place is
// looked at every 10 ms of its time), with the foreground colour of its first cell.
struct Watch {
  struct Seen {
    std::string text;
    int fg;
  };
  Road& road;
  int row, col, n;
  std::vector<Seen> seen;

  Watch(Road& r, int at_row, int at_col, int width) : road(r), row(at_row), col(at_col), n(width) {
    r.platform.armTimer(0.01, [this] {
      std::string t = road.text(row, col, n);
      if (t.find_first_not_of(' ') == std::string::npos) {
        return;
      }
      int fg = road.platform.screen().cell(row, col).attr.fg;
      if (seen.empty() || seen.back().text != t) {
        seen.push_back({t, fg});
      }
    });
  }
  bool saw(const std::string& text) const {
    for (const auto& s : seen) {
      if (s.text == text) {
        return true;
      }
    }
    return false;
  }
};

}  // namespace tx::test
