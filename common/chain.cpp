// The chain step by drive configuration code.
#include "common/chain.h"

#include <string>

#include "common/programs.h"
#include "common/runtime.h"
#include "platform/core/drives.h"

namespace tx {

// Passes control between programs by exception: chainTo picks the file name and any disk prompt
// from the drive code and the two programs' disks, and startProgram checks the file and throws
// ChainTo. Since every start ends in a throw, the branches of chainTo need no return after one.
// The drive code and the return program are kept in the console's common block.
void offerHelpFrom(Console& con, ProgramName self) {
  // The handler runs later, so it owns a copy of the name instead of a view of it.
  con.offerHelp([&con, self = std::string(self.text())] {
    // Set before the chain step, which never returns.
    con.common().return_program = self;
    chainTo(con, ProgramName::atRunTime(self), "TX_GUIDE");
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
    if (!con.platform().drives().programFileExists(name)) {
      throw RunError{kFileNotFound};
    }
  });
  // Thrown outside the attempt, which covers the file check alone.
  throw ChainTo{std::string(name)};
}

namespace {

// Starts by the plain name whatever the drive configuration code.
struct PlainStart {
  std::string_view from;
  std::string_view target;
};
constexpr PlainStart kPlainStarts[] = {
    {"TX_START", "TX_METEO"},
    {"TX_START", "TX_GUIDE"},
    {"TX_METEO", "TX_GUIDE"},
};

bool startsPlain(std::string_view from, std::string_view target) {
  for (const PlainStart& p : kPlainStarts) {
    if (p.from == from && p.target == target) {
      return true;
    }
  }
  return false;
}

// The disk of a program of the system; any other name stops the run.
Disk diskOf(std::string_view program) {
  const ProgramRow* row = programRow(program);
  if (row == nullptr) {
    throw ExitRun{2, "program " + std::string(program) + " is not built in"};
  }
  return row->disk;
}

// The prompt for a one-drive system when the target is on the other disk.
std::string_view swapPrompt(std::string_view from, Disk target) {
  if (target == Disk::Second) {
    return from == "TX_METEO" ? "Remove the TORVEX Main Disk and insert Disk 2."
                              : "Remove Disk 1 and insert Disk 2.";
  }
  return from == "TX_TRACK" ? "Please remove Disk 2 and insert Disk 1."
                            : "Remove Disk 2 and insert Disk 1.";
}

}  // namespace

bool knownDriveCode(const Common& common) {
  const std::string& code = common.drive_code;
  return code == "1" || code == "2" || code == "3";
}

void startOnItsDrive(Console& con, ProgramName target_name) {
  const std::string_view target = target_name.text();
  // The disk is looked up only under code "2"; with another code an unknown name goes on to the
  // file check.
  const bool on_b = con.common().drive_code == "2" && diskOf(target) == Disk::Second;
  startProgram(con, driveName(on_b ? Drive::B : Drive::Current, target));
}

void chainTo(Console& con, ProgramName from_name, ProgramName target_name) {
  const std::string_view from = from_name.text();
  const std::string_view target = target_name.text();
  // Both lookups come before any prompt, so an unknown name stops the run even under code "3".
  const Disk from_disk = diskOf(from);
  const Disk target_disk = diskOf(target);
  const std::string& code = con.common().drive_code;
  // Tested first, so TX_START reaches TX_METEO even while the drive code is unknown.
  if (startsPlain(from, target) || code == "3") {
    startProgram(con, target);
  }
  if (code == "2") {
    if (target_disk == Disk::Second && from == "TX_METEO") {
      diskPrompt(con, "Please insert Disk 2 into Drive B.");
    }
    startOnItsDrive(con, target_name);
  }
  if (code == "1") {
    // One drive: a swap is asked for only when the disks differ, in either direction.
    if (target_disk != from_disk) {
      diskPrompt(con, swapPrompt(from, target_disk));
    }
    startProgram(con, target);
  }
  diskPrompt(con, "");
  throw EndProgram{};
}

}  // namespace tx
