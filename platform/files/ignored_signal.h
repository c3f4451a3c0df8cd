// Holds a signal at "ignore" for the life of the guard: a write then fails with an error
// code instead of ending the system (SIGPIPE from a command that stops reading, SIGXFSZ
// from a file at its size limit).
#pragma once

#include <signal.h>

namespace tx {

class IgnoredSignal {
 public:
  explicit IgnoredSignal(int sig) : sig_(sig) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(sig_, &ignore, &previous_);
  }
  ~IgnoredSignal() { ::sigaction(sig_, &previous_, nullptr); }
  IgnoredSignal(const IgnoredSignal&) = delete;
  IgnoredSignal& operator=(const IgnoredSignal&) = delete;

 private:
  int sig_;
  struct sigaction previous_ {};
};

}  // namespace tx
