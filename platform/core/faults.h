// Run-time error codes that platform services and calculations report to a program's handler.
#pragma once

namespace tx {

enum ErrorCode : int {
  kOutOfData = 4,
  kSubscriptOutOfRange = 9,
  kDuplicateDefinition = 10,
  kDivisionByZero = 11,
  kOverflow = 6,
  kDeviceTimeout = 24,
  kOutOfPaper = 27,
  kFileNotFound = 53,
  kDiskNotReady = 71,
  kIllegalFunctionCall = 5,
};

// Thrown by a platform service (printer, program file, clock) or a calculation; caught by
// the running program's error recovery handler, which retries the failing step or ends.
struct RunError {
  int code;
};

}  // namespace tx
