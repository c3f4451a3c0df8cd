// The printer destinations: a file, a device, or a print command fed without a shell.
#include "platform/terminal/printer_sink.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "platform/core/faults.h"
#include "platform/settings/printer_destination.h"
#include "platform/terminal/print_command.h"

namespace tx {
namespace {

// A full destination is the printer out of paper; every other failure is a time-out.
int faultOf(int error_number) {
  return error_number == ENOSPC || error_number == EDQUOT || error_number == EFBIG ? kOutOfPaper
                                                                                   : kDeviceTimeout;
}

// The reason of a failed open or write of `path`.
std::string reasonOf(const std::string& path, int error_number, int answer_ms) {
  if (error_number == ENXIO) {
    return path + ": a pipe that nobody reads";
  }
  if (error_number == ETIMEDOUT) {
    return path + " did not answer in time (" + secondsText(answer_ms) + ")";
  }
  return path + ": " + errorText(error_number);
}

// Takes back the part of a failed line that did get into a regular file. Best effort:
// the fault is reported either way.
void cutBack(const std::string& path, off_t size) {
  if (::truncate(path.c_str(), size) != 0) {
    errno = 0;
  }
}

// Appends to a file, opened for every call so that the operator may move the file away
// between forms. Opened without blocking, so that a named pipe that nobody reads is a
// printer fault instead of a wait for ever. A failed call leaves a regular file as it was,
// so a retried line is not doubled. A new file takes its mode from the umask, as the
// record does, so that a printer file in a team's folder is the group's to read.
class FileSink final : public PrinterSink {
 public:
  FileSink(std::string path, int answer_ms) : path_(std::move(path)), answer_ms_(answer_ms) {}

  void write(std::string_view bytes) override {
    FileDescriptor fd(
        ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666));
    if (!fd.open()) {
      fail(faultOf(errno), reasonOf(path_, errno, answer_ms_));
    }
    struct stat before {};
    const bool regular = ::fstat(fd.get(), &before) == 0 && S_ISREG(before.st_mode);
    std::size_t sent = 0;
    int error = writeAll(fd.get(), bytes, answer_ms_, wake_, sent);
    if (error == 0) {
      error = fd.close();
    }
    if (error != 0) {
      if (regular) {
        cutBack(path_, before.st_size);
      }
      fail(faultOf(error), reasonOf(path_, error, answer_ms_));
    }
  }

 private:
  std::string path_;
  int answer_ms_;
};

// Writes to a device node (a printer port) or a named pipe, kept open for the run so that a
// reader sees one stream. Opened without blocking, so that a device that does not answer
// gives a time-out instead of stopping the system. What a device took before it failed
// cannot be taken back: the retry of the same bytes sends only the rest, and a device that
// failed is opened afresh for it.
class DeviceSink final : public PrinterSink {
 public:
  DeviceSink(std::string path, int answer_ms) : path_(std::move(path)), answer_ms_(answer_ms) {}

  void write(std::string_view bytes) override {
    std::string_view rest = bytes;
    if (bytes == failed_) {
      rest.remove_prefix(taken_);
    }
    failed_.clear();
    taken_ = 0;
    if (!fd_.open()) {
      fd_.reset(::open(path_.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
      if (!fd_.open()) {
        failWith(bytes, 0, errno);
      }
      struct stat info {};
      if (::fstat(fd_.get(), &info) == 0 && S_ISREG(info.st_mode)) {
        fd_.reset();
        fail(kDeviceTimeout, path_ + " is a regular file, not a device (use file:" + path_ + ")");
      }
    }
    std::size_t sent = 0;
    if (int error = writeAll(fd_.get(), rest, answer_ms_, wake_, sent)) {
      failWith(bytes, bytes.size() - rest.size() + sent, error);
    }
  }

 private:
  [[noreturn]] void failWith(std::string_view bytes, std::size_t taken, int error) {
    fd_.reset();
    failed_ = bytes;
    taken_ = taken;
    fail(faultOf(error), reasonOf(path_, error, answer_ms_));
  }

  std::string path_;
  int answer_ms_;
  FileDescriptor fd_;
  std::string failed_;     // the bytes of the call that failed
  std::size_t taken_ = 0;  // how many of them the device took
};

// Whether a print job holds anything to print: a character other than blanks, line ends,
// form feeds and control codes (the byte after an ESC is part of its code).
bool holdsAForm(std::string_view job) {
  for (std::size_t i = 0; i < job.size(); ++i) {
    const auto byte = static_cast<unsigned char>(job[i]);
    if (byte == 27) {
      ++i;
    } else if (byte > 32 && byte != 127) {
      return true;
    }
  }
  return false;
}

// Collects a form's bytes until its form feed, then runs the print command with the form
// on its standard input. A job with nothing to print is never sent. The form viewer of the
// forms: setting also hears the operator's clock, and that a form is sent again after a
// fault, so that it replaces its own first attempt.
class CommandSink final : public PrinterSink {
 public:
  CommandSink(PrintCommand command, int answer_ms, bool form_viewer)
      : command_(std::move(command)), answer_ms_(answer_ms), form_viewer_(form_viewer) {}

  ~CommandSink() override { finish(); }

  void write(std::string_view bytes) override {
    std::size_t form_feed;
    while ((form_feed = bytes.find('\f')) != std::string_view::npos) {
      std::string form = pending_;
      form.append(bytes.substr(0, form_feed + 1));
      const std::string reason = send(form);
      if (!reason.empty()) {
        fail(kDeviceTimeout, reason);
      }
      pending_.clear();
      bytes.remove_prefix(form_feed + 1);
    }
    pending_.append(bytes);
  }

  // A form cut short by the end of the run is still handed over, unless the command has
  // just failed on it: the way out never runs a command again that did not answer.
  void finish() override {
    std::string form = std::exchange(pending_, {});
    if (last_failed_) {
      return;
    }
    const std::string reason = send(form);
    if (!reason.empty()) {
      note(reason);
    }
  }

 private:
  // Runs the command for one job; the empty text, or the reason it failed.
  std::string send(const std::string& job) {
    if (!holdsAForm(job)) {
      return {};
    }
    PrintCommand run = command_;
    if (form_viewer_) {
      if (clock_) {
        run.argv.insert(run.argv.end(), {"--clock", clock_()});
      }
      if (last_failed_) {
        run.argv.push_back("--retry");
      }
    }
    last_failed_ = true;  // also when a signal leaves the wait
    std::string reason = runPrintCommand(run, job, answer_ms_, wake_);
    last_failed_ = !reason.empty();
    return reason;
  }

  PrintCommand command_;
  int answer_ms_;
  bool form_viewer_;
  std::string pending_;
  bool last_failed_ = false;
};

std::string inFolder(const std::string& path, const std::string& folder) {
  if (path.empty() || path[0] == '/') {
    return path;
  }
  return folder + "/" + path;
}

[[noreturn]] void badSetting(const std::string& setting, const std::string& why) {
  throw std::runtime_error("printer setting \"" + setting + "\": " + why);
}

[[noreturn]] void badKind(const std::string& setting, const std::string& why) {
  badSetting(setting, why + " (use " + printerDestinationForms() + ")");
}

PrintCommand commandOf(const std::string& setting, std::vector<std::string> argv) {
  auto program = findProgram(argv[0]);
  if (!program) {
    badSetting(setting, "the program " + argv[0] + " is not there or cannot be run");
  }
  return PrintCommand{*program, std::move(argv)};
}

// The form viewer checks its own options once, at start, so that a misspelt option is
// found before the first form rather than at it.
void checkViewerOptions(const std::string& setting, const PrintCommand& viewer, int answer_ms) {
  PrintCommand check = viewer;
  check.argv.push_back("--check");
  const std::string reason = runPrintCommand(check, {}, answer_ms, PrinterWake{});
  if (!reason.empty()) {
    badSetting(setting, reason);
  }
}

}  // namespace

std::vector<std::string> PrinterSink::faultReport() const {
  std::vector<std::string> report;
  for (const auto& [reason, times] : faults_) {
    report.push_back(times == 1 ? reason : reason + " (" + std::to_string(times) + " times)");
  }
  return report;
}

void PrinterSink::note(const std::string& reason) {
  for (auto& [known, times] : faults_) {
    if (known == reason) {
      ++times;
      return;
    }
  }
  faults_.emplace_back(reason, 1);
}

void PrinterSink::fail(int code, const std::string& reason) {
  note(reason);
  throw RunError{code};
}

std::vector<std::string> settingWords(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  bool in_word = false;
  char quote = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quote != 0) {
      if (c == quote) {
        quote = 0;
      } else if (c == '\\' && quote == '"' && i + 1 < text.size() &&
                 (text[i + 1] == '"' || text[i + 1] == '\\')) {
        word += text[++i];
      } else {
        word += c;
      }
    } else if (c == ' ' || c == '\t') {
      if (in_word) {
        words.push_back(std::exchange(word, {}));
      }
      in_word = false;
    } else {
      in_word = true;
      if (c == '"' || c == '\'') {
        quote = c;
      } else if (c == '\\') {
        if (i + 1 == text.size()) {
          throw std::runtime_error("a backslash at the end");
        }
        word += text[++i];
      } else {
        word += c;
      }
    }
  }
  if (quote != 0) {
    throw std::runtime_error(std::string("a ") + (quote == '"' ? "double" : "single") +
                             " quote that is not closed");
  }
  if (in_word) {
    words.push_back(word);
  }
  return words;
}

std::string printerDestinationText(const std::string& setting, const std::string& files_dir) {
  try {
    const PrinterDestination destination = printerDestination(setting);
    switch (destination.kind) {
      case PrinterKind::File:
        return "the file " + inFolder(destination.what, files_dir);
      case PrinterKind::Device:
        return "the device " + inFolder(destination.what, files_dir);
      case PrinterKind::Command:
        return "the command " + destination.what;
      case PrinterKind::Forms: {
        const std::vector<std::string> words = settingWords(destination.what);
        return "PDFs in the folder " + inFolder(words.empty() ? "" : words[0], files_dir);
      }
    }
  } catch (const std::exception&) {
  }
  return "the printer setting \"" + setting + "\"";
}

std::unique_ptr<PrinterSink> makePrinterSink(const std::string& setting,
                                             const std::string& drive_dir,
                                             const std::string& files_dir, int answer_ms) {
  PrinterDestination destination;
  try {
    destination = printerDestination(setting);
  } catch (const NoPrinterDestination& e) {
    badKind(setting, e.what());
  }
  const std::string& rest = destination.what;
  switch (destination.kind) {
    case PrinterKind::File:
      return std::make_unique<FileSink>(inFolder(rest, files_dir), answer_ms);
    case PrinterKind::Device: {
      const std::string path = inFolder(rest, files_dir);
      struct stat info {};
      if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
        badSetting(setting,
                   path + " is a regular file, not a device: to append to a file use file:" + rest);
      }
      return std::make_unique<DeviceSink>(path, answer_ms);
    }
    case PrinterKind::Command:
    case PrinterKind::Forms:
      break;
  }
  std::vector<std::string> words;
  try {
    words = settingWords(rest);
  } catch (const std::runtime_error& e) {
    badSetting(setting, e.what());
  }
  if (destination.kind == PrinterKind::Command) {
    return std::make_unique<CommandSink>(commandOf(setting, std::move(words)), answer_ms, false);
  }
  // The form viewer beside the programs saves each form as a PDF in the folder; words
  // after the folder are options of its spool mode (--lp, --paper a4, ...).
  std::vector<std::string> argv = {drive_dir + "/txforms", "--spool",
                                   inFolder(words[0], files_dir)};
  argv.insert(argv.end(), words.begin() + 1, words.end());
  PrintCommand viewer = commandOf(setting, std::move(argv));
  checkViewerOptions(setting, viewer, answer_ms);
  return std::make_unique<CommandSink>(std::move(viewer), answer_ms, true);
}

}  // namespace tx
