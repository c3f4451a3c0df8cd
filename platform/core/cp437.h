// Code page 437: the byte set of the screen and the printer, and its Unicode mapping.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tx {

// The Unicode code point that a code page 437 byte shows as on screen.
char32_t cp437ToUnicode(std::uint8_t byte);

// UTF-8 text of one code page 437 byte.
std::string cp437ToUtf8(std::uint8_t byte);

// UTF-8 text of a whole code page 437 string.
std::string cp437ToUtf8(std::string_view bytes);

// The code page 437 byte of a Unicode character, if code page 437 has it (a typed key).
std::optional<std::uint8_t> cp437FromUnicode(char32_t cp);

// Converts UTF-8 text (as the screens are kept in source) to code page 437 bytes.
// A character that code page 437 lacks becomes '?'.
std::string toCp437(std::string_view utf8);

}  // namespace tx
