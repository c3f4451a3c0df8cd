// The key decoder: what terminals send, with its timing, and the keys the programs get.
#include "platform/core/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tx {
namespace {

// Characters that arrive together at one time, in milliseconds.
struct Burst {
  std::u32string chars;
  std::int64_t at_ms;
};

// Gives a key a short printable name, so that a case can state its expected keys as one readable
// string.
std::string nameOf(const Key& k) {
  switch (k.kind) {
    case Key::Kind::Function:
      return "F" + std::to_string(k.fn);
    case Key::Kind::Resize:
      return "Resize";
    // Only character keys go on to the second switch; the other two kinds have returned by now.
    case Key::Kind::Char:
      break;
  }
  switch (k.ch) {
    case 27:
      return "Esc";
    case kEnter:
      return "Enter";
    case kBackspace:
      return "Bs";
    case 0:
      return "#0";
    default:
      // Plain ASCII stands for itself; a higher code is written in decimal, so the é that arrives
      // as 130 reads "#130".
      return k.ch < 128 ? std::string(1, static_cast<char>(k.ch)) : "#" + std::to_string(k.ch);
  }
}

// Every key the decoder gives, each as soon as it is ready, named and joined by blanks.
std::string decode(KeyDecoder& d, const std::vector<Burst>& bursts) {
  std::string out;
  auto take = [&](std::int64_t now_us) {
    // An empty result ends the loop: nothing is ready at this time, though an Esc may still be
    // held.
    while (auto k = d.next(now_us)) {
      out += (out.empty() ? "" : " ") + nameOf(*k);
    }
  };
  for (const Burst& b : bursts) {
    // Keys already due are taken before the new characters go in. An Esc at 0 ms has thus left
    // alone when a 2 comes at 1000 ms, while a 3 at 999 ms still joins it as F3.
    take(b.at_ms * 1000);
    for (char32_t ch : b.chars) {
      // The whole burst shares one time, which is what tells Esc and 4 sent together (no key) from
      // a 4 typed 300 ms later (two keys).
      d.feed(ch, b.at_ms * 1000);
    }
  }
  // One full wait after the last burst lets a trailing Esc out. The list must not be empty, since
  // back() needs an element.
  take(bursts.back().at_ms * 1000 + kEscNumberWaitUs);
  return out;
}

TEST(KeyDecoder, SequencesAndTheirTimingBecomeKeys) {
  struct Case {
    const char* what;
    // Some literals below are split after \x1b because a hex escape takes in every hex digit that
    // follows: unsplit, the 1 would become part of the character's code.
    std::vector<Burst> bursts;
    std::string keys;
  } cases[] = {
      {"PuTTY and rxvt F1 to F3", {{U"\x1b[11~\x1b[12~\x1b[13~", 0}}, "F1 F2 F3"},
      {"their F4 and F5", {{U"\x1b[14~\x1b[15~", 0}}, "F4 F5"},
      {"Linux console F1 to F5", {{U"\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E", 0}}, "F1 F2 F3 F4 F5"},
      {"VT100 F1 to F4", {{U"\x1bOP\x1bOQ\x1bOR\x1bOS", 0}}, "F1 F2 F3 F4"},
      {"a sequence split over a slow line", {{U"\x1b[1", 0}, {U"1~", 10}}, "F1"},
      {"Esc 1, 2, 3 sent together",
       {{U"\x1b"
         U"1\x1b"
         U"2\x1b"
         U"3",
         0}},
       "F1 F2 F3"},
      {"Esc, then 1 typed a moment later", {{U"\x1b", 0}, {U"1", 400}}, "F1"},
      {"Esc, then 3 just inside the wait", {{U"\x1b", 0}, {U"3", 999}}, "F3"},
      {"Esc, then 2 too late", {{U"\x1b", 0}, {U"2", 1000}}, "Esc 2"},
      {"Esc, then 4", {{U"\x1b", 0}, {U"4", 300}}, "Esc 4"},
      {"Esc 4 together: Alt+4, no key",
       {{U"\x1b"
         U"4x",
         0}},
       "x"},
      {"a lone Esc", {{U"\x1b", 0}}, "Esc"},
      {"Esc, then a letter typed after it", {{U"\x1b", 0}, {U"Y", 200}}, "Esc Y"},
      {"Esc, then Enter", {{U"\x1b", 0}, {U"\r", 200}}, "Esc Enter"},
      {"Alt and a key",
       {{U"\x1b"
         U"ab",
         0}},
       "b"},
      {"Esc Esc", {{U"\x1b\x1b", 0}}, "Esc Esc"},
      {"Esc Esc 1: the Esc key, then F1",
       {{U"\x1b\x1b"
         U"1",
         0}},
       "Esc F1"},
      {"Esc, then [ typed after it", {{U"\x1b", 0}, {U"[A", 300}}, "Esc [ A"},
      {"an unknown CSI sequence", {{U"\x1b[99~x", 0}}, "x"},
      {"an unknown CSI with parameters", {{U"\x1b[1;5Px", 0}}, "x"},
      {"an unknown SS3 sequence", {{U"\x1bOzq", 0}}, "q"},
      {"a sequence whose rest never comes", {{U"\x1b[1", 0}, {U"2Z", 200}}, "2 Z"},
      {"a sequence broken by Enter", {{U"\x1b[1\r", 0}}, "Enter"},
      {"a sequence too long for one",
       {{U"\x1b[" + std::u32string(40, U'1') + U"~k", 0}},
       "1 1 1 1 1 1 1 1 ~ k"},
      {"letters, digits and controls", {{U"Yn5\r\n\x7f\b", 0}}, "Y n 5 Enter Enter Bs Bs"},
      {"code page 437 characters", {{U"é½°", 0}}, "#130 #171 #248"},
      {"characters code page 437 lacks, and NUL", {{std::u32string(U"€\0Z", 3), 0}}, "Z"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh decoder for each case, so nothing held back by one can reach the next.
    KeyDecoder d;
    EXPECT_EQ(decode(d, c.bursts), c.keys);
    EXPECT_FALSE(d.deadlineUs()) << "something still held back";
  }
}

TEST(KeyDecoder, ALoneEscIsHeldForItsWaitAndThenArrives) {
  KeyDecoder d;
  d.feed(27, 5000);
  ASSERT_TRUE(d.deadlineUs());
  EXPECT_EQ(*d.deadlineUs(), 5000 + kEscNumberWaitUs);
  // The limit is exact: nothing one microsecond before the deadline, the Esc at the deadline
  // itself.
  EXPECT_FALSE(d.next(5000 + kEscNumberWaitUs - 1));
  auto k = d.next(5000 + kEscNumberWaitUs);
  ASSERT_TRUE(k);
  EXPECT_EQ(nameOf(*k), "Esc");
  EXPECT_FALSE(d.next(5000 + kEscNumberWaitUs));
}

TEST(KeyDecoder, AKeyTheTerminalsEntryDecodedComesAfterAHeldEsc) {
  KeyDecoder d;
  d.feed(27, 0);
  d.feedKey(Key::function(1));
  std::string got;
  // The time stays at 0, so it is the decoded key, not the end of the wait, that releases the Esc.
  while (auto k = d.next(0)) {
    got += nameOf(*k) + " ";
  }
  EXPECT_EQ(got, "Esc F1 ");

  // Half a sequence is dropped by the decoded key.
  d.feed(27, 0);
  d.feed(U'[', 0);
  d.feedKey(Key::character(0));
  // With its beginning dropped, the ~ has no sequence to end and comes out as itself.
  d.feed(U'~', 0);
  got.clear();
  while (auto k = d.next(0)) {
    got += nameOf(*k) + " ";
  }
  EXPECT_EQ(got, "#0 ~ ");
}

TEST(KeyDecoder, ResetForgetsWhatWasNotTaken) {
  KeyDecoder d;
  d.feed(U'a', 0);
  // Leaves two things to forget: the "a", not yet taken, and an Esc still waiting.
  d.feed(27, 0);
  d.reset();
  EXPECT_FALSE(d.deadlineUs());
  // Asked well past the wait, when an Esc that had survived the reset would be due.
  EXPECT_FALSE(d.next(kEscNumberWaitUs * 2));
}

}  // namespace
}  // namespace tx
