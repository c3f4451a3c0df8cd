// The printer destination kinds.
#include "platform/settings/printer_destination.h"

#include "platform/settings/fixed_word.h"

namespace tx {
namespace {

struct KindRow {
  PrinterKind kind;
  std::string_view name;     // before the colon
  std::string_view what;     // what follows it, as messages show it
  std::string_view missing;  // the reason where nothing follows
};

// Both functions below walk this table, so a row added here is accepted in settings and listed in
// messages at once. The names must stay in lower case, as isFixedWord folds only the typed text.
constexpr KindRow kKinds[] = {
    {PrinterKind::File, "file", "PATH", "no file named"},
    {PrinterKind::Device, "device", "PATH", "no device named"},
    {PrinterKind::Command, "command", "PROGRAM ARG...", "no command named"},
    {PrinterKind::Forms, "forms", "DIR", "no folder named"},
};

constexpr std::string_view kDefaultDestination = "file:PRINTER.PRN";

}  // namespace

PrinterDestination printerDestination(std::string_view setting) {
  const std::string_view form = setting.empty() ? kDefaultDestination : setting;
  // The first colon ends the kind, so later ones belong to the destination: "device:/dev/a:b"
  // gives Device and "/dev/a:b".
  const auto colon = form.find(':');
  if (colon == std::string_view::npos) {
    throw NoPrinterDestination("no destination kind");
  }
  for (const KindRow& row : kKinds) {
    if (!isFixedWord(form.substr(0, colon), row.name)) {
      continue;
    }
    const std::string_view what = form.substr(colon + 1);
    // Blanks are looked at only to tell whether anything is named; the text itself is returned
    // untrimmed.
    if (what.find_first_not_of(" \t") == std::string_view::npos) {
      throw NoPrinterDestination(std::string(row.missing));
    }
    return {row.kind, std::string(what)};
  }
  throw NoPrinterDestination("unknown destination kind");
}

std::string printerDestinationForms() {
  std::string forms;
  for (const KindRow& row : kKinds) {
    if (!forms.empty()) {
      // The row's address tells whether it is the last one, which gives "..., command:PROGRAM
      // ARG... or forms:DIR".
      forms += &row == std::end(kKinds) - 1 ? " or " : ", ";
    }
    forms += std::string(row.name) + ":" + std::string(row.what);
  }
  return forms;
}

}  // namespace tx
