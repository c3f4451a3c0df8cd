// The "forms:" printer destination: the form viewer beside the programs saves each form
// the system prints as a PDF of its own.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "platform/core/faults.h"
#include "platform/terminal/printer_sink.h"
#include "tests/forms_run_program.h"
#include "tests/forms_streams.h"

namespace tx {
namespace {

namespace f = tx::test::forms;
namespace fs = std::filesystem;

// A current drive with the form viewer on it, as the build lays it out, and the user's
// folder where a run writes.
class Drive : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "forms-drive-XXXXXX").string();
    drive_ = mkdtemp(pattern.data());
    fs::create_symlink(TXFORMS_EXE, drive_ / "txforms");
    pattern = (fs::temp_directory_path() / "forms-state-XXXXXX").string();
    state_ = mkdtemp(pattern.data());
  }
  void TearDown() override {
    fs::remove_all(drive_);
    fs::remove_all(state_);
  }

  std::vector<std::string> saved(const fs::path& folder) const {
    std::vector<std::string> names;
    if (fs::exists(folder)) {
      for (const auto& e : fs::directory_iterator(folder)) {
        names.push_back(e.path().filename().string());
      }
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  // Sends a stream as the programs do: line by line, the form feed on its own.
  static void printLines(PrinterSink& sink, const std::string& stream) {
    std::size_t at = 0;
    while (at < stream.size()) {
      std::size_t end = stream.find_first_of("\n\f", at);
      end = end == std::string::npos ? stream.size() : end + 1;
      sink.write(std::string_view(stream).substr(at, end - at));
      at = end;
    }
  }

  fs::path drive_;
  fs::path state_;
};

TEST_F(Drive, EachFormBecomesAPdfInTheFolderAmongTheUsersFiles) {
  auto sink = makePrinterSink("forms:FORMS --paper a4", drive_.string(), state_.string());
  printLines(*sink, f::meteorologicalForm());
  printLines(*sink, f::emergencyDirectorForm());
  EXPECT_EQ(saved(drive_), (std::vector<std::string>{"txforms"}));
  EXPECT_EQ(saved(state_ / "FORMS"),
            (std::vector<std::string>{"1990-06-15_2115_emergency-director.pdf",
                                      "1990-06-15_2115_meteorological.pdf"}));
  const auto info = f::runProgram(
      {"pdfinfo", (state_ / "FORMS" / "1990-06-15_2115_emergency-director.pdf").string()});
  EXPECT_NE(info.out.find("Pages:           1"), std::string::npos) << info.out;
  EXPECT_NE(info.out.find("(A4)"), std::string::npos) << info.out;
}

TEST_F(Drive, TheLineAfterTheLastFormFeedLeavesNoFile) {
  const fs::path folder = drive_ / "absolute";
  {
    auto sink = makePrinterSink("forms:" + folder.string(), drive_.string(), drive_.string());
    printLines(*sink, f::plumeHardcopies());
  }  // the end of the run hands over the CR LF after the form feed
  // The plume copies carry no date: the machine's, and the display's current time.
  const auto names = saved(folder);
  ASSERT_EQ(names.size(), 1u);
  EXPECT_TRUE(names[0].ends_with("_1500_plume-location-ground.pdf")) << names[0];
}

TEST_F(Drive, AMissingViewerIsAPrinterThatDoesNotAnswer) {
  // Not there at start: the setting is refused, naming the viewer.
  fs::rename(drive_ / "txforms", drive_ / "txforms.away");
  try {
    makePrinterSink("forms:FORMS", drive_.string(), state_.string());
    ADD_FAILURE() << "a missing viewer was taken";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("txforms is not there"), std::string::npos) << e.what();
  }
  // Gone after start: the printer does not answer.
  fs::rename(drive_ / "txforms.away", drive_ / "txforms");
  auto sink = makePrinterSink("forms:FORMS", drive_.string(), state_.string());
  fs::remove(drive_ / "txforms");
  sink->write("Date: 06-15-1990\r\n");
  try {
    sink->write("\f");
    ADD_FAILURE() << "no fault";
  } catch (const RunError& e) {
    EXPECT_EQ(e.code, kDeviceTimeout);
  }
}

// The viewer's options are checked at start, before the operator has typed a form.
TEST_F(Drive, OptionsTheViewerRefusesStopTheStartWithItsMessage) {
  try {
    makePrinterSink("forms:FORMS --paper A5", drive_.string(), state_.string());
    ADD_FAILURE() << "a bad option was taken";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("A5"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(fs::exists(state_ / "FORMS")) << "the check wrote into the folder";
}

TEST_F(Drive, AFolderWithABlankIsQuoted) {
  for (const char* folder : {"\"My Forms\"", "'My Forms'", "My\\ Forms"}) {
    SCOPED_TRACE(folder);
    auto sink = makePrinterSink(std::string("forms:") + folder + " --paper a4", drive_.string(),
                                state_.string());
    printLines(*sink, f::meteorologicalForm());
    EXPECT_EQ(saved(state_ / "My Forms"),
              std::vector<std::string>{"1990-06-15_2115_meteorological.pdf"});
    fs::remove_all(state_ / "My Forms");
  }
}

// A form without a date of its own (a plume display copy, which shows the display's time)
// takes its date from the operator's clock, like the forms printed beside it, never the
// machine's.
TEST_F(Drive, AnUndatedFormIsNamedFromTheOperatorsClock) {
  {
    auto sink = makePrinterSink("forms:FORMS", drive_.string(), state_.string());
    sink->setClock([] { return std::string("06-14-1990 21:17:30"); });
    printLines(*sink, f::plumeHardcopies());
  }
  EXPECT_EQ(saved(state_ / "FORMS"),
            std::vector<std::string>{"1990-06-14_1500_plume-location-ground.pdf"});
}

// lp fails: the PDF stays and the printer does not answer. Each retry replaces its own
// attempt, so that one form leaves one PDF however often it is tried.
TEST_F(Drive, RetriesAfterAFailingLpLeaveOnePdf) {
  const fs::path bin = drive_ / "bin";
  fs::create_directories(bin);
  const fs::path lp = bin / "lp";
  std::ofstream(lp) << "#!/bin/sh\ncat >/dev/null\n[ -e \"" << (drive_ / "LP-DOWN").string()
                    << "\" ] && exit 1\nexit 0\n";
  fs::permissions(lp, fs::perms::owner_all);
  const std::string path_before = std::getenv("PATH");
  setenv("PATH", (bin.string() + ":" + path_before).c_str(), 1);
  std::ofstream(drive_ / "LP-DOWN") << "";

  auto sink = makePrinterSink("forms:FORMS --lp", drive_.string(), state_.string());
  const std::string form = f::meteorologicalForm();
  const std::size_t form_feed = form.rfind('\f');
  sink->write(form.substr(0, form_feed));
  for (int attempt = 0; attempt < 3; ++attempt) {
    EXPECT_THROW(sink->write("\f"), RunError);
  }
  fs::remove(drive_ / "LP-DOWN");
  sink->write("\f");
  // A second form of the same name after that is a form of its own.
  printLines(*sink, f::meteorologicalForm());
  setenv("PATH", path_before.c_str(), 1);
  EXPECT_EQ(saved(state_ / "FORMS"),
            (std::vector<std::string>{"1990-06-15_2115_meteorological-2.pdf",
                                      "1990-06-15_2115_meteorological.pdf"}));
}

TEST_F(Drive, AFormsSettingNeedsAFolder) {
  EXPECT_THROW(makePrinterSink("forms:", drive_.string(), drive_.string()), std::runtime_error);
}

}  // namespace
}  // namespace tx
