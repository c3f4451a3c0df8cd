// The drive configuration file DRIVE.TXC, written by the installation step and read once.
#pragma once

#include <string>

#include "platform/core/platform.h"

namespace tx {

// The drive configuration code, "1", "2" or "3": byte 4 of the first 50-byte record of
// DRIVE.TXC. A missing or unreadable file, or any other code, stops the run (ExitRun)
// with a message naming the file, since no program could be started without it.
std::string readDriveCode(Platform& platform);

}  // namespace tx
