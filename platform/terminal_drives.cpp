// The drives of the terminal platform: program files and records of data files, in the
// folders of the current drive and of drive B:.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/terminal.h"

namespace tx {
namespace {

// Names reach the drives only as plain file names: no folder, no way out of the drive.
bool plainFileName(std::string_view name) {
  return !name.empty() && name.find('/') == std::string_view::npos &&
         name.find("..") == std::string_view::npos && name.find('\0') == std::string_view::npos;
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
  if (!plainFileName(file) || record_length <= 0 || record < 1) {
    return std::nullopt;
  }
  const std::string path = settings_.drive_dir + "/" + std::string(file);
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    return std::nullopt;
  }
  std::string bytes(static_cast<std::size_t>(record_length), '\0');
  const off_t start = static_cast<off_t>(record - 1) * record_length;
  std::size_t got = 0;
  while (got < bytes.size()) {
    ssize_t n =
        ::pread(fd, bytes.data() + got, bytes.size() - got, start + static_cast<off_t>(got));
    if (n <= 0) {
      break;
    }
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (got < bytes.size()) {
    return std::nullopt;
  }
  return bytes;
}

}  // namespace tx
