// The programs of the system by name, with their factories (programs.def).
#include "programs/program_table.h"

#include <memory>

namespace tx {

#define TX_PROGRAM(name, folder, disk, offers_help, factory) std::unique_ptr<Program> factory();
#include "programs.def"
#undef TX_PROGRAM

ProgramTable allPrograms() {
  ProgramTable t;
#define TX_PROGRAM(name, folder, disk, offers_help, factory) t.add(#name, factory);
#include "programs.def"
#undef TX_PROGRAM
  return t;
}

}  // namespace tx
