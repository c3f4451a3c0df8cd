// TX_TRACK: not built yet.
#include "track/track_program.h"

namespace tx {

std::unique_ptr<Program> makeTrackProgram() { return nullptr; }

}  // namespace tx
