// The viewer's input and output files, read and written a piece at a time, every failure
// said with its reason.
#pragma once

#include <string>
#include <string_view>

namespace tx::forms {

// Writes every byte to the file descriptor; false (errno saying why) when it cannot.
bool writeAll(int fd, std::string_view bytes);

// The reason of the last failed call, as the system says it ("No space left on device").
std::string errnoText();

// A file read a piece at a time; "-" is standard input.
class InputFile {
 public:
  // Throws FormsError "NAME cannot be read: why".
  explicit InputFile(const std::string& name);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // The next piece, empty at the end of the file. Throws FormsError as above.
  std::string_view read();

 private:
  std::string name_;
  int fd_;
  std::string buffer_;
};

// A file written as it goes, made or emptied when opened; "-" is standard output. A file
// left without close() (a failure on the way) is removed, so that no torn PDF is left.
class OutputFile {
 public:
  // Throws FormsError "NAME cannot be written: why".
  explicit OutputFile(const std::string& name);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  void write(std::string_view bytes);
  // Closes the file; a failure then (a full disk, say) is thrown as above.
  void close();

 private:
  [[noreturn]] void fail() const;

  std::string name_;
  bool named_;  // a file of its own, not standard output
  int fd_;
  // A regular file may be taken back when it is not written whole; a device, a pipe or
  // standard output never is.
  bool removable_ = false;
};

}  // namespace tx::forms
