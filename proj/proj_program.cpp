// TX_PROJ: not built yet.
#include "proj/proj_program.h"

namespace tx {

std::unique_ptr<Program> makeProjProgram() { return nullptr; }

}  // namespace tx
