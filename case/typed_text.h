// The text typed for an answer of a case, and the keys that type it.
#pragma once

#include <toml++/toml.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/keys.h"

namespace tx::cases {

// A control character in a typed text: no screen takes one.
bool hasControl(std::string_view text);

// A number answer as typed: an integer's digits, a float's shortest text that reads back as
// the same double, a string as written. Nothing for another kind of value.
std::optional<std::string> numberText(const toml::node& n);

// The key of one character.
Key charKey(char c);

// The keys of a typed line: its characters in code page 437, then Enter.
std::vector<Key> lineKeys(std::string_view utf8);

}  // namespace tx::cases
