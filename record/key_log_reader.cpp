// Reading a key log.
#include "record/key_log_reader.h"

#include <optional>
#include <tuple>

#include "common/text.h"
#include "platform/core/clock.h"
#include "platform/core/cp437.h"
#include "record/digest_chain.h"
#include "record/name_text.h"
#include "record/record_json.h"

namespace tx::record {

namespace {

// `last`: the line has no line feed after it, as a file cut short in the middle of a line.
// Nothing for such a line that is not whole.
std::optional<Json> parseLine(const std::string& text, int number, bool last) {
  if (!validUtf8(text)) {
    if (last) {
      return std::nullopt;
    }
    throw InputError(number, "expected UTF-8 text");
  }
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded() && last) {
    return std::nullopt;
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

// A text the line may leave out: "" then.
std::string optionalTextOf(const Json& j, const char* name, int number) {
  return j.contains(name) ? textOf(j, name, number) : std::string();
}

// A whole number from `low` to `high`, read whole: a number beyond 64 bits or a fraction
// is refused, never cut to fit.
std::int64_t integerOf(const Json& j, const char* name, std::int64_t low, std::int64_t high,
                       int number, const std::string& what) {
  const auto it = j.find(name);
  if (it == j.end() || !it->is_number_integer()) {
    throw InputError(number, "expected " + what);
  }
  // A number past what 64 bits hold with a sign is read as unsigned: beyond any bound.
  const bool beyond =
      it->is_number_unsigned() && it->get<std::uint64_t>() > static_cast<std::uint64_t>(high);
  const std::int64_t n = beyond ? high : it->get<std::int64_t>();
  if (beyond || n < low || n > high) {
    throw InputError(number, "expected " + what + ", not " + it->dump());
  }
  return n;
}

KeyLogHeader headerOf(const Json& j, int number) {
  const auto format = j.find("format");
  if (format == j.end() || *format != "torvex-keylog") {
    throw InputError(number, "not a key log: expected {\"format\":\"torvex-keylog\",...}");
  }
  const auto v = j.find("version");
  if (v == j.end() || !v->is_number_integer()) {
    throw InputError(number, "expected the key log's \"version\"");
  }
  if (!v->is_number_unsigned() || v->get<std::uint64_t>() < kFirstKeyLogFormatVersion ||
      v->get<std::uint64_t>() > static_cast<std::uint64_t>(kKeyLogFormatVersion)) {
    throw InputError(number, "key log version " + v->dump() + " is unknown (expected " +
                                 std::to_string(kFirstKeyLogFormatVersion) + " to " +
                                 std::to_string(kKeyLogFormatVersion) + ")");
  }
  KeyLogHeader h;
  h.format_version = static_cast<int>(v->get<std::uint64_t>());
  h.run_id = textOf(j, "run", number);
  h.wall_start_us =
      integerOf(j, "wall_start_us", 0, kLatestLoggedMicros, number,
                "\"wall_start_us\", the machine's clock at the start in microseconds up to the "
                "year 9999");
  h.drive_code = textOf(j, "drive_code", number);
  if (h.drive_code != "1" && h.drive_code != "2" && h.drive_code != "3") {
    throw InputError(number, "expected \"drive_code\" \"1\", \"2\" or \"3\"");
  }
  h.printer_setting = unescapedName(textOf(j, "printer", number));
  h.files_dir = unescapedName(optionalTextOf(j, "files_dir", number));
  h.version = optionalTextOf(j, "system_version", number);
  h.commit = optionalTextOf(j, "commit", number);
  return h;
}

// A key line of a log of `version`: a function key, a control key by name (from version
// 2; version 1 wrote control keys as their code page 437 glyphs, "♪" for Enter) or a
// character.
Key keyOf(const Json& j, int version, int number) {
  if (j.contains("fn")) {
    return Key::function(
        static_cast<int>(integerOf(j, "fn", 1, 10, number, "\"fn\" a function key from 1 to 10")));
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
  // Without a blank the whole text becomes the date and the time is empty, which the length check
  // below refuses.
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
    // Another word goes on to the next candidate. At most three characters may follow the word,
    // which keeps std::stoi within range.
    if (ending.rfind(w, 0) != 0 || ending.size() == w.size() || ending.size() > w.size() + 3) {
      continue;
    }
    const std::string digits = ending.substr(w.size());
    if (digits.find_first_not_of("0123456789") != std::string::npos) {
      return false;
    }
    const int n = std::stoi(digits);
    // Writing the number back refuses leading zeros: "status 007" gives 7, and "7" is not "007".
    // "signal 0" fails the lower bound.
    return n >= low && n <= high && std::to_string(n) == digits;
  }
  return false;
}

// The time "t" of a line: microseconds from the start, not before `last_t`.
std::int64_t timeOf(const Json& j, std::int64_t last_t, int number, const char* what) {
  const std::int64_t t =
      integerOf(j, "t", 0, kLatestLoggedMicros, number,
                std::string(what) + " with its time \"t\" in microseconds up to " +
                    std::to_string(kLatestLoggedMicros));
  if (t < last_t) {
    throw InputError(number, "expected a time \"t\" of " + std::to_string(last_t) +
                                 " or later (the line before it)");
  }
  return t;
}

// Reads the lines one by one into the contents.
class Reader {
 public:
  explicit Reader(KeyLogContents& log) : log_(log) {}

  // One line of the file; `last` when no line feed follows it.
  void line(const std::string& text, int number, bool last) {
    if (ended_) {
      throw InputError(number, "expected nothing after the end line");
    }
    const std::optional<Json> parsed = parseLine(text, number, last);
    if (!parsed && number == 1) {
      throw InputError(number, "the line is cut short (the key log is truncated)");
    }
    if (!parsed) {
      cutOff(number, "a line cut short");
      return;
    }
    const Json& j = *parsed;
    if (number == 1) {
      log_.header = headerOf(j, number);
      log_.digested = j.contains("digest");
    }
    checkDigest(text, j, number);
    if (number == 1) {
      return;
    }
    if (j.contains("end")) {
      end(j, number);
    } else if (j.contains("result")) {
      last_t_ = timeOf(j, last_t_, number, "a result");
      log_.results.push_back(resultOf(j, last_t_, number));
    } else {
      last_t_ = timeOf(j, last_t_, number, "a key");
      log_.keys.push_back({last_t_, keyOf(j, log_.header.format_version, number), number});
    }
  }

  // After the last line.
  void finish(int lines) {
    if (lines == 0) {
      throw InputError(1, "the key log is empty: expected its header line");
    }
    if (!ended_ && log_.cut_off_line == 0) {
      cutOff(lines + 1, "the end of the file");
    }
  }

 private:
  void end(const Json& j, int number) {
    log_.ending = textOf(j, "end", number);
    if (!knownEnding(log_.ending)) {
      throw InputError(
          number, "expected the end \"status N\" or \"signal N\", not \"" + log_.ending + "\"");
    }
    log_.end_micros = timeOf(j, last_t_, number, "the end");
    log_.end_line = number;
    log_.record_digest = optionalTextOf(j, "record_digest", number);
    ended_ = true;
  }

  void cutOff(int number, const std::string& how) {
    log_.cut_off_line = number;
    log_.cut_off_how = how;
    log_.end_line = number;
    log_.end_micros = last_t_;
  }

  void checkDigest(const std::string& text, const Json& j, int number) {
    if (j.contains("digest") && !j["digest"].is_string()) {
      throw InputError(number, "expected \"digest\" as a text");
    }
    if (log_.digested && !digests_.follows(text) && log_.broken_line == 0) {
      log_.broken_line = number;
    }
  }

  KeyLogContents& log_;
  DigestCheck digests_;
  bool ended_ = false;
  std::int64_t last_t_ = 0;
};

}  // namespace

KeyLogContents readKeyLog(std::istream& in) {
  KeyLogContents log;
  Reader reader(log);
  std::string text;
  int number = 0;
  while (std::getline(in, text)) {
    ++number;
    reader.line(text, number, in.eof());
  }
  reader.finish(number);
  return log;
}

}  // namespace tx::record
