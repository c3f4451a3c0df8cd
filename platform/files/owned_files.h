// The files the system names itself (the record, the key log, the spool's forms, sheets
// and tables, their temporaries), which may lie in a folder other users can write in: never
// opened through a final link, never waiting on a named pipe, made exclusively with the
// mode the umask gives, and a whole file put in place only once every byte is on disk.
#pragma once

#include <sys/types.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tx {

// A file that cannot be opened, made or written; the message names it and says why.
struct FileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The mode a new file takes: 0666 less the process's umask, so that a team's umask 002 in a
// shared group folder gives files the group can read and write.
mode_t newFileMode();

// Writes every byte; 0, or the errno of the failure. A file at its size limit fails with
// EFBIG instead of ending the process (SIGXFSZ is held at "ignore" meanwhile).
int writeEvery(int fd, std::string_view bytes);

// Opens `path` for appending (and reading its end, where it may be read): made exclusively when it
// is missing, otherwise opened as it is. Never through a final link, never waiting for the reader
// of a named pipe. Throws FileError for a link, a named pipe, a device or a folder in its place, or
// when it cannot be opened.
int openForAppend(const std::string& path);

// Why `path` may not be read as a settings or data file, "" when it may: it is opened
// without waiting (a named pipe gives no wait) and must be a regular file.
std::string notRegularFile(int fd);

// A new temporary beside `target`: ".NAME.XXXXXX" (with `suffix` after the random part
// when given), a name no one can guess, made exclusively with the new file mode.
struct Temporary {
  int fd = -1;
  std::string path;
};
Temporary makeTemporary(const std::string& target, const std::string& suffix = "");

// Moves `from` to `to` only when nothing has the name `to` (no file, no link, no pipe).
// False when the name is taken; throws FileError when the move fails otherwise.
bool placeNew(const std::string& from, const std::string& to);

// How a whole file takes its name.
enum class Placing {
  New,         // only where the name is free: place() is false when it is taken
  ReplaceOwn,  // also over a regular file of the user's own, never over another's or a link
  Replace,     // over whatever file has the name (a file the user named on a command line)
};

// A file written whole or not at all: the bytes go to a temporary beside the file, which
// takes the file's name only once written and on disk. Removed on any failure.
class WholeFile {
 public:
  // Throws FileError "PATH cannot be written: why".
  explicit WholeFile(std::string path);
  ~WholeFile();
  WholeFile(const WholeFile&) = delete;
  WholeFile& operator=(const WholeFile&) = delete;

  // Throws FileError as above.
  void write(std::string_view bytes);
  // Puts the file in place; false when Placing::New and the name is taken (or
  // ReplaceOwn and the name holds something that is not the user's own regular file).
  // A replaced file keeps its mode. Throws FileError as above.
  bool place(Placing placing);

  const std::string& path() const { return path_; }

 private:
  [[noreturn]] void fail(int error);

  std::string path_;
  Temporary temporary_;
};

// A whole file at once: WholeFile, write, place.
bool writeWholeFile(const std::string& path, std::string_view bytes, Placing placing);

// A file the user named on a command line, written as it goes; "-" is standard output. A
// regular file, or a name that is free, is written whole or not at all (a WholeFile that
// replaces it at close()), so that a failure on the way (a full disk, the size limit)
// leaves the file as it was. A device, a pipe or a link the user named is written to as
// it is.
class OutputTarget {
 public:
  // Throws FileError "PATH cannot be written: why".
  explicit OutputTarget(const std::string& path);
  ~OutputTarget();
  OutputTarget(const OutputTarget&) = delete;
  OutputTarget& operator=(const OutputTarget&) = delete;

  // Throws FileError as above.
  void write(std::string_view bytes);
  // Puts the file in place (or closes it). Throws FileError as above.
  void close();

  // The file as messages name it ("standard output" for "-").
  const std::string& name() const { return name_; }

 private:
  [[noreturn]] void fail(int error) const;

  std::string name_;
  std::optional<WholeFile> whole_;  // a regular file or a free name
  int fd_ = -1;                     // else the device, pipe or link, or standard output
};

}  // namespace tx
