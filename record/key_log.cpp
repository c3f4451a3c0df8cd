// The key log.
#include "record/key_log.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/core/cp437.h"
#include "platform/files/owned_files.h"
#include "record/name_text.h"

namespace tx::record {

namespace {

// The control keys with names of their own; the other codes below 32 are Ctrl and a letter
// or sign.
struct NamedKey {
  std::uint8_t code;
  std::string_view name;
};
constexpr NamedKey kNamedKeys[] = {
    {0, "Extended"},  // the first byte of the PC's extended key codes (arrows, Home, ...)
    {kBackspace, "Backspace"}, {9, "Tab"}, {kEnter, "Enter"}, {27, "Escape"}, {127, "Delete"},
};
// Indexed by the code itself. The blanks are codes that kNamedKeys names, so that table has to be
// searched first.
constexpr std::string_view kCtrlNames[32] = {
    "",       "Ctrl+A", "Ctrl+B", "Ctrl+C", "Ctrl+D",  "Ctrl+E", "Ctrl+F", "Ctrl+G",
    "",       "",       "Ctrl+J", "Ctrl+K", "Ctrl+L",  "",       "Ctrl+N", "Ctrl+O",
    "Ctrl+P", "Ctrl+Q", "Ctrl+R", "Ctrl+S", "Ctrl+T",  "Ctrl+U", "Ctrl+V", "Ctrl+W",
    "Ctrl+X", "Ctrl+Y", "Ctrl+Z", "",       "Ctrl+\\", "Ctrl+]", "Ctrl+^", "Ctrl+_",
};

}  // namespace

std::string_view controlKeyName(std::uint8_t code) {
  for (const NamedKey& k : kNamedKeys) {
    if (k.code == code) {
      return k.name;
    }
  }
  return code < 32 ? kCtrlNames[code] : std::string_view();
}

// Searches controlKeyName backwards, so one pair of tables serves both writing and reading. An
// empty name has to be refused: it would match the first code that has no name.
std::optional<std::uint8_t> controlKeyCode(std::string_view name) {
  for (int code = 0; code < 128; ++code) {
    const auto c = static_cast<std::uint8_t>(code);
    if (!name.empty() && controlKeyName(c) == name) {
      return c;
    }
  }
  return std::nullopt;
}

Json keyLine(const Key& k, std::int64_t micros_from_start) {
  Json j = {{"t", micros_from_start}};
  if (k.kind == Key::Kind::Function) {
    j["fn"] = k.fn;
  } else if (const std::string_view name = controlKeyName(k.ch); !name.empty()) {
    // A control key goes under "key" and not "ch", so that the reader can tell the name from a
    // typed character.
    j["key"] = name;
  } else {
    j["ch"] = cp437ToUtf8(k.ch);
  }
  return j;
}

void checkKeyLogFolder(const std::string& folder) {
  // The error is not looked at here: if the folder is missing, makeTemporary fails in it and its
  // FileError gives the reason.
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const Temporary probe = makeTemporary(folder + "/key-log", ".keys.partial");
  ::close(probe.fd);
  ::unlink(probe.path.c_str());
}

KeyLog::KeyLog(std::string folder, KeyLogHeader header)
    : folder_(std::move(folder)), run_id_(header.run_id) {
  // With no folder, fd_ stays -1 and partial_path_ empty, which turns line() and finish() into
  // calls that do nothing.
  if (folder_.empty()) {
    return;
  }
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  try {
    const Temporary partial = makeTemporary(folder_ + "/" + run_id_, ".keys.partial");
    fd_ = partial.fd;
    partial_path_ = partial.path;
  } catch (const FileError& e) {
    fail(e.what());
    return;  // no key log: the run goes on
  }
  // The header is the first line of the chain, so its digest follows the empty one.
  line({{"format", "torvex-keylog"},
        {"version", kKeyLogFormatVersion},
        {"run", header.run_id},
        {"wall_start_us", header.wall_start_us},
        {"drive_code", header.drive_code},
        {"printer", escapedName(header.printer_setting)},
        {"files_dir", escapedName(header.files_dir)},
        {"system_version", header.version},
        {"commit", header.commit}});
}

// Closes the file of a run that never reached finish(); the file keeps its partial name.
KeyLog::~KeyLog() {
  if (fd_ >= 0) {
    ::close(fd_);
  }
}

// Only the first reason is kept, as later failures may merely follow from it.
void KeyLog::fail(const std::string& reason) {
  if (failure_.empty()) {
    failure_ = reason;
  }
}

void KeyLog::line(Json j) {
  if (fd_ < 0) {
    return;
  }
  // The digest is taken over the text without a digest member, and the member is added afterwards.
  // This is the body that unseal gives back, so changing how the line is dumped in one place only
  // would break every check.
  digests_.take(digests_.next(j.dump()));
  j["digest"] = digests_.last();
  // A run that is killed keeps its keys so far: each line is written as it comes.
  if (const int error = writeEvery(fd_, j.dump() + "\n")) {
    fail(partial_path_ + " cannot be written: " + std::strerror(error) +
         "; the key log is cut short");
    ::close(fd_);
    fd_ = -1;  // a log with a gap would replay wrongly: nothing more is written
  }
}

void KeyLog::key(const Key& k, std::int64_t micros_from_start) {
  line(keyLine(k, micros_from_start));
}

void KeyLog::result(ShownKind kind, const std::string& clock, std::int64_t micros_from_start) {
  line({{"t", micros_from_start}, {"result", recordText(kind)}, {"clock", clock}});
}

// Writes the end line, closes the file and then gives it its final name. A failure at any step
// leaves the partial file where it is and returns its path, with the reason in failure().
std::string KeyLog::finish(const std::string& ending, std::int64_t micros_from_start,
                           const std::vector<std::string>& record_ids,
                           const std::string& record_digest) {
  // Empty when no log was asked for or the temporary could not be made.
  if (partial_path_.empty()) {
    return "";
  }
  Json end = {{"t", micros_from_start}, {"end", ending}};
  if (!record_digest.empty()) {
    end["record_digest"] = record_digest;
  }
  // Passes through line() like the others, so the end is chained too, and a failed write here is
  // caught by the failure_ test below.
  line(end);
  // fd_ is already -1 if a write failed. The data is flushed before the renaming, so that the
  // final name stands for a file that reached the disk.
  if (fd_ >= 0) {
    if (::fdatasync(fd_) != 0 || ::close(fd_) != 0) {
      fail(partial_path_ + " cannot be written: " + std::strerror(errno));
    }
    fd_ = -1;
  }
  if (!failure_.empty()) {
    return partial_path_;  // a log cut short keeps the name of one that is not whole
  }
  std::string name = run_id_;
  // Only the count of the ids is used: three of them give "-1..3", and none leaves the bare run
  // id.
  if (!record_ids.empty()) {
    name += "-1.." + std::to_string(record_ids.size());
  }
  const std::string path = folder_ + "/" + name + ".keys.jsonl";
  try {
    // A false result means the name is taken; the other file is left alone and this log keeps its
    // partial name.
    if (placeNew(partial_path_, path)) {
      return path;
    }
    fail(path + " is taken by another file; the key log is left as " + partial_path_);
  } catch (const FileError& e) {
    fail(std::string(e.what()) + "; the key log is left as " + partial_path_);
  }
  return partial_path_;
}

}  // namespace tx::record
