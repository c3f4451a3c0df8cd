// The viewer's input and output files, read and written a piece at a time, every failure
// said with its reason.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/files/owned_files.h"

namespace tx::forms {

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

// A file the user named, written as it goes (tx::OutputTarget: whole or not at all where
// it is a regular file); "-" is standard output.
class OutputFile {
 public:
  // Throws FormsError "NAME cannot be written: why".
  explicit OutputFile(const std::string& name);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  void write(std::string_view bytes);
  // Closes the file (puts it in place); a failure then is thrown as above.
  void close();

 private:
  std::optional<OutputTarget> target_;
};

}  // namespace tx::forms
