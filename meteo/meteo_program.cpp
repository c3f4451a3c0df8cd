// TX_METEO: not built yet.
#include "meteo/meteo_program.h"

namespace tx {

std::unique_ptr<Program> makeMeteoProgram() { return nullptr; }

}  // namespace tx
