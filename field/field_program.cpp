// TX_FIELD: not built yet.
#include "field/field_program.h"

namespace tx {

std::unique_ptr<Program> makeFieldProgram() { return nullptr; }

}  // namespace tx
