// Plain text helpers shared by the record, the case files and the summary sheet.
#include "common/text.h"

namespace tx {

std::string trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  // Empty or all blanks: leave before the length below is worked out from npos.
  if (first == std::string_view::npos) {
    return "";
  }
  // For "  ab " first is 2 and last is 3, so the length is 2. Tabs are kept.
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

bool validUtf8(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    int more = 0;
    char32_t cp = 0;
    if (b < 0x80) {
      ++i;
      continue;
    } else if ((b & 0xE0) == 0xC0) {
      more = 1;
      cp = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
      more = 2;
      cp = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
      more = 3;
      cp = b & 0x07;
    } else {
      return false;
    }
    // i + more is the index of the character's last byte, so it must lie below the size.
    if (i + static_cast<std::size_t>(more) >= bytes.size()) {
      return false;  // cut short
    }
    for (int k = 1; k <= more; ++k) {
      const auto c = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
      if ((c & 0xC0) != 0x80) {
        return false;
      }
      // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
      cp = (cp << 6) | (c & 0x3F);
    }
    static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    // kLeast is indexed by the continuation count; C0 80 decodes to 0, below 0x80, and is refused
    // as overlong.
    if (cp < kLeast[more] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      return false;
    }
    i += static_cast<std::size_t>(more) + 1;
  }
  return true;
}

}  // namespace tx
