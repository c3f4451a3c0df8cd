// The accident screen: the default concentrations of the accident's data set.
#include <cctype>
#include <string>

#include "common/vocabulary.h"
#include "programs/basis/basis_screens.h"

namespace tx {

namespace {

void heading(Console& con, int row, const Heading& h) {
  con.line(row, h.col, h.text);
  con.line(row + 1, h.col, h.underline);
}

// A nuclide's name for the listeners: lower case, no blanks ("Xe 133m": "xe133m",
// "I  131": "i131").
std::string valueName(const char* nuclide) {
  std::string name;
  for (const char* c = nuclide; *c != '\0'; ++c) {
    if (*c != ' ') {
      name += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    }
  }
  return name;
}

}  // namespace

void showAccident(Console& con, const Accident& accident) {
  const ConcentrationSet& set = *accident.concentrations;
  ShownResult values{.kind = ShownKind::DesignBasisValues, .title = accident.title};
  values.texts = {{"values_heading", accident.values_heading.text},
                  {"noble_heading", accident.noble_heading.text},
                  {"iodine_heading", accident.iodine_heading.text}};
  con.clear();
  con.line(3, accident.title_col, accident.title);
  heading(con, 4, accident.values_heading);
  heading(con, 7, accident.noble_heading);
  for (int i = 0; i < kNobleGases; ++i) {
    const std::string line =
        nuclideLine(kNobleGasNames[i], set.noble_value_offset, set.noble_gases[i]);
    con.line(9 + i, 6, line);
    values.texts.emplace_back(valueName(kNobleGasNames[i]), line);
  }
  heading(con, 7, accident.iodine_heading);
  for (int i = 0; i < kIodines; ++i) {
    const std::string line = nuclideLine(kIodineNames[i], set.iodine_value_offset, set.iodines[i]);
    con.line(set.first_iodine_row + i, 47, line);
    values.texts.emplace_back(valueName(kIodineNames[i]), line);
  }
  con.line(19, 1, " " + std::string(78, '-'));
  storeReleaseData(accident, con.common());
  con.line(21, 24, "***  PRESS ANY KEY TO CONTINUE  ***");
  con.valuesShown(values);
  // With no help key here, a function key counts as a key too.
  con.waitKeyOrFunctionKey();
}

}  // namespace tx
