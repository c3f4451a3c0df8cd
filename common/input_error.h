// A key log or case file that cannot be run: the line and what was expected there.
#pragma once

#include <stdexcept>
#include <string>

namespace tx {

struct InputError : std::runtime_error {
  InputError(int line_number, const std::string& what)
      : std::runtime_error(line_number > 0 ? "line " + std::to_string(line_number) + ": " + what
                                           : what),
        line(line_number) {}
  int line;
};

}  // namespace tx
