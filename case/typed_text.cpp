// The text typed for an answer of a case, and the keys that type it.
#include "case/typed_text.h"

#include <algorithm>
#include <charconv>

#include "platform/core/cp437.h"

namespace tx::cases {

// Renders TOML values as answer text, tests text for control characters and turns UTF-8 text into
// key presses; the functions keep no state between calls.
bool hasControl(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass for control
    // characters without this cast.
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f;
  });
}

std::optional<std::string> numberText(const toml::node& n) {
  if (const auto* i = n.as_integer()) {
    return std::to_string(i->get());
  }
  if (const auto* f = n.as_floating_point()) {
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f->get());
    std::string s(buf, ec == std::errc{} ? end : buf);
    // to_chars writes a lowercase exponent, so 1e-20 becomes 1E-20 here.
    std::replace(s.begin(), s.end(), 'e', 'E');
    return s;
  }
  if (const auto* s = n.as_string()) {
    return s->get();
  }
  return std::nullopt;
}

Key charKey(char c) {
  return Key::character(static_cast<std::uint8_t>(c));
}

std::vector<Key> lineKeys(std::string_view utf8) {
  std::vector<Key> keys;
  for (char c : toCp437(utf8)) {
    keys.push_back(charKey(c));
  }
  keys.push_back(Key::character(kEnter));
  return keys;
}

}  // namespace tx::cases
