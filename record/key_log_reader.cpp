// Reading a key log.
#include "record/key_log_reader.h"

#include <tuple>

#include "common/text.h"
#include "platform/core/clock.h"
#include "platform/core/cp437.h"
#include "record/name_text.h"
#include "record/record_json.h"

namespace tx::record {

namespace {

// `last`: the line has no line feed after it, as a file cut short in the middle of a line.
Json parseLine(const std::string& text, int number, bool last) {
  if (!validUtf8(text)) {
    throw InputError(number, "expected UTF-8 text");
  }
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded() && last) {
    throw InputError(number, "the line is cut short (the key log is truncated)");
  }
  if (j.is_discarded() || !j.is_object()) {
    throw InputError(number, "expected one JSON object on the line");
  }
  return j;
}

std::string textOf(const Json& j, const char* name, int number) {
  const auto it = j.find(name);
  if (it == j.end() || !it->is_string()) {
    throw InputError(number, std::string("expected \"") + name + "\" as a text");
  }
  return it->get<std::string>();
}

KeyLogHeader headerOf(const Json& j, int number) {
  if (j.value("format", std::string()) != "torvex-keylog") {
    throw InputError(number, "not a key log: expected {\"format\":\"torvex-keylog\",...}");
  }
  const auto version = j.find("version");
  if (version == j.end() || !version->is_number_integer()) {
    throw InputError(number, "expected the key log's \"version\"");
  }
  if (version->get<int>() < kFirstKeyLogFormatVersion ||
      version->get<int>() > kKeyLogFormatVersion) {
    throw InputError(number, "key log version " + version->dump() + " is unknown (expected " +
                                 std::to_string(kFirstKeyLogFormatVersion) + " to " +
                                 std::to_string(kKeyLogFormatVersion) + ")");
  }
  const auto start = j.find("wall_start_us");
  if (start == j.end() || !start->is_number_integer()) {
    throw InputError(number, "expected \"wall_start_us\", the machine's clock at the start");
  }
  KeyLogHeader h;
  h.format_version = version->get<int>();
  h.run_id = textOf(j, "run", number);
  h.wall_start_us = start->get<std::int64_t>();
  h.drive_code = textOf(j, "drive_code", number);
  if (h.drive_code != "1" && h.drive_code != "2" && h.drive_code != "3") {
    throw InputError(number, "expected \"drive_code\" \"1\", \"2\" or \"3\"");
  }
  h.printer_setting = unescapedName(textOf(j, "printer", number));
  h.files_dir = unescapedName(j.value("files_dir", std::string()));
  h.version = j.value("system_version", std::string());
  h.commit = j.value("commit", std::string());
  return h;
}

// A key line of a log of `version`: a function key, a control key by name (from version
// 2; version 1 wrote control keys as their code page 437 glyphs, "♪" for Enter) or a
// character.
Key keyOf(const Json& j, int version, int number) {
  if (const auto fn = j.find("fn"); fn != j.end()) {
    if (!fn->is_number_integer() || fn->get<int>() < 1 || fn->get<int>() > 10) {
      throw InputError(number, "expected \"fn\" a function key from 1 to 10");
    }
    return Key::function(fn->get<int>());
  }
  const bool named = version > kFirstKeyLogFormatVersion;
  if (named && j.contains("key")) {
    const std::string name = textOf(j, "key", number);
    const auto code = controlKeyCode(name);
    if (!code) {
      throw InputError(number,
                       "expected \"key\" the name of a control key (Enter, Backspace, "
                       "Escape, Ctrl+S, ...), not \"" +
                           name + "\"");
    }
    return Key::character(*code);
  }
  const std::string ch = textOf(j, "ch", number);
  const std::string cp = toCp437(ch);
  if (cp.size() != 1 || (cp == "?" && ch != "?")) {
    throw InputError(number, "expected \"ch\" one character of the keyboard");
  }
  const auto code = static_cast<std::uint8_t>(cp[0]);
  if (named && !controlKeyName(code).empty()) {
    throw InputError(number, "expected the control key \"" + ch + "\" by its name, {\"key\":\"" +
                                 std::string(controlKeyName(code)) + "\"}");
  }
  return Key::character(code);
}

// A result line: its kind and the clock "MM-DD-YYYY HH:MM:SS" as the screens give it.
LoggedResult resultOf(const Json& j, std::int64_t t, int number) {
  const std::string clock = textOf(j, "clock", number);
  const std::size_t blank = clock.find(' ');
  LoggedResult r{t, textOf(j, "result", number), clock.substr(0, blank),
                 blank == std::string::npos ? "" : clock.substr(blank + 1), number};
  if (r.date.size() != 10 || r.time.size() != 8 || !parseDateText(r.date) ||
      !parseTimeText(r.time)) {
    throw InputError(number,
                     "expected \"clock\" as \"MM-DD-YYYY HH:MM:SS\", not \"" + clock + "\"");
  }
  return r;
}

// "status N" (0 to 255) or "signal N" (1 to 64), as the run ended.
bool knownEnding(const std::string& ending) {
  for (const auto& [word, low, high] : {std::tuple{"status ", 0, 255}, {"signal ", 1, 64}}) {
    const std::string w = word;
    if (ending.rfind(w, 0) != 0 || ending.size() == w.size() || ending.size() > w.size() + 3) {
      continue;
    }
    const std::string digits = ending.substr(w.size());
    if (digits.find_first_not_of("0123456789") != std::string::npos) {
      return false;
    }
    const int n = std::stoi(digits);
    return n >= low && n <= high && std::to_string(n) == digits;
  }
  return false;
}

// The time "t" of a line: microseconds from the start, not before `last_t`.
std::int64_t timeOf(const Json& j, std::int64_t last_t, int number, const char* what) {
  const auto t = j.find("t");
  if (t == j.end() || !t->is_number_integer()) {
    throw InputError(number,
                     std::string("expected ") + what + " with its time \"t\" in microseconds");
  }
  if (t->get<std::int64_t>() < last_t) {
    throw InputError(number, "expected a time \"t\" of " + std::to_string(last_t) +
                                 " or later (the line before it)");
  }
  return t->get<std::int64_t>();
}

}  // namespace

KeyLogContents readKeyLog(std::istream& in) {
  KeyLogContents log;
  std::string text;
  int number = 0;
  bool ended = false;
  std::int64_t last_t = 0;
  while (std::getline(in, text)) {
    ++number;
    if (ended) {
      throw InputError(number, "expected nothing after the end line");
    }
    if (in.eof() && !validUtf8(text)) {
      throw InputError(number, "the line is cut short (the key log is truncated)");
    }
    const Json j = parseLine(text, number, in.eof());
    if (number == 1) {
      log.header = headerOf(j, number);
      continue;
    }
    if (j.contains("end")) {
      log.ending = textOf(j, "end", number);
      if (!knownEnding(log.ending)) {
        throw InputError(
            number, "expected the end \"status N\" or \"signal N\", not \"" + log.ending + "\"");
      }
      log.end_micros = timeOf(j, last_t, number, "the end");
      log.end_line = number;
      ended = true;
      continue;
    }
    if (j.contains("result")) {
      last_t = timeOf(j, last_t, number, "a result");
      log.results.push_back(resultOf(j, last_t, number));
      continue;
    }
    last_t = timeOf(j, last_t, number, "a key");
    log.keys.push_back({last_t, keyOf(j, log.header.format_version, number), number});
  }
  if (number == 0) {
    throw InputError(1, "the key log is empty: expected its header line");
  }
  if (!ended) {
    throw InputError(number + 1, "expected the end line: the key log ends early (truncated)");
  }
  return log;
}

}  // namespace tx::record
