// TX_BASIS: a design-basis accident chosen from the plant design's menu becomes the source
// term of the next projection.
#include "programs/basis/basis_program.h"

#include "common/chain.h"
#include "programs/basis/basis_screens.h"

namespace tx {

namespace {

class BasisProgram final : public Program {
 public:
  void run(Common& common, Platform& platform) override {
    Console con(common, platform, HandlerKind::Basis);
    const char design = askPlantType(con);
    showAccident(con, askAccident(con, design));
    chainTo(con, "TX_BASIS", "TX_PROJ");
  }
};

}  // namespace

std::unique_ptr<Program> makeBasisProgram() {
  return std::make_unique<BasisProgram>();
}

}  // namespace tx
