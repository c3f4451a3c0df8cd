// TX_METEO: the meteorological tower readings, the stability classes, the summary with its
// corrections and the meteorological form, then the hand-over to TX_PROJ.
#include "programs/meteo/meteo_program.h"

#include "common/chain.h"
#include "common/console.h"
#include "common/frame.h"
#include "dose/dispersion.h"
#include "programs/meteo/met_form.h"
#include "programs/meteo/recalc_menu.h"
#include "programs/meteo/stability_entry.h"
#include "programs/meteo/summary.h"
#include "programs/meteo/wind_entry.h"

namespace tx {
namespace {

void introduction(Console& con) {
  clearAndFrame(con);
  con.lines({
      {6, 9, "     THIS NEXT SECTION IS FOR METEOROLOGICAL DATA INPUT."},
      {8, 9, "IF YOU WANT TO REVIEW THE METEOROLOGY SECTION OF THE HELP ROUTINE,"},
      {10, 8, "PRESS FUNCTION KEY `F1'.  OTHERWISE, PRESS THE SPACE BAR TO CONTINUE."},
  });
  con.waitKey();  // F1 leaves for the help program from here
}

// The readings in their order, the summary until it is confirmed, and the form.
void enterMeteorology(Console& con) {
  enterWindDirection100m(con);
  enterWindDirection10m(con);
  enterWindSpeed100m(con);
  enterWindSpeed10m(con);
  const StabilityMethod method = determineStability(con);
  ClassSources sources{method, method};
  while (!summaryIsCorrect(con, sources)) {
    correctOneValue(con, sources);
  }
  if (con.common().printing()) {
    printMeteorologicalForm(con, sources);
  }
}

class MeteoProgram final : public Program {
 public:
  void run(Common& common, Platform& platform) override {
    Console con(common, platform, HandlerKind::Standard);
    offerHelpFrom(con, "TX_METEO");
    if (common.pass_flag == PassFlag::FirstPass) {
      if (common.back_from_help != BackFromHelp::FromHelp) {
        introduction(con);
      }
      common.ground_table = groundDispersionTable();
      common.elevated_table = elevatedDispersionTable();
    } else if (!recalculationMenu(con)) {
      // Choices 3 and 4 hand over at once; this is an ordinary hand-over too, so TX_PROJ
      // shows its introduction even when the menu was reached back from help.
      common.back_from_help = BackFromHelp::Ordinary;
      chainTo(con, "TX_METEO", "TX_PROJ");
    }
    enterMeteorology(con);
    common.back_from_help = BackFromHelp::Ordinary;
    chainTo(con, "TX_METEO", "TX_PROJ");
  }
};

}  // namespace

std::unique_ptr<Program> makeMeteoProgram() {
  return std::make_unique<MeteoProgram>();
}

}  // namespace tx
