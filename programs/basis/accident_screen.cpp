// The accident screen: the default concentrations of the accident's data set.
#include <string>

#include "programs/basis/basis_screens.h"

namespace tx {

namespace {

void heading(Console& con, int row, const Heading& h) {
  con.line(row, h.col, h.text);
  con.line(row + 1, h.col, h.underline);
}

}  // namespace

void showAccident(Console& con, const Accident& accident) {
  const ConcentrationSet& set = *accident.concentrations;
  con.clear();
  con.line(3, accident.title_col, accident.title);
  heading(con, 4, accident.values_heading);
  heading(con, 7, accident.noble_heading);
  for (int i = 0; i < kNobleGases; ++i) {
    con.line(9 + i, 6, nuclideLine(kNobleGasNames[i], set.noble_value_offset, set.noble_gases[i]));
  }
  heading(con, 7, accident.iodine_heading);
  for (int i = 0; i < kIodines; ++i) {
    con.line(set.first_iodine_row + i, 47,
             nuclideLine(kIodineNames[i], set.iodine_value_offset, set.iodines[i]));
  }
  con.line(19, 1, " " + std::string(78, '-'));
  storeReleaseData(accident, con.common());
  con.line(21, 24, "***  PRESS ANY KEY TO CONTINUE  ***");
  // With no help key here, a function key counts as a key too.
  con.waitKeyOrFunctionKey();
}

}  // namespace tx
