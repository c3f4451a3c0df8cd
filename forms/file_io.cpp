// Files through their descriptors, so that every failure has its errno reason.
#include "forms/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "forms/pdf_render.h"

namespace tx::forms {
namespace {

// Wraps reading and writing so that callers meet one exception type: a failed open or read is
// thrown as FormsError with its errno text, and a FileError from the output target is rethrown as
// FormsError with the same message. Reading refills a single buffer, so a returned piece must be
// used up before the next read.
constexpr std::size_t kPieceBytes = 64 * 1024;

}  // namespace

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
  // Descriptor 0 belongs to the whole process, so it is left open.
  if (fd_ != STDIN_FILENO) {
    ::close(fd_);
  }
}

std::string_view InputFile::read() {
  for (;;) {
    const ssize_t n = ::read(fd_, buffer_.data(), buffer_.size());
    if (n >= 0) {
      return std::string_view(buffer_.data(), static_cast<std::size_t>(n));
    }
    // A signal that arrives before any byte is read gives EINTR, which is no failure, so the read
    // is tried again.
    if (errno != EINTR) {
      throw FormsError(name_ + " cannot be read: " + errnoText());
    }
  }
}

OutputFile::OutputFile(const std::string& name) {
  try {
    target_.emplace(name);
  } catch (const FileError& e) {
    throw FormsError(e.what());
  }
}

OutputFile::~OutputFile() = default;

void OutputFile::write(std::string_view bytes) {
  try {
    target_->write(bytes);
  } catch (const FileError& e) {
    throw FormsError(e.what());
  }
}

void OutputFile::close() {
  try {
    target_->close();
  } catch (const FileError& e) {
    throw FormsError(e.what());
  }
}

}  // namespace tx::forms
