// The drives: program file names, and the folders of an installation.
#include "platform/core/drives.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <utility>

namespace tx {
namespace {

constexpr std::string_view kDriveBPrefix = "B:";

// Names reach the drives only as plain file names: no folder, no way out of the drive.
bool plainFileName(std::string_view name) {
  // A NUL would end the path early at c_str(), so another file than the one checked would be
  // opened. Two dots are refused anywhere, even inside "A..B".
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

DriveName splitDriveName(std::string_view name) {
  // The match is exact: "b:TX_PROJ" keeps its prefix and counts as a name on the current drive.
  if (name.substr(0, kDriveBPrefix.size()) == kDriveBPrefix) {
    // The returned file is a view into the caller's text, which must outlive it.
    return {Drive::B, name.substr(kDriveBPrefix.size())};
  }
  return {Drive::Current, name};
}

std::string driveName(Drive drive, std::string_view file) {
  return (drive == Drive::B ? std::string(kDriveBPrefix) : std::string()) + std::string(file);
}

bool Drives::programFileExists(std::string_view name) const {
  const DriveName where = splitDriveName(name);
  // The check runs on what follows the prefix, so a bare "B:" leaves an empty name and is refused.
  return plainFileName(where.file) && holdsProgramFile(where.drive, where.file);
}

std::optional<std::string> Drives::readRecord(std::string_view file, int record_length,
                                              int record) {
  // Cleared before the argument check, so a refused call does not show the reason of an earlier
  // one.
  why_not_read_.clear();
  if (!plainFileName(file) || record_length <= 0 || record < 1) {
    return std::nullopt;
  }
  return readPlainRecord(file, record_length, record);
}

FolderDrives::FolderDrives(std::string current_dir, std::string b_dir)
    : current_dir_(std::move(current_dir)), b_dir_(std::move(b_dir)) {}

bool FolderDrives::holdsProgramFile(Drive drive, std::string_view file) const {
  const std::string path = (drive == Drive::B ? b_dir_ : current_dir_) + "/" + std::string(file);
  struct stat info {};
  // stat follows symbolic links, so a link to a regular file counts, while a folder of that name
  // does not.
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::optional<std::string> FolderDrives::readPlainRecord(std::string_view file, int record_length,
                                                         int record) {
  const std::string where = "in " + current_dir_ + ": ";
  const std::string path = current_dir_ + "/" + std::string(file);
  // Opened without blocking: a named pipe in its place must not hold the start up.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    why_not_read_ = where + reasonText(errno);
    return std::nullopt;
  }
  struct stat info {};
  // Asking the open descriptor, not the path again, makes sure that the file checked is the file
  // read.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    why_not_read_ = where + "not a regular file";
    return std::nullopt;
  }
  std::string bytes(static_cast<std::size_t>(record_length), '\0');
  // Records count from 1: record 2 of 50 bytes starts at byte 50. The cast comes before the
  // multiplication, so the product is formed in off_t and not in int.
  const off_t start = static_cast<off_t>(record - 1) * record_length;
  std::size_t got = 0;
  int error = 0;
  // pread may deliver less than asked, so each turn goes on from the bytes already got; a call
  // interrupted by a signal is simply repeated.
  while (got < bytes.size()) {
    ssize_t n =
        ::pread(fd, bytes.data() + got, bytes.size() - got, start + static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      // A result of 0 is the end of the file, not an error; keeping 0 here selects the message
      // about the file's size below.
      error = n < 0 ? errno : 0;
      break;
    }
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  // A partial record is not handed out: record 2 of 50 in a 70-byte file gets 20 bytes and fails.
  if (got < bytes.size()) {
    why_not_read_ =
        where + (error != 0 ? reasonText(error)
                            : "its " + std::to_string(info.st_size) + " bytes hold no record " +
                                  std::to_string(record) + " of " + std::to_string(record_length));
    return std::nullopt;
  }
  return bytes;
}

}  // namespace tx
