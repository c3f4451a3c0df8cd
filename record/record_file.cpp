// The record file.
#include "record/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/terminal/ignored_signal.h"

namespace tx::record {

RecordFile::RecordFile(std::string path) : path_(std::move(path)) {}

RecordFile::~RecordFile() {
  if (fd_ >= 0) {
    ::close(fd_);
  }
}

void RecordFile::fail(const std::string& reason) {
  ++missed_since_written_;
  ++missed_in_run_;
  if (first_failure_.empty()) {
    first_failure_ = reason;
  }
  // The next entry opens the file afresh: it may have been moved, or the disk mended.
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

bool RecordFile::append(std::string_view line) {
  if (fd_ < 0) {
    const std::filesystem::path folder = std::filesystem::path(path_).parent_path();
    std::error_code ec;
    if (!folder.empty()) {
      std::filesystem::create_directories(folder, ec);
    }
    fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
      fail("cannot open " + path_ + ": " + std::strerror(errno));
      return false;
    }
  }
  std::string whole(line);
  whole += '\n';
  // A file at its size limit fails the write instead of ending the system.
  const IgnoredSignal no_file_size_signal(SIGXFSZ);
  struct stat before {};
  const bool sized = ::fstat(fd_, &before) == 0;
  // One write: with O_APPEND the line lands whole at the end, never between two others.
  const ssize_t n = ::write(fd_, whole.data(), whole.size());
  if (n != static_cast<ssize_t>(whole.size())) {
    const int err = n < 0 ? errno : EFBIG;
    if (n > 0 && sized) {
      // A part of the line went out (a full disk, the size limit): it is taken back, so
      // that the file never holds half an entry.
      const int ignored = ::ftruncate(fd_, before.st_size);
      (void)ignored;
    }
    fail("cannot write " + path_ + ": " + std::strerror(err));
    return false;
  }
  if (::fdatasync(fd_) != 0) {
    fail("cannot flush " + path_ + ": " + std::strerror(errno));
    return false;
  }
  missed_since_written_ = 0;
  return true;
}

}  // namespace tx::record
