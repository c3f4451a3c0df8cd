// The ranges a case check names when it refuses an answer, written from the screens' own
// bounds and menu keys, so that a refusal says what the screen would accept.
#pragma once

#include <string>
#include <string_view>

#include "common/accepted_answers.h"

namespace tx::cases {

inline constexpr const char* kAnyNumber = "any number";

// "0 to 100", "at least 0", "greater than 0", "at most 400", "any number".
std::string rangeText(const NumberBounds& b);

// "1 to 4", "A to G", "P or B"; quoted: "\"1\" to \"7\"".
std::string keysText(std::string_view keys, bool quoted = false);

}  // namespace tx::cases
