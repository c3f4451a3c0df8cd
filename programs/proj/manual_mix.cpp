// The manual isotopic mix screen.
#include "programs/proj/manual_mix.h"

#include <string>

#include "common/questions.h"
#include "common/vocabulary.h"

namespace tx {
namespace {

// Draws a form for thirteen nuclide concentrations, reads them and reduces them to the sums the
// dose model needs. The table drives both passes of enterManualMix(): the first draws the labels,
// the second asks for the values at entry_col. A table index is also the index in the
// concentration array, so reordering the rows would assign values to the wrong nuclide. The entry
// column must clear the nuclide name: "Kr 85m" fills columns 6 to 11 and its entry starts at 14.
struct NuclideEntry {
  int row;
  int label_col;
  const char* label;
  int entry_col;
  QuestionName name;
};

// In the order of the dose factors: eight noble gases, then five radioiodines. The entry
// place lies in the blank part of the label.
constexpr NuclideEntry kNuclideEntries[dose::kNuclides] = {
    {9, 6, "Kr 85                 uCi/cc", 14, "source.mix.kr85"},
    {10, 6, "Kr 85m                uCi/cc", 14, "source.mix.kr85m"},
    {11, 6, "Kr 87                 uCi/cc", 14, "source.mix.kr87"},
    {12, 6, "Kr 88                 uCi/cc", 14, "source.mix.kr88"},
    {13, 6, "Xe 133                uCi/cc", 14, "source.mix.xe133"},
    {14, 6, "Xe 133m               uCi/cc", 14, "source.mix.xe133m"},
    {15, 6, "Xe 135                uCi/cc", 14, "source.mix.xe135"},
    {16, 6, "Xe 135m               uCi/cc", 14, "source.mix.xe135m"},
    {9, 47, "I  131               uCi/cc", 55, "source.mix.i131"},
    {10, 47, "I  132               uCi/cc", 55, "source.mix.i132"},
    {11, 47, "I  133               uCi/cc", 55, "source.mix.i133"},
    {12, 47, "I  134               uCi/cc", 55, "source.mix.i134"},
    {13, 47, "I  135               uCi/cc", 55, "source.mix.i135"},
};

}  // namespace

dose::IsotopicSums enterManualMix(Console& con) {
  con.clear();
  con.line(1, 1, "Date:");
  con.line(1, 8, con.platform().dateText());
  con.line(1, 65, "Time:");
  con.line(1, 72, con.platform().timeText().substr(0, 5));
  con.lines({
      {3, 28, "MANUAL INPUT OF ISOTOPIC MIX"},
      {4, 28, "----------------------------"},
      {7, 1, "          NOBLE GAS NUCLIDES"},
      {8, 1, "          ------------------"},
      {7, 50, " RADIOIODINE NUCLIDES"},
      {8, 50, " --------------------"},
  });
  for (const auto& n : kNuclideEntries) {
    con.line(n.row, n.label_col, n.label);
  }
  con.line(20, 1, " " + std::string(78, '-'));

  // Typing runs down the left column and then the right, following the table and not the screen
  // rows.
  dose::NuclideConcentrations concentrations{};
  for (std::size_t i = 0; i < concentrations.size(); ++i) {
    concentrations[i] =
        con.named(kNuclideEntries[i].name)
            .typedNumber(kNuclideEntries[i].row, kNuclideEntries[i].entry_col, "  ");
  }
  // Declared outside the lambda so that the sums outlive the attempt and can be returned after
  // printing.
  dose::IsotopicSums sums;
  con.attempt([&] { sums = dose::isotopicSums(concentrations); });

  // Printing waits until the last entry so that the copy holds the typed values. The form is
  // announced before the copy, and the form feed comes last to end the page.
  if (con.common().printing()) {
    con.formShown({FormKind::IsotopicMix});
    con.printScreen();
    con.formFeed();
  }
  return sums;
}

}  // namespace tx
