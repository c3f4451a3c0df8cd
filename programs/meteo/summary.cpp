// The meteorological summary and the correction menu.
#include "programs/meteo/summary.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/accepted_answers.h"
#include "common/basic_number.h"
#include "common/frame.h"
#include "programs/meteo/stability_entry.h"
#include "programs/meteo/wind_entry.h"

namespace tx {
namespace {

constexpr int kGroundColour = 4;
constexpr int kElevatedColour = 5;
constexpr int kClockColour = 3;
constexpr int kHeadingColour = 14;
constexpr int kWrongKeyColour = 8;

constexpr int kGroundLastCol = 40;  // the divider stands at column 41

// A label and its value. In colour the value stands at its own column in its colour; in
// monochrome it follows the label at once.
struct Item {
  int row;
  int col;
  const char* label;
  int value_col;
  std::string value;
  int colour;
  int last_col = kCols;  // where the value's side ends
};

// A value that would run past its side (the ground class label in monochrome, a long typed
// number such as 12.34567 at column 34 or 10.003 at column 75) would be cut by the divider
// or wrap onto the next row; it is moved left instead, over the label's trailing blanks, to
// its colour column or as far as it must to end at the side's last column, so that every
// character shows.
void show(Console& con, const Item& item) {
  con.put(item.row, item.col, item.label);
  int col = con.colour() ? item.value_col : con.platform().screen().col();
  std::string value = item.value;
  if (col + static_cast<int>(value.size()) > item.last_col + 1) {
    while (!value.empty() && value.back() == ' ') {
      value.pop_back();
    }
    col = std::min({col, item.value_col, item.last_col + 1 - static_cast<int>(value.size())});
  }
  con.highlight(item.row, col, value, item.colour);
}

std::string rule(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) {
    s += "─";
  }
  return s;
}

// The names of the summary's values, in the order of its items.
constexpr const char* kItemNames[] = {"wind_direction_10m", "wind_direction_100m", "wind_speed_10m",
                                      "wind_speed_100m",    "delta_t_50m",         "delta_t_100m",
                                      "ground_class",       "elevated_class",      "ground_sector",
                                      "elevated_sector",    "sigma_10m",           "sigma_100m"};

// Draws the summary; returns its values by name.
std::vector<std::pair<std::string, std::string>> drawSummary(Console& con,
                                                             const ClassSources& sources) {
  const Common& c = con.common();
  const bool ground_delta_t = sources.ground == StabilityMethod::TemperatureDifference;
  const bool elevated_delta_t = sources.elevated == StabilityMethod::TemperatureDifference;
  const bool ground_sigma = sources.ground == StabilityMethod::StandardDeviation;
  const bool elevated_sigma = sources.elevated == StabilityMethod::StandardDeviation;
  const std::string not_used = "N/A";
  con.clear();
  show(con,
       {3, 1, con.colour() ? " Date: " : "Date: ", 8, con.platform().dateText(), kClockColour});
  show(con, {3, 65, "Time: ", 72, con.platform().timeText().substr(0, 5), kClockColour});
  con.highlight(4, 29, "METEOROLOGICAL INPUT DATA", kHeadingColour);
  con.highlight(5, 29, "-------------------------", kHeadingColour);
  con.highlight(7, 8, "GROUND RELEASE DATA", kGroundColour);
  con.highlight(7, 52, "ELEVATED RELEASE DATA", kElevatedColour);
  con.line(8, 1, "┌" + rule(39) + "┬" + rule(38) + "┐");
  const std::vector<Item> items = {
      {9, 2, " Wind Direction at 10 M:   ", 34, plainNumber(c.wind_from_10m_deg), kGroundColour,
       kGroundLastCol},
      {9, 41, "│Wind Direction at 100 M:  ", 75, plainNumber(c.wind_from_100m_deg),
       kElevatedColour},
      {11, 2, " Wind Speed at 10 M level:       ", 34, plainNumber(c.wind_speed_10m_mph),
       kGroundColour, kGroundLastCol},
      {11, 41, "│Wind Speed at 100 M level:      ", 75, plainNumber(c.wind_speed_100m_mph),
       kElevatedColour},
      {13, 2, " Delta T at 50 M - 10 M is:    ", 34,
       ground_delta_t ? plainNumber(c.delta_t_50m) : not_used, kGroundColour, kGroundLastCol},
      {13, 41, "│Delta T at 100 M - 10 M is:    ", 75,
       elevated_delta_t ? plainNumber(c.delta_t_100m) : not_used, kElevatedColour},
      {15, 2, " Stability Class:  ", 19, c.ground_class, kGroundColour, kGroundLastCol},
      {15, 41, "│Stability Class: ", 60, c.elevated_class, kElevatedColour},
      {17, 2, " The affected sector is:           ", 35, c.ground_sector, kGroundColour,
       kGroundLastCol},
      {17, 41, "│The affected sector is:           ", 76, c.elevated_sector, kElevatedColour},
      {19, 2, " Standard Deviation at 10 M: ", ground_sigma ? 34 : 35,
       ground_sigma ? plainNumber(c.sigma_10m_deg) : not_used, kGroundColour, kGroundLastCol},
      {19, 41, "│Standard Deviation at 100 M: ", elevated_sigma ? 75 : 76,
       elevated_sigma ? plainNumber(c.sigma_100m_deg) : not_used, kElevatedColour},
  };
  std::vector<std::pair<std::string, std::string>> values;
  for (std::size_t i = 0; i < items.size(); ++i) {
    show(con, items[i]);
    values.emplace_back(kItemNames[i], items[i].value);
  }
  for (int row : {10, 12, 14, 16, 18}) {
    con.line(row, 41, "│");
  }
  con.line(20, 1, "└" + rule(39) + "┴" + rule(38) + "┘");
  return values;
}

void askQuestion(Console& con) {
  con.highlight(22, 25, "  IS THE DATA LISTED ABOVE CORRECT?", kHeadingColour);
  con.highlight(23, 25, "               (Y/N)", kHeadingColour);
}

// The entry screen of each correction menu item, and the level whose class it finds anew
// (with the method it finds it by), if any.
enum class Level { None, Ground, Elevated };

struct Correction {
  char key;
  void (*enter)(Console&);
  Level level = Level::None;
  StabilityMethod method = StabilityMethod::None;
};

constexpr StabilityMethod kDeltaT = StabilityMethod::TemperatureDifference;
constexpr StabilityMethod kSigma = StabilityMethod::StandardDeviation;

constexpr Correction kCorrections[] = {
    {'1', enterDeltaT100, Level::Elevated, kDeltaT},
    {'2', enterDeltaT50, Level::Ground, kDeltaT},
    {'3', enterWindSpeed100m},
    {'4', enterWindSpeed10m},
    {'5', enterWindDirection100m},
    {'6', enterWindDirection10m},
    {'7', enterSigma100, Level::Elevated, kSigma},
    {'8', enterSigma10, Level::Ground, kSigma},
};

}  // namespace

bool summaryIsCorrect(Console& con, const ClassSources& sources) {
  auto values = drawSummary(con, sources);
  askQuestion(con);
  Refusal wrong{.row = 21, .col = 30, .pause = 9752};
  wrong.colour = kWrongKeyColour;
  const bool correct = con.named("met.data_correct").choose("YN", wrong, [&] {
    con.blank(23, 48, 4);
    askQuestion(con);
  }) == 'Y';
  if (correct) {
    AnswerTrail& trail = con.common().trail;
    trail.meteorology_shown = std::move(values);
    trail.meteorology_road = trail.road;
  }
  return correct;
}

void correctOneValue(Console& con, ClassSources& sources) {
  clearAndFrame(con);
  con.lines({
      {4, 12, " Enter the number corresponding to the data to be corrected."},
      {6, 10, "                     1.  Temp. Diff. at 100M - 10M"},
      {8, 10, "                     2.  Temp. Diff. at 50M - 10M"},
      {10, 10, "                     3.  Wind Speed at 100M"},
      {12, 10, "                     4.  Wind Speed at 10M"},
      {14, 10, "                     5.  Wind Direction at 100M"},
      {16, 10, "                     6.  Wind Direction at 10M"},
      {18, 10, "                     7.  Wind Deviation at 100M"},
      {20, 10, "                     8.  Wind Deviation at 10M"},
      {12, 4, "CHOICE ?"},  // after the row-12 item, whose leading blanks would cover it
  });
  const char k =
      con.named("met.correction_item")
          .choose(accepted::kCorrectionKeys, Refusal{.row = 22, .col = 24, .pause = 9600},
                  [&] { con.line(12, 4, "CHOICE ?"); });
  for (const auto& c : kCorrections) {
    if (c.key != k) {
      continue;
    }
    c.enter(con);
    if (c.level == Level::Ground) {
      sources.ground = c.method;
    } else if (c.level == Level::Elevated) {
      sources.elevated = c.method;
    }
  }
}

}  // namespace tx
