// The kinds of printer destination a setting names, "KIND:WHAT", known in this one table:
// the settings check a value by it, and the printer sink makes its destination by it.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace tx {

enum class PrinterKind { File, Device, Command, Forms };

struct PrinterDestination {
  PrinterKind kind;
  std::string what;  // everything after the colon, as it was written
};

// A setting that names no destination; what() is the reason ("unknown destination kind",
// "no file named").
struct NoPrinterDestination : std::invalid_argument {
  using std::invalid_argument::invalid_argument;
};

// The destination of a setting: its kind and what it names. The empty setting is the
// default, the file PRINTER.PRN. Throws NoPrinterDestination for a setting with no kind
// or an unknown one, or one that names nothing (only blanks after the colon).
PrinterDestination printerDestination(std::string_view setting);

// The kinds as a setting writes them, for messages: "file:PATH, device:PATH, ... or
// forms:DIR".
std::string printerDestinationForms();

}  // namespace tx
