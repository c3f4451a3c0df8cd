// TX_START: not built yet.
#include "start/start_program.h"

namespace tx {

std::unique_ptr<Program> makeStartProgram() { return nullptr; }

}  // namespace tx
