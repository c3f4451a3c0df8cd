// Placeholder until the printer destinations land.
#include "platform/printer_sink.h"
namespace tx {
std::unique_ptr<PrinterSink> makePrinterSink(const std::string&, const std::string&) { return nullptr; }
}  // namespace tx
