// The record file.
#include "record/record_file.h"

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <thread>

#include "platform/files/owned_files.h"

namespace tx::record {
namespace {

// How long a writer waits for another to finish its line before it writes anyway: a
// lock held by a stuck or hostile process never stops the run.
constexpr auto kMostLockWait = std::chrono::seconds(2);
constexpr auto kLockPoll = std::chrono::milliseconds(5);

// Holds the file's lock for one append, when it can be had in time. A signal (Ctrl+C,
// SIGTERM) ends the wait at once; the run then ends at its next step.
class AppendLock {
 public:
  explicit AppendLock(int fd) : fd_(fd) {
    const auto end = std::chrono::steady_clock::now() + kMostLockWait;
    for (;;) {
      if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        held_ = true;
        return;
      }
      if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= end) {
        return;
      }
      timespec pause{0, std::chrono::nanoseconds(kLockPoll).count()};
      if (::nanosleep(&pause, nullptr) != 0) {
        return;
      }
    }
  }
  ~AppendLock() {
    if (held_) {
      ::flock(fd_, LOCK_UN);
    }
  }
  AppendLock(const AppendLock&) = delete;
  AppendLock& operator=(const AppendLock&) = delete;

 private:
  int fd_;
  bool held_ = false;
};

// Whether the file ends inside a line (a write torn by a power cut or a full disk).
bool endsInsideALine(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0 || info.st_size == 0) {
    return false;
  }
  char last = '\n';
  return ::pread(fd, &last, 1, info.st_size - 1) == 1 && last != '\n';
}

}  // namespace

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

void RecordFile::open() {
  if (fd_ >= 0) {
    return;
  }
  const std::filesystem::path folder = std::filesystem::path(path_).parent_path();
  std::error_code ec;
  if (!folder.empty()) {
    std::filesystem::create_directories(folder, ec);
  }
  fd_ = openForAppend(path_);
}

bool RecordFile::append(std::string_view line) {
  try {
    open();
  } catch (const FileError& e) {
    fail(e.what());
    return false;
  }
  std::string whole;
  int error = 0;
  {
    const AppendLock turn(fd_);
    // A line torn before (by this run or another) is ended first, so that this entry
    // is not glued onto it.
    if (endsInsideALine(fd_)) {
      whole = "\n";
    }
    whole.append(line);
    whole += '\n';
    // With O_APPEND the line lands whole at the end, never between two others.
    error = writeEvery(fd_, whole);
    if (error != 0 && endsInsideALine(fd_)) {
      // Part of the line went out (a full disk, the size limit). It is never cut off
      // again, which could cut another writer's entry: it is ended as a line of its own
      // that readers pass over, or, when even that fails, by the next entry's start.
      writeEvery(fd_, "\n");
    }
  }
  if (error != 0) {
    fail("cannot write " + path_ + ": " + std::strerror(error));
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
