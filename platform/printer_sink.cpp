// The printer destinations: a file, a device, or a print command fed without a shell.
#include "platform/printer_sink.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <vector>

#include "platform/faults.h"
#include "platform/ignored_signal.h"

extern char** environ;

namespace tx {
namespace {

// A printer that does not take a byte for this long has not answered in time.
constexpr int kDeviceAnswerMs = 10000;

// A full destination is the printer out of paper; every other failure is a time-out.
int faultOf(int error_number) {
  return error_number == ENOSPC || error_number == EDQUOT || error_number == EFBIG ? kOutOfPaper
                                                                                   : kDeviceTimeout;
}

// Writes all bytes to `fd`, waiting at most kDeviceAnswerMs for each chunk to be taken.
// Returns 0, or the errno of the failure (ETIMEDOUT when the device stopped answering).
int writeAll(int fd, std::string_view bytes) {
  const IgnoredSignal no_file_size_signal(SIGXFSZ);
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd p{fd, POLLOUT, 0};
      int ready = ::poll(&p, 1, kDeviceAnswerMs);
      if (ready < 0 && errno == EINTR) {
        continue;
      }
      if (ready <= 0) {
        return ETIMEDOUT;
      }
      continue;
    }
    return n < 0 ? errno : EIO;
  }
  return 0;
}

// Takes back the part of a failed line that did get into a regular file. Best effort:
// the fault is reported either way.
void cutBack(const std::string& path, off_t size) {
  if (::truncate(path.c_str(), size) != 0) {
    errno = 0;
  }
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) {
      ::close(fd_);
    }
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  // Closes now and reports the close's own failure (a delayed write error shows here).
  int close() {
    int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

// Appends to a file, opened for every call so that the operator may move the file away
// between forms. A failed call leaves the file as it was, so a retried line is not doubled.
class FileSink final : public PrinterSink {
 public:
  explicit FileSink(std::string path) : path_(std::move(path)) {}

  void write(std::string_view bytes) override {
    FileDescriptor fd(::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644));
    if (fd.get() < 0) {
      throw RunError{faultOf(errno)};
    }
    struct stat before {};
    const bool regular = ::fstat(fd.get(), &before) == 0 && S_ISREG(before.st_mode);
    int error = writeAll(fd.get(), bytes);
    if (error == 0) {
      error = fd.close();
    }
    if (error != 0) {
      if (regular) {
        cutBack(path_, before.st_size);
      }
      throw RunError{faultOf(error)};
    }
  }

 private:
  std::string path_;
};

// Writes to a device node (a printer port). Opened without blocking, so a device that
// does not answer gives a time-out instead of stopping the system. What a device took
// before it failed cannot be taken back.
class DeviceSink final : public PrinterSink {
 public:
  explicit DeviceSink(std::string path) : path_(std::move(path)) {}

  void write(std::string_view bytes) override {
    FileDescriptor fd(::open(path_.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) {
      throw RunError{faultOf(errno)};
    }
    int error = writeAll(fd.get(), bytes);
    if (error == 0) {
      error = fd.close();
    }
    if (error != 0) {
      throw RunError{faultOf(error)};
    }
  }

 private:
  std::string path_;
};

// Collects a form's bytes until its form feed, then runs the print command with the form
// on its standard input. The command is started directly (no shell), its own output goes
// to /dev/null so that it cannot write over the screen.
class CommandSink final : public PrinterSink {
 public:
  explicit CommandSink(std::vector<std::string> argv) : argv_(std::move(argv)) {}

  ~CommandSink() override {
    // A form cut short by the end of the run is still handed over.
    if (!pending_.empty()) {
      runCommand(pending_);
    }
  }

  void write(std::string_view bytes) override {
    std::size_t form_feed;
    while ((form_feed = bytes.find('\f')) != std::string_view::npos) {
      std::string form = pending_;
      form.append(bytes.substr(0, form_feed + 1));
      if (!runCommand(form)) {
        throw RunError{kDeviceTimeout};
      }
      pending_.clear();
      bytes.remove_prefix(form_feed + 1);
    }
    pending_.append(bytes);
  }

 private:
  // Runs the command with `form` on its standard input; true when it took the form and
  // ended with status 0.
  bool runCommand(const std::string& form) {
    int pipe_fds[2];
    if (::pipe2(pipe_fds, O_CLOEXEC) != 0) {
      return false;
    }
    FileDescriptor read_end(pipe_fds[0]);
    FileDescriptor write_end(pipe_fds[1]);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, read_end.get(), STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> args;
    for (auto& a : argv_) {
      args.push_back(a.data());
    }
    args.push_back(nullptr);
    pid_t pid = 0;
    int spawn_error = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawn_error != 0) {
      return false;
    }
    read_end.close();

    int write_error = 0;
    {
      const IgnoredSignal no_broken_pipe_signal(SIGPIPE);
      write_error = writeAll(write_end.get(), form);
      write_end.close();
    }

    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
      if (errno != EINTR) {
        return false;
      }
    }
    return write_error == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

  std::vector<std::string> argv_;
  std::string pending_;
};

std::string inFolder(const std::string& path, const std::string& folder) {
  if (path.empty() || path[0] == '/') {
    return path;
  }
  return folder + "/" + path;
}

std::vector<std::string> splitOnSpaces(std::string_view text) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    std::size_t end = text.find(' ', i);
    if (end == std::string_view::npos) {
      end = text.size();
    }
    words.emplace_back(text.substr(i, end - i));
    i = end;
  }
  return words;
}

[[noreturn]] void badSetting(const std::string& setting, const char* why) {
  throw std::runtime_error("printer setting \"" + setting + "\": " + why +
                           " (use file:PATH, device:PATH, command:PROG ARG... or forms:DIR)");
}

}  // namespace

std::unique_ptr<PrinterSink> makePrinterSink(const std::string& setting,
                                             const std::string& drive_dir,
                                             const std::string& files_dir) {
  const std::string form = setting.empty() ? "file:PRINTER.PRN" : setting;
  auto colon = form.find(':');
  if (colon == std::string::npos) {
    badSetting(setting, "no destination kind");
  }
  const std::string kind = form.substr(0, colon);
  const std::string rest = form.substr(colon + 1);
  if (kind == "file") {
    if (rest.empty()) {
      badSetting(setting, "no file named");
    }
    return std::make_unique<FileSink>(inFolder(rest, files_dir));
  }
  if (kind == "device") {
    if (rest.empty()) {
      badSetting(setting, "no device named");
    }
    return std::make_unique<DeviceSink>(inFolder(rest, files_dir));
  }
  if (kind == "command") {
    auto argv = splitOnSpaces(rest);
    if (argv.empty()) {
      badSetting(setting, "no command named");
    }
    return std::make_unique<CommandSink>(std::move(argv));
  }
  if (kind == "forms") {
    // The form viewer beside the programs saves each form as a PDF in the folder; words
    // after the folder are options of its spool mode (--lp, --paper a4, ...).
    auto words = splitOnSpaces(rest);
    if (words.empty()) {
      badSetting(setting, "no folder named");
    }
    std::vector<std::string> argv = {drive_dir + "/txforms", "--spool",
                                     inFolder(words[0], files_dir)};
    argv.insert(argv.end(), words.begin() + 1, words.end());
    return std::make_unique<CommandSink>(std::move(argv));
  }
  badSetting(setting, "unknown destination kind");
}

}  // namespace tx
