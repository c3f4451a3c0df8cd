// The key log of a run: JSON Lines, a header with what the replay needs to start as the
// run did (the machine's clock at the start, the drive code, the printer setting), then
// one line per keystroke with its time from the start, one per result shown with the
// operator's clock then, then the way the run ended and when, with the digest of the run's
// last record entry. Every line ends with its digest, chained to the run's line before it
// (record/digest_chain.h). Kept beside the record as
// ".<run id>.XXXXXX.keys.partial" (a name no one can guess, made exclusively) while the run
// goes on, then given the name of the record ids it produced, "<run id>-1..3.keys.jsonl"
// ("<run id>.keys.jsonl" for none), unless something already has that name. The folder
// and the printer setting are names of the file system, written by escapedName.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/vocabulary.h"
#include "platform/core/keys.h"
#include "record/digest_chain.h"
#include "record/record_json.h"

namespace tx::record {

// Version 1 wrote every key as its code page 437 glyph ("♪" for Enter) and ran the start-up
// closing box without its pause; version 2 names the keys that have no glyph of their own
// ("Enter"), lets the closing box stand for its pause and ends every line with its digest.
constexpr int kKeyLogFormatVersion = 2;
constexpr int kFirstKeyLogFormatVersion = 1;

struct KeyLogHeader {
  std::string run_id;
  std::int64_t wall_start_us = 0;  // the machine's clock when the run started
  std::string drive_code;          // of DRIVE.TXC
  std::string printer_setting;
  std::string files_dir;  // where the run wrote (a relative spool folder lies there)
  std::string version;
  std::string commit;
  int format_version = kKeyLogFormatVersion;  // as read back; a log is written in the newest
};

class KeyLog {
 public:
  // `folder` empty: no key log is kept.
  KeyLog(std::string folder, KeyLogHeader header);
  ~KeyLog();
  KeyLog(const KeyLog&) = delete;
  KeyLog& operator=(const KeyLog&) = delete;

  void key(const Key& k, std::int64_t micros_from_start);
  // A result shown (its kind) and the operator's clock as "MM-DD-YYYY HH:MM:SS" then.
  void result(ShownKind kind, const std::string& clock, std::int64_t micros_from_start);
  // The last line ("status 0", "signal 2", with the time the run ended and the digest of the
  // run's last record entry, "" for none), and the file named after the record ids. Returns
  // the file's path, "" when none was kept.
  std::string finish(const std::string& ending, std::int64_t micros_from_start,
                     const std::vector<std::string>& record_ids,
                     const std::string& record_digest = "");
  // Why the key log is not whole ("" when it is): it could not be made, a line could not
  // be written, or it could not be given its name.
  const std::string& failure() const { return failure_; }

 private:
  void line(Json j);
  void fail(const std::string& reason);

  std::string folder_;
  std::string partial_path_;
  std::string run_id_;
  int fd_ = -1;
  std::string failure_;
  DigestChain digests_;
};

// Whether a key log could be made in `folder`: a temporary is made there and removed.
// Throws tx::FileError saying why not.
void checkKeyLogFolder(const std::string& folder);

// A key as the log writes it: {"t":..,"ch":"A"} for a character, {"t":..,"key":"Enter"}
// for a control key, {"t":..,"fn":2} for a function key.
Json keyLine(const Key& k, std::int64_t micros_from_start);

// The name of a control key (codes 0 to 31 and 127: "Enter", "Backspace", "Escape",
// "Ctrl+S", ...), "" for a character that is written as itself.
std::string_view controlKeyName(std::uint8_t code);
// The code of a control key's name; nothing for a name of no control key.
std::optional<std::uint8_t> controlKeyCode(std::string_view name);

}  // namespace tx::record
