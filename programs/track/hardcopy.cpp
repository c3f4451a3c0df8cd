// Hardcopies of the plume display: the screen as it stands, with heading and closing lines.
#include "programs/track/hardcopy.h"

#include <string>

#include "common/vocabulary.h"

namespace tx {

namespace {

const std::string kDashes(39, '-');

// A printer fault brings up the handler's screen over the display; the console puts the
// display back before each retry, so neither the copy nor the operator loses the plume.
void printLines(Console& con, std::initializer_list<PrintLine> lines) {
  for (const auto& l : lines) {
    con.print(l);
  }
}

}  // namespace

void firstHardcopy(Console& con, PlumeDisplay& display) {
  const bool ground = display.release() == Release::Ground;
  // The hardcopies that follow, up to the final one's form feed, are one form.
  con.formShown({ground ? FormKind::PlumeLocationGround : FormKind::PlumeLocationElevated});
  printLines(con,
             {PrintLine(),
              PrintLine()
                  .tab(ground ? 20 : 19)
                  .doubleWidth()
                  .colour(2)
                  .text(ground ? "GROUND RELEASE" : "ELEVATED RELEASE"),
              PrintLine(), PrintLine(), PrintLine().tab(20).doubleWidth().text("PLUME LOCATION"),
              PrintLine().tab(3).doubleWidth().colour(0).text(kDashes)});
  display.blankTitle();
  con.printScreen();
  display.writeTitle();
}

void askedHardcopy(Console& con, PlumeDisplay& display) {
  display.blankTitle();
  display.blankWindBox();
  display.blankRows({21, 23});
  con.printScreen();
  display.writeTitle();
  display.writeWindBox();
  display.writePrompts(true);
}

void finalHardcopy(Console& con, PlumeDisplay& display) {
  display.blankTitle();
  display.blankWindBox();
  display.blankRows({21, 22, 23});
  con.printScreen();
  printLines(con, {PrintLine().tab(3).doubleWidth().text(kDashes), PrintLine().control("\f")});
}

}  // namespace tx
