// The wind direction and wind speed screens.
#include "programs/meteo/wind_entry.h"

#include <string>

#include "common/accepted_answers.h"
#include "common/frame.h"
#include "programs/meteo/sectors.h"

namespace tx {
namespace {

// Asks for the wind direction and speed at the two levels and stores each typed value together
// with what is derived from it. Each entry function clears the screen, puts its question, and
// hands the number returned by rangeEntry to storeDirection or storeSpeed along with the fields of
// its level. The derived values are set only there, so code that writes a typed field directly
// would leave them stale. Each direction entry works out both sectors again from the directions
// then in the common block.
constexpr float kMetresPerSecondPerMph = 0.447f;

// The pause is left to the caller because the screens differ in it: 9434 for the 100 M speed and
// 9343 for the others.
Refusal outOfRange(std::int64_t pause) {
  const std::string text = kExceedsRange;
  return Refusal{
      .row = 17, .col = 24, .pause = pause, .erase = static_cast<int>(text.size()), .text = text};
}

// The direction entry of both levels; the value is typed from column 49.
RangeEntry directionEntry() {
  // The limits come from the accepted answers, while the screens spell out "0 to 360" as fixed
  // text; a change of the limits has to be made in both places.
  return RangeEntry{.row = 13,
                    .col = 31,
                    .prompt = "   WIND DIRECTION ",
                    .low = accepted::kWindDirectionDeg.low,
                    .high = accepted::kWindDirectionDeg.high,
                    .refusal = outOfRange(9343),
                    .erase_row = 13,
                    .erase_col = 50,
                    .erase_width = 5};
}

// from_deg and to_deg refer to fields inside c. The "to" direction must therefore be written
// before the sectors are worked out, since affectedSector gets it through c. The sector of the
// other level comes out the same as before unless its direction has changed.
void storeDirection(Common& c, float& from_deg, float& to_deg, float typed_deg) {
  from_deg = typed_deg;
  to_deg = windTo(typed_deg);
  c.ground_sector = affectedSector(c.wind_to_10m_deg);
  c.elevated_sector = affectedSector(c.wind_to_100m_deg);
}

// A speed is stored, in both units, once it is accepted: a refused speed never reaches
// the common block.
void storeSpeed(float& mph, float& m_s, float typed_mph) {
  mph = typed_mph;
  // Both units are set together so that they cannot disagree: 10 mph is stored as 10 and about
  // 4.47 m/s.
  m_s = typed_mph * kMetresPerSecondPerMph;
}

}  // namespace

void enterWindDirection100m(Console& con) {
  clearAndFrame(con);
  con.lines({
      {7, 5, "In degrees, what direction is the wind coming from at the 100 M level?"},
      {9, 25, "           (M = Meter)"},
      {11, 25, "  (Enter a number from 0 to 360.)"},
  });
  Common& c = con.common();
  // The fields are passed by reference and written only after rangeEntry has returned, so the
  // former direction stands while the question is open.
  storeDirection(c, c.wind_from_100m_deg, c.wind_to_100m_deg,
                 con.named("met.wind_direction_100m").rangeEntry(directionEntry()));
}

void enterWindDirection10m(Console& con) {
  clearAndFrame(con);
  con.lines({
      {7, 6, "In degrees, what direction is the wind coming from at the 10 M level?"},
      {9, 25, "           (M = Meter)"},
      {11, 25, "  (Enter a number from 0 to 360.)"},
  });
  Common& c = con.common();
  storeDirection(c, c.wind_from_10m_deg, c.wind_to_10m_deg,
                 con.named("met.wind_direction_10m").rangeEntry(directionEntry()));
}

void enterWindSpeed100m(Console& con) {
  clearAndFrame(con);
  con.line(10, 16, "What is the wind speed in mph at the 100 M level?");
  Common& c = con.common();
  // The elevated speed in metres per second goes with the 100 M entry. The prompt is 28 characters
  // from column 20, so the blank of 5 begins right after it, at column 48.
  storeSpeed(c.wind_speed_100m_mph, c.elevated_wind_m_s,
             con.named("met.wind_speed_100m")
                 .rangeEntry(RangeEntry{.row = 13,
                                        .col = 20,
                                        .prompt = "          MPH AT 100 Meters ",
                                        .low = accepted::kWindSpeedMph.low,
                                        .high = accepted::kWindSpeedMph.high,
                                        .refusal = outOfRange(9434),
                                        .erase_row = 13,
                                        .erase_col = 48,
                                        .erase_width = 5}));
}

void enterWindSpeed10m(Console& con) {
  clearAndFrame(con);
  con.line(10, 16, "What is the wind speed in mph at the 10 M level?");
  Common& c = con.common();
  // The 10 M entry feeds the ground speed. Its prompt is one character shorter than that of the
  // 100 M screen, which is why the blank begins at 47.
  storeSpeed(c.wind_speed_10m_mph, c.ground_wind_m_s,
             con.named("met.wind_speed_10m")
                 .rangeEntry(RangeEntry{.row = 13,
                                        .col = 20,
                                        .prompt = "          MPH AT 10 Meters ",
                                        .low = accepted::kWindSpeedMph.low,
                                        .high = accepted::kWindSpeedMph.high,
                                        .refusal = outOfRange(9343),
                                        .erase_row = 13,
                                        .erase_col = 47,
                                        .erase_width = 5}));
}

}  // namespace tx
