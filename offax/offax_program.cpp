// TX_OFFAX: not built yet.
#include "offax/offax_program.h"

namespace tx {

std::unique_ptr<Program> makeOffaxProgram() { return nullptr; }

}  // namespace tx
