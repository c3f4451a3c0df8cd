// Every file a run writes, attacked through the file system as another user sharing the
// folder, or a full disk, could attack it: planted links, named pipes, a state folder that
// is not the user's alone, a torn last line, the file-size limit, a full disk and two
// writers racing a torn write. Each attack ends in a refusal with a message naming the
// file, or in a whole output; never a write through a link, a wait, a torn file under its
// own name or a loss that is not said.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "common/output_text.h"
#include "forms/file_io.h"
#include "forms/spool.h"
#include "platform/files/owned_files.h"
#include "platform/settings/settings.h"
#include "platform/settings/user_paths.h"
#include "record/key_log.h"
#include "record/record_file.h"
#include "record/record_reader.h"
#include "record/run_files.h"
#include "record/spool_sheets.h"
#include "record/spool_tables.h"
#include "tests/support/files.h"

namespace tx {
namespace {

namespace fs = std::filesystem;
using record::Json;

constexpr const char* kVictimText = "the operator's own file, which no run may change\n";
constexpr const char* kRunId = "19900615T211500Z-7";
constexpr const char* kForm = "1990-06-15_2115_emergency-director";

// A fresh folder with the victim beside it: a file of the user's own that a planted link
// points at.
fs::path attackFolder(const std::string& name) {
  const fs::path dir = test::freshFolder("tx_record_file_attacks_test", name);
  std::ofstream(dir / "victim") << kVictimText;
  return dir;
}

void plantLink(const fs::path& dir, const std::string& name) {
  fs::create_symlink(dir / "victim", dir / name);
}

void plantPipe(const fs::path& dir, const std::string& name) {
  ASSERT_EQ(::mkfifo((dir / name).c_str(), 0666), 0);
}

// Runs `write` with the file-size limit at `bytes`, as a ulimit -f would set it.
void underFileSizeLimit(rlim_t bytes, const std::function<void()>& write) {
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  small.rlim_cur = bytes;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  write();
  ::setrlimit(RLIMIT_FSIZE, &saved);
}

// The projection entry of the worked example, its Emergency Director form spooled as
// `dir`/kForm.pdf.
Json directorEntry(const fs::path& dir) {
  std::ifstream in(std::string(TX_FIXTURES) + "/forms/record_worked_example.jsonl");
  std::string line;
  std::getline(in, line);
  Json entry = Json::parse(line);
  const fs::path pdf = dir / (std::string(kForm) + ".pdf");
  std::ofstream(pdf) << "%PDF";
  entry["forms"] = Json::array({{{"kind", "emergency-director"}, {"file", pdf.string()}}});
  return entry;
}

std::string tablesSaid(const record::TablesWritten& written) {
  std::string said;
  for (const std::string& why : written.failures) {
    said += why + "\n";
  }
  return said;
}

std::string sheetSaid(const Json& entry) {
  record::SpoolSheets sheets({TXFORMS_EXE});
  sheets.entry(entry);
  return sheets.finish();
}

std::string recordSaid(const fs::path& file, std::string_view line = "{\"id\":\"e\"}") {
  record::RecordFile record(file.string());
  return record.append(line) ? "" : record.firstFailure();
}

// What the run's check at its start says of the record in `dir`, and what an append says.
std::string recordCheckSaid(const fs::path& dir) {
  const fs::path file = dir / "record.jsonl";
  try {
    record::checkRunFiles(file.string());
  } catch (const FileError& e) {
    return std::string(e.what()) + "\n" + recordSaid(file);
  }
  return "taken";
}

// What the state folder `dir`/state, of the user's own with `mode`, says.
std::string stateFolderSaid(const fs::path& dir, mode_t mode) {
  fs::create_directory(dir / "state");
  ::chmod((dir / "state").c_str(), mode);
  try {
    makeFolder((dir / "state").string());
  } catch (const FolderError& e) {
    return e.what();
  }
  return "taken";
}

record::KeyLogHeader header(const fs::path& dir) {
  return {kRunId, 0, "3", "", dir.string(), "v", "c"};
}

// A key log of one key and its end; what it said, and where it was left in `path`.
std::string keyLogSaid(const fs::path& dir, std::string* path = nullptr) {
  record::KeyLog log(dir.string(), header(dir));
  log.key(Key::character('Y'), 5);
  const std::string left = log.finish("status 0", 9, {"x-1"});
  if (path) {
    *path = left;
  }
  return log.failure();
}

std::string spoolSaid(const fs::path& dir, bool retry = false) {
  forms::SpoolOptions options;
  options.folder = dir;
  options.retry = retry;
  try {
    forms::spoolForms("SOMETHING ELSE\r\n\f", options, forms::FormClock{2024, 7, 1, 8, 5});
  } catch (const forms::FormsError& e) {
    return e.what();
  }
  return "";
}

std::string outputFileSaid(const fs::path& file, const std::string& bytes) {
  try {
    forms::OutputFile out(file.string());
    out.write(bytes);
    out.close();
  } catch (const forms::FormsError& e) {
    return e.what();
  }
  return "";
}

// The temporaries left in the folder (hidden files), but a key log kept on purpose.
std::vector<std::string> temporariesIn(const fs::path& dir) {
  std::vector<std::string> left;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (name[0] == '.' && name.find(".keys.partial") == std::string::npos) {
      left.push_back(name);
    }
  }
  return left;
}

std::vector<Json> entriesOf(const fs::path& file, std::vector<std::string>* warnings = nullptr) {
  std::ifstream in(file);
  record::RecordContents read = record::readRecord(in, file.filename().string(), "test");
  if (warnings) {
    *warnings = read.warnings;
  }
  std::vector<Json> entries;
  for (auto& e : read.entries) {
    entries.push_back(e.entry);
  }
  return entries;
}

struct Attack {
  const char* name;
  // Plants what the attack needs in the folder, runs the output, and returns what the
  // system said.
  std::function<std::string(const fs::path& dir)> run;
  // A part of what it must say (naming the file), "" for an output that must be whole.
  std::string said;
  // What must hold of the outputs afterwards.
  std::function<void(const fs::path& dir)> whole;
};

void runAttacks(const std::vector<Attack>& attacks) {
  for (const Attack& a : attacks) {
    SCOPED_TRACE(a.name);
    const fs::path dir = attackFolder(a.name);
    const std::string said = a.run(dir);
    if (a.said.empty()) {
      EXPECT_EQ(said, "");
    } else {
      EXPECT_NE(said.find(a.said), std::string::npos) << "said: " << said;
    }
    EXPECT_EQ(test::fileBytes(dir / "victim"), kVictimText) << "written through a link";
    EXPECT_EQ(temporariesIn(dir), std::vector<std::string>{});
    if (a.whole) {
      a.whole(dir);
    }
  }
}

const std::string kPdfName = std::string(kForm) + ".pdf";
const std::string kCsvName = std::string(kForm) + ".csv";
const std::string kJsonName = std::string(kForm) + ".json";
const std::string kSheetName = std::string(kForm) + "_summary.pdf";

void expectLinkKept(const fs::path& path) {
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(path))) << path << " was replaced";
}

TEST(FileAttacks, EachEndsInARefusalOrAWholeOutput) {
  const std::vector<Attack> attacks = {
      // Planted links, one for every file a run writes.
      {"record-link",
       [](const fs::path& dir) {
         plantLink(dir, "record.jsonl");
         return recordCheckSaid(dir);
       },
       "record.jsonl is a link, not a regular file", nullptr},
      {"key-log-guessed-name-link",
       [](const fs::path& dir) {
         plantLink(dir, std::string(kRunId) + ".keys.partial");
         return keyLogSaid(dir);
       },
       "",
       [](const fs::path& dir) {
         const std::string log = test::fileBytes(dir / (std::string(kRunId) + "-1..1.keys.jsonl"));
         // The key and the end line, each with its digest.
         EXPECT_TRUE(std::regex_search(
             log, std::regex("\\{\"t\":5,\"ch\":\"Y\",\"digest\":\"[0-9a-f]{64}\"\\}\\n"
                             "\\{\"t\":9,\"end\":\"status 0\",\"digest\":"
                             "\"[0-9a-f]{64}\"\\}\\n$")))
             << log;
       }},
      {"key-log-final-name-link",
       [](const fs::path& dir) {
         plantLink(dir, std::string(kRunId) + "-1..1.keys.jsonl");
         std::string left;
         const std::string said = keyLogSaid(dir, &left);
         EXPECT_NE(left.find(".keys.partial"), std::string::npos) << left;
         EXPECT_NE(test::fileBytes(left).find("\"end\":\"status 0\""), std::string::npos);
         return said;
       },
       "1..1.keys.jsonl is taken by another file; the key log is left as ",
       [](const fs::path& dir) {
         expectLinkKept(dir / (std::string(kRunId) + "-1..1.keys.jsonl"));
       }},
      {"spool-form-link",
       [](const fs::path& dir) {
         plantLink(dir, "2024-07-01_0805_form.pdf");
         return spoolSaid(dir);
       },
       "",
       [](const fs::path& dir) {
         expectLinkKept(dir / "2024-07-01_0805_form.pdf");
         EXPECT_EQ(test::fileBytes(dir / "2024-07-01_0805_form-2.pdf").substr(0, 5), "%PDF-");
       }},
      {"spool-retry-link",
       [](const fs::path& dir) {
         plantLink(dir, "2024-07-01_0805_form.pdf");
         return spoolSaid(dir, true);
       },
       "",
       [](const fs::path& dir) {
         expectLinkKept(dir / "2024-07-01_0805_form.pdf");
         EXPECT_EQ(test::fileBytes(dir / "2024-07-01_0805_form-2.pdf").substr(0, 5), "%PDF-");
       }},
      {"table-csv-link",
       [](const fs::path& dir) {
         plantLink(dir, kCsvName);
         return tablesSaid(record::writeSpoolTables(directorEntry(dir)));
       },
       kCsvName + " is taken by a file that is not the user's own",
       [](const fs::path& dir) {
         expectLinkKept(dir / kCsvName);
         EXPECT_EQ(Json::parse(test::fileBytes(dir / kJsonName))["id"], "20261223T170000Z-4242-1");
       }},
      {"table-json-link",
       [](const fs::path& dir) {
         plantLink(dir, kJsonName);
         return tablesSaid(record::writeSpoolTables(directorEntry(dir)));
       },
       kJsonName + " is taken by a file that is not the user's own",
       [](const fs::path& dir) { expectLinkKept(dir / kJsonName); }},
      {"summary-sheet-link",
       [](const fs::path& dir) {
         plantLink(dir, kSheetName);
         return sheetSaid(directorEntry(dir));
       },
       kSheetName + " is taken by a file that is not the user's own",
       [](const fs::path& dir) { expectLinkKept(dir / kSheetName); }},
      {"summary-sheet-old-temporary-link",
       [](const fs::path& dir) {
         plantLink(dir, kSheetName + ".part");
         return sheetSaid(directorEntry(dir));
       },
       "",
       [](const fs::path& dir) {
         EXPECT_EQ(test::fileBytes(dir / kSheetName).substr(0, 5), "%PDF-");
       }},
      // Named pipes where a file should be: refused at once, never waited on.
      {"record-pipe",
       [](const fs::path& dir) {
         plantPipe(dir, "record.jsonl");
         return recordCheckSaid(dir);
       },
       "record.jsonl is a named pipe, not a regular file", nullptr},
      {"key-log-pipe",
       [](const fs::path& dir) {
         plantPipe(dir, std::string(kRunId) + "-1..1.keys.jsonl");
         return keyLogSaid(dir);
       },
       "1..1.keys.jsonl is taken by another file", nullptr},
      {"settings-pipe",
       [](const fs::path& dir) {
         plantPipe(dir, "torvex.conf");
         try {
           loadSettings({(dir / "torvex.conf").string()},
                        [](std::string_view) { return std::nullopt; });
         } catch (const SettingsError& e) {
           return std::string(e.what());
         }
         return std::string("read");
       },
       "torvex.conf: cannot be read: it is a named pipe, not a regular file", nullptr},
      // A state folder someone else can write in.
      {"world-writable-state-folder",
       [](const fs::path& dir) { return stateFolderSaid(dir, 0777); }, "/state is owned by ",
       nullptr},
      {"group-writable-state-folder",
       [](const fs::path& dir) { return stateFolderSaid(dir, 0770); },
       " with mode 0770: it must be the user's alone", nullptr},
      {"state-folder-made-under-an-open-umask",
       [](const fs::path& dir) {
         const mode_t saved = ::umask(0);
         makeFolder((dir / "new" / "state").string());
         ::umask(saved);
         return std::string();
       },
       "",
       [](const fs::path& dir) {
         struct stat info {};
         ASSERT_EQ(::stat((dir / "new" / "state").c_str(), &info), 0);
         EXPECT_EQ(info.st_mode & 07777, 0700u);
       }},
      // A torn last line (a power cut in the middle of an append).
      {"torn-last-line",
       [](const fs::path& dir) {
         std::ofstream(dir / "record.jsonl") << "{\"format\":1,\"id\":\"torn";
         return recordSaid(dir / "record.jsonl", "{\"format\":1,\"id\":\"next\"}");
       },
       "",
       [](const fs::path& dir) {
         std::vector<std::string> warnings;
         const auto entries = entriesOf(dir / "record.jsonl", &warnings);
         ASSERT_EQ(entries.size(), 1u);
         EXPECT_EQ(entries[0]["id"], "next");
         EXPECT_EQ(warnings, std::vector<std::string>{"record.jsonl line 1: not JSON; skipped"});
       }},
      // The file-size limit during every kind of output.
      {"record-size-limit",
       [](const fs::path& dir) {
         std::string said;
         underFileSizeLimit(
             64, [&] { said = recordSaid(dir / "record.jsonl", std::string(200, 'x')); });
         return said + "\n" + recordSaid(dir / "record.jsonl", "{\"format\":1,\"id\":\"next\"}");
       },
       "record.jsonl: File too large",
       [](const fs::path& dir) {
         const auto entries = entriesOf(dir / "record.jsonl");
         ASSERT_EQ(entries.size(), 1u);
         EXPECT_EQ(entries[0]["id"], "next");
       }},
      {"key-log-size-limit",
       [](const fs::path& dir) {
         std::string said;
         underFileSizeLimit(100, [&] { said = keyLogSaid(dir); });
         return said;
       },
       "cannot be written: File too large; the key log is cut short",
       [](const fs::path& dir) {
         EXPECT_FALSE(fs::exists(dir / (std::string(kRunId) + "-1..1.keys.jsonl")));
       }},
      {"spool-form-size-limit",
       [](const fs::path& dir) {
         std::string said;
         underFileSizeLimit(1024, [&] { said = spoolSaid(dir); });
         return said;
       },
       "2024-07-01_0805_form.pdf cannot be written: File too large",
       [](const fs::path& dir) { EXPECT_FALSE(fs::exists(dir / "2024-07-01_0805_form.pdf")); }},
      {"tables-size-limit",
       [](const fs::path& dir) {
         const Json entry = directorEntry(dir);
         std::string said;
         underFileSizeLimit(4096, [&] { said = tablesSaid(record::writeSpoolTables(entry)); });
         return said;
       },
       kJsonName + " cannot be written: File too large",
       [](const fs::path& dir) {
         EXPECT_FALSE(fs::exists(dir / kJsonName));
         EXPECT_NE(test::fileBytes(dir / kCsvName).find("\n10,"), std::string::npos);
       }},
      {"summary-sheet-size-limit",
       [](const fs::path& dir) {
         const Json entry = directorEntry(dir);
         std::string said;
         underFileSizeLimit(1024, [&] { said = sheetSaid(entry); });
         return said;
       },
       kSheetName + " cannot be written: File too large",
       [](const fs::path& dir) { EXPECT_FALSE(fs::exists(dir / kSheetName)); }},
      {"viewer-output-size-limit",
       [](const fs::path& dir) {
         std::ofstream(dir / "forms.pdf") << "the PDF made before";
         std::string said;
         underFileSizeLimit(
             1024, [&] { said = outputFileSaid(dir / "forms.pdf", std::string(4000, 'p')); });
         return said;
       },
       "forms.pdf cannot be written: File too large",
       [](const fs::path& dir) {
         EXPECT_EQ(test::fileBytes(dir / "forms.pdf"), "the PDF made before");
       }},
      {"command-output-size-limit",
       [](const fs::path& dir) {
         bool written = true;
         underFileSizeLimit(1024, [&] {
           written = writeOutput((dir / "shown.json").string(), std::string(4000, 's'));
         });
         return written ? std::string() : std::string("shown.json not written");
       },
       "shown.json not written",
       [](const fs::path& dir) { EXPECT_FALSE(fs::exists(dir / "shown.json")); }},
  };
  runAttacks(attacks);
}

// A small disk of its own, mounted for the test (root only): 64 KB, filled to one page.
class SmallDisk {
 public:
  explicit SmallDisk(const fs::path& at) : at_(at) {
    fs::create_directories(at_);
    mounted_ = ::mount("tmpfs", at_.c_str(), "tmpfs", 0, "size=64k,mode=0700") == 0;
    if (mounted_) {
      std::ofstream(at_ / ".filler") << std::string(60 * 1024, 'f');
    }
  }
  ~SmallDisk() {
    if (mounted_) {
      ::umount(at_.c_str());
    }
  }
  bool mounted() const { return mounted_; }

 private:
  fs::path at_;
  bool mounted_ = false;
};

TEST(FileAttacks, AFullDiskDuringEveryKindOfOutputIsSaidAndLeavesNoTornFile) {
  const fs::path probe = attackFolder("disk-probe") / "disk";
  {
    const SmallDisk disk(probe);
    if (!disk.mounted()) {
      GTEST_SKIP() << "a small disk can be mounted only by root";
    }
  }
  struct DiskCase {
    const char* name;
    std::function<std::string(const fs::path& disk)> run;
    std::string said;
    std::string not_left;  // the file that must not be there torn
  };
  const std::vector<DiskCase> cases = {
      {"record",
       [](const fs::path& d) { return recordSaid(d / "record.jsonl", std::string(8000, 'x')); },
       "No space left on device", ""},
      {"key-log",
       [](const fs::path& d) {
         record::KeyLog log(d.string(), header(d));
         for (int i = 0; i < 400; ++i) {
           log.key(Key::character('Y'), i);
         }
         log.finish("status 0", 999, {});
         return log.failure();
       },
       "No space left on device; the key log is cut short", std::string(kRunId) + ".keys.jsonl"},
      {"spool-form", [](const fs::path& d) { return spoolSaid(d); }, "No space left on device",
       "2024-07-01_0805_form.pdf"},
      {"tables",
       [](const fs::path& d) {
         Json entry = directorEntry(d);
         entry["padding"] = std::string(6000, 'p');  // the JSON beside the form outgrows the disk
         return tablesSaid(record::writeSpoolTables(entry));
       },
       kJsonName + " cannot be written: No space left on device", kJsonName},
      {"summary-sheet", [](const fs::path& d) { return sheetSaid(directorEntry(d)); },
       kSheetName + " cannot be written: No space left on device", kSheetName},
      {"viewer-output",
       [](const fs::path& d) { return outputFileSaid(d / "forms.pdf", std::string(8000, 'p')); },
       "forms.pdf cannot be written: No space left on device", "forms.pdf"},
      {"command-output",
       [](const fs::path& d) {
         return writeOutput((d / "shown.json").string(), std::string(8000, 's'))
                    ? std::string()
                    : std::string("shown.json not written");
       },
       "shown.json not written", "shown.json"},
  };
  for (const DiskCase& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = attackFolder(std::string("disk-") + c.name) / "disk";
    const SmallDisk disk(dir);
    ASSERT_TRUE(disk.mounted());
    const std::string said = c.run(dir);
    EXPECT_NE(said.find(c.said), std::string::npos) << "said: " << said;
    if (!c.not_left.empty()) {
      EXPECT_FALSE(fs::exists(dir / c.not_left));
    }
    std::vector<std::string> left = temporariesIn(dir);
    left.erase(std::remove(left.begin(), left.end(), ".filler"), left.end());
    EXPECT_EQ(left, std::vector<std::string>{});
  }
}

TEST(FileAttacks, AStateFolderOfAnotherUserIsRefusedNamingItsOwnerAndMode) {
  if (::geteuid() != 0) {
    GTEST_SKIP() << "a folder of another user can be made only by root";
  }
  const fs::path state = attackFolder("foreign-state") / "state";
  fs::create_directory(state);
  ASSERT_EQ(::chown(state.c_str(), 65534, 65534), 0);
  ASSERT_EQ(::chmod(state.c_str(), 0700), 0);
  try {
    makeFolder(state.string());
    ADD_FAILURE() << "a foreign state folder was taken";
  } catch (const FolderError& e) {
    EXPECT_NE(std::string(e.what()).find(state.string() + " is owned by nobody with mode 0700"),
              std::string::npos)
        << e.what();
  }
}

// Two writers of one shared record: one whose appends are torn by its file-size limit, one
// whose appends are whole. Every whole entry stays whole and readable: no torn line is cut
// off again (which would cut the other writer's entry), and none swallows the next one.
TEST(FileAttacks, TwoWritersRacingATornWriteLoseNoWholeEntry) {
  const fs::path file = attackFolder("race") / "record.jsonl";
  constexpr int kEntries = 1000;
  const pid_t torn_writer = ::fork();
  ASSERT_GE(torn_writer, 0);
  if (torn_writer == 0) {
    record::RecordFile record(file.string());
    for (int i = 0; i < kEntries; ++i) {
      struct stat info {};
      ::stat(file.c_str(), &info);
      rlimit limit{static_cast<rlim_t>(info.st_size) + 40, RLIM_INFINITY};
      ::setrlimit(RLIMIT_FSIZE, &limit);
      record.append("{\"format\":1,\"id\":\"torn-" + std::to_string(i) + "\",\"pad\":\"" +
                    std::string(100, 't') + "\"}");
    }
    ::_exit(0);
  }
  {
    record::RecordFile record(file.string());
    for (int i = 0; i < kEntries; ++i) {
      ASSERT_TRUE(record.append("{\"format\":1,\"id\":\"whole-" + std::to_string(i) + "\"}"))
          << record.firstFailure();
    }
  }
  int status = 0;
  ASSERT_EQ(::waitpid(torn_writer, &status, 0), torn_writer);
  ASSERT_TRUE(WIFEXITED(status)) << "the torn writer was ended by signal " << WTERMSIG(status);
  std::vector<std::string> whole;
  for (const Json& e : entriesOf(file)) {
    whole.push_back(e["id"].get<std::string>());
  }
  for (int i = 0; i < kEntries; ++i) {
    EXPECT_NE(std::find(whole.begin(), whole.end(), "whole-" + std::to_string(i)), whole.end())
        << "whole-" << i << " was lost";
  }
  EXPECT_EQ(std::count_if(whole.begin(), whole.end(),
                          [](const std::string& id) { return id.rfind("torn-", 0) == 0; }),
            0);
}

// Another process holding the record's lock for ever (stuck, or hostile) never stops the
// run: the entry is written all the same, whole.
TEST(FileAttacks, ALockHeldForEverDoesNotStopTheAppend) {
  const fs::path file = attackFolder("held-lock") / "record.jsonl";
  std::ofstream(file) << "{\"format\":1,\"id\":\"before\"}\n";
  const int holder = ::open(file.c_str(), O_RDONLY);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(::flock(holder, LOCK_EX), 0);
  EXPECT_EQ(recordSaid(file, "{\"format\":1,\"id\":\"after\"}"), "");
  ::close(holder);
  const auto entries = entriesOf(file);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[1]["id"], "after");
}

// New files in a shared folder take their mode from the umask, so that a team's group
// can read and append to them; the state folder's own stay the user's alone.
TEST(FileAttacks, NewFilesTakeTheirModeFromTheUmask) {
  const fs::path dir = attackFolder("umask");
  const mode_t mode = newFileMode();
  auto modeOf = [](const fs::path& p) {
    struct stat info {};
    ::stat(p.c_str(), &info);
    return info.st_mode & 07777;
  };
  EXPECT_EQ(recordSaid(dir / "record.jsonl"), "");
  EXPECT_EQ(modeOf(dir / "record.jsonl"), mode);
  EXPECT_EQ(tablesSaid(record::writeSpoolTables(directorEntry(dir))), "");
  EXPECT_EQ(modeOf(dir / kCsvName), mode);
  EXPECT_EQ(modeOf(dir / kJsonName), mode);
  EXPECT_EQ(spoolSaid(dir), "");
  EXPECT_EQ(modeOf(dir / "2024-07-01_0805_form.pdf"), mode);
  std::string log;
  EXPECT_EQ(keyLogSaid(dir, &log), "");
  EXPECT_EQ(modeOf(log), mode);
}

}  // namespace
}  // namespace tx
