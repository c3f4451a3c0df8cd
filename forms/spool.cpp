// Spooling one form: its PDF into the folder, then to lp if asked, with no shell between.
#include "forms/spool.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "forms/file_io.h"
#include "forms/form_name.h"
#include "platform/files/owned_files.h"

extern char** environ;

namespace tx::forms {
namespace {

// A form's raw bytes held for lp -o raw; a "form" longer than this is no form of the system.
constexpr std::size_t kMostRawFormBytes = 1 << 20;

std::string errorText(int error) {
  return std::strerror(error);
}

void makeFolder(const std::filesystem::path& folder) {
  std::error_code made;
  std::filesystem::create_directories(folder, made);
  if (made) {
    throw FormsError("the folder " + folder.string() + " cannot be made: " + made.message());
  }
}

// Writes the PDF whole under `path` as `placing` allows; false when the name is not free
// for it. Throws FormsError.
bool writeWhole(const std::filesystem::path& path, const std::string& pdf, Placing placing) {
  try {
    return writeWholeFile(path.string(), pdf, placing);
  } catch (const FileError& e) {
    throw FormsError(e.what());
  }
}

// A new file of the name, or with `replace_newest` the newest one of it replaced.
std::filesystem::path saveAs(const std::string& base, const std::string& pdf,
                             const std::filesystem::path& folder, bool replace_newest) {
  makeFolder(folder);
  if (replace_newest) {
    if (const auto newest = newestOwnCopy(base, folder);
        newest && writeWhole(*newest, pdf, Placing::ReplaceOwn)) {
      return *newest;
    }
  }
  for (int copy = 1; copy <= kMostCopies; ++copy) {
    const auto path = folder / copyFileName(base, copy);
    if (writeWhole(path, pdf, Placing::New)) {
      return path;
    }
  }
  throw FormsError("too many forms of the same name in " + folder.string());
}

// The folder, or the nearest folder above it that is there, must be one the spool can
// write in.
void checkFolder(const std::filesystem::path& folder) {
  const std::string name = folder.string();
  const auto target = std::filesystem::absolute(folder).lexically_normal();
  for (auto at = target;; at = at.parent_path()) {
    struct stat status {};
    if (::stat(at.c_str(), &status) == 0) {
      const std::string where = at == target ? "" : " in " + at.string();
      if (!S_ISDIR(status.st_mode)) {
        throw FormsError("the folder " + name + " cannot be made: " + at.string() +
                         " is not a folder");
      }
      if (::access(at.c_str(), W_OK | X_OK) != 0) {
        throw FormsError("the folder " + name + " cannot be written" + where + ": " +
                         errorText(errno));
      }
      return;
    }
    if (errno != ENOENT && errno != ENOTDIR) {
      throw FormsError("the folder " + name + " cannot be used: " + errorText(errno));
    }
  }
}

// Whether a program of this name can be run from the PATH, as posix_spawnp looks for it.
bool onPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string_view dirs = path != nullptr ? path : "/usr/bin:/bin";
  for (;;) {
    const auto colon = dirs.find(':');
    std::string dir(dirs.substr(0, colon));
    const std::string file = (dir.empty() ? std::string(".") : dir) + "/" + program;
    struct stat status {};
    if (::stat(file.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
        ::access(file.c_str(), X_OK) == 0) {
      return true;
    }
    if (colon == std::string_view::npos) {
      return false;
    }
    dirs.remove_prefix(colon + 1);
  }
}

// Runs lp with `args`; `input`, when given, goes to its standard input. Its own report
// ("request id is ...") is dropped, so that it never lands on the operator's screen.
void runLp(const std::vector<std::string>& args, const std::string* input) {
  std::vector<char*> argv;
  for (const auto& a : args) {
    argv.push_back(const_cast<char*>(a.c_str()));
  }
  argv.push_back(nullptr);

  int pipe_fds[2] = {-1, -1};
  if (input != nullptr && ::pipe2(pipe_fds, O_CLOEXEC) != 0) {
    throw FormsError("lp cannot be given the form: " + errorText(errno));
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  if (input != nullptr) {
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[0], STDIN_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  }
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, "lp", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  bool fed = true;
  if (input != nullptr) {
    ::close(pipe_fds[0]);
    if (spawned == 0) {
      // lp may stop reading early; that is told by its exit status, not by a signal here.
      struct sigaction ignore {};
      struct sigaction before {};
      ignore.sa_handler = SIG_IGN;
      sigaction(SIGPIPE, &ignore, &before);
      fed = writeEvery(pipe_fds[1], *input) == 0;
      sigaction(SIGPIPE, &before, nullptr);
    }
    ::close(pipe_fds[1]);
  }
  if (spawned != 0) {
    throw FormsError("lp cannot be started: " + errorText(spawned));
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !fed) {
    throw FormsError("lp did not take the form");
  }
}

void handToQueue(const SpoolOptions& options, const std::filesystem::path& pdf_path,
                 std::string_view raw) {
  std::vector<std::string> args = {"lp"};
  if (!options.queue_name.empty()) {
    args.insert(args.end(), {"-d", options.queue_name});
  }
  if (options.queue == QueueHandOff::Pdf) {
    args.push_back(std::filesystem::absolute(pdf_path).string());
    runLp(args, nullptr);
  } else {
    args.insert(args.end(), {"-o", "raw"});
    const std::string bytes(raw);
    runLp(args, &bytes);
  }
}

}  // namespace

FormSpool::FormSpool(SpoolOptions options, const FormClock& clock)
    : options_(std::move(options)),
      clock_(clock),
      reader_([this](FormPage&& page) { save(std::move(page)); }) {}

FormSpool::~FormSpool() = default;

void FormSpool::read(std::string_view bytes) {
  if (options_.queue == QueueHandOff::RawBytes) {
    raw_.append(bytes);
  }
  reader_.read(bytes);
  if (raw_.size() > kMostRawFormBytes) {
    throw FormsError("a form of more than " + std::to_string(kMostRawFormBytes >> 20) +
                     " MB is not handed to lp");
  }
}

void FormSpool::finish() {
  reader_.finish();
}

void FormSpool::save(FormPage&& page) {
  // The form's own bytes, for lp -o raw: from the end of the form before to this one's.
  const std::uint64_t end = reader_.bytesRead();
  const std::size_t length = std::min<std::uint64_t>(end - raw_start_offset_, raw_.size());
  const std::string raw = raw_.substr(0, length);
  raw_.erase(0, length);
  raw_start_offset_ = end;
  if (!printsAnything(page)) {
    return;
  }
  PrinterStream form;
  form.pages.push_back(std::move(page));
  const std::string base = formBaseName(form, clock_);
  const bool replace_newest = options_.retry && retried_.insert(base).second;
  const auto path = saveAs(base, renderPdf(form, options_.pdf), options_.folder, replace_newest);
  saved_.push_back(path);
  if (options_.queue != QueueHandOff::None) {
    handToQueue(options_, path, raw);
  }
}

std::vector<std::filesystem::path> spoolForms(std::string_view bytes, const SpoolOptions& options,
                                              const FormClock& clock) {
  FormSpool spool(options, clock);
  spool.read(bytes);
  spool.finish();
  return spool.saved();
}

void checkSpool(const SpoolOptions& options) {
  checkFolder(options.folder);
  if (options.queue != QueueHandOff::None && !onPath("lp")) {
    throw FormsError("lp cannot be started: there is no lp on the PATH");
  }
}

}  // namespace tx::forms
