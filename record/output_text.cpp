// The outputs of the command-line tools.
#include "record/output_text.h"

#include <fstream>
#include <iostream>

namespace tx::record {

// A file is opened in binary and flushed before its state is tested, so an error in the last
// buffered bytes still returns false.
bool writeOutput(const std::string& path, const std::string& text) {
  if (path == "-") {
    std::cout << text << std::flush;
    return static_cast<bool>(std::cout);
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out.flush());
}

}  // namespace tx::record
