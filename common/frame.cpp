// The question-screen frame.
#include "common/frame.h"

#include <string>

namespace tx {

// Builds the border from writes at fixed places, over the present screen or a cleared one.
void drawFrame(Console& con) {
  std::string rule;
  // Columns 3 to 77 between the corners take 75 dashes.
  for (int i = 0; i < 75; ++i) {
    rule += "─";
  }
  con.line(2, 1, " ┌" + rule + "┐");
  for (int row = 3; row <= 20; ++row) {
    con.line(row, 2, "│");
    con.line(row, 78, "│");
  }
  con.line(21, 2, "└" + rule + "┘");
}

void clearAndFrame(Console& con) {
  con.clear();
  drawFrame(con);
}

}  // namespace tx
