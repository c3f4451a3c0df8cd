// TX_START: the start-up sequence. Reads the drive configuration, greets the operator,
// confirms the clock, asks monitor and printer, shows the title and starts TX_METEO.
#include "programs/start/start_program.h"

#include "common/chain.h"
#include "common/console.h"
#include "programs/start/drive_config.h"
#include "programs/start/setup_dialogue.h"
#include "programs/start/title_screen.h"

namespace tx {
namespace {

class StartProgram final : public Program {
 public:
  void run(Common& common, Platform& platform) override {
    Console con(common, platform, HandlerKind::Start);
    con.clear();
    common.drive_code = readDriveCode(platform);
    offerHelpFrom(con, "TX_START");  // from here on F1 leaves for TX_GUIDE
    runSetupDialogue(con);
    showTitleScreen(con);
    common.pass_flag = PassFlag::FirstPass;
    common.back_from_help = BackFromHelp::Ordinary;
    chainTo(con, "TX_START", "TX_METEO");
  }
};

}  // namespace

std::unique_ptr<Program> makeStartProgram() {
  return std::make_unique<StartProgram>();
}

}  // namespace tx
