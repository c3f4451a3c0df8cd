// The outputs of the command-line tools.
#include "common/output_text.h"

#include <fstream>
#include <iostream>

namespace tx {

bool writeOutput(const std::string& path, const std::string& text) {
  if (path == "-") {
    std::cout << text << std::flush;
    return static_cast<bool>(std::cout);
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out.flush());
}

}  // namespace tx
