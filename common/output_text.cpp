// The outputs of the command-line tools.
#include "common/output_text.h"

#include "common/text.h"
#include "platform/files/owned_files.h"

namespace tx {

bool writeOutput(const std::string& path, const std::string& text) {
  try {
    // A FileError from opening, writing or closing gives false; the close stands inside the try so
    // that its failure counts too.
    OutputTarget out(path);
    out.write(text);
    out.close();
    return true;
  } catch (const FileError&) {
    return false;
  }
}

std::string terminalText(std::string_view text) {
  auto escaped = [](unsigned char b) {
    char hex[5];
    std::snprintf(hex, sizeof hex, "\\x%02X", b);
    return std::string(hex);
  };
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<unsigned char>(text[i]);
    // The lead byte sets the length. A stray continuation byte such as 0x80 falls to 4 here, and
    // validUtf8 then refuses it.
    std::size_t n = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : 4;
    if (i + n > text.size() || !validUtf8(text.substr(i, n))) {
      n = 0;  // not a whole character: the byte alone, escaped
    }
    // U+0080 to U+009F are encoded as C2 80 to C2 9F.
    const bool c1 = n == 2 && b == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0;
    if (n == 0 || b < 0x20 || b == 0x7F || c1) {
      // A C1 character has both its bytes escaped, so U+009B shows as \xC2\x9B.
      for (std::size_t k = 0; k < std::max<std::size_t>(n, 1); ++k) {
        out += escaped(static_cast<unsigned char>(text[i + k]));
      }
      i += std::max<std::size_t>(n, 1);
      continue;
    }
    out += text.substr(i, n);
    i += n;
  }
  return out;
}

}  // namespace tx
