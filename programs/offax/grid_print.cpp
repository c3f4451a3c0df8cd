// The printed grid form: 25 lines at quarter-mile offsets, the centerline line in print
// colour 1.
#include <string>

#include "common/vocabulary.h"
#include "programs/offax/grid_pages.h"

namespace tx {

namespace {

// Prints the dose grid as a form mirrored about the plume centerline: a heading, the distance
// scale, 25 lines of values, the notes and a form feed. printGrid walks the line table and gets
// the values of each line from gridValues, which the screen uses too, so both sides of the
// centerline show the same numbers. An offset in the table must equal an entry of kOffsetMiles
// exactly, because gridRow gives row 0, the centerline, for anything else.
struct GridFormLine {
  const char* label;
  float offset_miles;  // 0: the centerline
};

// Twelve offsets, the centerline, and the same twelve in reverse order. Lines between whole miles
// all carry the ¼ label, so 2.75, 2.5 and 2.25 are told apart only by their order.
constexpr GridFormLine kFormLines[] = {
    {" 3.0│    ", 3.0f}, {"   ¼│    ", 2.75f}, {"   ¼│    ", 2.5f}, {"   ¼│    ", 2.25f},
    {" 2.0│    ", 2.0f}, {"   ¼│    ", 1.75f}, {"   ¼│    ", 1.5f}, {"   ¼│    ", 1.25f},
    {" 1.0│    ", 1.0f}, {"   ¼│    ", 0.75f}, {"   ¼│    ", 0.5f}, {"   ¼│    ", 0.25f},
    {"CL ─┤    ", 0.0f}, {"   ¼│    ", 0.25f}, {"   ¼│    ", 0.5f}, {"   ¼│    ", 0.75f},
    {" 1.0│    ", 1.0f}, {"   ¼│    ", 1.25f}, {"   ¼│    ", 1.5f}, {"   ¼│    ", 1.75f},
    {" 2.0│    ", 2.0f}, {"   ¼│    ", 2.25f}, {"   ¼│    ", 2.5f}, {"   ¼│    ", 2.75f},
    {" 3.0│    ", 3.0f},
};

// ESC @ initialises an ESC/P printer, which also ends the print colour chosen before it.
constexpr const char* kPrinterReset = "\x1b@";

}  // namespace

void printGrid(Console& con, const DoseGrid& grid, GridKind kind) {
  const bool whole_body = kind == GridKind::WholeBody;
  con.formShown(
      {whole_body ? FormKind::OffCenterlineWholeBody : FormKind::OffCenterlineChildThyroid});
  con.printEmpty();
  con.print(PrintLine().tab(60).text("Date: ").text(con.platform().dateText()));
  con.printEmpty();
  con.print(PrintLine().tab(60).text("Time: ").text(con.platform().timeText().substr(0, 5)));
  con.printEmpty(2);
  con.print(PrintLine().tab(16).doubleWidth().text(whole_body ? "       OFF-CENTERLINE"
                                                              : "         OFF-CENTERLINE"));
  con.printEmpty();
  con.print(PrintLine().tab(16).doubleWidth().text(whole_body ? "WHOLE BODY INTEGRATED DOSES"
                                                              : "CHILD THYROID INTEGRATED DOSES"));
  // 27 and 30 are the lengths of the two titles above, so the underline has to change with them.
  con.print(PrintLine().tab(16).doubleWidth().text(std::string(whole_body ? 27 : 30, '-')));
  con.printEmpty(2);
  con.print(PrintLine().text(
      "    0      .3          1           2           5          10      (miles)"));
  con.print(PrintLine().text(
      "    ├───────┴──────────┴───────────┴───────────┴───────────┴────────────┤"));
  bool after_centerline = false;
  for (const auto& l : kFormLines) {
    PrintLine line;
    // The flag still describes the line before this one, so the reset opens the line that follows
    // the centerline.
    if (after_centerline) {
      line.control(kPrinterReset);
    }
    line.text(l.label);
    // The label is already in the line when the colour is added, so only the five values come
    // after the colour change. Comparing with zero is exact here, as the table holds a literal 0.
    after_centerline = l.offset_miles == 0.0f;
    if (after_centerline) {
      line.colour(1);
    }
    con.print(line.text(gridValues(grid, l.offset_miles)));
  }
  con.print(PrintLine().text(
      "    ├───────────────────────────────────────────────────────────────────┤"));
  con.printEmpty();
  con.print(PrintLine().text("      `CL' indicates plume centerline."));
  con.print(PrintLine().text("      `¼' indicates quarter mile intervals."));
  con.print(PrintLine().text("       All readings are in mr/hr."));
  con.formFeed();
}

}  // namespace tx
