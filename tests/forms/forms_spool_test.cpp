// The spool mode: naming forms by their date, time and title, saving each as a new PDF in
// the folder, and handing it to lp without a shell.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>

#include "common/print_line.h"
#include "forms/escp_stream.h"
#include "forms/form_name.h"
#include "forms/spool.h"
#include "platform/core/cp437.h"
#include "platform/core/headless.h"
#include "tests/forms_run_program.h"
#include "tests/forms_streams.h"
#include "tests/support/files.h"

namespace tx::forms {
namespace {

namespace f = tx::test::forms;
namespace fs = std::filesystem;
using f::runProgram;
using tx::PrintLine;

using test::ScratchFolder;

using test::fileBytes;

// directory_iterator gives names in no set order, so they are sorted by byte and expected lists
// must be written the same way. As '-' comes before '.', "x-2.pdf" stands ahead of "x.pdf".
// Folders are listed as well as files, and a missing folder throws.
std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) {
    names.push_back(e.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// 1 July 2024, 08:05: the clock these tests name forms by.
constexpr FormClock kClock{2024, 7, 1, 8, 5};

// Puts the process on UTC so that a machine's own zone cannot shift what localClock returns. A
// fixture that overrides SetUp has to call this one itself.
class UtcClock : public testing::Test {
 protected:
  void SetUp() override {
    setenv("TZ", "UTC", 1);
    // The C library takes up the changed TZ for certain only after tzset.
    tzset();
  }
};

// Form lines as the printer gets them, each ended with CR LF.
std::string formLines(std::initializer_list<PrintLine> lines) {
  std::string bytes;
  for (const auto& l : lines) {
    bytes += l.bytes() + "\r\n";
  }
  return bytes;
}

// One piece of text and the place it is written at. The text is given as UTF-8 and turned into
// CP437 just before it reaches the screen.
struct ScreenText {
  int row;
  int col;
  const char* utf8;
};

// A screen holding only `texts`, copied to the printer as the system copies a screen, then
// the form feed.
std::string screenCopy(std::initializer_list<ScreenText> texts) {
  // Each call starts from a fresh platform, so `printed` holds this one screen and nothing from an
  // earlier copy.
  HeadlessPlatform p;
  for (const auto& t : texts) {
    p.locate(t.row, t.col);
    p.write(toCp437(t.utf8), false);
  }
  p.printScreen();
  return p.printed + "\f";
}

// The titles of the forms that the programs' streams do not cover.
std::string offCenterlineChildThyroid() {
  return formLines({PrintLine().tab(60).text("Date: 06-16-1990"),
                    PrintLine().tab(60).text("Time: 00:05"),
                    PrintLine().tab(16).doubleWidth().text("         OFF-CENTERLINE"),
                    PrintLine().tab(16).doubleWidth().text("CHILD THYROID INTEGRATED DOSES")}) +
         "\f";
}

// Label and value are written as separate texts with blank columns between them, so the namer has
// to read across the gap. The time is 21:16, a minute later than most of the other forms, and
// shows up as 2116 in the expected name.
std::string areaSurvey() {
  return screenCopy({{2, 2, "Date:"},
                     {2, 9, "06-15-1990"},
                     {2, 65, "Time:"},
                     {2, 72, "21:16"},
                     {4, 21, "FIELD MONITORING GENERAL AREA SURVEY DATA"}});
}

// The title lines end without a form feed, so the screen copy that follows belongs to the same
// form. The title comes from the first part and the time, 22:40, from the second.
std::string elevatedPlume() {
  return formLines({PrintLine().tab(19).doubleWidth().colour(2).text("ELEVATED RELEASE"),
                    PrintLine().tab(20).doubleWidth().text("PLUME LOCATION")}) +
         screenCopy({{16, 50, "Current Time:"}, {16, 65, "22:40"}});
}

// Carries no date, no time and no known title, so each part of its name has to come from a
// fallback: the clock for the stamp and "form" for the title.
std::string untitled() {
  return "SOMETHING ELSE\r\n\f";
}

// Holds the function and not its result, so each stream is built inside the loop as its case is
// reached.
struct NameCase {
  std::string (*stream)();
  const char* file;
};

TEST_F(UtcClock, EachFormIsNamedByItsOwnDateTimeAndTitle) {
  const NameCase cases[] = {
      {f::meteorologicalForm, "1990-06-15_2115_meteorological.pdf"},
      {f::emergencyDirectorForm, "1990-06-15_2115_emergency-director.pdf"},
      {f::isotopicMixCopy, "1990-06-15_2115_isotopic-mix.pdf"},
      {f::fieldAirSampleCopy, "1990-06-15_2115_field-air-sample.pdf"},
      {areaSurvey, "1990-06-15_2116_field-area-survey.pdf"},
      {f::offCenterlineForm, "1990-06-15_2115_off-centerline-whole-body.pdf"},
      {offCenterlineChildThyroid, "1990-06-16_0005_off-centerline-child-thyroid.pdf"},
      // The plume copies carry no date: the machine's date, the display's current time.
      {f::plumeHardcopies, "2024-07-01_1500_plume-location-ground.pdf"},
      {elevatedPlume, "2024-07-01_2240_plume-location-elevated.pdf"},
      {untitled, "2024-07-01_0805_form.pdf"},
  };
  for (const auto& c : cases) {
    // Copy number 1 adds nothing to the name; numbers show from 2 on.
    EXPECT_EQ(formFileName(readPrinterStream(c.stream()), kClock, 1), c.file);
  }
}

TEST_F(UtcClock, TheMachineClockIsItsLocalTime) {
  // 1719792000 is midnight UTC on that day, and the 29100 seconds left are 8 hours and 5 minutes.
  // The untitled form has no date or time of its own, so the stamp shows the clock alone.
  const FormClock clock = localClock(1719821100);  // 1 July 2024, 08:05 UTC
  EXPECT_EQ(formStamp(readPrinterStream(untitled()), clock), "2024-07-01_0805");
}

// Needs no UTC fixture: the operator's text is itself the date and time, and no zone takes part.
TEST(OperatorClock, IsADateAndTimeThatCanBe) {
  struct Case {
    const char* text;
    const char* stamp;  // of a form without date or time; nullptr: refused
  };
  // Seconds must be valid but are dropped without rounding, so 21:15:59 stamps as 2115. The leap
  // day passes in 1992 and is refused in 1991 and also in 1900, a century year not divisible by
  // 400. The later rows hold the layout to exact widths and separators, with nothing missing or
  // trailing.
  const Case cases[] = {
      {"06-15-1990 21:15:59", "1990-06-15_2115"},
      {"02-29-1992 00:00:00", "1992-02-29_0000"},
      {"12-31-2000 23:59:00", "2000-12-31_2359"},
      {"02-29-1991 00:00:00", nullptr},
      {"02-29-1900 00:00:00", nullptr},
      {"04-31-1990 12:00:00", nullptr},
      {"13-01-1990 12:00:00", nullptr},
      {"00-01-1990 12:00:00", nullptr},
      {"06-00-1990 12:00:00", nullptr},
      {"06-15-1990 24:00:00", nullptr},
      {"06-15-1990 21:60:00", nullptr},
      {"06-15-1990 21:15:60", nullptr},
      {"6-15-1990 21:15:00", nullptr},
      {"06/15/1990 21:15:00", nullptr},
      {"06-15-1990T21:15:00", nullptr},
      {"06-15-1990 21:15", nullptr},
      {"06-15-1990 21:15:00 ", nullptr},
      {"06-15-1990 2a:15:00", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    const auto clock = parseOperatorClock(c.text);
    EXPECT_EQ(clock.has_value(), c.stamp != nullptr) << c.text;
    // EXPECT_EQ lets the test run on after a mismatch, so the optional is checked again before it
    // is dereferenced.
    if (clock && c.stamp != nullptr) {
      EXPECT_EQ(formStamp(readPrinterStream(untitled()), *clock), c.stamp) << c.text;
    }
  }
}

TEST_F(UtcClock, LaterCopiesOfANameAreNumbered) {
  const auto stream = readPrinterStream(f::emergencyDirectorForm());
  // The number goes after the title and before the extension.
  EXPECT_EQ(formFileName(stream, kClock, 2), "1990-06-15_2115_emergency-director-2.pdf");
  EXPECT_EQ(formFileName(stream, kClock, 3), "1990-06-15_2115_emergency-director-3.pdf");
}

TEST_F(UtcClock, ADateOrTimeThatIsNotOneIsTakenFromTheClock) {
  // Both labels are there, but the values lack the two-digit month, four-digit year and two-digit
  // hour of the other forms. They are passed over without an error, and the clock supplies both
  // parts.
  const auto stream = readPrinterStream("Date: 6-15-90\r\nTime: 9:15\r\n\f");
  EXPECT_EQ(formStamp(stream, kClock), "2024-07-01_0805");
}

TEST_F(UtcClock, SavesEachFormAsANewPdfInAFolderItMakes) {
  ScratchFolder dir;
  SpoolOptions options;
  // Neither "forms" nor "today" exists yet, so saving has to make both levels.
  options.folder = dir.path() / "forms" / "today";
  // The same form three times under one stamp: the first file has no number, the next two become
  // -2 and -3.
  for (int i = 0; i < 3; ++i) {
    spoolForms(f::emergencyDirectorForm(), options, kClock);
  }
  const auto saved = spoolForms(f::meteorologicalForm(), options, kClock);
  // ASSERT, because the next line takes the address of the first element and an empty result must
  // end the test here.
  ASSERT_EQ(saved.size(), 1u);
  const auto met = &saved[0];
  EXPECT_EQ(*met, options.folder / "1990-06-15_2115_meteorological.pdf");
  EXPECT_EQ(
      namesIn(options.folder),
      (std::vector<std::string>{
          "1990-06-15_2115_emergency-director-2.pdf", "1990-06-15_2115_emergency-director-3.pdf",
          "1990-06-15_2115_emergency-director.pdf", "1990-06-15_2115_meteorological.pdf"}));
  EXPECT_EQ(fileBytes(*met).substr(0, 5), "%PDF-");
  const auto info = runProgram({"pdfinfo", met->string()});
  EXPECT_NE(info.out.find("Pages:           1"), std::string::npos) << info.out;
}

TEST_F(UtcClock, ABlankFormLeavesNoFile) {
  ScratchFolder dir;
  SpoolOptions options;
  options.folder = dir.path();
  // The last stream has printer codes and blanks but nothing that leaves a mark. In "\x1br1" the
  // hex escape ends at 'r', which is no hex digit; a code letter from a to f would be swallowed
  // into the escape.
  const char* const blanks[] = {"", "\r\n", "\r\n\f", "\f\f\f", "  \r\n\x1b@\x1br1 \r\n\f\r\n"};
  for (const char* blank : blanks) {
    EXPECT_TRUE(spoolForms(blank, options, kClock).empty()) << blank;
  }
  // The streams share one folder, so a single look at the end covers them all.
  EXPECT_TRUE(namesIn(dir.path()).empty());
}

// The meteorological form with one more line, so that its PDF can be told from the first.
std::string meteorologicalFormSentAgain() {
  std::string form = f::meteorologicalForm();
  // Inserted ahead of the last byte, taken to be the form feed, so the extra line stays on the
  // same page. The form must not be empty, or size() - 1 would wrap round.
  form.insert(form.size() - 1, "SENT AGAIN\r\n");
  return form;
}

// The final "-" makes pdftotext write to standard output. It ends each page with a form feed,
// which lets a caller count sheets in the text.
std::string pdfText(const fs::path& pdf) {
  return runProgram({"pdftotext", "-layout", pdf.string(), "-"}).out;
}

TEST_F(UtcClock, ARetryReplacesTheNewestFileOfItsName) {
  ScratchFolder dir;
  SpoolOptions options;
  options.folder = dir.path();
  // Two ordinary saves leave the unnumbered file and -2, so the retries below have an older file
  // they must leave alone.
  spoolForms(f::meteorologicalForm(), options, kClock);
  spoolForms(f::meteorologicalForm(), options, kClock);
  options.retry = true;
  // Repeated so that a retry is seen to replace -2 each time and never to go on to -3.
  for (int attempt = 0; attempt < 3; ++attempt) {
    EXPECT_EQ(spoolForms(meteorologicalFormSentAgain(), options, kClock),
              std::vector<fs::path>{dir.path() / "1990-06-15_2115_meteorological-2.pdf"});
  }
  EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"1990-06-15_2115_meteorological-2.pdf",
                                                           "1990-06-15_2115_meteorological.pdf"}))
      << "no half-written file is left beside them";
  // The names alone cannot tell which file was rewritten; the added line must be in -2 and absent
  // from the first.
  EXPECT_NE(pdfText(dir.path() / "1990-06-15_2115_meteorological-2.pdf").find("SENT AGAIN"),
            std::string::npos);
  EXPECT_EQ(pdfText(dir.path() / "1990-06-15_2115_meteorological.pdf").find("SENT AGAIN"),
            std::string::npos);
}

TEST_F(UtcClock, ARetryOfAFormNotSavedBeforeSavesItAsNew) {
  ScratchFolder dir;
  SpoolOptions options;
  options.folder = dir.path();
  options.retry = true;
  spoolForms(f::emergencyDirectorForm(), options, kClock);
  // With no earlier file to replace, the retry takes the plain, unnumbered name.
  EXPECT_EQ(namesIn(dir.path()),
            std::vector<std::string>{"1990-06-15_2115_emergency-director.pdf"});
}

TEST_F(UtcClock, AFolderThatCannotBeMadeIsSaid) {
  ScratchFolder dir;
  // The temporary stream closes at the end of the statement, so the file is on disk before the
  // spool runs. A plain file in the place of a parent folder stops the folder being made whatever
  // the user's rights are.
  std::ofstream(dir.path() / "plain-file") << "x";
  SpoolOptions options;
  options.folder = dir.path() / "plain-file" / "forms";
  EXPECT_THROW(spoolForms(f::meteorologicalForm(), options, kClock), FormsError);
}

// An lp of the test's own on the PATH: it keeps its arguments and standard input, says
// what the real one says, and exits with $FAKE_LP_EXIT.
class FakeLp : public UtcClock {
 protected:
  void SetUp() override {
    // The override replaces the base SetUp, so it is called by hand to keep the UTC zone.
    UtcClock::SetUp();
    fs::create_directories(bin_.path());
    const auto lp = bin_.path() / "lp";
    // Arguments are logged one to a line, so a split or joined argument can be seen. "args" and
    // "stdin" are overwritten by each run and show the last one; "jobs" is appended to, with a
    // mark after each run, and so keeps count and order.
    std::ofstream(lp) << "#!/bin/sh\n"
                         "printf '%s\\n' \"$@\" > \"$FAKE_LP_LOG/args\"\n"
                         "cat > \"$FAKE_LP_LOG/stdin\"\n"
                         "cat \"$FAKE_LP_LOG/stdin\" >> \"$FAKE_LP_LOG/jobs\"\n"
                         "echo '<end of job>' >> \"$FAKE_LP_LOG/jobs\"\n"
                         "echo 'request id is fake-1 (1 file(s))'\n"
                         "exit \"${FAKE_LP_EXIT:-0}\"\n";
    fs::permissions(lp, fs::perms::owner_all);
    // Copied into a string, because the pointer from getenv need not stay valid once setenv
    // changes PATH.
    old_path_ = getenv("PATH");
    // Put in front of the old PATH, so this lp is found first while sh, cat and the PDF tools can
    // still be found.
    setenv("PATH", (bin_.path().string() + ":" + old_path_).c_str(), 1);
    setenv("FAKE_LP_LOG", log_.path().c_str(), 1);
    unsetenv("FAKE_LP_EXIT");
  }
  void TearDown() override {
    setenv("PATH", old_path_.c_str(), 1);
    unsetenv("FAKE_LP_LOG");
    unsetenv("FAKE_LP_EXIT");
  }
  std::string lpArgs() const { return fileBytes(log_.path() / "args"); }
  std::string lpInput() const { return fileBytes(log_.path() / "stdin"); }
  std::string lpJobs() const { return fileBytes(log_.path() / "jobs"); }

  // Kept apart so that a listing of spool_ shows what the spool wrote, without the script or its
  // logs.
  ScratchFolder bin_, log_, spool_;
  std::string old_path_;
};

TEST_F(FakeLp, HandsThePdfToLpByItsPath) {
  SpoolOptions options;
  options.folder = spool_.path();
  options.queue = QueueHandOff::Pdf;
  const auto pdf = spoolForms(f::meteorologicalForm(), options, kClock);
  ASSERT_EQ(pdf.size(), 1u);
  // A single line means a single argument: the absolute path, with no queue option as no queue is
  // named.
  EXPECT_EQ(lpArgs(), fs::absolute(pdf[0]).string() + "\n");
  EXPECT_EQ(lpInput(), "");
}

TEST_F(FakeLp, HandsTheRawBytesToTheNamedQueue) {
  SpoolOptions options;
  options.folder = spool_.path();
  options.queue = QueueHandOff::RawBytes;
  options.queue_name = "dot-matrix; rm -rf /";  // a name, never a command
  spoolForms(f::emergencyDirectorForm(), options, kClock);
  // Four lines for four arguments. The name with its semicolon and blanks fills one line, where a
  // shell would have split it.
  EXPECT_EQ(lpArgs(), "-d\ndot-matrix; rm -rf /\n-o\nraw\n");
  EXPECT_EQ(lpInput(), f::emergencyDirectorForm());
}

TEST_F(FakeLp, EachFormOfAStreamIsAJobOfItsOwn) {
  SpoolOptions options;
  options.folder = spool_.path();
  options.queue = QueueHandOff::RawBytes;
  const std::string blank_job = "\r\n\f";
  // The blank page between the forms and the loose line end after the last form feed must both
  // pass without starting lp.
  spoolForms(f::meteorologicalForm() + blank_job + f::emergencyDirectorForm() + "\r\n", options,
             kClock);
  EXPECT_EQ(lpJobs(), f::meteorologicalForm() + "<end of job>\n" + f::emergencyDirectorForm() +
                          "<end of job>\n")
      << "a page with nothing on it is no job";
}

TEST_F(FakeLp, ALpThatFailsIsSaidAndThePdfStays) {
  setenv("FAKE_LP_EXIT", "1", 1);
  SpoolOptions options;
  options.folder = spool_.path();
  options.queue = QueueHandOff::Pdf;
  EXPECT_THROW(spoolForms(f::meteorologicalForm(), options, kClock), FormsError);
  // The PDF is there although the call threw, so the file is saved before lp is tried, and a
  // failed hand-off does not undo it.
  EXPECT_EQ(namesIn(spool_.path()), std::vector<std::string>{"1990-06-15_2115_meteorological.pdf"});
}

TEST_F(FakeLp, NoLpAtAllIsSaid) {
  // Replaces the whole PATH, so that neither the test's lp nor one installed on the machine is
  // found. TearDown puts the old value back.
  setenv("PATH", "/nonexistent", 1);
  SpoolOptions options;
  options.folder = spool_.path();
  options.queue = QueueHandOff::RawBytes;
  // Caught by hand because the wording is checked too; ADD_FAILURE covers the case where nothing
  // is thrown.
  try {
    spoolForms(f::meteorologicalForm(), options, kClock);
    ADD_FAILURE() << "no error";
  } catch (const FormsError& e) {
    EXPECT_NE(std::string(e.what()).find("lp cannot be started"), std::string::npos);
  }
}

TEST_F(FakeLp, TheSpoolCommandTakesOneFormOnStandardInputAndSaysNothing) {
  // No --clock is given: this form carries its own date and time, so the name is the same on
  // whatever day the test runs.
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
  // pdfinfo adds the paper's name after the page size when it knows the size, which shows that
  // --paper reached the PDF.
  EXPECT_NE(info.out.find("(A4)"), std::string::npos);
}

TEST_F(FakeLp, TheSpoolCommandFailsWhenLpDoes) {
  setenv("FAKE_LP_EXIT", "3", 1);
  const auto run =
      runProgram({TXFORMS_EXE, "--spool", spool_.path().string(), "--lp"}, f::meteorologicalForm());
  // lp's own status, 3, is not passed on; the command answers 1.
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "txforms: lp did not take the form\n");
}

TEST_F(FakeLp, AnOldPrinterFileIsSplitIntoOneFilePerForm) {
  // The extra line end and form feeds between the forms stand for blank pages, which must give no
  // file. The meteorological form comes twice, so its second copy is numbered.
  const std::string printer_file = f::meteorologicalForm() + f::emergencyDirectorForm() +
                                   f::plumeHardcopies() + "\r\n" + f::offCenterlineForm() + "\f\f" +
                                   f::meteorologicalForm();
  const auto run =
      runProgram({TXFORMS_EXE, "--spool", spool_.path().string(), "--clock", "06-15-1990 21:40:00"},
                 printer_file);
  EXPECT_EQ(run.status, 0) << run.err;
  // Listed in sorted order, because the names gathered from here are compared with namesIn. The
  // plume form takes its date from --clock but keeps its displayed time, hence 1500 and not 2140.
  const std::vector<std::pair<std::string, std::string>> forms = {
      {"1990-06-15_1500_plume-location-ground.pdf", "PLUME"},
      {"1990-06-15_2115_emergency-director.pdf", "CALCULATION"},
      {"1990-06-15_2115_meteorological-2.pdf", "METEOROLOGICAL"},
      {"1990-06-15_2115_meteorological.pdf", "METEOROLOGICAL"},
      {"1990-06-15_2115_off-centerline-whole-body.pdf", "WHOLE"},
  };
  std::vector<std::string> names;
  for (const auto& [name, title] : forms) {
    names.push_back(name);
    const std::string text = pdfText(spool_.path() / name);
    EXPECT_NE(text.find(title), std::string::npos) << name << "\n" << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 1) << name << ": one sheet";
  }
  EXPECT_EQ(namesIn(spool_.path()), names);
}

TEST_F(FakeLp, TheCheckSaysWhetherTheSpoolCanWorkAndWritesNothing) {
  std::ofstream(spool_.path() / "plain-file") << "x";
  // Neither level exists, so a check that made the folder would show up in the listing at the end.
  const std::string folder = (spool_.path() / "new" / "forms").string();
  const std::string under_file = (spool_.path() / "plain-file" / "forms").string();
  struct Case {
    std::vector<std::string> options;
    bool lp_on_path;
    int status;
    const char* said;  // the start of standard error
  };
  // Options come before and after --check, as their order must not matter. A missing lp is an
  // error only when a hand-off to lp is asked for, so the two rows without one pass with lp off
  // the PATH. Refusals exit with 2, unlike the 1 of an lp that fails.
  const Case cases[] = {
      {{"--spool", folder, "--check"}, true, 0, ""},
      {{"--spool", folder, "--lp", "--paper", "a4", "--check"}, true, 0, ""},
      {{"--check", "--spool", folder, "--retry", "--clock", "06-15-1990 21:15:00"}, false, 0, ""},
      {{"--spool", spool_.path().string(), "--check"}, false, 0, ""},
      {{"--spool", folder, "--paper", "A5", "--check"}, true, 2, "txforms: unknown paper A5"},
      {{"--spool", folder, "--clock", "06-15-1990", "--check"}, true, 2, "txforms: the clock"},
      {{"--spool", folder, "--lpp", "--check"}, true, 2, "txforms: unexpected argument --lpp"},
      {{"--spool", folder, "--lp-raw", "--check"}, false, 2, "txforms: lp cannot be started"},
      {{"--spool", under_file, "--check"}, true, 2, "txforms: the folder "},
      {{"--check"}, true, 2, "txforms: --lp, --lp-raw, --queue, --clock, --retry and --check go"},
  };
  for (const auto& c : cases) {
    // The joined string is a temporary that lives until the end of the full statement, so its
    // c_str() is still valid while setenv copies it.
    setenv("PATH", c.lp_on_path ? (bin_.path().string() + ":" + old_path_).c_str() : "/nonexistent",
           1);
    std::vector<std::string> args = {TXFORMS_EXE};
    args.insert(args.end(), c.options.begin(), c.options.end());
    // A real form is sent even though only a check is asked for, so that a command which went on
    // to spool it would leave a file.
    const auto run = runProgram(args, f::meteorologicalForm());
    EXPECT_EQ(run.status, c.status) << run.err;
    // Only as much of standard error as `said` is long is compared, so paths and later wording may
    // vary.
    EXPECT_EQ(run.err.substr(0, std::string(c.said).size()), c.said) << run.err;
    EXPECT_EQ(run.out, "");
  }
  EXPECT_EQ(namesIn(spool_.path()), std::vector<std::string>{"plain-file"})
      << "neither a folder nor a form is written";
  EXPECT_FALSE(fs::exists(log_.path() / "args")) << "lp is not run";
}

TEST_F(FakeLp, AFolderUnderAFileIsSaidAsSuch) {
  std::ofstream(spool_.path() / "plain-file") << "x";
  const auto run = runProgram(
      {TXFORMS_EXE, "--spool", (spool_.path() / "plain-file" / "forms").string(), "--check"});
  EXPECT_EQ(run.status, 2);
  // The message has to name the part of the path that is in the way, "plain-file", and not the
  // "forms" asked for beneath it.
  EXPECT_NE(run.err.find((spool_.path() / "plain-file").string() + " is not a folder"),
            std::string::npos)
      << run.err;
}

TEST_F(FakeLp, TheOperatorsClockNamesTheFormsThatCarryNoDate) {
  const std::string clock = "06-15-1990 21:17:04";
  // One stream lacks only the date, one lacks both date and time, and one has both. They become
  // 1990-06-15_1500, 1990-06-15_2117 with the seconds dropped, and 1990-06-15_2115 untouched by
  // the clock.
  for (const auto& stream : {f::plumeHardcopies(), untitled(), f::meteorologicalForm()}) {
    const auto run =
        runProgram({TXFORMS_EXE, "--spool", spool_.path().string(), "--clock", clock}, stream);
    EXPECT_EQ(run.status, 0) << run.err;
  }
  EXPECT_EQ(
      namesIn(spool_.path()),
      (std::vector<std::string>{"1990-06-15_1500_plume-location-ground.pdf",
                                "1990-06-15_2115_meteorological.pdf", "1990-06-15_2117_form.pdf"}));
}

TEST_F(FakeLp, ARetryAfterAFailingLpReplacesItsOwnAttempt) {
  setenv("FAKE_LP_EXIT", "1", 1);
  std::vector<std::string> args = {TXFORMS_EXE, "--spool", spool_.path().string(), "--lp"};
  // The failed run still leaves its PDF, which is what the retries have to find and replace.
  EXPECT_EQ(runProgram(args, f::meteorologicalForm()).status, 1);
  args.push_back("--retry");
  EXPECT_EQ(runProgram(args, f::meteorologicalForm()).status, 1);
  // The test's lp now exits with 0 again, so the third run, still with --retry, can succeed.
  unsetenv("FAKE_LP_EXIT");
  EXPECT_EQ(runProgram(args, f::meteorologicalForm()).status, 0);
  // Three runs leave one unnumbered file; without --retry the later ones would have been saved as
  // -2 and -3.
  EXPECT_EQ(namesIn(spool_.path()), std::vector<std::string>{"1990-06-15_2115_meteorological.pdf"});
  EXPECT_EQ(lpArgs(),
            fs::absolute(spool_.path() / "1990-06-15_2115_meteorological.pdf").string() + "\n");
}

}  // namespace
}  // namespace tx::forms
