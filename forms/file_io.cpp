// Files through their descriptors, so that every failure has its errno reason.
#include "forms/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "forms/pdf_render.h"

namespace tx::forms {
namespace {

// Wraps POSIX descriptors in an input and an output owner that turn failed calls into FormsError
// with the errno reason. Reads reuse one buffer of this size, and writes repeat until everything
// is taken. An output file stays on disk only once close() has succeeded; until then the
// destructor removes it if it is a regular file.
constexpr std::size_t kPieceBytes = 64 * 1024;

}  // namespace

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    // A signal before anything was written is no failure, so the same bytes are tried again.
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n == 0) {
      // A result of 0 sets no errno, so a reason is supplied for the caller's message.
      errno = EIO;
    }
    if (n <= 0) {
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

std::string errnoText() {
  return std::strerror(errno);
}

InputFile::InputFile(const std::string& name)
    : name_(name == "-" ? "standard input" : name),
      fd_(name == "-" ? STDIN_FILENO : ::open(name.c_str(), O_RDONLY | O_CLOEXEC)),
      buffer_(kPieceBytes, '\0') {
  if (fd_ < 0) {
    throw FormsError(name_ + " cannot be read: " + errnoText());
  }
}

InputFile::~InputFile() {
  if (fd_ != STDIN_FILENO) {
    ::close(fd_);
  }
}

std::string_view InputFile::read() {
  for (;;) {
    const ssize_t n = ::read(fd_, buffer_.data(), buffer_.size());
    if (n >= 0) {
      // The view points into buffer_, so the next read overwrites it.
      return std::string_view(buffer_.data(), static_cast<std::size_t>(n));
    }
    if (errno != EINTR) {
      throw FormsError(name_ + " cannot be read: " + errnoText());
    }
  }
}

OutputFile::OutputFile(const std::string& name)
    : name_(name == "-" ? "standard output" : name),
      named_(name != "-"),
      fd_(named_ ? ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)
                 : STDOUT_FILENO) {
  if (fd_ < 0) {
    fail();
  }
  struct stat kind {};
  removable_ = named_ && ::fstat(fd_, &kind) == 0 && S_ISREG(kind.st_mode);
}

OutputFile::~OutputFile() {
  if (named_ && fd_ >= 0) {
    ::close(fd_);
    if (removable_) {
      ::unlink(name_.c_str());
    }
  }
}

void OutputFile::write(std::string_view bytes) {
  if (!writeAll(fd_, bytes)) {
    fail();
  }
}

void OutputFile::close() {
  if (!named_) {
    return;
  }
  const int fd = fd_;
  // Given up before closing, so the destructor neither closes the descriptor again nor removes a
  // finished file.
  fd_ = -1;
  if (::close(fd) != 0) {
    // Saved because unlink may change errno before fail() reads it.
    const int error = errno;
    if (removable_) {
      ::unlink(name_.c_str());
    }
    errno = error;
    fail();
  }
}

void OutputFile::fail() const {
  throw FormsError(name_ + " cannot be written: " + errnoText());
}

}  // namespace tx::forms
