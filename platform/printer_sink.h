// Where printer bytes go: a file, a device, or a print command that gets the raw bytes on
// its standard input with no shell in between.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace tx {

class PrinterSink {
 public:
  virtual ~PrinterSink() = default;
  // Sends bytes; throws RunError{kDeviceTimeout} when the destination cannot be opened
  // or written, RunError{kOutOfPaper} when it is full. A failed call sends nothing.
  virtual void write(std::string_view bytes) = 0;
};

// The setting's forms:
//   "file:PATH"      append to a file (a relative PATH is taken from files_dir)
//   "device:PATH"    write to a device such as /dev/usb/lp0
//   "command:PROG ARG..."  run PROG with the arguments for each form (at its form feed),
//                    the form's raw bytes on its standard input
//   "forms:DIR OPTION..."  the form viewer txforms beside the programs, in spool mode: each
//                    form saved as a PDF in DIR (relative: from files_dir)
// An empty setting means "file:PRINTER.PRN" in files_dir. The form viewer is found in
// drive_dir, the programs' folder; files_dir is where a run writes (the user's state
// folder: an installation is never written to).
std::unique_ptr<PrinterSink> makePrinterSink(const std::string& setting,
                                             const std::string& drive_dir,
                                             const std::string& files_dir);

}  // namespace tx
