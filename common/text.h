// Plain text helpers shared by the record, the case files and the summary sheet.
#pragma once

#include <string>
#include <string_view>

namespace tx {

// The text without the blanks at either end.
std::string trimmed(std::string_view text);

// Whether the bytes are UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
bool validUtf8(std::string_view bytes);

}  // namespace tx
