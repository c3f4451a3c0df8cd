// The chain step by drive configuration code.
#include "common/chain.h"

#include <string>

#include "common/runtime.h"

namespace tx {

Disk diskOf(std::string_view program) {
  program = programName(program);
  return program == "TX_START" || program == "TX_METEO" || program == "TX_GUIDE" ? Disk::Main
                                                                                 : Disk::Second;
}

void offerHelpFrom(Console& con, std::string self) {
  con.offerHelp([&con, self] {
    con.common().return_program = self;
    chainTo(con, self, "TX_GUIDE");
  });
}

void diskPrompt(Console& con, std::string_view prompt) {
  con.clear();
  if (!prompt.empty()) {
    con.line(6, 20, prompt);
  }
  for (;;) {
    con.line(8, 20, "Press the Space Bar when you're ready to go on.");
    if (con.key() == " ") {
      return;
    }
    con.beep();
  }
}

void startProgram(Console& con, std::string_view name) {
  con.attempt([&] {
    if (!con.platform().programFileExists(name)) {
      throw RunError{kFileNotFound};
    }
  });
  throw ChainTo{std::string(name)};
}

namespace {

// The prompt for a one-drive system when the target is on the other disk.
std::string_view swapPrompt(std::string_view from, std::string_view target) {
  if (diskOf(target) == Disk::Second) {
    return from == "TX_METEO" ? "Remove the TORVEX Main Disk and insert Disk 2."
                              : "Remove Disk 1 and insert Disk 2.";
  }
  return from == "TX_TRACK" ? "Please remove Disk 2 and insert Disk 1."
                            : "Remove Disk 2 and insert Disk 1.";
}

}  // namespace

void chainTo(Console& con, std::string_view from, std::string_view target) {
  // TX_START starts TX_METEO and TX_GUIDE, and TX_METEO starts TX_GUIDE, by the plain
  // name whatever the drive configuration.
  const bool independent = (from == "TX_START" && (target == "TX_METEO" || target == "TX_GUIDE")) ||
                           (from == "TX_METEO" && target == "TX_GUIDE");
  const std::string& code = con.common().drive_code;
  const std::string plain(target);
  if (independent || code == "3") {
    startProgram(con, plain);
  }
  if (code == "2") {
    if (diskOf(target) == Disk::Main) {
      startProgram(con, plain);
    }
    if (from == "TX_METEO") {
      diskPrompt(con, "Please insert Disk 2 into Drive B.");
    }
    startProgram(con, "B:" + plain);
  }
  if (code == "1") {
    if (diskOf(target) != diskOf(from)) {
      diskPrompt(con, swapPrompt(from, target));
    }
    startProgram(con, plain);
  }
  diskPrompt(con, "");
  throw EndProgram{};
}

}  // namespace tx
