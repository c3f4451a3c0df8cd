// The drives of the terminal platform: program files and records of data files, in the
// folders of the current drive and of drive B:.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>

#include "platform/terminal.h"

namespace tx {
namespace {

// Names reach the drives only as plain file names: no folder, no way out of the drive.
bool plainFileName(std::string_view name) {
  return !name.empty() && name.find('/') == std::string_view::npos &&
         name.find("..") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

// An errno text as a message goes on: "permission denied".
std::string reasonText(int error_number) {
  std::string text = std::strerror(error_number);
  if (!text.empty()) {
    text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  }
  return text;
}

}  // namespace

bool TerminalPlatform::programFileExists(std::string_view name) {
  const bool on_b = name.substr(0, 2) == "B:";
  if (on_b) {
    name.remove_prefix(2);
  }
  if (!plainFileName(name)) {
    return false;
  }
  const std::string path =
      (on_b ? settings_.drive_b_dir : settings_.drive_dir) + "/" + std::string(name);
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::optional<std::string> TerminalPlatform::readRecord(std::string_view file, int record_length,
                                                        int record) {
  read_failure_.clear();
  if (!plainFileName(file) || record_length <= 0 || record < 1) {
    return std::nullopt;
  }
  const std::string where = "in " + settings_.drive_dir + ": ";
  const std::string path = settings_.drive_dir + "/" + std::string(file);
  // Opened without blocking: a named pipe in its place must not hold the start up.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    read_failure_ = where + reasonText(errno);
    return std::nullopt;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    read_failure_ = where + "not a regular file";
    return std::nullopt;
  }
  std::string bytes(static_cast<std::size_t>(record_length), '\0');
  const off_t start = static_cast<off_t>(record - 1) * record_length;
  std::size_t got = 0;
  int error = 0;
  while (got < bytes.size()) {
    ssize_t n =
        ::pread(fd, bytes.data() + got, bytes.size() - got, start + static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      error = n < 0 ? errno : 0;
      break;
    }
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (got < bytes.size()) {
    read_failure_ =
        where + (error != 0 ? reasonText(error)
                            : "its " + std::to_string(info.st_size) + " bytes hold no record " +
                                  std::to_string(record) + " of " + std::to_string(record_length));
    return std::nullopt;
  }
  return bytes;
}

std::string TerminalPlatform::whyNotRead() const {
  return read_failure_;
}

}  // namespace tx
