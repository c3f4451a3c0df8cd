// A key log or case file that cannot be run: the line and what was expected there.
#pragma once

#include <stdexcept>
#include <string>

namespace tx::record {

struct InputError : std::runtime_error {
  InputError(int line_number, const std::string& what)
      : std::runtime_error(line_number > 0 ? "line " + std::to_string(line_number) + ": " + what
                                           : what),
        line(line_number) {}
  int line;
};

// Whether the bytes are UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
bool validUtf8(std::string_view bytes);

}  // namespace tx::record
