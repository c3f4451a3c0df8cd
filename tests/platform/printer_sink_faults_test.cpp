// Faults of the printer destinations as they happen to a running system: a reader that
// leaves, a device that stops taking bytes, a command that never ends, a pipe that nobody
// reads, a regular file named as a device. Each fault reaches the handler within the time
// limit, and once mended the form comes out with no line lost, doubled or torn. Also the
// reasons kept for the end of the run, the waits that an ending signal breaks into, and
// the setting's quoting rule.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "platform/core/faults.h"
#include "platform/terminal/printer_sink.h"
#include "tests/support/files.h"

namespace tx {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kLimitMs = 300;

using test::fileBytes;
using test::ScratchFolder;

// A form as the programs send it, line by line; its third line is longer than a pipe holds.
const std::vector<std::string> kForm = {
    "\r\n",
    "                                                           Date: 06-15-1990\r\n",
    std::string(5000, '=') + "\r\n",
    "     EMERGENCY DIRECTOR\r\n",
    "Wind speed in mph is:  10\r\n",
    "\f",
};

std::string wholeForm() {
  std::string all;
  for (const auto& l : kForm) {
    all += l;
  }
  return all;
}

// The reading end of a named pipe, read by the test between two lines. It can leave (after
// reading what it was sent) and a new reader can come; `got` holds what every reader read.
struct PipeReader {
  explicit PipeReader(std::string fifo) : path(std::move(fifo)) { ::mkfifo(path.c_str(), 0600); }
  ~PipeReader() { leave(); }
  // `small`: the pipe holds 4096 bytes, less than the form's long line.
  void come(bool small = false) {
    fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    if (small) {
      ::fcntl(fd, F_SETPIPE_SZ, 4096);
    }
  }
  void drain() {
    char buf[8192];
    ssize_t n;
    while (fd >= 0 && (n = ::read(fd, buf, sizeof buf)) > 0) {
      got.append(buf, static_cast<std::size_t>(n));
    }
  }
  void leave() {
    drain();
    if (fd >= 0) {
      ::close(fd);
    }
    fd = -1;
  }
  std::string path;
  int fd = -1;
  std::string got;
};

struct Lab {
  ScratchFolder folder;
  PipeReader reader{folder.file("lp0")};
  std::string printed_file = folder.file("printed");
  std::string hang_marker = folder.file("HANG");
};

// A print command that hangs while the marker file is there, else appends its form.
std::string hangingCommand(const Lab& lab) {
  return "command:sh -c 'if [ -e \"$0\" ]; then exec sleep 1000; fi; cat >>\"$1\"' " +
         lab.hang_marker + " " + lab.printed_file;
}

TEST(PrinterFaults, EachFaultReachesTheHandlerAndTheFormComesWholeOnceMended) {
  struct Case {
    const char* what;
    std::function<std::string(Lab&)> setting;  // also readies the destination
    std::size_t fault_at;                      // the line that meets the fault
    std::function<void(Lab&)> break_it;        // just before that line
    std::function<void(Lab&)> mend_it;         // after the fault
    std::function<std::string(Lab&)> printed;  // what came out in the end
  } cases[] = {
      {"a device whose reader leaves",
       [](Lab& l) {
         l.reader.come();
         return "device:" + l.reader.path;
       },
       3, [](Lab& l) { l.reader.leave(); }, [](Lab& l) { l.reader.come(); },
       [](Lab& l) { return l.reader.leave(), l.reader.got; }},
      {"a device that stops taking bytes in the middle of a line",
       [](Lab& l) {
         l.reader.come(true);
         return "device:" + l.reader.path;
       },
       2, [](Lab&) {}, [](Lab& l) { l.reader.drain(); },
       [](Lab& l) { return l.reader.leave(), l.reader.got; }},
      {"a printer file that is a pipe nobody reads", [](Lab& l) { return "file:" + l.reader.path; },
       0, [](Lab&) {}, [](Lab& l) { l.reader.come(); },
       [](Lab& l) { return l.reader.leave(), l.reader.got; }},
      {"a print command that never ends", [](Lab& l) { return hangingCommand(l); },
       kForm.size() - 1, [](Lab& l) { std::ofstream(l.hang_marker) << ""; },
       [](Lab& l) { fs::remove(l.hang_marker); }, [](Lab& l) { return fileBytes(l.printed_file); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Lab lab;
    auto sink = makePrinterSink(c.setting(lab), "/", "/", kLimitMs);
    for (std::size_t i = 0; i < kForm.size(); ++i) {
      if (i == c.fault_at) {
        c.break_it(lab);
        const auto start = Clock::now();
        try {
          sink->write(kForm[i]);
          ADD_FAILURE() << "no fault at line " << i;
        } catch (const RunError& e) {
          EXPECT_EQ(e.code, kDeviceTimeout);
        }
        // Within its limit (and a margin for a slow machine), never for ever.
        EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(kLimitMs + 3000));
        c.mend_it(lab);
      }
      sink->write(kForm[i]);  // the line the handler retries, or the next one
      lab.reader.drain();
    }
    sink.reset();
    EXPECT_EQ(c.printed(lab), wholeForm());
  }
}

TEST(PrinterFaults, ARegularFileIsRefusedAsADeviceNamingTheFileSetting) {
  ScratchFolder folder;
  const std::string path = folder.file("FORMS.PRN");
  std::ofstream(path) << "earlier forms\f";
  try {
    makePrinterSink("device:" + path, "/", "/");
    ADD_FAILURE() << "a regular file was taken as a device";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("use file:" + path), std::string::npos) << e.what();
  }
  EXPECT_EQ(fileBytes(path), "earlier forms\f");
}

// A reader of a device sees one stream from the first line to the last: the device is not
// closed after each line, which a reader would take for the end.
TEST(PrinterFaults, ADeviceStaysOpenForTheRun) {
  ScratchFolder folder;
  PipeReader reader(folder.file("lp0"));
  reader.come();
  auto sink = makePrinterSink("device:" + reader.path, "/", "/", kLimitMs);
  for (const auto& l : kForm) {
    sink->write(l);
    char byte;
    reader.drain();
    // No writer left: read gives 0 (the end) instead of "try again".
    EXPECT_EQ(::read(reader.fd, &byte, 1), -1) << "the device was closed after a line";
  }
  EXPECT_EQ(reader.got, wholeForm());
}

// The way out never runs a command again that has just failed, nor waits on one without
// a limit; and a job with nothing to print (the line end left after a hardcopy's form
// feed) is never sent.
TEST(PrinterFaults, TheEndOfTheRunSendsNoFailedFormAgainAndNoEmptyJob) {
  Lab lab;
  const std::string runs = lab.folder.file("runs");
  const std::string counting =
      "command:sh -c 'echo run >>\"$0\"; if [ -e \"$1\" ]; then exec sleep 1000; fi; cat "
      ">/dev/null' " +
      runs + " " + lab.hang_marker;
  {
    auto sink = makePrinterSink(counting, "/", "/", kLimitMs);
    sink->write("PLUME LOCATION\r\n\f\r\n");  // a hardcopy's closing line after its form feed
  }
  EXPECT_EQ(fileBytes(runs), "run\n");
  {
    std::ofstream(lab.hang_marker) << "";
    auto sink = makePrinterSink(counting, "/", "/", kLimitMs);
    sink->write("HALF A FORM\r\n");
    EXPECT_THROW(sink->write("\f"), RunError);
    const auto start = Clock::now();
    sink.reset();
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(kLimitMs));
  }
  EXPECT_EQ(fileBytes(runs), "run\nrun\n");
}

TEST(PrinterFaults, TheReasonOfEveryFaultIsKept) {
  ScratchFolder folder;
  struct Case {
    const char* what;
    std::string setting;
    std::string reason;
  } cases[] = {
      {"a missing folder", "file:" + folder.file("OFF/PRINTER.PRN"),
       folder.file("OFF/PRINTER.PRN") + ": No such file or directory"},
      {"a full device", "device:/dev/full", "/dev/full: No space left on device"},
      {"a command's last line of standard error",
       "command:sh -c 'cat >/dev/null; echo starting >&2; echo \"lp: no such queue\" >&2; exit 3'",
       "sh ended with status 3: lp: no such queue"},
      {"a command that does not answer", "command:sleep 1000",
       "sleep did not answer in time (0.3 s)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto sink = makePrinterSink(c.setting, "/", "/", kLimitMs);
    EXPECT_THROW(sink->write("LINE\r\n\f"), RunError);
    EXPECT_THROW(sink->write("LINE\r\n\f"), RunError);
    EXPECT_EQ(sink->faultReport(), std::vector<std::string>{c.reason + " (2 times)"});
  }
}

// SIGTERM, SIGHUP and Ctrl+C are heard during every printer wait: the wait leaves by the
// exception of its wake check, and the command it waited on is ended.
TEST(PrinterFaults, AnEndingSignalBreaksIntoAPrinterWait) {
  struct Ended {};
  Lab lab;
  const std::string pid_file = lab.folder.file("pid");
  int wake[2];
  ASSERT_EQ(::pipe(wake), 0);
  auto sink = makePrinterSink("command:sh -c 'echo $$ >\"$0\"; exec sleep 1000' " + pid_file, "/",
                              "/", 60000);
  sink->setWake({wake[0], [] { throw Ended{}; }});
  std::thread signal_arrives([&] {
    while (fileBytes(pid_file).empty()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    [[maybe_unused]] ssize_t n = ::write(wake[1], "x", 1);
  });
  EXPECT_THROW(sink->write("FORM\f"), Ended);
  signal_arrives.join();
  const pid_t command = std::stoi(fileBytes(pid_file));
  EXPECT_EQ(::kill(command, 0), -1) << "the command outlived the wait";
  ::close(wake[0]);
  ::close(wake[1]);
}

TEST(PrinterSettingWords, QuotesAndBackslashesHoldBlanks) {
  struct Case {
    const char* text;
    std::vector<std::string> words;
  } cases[] = {
      {"lp -o raw", {"lp", "-o", "raw"}},
      {"  lp\t-d  office ", {"lp", "-d", "office"}},
      {"\"My Forms\" --paper a4", {"My Forms", "--paper", "a4"}},
      {"'My Forms'", {"My Forms"}},
      {"My\\ Forms", {"My Forms"}},
      {"\"say \\\"hi\\\" \\\\ \\n\"", {"say \"hi\" \\ \\n"}},
      {"'a \"b\" \\c'", {"a \"b\" \\c"}},
      {"pre\"fix ed\"'-x'", {"prefix ed-x"}},
      {"\"\" x", {"", "x"}},
      {"$HOME;date", {"$HOME;date"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(settingWords(c.text), c.words) << c.text;
  }
  for (const char* bad : {"\"My Forms", "'My Forms", "lp\\"}) {
    EXPECT_THROW(settingWords(bad), std::runtime_error) << bad;
  }
}

TEST(PrinterSettingWords, AProgramWithBlanksInItsArgumentsGetsThemWhole) {
  ScratchFolder folder;
  fs::create_directories(folder.path() / "My Forms");
  auto sink = makePrinterSink("command:tee \"" + folder.file("My Forms/out.prn") + "\"", "/", "/");
  sink->write("FORM\r\n\f");
  EXPECT_EQ(fileBytes(folder.file("My Forms/out.prn")), "FORM\r\n\f");
  EXPECT_THROW(makePrinterSink("command:tee \"unclosed", "/", "/"), std::runtime_error);
}

}  // namespace
}  // namespace tx
