// Fuzz target for the drive configuration file. The input is the content of DRIVE.TXC on the
// headless platform's drive.
//  - A file whose first 50-byte record holds "1", "2" or "3" in its fourth byte gives that
//    code; every other file stops the run with a message that names the file and holds only
//    printable characters (the file's bytes never reach the terminal raw).
//  - TX_START copies the code to the common block and goes on to its greeting; with a bad file
//    it stops before writing anything, the common block untouched.
#include <cstdint>
#include <string>

#include "common/runtime.h"
#include "fuzz/fuzz_check.h"
#include "platform/core/headless.h"
#include "programs/start/drive_config.h"
#include "programs/start/start_program.h"

namespace {

using tx::fuzz::check;

constexpr std::size_t kRecordBytes = 50;

bool printable(const std::string& text) {
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte >= 127) {
      return false;
    }
  }
  return true;
}

void checkStop(const tx::ExitRun& stop) {
  check(stop.status != 0, "a bad drive configuration ends the run with a failure status");
  check(stop.message.find("DRIVE.TXC") != std::string::npos, "the message names DRIVE.TXC");
  check(printable(stop.message), "the message holds only printable characters");
}

void readCode(const std::string& content, bool good) {
  tx::HeadlessPlatform platform;
  platform.files["DRIVE.TXC"] = content;
  try {
    const std::string code = tx::readDriveCode(platform);
    check(good, "only a record with code 1, 2 or 3 is taken");
    check(code == content.substr(3, 1), "the code is the fourth byte of the record");
  } catch (const tx::ExitRun& stop) {
    check(!good, "a record with code 1, 2 or 3 is taken");
    checkStop(stop);
  }
}

void startUp(const std::string& content, bool good) {
  tx::HeadlessPlatform platform;
  platform.files["DRIVE.TXC"] = content;
  tx::ProgramTable programs;
  programs.add("TX_START", tx::makeStartProgram);
  tx::Common common;
  try {
    const tx::RunResult result = tx::runSystem(programs, common, platform);
    check(!good, "with a good drive configuration TX_START waits for the operator");
    checkStop(tx::ExitRun{result.status, result.message});
    check(common.drive_code.empty(), "a bad drive configuration leaves the common block");
    check(platform.screen().line(1).empty(), "a bad drive configuration stops before the screen");
  } catch (const tx::ScriptExhausted&) {
    check(good, "a bad drive configuration stops the run at once");
    check(common.drive_code == content.substr(3, 1), "the code goes to the common block");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string content(reinterpret_cast<const char*>(data), size);
  const bool good =
      size >= kRecordBytes && (content[3] == '1' || content[3] == '2' || content[3] == '3');
  readCode(content, good);
  startUp(content, good);
  return 0;
}
