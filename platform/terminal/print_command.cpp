// Running a print command for one form.
#include "platform/terminal/print_command.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>

extern char** environ;

namespace tx {
namespace {

// How much of a command's standard error is kept: its last line is the reason.
constexpr std::size_t kKeptErrorBytes = 4096;
// The most standard output kept of a command whose output is asked for.
constexpr std::size_t kMostOutputBytes = std::size_t{64} << 20;
// A command asked to end (SIGTERM) at its time limit gets this long before it is killed.
constexpr int kEndGraceMs = 300;
// How often the wait looks whether the command has ended.
constexpr int kExitCheckMs = 20;

bool executableFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         ::access(path.c_str(), X_OK) == 0;
}

void setNonBlocking(int fd) {
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
}

// The child side between fork and exec: only async-signal-safe calls. The command gets a
// process group of its own (so that its time limit ends whatever it started, and the
// keyboard's signals reach only the system), dies with the system, and starts with every
// signal at its default.
[[noreturn]] void execCommand(const char* program, char* const* argv, int input_fd, int output_fd,
                              int error_fd, int exec_error_fd, pid_t parent) {
  ::setpgid(0, 0);
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (::getppid() != parent) {
    ::_exit(127);  // the system ended before the line above
  }
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  for (int sig = 1; sig < NSIG; ++sig) {
    ::sigaction(sig, &default_action, nullptr);
  }
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  ::dup2(input_fd, STDIN_FILENO);
  ::dup2(output_fd >= 0 ? output_fd : ::open("/dev/null", O_WRONLY), STDOUT_FILENO);
  ::dup2(error_fd, STDERR_FILENO);
  ::execve(program, argv, environ);
  const int error = errno;
  [[maybe_unused]] ssize_t n = ::write(exec_error_fd, &error, sizeof error);
  ::_exit(127);
}

// A started command. Ending the object ends the command's process group and waits for it,
// so that no command outlives the wait that started it, also when a signal leaves.
class RunningCommand {
 public:
  explicit RunningCommand(pid_t pid) : pid_(pid) {}
  ~RunningCommand() {
    if (!ended_) {
      ::kill(-pid_, SIGKILL);
      int status = 0;
      while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
      }
    }
  }
  RunningCommand(const RunningCommand&) = delete;
  RunningCommand& operator=(const RunningCommand&) = delete;

  // Whether it has ended (its status then in `status`).
  bool ended() {
    if (!ended_ && ::waitpid(pid_, &status_, WNOHANG) == pid_) {
      ended_ = true;
    }
    return ended_;
  }
  int status() const { return status_; }
  // Asks it to end, then ends it.
  void stop() {
    ::kill(-pid_, SIGTERM);
    for (int waited_ms = 0; waited_ms < kEndGraceMs && !ended(); waited_ms += 10) {
      ::usleep(10000);
    }
    if (!ended()) {
      ::kill(-pid_, SIGKILL);
    }
  }

 private:
  pid_t pid_;
  bool ended_ = false;
  int status_ = 0;
};

// The last line with something on it, without its line end.
std::string lastLine(const std::string& text) {
  std::size_t end = text.find_last_not_of("\r\n \t");
  if (end == std::string::npos) {
    return {};
  }
  std::size_t start = text.find_last_of('\n', end);
  start = start == std::string::npos ? 0 : start + 1;
  return text.substr(start, end + 1 - start);
}

// Reads what `end` has ready into `kept`, closing it at its end of file. Past `most` bytes
// the oldest go (`keep_last`) or the rest is refused (`overflowed` is set).
void readReady(std::string& kept, FileDescriptor& end, std::size_t most, bool keep_last,
               bool& overflowed) {
  char buf[4096];
  for (;;) {
    ssize_t n = ::read(end.get(), buf, sizeof buf);
    if (n > 0) {
      kept.append(buf, static_cast<std::size_t>(n));
      if (kept.size() > most) {
        if (keep_last) {
          kept.erase(0, kept.size() - most);
        } else {
          overflowed = true;
          end.reset();
          return;
        }
      }
      continue;
    }
    if (n == 0) {
      end.reset();
    }
    return;
  }
}

// The pipes between the system and one command: its standard input, its standard output
// (only when it is kept), its standard error, and the report of an exec that failed.
struct CommandPipes {
  FileDescriptor input_read, input_write;
  FileDescriptor output_read, output_write;
  FileDescriptor error_read, error_write;
  FileDescriptor exec_read, exec_write;
};

bool openPipe(FileDescriptor& read_end, FileDescriptor& write_end) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    return false;
  }
  read_end.reset(fds[0]);
  write_end.reset(fds[1]);
  return true;
}

bool openPipes(CommandPipes& p, bool keep_output) {
  return openPipe(p.input_read, p.input_write) &&
         (!keep_output || openPipe(p.output_read, p.output_write)) &&
         openPipe(p.error_read, p.error_write) && openPipe(p.exec_read, p.exec_write);
}

// What the wait for a command saw of it.
struct CommandTalk {
  std::size_t sent = 0;  // bytes of the input it took
  int write_error = 0;   // why it took no more, 0 when it took them all or had not
  std::string error_text;
  bool output_overflowed = false;
};

// Hands the command its input and keeps its output (when `output`) and standard error until
// it ends. False when it was still running at the limit (it is then ended).
bool talkUntilEnded(RunningCommand& running, CommandPipes& p, std::string_view input, int limit_ms,
                    const PrinterWake& wake, std::string* output, CommandTalk& talk) {
  setNonBlocking(p.input_write.get());
  setNonBlocking(p.error_read.get());
  if (p.output_read.open()) {
    setNonBlocking(p.output_read.get());
  }
  using namespace std::chrono;
  const auto end = steady_clock::now() + milliseconds(limit_ms);
  while (!running.ended()) {
    if (p.input_write.open() && talk.sent == input.size()) {
      p.input_write.reset();  // the end of the form
    }
    const auto left_ms = duration_cast<milliseconds>(end - steady_clock::now()).count();
    if (left_ms <= 0) {
      running.stop();
      return false;
    }
    pollfd fds[4] = {{p.input_write.get(), POLLOUT, 0},
                     {p.error_read.get(), POLLIN, 0},
                     {wake.wake_fd, POLLIN, 0},
                     {p.output_read.get(), POLLIN, 0}};
    const int ready = ::poll(fds, 4, static_cast<int>(std::min<long long>(left_ms, kExitCheckMs)));
    if (ready <= 0) {
      continue;
    }
    if ((fds[2].revents & POLLIN) && wake.check) {
      wake.check();
    }
    if (fds[0].revents != 0) {
      ssize_t n = ::write(p.input_write.get(), input.data() + talk.sent, input.size() - talk.sent);
      if (n > 0) {
        talk.sent += static_cast<std::size_t>(n);
      } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
        talk.write_error = errno;
        p.input_write.reset();
      }
    }
    if (fds[1].revents != 0) {
      readReady(talk.error_text, p.error_read, kKeptErrorBytes, true, talk.output_overflowed);
    }
    if (fds[3].revents != 0 && output != nullptr) {
      readReady(*output, p.output_read, kMostOutputBytes, false, talk.output_overflowed);
    }
  }
  bool unused = false;
  if (p.error_read.open()) {
    readReady(talk.error_text, p.error_read, kKeptErrorBytes, true, unused);
  }
  if (p.output_read.open() && output != nullptr) {
    readReady(*output, p.output_read, kMostOutputBytes, false, talk.output_overflowed);
  }
  return true;
}

// Why a command that ended did not do its job, "" when it took the whole input and ended
// with status 0.
std::string endingReason(const std::string& name, int status, const CommandTalk& talk,
                         std::size_t input_size) {
  const std::string said = lastLine(talk.error_text);
  const std::string because = said.empty() ? "" : ": " + said;
  if (WIFSIGNALED(status)) {
    return name + " was ended by signal " + std::to_string(WTERMSIG(status)) + because;
  }
  if (WEXITSTATUS(status) != 0) {
    return name + " ended with status " + std::to_string(WEXITSTATUS(status)) + because;
  }
  if (talk.write_error != 0 || talk.sent < input_size) {
    return name + " did not read the whole form" + because;
  }
  if (talk.output_overflowed) {
    return name + " gave more than " + std::to_string(kMostOutputBytes >> 20) + " MB";
  }
  return {};
}

}  // namespace

std::optional<std::string> findProgram(const std::string& name) {
  if (name.empty()) {
    return std::nullopt;
  }
  if (name.find('/') != std::string::npos) {
    return executableFile(name) ? std::optional<std::string>(name) : std::nullopt;
  }
  const char* path = std::getenv("PATH");
  const std::string folders = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  std::size_t at = 0;
  for (;;) {
    std::size_t end = std::min(folders.find(':', at), folders.size());
    std::string folder = folders.substr(at, end - at);
    std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + name;
    if (executableFile(candidate)) {
      return candidate;
    }
    if (end == folders.size()) {
      return std::nullopt;
    }
    at = end + 1;
  }
}

std::string secondsText(int limit_ms) {
  char text[32];
  std::snprintf(text, sizeof text, "%g s", limit_ms / 1000.0);
  return text;
}

std::string runPrintCommand(const PrintCommand& command, std::string_view input, int limit_ms,
                            const PrinterWake& wake, std::string* output) {
  const std::string& name = command.argv.at(0);
  CommandPipes pipes;
  if (!openPipes(pipes, output != nullptr)) {
    return "cannot start " + name + ": " + errorText(errno);
  }
  std::vector<char*> argv;
  for (const std::string& a : command.argv) {
    argv.push_back(const_cast<char*>(a.c_str()));
  }
  argv.push_back(nullptr);
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid < 0) {
    return "cannot start " + name + ": " + errorText(errno);
  }
  if (pid == 0) {
    execCommand(command.program.c_str(), argv.data(), pipes.input_read.get(),
                pipes.output_write.get(), pipes.error_write.get(), pipes.exec_write.get(), parent);
  }
  RunningCommand running(pid);
  ::setpgid(pid, pid);  // also here, so that the group exists before it is signalled
  pipes.input_read.reset();
  pipes.output_write.reset();
  pipes.error_write.reset();
  pipes.exec_write.reset();
  int exec_error = 0;
  if (::read(pipes.exec_read.get(), &exec_error, sizeof exec_error) == sizeof exec_error) {
    return "cannot run " + name + ": " + errorText(exec_error);
  }
  const IgnoredSignal no_broken_pipe_signal(SIGPIPE);
  CommandTalk talk;
  if (!talkUntilEnded(running, pipes, input, limit_ms, wake, output, talk)) {
    return name + " did not answer in time (" + secondsText(limit_ms) + ")";
  }
  return endingReason(name, running.status(), talk, input.size());
}

}  // namespace tx
