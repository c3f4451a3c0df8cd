// The key decoder: plain characters, the common function-key sequences, Esc and a number.
#include "platform/core/key_decoder.h"

#include <array>
#include <string_view>

#include "platform/core/cp437.h"

namespace tx {
namespace {

// What common terminals send for their function keys, after the Esc.
struct FunctionSequence {
  std::string_view after_esc;
  int fn;
};
constexpr std::array<FunctionSequence, 14> kFunctionSequences = {{
    // PuTTY's default keyboard and rxvt.
    {"[11~", 1},
    {"[12~", 2},
    {"[13~", 3},
    {"[14~", 4},
    {"[15~", 5},
    // The Linux console.
    {"[[A", 1},
    {"[[B", 2},
    {"[[C", 3},
    {"[[D", 4},
    {"[[E", 5},
    // VT100 and xterm.
    {"OP", 1},
    {"OQ", 2},
    {"OR", 3},
    {"OS", 4},
}};

// A CSI sequence longer than this is taken for noise and dropped.
constexpr std::size_t kLongestSequence = 32;

}  // namespace

void KeyDecoder::feed(char32_t ch, std::int64_t now_us) {
  const bool together = now_us - last_at_us_ <= kSequenceGapUs;
  switch (state_) {
    case State::Plain:
      if (ch == 27) {
        state_ = State::Escape;
        esc_at_us_ = last_at_us_ = now_us;
      } else {
        plain(ch);
      }
      return;
    case State::Escape:
      if (ch >= U'1' && ch <= U'3') {
        // Esc and a number, typed one after the other or sent as Alt+number.
        ready_.push_back(Key::function(static_cast<int>(ch - U'0')));
        state_ = State::Plain;
      } else if (ch == 27 || !together) {
        // The Esc was a key of its own.
        ready_.push_back(Key::character(27));
        startOver(ch, now_us);
      } else if (ch == U'[') {
        state_ = State::Csi;
        sequence_ = "[";
        last_at_us_ = now_us;
      } else if (ch == U'O') {
        state_ = State::Ss3;
        sequence_ = "O";
        last_at_us_ = now_us;
      } else {
        state_ = State::Plain;  // Alt and a key: no key of the programs
      }
      return;
    case State::Csi:
    case State::LinuxConsole:
    case State::Ss3:
      break;
  }
  if (!together) {
    startOver(ch, now_us);  // the rest of the sequence never came
    return;
  }
  last_at_us_ = now_us;
  if (state_ == State::Csi && sequence_ == "[" && ch == U'[') {
    state_ = State::LinuxConsole;
    sequence_ += '[';
  } else if (state_ == State::Csi && ch >= 0x20 && ch <= 0x3F) {
    sequence_ += static_cast<char>(ch);  // a parameter or intermediate character
    if (sequence_.size() > kLongestSequence) {
      state_ = State::Plain;
    }
  } else if (state_ != State::Csi || (ch >= 0x40 && ch <= 0x7E)) {
    finishSequence(ch);
  } else {
    startOver(ch, now_us);  // not part of a sequence: the sequence is dropped, the character kept
  }
}

void KeyDecoder::finishSequence(char32_t final_char) {
  state_ = State::Plain;
  if (final_char >= 0x80) {
    return;
  }
  const std::string whole = sequence_ + static_cast<char>(final_char);
  for (const FunctionSequence& s : kFunctionSequences) {
    if (s.after_esc == whole) {
      ready_.push_back(Key::function(s.fn));
      return;
    }
  }
  // Any other sequence is a key of no use here, dropped whole.
}

void KeyDecoder::startOver(char32_t ch, std::int64_t now_us) {
  state_ = State::Plain;
  feed(ch, now_us);
}

void KeyDecoder::plain(char32_t ch) {
  if (ch == U'\r' || ch == U'\n') {
    ready_.push_back(Key::character(kEnter));
  } else if (ch == 127 || ch == 8) {
    ready_.push_back(Key::character(kBackspace));
  } else if (ch == 0) {
    // NUL: nothing.
  } else if (ch < 128) {
    ready_.push_back(Key::character(static_cast<std::uint8_t>(ch)));
  } else if (auto byte = cp437FromUnicode(ch)) {
    ready_.push_back(Key::character(*byte));
  }
  // Characters that code page 437 lacks cannot be typed.
}

void KeyDecoder::feedKey(const Key& key) {
  if (state_ == State::Escape) {
    ready_.push_back(Key::character(27));
  }
  state_ = State::Plain;
  ready_.push_back(key);
}

std::optional<Key> KeyDecoder::next(std::int64_t now_us) {
  if (ready_.empty()) {
    if (state_ == State::Escape && now_us - esc_at_us_ >= kEscNumberWaitUs) {
      state_ = State::Plain;
      return Key::character(27);
    }
    if (state_ != State::Plain && state_ != State::Escape &&
        now_us - last_at_us_ > kSequenceGapUs) {
      state_ = State::Plain;
    }
    return std::nullopt;
  }
  Key k = ready_.front();
  ready_.pop_front();
  return k;
}

std::optional<std::int64_t> KeyDecoder::deadlineUs() const {
  if (!ready_.empty()) {
    return last_at_us_;
  }
  switch (state_) {
    case State::Plain:
      return std::nullopt;
    case State::Escape:
      return esc_at_us_ + kEscNumberWaitUs;
    case State::Csi:
    case State::LinuxConsole:
    case State::Ss3:
      break;
  }
  return last_at_us_ + kSequenceGapUs + 1;
}

void KeyDecoder::reset() {
  state_ = State::Plain;
  sequence_.clear();
  ready_.clear();
}

}  // namespace tx
