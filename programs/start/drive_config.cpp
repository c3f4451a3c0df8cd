// Reading the drive configuration code from DRIVE.TXC.
#include "programs/start/drive_config.h"

#include "common/runtime.h"

namespace tx {
namespace {

constexpr const char* kDriveFile = "DRIVE.TXC";
constexpr int kRecordLength = 50;
constexpr std::size_t kCodeOffset = 3;

// The code byte as the message shows it: the character itself when it prints.
std::string shownCode(char code) {
  const auto byte = static_cast<unsigned char>(code);
  if (byte >= 32 && byte < 127) {
    return "'" + std::string(1, code) + "'";
  }
  return "byte " + std::to_string(byte);
}

}  // namespace

std::string readDriveCode(Platform& platform) {
  auto record = platform.drives().readRecord(kDriveFile, kRecordLength, 1);
  if (!record || record->size() <= kCodeOffset) {
    const std::string why = platform.drives().whyNotRead();
    throw ExitRun{2, std::string("cannot read the drive configuration file ") + kDriveFile +
                         (why.empty() ? "" : " " + why)};
  }
  const char code = (*record)[kCodeOffset];
  if (code != '1' && code != '2' && code != '3') {
    throw ExitRun{2, std::string(kDriveFile) + " holds drive code " + shownCode(code) +
                         "; it must be 1, 2 or 3"};
  }
  return std::string(1, code);
}

}  // namespace tx
