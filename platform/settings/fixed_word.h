// Fixed words of the settings (keys, choices, printer destination kinds), which are taken
// whatever their case: the operator keeps Caps Lock on for the whole system.
#pragma once

#include <string_view>

namespace tx {

// Whether `typed` is `word` (written in lower case) in any mix of ASCII cases.
constexpr bool isFixedWord(std::string_view typed, std::string_view word) {
  if (typed.size() != word.size()) {
    return false;
  }
  for (std::size_t i = 0; i < typed.size(); ++i) {
    const char c =
        typed[i] >= 'A' && typed[i] <= 'Z' ? static_cast<char>(typed[i] - 'A' + 'a') : typed[i];
    if (c != word[i]) {
      return false;
    }
  }
  return true;
}

}  // namespace tx
