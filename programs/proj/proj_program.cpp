// TX_PROJ: the source strength of the release, the dose projection, the result screen and
// the Emergency Director form, then off-centerline doses, the plume display, a
// recalculation or the end.
#include "programs/proj/proj_program.h"

#include "common/console.h"
#include "programs/proj/proj_dialogue.h"

namespace tx {
namespace {

class ProjProgram final : public Program {
 public:
  void run(Common& common, Platform& platform) override {
    Console con(common, platform, HandlerKind::Proj);
    ProjDialogue(con).run();
  }
};

}  // namespace

std::unique_ptr<Program> makeProjProgram() {
  return std::make_unique<ProjProgram>();
}

}  // namespace tx
