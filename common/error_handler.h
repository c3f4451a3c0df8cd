// The error recovery handler: a screen in spaced capitals for a run-time error, a key, and
// then a retry of the failing step or the end of the program.
#pragma once

#include "platform/core/platform.h"

namespace tx {

// The programs carry the same handler with small differences in texts and outcomes.
enum class HandlerKind {
  Standard,  // TX_METEO, TX_OFFAX, TX_TRACK
  Start,     // TX_START: the out-of-paper line has no full stop
  Proj,      // TX_PROJ: codes 4, 9 and 11 end the program too
  Field,     // TX_FIELD: code 11 ends the program, code 10 is retried
  Basis,     // TX_BASIS: nothing ends the program
  Guide,     // TX_GUIDE: the screen is not cleared, three spaces between words
};

class ErrorHandler {
 public:
  ErrorHandler(Platform& platform, HandlerKind kind) : platform_(platform), kind_(kind) {}

  // Shows the messages of `code` and waits for a key. Returns when the failing step is to
  // be tried again; throws EndProgram when the operator must restart the system.
  void handle(int code);

 private:
  void show(int row, int col, const char* text);

  Platform& platform_;
  HandlerKind kind_;
};

}  // namespace tx
