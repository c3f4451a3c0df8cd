// The grid screen: date and time, titles, the distance scale and 13 rows at half-mile
// offsets, drawn symmetric about the centerline.
#include <string>

#include "common/basic_number.h"
#include "common/vocabulary.h"
#include "programs/offax/grid_pages.h"

namespace tx {

namespace {

// Draws the dose grid as a picture mirrored about the plume centerline, hands a record of it to
// the console and waits for a key. showGrid picks the columns for colour or monochrome, then fills
// the rows of the table with text from gridValues, which the printed form uses as well. The
// picture has half-mile rows only, while the record from shownGrid holds every row of the grid,
// the quarter-mile offsets included.
struct GridScreenRow {
  int row;
  const char* label;
  float offset_miles;  // 0: the centerline
  const char* side;
};

// The side texts of the first three rows read downwards as one note, "(mrem per hour)", so those
// rows must stay together and in order.
constexpr GridScreenRow kScreenRows[] = {
    {7, " 3│", 3.0f, "(mrem │"},  {8, " ½│", 2.5f, "  per │"},  {9, " 2│", 2.0f, " hour)│"},
    {10, " ½│", 1.5f, "      │"}, {11, " 1│", 1.0f, "      │"}, {12, " ½│", 0.5f, "      │"},
    {13, "CL┤", 0.0f, "      │"}, {14, " ½│", 0.5f, "      │"}, {15, " 1│", 1.0f, "      │"},
    {16, " ½│", 1.5f, "      │"}, {17, " 2│", 2.0f, "      │"}, {18, " ½│", 2.5f, "      │"},
    {19, " 3│", 3.0f, "      │"},
};

// Monochrome starts the picture at column 1, colour two columns further right.
struct Columns {
  int frame, values, side;
};
// Each value takes a picture of 11 characters, so the five fill 55 columns, from 5 to 59, and end
// before the side text at 65. The colour set is the same layout moved by two.
constexpr Columns kMonochrome{1, 5, 65};
constexpr Columns kColour{3, 7, 67};

void drawDateAndTime(Console& con) {
  const std::string date = con.platform().dateText();
  const std::string time = con.platform().timeText().substr(0, 5);
  if (!con.colour()) {
    con.line(1, 3, date);
    con.line(1, 60, time);
    return;
  }
  con.put(1, 3, "Date: ");
  con.highlight(1, 10, date, 3);
  con.put(1, 65, "Time: ");
  con.highlight(1, 72, time, 3);
}

// The grid as shown, for the record: the centerline and each offset by distance.
ShownResult shownGrid(const DoseGrid& grid, GridKind kind) {
  const bool whole_body = kind == GridKind::WholeBody;
  ShownResult r{
      whole_body ? ShownKind::OffCenterlineWholeBody : ShownKind::OffCenterlineChildThyroid,
      whole_body ? "WHOLE BODY INTEGRATED DOSES" : "CHILD THYROID INTEGRATED DOSES",
      {},
      {}};
  // The record numbers its values by grid row, so a change of the offsets that is not matched by
  // kGridRows stops the build here.
  static_assert(kGridRows == kOffsets + 1);
  for (std::size_t row = 0; row <= kOffsets; ++row) {
    for (std::size_t d = 0; d < kDistances; ++d) {
      const float dose = grid[row][d];
      // Keeps the dose itself and its text. The picture is that of gridValues without the two
      // trailing blanks, and the two must change together for the record to match the screen.
      r.numbers.push_back({gridNumberAt(row, d), dose, usingNumber("##.##^^^^", dose)});
    }
  }
  return r;
}

}  // namespace

// The row is found by exact comparison, which works because multiples of a quarter mile are exact
// in a float: 1.5 is the sixth offset and gives row 6. An offset that is not in kOffsetMiles would
// show the centerline values.
std::string gridValues(const DoseGrid& grid, float offset_miles) {
  std::string values;
  for (float dose : grid[gridRow(offset_miles)]) {
    values += usingNumber("##.##^^^^  ", dose);
  }
  return values;
}

void showGrid(Console& con, const DoseGrid& grid, GridKind kind) {
  const bool whole_body = kind == GridKind::WholeBody;
  const Columns at = con.colour() ? kColour : kMonochrome;
  con.clear();
  drawDateAndTime(con);
  con.highlight(2, 20, whole_body ? "      OFF-CENTERLINE" : "        OFF-CENTERLINE", 14);
  con.highlight(3, 20,
                whole_body ? "WHOLE BODY INTEGRATED DOSES" : "CHILD THYROID INTEGRATED DOSES", 14);
  con.line(4, 20, std::string(whole_body ? 27 : 30, '-'));
  con.line(5, at.frame, "  0     .3          1          2          5          10    (miles)");
  con.line(6, at.frame, "  ├──────┴──────────┴──────────┴──────────┴───────────┴───────────────┤");
  for (const auto& r : kScreenRows) {
    con.put(r.row, at.frame, r.label);
    con.put(r.row, at.values, gridValues(grid, r.offset_miles));
    con.line(r.row, at.side, r.side);
  }
  con.line(20, at.frame, "  ├───────────────────────────────────────────────────────────────────┤");
  const char* legend = " `CL' indicates plume centerline. `½' indicates half mile increments.";
  const char* wait = "***  PRESS ANY KEY TO CONTINUE  ***";
  if (con.colour()) {
    con.highlight(21, 5, legend, 14);
    con.highlight(23, 20, wait, 8);
  } else {
    con.line(21, 3, legend);
    con.line(23, 19, wait);
  }
  // The record is handed over once the picture is complete and before the wait, so it does not
  // depend on the key press.
  con.shown(shownGrid(grid, kind));
  con.waitKey();
}

}  // namespace tx
