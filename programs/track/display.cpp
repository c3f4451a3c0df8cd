// The plume location display, ground-level or elevated, in colour or monochrome.
#include "programs/track/display.h"

#include <span>

#include "common/basic_number.h"
#include "common/vocabulary.h"
#include "platform/core/cp437.h"
#include "programs/track/plume.h"

namespace tx {

namespace {

// The stack and the ground at the release point, column 1.
constexpr ScreenLine kGroundStack[] = {
    {9, 1, "╔", 12},
    {10, 1, "█", 5},
    {11, 1, "█", 5},
};
// The top is on row 6, the row where drawPlume puts an elevated plume; the ground stack's top is
// on row 9. The pieces in column 2 are on rows 8 and 9, so writing the plume row from column 2
// does not erase them.
constexpr ScreenLine kElevatedStack[] = {
    {6, 1, "╔", 12}, {7, 1, "║", 12}, {8, 1, "╚╗", 12}, {9, 1, "█", 5},
    {9, 2, "╝", 12}, {10, 1, "█", 5}, {11, 1, "█", 5},
};

// Eight columns make a mile and the column is 8 times the distance: half a mile is at column 4, 1
// mile at column 8 and 10 miles at column 80.
constexpr ScreenLine kScale[] = {
    {11, 2, "──┬───┬───┬───┬───┬───┬───┬───┬───┬───┬───┬───┬───┬───┬───┬───┬───┬───┬───┬───┤", 10},
    {12, 1, "│  │   │   │   │   │   │   │   │   │   │   │   │   │   │   │   │   │   │   │   │",
     kBaseColour},
    {13, 1, "0 .5   1  1.5  2  2.5  3  3.5  4  4.5  5  5.5  6  6.5  7  7.5  8  8.5  9  9.5 10", 14},
};

constexpr ScreenLine kTimeBox[] = {
    {15, 2, "┌─────────────────────────────────────────────────────────────────────────┐"},
    {16, 2, "│"},
    {16, 76, "│"},
    {17, 2, "│"},
    {17, 76, "│"},
    {18, 2, "└─────────────────────────────────────────────────────────────────────────┘"},
};

// The sides are single characters, so writing the frame leaves the space between them untouched.
constexpr ScreenLine kWindBoxFrame[] = {
    {2, 55, "┌────────────────────────┐"}, {3, 55, "│"}, {3, 80, "│"}, {4, 55, "│"}, {4, 80, "│"},
    {5, 55, "└────────────────────────┘"},
};

// The rule must be as long as the text, because blankTitle blanks both rows by the width of the
// text.
struct Title {
  int col;
  const char* text;
  const char* rule;
};
constexpr Title kGroundTitle{10, "GROUND LEVEL RELEASE PLUME LOCATION DISPLAY",
                             "═══════════════════════════════════════════"};
constexpr Title kElevatedTitle{13, "ELEVATED RELEASE PLUME LOCATION DISPLAY",
                               "═══════════════════════════════════════"};
constexpr int kPromptColour = 7;
constexpr int kTouchDownColour = 9;
constexpr const char* kEighthPrompt =
    "     (Each . of the plume represents 1/8th of a mile in length.)";
constexpr const char* kAdvancePrompt =
    "***  Press Function Key `F2' To Project Plume's Future Location.  ***";
constexpr const char* kAutomaticPrompt =
    " (Otherwise the display will automatically advance every 5 seconds.)";
constexpr const char* kExitPrompt = "***  Press The Space Bar Twice To Exit.  ***";
// Four characters longer than the exit prompt and begun two columns earlier, so it covers that
// prompt fully. The reverse does not hold: row 23 must be blanked before the exit prompt replaces
// this one.
constexpr const char* kContinuePrompt = "***  Press The Space Bar Twice To Continue.  ***";

void writeColoured(Console& con, const ScreenLine& l) {
  con.highlight(l.row, l.col, l.text, l.colour);
}

// A text cut at column 80: a wind speed of many digits must not wrap onto the next row.
void lineToEdge(Console& con, int row, int col, const std::string& text) {
  // In code page 437 a character is one byte, so the cut counts columns and cannot split a UTF-8
  // character. From column 57, 24 characters fit.
  con.line(row, col,
           cp437ToUtf8(toCp437(text).substr(0, static_cast<std::size_t>(kCols + 1 - col))));
}

// Counted in code page 437, where bytes and columns agree.
int titleWidth(const Title& t) {
  return static_cast<int>(toCp437(t.text).size());
}

}  // namespace

// Keeps a reference to the console, which must outlive the display. The display clock stands at
// 0:00 until draw sets it, so draw must come before step.
PlumeDisplay::PlumeDisplay(Console& con, Release release, std::string start_text, float start_h)
    : con_(con), release_(release), start_text_(std::move(start_text)), start_h_(start_h) {}

// The wind box, the plume's placement and the record all take the speed from here, so they agree
// on the height used.
float PlumeDisplay::windMph() const {
  return ground() ? con_.common().wind_speed_10m_mph : con_.common().wind_speed_100m_mph;
}

void PlumeDisplay::writeTitle() {
  const Title& t = ground() ? kGroundTitle : kElevatedTitle;
  con_.highlight(1, t.col, t.text, 14);
  con_.highlight(2, t.col, t.rule, 11);
}

void PlumeDisplay::blankTitle() {
  const Title& t = ground() ? kGroundTitle : kElevatedTitle;
  con_.blank(1, t.col, titleWidth(t));
  con_.blank(2, t.col, titleWidth(t));
}

// The frame goes first: a long text may then run over the right side at column 80, but not past
// it.
void PlumeDisplay::writeWindBox() {
  for (const auto& l : kWindBoxFrame) {
    con_.line(l.row, l.col, l.text);
  }
  const Common& c = con_.common();
  lineToEdge(con_, 3, 57, "Wind Speed:    " + plainNumber(windMph()) + "mph");
  lineToEdge(con_, 4, 57, "Wind Direction: " + (ground() ? c.ground_sector : c.elevated_sector));
}

void PlumeDisplay::blankWindBox() {
  for (int row = 2; row <= 5; ++row) {
    con_.blank(row, 55, 26);
  }
}

// Clears everything, so the touch-down mark and the prompts have to be written again after it.
void PlumeDisplay::draw(float now_h) {
  con_.clear();
  writeTitle();
  writeWindBox();
  const auto stack = ground() ? std::span<const ScreenLine>(kGroundStack)
                              : std::span<const ScreenLine>(kElevatedStack);
  for (const auto& l : stack) {
    writeColoured(con_, l);
  }
  for (const auto& l : kScale) {
    writeColoured(con_, l);
  }
  drawPlume(now_h);
  con_.highlight(14, 30, "(Miles)", 7);
  for (const auto& l : kTimeBox) {
    con_.line(l.row, l.col, l.text);
  }
  con_.line(16, 5, "Time Release Started:       " + cp437ToUtf8(start_text_));
  con_.line(16, 50, "Current Time:");
  // One reading serves both the current time and the start of the display time, so the two cannot
  // differ by a minute. From "14:35" the clock gets 14 and 35.
  const std::string time = con_.platform().timeText();
  con_.line(16, 65, time.substr(0, 5));
  clock_ = DisplayClock(static_cast<int>(valOf(time.substr(0, 2))),
                        static_cast<int>(valOf(time.substr(3, 2))));
  con_.line(17, 5,
            "Expected Release Duration: " + usingNumber("##.# ", con_.common().release_duration_h));
  con_.line(17, 38, " hour(s)");
  con_.line(17, 50, "Display Time:");
  drawDisplayTime();
  steps_taken_ = 0;
  // Must follow the setting of the clock, since the record's display time is read from it.
  con_.shown(placement(now_h));
}

// The start and the first placement as drawn, for the record.
ShownResult PlumeDisplay::placement(float now_h) const {
  const Common& c = con_.common();
  const float duration_h = c.release_duration_h;
  const PlumeSpan span = placePlume(now_h, start_h_, duration_h, windMph());
  const auto touch_down = touchDownColumn(c.elevated_class);
  const float wind_mph = windMph();
  ShownResult r{
      ShownKind::PlumeDisplay,
      ground() ? "GROUND LEVEL RELEASE PLUME LOCATION DISPLAY"
               : "ELEVATED RELEASE PLUME LOCATION DISPLAY",
      {{numberName(ResultNumber::StartTime), start_h_, cp437ToUtf8(start_text_)},
       {numberName(ResultNumber::NowTime), now_h, con_.platform().timeText().substr(0, 5)},
       {numberName(ResultNumber::WindSpeed), wind_mph, plainNumber(wind_mph)},
       {numberName(ResultNumber::Duration), duration_h, usingNumber("##.#", duration_h)},
       {numberName(ResultNumber::PlumeBackColumn), static_cast<float>(span.back_column),
        std::to_string(span.back_column)},
       {numberName(ResultNumber::PlumeDots), static_cast<float>(span.dots),
        std::to_string(span.dots)}},
      {{"sector", ground() ? c.ground_sector : c.elevated_sector}}};
  for (auto& t : timeAndPlume(now_h)) {
    r.texts.push_back(std::move(t));
  }
  // A ground release records "none" even when the elevated class has a touch-down column.
  r.texts.emplace_back("touchdown_column",
                       !ground() && touch_down ? std::to_string(*touch_down) : std::string("none"));
  return r;
}

// The plume's hour is passed in, while the display time comes from the clock: at the first drawing
// the plume stands at the caller's hour. The last column is back column + dots - 1, so 5 dots from
// column 10 give "10-14".
std::vector<std::pair<std::string, std::string>> PlumeDisplay::timeAndPlume(float plume_h) const {
  const PlumeSpan span = placePlume(plume_h, start_h_, con_.common().release_duration_h, windMph());
  return {{"display_time", usingNumber("##", static_cast<float>(clock_.hour())) + ":" +
                               usingNumber("##", static_cast<float>(clock_.minute()))},
          {"plume_columns", span.dots == 0 ? std::string("none")
                                           : std::to_string(span.back_column) + "-" +
                                                 std::to_string(span.back_column + span.dots - 1)}};
}

void PlumeDisplay::drawDisplayTime() {
  con_.line(17, 65, usingNumber("##", static_cast<float>(clock_.hour())));
  con_.line(17, 67, ":");
  con_.line(17, 68, usingNumber("##", static_cast<float>(clock_.minute())));
}

void PlumeDisplay::drawPlume(float now_h) {
  const PlumeSpan span = placePlume(now_h, start_h_, con_.common().release_duration_h, windMph());
  // Columns 2 to 79 in one write: the old plume goes and the new one comes without a blank
  // row in between.
  con_.put(ground() ? 9 : 6, 2, plumeRowText(span));
}

// Zero or fewer steps change nothing. With two recorded steps left, a call for 5 advances by 1, 1
// and then 3.
void PlumeDisplay::step(std::int64_t steps) {
  // The steps the record keeps are drawn and told one by one, the rest at once: each draw
  // writes the whole of what a step changes, so the last one leaves the same screen.
  for (; steps > 0 && steps_taken_ < kPlumeStepsRecorded; --steps) {
    advance(1);
  }
  if (steps > 0) {
    advance(steps);
  }
}

// The clock moves first, because the time field, the plume and the record below all read it.
void PlumeDisplay::advance(std::int64_t steps) {
  clock_.advanceSteps(steps);
  steps_taken_ += steps;
  drawDisplayTime();
  // The current time is read afresh, independent of how far the display time has moved.
  con_.line(16, 65, con_.platform().timeText().substr(0, 5));
  // The display hour keeps rising past midnight, so the plume is placed at 24, 25 and so on, not
  // back at 0.
  drawPlume(clock_.hours());
  ShownResult update{ShownKind::PlumeDisplay, "", {}, timeAndPlume(clock_.hours())};
  // Tells the record how many steps this one update covers.
  update.steps = steps;
  con_.shownUpdate(update);
}

void PlumeDisplay::writeTouchDown() {
  con_.highlight(19, 13, "`T' Indicates the point where the plume touches ground.",
                 kTouchDownColour);
  // The legend is written in any case, the mark only when the class gives a column. It replaces a
  // character of the scale on row 11, so the scale must be drawn first.
  if (auto col = touchDownColumn(con_.common().elevated_class)) {
    con_.highlight(11, *col, "T", kTouchDownColour);
  }
}

void PlumeDisplay::writePrompts(bool after_hardcopy) {
  con_.highlight(20, 7, kEighthPrompt, kPromptColour);
  con_.highlight(21, 7, kAdvancePrompt, kPromptColour);
  con_.highlight(22, 7, kAutomaticPrompt, kPromptColour);
  // The elevated display keeps the exit prompt after a hardcopy too.
  if (after_hardcopy && ground()) {
    con_.highlight(23, 15, kContinuePrompt, kPromptColour);
  } else {
    con_.highlight(23, 17, kExitPrompt, kPromptColour);
  }
}

void PlumeDisplay::writeExitPrompts() {
  con_.highlight(22, 7, kAutomaticPrompt, kPromptColour);
  con_.highlight(23, 17, kExitPrompt, kPromptColour);
}

void PlumeDisplay::blankRows(std::initializer_list<int> rows) {
  for (int row : rows) {
    con_.blank(row, 1, 80);
  }
}

void drawBetweenSteps(Console& con, const std::function<void()>& draw) {
  // Must be made before the colour is changed, as it holds what is to be put back. Its destructor
  // restores that on leaving, also when draw throws.
  const Platform::KeptColourAndCursor kept(con.platform());
  con.colours(kBaseColour);
  draw();
}

}  // namespace tx
