// TX_GUIDE: not built yet.
#include "guide/guide_program.h"

namespace tx {

std::unique_ptr<Program> makeGuideProgram() { return nullptr; }

}  // namespace tx
