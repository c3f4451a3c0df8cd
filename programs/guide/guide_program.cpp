// TX_GUIDE: the help library.
#include "programs/guide/guide_program.h"

#include "common/console.h"
#include "programs/guide/help_menu.h"

namespace tx {
namespace {

class GuideProgram final : public Program {
 public:
  void run(Common& common, Platform& platform) override {
    // No soft keys and no function-key events: help has no help of its own.
    Console con(common, platform, HandlerKind::Guide);
    runHelpMenu(con);
  }
};

}  // namespace

std::unique_ptr<Program> makeGuideProgram() {
  return std::make_unique<GuideProgram>();
}

}  // namespace tx
