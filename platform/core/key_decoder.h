// Turns the characters a terminal sends into the keys of the programs, beyond the keys that
// the terminal's terminfo entry names: the function-key sequences that common terminals send
// whatever their terminal type says, Esc followed by 1, 2 or 3 as F1, F2 and F3, a lone Esc,
// and unknown escape sequences or Alt+key dropped whole.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "platform/core/keys.h"

namespace tx {

// The characters of one escape sequence arrive together; a character this much later than
// the one before starts something new.
constexpr std::int64_t kSequenceGapUs = 25000;
// How long a lone Esc waits for a 1, 2 or 3 typed after it, as other full-screen programs
// let an operator without function keys type Esc and then the number.
constexpr std::int64_t kEscNumberWaitUs = 1000000;

class KeyDecoder {
 public:
  // A character from the terminal (a Unicode code point) that arrived at `now_us`.
  void feed(char32_t ch, std::int64_t now_us);
  // A key the terminal's own entry already decoded: what is held back comes before it.
  void feedKey(const Key& key);
  // The next decoded key. At `now_us` a lone Esc whose wait is over becomes the Esc key,
  // and a sequence whose rest has not come is dropped.
  std::optional<Key> next(std::int64_t now_us);
  // When something held back must be decided, if anything is: next() then has news.
  std::optional<std::int64_t> deadlineUs() const;
  // Forgets everything not yet taken (type-ahead thrown away).
  void reset();

 private:
  enum class State { Plain, Escape, Csi, LinuxConsole, Ss3 };
  void plain(char32_t ch);
  void finishSequence(char32_t final_char);
  void startOver(char32_t ch, std::int64_t now_us);

  State state_ = State::Plain;
  std::int64_t esc_at_us_ = 0;   // when the Esc came
  std::int64_t last_at_us_ = 0;  // when the last character of the open sequence came
  std::string sequence_;         // the open sequence after its Esc
  std::deque<Key> ready_;
};

}  // namespace tx
