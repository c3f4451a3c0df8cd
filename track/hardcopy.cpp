// Hardcopies of the plume display: the screen as it stands, with heading and closing lines.
#include "track/hardcopy.h"

#include <string>

namespace tx {

namespace {

const std::string kDashes(39, '-');

// A printer fault brings up the handler's screen over the display. The display is put back
// before each new try of the print screen and after the lines, so that neither the copy nor
// the operator gets the error message instead of the plume.
void printScreenOfDisplay(Console& con) {
  const Screen display = con.platform().screen();
  con.attempt([&] {
    con.platform().screen() = display;
    con.platform().printScreen();
  });
}

void printLinesOverDisplay(Console& con, std::initializer_list<PrintLine> lines) {
  const Screen display = con.platform().screen();
  for (const auto& l : lines) {
    con.print(l);
  }
  con.platform().screen() = display;
}

}  // namespace

void firstHardcopy(Console& con, PlumeDisplay& display) {
  const bool ground = display.release() == Release::Ground;
  printLinesOverDisplay(
      con, {PrintLine(),
            PrintLine()
                .tab(ground ? 20 : 19)
                .doubleWidth()
                .colour(2)
                .text(ground ? "GROUND RELEASE" : "ELEVATED RELEASE"),
            PrintLine(), PrintLine(), PrintLine().tab(20).doubleWidth().text("PLUME LOCATION"),
            PrintLine().tab(3).doubleWidth().colour(0).text(kDashes)});
  display.blankTitle();
  printScreenOfDisplay(con);
  display.writeTitle();
}

void askedHardcopy(Console& con, PlumeDisplay& display) {
  display.blankTitle();
  display.blankWindBox();
  display.blankRows({21, 23});
  printScreenOfDisplay(con);
  display.writeTitle();
  display.writeWindBox();
  display.writePrompts(true);
}

void finalHardcopy(Console& con, PlumeDisplay& display) {
  display.blankTitle();
  display.blankWindBox();
  display.blankRows({21, 22, 23});
  printScreenOfDisplay(con);
  printLinesOverDisplay(
      con, {PrintLine().tab(3).doubleWidth().text(kDashes), PrintLine().control("\f")});
}

}  // namespace tx
