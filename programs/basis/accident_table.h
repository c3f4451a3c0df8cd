// The design-basis accidents of both plant designs: their menu keys, the release data they
// put into the common block, and the default concentrations their screens show.
#pragma once

#include <array>
#include <span>
#include <string>

#include "common/common_block.h"

namespace tx {

constexpr int kNobleGases = 8;
constexpr int kIodines = 5;

// Nuclide names as the accident screens write them, in screen order.
extern const std::array<const char*, kNobleGases> kNobleGasNames;
extern const std::array<const char*, kIodines> kIodineNames;

// One set of default concentrations (uCi/cc). The values are display texts only; nothing
// computes with them.
struct ConcentrationSet {
  std::array<const char*, kNobleGases> noble_gases;
  std::array<const char*, kIodines> iodines;
  int noble_value_offset;  // characters from the start of a line to its value
  int iodine_value_offset;
  int first_iodine_row;
};

// A heading with its underline, written at one column on two consecutive rows.
struct Heading {
  const char* text;
  const char* underline;
  int col;
};

struct Accident {
  char menu_key;
  // What TX_PROJ reads as the kind of release: "1" to "3" elevated, "4" and "5" ground.
  const char* accident_number;
  const char* title;
  const char* words;  // for the record: the plant design and the accident in plain words
  int title_col;
  Heading values_heading;  // rows 4 and 5
  Heading noble_heading;   // rows 7 and 8
  Heading iodine_heading;  // rows 7 and 8
  const ConcentrationSet* concentrations;
  float release_duration_h;
  float flow_rate_cfm;
  float whole_body_factor;
  float thyroid_factor;
};

// The menus' accidents in key order.
std::span<const Accident> boilingWaterAccidents();
std::span<const Accident> pressurizedWaterAccidents();

// The menu keys of `accidents`, in their order.
std::string menuKeys(std::span<const Accident> accidents);

// The accident with `key` in `accidents`; nullptr when the key is not on the menu.
const Accident* accidentFor(std::span<const Accident> accidents, char key);

// A nuclide line: the name padded to `value_offset`, the value, " uCi/cc".
std::string nuclideLine(const char* name, int value_offset, const char* value);

// The accident's release data into the common block: duration, flow and both factors
// first, then each source term as factor × flow from the stored values; the record learns
// the accident and that the duration is its own.
void storeReleaseData(const Accident& accident, Common& common);

}  // namespace tx
