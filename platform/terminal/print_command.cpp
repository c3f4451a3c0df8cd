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
[[noreturn]] void execCommand(const char* program, char* const* argv, int input_fd, int error_fd,
                              int exec_error_fd, pid_t parent) {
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
  const int null_fd = ::open("/dev/null", O_WRONLY);
  ::dup2(input_fd, STDIN_FILENO);
  ::dup2(null_fd, STDOUT_FILENO);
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

void keepError(std::string& kept, int fd, FileDescriptor& end) {
  char buf[1024];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n > 0) {
      kept.append(buf, static_cast<std::size_t>(n));
      if (kept.size() > kKeptErrorBytes) {
        kept.erase(0, kept.size() - kKeptErrorBytes);
      }
      continue;
    }
    if (n == 0) {
      end.reset();
    }
    return;
  }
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
                            const PrinterWake& wake) {
  const std::string& name = command.argv.at(0);
  int input_pipe[2], error_pipe[2], exec_pipe[2];
  if (::pipe2(input_pipe, O_CLOEXEC) != 0) {
    return "cannot start " + name + ": " + errorText(errno);
  }
  FileDescriptor input_read(input_pipe[0]), input_write(input_pipe[1]);
  if (::pipe2(error_pipe, O_CLOEXEC) != 0) {
    return "cannot start " + name + ": " + errorText(errno);
  }
  FileDescriptor error_read(error_pipe[0]), error_write(error_pipe[1]);
  if (::pipe2(exec_pipe, O_CLOEXEC) != 0) {
    return "cannot start " + name + ": " + errorText(errno);
  }
  FileDescriptor exec_read(exec_pipe[0]), exec_write(exec_pipe[1]);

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
    execCommand(command.program.c_str(), argv.data(), input_read.get(), error_write.get(),
                exec_write.get(), parent);
  }
  RunningCommand running(pid);
  ::setpgid(pid, pid);  // also here, so that the group exists before it is signalled
  input_read.reset();
  error_write.reset();
  exec_write.reset();
  int exec_error = 0;
  if (::read(exec_read.get(), &exec_error, sizeof exec_error) == sizeof exec_error) {
    return "cannot run " + name + ": " + errorText(exec_error);
  }

  setNonBlocking(input_write.get());
  setNonBlocking(error_read.get());
  const IgnoredSignal no_broken_pipe_signal(SIGPIPE);
  using namespace std::chrono;
  const auto end = steady_clock::now() + milliseconds(limit_ms);
  std::size_t sent = 0;
  int write_error = 0;
  std::string error_text;
  while (!running.ended()) {
    if (input_write.open() && sent == input.size()) {
      input_write.reset();  // the end of the form
    }
    const auto left_ms = duration_cast<milliseconds>(end - steady_clock::now()).count();
    if (left_ms <= 0) {
      running.stop();
      return name + " did not answer in time (" + secondsText(limit_ms) + ")";
    }
    pollfd fds[3] = {
        {input_write.get(), POLLOUT, 0}, {error_read.get(), POLLIN, 0}, {wake.wake_fd, POLLIN, 0}};
    const int ready = ::poll(fds, 3, static_cast<int>(std::min<long long>(left_ms, kExitCheckMs)));
    if (ready <= 0) {
      continue;
    }
    if ((fds[2].revents & POLLIN) && wake.check) {
      wake.check();
    }
    if (fds[0].revents != 0) {
      ssize_t n = ::write(input_write.get(), input.data() + sent, input.size() - sent);
      if (n > 0) {
        sent += static_cast<std::size_t>(n);
      } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
        write_error = errno;
        input_write.reset();
      }
    }
    if (fds[1].revents != 0) {
      keepError(error_text, error_read.get(), error_read);
    }
  }
  if (error_read.open()) {
    keepError(error_text, error_read.get(), error_read);
  }
  const std::string said = lastLine(error_text);
  const std::string because = said.empty() ? "" : ": " + said;
  const int status = running.status();
  if (WIFSIGNALED(status)) {
    return name + " was ended by signal " + std::to_string(WTERMSIG(status)) + because;
  }
  if (WEXITSTATUS(status) != 0) {
    return name + " ended with status " + std::to_string(WEXITSTATUS(status)) + because;
  }
  if (write_error != 0 || sent < input.size()) {
    return name + " did not read the whole form" + because;
  }
  return {};
}

}  // namespace tx
