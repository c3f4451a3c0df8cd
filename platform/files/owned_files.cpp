// Files the system names itself, opened and written so that no one else's link, pipe or
// file can be put in their place.
#include "platform/files/owned_files.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/files/ignored_signal.h"

namespace tx {
namespace {

// What stands where a regular file should: "a link", "a named pipe", ...
std::string kindOf(mode_t mode) {
  if (S_ISLNK(mode)) {
    return "a link";
  }
  if (S_ISFIFO(mode)) {
    return "a named pipe";
  }
  if (S_ISDIR(mode)) {
    return "a folder";
  }
  if (S_ISCHR(mode) || S_ISBLK(mode)) {
    return "a device";
  }
  if (S_ISSOCK(mode)) {
    return "a socket";
  }
  return "not a regular file";
}

std::string notRegular(const std::string& path, mode_t mode) {
  return path + " is " + kindOf(mode) + ", not a regular file: it is left as it is";
}

std::string folderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  // "a.txt" gives ".", "/a.txt" gives "/", and "/x/a.txt" gives "/x".
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

mode_t newFileMode() {
  static const mode_t mask = [] {
    // The umask can only be read by setting it, so it is put back at once. This happens on the
    // first call alone; a later change of umask is not seen. A mask of 022 gives 0666 & ~022 =
    // 0644.
    const mode_t m = ::umask(0);
    ::umask(m);
    return m;
  }();
  return 0666 & ~mask;
}

int writeEvery(int fd, std::string_view bytes) {
  const IgnoredSignal no_file_size_signal(SIGXFSZ);
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n < 0) {
      return errno;
    }
    if (n == 0) {
      return EIO;
    }
    // A write may take only part of the bytes; the loop goes on with the rest.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

int openForAppend(const std::string& path) {
  // O_NOFOLLOW makes a final link fail with ELOOP, O_NONBLOCK keeps the open from waiting on a
  // pipe, and O_NOCTTY keeps a terminal from becoming the controlling one.
  constexpr int kFlags = O_RDWR | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  // O_EXCL tells a file made here from one that was there before: any existing name, even a
  // dangling link, gives EEXIST.
  int fd = ::open(path.c_str(), kFlags | O_CREAT | O_EXCL, 0666);
  if (fd < 0 && errno == EEXIST) {
    // Something has the name: only a regular file is opened, so that no device or pipe
    // is ever touched.
    struct stat there {};
    if (::lstat(path.c_str(), &there) == 0 && !S_ISREG(there.st_mode)) {
      throw FileError(notRegular(path, there.st_mode));
    }
    fd = ::open(path.c_str(), kFlags);
    if (fd < 0 && errno == EACCES) {
      fd = ::open(path.c_str(), (kFlags & ~O_RDWR) | O_WRONLY);  // a file it may only append to
    }
  }
  if (fd < 0) {
    const int error = errno;
    // The name can turn into a link between lstat and open; this gives it the same message as one
    // found earlier.
    if (error == ELOOP) {
      throw FileError(notRegular(path, S_IFLNK));
    }
    throw FileError(path + " cannot be opened: " + std::strerror(error));
  }
  struct stat opened {};
  // The descriptor itself is checked, since the name may have come to mean something else after
  // lstat.
  if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
    ::close(fd);
    throw FileError(notRegular(path, opened.st_mode));
  }
  return fd;
}

std::string notRegularFile(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    return std::strerror(errno);
  }
  return S_ISREG(info.st_mode) ? "" : "it is " + kindOf(info.st_mode) + ", not a regular file";
}

Temporary makeTemporary(const std::string& target, const std::string& suffix) {
  Temporary t;
  // The temporary shares the target's folder, so the later rename stays within one file system.
  // Target "/x/a.txt" with suffix ".pdf" gives "/x/.a.txt.XXXXXX.pdf"; the suffix length, 4, tells
  // mkostemps where the X's end, and it fills them in within t.path.
  t.path = folderOf(target) + "/." + baseOf(target) + ".XXXXXX" + suffix;
  t.fd = ::mkostemps(t.path.data(), static_cast<int>(suffix.size()), O_CLOEXEC);
  if (t.fd < 0) {
    throw FileError(target + " cannot be written: " + std::strerror(errno));
  }
  // mkostemps makes the file with mode 0600, so the usual mode has to be set afterwards.
  if (::fchmod(t.fd, newFileMode()) != 0) {
    // Saved first, because close and unlink may change errno.
    const int error = errno;
    ::close(t.fd);
    ::unlink(t.path.c_str());
    throw FileError(target + " cannot be written: " + std::strerror(error));
  }
  return t;
}

bool placeNew(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
    return true;
  }
  if (errno == EEXIST) {
    return false;
  }
  // These errors mean that the exclusive rename is not supported here, so the link below is tried;
  // others are real failures.
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
    throw FileError(to + " cannot be written: " + std::strerror(errno));
  }
  // A file system without an exclusive rename: a hard link is exclusive as well.
  if (::link(from.c_str(), to.c_str()) != 0) {
    if (errno == EEXIST) {
      return false;
    }
    throw FileError(to + " cannot be written: " + std::strerror(errno));
  }
  ::unlink(from.c_str());
  return true;
}

// path_ is declared before temporary_ and so is set first; makeTemporary depends on that order.
WholeFile::WholeFile(std::string path) : path_(std::move(path)), temporary_(makeTemporary(path_)) {}

WholeFile::~WholeFile() {
  if (temporary_.fd >= 0) {
    ::close(temporary_.fd);
  }
  // The path is still set unless place() succeeded, so a file given up halfway leaves no temporary
  // behind.
  if (!temporary_.path.empty()) {
    ::unlink(temporary_.path.c_str());
  }
}

void WholeFile::fail(int error) {
  throw FileError(path_ + " cannot be written: " + std::strerror(error));
}

void WholeFile::write(std::string_view bytes) {
  if (const int error = writeEvery(temporary_.fd, bytes)) {
    fail(error);
  }
}

bool WholeFile::place(Placing placing) {
  struct stat there {};
  const bool taken = ::lstat(path_.c_str(), &there) == 0;
  if (taken) {
    // lstat does not follow a link, so a link to the user's own file does not count as own.
    const bool own = S_ISREG(there.st_mode) && there.st_uid == ::geteuid();
    if (placing == Placing::New || (placing == Placing::ReplaceOwn && !own)) {
      return false;
    }
    // The old mode goes on the temporary before the rename, so the file never appears under its
    // name with another mode. 07777 drops the file type bits.
    if (S_ISREG(there.st_mode) && ::fchmod(temporary_.fd, there.st_mode & 07777) != 0) {
      fail(errno);
    }
  }
  // The data must reach the disk before the rename, or a crash could leave the name on a file with
  // missing contents.
  if (::fdatasync(temporary_.fd) != 0) {
    fail(errno);
  }
  // The descriptor is given up before the close, so that the destructor does not close it again
  // when the close fails.
  const int fd = std::exchange(temporary_.fd, -1);
  if (::close(fd) != 0) {
    fail(errno);
  }
  // A name that was free is taken exclusively, whatever the placing, so a file that appeared since
  // lstat is not overwritten.
  if (!taken) {
    if (!placeNew(temporary_.path, path_)) {
      return false;  // taken meanwhile: the other file stays
    }
  } else if (::rename(temporary_.path.c_str(), path_.c_str()) != 0) {
    fail(errno);
  }
  // Tells the destructor that there is no temporary left to remove.
  temporary_.path.clear();
  return true;
}

bool writeWholeFile(const std::string& path, std::string_view bytes, Placing placing) {
  WholeFile file(path);
  file.write(bytes);
  return file.place(placing);
}

OutputTarget::OutputTarget(const std::string& path)
    : name_(path == "-" ? "standard output" : path) {
  if (path == "-") {
    fd_ = STDOUT_FILENO;
    return;
  }
  struct stat there {};
  // lstat sees a link as a link, so it goes to the open below, which follows it. When lstat fails,
  // WholeFile makes its temporary and reports any trouble with the folder.
  if (::lstat(path.c_str(), &there) != 0 || S_ISREG(there.st_mode)) {
    whole_.emplace(path);
    return;
  }
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd_ < 0) {
    fail(errno);
  }
}

OutputTarget::~OutputTarget() {
  // Standard output is not this object's to close. A whole file that never reached close() is
  // dropped with its temporary, and the target stays as it was.
  if (fd_ > STDERR_FILENO) {
    ::close(fd_);
  }
}

void OutputTarget::fail(int error) const {
  throw FileError(name_ + " cannot be written: " + std::strerror(error));
}

void OutputTarget::write(std::string_view bytes) {
  if (whole_) {
    whole_->write(bytes);
  } else if (const int error = writeEvery(fd_, bytes)) {
    fail(error);
  }
}

void OutputTarget::close() {
  if (whole_) {
    // With Replace, false can only mean that the name was free at lstat and taken before the move.
    if (!whole_->place(Placing::Replace)) {
      throw FileError(name_ + " cannot be written: another file took its name meanwhile");
    }
    whole_.reset();
    return;
  }
  if (fd_ <= STDERR_FILENO) {
    return;
  }
  const int fd = std::exchange(fd_, -1);
  if (::close(fd) != 0) {
    fail(errno);
  }
}

}  // namespace tx
