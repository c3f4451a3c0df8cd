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

// The row of the program `name` (no drive prefix), or nullptr for a name that is no
// program of the system.
const ProgramRow* programRow(std::string_view name);

// Whether `name` is a program that offers help, so that TX_GUIDE may return to it.
bool offersHelp(std::string_view name);

}  // namespace tx
