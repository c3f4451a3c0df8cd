// Files and folders of tests.
#include "tests/support/files.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace tx::test {

namespace fs = std::filesystem;

// Makes folders under the system's temporary folder and reads files whole. A ScratchFolder gets a
// unique name and goes with its object, while a fresh folder is emptied on entry and stays behind.
ScratchFolder::ScratchFolder(const std::string& prefix) {
  std::string pattern = (fs::temp_directory_path() / (prefix + ".XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot make a scratch folder from " + pattern);
  }
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  // With an error_code, remove_all reports a failed removal there instead of throwing out of the
  // destructor, which would end the program.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

fs::path freshFolder(const std::string& program, const std::string& name) {
  const fs::path dir =
      fs::temp_directory_path() / (program + "_" + std::to_string(getpid())) / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

std::string fileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace tx::test
