/*
 * Builds the settings of a run by laying sources over each other in one Settings object. Files and
 * environment share one table of keys, whose setters check a value and store it only when it is
 * good, returning the reason otherwise; the callers add the place and throw SettingsError, so the
 * first bad value ends the load. Order carries the priority: built-in defaults, the SSH sound
 * default, the files as listed, then the environment, each writing over what came before.
 */
#include "platform/settings/settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <sstream>
#include <string_view>

#include "platform/files/owned_files.h"
#include "platform/settings/fixed_word.h"
#include "platform/settings/printer_destination.h"

namespace tx {
namespace {

// The result is a view into `text`, which must outlive it. The carriage return counts as a blank
// because getline leaves it on lines that end in CR LF, where it would otherwise become part of
// the value.
std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) {
    return {};
  }
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

bool isUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The number of bytes that must follow the lead byte; 4 marks a byte that cannot start a
    // character, such as 0x80 or 0xFF.
    const std::size_t follow = lead < 0x80                    ? 0
                               : lead >= 0xC2 && lead <= 0xDF ? 1
                               : lead >= 0xE0 && lead <= 0xEF ? 2
                               : lead >= 0xF0 && lead <= 0xF4 ? 3
                                                              : 4;
    // The character's last byte is at i + follow, so a text that ends too early is refused before
    // the loop below reads past it: a three-byte lead at index 4 of 6 bytes gives 4 + 2 >= 6.
    if (follow > 3 || i + follow >= text.size()) {
      return false;
    }
    for (std::size_t k = 1; k <= follow; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
        return false;
      }
    }
    i += follow + 1;
  }
  return true;
}

// Takes a value into the settings; returns what is wrong with it, or "" when it is taken.
using Setter = std::function<std::string(Settings&, const std::string&)>;

// The member pointer lets one factory serve fields of different types. The setter holds its own
// copy of `values`, as it lives on in the key table after this call has returned.
template <typename T>
Setter choice(T Settings::*member, std::vector<std::pair<const char*, T>> values) {
  return [member, values](Settings& s, const std::string& value) -> std::string {
    std::string names;
    for (const auto& [name, v] : values) {
      if (isFixedWord(value, name)) {
        s.*member = v;
        return "";
      }
      // The list of names grows while the search goes on, so it is complete exactly when nothing
      // matched: "blue" is not one of colour, black.
      names += names.empty() ? "" : ", ";
      names += name;
    }
    return "\"" + value + "\" is not one of " + names;
  };
}

Setter text(std::string Settings::*member) {
  return [member](Settings& s, const std::string& value) -> std::string {
    if (!isUtf8(value)) {
      return "the value is not UTF-8 text";
    }
    s.*member = value;
    return "";
  };
}

// A path: any bytes a file name may hold.
Setter path(std::string Settings::*member) {
  return [member](Settings& s, const std::string& value) -> std::string {
    s.*member = value;
    return "";
  };
}

// A printer destination of a kind the printer sink makes.
Setter destination(std::string Settings::*member) {
  return [member](Settings& s, const std::string& value) -> std::string {
    try {
      printerDestination(value);  // the empty value is the default file, which a user
                                  // may set to undo the site's printer
    } catch (const NoPrinterDestination&) {
      return "\"" + value + "\" is not a printer destination (" + printerDestinationForms() + ")";
    }
    s.*member = value;
    return "";
  };
}

// A number of seconds from `low` to `high`, kept in milliseconds.
Setter seconds(int Settings::*member, double low, double high) {
  return [member, low, high](Settings& s, const std::string& value) -> std::string {
    char* end = nullptr;
    const double v = std::strtod(value.c_str(), &end);
    // strtod stops at the first character it cannot use, so "10s" leaves `end` on the "s" and is
    // refused. The range test is written as a negation so that "nan", for which each comparison is
    // false, fails too.
    if (value.empty() || *end != '\0' || !(v >= low && v <= high)) {
      std::ostringstream range;
      range << "\"" << value << "\" is not a number of seconds from " << low << " to " << high;
      return range.str();
    }
    // Whole milliseconds are kept and any fraction is cut off: 2.5 becomes 2500. The upper limit
    // of 3600 gives 3600000, which fits an int.
    s.*member = static_cast<int>(v * 1000);
    return "";
  };
}

struct Key {
  const char* name;
  const char* variable;
  Setter set;
};

// Built at the first call and never changed afterwards, so the pointers that findKey hands out
// stay good. The order of the rows is also the order in which the variables are applied.
const std::vector<Key>& keys() {
  static const std::vector<Key> table = {
      {"printer", "TORVEX_PRINTER", destination(&Settings::printer)},
      {"printer_wait", "TORVEX_PRINTER_WAIT", seconds(&Settings::printer_wait_ms, 0.1, 3600)},
      {"paper", "TORVEX_PAPER",
       choice(&Settings::paper, {{"letter", PaperSize::Letter}, {"a4", PaperSize::A4}})},
      {"colour", "TORVEX_COLOUR", choice(&Settings::colour, {{"colour", true}, {"black", false}})},
      {"sound", "TORVEX_SOUND",
       choice(&Settings::sound, {{"speaker", SoundOutput::Speaker},
                                 {"bell", SoundOutput::Bell},
                                 {"off", SoundOutput::Off}})},
      {"drill_text", "TORVEX_DRILL_TEXT", text(&Settings::drill_text)},
      {"plant_name", "TORVEX_PLANT_NAME", text(&Settings::plant_name)},
      {"record", "TORVEX_RECORD", path(&Settings::record)},
  };
  return table;
}

const Key* findKey(std::string_view name) {
  for (const auto& key : keys()) {
    if (isFixedWord(name, key.name)) {
      return &key;
    }
  }
  return nullptr;
}

// The file's bytes; nothing when it does not exist. Throws SettingsError when it cannot be read.
std::optional<std::string> fileBytes(const std::string& path) {
  // Opened without waiting, so that a named pipe in its place is refused, not waited on.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    // Only a file that does not exist counts as missing. Any other failure, such as no permission,
    // is reported, so that a file which is there is not passed over in silence.
    if (errno == ENOENT) {
      return std::nullopt;
    }
    throw SettingsError(path + ": cannot be read: " + std::strerror(errno));
  }
  if (const std::string why = notRegularFile(fd); !why.empty()) {
    ::close(fd);
    throw SettingsError(path + ": cannot be read: " + why);
  }
  std::string bytes;
  char chunk[4096];
  ssize_t n;
  while ((n = ::read(fd, chunk, sizeof chunk)) != 0) {
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n < 0) {
      // Saved first, because close may change errno before the message is made.
      const int error = errno;
      ::close(fd);
      throw SettingsError(path + ": cannot be read: " + std::strerror(error));
    }
    bytes.append(chunk, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return bytes;
}

// The text of a settings file: a UTF-8 byte-order mark (which some editors write) is skipped;
// a UTF-16 one is refused by name, as its text would read as noise.
std::string_view withoutByteOrderMark(const std::string& path, std::string_view bytes) {
  constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
  if (bytes.starts_with(kUtf8Mark)) {
    return bytes.substr(kUtf8Mark.size());
  }
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
    throw SettingsError(path + ": a UTF-16 byte-order mark: the file must be UTF-8 text");
  }
  return bytes;
}

// Applies the lines to `settings` as it reads them: a key given twice keeps its last value, and
// keys not named keep what earlier sources set. When a line is refused, the lines before it have
// already been stored.
void readFile(const std::string& path, Settings& settings) {
  const auto bytes = fileBytes(path);
  if (!bytes) {
    return;
  }
  std::istringstream in(std::string(withoutByteOrderMark(path, *bytes)));
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    const std::string where = path + ":" + std::to_string(number) + ": ";
    const std::string_view content = trimmed(line);
    if (content.empty() || content[0] == '#') {
      continue;
    }
    // The first "=" divides the line, so a value may hold more of them: "plant_name = A=B" stores
    // "A=B". A "#" after the start of the line is part of the value too.
    const auto equals = content.find('=');
    if (equals == std::string_view::npos) {
      throw SettingsError(where + "not a \"key = value\" line");
    }
    const std::string name(trimmed(content.substr(0, equals)));
    const Key* key = findKey(name);
    if (key == nullptr) {
      throw SettingsError(where + "unknown key \"" + name + "\"");
    }
    // An empty value reaches the setter here, unlike one from the environment: "printer =" puts
    // the default file back over a site's printer.
    const std::string problem =
        key->set(settings, std::string(trimmed(content.substr(equals + 1))));
    if (!problem.empty()) {
      throw SettingsError(where + key->name + ": " + problem);
    }
  }
}

}  // namespace

// The user's file must come last, since a later file overrides an earlier one.
std::vector<std::string> settingsFiles(const UserFolders& folders) {
  std::vector<std::string> files;
  for (const auto& folder : folders.site_config) {
    files.push_back(folder + "/torvex.conf");
  }
  files.push_back(folders.config + "/torvex.conf");
  return files;
}

Settings loadSettings(const std::vector<std::string>& files, const EnvironmentLookup& environment) {
  Settings settings;
  auto nonEmpty = [&](std::string_view name) {
    auto value = environment(name);
    return value && !value->empty();
  };
  // Set before the files are read, so that any file or TORVEX_SOUND can still choose another
  // output.
  if (nonEmpty("SSH_CONNECTION") || nonEmpty("SSH_TTY")) {
    settings.sound = SoundOutput::Bell;
  }
  for (const auto& file : files) {
    readFile(file, settings);
  }
  for (const auto& key : keys()) {
    auto value = environment(key.variable);
    if (!value || value->empty()) {
      continue;
    }
    // The value goes in as it stands, without the trimming that file values get: "a4 " with a
    // blank at its end is refused.
    const std::string problem = key.set(settings, *value);
    if (!problem.empty()) {
      throw SettingsError(std::string("environment ") + key.variable + ": " + problem);
    }
  }
  return settings;
}

// One lookup serves both the search for the folders and the values. Besides SettingsError, a
// FolderError from userFolders passes through to the caller.
Settings loadSettings() {
  const EnvironmentLookup environment = processEnvironment();
  return loadSettings(settingsFiles(userFolders(environment)), environment);
}

}  // namespace tx
