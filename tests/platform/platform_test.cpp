// The screen model, code page 437, events, pauses, typed entry and the clock on the
// headless platform.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/clock.h"
#include "platform/core/cp437.h"
#include "platform/core/headless.h"

namespace tx {
namespace {

TEST(Cp437, BoxAndSymbolCharactersRoundTrip) {
  const std::string text = "┌─┐│└┘╔═╗║╚╝├┤░█≈∙°½☼";
  std::string bytes = toCp437(text);
  EXPECT_EQ(bytes.size(), 21u);
  EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xDA);
  EXPECT_EQ(static_cast<unsigned char>(toCp437("½")[0]), 0xAB);
  EXPECT_EQ(static_cast<unsigned char>(toCp437("≈")[0]), 0xF7);
  EXPECT_EQ(cp437ToUtf8(bytes), text);
  EXPECT_EQ(toCp437("€"), "?");
}

TEST(Screen, WritesAtPlacesAndEndsLines) {
  Screen s;
  s.locate(3, 10);
  s.write("ABC", false);
  s.write("DE", true);
  EXPECT_EQ(s.text(3, 10, 5), "ABCDE");
  EXPECT_EQ(s.row(), 4);
  EXPECT_EQ(s.col(), 1);
  s.locate(5, 79);
  s.write("XYZ", true);  // wraps at column 80
  EXPECT_EQ(s.text(5, 79, 2), "XY");
  EXPECT_EQ(s.text(6, 1, 1), "Z");
  s.locate(24, 1);
  s.write("bottom", true);  // no scrolling: the text stays on row 24
  EXPECT_EQ(s.line(24), "bottom");
  EXPECT_EQ(s.row(), 24);
}

TEST(Screen, ClearKeepsTheSoftKeyLine) {
  Screen s;
  s.setSoftKeys({"HELP", "ADVANCE", "PRINT", "", "", "", "", "", "", ""});
  s.locate(1, 1);
  s.write("x", true);
  s.clear();
  EXPECT_EQ(s.line(1), "");
  EXPECT_EQ(s.text(25, 1, 24), "1HELP   2ADVANC 3PRINT  ");
}

TEST(Screen, ATextOnTheSoftKeyRowIsAFault) {
  Screen s;
  s.setSoftKeys({"HELP", "", "", "", "", "", "", "", "", ""});
  s.locate(24, 1);
  s.write("the last text row", true);
  EXPECT_EQ(s.overflows(), 0);
  s.locate(25, 20);
  s.write("LOST IN 80 X 24", false);
  EXPECT_EQ(s.overflows(), 1);
  EXPECT_EQ(s.firstOverflow(), "\"LOST IN 80 X 24\" on row 25, the soft-key labels' row");
}

TEST(Clock, DateAndTimeTexts) {
  struct Case {
    const char* text;
    bool ok;
    const char* shown;
  } dates[] = {{"12/25/90", true, "12-25-1990"}, {"12-25-90", true, "12-25-1990"},
               {"1/2-05", true, "01-02-2005"},   {"12/25/1990", true, "12-25-1990"},
               {"02/29/92", true, "02-29-1992"}, {"02/29/91", false, ""},
               {"13/01/90", false, ""},          {"12/25/1979", false, ""},
               {"12.25.90", false, ""},          {"", false, ""}};
  for (const auto& c : dates) {
    auto d = parseDateText(c.text);
    ASSERT_EQ(d.has_value(), c.ok) << c.text;
    if (d) {
      EXPECT_EQ(formatDate(*d), c.shown) << c.text;
    }
  }
  EXPECT_EQ(formatTime(*parseTimeText("9:15")), "09:15:00");
  EXPECT_EQ(formatTime(*parseTimeText("21")), "21:00:00");
  EXPECT_FALSE(parseTimeText("25:00"));
  EXPECT_FALSE(parseTimeText("9:75"));
  EXPECT_FALSE(parseTimeText("9:15:00:01"));
}

TEST(Clock, SettingKeepsAnOffsetAndTimeRuns) {
  HeadlessPlatform p;
  p.setTime("9:15");
  p.setDate("12/25/90");
  EXPECT_EQ(p.dateText(), "12-25-1990");
  EXPECT_EQ(p.timeText(), "09:15:00");
  p.idle(61);
  EXPECT_EQ(p.timeText(), "09:16:01");
  EXPECT_THROW(p.setTime("25:00"), RunError);
}

TEST(Events, FunctionKeyRunsBetweenStepsAndKeysWaitForTheNextRead) {
  HeadlessPlatform p;
  int f2 = 0;
  p.bindFunctionKey(2, [&] { ++f2; });
  p.keys("a").fkey(2).keys("b").fkey(3);
  p.pause(11342);  // keys typed during a pause wait for the next read
  EXPECT_EQ(f2, 1);
  EXPECT_EQ(p.nowMicros(), 1134200);
  EXPECT_EQ(p.readKey(), "a");
  EXPECT_EQ(p.readKey(), "b");
  EXPECT_THROW(p.readKey(), ScriptExhausted);  // F3 is not bound: it gives nothing
}

// Function keys that arrive while a handler runs (a burst in one read, or a key during a
// timer step) are held and served in turn after it, each once, by the handler bound then.
TEST(Events, FunctionKeysDuringAHandlerAreServedInTurnAfterIt) {
  HeadlessPlatform p;
  std::string order;
  int depth = 0;
  int deepest = 0;
  auto handler = [&](char name) {
    return [&, name] {
      deepest = std::max(deepest, ++depth);
      order += name;
      p.write("x", true);  // a write serves the platform: the next keys arrive meanwhile
      --depth;
    };
  };
  p.bindFunctionKey(2, handler('2'));
  p.bindFunctionKey(3, handler('3'));
  p.fkey(2).fkey(2).fkey(3).fkey(2).keys("k");
  EXPECT_EQ(p.readKey(), "k");
  EXPECT_EQ(order, "2232");
  EXPECT_EQ(deepest, 1);  // never one handler inside another

  // A key held while the timer step runs; its handler is rebound before its turn comes.
  HeadlessPlatform t;
  std::string seen;
  t.armTimer(5, [&] {
    seen += "T";
    t.bindFunctionKey(3, [&] { seen += "3"; });
    t.write("x", true);
  });
  t.bindFunctionKey(3, [&] { seen += "old"; });
  t.wait(5).fkey(3).keys("k");
  EXPECT_EQ(t.readKey(), "k");
  EXPECT_EQ(seen, "T3");
}

// Any key read: a function key without an event is a key, one with an event runs it; a
// function key typed ahead of a plain read still gives nothing.
TEST(Events, ReadAnyKeyTakesFunctionKeysWithoutAnEvent) {
  HeadlessPlatform p;
  int f2 = 0;
  p.bindFunctionKey(2, [&] { ++f2; });
  p.fkey(2).fkey(10);
  const Key f10 = p.readAnyKey();
  EXPECT_EQ(f10.kind, Key::Kind::Function);
  EXPECT_EQ(f10.fn, 10);
  EXPECT_EQ(f2, 1);

  p.keys("a").fkey(7).keys("b");
  const Key a = p.readAnyKey();
  EXPECT_EQ(a.kind, Key::Kind::Char);
  EXPECT_EQ(a.ch, 'a');
  EXPECT_EQ(p.readKey(), "b");  // the F7 after the "a" went with the read

  p.fkey(4).keys("c");
  EXPECT_EQ(p.readKey(), "c");
  {
    const Platform::HeldFunctionKeys held(p);
    p.fkey(5).keys("d");
    EXPECT_EQ(p.readAnyKey().ch, 'd');
  }
}

TEST(Events, TimerFiresDuringWaitsAndStopsWhenDisarmed) {
  HeadlessPlatform p;
  int ticks = 0;
  p.armTimer(5, [&] { ++ticks; });
  p.wait(12).keys(" ");
  EXPECT_EQ(p.readKey(), " ");
  EXPECT_EQ(ticks, 2);
  p.disarmTimer();
  p.idle(30);
  EXPECT_EQ(ticks, 2);
}

// A step served late (held back by a function-key handler) does not move the steps after
// it: the due times stay on the timer's period.
TEST(Events, TimerStepsStayOnTheirPeriodAfterALateOne) {
  HeadlessPlatform p;
  std::vector<std::int64_t> steps_ms;
  p.armTimer(5, [&] { steps_ms.push_back(p.nowMicros() / 1000); });
  p.bindFunctionKey(2, [&] { p.idle(3); });
  p.wait(4).fkey(2).wait(20).keys(" ");
  EXPECT_EQ(p.readKey(), " ");
  EXPECT_EQ(steps_ms, (std::vector<std::int64_t>{7000, 10000, 15000, 20000}));
}

// Colour, cursor and the whole screen are put back through the platform's own calls.
TEST(Console, KeptColourAndCursorAndARestoredScreen) {
  HeadlessPlatform p;
  p.setColour(6, 1, 2);
  p.locate(5, 7);
  const auto drawElsewhere = [&] {
    const Platform::KeptColourAndCursor kept(p);
    p.setColour(14);
    p.locate(20, 1);
    p.write("STEP", true);
    throw RunError{kDeviceTimeout};
  };
  EXPECT_THROW(drawElsewhere(), RunError);
  EXPECT_EQ(p.screen().attr(), (Attr{6, 1}));
  EXPECT_EQ(p.screen().row(), 5);
  EXPECT_EQ(p.screen().col(), 7);

  const Screen kept = p.screen();
  p.clear();
  p.write("OTHER", false);
  p.restoreScreen(kept);
  EXPECT_EQ(p.screen().text(20, 1, 4), "STEP");
  EXPECT_EQ(p.screen().text(1, 1, 5), "     ");
  EXPECT_EQ(p.screen().row(), 5);
  EXPECT_EQ(p.screen().col(), 7);

  p.setDefaultColours();
  EXPECT_EQ(p.screen().attr(), Attr{});
  EXPECT_EQ(p.screen().border(), -1);
}

TEST(TypedLine, EchoesEditsAndStaysInsideTheRow) {
  HeadlessPlatform p;
  p.locate(13, 75);
  p.keys("12x").key(Key::character(kBackspace)).keys("3456789").line("");
  EXPECT_EQ(p.typedLine(), "123456");
  EXPECT_EQ(p.screen().text(13, 75, 6), "123456");
  EXPECT_EQ(p.screen().row(), 14);
}

TEST(Speaker, ForegroundTakesItsTimeBackgroundDoesNot) {
  HeadlessPlatform p;
  p.beep();
  EXPECT_EQ(p.nowMicros(), 250000);
  EXPECT_EQ(p.beeps(), 1);
  p.tone(1000, 18.2);
  EXPECT_EQ(p.nowMicros(), 250000);
  ASSERT_EQ(p.sounds.size(), 2u);
  EXPECT_DOUBLE_EQ(p.sounds[1].seconds, 1.0);
  // A note of the beep's pitch and length is still a note.
  p.playNotes({Note{800, 0.25}}, false);
  EXPECT_EQ(p.beeps(), 1);
}

TEST(PrintScreen, SendsTwentyFiveRowsOfCodePage437) {
  HeadlessPlatform p;
  p.locate(1, 1);
  p.write(toCp437("░≈"), true);
  p.printScreen();
  ASSERT_EQ(p.printed.size(), 25u * 82u);
  EXPECT_EQ(static_cast<unsigned char>(p.printed[0]), 0xB0);
  EXPECT_EQ(p.printed.substr(80, 2), "\r\n");
}

}  // namespace
}  // namespace tx
