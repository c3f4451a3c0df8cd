// Files and folders of tests: a scratch folder of a test's own, and a file's bytes.
#pragma once

#include <filesystem>
#include <string>

namespace tx::test {

// A new folder of its own in the temporary folder, named from `prefix`, removed with all in
// it when the test is done.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& prefix = "tx_test");
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The path of `name` in the folder.
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// The empty folder `name` of the test program `program` in the temporary folder (one folder
// a process). It stays after the test, so that what a failing test wrote can be looked at.
std::filesystem::path freshFolder(const std::string& program, const std::string& name);

// The bytes of a file; empty when it cannot be read.
std::string fileBytes(const std::filesystem::path& path);

}  // namespace tx::test
