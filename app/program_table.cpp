// The eight programs of the system, by name.
#include "app/program_table.h"

#include "basis/basis_program.h"
#include "field/field_program.h"
#include "guide/guide_program.h"
#include "meteo/meteo_program.h"
#include "offax/offax_program.h"
#include "proj/proj_program.h"
#include "start/start_program.h"
#include "track/track_program.h"

namespace tx {

// Pairs each program's start name with the function that makes it; the functions are handed over,
// not called. The entry point passes this table to runSystem, so a program is known there only by
// its line here.
ProgramTable allPrograms() {
  ProgramTable t;
  t.add("TX_START", makeStartProgram);
  t.add("TX_METEO", makeMeteoProgram);
  t.add("TX_PROJ", makeProjProgram);
  t.add("TX_BASIS", makeBasisProgram);
  t.add("TX_FIELD", makeFieldProgram);
  t.add("TX_OFFAX", makeOffaxProgram);
  t.add("TX_TRACK", makeTrackProgram);
  t.add("TX_GUIDE", makeGuideProgram);
  return t;
}

}  // namespace tx
