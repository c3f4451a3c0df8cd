// The printer destinations: files, devices and print commands, their faults, and that a
// line retried after a fault reaches the paper exactly once.
#include "platform/terminal/printer_sink.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>

#include "platform/core/faults.h"
#include "platform/settings/printer_destination.h"
#include "tests/support/files.h"

namespace tx {
namespace {

namespace fs = std::filesystem;

using test::fileBytes;
using test::ScratchFolder;

// The error code a write ends with (0: it went through).
int faultOf(PrinterSink& sink, std::string_view bytes) {
  try {
    sink.write(bytes);
    return 0;
  } catch (const RunError& e) {
    return e.code;
  }
}

TEST(PrinterFile, AppendsInTheUsersFolderByDefaultAndNeverOnTheDrive) {
  ScratchFolder drive;
  ScratchFolder state;
  std::ofstream(state.file("PRINTER.PRN")) << "earlier form\f";
  auto sink = makePrinterSink("", drive.path().string(), state.path().string());
  sink->write("Date: 06-15-1990\r\n");
  sink->write("\f");
  EXPECT_EQ(fileBytes(state.file("PRINTER.PRN")), "earlier form\fDate: 06-15-1990\r\n\f");

  auto named = makePrinterSink("file:FORMS/ED.PRN", drive.path().string(), state.path().string());
  fs::create_directories(state.path() / "FORMS");
  named->write(
      "\x1br\x01"
      "1.99E-02\r\n");
  EXPECT_EQ(fileBytes(state.file("FORMS/ED.PRN")),
            "\x1br\x01"
            "1.99E-02\r\n");
  EXPECT_TRUE(fs::is_empty(drive.path()));
}

TEST(PrinterFile, AMissingFolderIsAPrinterThatDoesNotAnswerUntilItIsThere) {
  ScratchFolder drive;
  auto sink = makePrinterSink("file:" + drive.file("OFF/PRINTER.PRN"), "/elsewhere", "/elsewhere");
  EXPECT_EQ(faultOf(*sink, "LINE 1\r\n"), kDeviceTimeout);
  fs::create_directories(drive.path() / "OFF");
  EXPECT_EQ(faultOf(*sink, "LINE 1\r\n"), 0);
  EXPECT_EQ(fileBytes(drive.file("OFF/PRINTER.PRN")), "LINE 1\r\n");
}

TEST(PrinterFile, AFullDestinationIsOutOfPaper) {
  for (const char* setting : {"file:/dev/full", "device:/dev/full"}) {
    auto sink = makePrinterSink(setting, "/", "/");
    EXPECT_EQ(faultOf(*sink, "LINE\r\n"), kOutOfPaper) << setting;
  }
}

// A file that fills up in the middle of a line: the part that got in is taken back, so
// that the retry after "paper" was added writes the line once.
TEST(PrinterFile, ALineCutShortIsTakenBackAndTheRetryWritesItOnce) {
  ScratchFolder drive;
  const std::string path = drive.file("PRINTER.PRN");
  std::ofstream(path) << std::string(90, 'x');
  auto sink = makePrinterSink("file:PRINTER.PRN", drive.path().string(), drive.path().string());

  // The file-size signal keeps its default action (ending the process): the sink itself
  // must turn the limit into an out-of-paper fault.
  rlimit before{};
  ::getrlimit(RLIMIT_FSIZE, &before);
  rlimit small = before;
  small.rlim_cur = 100;
  ::setrlimit(RLIMIT_FSIZE, &small);
  const int fault = faultOf(*sink, "THIS LINE DOES NOT FIT ON THE PAPER\r\n");
  const auto size_after_fault = fs::file_size(path);
  ::setrlimit(RLIMIT_FSIZE, &before);

  EXPECT_EQ(fault, kOutOfPaper);
  EXPECT_EQ(size_after_fault, 90u);
  EXPECT_EQ(faultOf(*sink, "THIS LINE DOES NOT FIT ON THE PAPER\r\n"), 0);
  EXPECT_EQ(fileBytes(path), std::string(90, 'x') + "THIS LINE DOES NOT FIT ON THE PAPER\r\n");
}

TEST(PrinterDevice, WritesToTheDeviceAndTimesOutWhenItIsNotThere) {
  auto null_device = makePrinterSink("device:/dev/null", "/", "/");
  EXPECT_EQ(faultOf(*null_device, "LINE\r\n"), 0);
  auto missing = makePrinterSink("device:/dev/no-such-printer", "/", "/");
  EXPECT_EQ(faultOf(*missing, "LINE\r\n"), kDeviceTimeout);

  // A device is never created: the setting names one that must exist.
  ScratchFolder drive;
  auto not_created = makePrinterSink("device:" + drive.file("lp0"), "/", "/");
  EXPECT_EQ(faultOf(*not_created, "LINE\r\n"), kDeviceTimeout);
  EXPECT_FALSE(fs::exists(drive.file("lp0")));
}

TEST(PrinterCommand, EachFormGoesToTheCommandAtItsFormFeed) {
  ScratchFolder drive;
  const std::string out = drive.file("printed");
  auto sink = makePrinterSink("command:tee -a " + out, "/", "/");
  sink->write("     EMERGENCY DIRECTOR\r\n");
  sink->write("Date: 06-15-1990\r\n");
  EXPECT_FALSE(fs::exists(out)) << "the command runs only for a whole form";
  sink->write("\f");
  EXPECT_EQ(fileBytes(out), "     EMERGENCY DIRECTOR\r\nDate: 06-15-1990\r\n\f");
  sink->write("SECOND FORM\r\n");
  sink->write("\f");
  EXPECT_EQ(fileBytes(out), "     EMERGENCY DIRECTOR\r\nDate: 06-15-1990\r\n\fSECOND FORM\r\n\f");
}

TEST(PrinterCommand, AFailedCommandIsATimeOutAndTheRetrySendsTheFormOnce) {
  ScratchFolder drive;
  const std::string out = drive.file("LATER/printed");
  auto sink = makePrinterSink("command:tee -a " + out, "/", "/");
  sink->write("LINE 1\r\n");
  EXPECT_EQ(faultOf(*sink, "\f"), kDeviceTimeout);  // tee cannot open its file: status 1
  fs::create_directories(drive.path() / "LATER");
  EXPECT_EQ(faultOf(*sink, "\f"), 0);
  EXPECT_EQ(fileBytes(out), "LINE 1\r\n\f");
}

TEST(PrinterCommand, NoShellStandsBetween) {
  ScratchFolder drive;
  // A shell would expand the variable and run the second command.
  auto sink = makePrinterSink("command:tee " + drive.file("$HOME;date"), "/", "/");
  sink->write("X\f");
  EXPECT_EQ(fileBytes(drive.file("$HOME;date")), "X\f");
}

TEST(PrinterCommand, AMissingProgramOrOneThatStopsReadingIsATimeOut) {
  // Not there at start: the setting is refused, naming the program.
  try {
    makePrinterSink("command:no-such-print-program-here -o raw", "/", "/");
    ADD_FAILURE() << "a missing program was taken";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("no-such-print-program-here is not there"),
              std::string::npos)
        << e.what();
  }
  // Gone after start: the printer does not answer.
  ScratchFolder drive;
  const std::string program = drive.file("print-it");
  std::ofstream(program) << "#!/bin/sh\ncat >/dev/null\n";
  fs::permissions(program, fs::perms::owner_all);
  auto missing = makePrinterSink("command:" + program, "/", "/");
  fs::remove(program);
  EXPECT_EQ(faultOf(*missing, "FORM\f"), kDeviceTimeout);
  // `true` ends without reading: a big form meets a closed pipe, and the system lives on.
  auto deaf = makePrinterSink("command:true", "/", "/");
  EXPECT_EQ(faultOf(*deaf, std::string(1 << 20, 'x') + "\f"), kDeviceTimeout);
}

TEST(PrinterCommand, AFormCutShortByTheEndOfTheRunIsStillHandedOver) {
  ScratchFolder drive;
  const std::string out = drive.file("printed");
  {
    auto sink = makePrinterSink("command:tee " + out, "/", "/");
    sink->write("HALF A FORM\r\n");
  }
  EXPECT_EQ(fileBytes(out), "HALF A FORM\r\n");
}

TEST(PrinterSetting, UnknownFormsAreRefusedAtStartUp) {
  for (const char* setting :
       {"lpt1", "PRINTER.PRN", "file:", "device:", "command:", "command:  ", "ftp:host/queue"}) {
    EXPECT_THROW(makePrinterSink(setting, "/", "/"), std::runtime_error) << setting;
  }
  // The refusal says why, and which forms there are.
  struct Case {
    const char* setting;
    const char* why;
  } cases[] = {{"lpt1", "no destination kind"},     {"ftp:host/queue", "unknown destination kind"},
               {"file:", "no file named"},          {"device: ", "no device named"},
               {"command:\t ", "no command named"}, {"forms:", "no folder named"}};
  for (const Case& c : cases) {
    try {
      makePrinterSink(c.setting, "/", "/");
      ADD_FAILURE() << c.setting << " was taken";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(e.what(), "printer setting \"" + std::string(c.setting) + "\": " + c.why +
                              " (use file:PATH, device:PATH, command:PROGRAM ARG... or forms:DIR)");
    }
  }
}

TEST(PrinterSetting, KindAndWhatItNames) {
  struct Case {
    const char* setting;
    PrinterKind kind;
    const char* what;
  } cases[] = {{"", PrinterKind::File, "PRINTER.PRN"},
               {"file:My Forms.prn", PrinterKind::File, "My Forms.prn"},
               {"device:/dev/usb/lp0", PrinterKind::Device, "/dev/usb/lp0"},
               {"command:lp -o raw", PrinterKind::Command, "lp -o raw"},
               {"forms:PDF --paper a4", PrinterKind::Forms, "PDF --paper a4"}};
  for (const Case& c : cases) {
    const PrinterDestination d = printerDestination(c.setting);
    EXPECT_EQ(d.kind, c.kind) << c.setting;
    EXPECT_EQ(d.what, c.what) << c.setting;
  }
}

}  // namespace
}  // namespace tx
