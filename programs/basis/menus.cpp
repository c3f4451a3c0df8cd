// The plant-type screen and the boiling-water and pressurized-water accident menus.
#include "common/accepted_answers.h"
#include "common/frame.h"
#include "programs/basis/basis_screens.h"

namespace tx {

// Asks for the plant design, then for one accident from that design's table. The key returned here
// goes into askAccident, which picks the menu to draw. Both menus end in chooseFrom, which reads
// the key, finds its table entry and records the accident number in the common block for later
// use.
char askPlantType(Console& con) {
  clearAndFrame(con);
  con.lines({
      {8, 13, "Select which type of nuclear plant design to evaluate:"},
      {11, 14, "    P - Pressurized Water Reactor (PWR)"},
      {13, 14, "    B - Boiling Water Reactor (BWR)"},
  });
  return con.named("source.plant")
      .choose(accepted::kPlantKeys, Refusal{.row = 17, .col = 28, .pause = 11248}, [&] {
        con.blank(14, 46, 4);
        con.line(13, 14, "    B - Boiling Water Reactor (BWR)");
      });
}

namespace {

// Reads the menu key; a wrong key is refused and the "CHOICE ?" line written again.
const Accident& chooseFrom(Console& con, std::span<const Accident> accidents, std::int64_t pause,
                           const char* choice_line) {
  // The accepted keys come from the accident table while the menu lines are fixed text, so a
  // changed table also needs its screen changed.
  const char key = con.named("source.accident")
                       .choose(menuKeys(accidents), Refusal{.row = 21, .col = 24, .pause = pause},
                               [&] { con.line(20, 17, choice_line); });
  // The pointer is dereferenced without a null test. That relies on choose returning only keys
  // from menuKeys of this same span, so the lookup must use the same table as the key list.
  const Accident& accident = *accidentFor(accidents, key);
  // The stored number is the entry's own field, not the typed digit, so menu position and accident
  // number need not agree.
  con.common().accident_number = accident.accident_number;
  return accident;
}

const Accident& askBoilingWaterAccident(Console& con) {
  clearAndFrame(con);
  con.lines({
      {4, 14, "    Select which type of Design Basis Accident  "},
      {6, 14, "     to evaluate for the current meteorology?"},
      {7, 14, "   ---------------------------------------------"},
      {8, 17, "  1.  Control Rod Drop  -    Elevated Release"},
      {10, 17, "  2.  Refueling         -    Elevated Release"},
      {12, 17, "  3.  LOCA in Drywell   -    Elevated Release"},
      {14, 17, "  4.  LOCA in Drywell   -    Ground Release"},
      {16, 17, "  5.  Steamline Break   -    Ground Release"},
      {17, 17, "      Outside RX Bldg."},
      {18, 15, "  ---------------------------------------------"},
      {19, 20, "    Please choose one of the above."},
      {20, 17, "                   CHOICE ?"},
  });
  // The text must equal the row 20 line above, because a refused key makes chooseFrom write it
  // again at the same place. The other menu pads it with fewer blanks.
  return chooseFrom(con, boilingWaterAccidents(), 11434, "                   CHOICE ?");
}

const Accident& askPressurizedWaterAccident(Console& con) {
  clearAndFrame(con);
  con.lines({
      {4, 14, "    Select which type of Design Basis Accident"},
      {6, 14, "     to evaluate for the current meteorology?"},
      {7, 14, "   ---------------------------------------------"},
      {9, 27, "  1.  Control Rod Drop"},
      {11, 27, "  2.  Refueling"},
      {13, 27, "  3.  Loss Of Coolant Accident (LOCA)"},
      {15, 27, "  4.  Steamline Break"},
      {16, 27, "      Outside RX Bldg."},
      {18, 15, "  ---------------------------------------------"},
      {19, 20, "    Please choose one of the above."},
      {20, 17, "               CHOICE ?"},
  });
  return chooseFrom(con, pressurizedWaterAccidents(), 9434, "               CHOICE ?");
}

}  // namespace

const Accident& askAccident(Console& con, char design) {
  // Only 'P' is tested; every other value gets the boiling-water menu, so a further design key
  // would need its own branch.
  return design == 'P' ? askPressurizedWaterAccident(con) : askBoilingWaterAccident(con);
}

}  // namespace tx
