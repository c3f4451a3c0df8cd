// TX_BASIS: not built yet.
#include "basis/basis_program.h"

namespace tx {

std::unique_ptr<Program> makeBasisProgram() { return nullptr; }

}  // namespace tx
