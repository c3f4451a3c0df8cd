// The recalculation menu.
#include "programs/meteo/recalc_menu.h"

#include <string>

#include "common/accepted_answers.h"
#include "common/frame.h"

namespace tx {

bool recalculationMenu(Console& con) {
  clearAndFrame(con);
  con.highlight(4, 15, "CHOOSE A LOCATION IN WHICH TO BEGIN THE RECALCULATION.", 7);
  con.lines({
      {5, 15, "------------------------------------------------------"},
      {8, 12, "1.  Update all parameters before recalculating."},
      {10, 12, "2.  Update the meteorological parameters only and use"},
      {11, 12, "    the same source strength data to perform recalculations."},
      {13, 12, "3.  Using the same meteorology to perform recalculations"},
      {14, 12, "    based on FSAR design basis accident default values."},
      {16, 12, "4.  Using the same meteorology to perform recalculations"},
      {17, 12, "    based on an elevated, ground or field team source"},
      {18, 12, "    strength method."},
      {20, 10, "                          CHOICE ?"},
  });
  // The prompt text here has to stay the same as the one in the menu above, as it is written to
  // the same place.
  const char k = con.named("recalc").choose(
      accepted::kRecalculationKeys, Refusal{.row = 22, .col = 27, .pause = 9900},
      [&] { con.line(20, 10, "                          CHOICE ?"); });
  Common& c = con.common();
  constexpr RecalculationChoice kChoices[] = {
      RecalculationChoice::AllParameters, RecalculationChoice::MeteorologyOnly,
      RecalculationChoice::DesignBasis, RecalculationChoice::SourceMethod};
  // The key becomes an index, so '3' gives 2 and DesignBasis. The table must keep the menu's
  // order, and the accepted keys must stay within '1' to '4', or the index would leave the table.
  c.recalculation_choice = kChoices[k - '1'];
  // The result steers MeteoProgram: true goes on to the tower readings, false chains straight to
  // TX_PROJ. Every choice except 2 also clears the field monitoring flag, so that setting does not
  // carry over from the last run.
  switch (k) {
    case '1':
      c.field_monitoring_flag = YesNoFlag::No;
      return true;
    case '2':  // the source strength of the last run, field monitoring included, stays
      return true;
    case '3':
      c.field_monitoring_flag = YesNoFlag::No;
      return false;
    // Stands for key '4', and as the default it also gives every path a return value.
    default:
      c.field_monitoring_flag = YesNoFlag::No;
      c.field_release_type = FieldReleaseType::ChooseAgain;  // TX_PROJ asks for the method again
      return false;
  }
}

}  // namespace tx
