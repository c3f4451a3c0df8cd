// File and folder names in the record and the key log. A Linux name is any bytes, but JSON
// holds only UTF-8 text: a byte that is not part of UTF-8 is written as "\xNN" (two
// upper-case hex digits), and a backslash that would read as such an escape as "\x5C",
// so that the text reads back to the same bytes. A UTF-8 name without "\x" in it is
// written as it is.
#pragma once

#include <string>
#include <string_view>

namespace tx::record {

std::string escapedName(std::string_view bytes);
std::string unescapedName(std::string_view text);

}  // namespace tx::record
