// A keystroke as the programs see it: a code page 437 character or a function key.
#pragma once

#include <cstdint>

namespace tx {

struct Key {
  enum class Kind { Char, Function, Resize };
  Kind kind = Kind::Char;
  std::uint8_t ch = 0;  // for Char: the character; Enter is 13, Backspace 8, Escape 27
  int fn = 0;           // for Function: 1 to 10

  static Key character(std::uint8_t c) { return Key{Kind::Char, c, 0}; }
  static Key function(int n) { return Key{Kind::Function, 0, n}; }
  static Key resize() { return Key{Kind::Resize, 0, 0}; }
};

constexpr std::uint8_t kEnter = 13;
constexpr std::uint8_t kBackspace = 8;

}  // namespace tx
