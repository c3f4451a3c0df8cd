// The record file: JSON Lines, each entry one append of a whole line, on disk before the
// call returns. The file may be shared by a team, so it is opened only as a regular file
// (never through a link, never a named pipe), writers take turns by a lock on it, and a
// line is never taken back: a torn one is ended, so that readers pass over it, and the
// next entry starts on a line of its own. A write that fails never throws: it is counted,
// and the reason kept for the end of the run.
#pragma once

#include <string>
#include <string_view>

namespace tx::record {

class RecordFile {
 public:
  explicit RecordFile(std::string path);
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  const std::string& path() const { return path_; }
  // Opens the file (made when missing, with its folder). Throws tx::FileError naming the
  // file and what is wrong: the run's check at its start.
  void open();
  // Appends `line` and a line feed with one write, then waits until it is on disk. Makes
  // the folder when it is missing. False when any of it failed.
  bool append(std::string_view line);
  // Entries not written since the last one that was, and in the whole run.
  int missedSinceWritten() const { return missed_since_written_; }
  int missedInRun() const { return missed_in_run_; }
  // The first failure's reason, "" when none.
  const std::string& firstFailure() const { return first_failure_; }

 private:
  void fail(const std::string& reason);

  std::string path_;
  int fd_ = -1;
  int missed_since_written_ = 0;
  int missed_in_run_ = 0;
  std::string first_failure_;
};

}  // namespace tx::record
