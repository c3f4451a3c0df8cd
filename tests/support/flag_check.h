// Checks that every flag of the common block holds one of the values the programs write.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "common/common_block.h"

namespace tx::test {

// The empty text when all flags are sound; otherwise one line per flag that is not.
std::string flagFaults(const Common& c);

// The value of a flag that is stored as `text`, for tables of cases written as the stored
// texts; a text that no value of the flag stores fails the test.
template <CommonFlag Flag>
Flag flagOf(std::string_view text) {
  const auto texts = flagTexts(Flag{});
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (texts[i] == text) {
      return static_cast<Flag>(i);
    }
  }
  ADD_FAILURE() << "no value of the flag is stored as \"" << text << "\"";
  return Flag{};
}

}  // namespace tx::test
