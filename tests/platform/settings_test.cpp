// The settings: the user's folders by the XDG conventions, the files read in order and
// overridden by the environment, and every kind of bad line named with its file and line.
#include "platform/settings/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "platform/settings/printer_destination.h"

namespace tx {
namespace {

namespace fs = std::filesystem;

// Writes small configuration files, loads them together with a made-up environment, and compares
// the resulting fields or the exact error text. A Folder owns the files of one test and deletes
// them when it goes out of scope, so the paths its write returns are good only while it lives. The
// variables come from a map through environmentOf, and loadError turns a refused load into a
// string that can be compared. Files are given in reading order: a later one overrides an earlier
// one key by key, and the environment overrides them all.
struct Folder {
  Folder() {
    char pattern[] = "/tmp/settings_test.XXXXXX";
    // mkdtemp replaces the X's in place, so the pattern has to be a writable array and not a
    // pointer to a literal. The path copies the name before the array goes away.
    path = ::mkdtemp(pattern);
  }
  ~Folder() { fs::remove_all(path); }
  std::string write(const std::string& name, const std::string& text) const {
    const fs::path file = path / name;
    fs::create_directories(file.parent_path());
    // The unnamed stream closes at the end of this statement, so the text is in the file before
    // its path is returned. A file of the same name is replaced, which lets a loop reuse one name.
    std::ofstream(file) << text;
    return file.string();
  }
  fs::path path;
};

// The returned lookup holds its own copy of the map and so outlives this call. An absent name
// gives nullopt while a variable set to "" gives an empty string; the tests of empty variables
// need that difference.
EnvironmentLookup environmentOf(std::map<std::string, std::string> variables) {
  return [variables](std::string_view name) -> std::optional<std::string> {
    auto it = variables.find(std::string(name));
    if (it == variables.end()) {
      return std::nullopt;
    }
    return it->second;
  };
}

// The message of the SettingsError that loading throws ("" when it loads).
std::string loadError(const std::vector<std::string>& files,
                      std::map<std::string, std::string> variables = {}) {
  try {
    // Only a SettingsError becomes text; another exception passes through and fails the test. A
    // bad file that loads gives "", which matches none of the expected messages.
    loadSettings(files, environmentOf(std::move(variables)));
    return "";
  } catch (const SettingsError& e) {
    return e.what();
  }
}

TEST(UserFolders, FollowTheXdgVariablesAndTheirDefaults) {
  const UserFolders defaults = userFolders(environmentOf({{"HOME", "/home/op"}}));
  EXPECT_EQ(defaults.state, "/home/op/.local/state/torvex");
  EXPECT_EQ(defaults.config, "/home/op/.config/torvex");
  // Even with no XDG variable set there are two site folders, and /etc/torvex is read first, so
  // the XDG one can override it.
  EXPECT_EQ(defaults.site_config, (std::vector<std::string>{"/etc/torvex", "/etc/xdg/torvex"}));

  const UserFolders set = userFolders(environmentOf({{"HOME", "/home/op"},
                                                     {"XDG_STATE_HOME", "/var/op/state"},
                                                     {"XDG_CONFIG_HOME", "/var/op/config"},
                                                     {"XDG_CONFIG_DIRS", "/site/a:rel:/site/b"}}));
  EXPECT_EQ(set.state, "/var/op/state/torvex");
  EXPECT_EQ(set.config, "/var/op/config/torvex");
  // The first folder of XDG_CONFIG_DIRS matters most, so it is read last; a relative
  // folder is ignored.
  EXPECT_EQ(set.site_config,
            (std::vector<std::string>{"/etc/torvex", "/site/b/torvex", "/site/a/torvex"}));
  // The user's own file comes last because the last file read wins.
  EXPECT_EQ(settingsFiles(set),
            (std::vector<std::string>{"/etc/torvex/torvex.conf", "/site/b/torvex/torvex.conf",
                                      "/site/a/torvex/torvex.conf",
                                      "/var/op/config/torvex/torvex.conf"}));

  // A relative XDG variable is ignored as the conventions say.
  const UserFolders relative =
      userFolders(environmentOf({{"HOME", "/home/op"}, {"XDG_STATE_HOME", "state"}}));
  EXPECT_EQ(relative.state, "/home/op/.local/state/torvex");
}

TEST(UserFolders, MakesTheStateFolderForTheUserAloneOrSaysWhyNot) {
  Folder root;
  // Neither a nor a/b exists yet, so the parents have to be made as well.
  const std::string state = (root.path / "a/b/torvex").string();
  makeFolder(state);
  makeFolder(state);  // already there
  struct stat info {};
  // An ASSERT, since the mode checks below mean nothing if stat did not fill in the structure.
  ASSERT_EQ(::stat(state.c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  // The mask drops the file type bits and leaves the permissions: 0700 lets the owner in and
  // nobody else.
  EXPECT_EQ(info.st_mode & 0777, 0700u);

  root.write("file", "x");
  // Two obstacles: a regular file at the very path, and one where a parent folder should be. The
  // check looks for the file's path anywhere in the message, so naming the longer path below it
  // passes too.
  for (const fs::path& blocked : {root.path / "file", root.path / "file/torvex"}) {
    try {
      makeFolder(blocked.string());
      ADD_FAILURE() << blocked << " was made";
    } catch (const FolderError& e) {
      EXPECT_NE(std::string(e.what()).find((root.path / "file").string()), std::string::npos)
          << e.what();
    }
  }
}

TEST(Settings, DefaultsWithoutFilesOrVariables) {
  Folder none;
  // A listed file that does not exist is no error; it simply sets nothing.
  const Settings s = loadSettings({(none.path / "missing.conf").string()}, environmentOf({}));
  EXPECT_EQ(s.printer, "");
  EXPECT_EQ(s.paper, PaperSize::Letter);
  EXPECT_TRUE(s.colour);
  EXPECT_EQ(s.sound, SoundOutput::Speaker);
  EXPECT_EQ(s.drill_text, "");
  EXPECT_EQ(s.plant_name, "");
  EXPECT_EQ(s.record, "");
}

TEST(Settings, SiteThenUserThenEnvironment) {
  Folder f;
  // Blanks around keys and values do not count: "  colour  =  black  " reads the same as
  // "colour=black". Comment lines and empty lines are passed over.
  const std::string site = f.write("site.conf",
                                   "# the site's printer and paper\n"
                                   "printer = device:/dev/usb/lp0\n"
                                   "paper=a4\n"
                                   "  colour  =  black  \n"
                                   "\n"
                                   "plant_name = North Anna Unit 1\n"
                                   "drill_text = SITE DRILL\n");
  // The drill text ends in CR LF, and the value expected below has no carriage return. A comment
  // may also start after a tab.
  const std::string user = f.write("user.conf",
                                   "\t# mine\n"
                                   "printer = forms:/home/op/forms --paper a4\n"
                                   "drill_text = EXERCISE \xE2\x80\x94 THIS IS A DRILL\r\n"
                                   "record = /home/op/records\n"
                                   "sound = off\n");
  // The files are merged by key: printer and drill_text come from the user's file, while paper,
  // colour and plant_name, which it leaves out, stay as the site set them.
  Settings s = loadSettings({site, user}, environmentOf({}));
  EXPECT_EQ(s.printer, "forms:/home/op/forms --paper a4");
  EXPECT_EQ(s.paper, PaperSize::A4);
  EXPECT_FALSE(s.colour);
  EXPECT_EQ(s.plant_name, "North Anna Unit 1");
  EXPECT_EQ(s.drill_text, "EXERCISE \xE2\x80\x94 THIS IS A DRILL");
  EXPECT_EQ(s.record, "/home/op/records");
  EXPECT_EQ(s.sound, SoundOutput::Off);

  // Each variable differs from what the files gave, so one that was ignored would show. Letter and
  // colour are also the defaults, so this proves that a default can be chosen over a file's value.
  s = loadSettings({site, user}, environmentOf({{"TORVEX_PRINTER", "file:/tmp/p.prn"},
                                                {"TORVEX_PAPER", "letter"},
                                                {"TORVEX_COLOUR", "colour"},
                                                {"TORVEX_SOUND", "bell"},
                                                {"TORVEX_DRILL_TEXT", "ENV DRILL"},
                                                {"TORVEX_PLANT_NAME", "ENV PLANT"},
                                                {"TORVEX_RECORD", "/r"}}));
  EXPECT_EQ(s.printer, "file:/tmp/p.prn");
  EXPECT_EQ(s.paper, PaperSize::Letter);
  EXPECT_TRUE(s.colour);
  EXPECT_EQ(s.sound, SoundOutput::Bell);
  EXPECT_EQ(s.drill_text, "ENV DRILL");
  EXPECT_EQ(s.plant_name, "ENV PLANT");
  EXPECT_EQ(s.record, "/r");

  // An empty printer in the user's file is the default again.
  const std::string undo = f.write("undo.conf", "printer =\n");
  // In a file an empty value does override: the site's device is replaced by "". An empty
  // variable, tested next, leaves the file's value standing.
  EXPECT_EQ(loadSettings({site, undo}, environmentOf({})).printer, "");

  // A variable set but empty is as if unset.
  s = loadSettings({site}, environmentOf({{"TORVEX_PRINTER", ""}, {"TORVEX_PAPER", ""}}));
  EXPECT_EQ(s.printer, "device:/dev/usb/lp0");
  EXPECT_EQ(s.paper, PaperSize::A4);
}

TEST(Settings, TheBellOverSshUnlessASettingSaysOtherwise) {
  const std::vector<std::string> none;
  // Either SSH variable is enough by itself to change the default from speaker to bell.
  EXPECT_EQ(loadSettings(none, environmentOf({{"SSH_CONNECTION", "10.0.0.1 5 10.0.0.2 22"}})).sound,
            SoundOutput::Bell);
  EXPECT_EQ(loadSettings(none, environmentOf({{"SSH_TTY", "/dev/pts/3"}})).sound,
            SoundOutput::Bell);
  EXPECT_EQ(loadSettings(none, environmentOf({{"SSH_TTY", ""}})).sound, SoundOutput::Speaker);
  // The chosen value equals the ordinary default, so the loader must tell "speaker asked for" from
  // "nothing asked for"; comparing with the default would wrongly give the bell here.
  EXPECT_EQ(
      loadSettings(none, environmentOf({{"SSH_TTY", "/dev/pts/3"}, {"TORVEX_SOUND", "speaker"}}))
          .sound,
      SoundOutput::Speaker);
}

TEST(Settings, ABadLineIsNamedWithItsFileAndLine) {
  Folder f;
  struct Case {
    const char* text;
    const char* message;  // after "FILE:"
  };
  const Case cases[] = {
      {"printer = file:x\npaper = legal\n", "2: paper: \"legal\" is not one of letter, a4"},
      {"# ok\n\nprinetr = file:x\n", "3: unknown key \"prinetr\""},
      {"PAPR = A4\n", "1: unknown key \"PAPR\""},
      {"colour = blue\n", "1: colour: \"blue\" is not one of colour, black"},
      {"sound = siren\n", "1: sound: \"siren\" is not one of speaker, bell, off"},
      {"sound =\n", "1: sound: \"\" is not one of speaker, bell, off"},
      {"printer file:x\n", "1: not a \"key = value\" line"},
      {"= a4\n", "1: unknown key \"\""},
      {"drill_text = \xFF\xFE\n", "1: drill_text: the value is not UTF-8 text"},
      {"plant_name = \xE2\x80\n", "1: plant_name: the value is not UTF-8 text"},
      {"printer = lpt1\n",
       "1: printer: \"lpt1\" is not a printer destination (file:PATH, device:PATH, "
       "command:PROGRAM ARG... or forms:DIR)"},
      {"printer = file:\n",
       "1: printer: \"file:\" is not a printer destination (file:PATH, device:PATH, "
       "command:PROGRAM ARG... or forms:DIR)"},
      {"printer = printer:/dev/lp0\n",
       "1: printer: \"printer:/dev/lp0\" is not a printer destination (file:PATH, "
       "device:PATH, command:PROGRAM ARG... or forms:DIR)"},
      {"printer_wait = 0\n", "1: printer_wait: \"0\" is not a number of seconds from 0.1 to 3600"},
      {"printer_wait = 5s\n",
       "1: printer_wait: \"5s\" is not a number of seconds from 0.1 to 3600"},
  };
  for (const auto& c : cases) {
    const std::string file = f.write("bad.conf", c.text);
    EXPECT_EQ(loadError({file}), file + ":" + c.message) << c.text;
  }
  // The user's file is named when the site's is good.
  const std::string good = f.write("good.conf", "paper = a4\n");
  const std::string user = f.write("user.conf", "paper = a4\nsound = loud\n");
  EXPECT_EQ(loadError({good, user}), user + ":2: sound: \"loud\" is not one of speaker, bell, off");
}

// Keys, choices and printer destination kinds are taken in any case; what a destination
// names and the texts stay as typed.
TEST(Settings, FixedWordsInAnyCaseTheRestAsTyped) {
  Folder f;
  const std::string file = f.write("caps.conf",
                                   "PAPER = A4\n"
                                   "Colour = BLACK\n"
                                   "SOUND = Off\n"
                                   "PRINTER = FILE:/Home/Op/Printer.PRN\n"
                                   "PLANT_NAME = North Anna\n"
                                   "Drill_Text = Drill\n"
                                   "RECORD = /Home/Op\n");
  const Settings s = loadSettings({file}, environmentOf({}));
  EXPECT_EQ(s.paper, PaperSize::A4);
  EXPECT_FALSE(s.colour);
  EXPECT_EQ(s.sound, SoundOutput::Off);
  // The setting keeps the text as typed, capitals included; the kind is recognised only when
  // printerDestination takes it apart.
  EXPECT_EQ(s.printer, "FILE:/Home/Op/Printer.PRN");
  const PrinterDestination printer = printerDestination(s.printer);
  EXPECT_EQ(printer.kind, PrinterKind::File);
  EXPECT_EQ(printer.what, "/Home/Op/Printer.PRN");
  EXPECT_EQ(s.plant_name, "North Anna");
  EXPECT_EQ(s.drill_text, "Drill");
  EXPECT_EQ(s.record, "/Home/Op");

  const Settings e = loadSettings({}, environmentOf({{"TORVEX_PAPER", "A4"},
                                                     {"TORVEX_SOUND", "BELL"},
                                                     {"TORVEX_PRINTER", "Command:LP -d X"}}));
  EXPECT_EQ(e.paper, PaperSize::A4);
  EXPECT_EQ(e.sound, SoundOutput::Bell);
  // The program keeps its capitals, since file names on Linux differ by case.
  EXPECT_EQ(printerDestination(e.printer).what, "LP -d X");
}

// A UTF-8 byte-order mark before the first key is skipped; a UTF-16 one is refused by name.
TEST(Settings, AByteOrderMarkAtTheStartOfAFile) {
  Folder f;
  const std::string utf8 = f.write("utf8.conf", "\xEF\xBB\xBFpaper = a4\n");
  EXPECT_EQ(loadSettings({utf8}, environmentOf({})).paper, PaperSize::A4);
  // The two byte orders of UTF-16. Only the mark is UTF-16 here and the rest is plain ASCII, so
  // the refusal rests on the first two bytes. The message has no line number because it concerns
  // the whole file.
  for (const char* mark : {"\xFF\xFE", "\xFE\xFF"}) {
    const std::string utf16 = f.write("utf16.conf", std::string(mark) + "paper = a4\n");
    EXPECT_EQ(loadError({utf16}),
              utf16 + ": a UTF-16 byte-order mark: the file must be UTF-8 text");
  }
  // Only at the start: a mark inside a line is part of that line.
  const std::string inside = f.write("inside.conf", "paper = a4\n\xEF\xBB\xBFsound = off\n");
  EXPECT_EQ(loadError({inside}), inside + ":2: unknown key \"\xEF\xBB\xBFsound\"");
}

TEST(Settings, AFileThatCannotBeReadOrAVariableOutOfItsList) {
  Folder f;
  fs::create_directories(f.path / "torvex.conf");  // a folder where the file should be
  const std::string folder = (f.path / "torvex.conf").string();
  // Unlike a missing file, a path that exists but is no regular file stops the load.
  EXPECT_EQ(loadError({folder}), folder + ": cannot be read: it is a folder, not a regular file");

  // With no file or line to point at, the message names the variable instead.
  EXPECT_EQ(loadError({}, {{"TORVEX_SOUND", "loud"}}),
            "environment TORVEX_SOUND: \"loud\" is not one of speaker, bell, off");
  EXPECT_EQ(loadError({}, {{"TORVEX_PAPER", "A5"}}),
            "environment TORVEX_PAPER: \"A5\" is not one of letter, a4");
}

TEST(Settings, ThePrintersTimeLimitInSeconds) {
  const std::vector<std::string> none;
  // Zero can mark "not set" because a typed value must be at least 0.1 seconds.
  EXPECT_EQ(loadSettings(none, environmentOf({})).printer_wait_ms, 0);  // the printer's own
  // Fractions are allowed and the result is in whole milliseconds: 0.5 seconds becomes 500.
  EXPECT_EQ(loadSettings(none, environmentOf({{"TORVEX_PRINTER_WAIT", "0.5"}})).printer_wait_ms,
            500);
  EXPECT_EQ(loadSettings(none, environmentOf({{"TORVEX_PRINTER_WAIT", "30"}})).printer_wait_ms,
            30000);
}

}  // namespace
}  // namespace tx
