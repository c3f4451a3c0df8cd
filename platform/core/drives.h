// The drives: program files and data files on the current drive and on drive B:. A program
// file is named as the chain step starts it, "TX_PROJ" on the current drive and "B:TX_PROJ"
// on drive B:; this is the one place that reads and writes that prefix.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tx {

enum class Drive { Current, B };

struct DriveName {
  Drive drive;
  std::string_view file;  // the name without its drive
};

// "B:TX_PROJ" gives {Drive::B, "TX_PROJ"}, "TX_PROJ" gives {Drive::Current, "TX_PROJ"}.
DriveName splitDriveName(std::string_view name);
// The name that starts `file` from `drive`: the inverse of splitDriveName.
std::string driveName(Drive drive, std::string_view file);

// What both platforms' drives share: the names, which reach a drive only as plain file
// names (no folder, no way out of the drive), and the records of data files. The folders
// of a real installation and the sets of a headless run are the two kinds.
class Drives {
 public:
  virtual ~Drives() = default;

  // Whether the named program file is there to be started.
  bool programFileExists(std::string_view name) const;
  // Reads record `record` (from 1) of `record_length` bytes of a file on the current drive.
  // Returns nothing when the file is missing or too short.
  std::optional<std::string> readRecord(std::string_view file, int record_length, int record);
  // Why the last readRecord gave nothing, with where it looked ("in /opt/TORVEX: permission
  // denied"); empty where the drives cannot tell.
  virtual std::string whyNotRead() const { return why_not_read_; }

 protected:
  // Whether `file`, a plain name, is a program file on `drive`.
  virtual bool holdsProgramFile(Drive drive, std::string_view file) const = 0;
  // The record of `file`, a plain name; the record and its length are at least 1. Sets
  // why_not_read_ where it gives nothing.
  virtual std::optional<std::string> readPlainRecord(std::string_view file, int record_length,
                                                     int record) = 0;

  std::string why_not_read_;
};

// The drives of an installation: the folder of the current drive and the folder of B:.
class FolderDrives final : public Drives {
 public:
  FolderDrives(std::string current_dir, std::string b_dir);

 protected:
  bool holdsProgramFile(Drive drive, std::string_view file) const override;
  std::optional<std::string> readPlainRecord(std::string_view file, int record_length,
                                             int record) override;

 private:
  std::string current_dir_;
  std::string b_dir_;
};

}  // namespace tx
