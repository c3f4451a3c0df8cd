// The spool mode: naming forms by their date, time and title, saving each as a new PDF in
// the folder, and handing it to lp without a shell.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "forms/escp_stream.h"
#include "forms/form_name.h"
#include "forms/spool.h"
#include "tests/fixtures/forms/form_streams.h"
#include "tests/fixtures/forms/run_program.h"

namespace tx::forms {
namespace {

namespace f = tx::test::forms;
namespace fs = std::filesystem;
using f::runProgram;
using tx::PrintLine;

// A folder of its own for one test, made at construction and removed with all it holds at
// destruction, so also when an ASSERT leaves the test early.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "forms-spool-XXXXXX").string();
    // mkdtemp writes the folder's name over the X's, so it needs a buffer it may change.
    path_ = mkdtemp(pattern.data());
  }
  ~TempDir() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // The empty braces are the end-of-stream iterator. A file that is missing reads as an empty
  // string, just as an empty file does.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) {
    names.push_back(e.path().filename().string());
  }
  // A directory is listed in no fixed order. Sorted by bytes, "-" comes before ".", so
  // "director-2.pdf" stands ahead of "director.pdf" in the expected lists.
  std::sort(names.begin(), names.end());
  return names;
}

// 1 July 2024, 08:05 UTC: the machine clock of these tests.
constexpr std::time_t kClock = 1719821100;

// Sets the time zone to UTC, so that local times worked out from kClock are the same on every
// machine: 08:05 on 1 July 2024.
class UtcClock : public testing::Test {
 protected:
  void SetUp() override {
    setenv("TZ", "UTC", 1);
    tzset();
  }
};

// The title is spread over two double-width lines, and the time is just after midnight, so the
// name must keep its leading zeros: "0005".
std::string offCenterlineChildThyroid() {
  f::Form form;
  form.line(PrintLine().tab(60).text("Date: 06-16-1990"));
  form.line(PrintLine().tab(60).text("Time: 00:05"));
  form.line(PrintLine().tab(16).doubleWidth().text("         OFF-CENTERLINE"));
  form.line(PrintLine().tab(16).doubleWidth().text("CHILD THYROID INTEGRATED DOSES"));
  return form.formFeed().bytes();
}

// Label and value are separate texts on one row: "Date:" fills columns 2 to 6 and its value starts
// at 9, so two blanks lie between them where the line-printed forms have one.
std::string areaSurvey() {
  return f::screenCopy({{2, 2, "Date:"},
                        {2, 9, "06-15-1990"},
                        {2, 65, "Time:"},
                        {2, 72, "21:16"},
                        {4, 21, "FIELD MONITORING GENERAL AREA SURVEY DATA"}});
}

// Two title lines followed by a screen copy with a "Current Time:" but no date, so the file name
// takes its date from the clock and its time from the form.
std::string elevatedPlume() {
  f::Form form;
  form.line(PrintLine().tab(19).doubleWidth().colour(2).text("ELEVATED RELEASE"));
  form.line(PrintLine().tab(20).doubleWidth().text("PLUME LOCATION"));
  form.raw(f::screenCopy({{16, 50, "Current Time:"}, {16, 65, "22:40"}}));
  return form.bytes();
}

// NameCase holds a plain function without arguments, so a form made from a screen needs a small
// wrapper like this.
std::string isotopicMix() {
  return f::screenCopy(f::isotopicMixScreen());
}
std::string fieldAirSample() {
  return f::screenCopy(f::fieldAirSampleScreen());
}
// Has no date, no time and no known title, so every part of its name is a fallback.
std::string untitled() {
  return "SOMETHING ELSE\r\n\f";
}

struct NameCase {
  std::string (*stream)();
  const char* file;
};

TEST_F(UtcClock, EachFormIsNamedByItsOwnDateTimeAndTitle) {
  const NameCase cases[] = {
      {f::meteorologicalForm, "1990-06-15_2115_meteorological.pdf"},
      {f::emergencyDirectorForm, "1990-06-15_2115_emergency-director.pdf"},
      {isotopicMix, "1990-06-15_2115_isotopic-mix.pdf"},
      {fieldAirSample, "1990-06-15_2115_field-air-sample.pdf"},
      {areaSurvey, "1990-06-15_2116_field-area-survey.pdf"},
      {f::offCenterlineForm, "1990-06-15_2115_off-centerline-whole-body.pdf"},
      {offCenterlineChildThyroid, "1990-06-16_0005_off-centerline-child-thyroid.pdf"},
      // The plume copies carry no date: the machine's date, the display's current time.
      {f::plumeHardcopies, "2024-07-01_1500_plume-location-ground.pdf"},
      {elevatedPlume, "2024-07-01_2240_plume-location-elevated.pdf"},
      {untitled, "2024-07-01_0805_form.pdf"},
  };
  for (const auto& c : cases) {
    // The date is turned round and the time loses its colon: "06-15-1990" and "21:16" give
    // "1990-06-15_2116". Date and time fall back to the clock separately. The last argument is the
    // copy number, and copy 1 gets no suffix.
    EXPECT_EQ(formFileName(readPrinterStream(c.stream()), kClock, 1), c.file);
  }
}

TEST_F(UtcClock, LaterCopiesOfANameAreNumbered) {
  const auto stream = readPrinterStream(f::emergencyDirectorForm());
  EXPECT_EQ(formFileName(stream, kClock, 2), "1990-06-15_2115_emergency-director-2.pdf");
  EXPECT_EQ(formFileName(stream, kClock, 3), "1990-06-15_2115_emergency-director-3.pdf");
}

TEST_F(UtcClock, ADateOrTimeThatIsNotOneIsTakenFromTheClock) {
  // Neither text has the full width of the other forms' dates and times, such as "06-15-1990" and
  // "21:15", so both are passed over and not guessed at.
  const auto stream = readPrinterStream("Date: 6-15-90\r\nTime: 9:15\r\n\f");
  EXPECT_EQ(formStamp(stream, kClock), "2024-07-01_0805");
}

TEST_F(UtcClock, SavesEachFormAsANewPdfInAFolderItMakes) {
  TempDir dir;
  SpoolOptions options;
  // Neither of the two folder levels exists yet; spoolForm has to make both.
  options.folder = dir.path() / "forms" / "today";
  for (int i = 0; i < 3; ++i) {
    // The same form at the same clock time asks for the same name three times, so the second and
    // third must be numbered and must not replace the first.
    spoolForm(f::emergencyDirectorForm(), options, kClock);
  }
  const auto met = spoolForm(f::meteorologicalForm(), options, kClock);
  ASSERT_TRUE(met);
  EXPECT_EQ(*met, options.folder / "1990-06-15_2115_meteorological.pdf");
  EXPECT_EQ(
      namesIn(options.folder),
      (std::vector<std::string>{
          "1990-06-15_2115_emergency-director-2.pdf", "1990-06-15_2115_emergency-director-3.pdf",
          "1990-06-15_2115_emergency-director.pdf", "1990-06-15_2115_meteorological.pdf"}));
  EXPECT_EQ(readFile(*met).substr(0, 5), "%PDF-");
  // Has a separate program, pdfinfo, read the file, which shows more than the five header bytes
  // do.
  const auto info = runProgram({"pdfinfo", met->string()});
  EXPECT_NE(info.out.find("Pages:           1"), std::string::npos) << info.out;
}

TEST_F(UtcClock, ABlankFormLeavesNoFile) {
  TempDir dir;
  SpoolOptions options;
  options.folder = dir.path();
  // A line end moves the paper but prints nothing, so it counts as blank just as no bytes at all
  // do, and the result is empty.
  EXPECT_FALSE(spoolForm("\r\n", options, kClock));
  EXPECT_FALSE(spoolForm("", options, kClock));
  EXPECT_TRUE(namesIn(dir.path()).empty());
}

TEST_F(UtcClock, AFolderThatCannotBeMadeIsSaid) {
  TempDir dir;
  std::ofstream(dir.path() / "plain-file") << "x";
  SpoolOptions options;
  // A plain file stands where a parent folder is needed, so making the folder fails whatever
  // rights the user running the tests has.
  options.folder = dir.path() / "plain-file" / "forms";
  EXPECT_THROW(spoolForm(f::meteorologicalForm(), options, kClock), FormsError);
}

// An lp of the test's own on the PATH: it keeps its arguments and standard input, says
// what the real one says, and exits with $FAKE_LP_EXIT.
class FakeLp : public UtcClock {
 protected:
  void SetUp() override {
    UtcClock::SetUp();
    fs::create_directories(bin_.path());
    const auto lp = bin_.path() / "lp";
    // Each argument goes on a line of its own, so one that holds blanks can still be told from
    // several. The stream is a temporary, closed at the end of this statement, so the script is
    // complete before anything runs it.
    std::ofstream(lp) << "#!/bin/sh\n"
                         "printf '%s\\n' \"$@\" > \"$FAKE_LP_LOG/args\"\n"
                         "cat > \"$FAKE_LP_LOG/stdin\"\n"
                         "echo 'request id is fake-1 (1 file(s))'\n"
                         "exit \"${FAKE_LP_EXIT:-0}\"\n";
    // Without the execute permission the script could not be started as a command.
    fs::permissions(lp, fs::perms::owner_all);
    // Kept as a copy, because the setenv that follows may make the pointer from getenv invalid.
    old_path_ = getenv("PATH");
    // The test's folder comes first, so its lp is found before a real one. The old folders stay
    // because the script needs cat and the tests need pdfinfo.
    setenv("PATH", (bin_.path().string() + ":" + old_path_).c_str(), 1);
    setenv("FAKE_LP_LOG", log_.path().c_str(), 1);
    // A value left in the environment would otherwise decide the exit status; unset, the script
    // exits with 0.
    unsetenv("FAKE_LP_EXIT");
  }
  // The environment belongs to the whole process, so the PATH is put back for the tests that
  // follow, also after NoLpAtAllIsSaid has replaced it.
  void TearDown() override {
    setenv("PATH", old_path_.c_str(), 1);
    unsetenv("FAKE_LP_LOG");
    unsetenv("FAKE_LP_EXIT");
  }
  std::string lpArgs() const { return readFile(log_.path() / "args"); }
  std::string lpInput() const { return readFile(log_.path() / "stdin"); }

  // Three folders, for the script, for what it records and for the PDFs, so that a listing of
  // spool_ shows nothing but saved forms.
  TempDir bin_, log_, spool_;
  std::string old_path_;
};

TEST_F(FakeLp, HandsThePdfToLpByItsPath) {
  SpoolOptions options;
  options.folder = spool_.path();
  options.queue = QueueHandOff::Pdf;
  const auto pdf = spoolForm(f::meteorologicalForm(), options, kClock);
  ASSERT_TRUE(pdf);
  // The path is the only argument: with no queue name set there is no "-d", and nothing goes to
  // standard input.
  EXPECT_EQ(lpArgs(), fs::absolute(*pdf).string() + "\n");
  EXPECT_EQ(lpInput(), "");
}

TEST_F(FakeLp, HandsTheRawBytesToTheNamedQueue) {
  SpoolOptions options;
  options.folder = spool_.path();
  options.queue = QueueHandOff::RawBytes;
  options.queue_name = "dot-matrix; rm -rf /";  // a name, never a command
  spoolForm(f::emergencyDirectorForm(), options, kClock);
  // Four arguments in all. The queue name arrives whole on one line, where a shell would have
  // split it at the blanks and the semicolon.
  EXPECT_EQ(lpArgs(), "-d\ndot-matrix; rm -rf /\n-o\nraw\n");
  EXPECT_EQ(lpInput(), f::emergencyDirectorForm());
}

TEST_F(FakeLp, ALpThatFailsIsSaidAndThePdfStays) {
  setenv("FAKE_LP_EXIT", "1", 1);
  SpoolOptions options;
  options.folder = spool_.path();
  options.queue = QueueHandOff::Pdf;
  EXPECT_THROW(spoolForm(f::meteorologicalForm(), options, kClock), FormsError);
  // The PDF is saved before lp is started, so the form is still there after the exception.
  EXPECT_EQ(namesIn(spool_.path()), std::vector<std::string>{"1990-06-15_2115_meteorological.pdf"});
}

TEST_F(FakeLp, NoLpAtAllIsSaid) {
  setenv("PATH", "/nonexistent", 1);
  SpoolOptions options;
  options.folder = spool_.path();
  options.queue = QueueHandOff::RawBytes;
  // EXPECT_THROW would check only the type; the catch also looks for the reason in the message.
  try {
    spoolForm(f::meteorologicalForm(), options, kClock);
    ADD_FAILURE() << "no error";
  } catch (const FormsError& e) {
    EXPECT_NE(std::string(e.what()).find("lp cannot be started"), std::string::npos);
  }
}

TEST_F(FakeLp, TheSpoolCommandTakesOneFormOnStandardInputAndSaysNothing) {
  // The program runs by the real clock and not by kClock, so this needs a form that carries its
  // own date and time for the file name to be known beforehand.
  const auto run = runProgram({TXFORMS_EXE, "--spool", spool_.path().string(), "--lp-raw",
                               "--queue", "forms", "--paper", "a4"},
                              f::meteorologicalForm());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "") << "lp's own report stays off the operator's screen";
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(namesIn(spool_.path()), std::vector<std::string>{"1990-06-15_2115_meteorological.pdf"});
  EXPECT_EQ(lpArgs(), "-d\nforms\n-o\nraw\n");
  EXPECT_EQ(lpInput(), f::meteorologicalForm());
  const auto info =
      runProgram({"pdfinfo", (spool_.path() / "1990-06-15_2115_meteorological.pdf").string()});
  EXPECT_NE(info.out.find("(A4)"), std::string::npos);
}

TEST_F(FakeLp, TheSpoolCommandFailsWhenLpDoes) {
  setenv("FAKE_LP_EXIT", "3", 1);
  const auto run =
      runProgram({TXFORMS_EXE, "--spool", spool_.path().string(), "--lp"}, f::meteorologicalForm());
  // The status of lp is not passed on: its 3 becomes the program's own 1, with the reason on
  // standard error.
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "txforms: lp did not take the form\n");
}

}  // namespace
}  // namespace tx::forms
