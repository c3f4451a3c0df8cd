// The plant picture and its labels.
#include "programs/guide/plant_picture.h"

#include <cstddef>
#include <vector>

namespace tx {
namespace {

// Shared by the first drawing and by the step that takes the containment label away, so that the
// restored row cannot differ from the drawn one.
constexpr const char* kContainmentRow10 = "│      │   │      │       │║";

// One label step: a pause, then its writes.
struct LabelStep {
  std::int64_t pause;
  std::vector<ScreenLine> writes;
};

// `n` spaces (80 at most) as a screen-table text: the tail of a blank row.
const char* spaces(int n) {
  // Returns a pointer into one static row, so the text outlives the call and needs no owner. The
  // pointer skips all but the last n blanks: for n = 25 it starts 55 characters in. A larger n
  // than 80 would point before the array.
  static constexpr char kBlankRow[] =
      "                                                                                ";
  return kBlankRow + (sizeof kBlankRow - 1 - static_cast<std::size_t>(n));
}

}  // namespace

void drawPlantPicture(Console& con) {
  con.clear();
  con.lines({
      {2, 7, "A NUCLEAR POWER PLANT"},
      {3, 7, "---------------------"},
      {5, 4, "___OOOOOOOOOOooo°"},
      {6, 4, "\\        /"},
      {7, 5, "│      │           _______ ╔"},
      {8, 5, "│      │          │       │║"},
      {9, 5, "│      │    ______│       │║"},
      {10, 5, kContainmentRow10},
      {11, 4, "/________\\  │      │_______│║"},
  });
  for (int col = 2; col <= 78; ++col) {
    for (int row = 12; row <= 14; ++row) {
      con.line(row, col, "░");
    }
  }
}

void nameThePlantParts(Console& con) {
  // Five steps add labels, five remove them in the same order, and the last retitles. Writes
  // within a step run in order, which matters where a label covered the picture: "Cooling Tower"
  // overwrites the walls at columns 5 and 12 of row 7, so the row is blanked first and the walls
  // are drawn again. The label at row 10 covers the lines at columns 31 and 32, hence the redrawn
  // row.
  const std::vector<LabelStep> steps = {
      {3500, {{5, 21, " -------- Hot Water Vapor"}}},
      {25242, {{7, 1, "Cooling Tower"}}},
      {25243,
       {{8, 20, "|"}, {7, 20, "|"}, {6, 20, "┌"}, {6, 21, "--- Turbine Generator Building"}}},
      {25245, {{10, 28, "---------- Reactor Containment Building"}}},
      {25247, {{7, 33, " ---┐"}, {8, 37, "└ Plant Ventilation Stack"}}},
      {25251, {{5, 21, spaces(25)}}},
      {16000, {{7, 1, spaces(13)}, {7, 5, "│      │"}}},
      {16000, {{8, 20, " "}, {7, 20, " "}, {6, 20, " "}, {6, 21, spaces(30)}}},
      {16000, {{10, 28, spaces(41)}, {10, 5, kContainmentRow10}}},
      {16000, {{7, 33, spaces(6)}, {8, 37, spaces(29)}}},
      {16000,
       {{2, 7, "A NUCLEAR POWER PLANT ACCIDENT SEQUENCE"},
        {3, 7, "---------------------------------------"}}},
  };
  for (const auto& step : steps) {
    // The pause comes before the writes, so a label stays alone on view for the length of the next
    // step's pause.
    con.pause(step.pause);
    for (const auto& w : step.writes) {
      con.line(w.row, w.col, w.text);
    }
  }
}

}  // namespace tx
