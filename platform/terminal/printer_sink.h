// Where printer bytes go: a file, a device, or a print command that gets the raw bytes on
// its standard input with no shell in between.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/terminal/printer_io.h"

namespace tx {

// A printer that does not answer for this long (a device that takes no byte, a command
// that has not ended) has not answered in time.
constexpr int kPrinterAnswerMs = 10000;

class PrinterSink {
 public:
  virtual ~PrinterSink() = default;
  // Sends bytes; throws RunError{kDeviceTimeout} when the destination cannot be opened or
  // written or does not answer in time, RunError{kOutOfPaper} when it is full. A failed
  // call leaves nothing doubled: the retry of the same bytes sends what is still missing.
  virtual void write(std::string_view bytes) = 0;
  // At the end of the run: hands over what the destination holds back (a form cut short),
  // within the time limit, unless its last attempt failed.
  virtual void finish() {}

  // What the destination's waits listen to besides their time limit.
  void setWake(PrinterWake wake) { wake_ = std::move(wake); }
  // The operator's clock, "MM-DD-YYYY HH:MM:SS", for destinations that name forms by it.
  void setClock(std::function<std::string()> clock) { clock_ = std::move(clock); }

  // The reasons of the printer faults so far, each once in the order they first came, with
  // the number of times where it came again: "PRINTER.PRN: No such file or directory".
  std::vector<std::string> faultReport() const;

 protected:
  // Keeps the reason and throws RunError{code}.
  [[noreturn]] void fail(int code, const std::string& reason);
  // Keeps the reason of a fault that cannot be thrown (at the end of the run).
  void note(const std::string& reason);

  PrinterWake wake_;
  std::function<std::string()> clock_;

 private:
  std::vector<std::pair<std::string, int>> faults_;
};

// The setting's forms:
//   "file:PATH"      append to a file (a relative PATH is taken from files_dir)
//   "device:PATH"    write to a device such as /dev/usb/lp0 (never a regular file)
//   "command:PROG ARG..."  run PROG with the arguments for each form (at its form feed),
//                    the form's raw bytes on its standard input
//   "forms:DIR OPTION..."  the form viewer txforms beside the programs, in spool mode: each
//                    form saved as a PDF in DIR (relative: from files_dir)
// The words of command: and forms: are split at blanks; double or single quotes hold a
// word with blanks ("My Forms"), a backslash takes the next character as it is. A PATH is
// the whole rest of the setting. An empty setting means "file:PRINTER.PRN" in files_dir.
// The form viewer is found in drive_dir, the programs' folder; files_dir is where a run
// writes (the user's state folder: an installation is never written to). Throws
// std::runtime_error for a setting that cannot work: an unknown form, a program that is
// not there or cannot run, a regular file as a device, options that the form viewer
// refuses. `answer_ms` is the time limit of every printer wait.
std::unique_ptr<PrinterSink> makePrinterSink(const std::string& setting,
                                             const std::string& drive_dir,
                                             const std::string& files_dir,
                                             int answer_ms = kPrinterAnswerMs);

// Where a setting sends the forms, for the operator: "the file /home/op/.local/state/
// torvex/PRINTER.PRN", "the device /dev/usb/lp0", "the command lp -o raw", "PDFs in the
// folder /home/op/FORMS".
std::string printerDestinationText(const std::string& setting, const std::string& files_dir);

// The words of a setting by the rule above; throws std::runtime_error for a quote that is
// not closed or a backslash at the end.
std::vector<std::string> settingWords(std::string_view text);

}  // namespace tx
