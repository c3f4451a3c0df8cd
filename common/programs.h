// The programs of the system as rows the lower layers can read (programs.def without the
// factories, which only the executable links).
#pragma once

#include <string_view>

namespace tx {

enum class Disk { Main, Second };

struct ProgramRow {
  std::string_view name;
  Disk disk;
  bool offers_help;  // F1 leaves for TX_GUIDE, whose return may come back
};

inline constexpr ProgramRow kProgramRows[] = {
#define TX_PROGRAM(name, folder, disk, offers_help, factory) {#name, Disk::disk, offers_help},
#include "programs.def"
#undef TX_PROGRAM
};

// Whether `name` (no drive prefix) is a program of the system.
constexpr bool isProgramName(std::string_view name) {
  for (const ProgramRow& row : kProgramRows) {
    if (row.name == name) {
      return true;
    }
  }
  return false;
}

// A program's name in a chain step. A name written in the source is checked against
// programs.def while compiling, as the flags are, so that a mistyped one does not build; a
// name that comes from the common block (the help's return program) is taken with
// `atRunTime`, and the chain step checks it when it runs.
class ProgramName {
 public:
  consteval ProgramName(const char* name) : name_(name) {
    if (!isProgramName(name_)) {
      throw "no program of programs.def has this name";
    }
  }
  static constexpr ProgramName atRunTime(std::string_view name) { return ProgramName(name, 0); }
  constexpr std::string_view text() const { return name_; }

 private:
  constexpr ProgramName(std::string_view name, int) : name_(name) {}
  std::string_view name_;
};

// The row of the program `name` (no drive prefix), or nullptr for a name that is no
// program of the system.
const ProgramRow* programRow(std::string_view name);

// Whether `name` is a program that offers help, so that TX_GUIDE may return to it.
bool offersHelp(std::string_view name);

}  // namespace tx
