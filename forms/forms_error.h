// What the form viewer cannot do: a stream it will not read on, a font, a PDF or a file
// that cannot be made. The message says what and why.
#pragma once

#include <stdexcept>

namespace tx::forms {

struct FormsError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace tx::forms
