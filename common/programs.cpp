// Finding a program's row.
#include "common/programs.h"

namespace tx {

// Compares whole names in table order, so a name with a drive prefix finds no row and offers no
// help.
const ProgramRow* programRow(std::string_view name) {
  for (const ProgramRow& row : kProgramRows) {
    if (row.name == name) {
      return &row;
    }
  }
  return nullptr;
}

bool offersHelp(std::string_view name) {
  const ProgramRow* row = programRow(name);
  return row != nullptr && row->offers_help;
}

}  // namespace tx
