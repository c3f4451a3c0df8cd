// The outputs of the command-line tools.
#include "common/output_text.h"

#include "platform/files/owned_files.h"

namespace tx {

bool writeOutput(const std::string& path, const std::string& text) {
  try {
    OutputTarget out(path);
    out.write(text);
    out.close();
    return true;
  } catch (const FileError&) {
    return false;
  }
}

}  // namespace tx
