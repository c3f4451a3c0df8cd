// Names as record text and back.
#include "record/name_text.h"

#include <cctype>

#include "common/text.h"

namespace tx::record {
namespace {

// The length of the UTF-8 character at `i`, 0 when the bytes there are not one.
std::size_t characterLength(std::string_view bytes, std::size_t i) {
  const auto lead = static_cast<unsigned char>(bytes[i]);
  // The lead byte only proposes a length: a stray continuation byte such as 0x80 gets 2 and 0xFF
  // gets 4, and the check below then refuses both. 0xC3 0xA9 gets 2 and passes.
  const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  if (i + length > bytes.size() || !validUtf8(bytes.substr(i, length))) {
    return 0;
  }
  return length;
}

// Takes hex digits of either case, though appendEscape writes only upper case. The length test
// comes first, so a text ending in "\x4" is no escape and nothing is read past its end.
bool escapeAt(std::string_view text, std::size_t i) {
  return i + 3 < text.size() && text[i] == '\\' && text[i + 1] == 'x' &&
         std::isxdigit(static_cast<unsigned char>(text[i + 2])) &&
         std::isxdigit(static_cast<unsigned char>(text[i + 3]));
}

void appendEscape(std::string& out, unsigned char byte) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out += "\\x";
  out += kHex[byte >> 4];
  out += kHex[byte & 0xF];
}

}  // namespace

std::string escapedName(std::string_view bytes) {
  std::string out;
  for (std::size_t i = 0; i < bytes.size();) {
    // Tested before the UTF-8 copy, since a backslash is itself valid text and would pass through.
    // Only the backslash is replaced: the name "\x41" becomes "\x5Cx41".
    if (escapeAt(bytes, i)) {
      appendEscape(out, '\\');
      ++i;
      continue;
    }
    const std::size_t length = characterLength(bytes, i);
    if (length == 0) {
      appendEscape(out, static_cast<unsigned char>(bytes[i]));
      ++i;
      continue;
    }
    out.append(bytes.substr(i, length));
    i += length;
  }
  return out;
}

std::string unescapedName(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    if (escapeAt(text, i)) {
      // escapeAt has proved both digits hex, so stoi cannot throw. The decoded byte is not scanned
      // again: "\x5Cx41" gives back "\x41" and stops there.
      out += static_cast<char>(std::stoi(std::string(text.substr(i + 2, 2)), nullptr, 16));
      i += 4;
    } else {
      out += text[i++];
    }
  }
  return out;
}

}  // namespace tx::record
