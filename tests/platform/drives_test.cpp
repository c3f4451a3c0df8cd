// The drives: program file names with and without "B:", the folders of an installation
// (program files, records of data files, why a file cannot be read) and the headless
// drives, which read the names by the same rules.
#include "platform/core/drives.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/headless.h"

namespace tx {
namespace {

namespace fs = std::filesystem;

// A fresh folder for the current drive, with B beside it.
struct DriveFolders {
  DriveFolders() {
    char pattern[] = "/tmp/drives_test.XXXXXX";
    root = ::mkdtemp(pattern);
    fs::create_directories(root / "A");
    fs::create_directories(root / "B");
  }
  ~DriveFolders() { fs::remove_all(root); }
  FolderDrives drives() const { return FolderDrives(root / "A", root / "B"); }
  fs::path root;
};

TEST(DriveNames, TheDrivePrefixIsReadAndWrittenTheSameWay) {
  struct Case {
    const char* name;
    Drive drive;
    const char* file;
  } cases[] = {{"TX_PROJ", Drive::Current, "TX_PROJ"},
               {"B:TX_PROJ", Drive::B, "TX_PROJ"},
               {"b:TX_PROJ", Drive::Current, "b:TX_PROJ"},
               {"B:", Drive::B, ""},
               {"", Drive::Current, ""}};
  for (const Case& c : cases) {
    const DriveName split = splitDriveName(c.name);
    EXPECT_EQ(split.drive, c.drive) << c.name;
    EXPECT_EQ(split.file, c.file) << c.name;
    EXPECT_EQ(driveName(split.drive, split.file), c.name);
  }
}

TEST(FolderDrives, ProgramFilesAreRegularFilesOnTheirDrive) {
  DriveFolders d;
  std::ofstream(d.root / "A" / "TX_PROJ") << "x";
  std::ofstream(d.root / "B" / "TX_TRACK") << "x";
  fs::create_symlink("TX_PROJ", d.root / "A" / "TX_METEO");
  fs::create_symlink("MISSING", d.root / "A" / "TX_GUIDE");
  fs::create_directories(d.root / "A" / "TX_FIELD");
  std::ofstream(d.root / "SECRET") << "x";
  FolderDrives p = d.drives();
  struct Case {
    const char* name;
    bool exists;
  } cases[] = {{"TX_PROJ", true},         {"TX_METEO", true},  {"TX_GUIDE", false},
               {"TX_FIELD", false},       {"TX_OFFAX", false}, {"B:TX_TRACK", true},
               {"B:TX_PROJ", false},      {"TX_TRACK", false}, {"../SECRET", false},
               {"B:../A/TX_PROJ", false}, {"", false}};
  for (const Case& c : cases) {
    EXPECT_EQ(p.programFileExists(c.name), c.exists) << c.name;
  }
}

TEST(FolderDrives, RecordsOfADataFile) {
  DriveFolders d;
  std::ofstream(d.root / "A" / "DRIVE.TXC")
      << std::string(50, '1') << std::string(50, '2') << "short";
  std::ofstream(d.root / "OUTSIDE") << std::string(100, 'x');
  FolderDrives p = d.drives();
  EXPECT_EQ(p.readRecord("DRIVE.TXC", 50, 1), std::string(50, '1'));
  EXPECT_EQ(p.readRecord("DRIVE.TXC", 50, 2), std::string(50, '2'));
  EXPECT_EQ(p.readRecord("DRIVE.TXC", 50, 3), std::nullopt);  // too short
  EXPECT_EQ(p.readRecord("DRIVE.TXC", 50, 0), std::nullopt);
  EXPECT_EQ(p.readRecord("NONE.TXC", 50, 1), std::nullopt);
  EXPECT_EQ(p.readRecord("../OUTSIDE", 50, 1), std::nullopt);
}

// A data file that cannot be read tells where and why; a named pipe in its place (which
// nothing writes) is no regular file, and does not hold the start up.
TEST(FolderDrives, ADataFileThatCannotBeReadSaysWhereAndWhy) {
  DriveFolders d;
  const std::string in_a = "in " + (d.root / "A").string() + ": ";
  std::ofstream(d.root / "A" / "SHORT.TXC") << "short";
  ::mkfifo((d.root / "A" / "PIPE.TXC").c_str(), 0600);
  fs::create_directories(d.root / "A" / "DIR.TXC");
  FolderDrives p = d.drives();
  struct Case {
    const char* file;
    std::string why;
  } cases[] = {
      {"NONE.TXC", in_a + "no such file or directory"},
      {"PIPE.TXC", in_a + "not a regular file"},
      {"DIR.TXC", in_a + "not a regular file"},
      {"SHORT.TXC", in_a + "its 5 bytes hold no record 1 of 50"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(p.readRecord(c.file, 50, 1), std::nullopt) << c.file;
    EXPECT_EQ(p.whyNotRead(), c.why) << c.file;
  }
  std::ofstream(d.root / "A" / "GOOD.TXC") << std::string(50, 'x');
  EXPECT_TRUE(p.readRecord("GOOD.TXC", 50, 1));
  EXPECT_EQ(p.whyNotRead(), "") << "a record read leaves no reason behind";
}

// The headless drives take the same names: a drive of their own for "B:", and no name that
// is not a plain file name, whatever the sets hold.
TEST(HeadlessDrives, NamesAndRecordsByTheSameRules) {
  HeadlessPlatform p;
  p.drive_a = {"TX_PROJ", "../TX_OUT"};
  p.drive_b = {"TX_TRACK"};
  p.files = {{"DRIVE.TXC", std::string(50, '1') + "short"}};
  Drives& drives = p.drives();
  struct Case {
    const char* name;
    bool exists;
  } cases[] = {{"TX_PROJ", true},    {"B:TX_TRACK", true}, {"TX_TRACK", false},
               {"B:TX_PROJ", false}, {"../TX_OUT", false}, {"", false}};
  for (const Case& c : cases) {
    EXPECT_EQ(drives.programFileExists(c.name), c.exists) << c.name;
  }
  EXPECT_EQ(drives.readRecord("DRIVE.TXC", 50, 1), std::string(50, '1'));
  EXPECT_EQ(drives.readRecord("DRIVE.TXC", 50, 2), std::nullopt);  // too short
  EXPECT_EQ(drives.readRecord("DRIVE.TXC", 50, 0), std::nullopt);
  EXPECT_EQ(drives.readRecord("DRIVE.TXC", 0, 1), std::nullopt);
  EXPECT_EQ(drives.readRecord("NONE.TXC", 50, 1), std::nullopt);
}

}  // namespace
}  // namespace tx
