// The nine design-basis accidents and their five concentration sets.
#include "programs/basis/accident_table.h"

#include <string>

namespace tx {

// The position is the link: showAccident pairs name i with entry i of a set's noble_gases and
// draws it on row 9 + i, so a reordering here must be made in each ConcentrationSet too. The
// spelling also counts, since the listeners' value names are derived from it ("Kr 85m" becomes
// "kr85m").
const std::array<const char*, kNobleGases> kNobleGasNames = {
    "Kr 85", "Kr 85m", "Kr 87", "Kr 88", "Xe 133", "Xe 133m", "Xe 135", "Xe 135m"};
// Paired by index with a set's iodines, starting at the set's first_iodine_row. The two blanks
// make each name six characters long, which the iodine_value_offset must at least cover.
const std::array<const char*, kIodines> kIodineNames = {"I  131", "I  132", "I  133", "I  134",
                                                        "I  135"};

namespace {

// Control rod drop.
const ConcentrationSet kCrd = {
    {"5.77E-003", "6.92E-003", "1.13E-002", "1.60E-002", "2.95E-002", "6.88E-004", "2.86E-002",
     "4.55E-004"},
    {"6.88E-004", "1.01E-003", "1.21E-003", "9.21E-004", "1.20E-003"},
    9,
    8,
    10,
};
// Refueling accident.
const ConcentrationSet kRef = {
    {"4.34E-005", "5.20E-005", "8.48E-005", "1.20E-004", "2.22E-004", "5.18E-006", "2.15E-004",
     "3.42E-006"},
    {"5.18E-006", "7.60E-006", "9.10E-006", "6.93E-006", "9.02E-006"},
    9,
    9,
    9,
};
// Loss of coolant, elevated release.
const ConcentrationSet kLocaElevated = {
    {"2.34E-006", "2.80E-006", "4.57E-006", "6.48E-006", "1.20E-005", "2.79E-007", "1.16E-005",
     "1.85E-007"},
    {"2.79E-007", "4.10E-007", "4.91E-007", "3.74E-007", "4.86E-007"},
    10,
    10,
    9,
};
// Loss of coolant, ground release.
const ConcentrationSet kLocaGround = {
    {"2.57E-004", "3.08E-004", "5.02E-004", "7.11E-004", "1.31E-003", "3.06E-005", "1.27E-003",
     "2.03E-005"},
    {"3.06E-005", "4.50E-005", "5.38E-005", "4.10E-005", "5.34E-005"},
    9,
    9,
    9,
};
// Steamline break outside the reactor building.
const ConcentrationSet kSteamlineBreak = {
    {"8.84E-006", "1.06E-005", "1.73E-005", "2.45E-005", "4.52E-005", "1.05E-006", "4.39E-005",
     "6.97E-007"},
    {"1.05E-006", "1.55E-006", "1.85E-006", "1.41E-006", "1.84E-006"},
    9,
    9,
    9,
};

// Headings of the values (rows 4 and 5).
constexpr Heading kValuesWide = {"       ISOTOPIC DEFAULT VALUES",
                                 " -----------------------------------", 24};
// The leading blanks belong to the layout: the text starts at column 23, so its words begin at 30,
// while the underline runs from 23 itself. Changing the column moves both.
constexpr Heading kValuesRefueling = {"       ISOTOPIC DEFAULT VALUES",
                                      "-------------------------------------", 23};
constexpr Heading kValuesLocaElevated = {"      ISOTOPIC DEFAULT VALUES",
                                         "----------------------------------", 24};
constexpr Heading kValuesGround = {"     ISOTOPIC DEFAULT VALUES",
                                   "--------------------------------", 28};

// Headings of the two nuclide columns (rows 7 and 8).
constexpr Heading kNobleMixedCase = {"         Noble Gas Nuclides", "         ------------------",
                                     1};
// One blank more than the mixed-case form, so the words begin at column 11 instead of 10; the
// ground-release entries use it.
constexpr Heading kNobleCapitals = {"          NOBLE GAS NUCLIDES", "          ------------------",
                                    1};
// Seven blanks from column 42 put the words at 49, one column left of the other two iodine
// headings. The nuclide lines below stay at column 47 whichever heading is used.
constexpr Heading kIodineIndented = {"       Radioiodine Nuclides", "       --------------------",
                                     42};
constexpr Heading kIodineMixedCase = {"Radioiodine Nuclides", "--------------------", 50};
constexpr Heading kIodineCapitals = {"RADIOIODINE NUCLIDES", "--------------------", 50};

// The control rod drop and refueling accidents are the same for both designs; the two
// steamline breaks differ in their release duration only.
const std::array<Accident, 5> kBoilingWater = {{
    {'1', "1", " CONTROL ROD DROP (ELEVATED RELEASE)", "BWR control rod drop accident", 24,
     kValuesWide, kNobleMixedCase, kIodineIndented, &kCrd, 2.0f, 132000.0f, 2.003913E-2f,
     1.374143f},
    {'2', "2", "REFUELING ACCIDENT (ELEVATED RELEASE)", "BWR refueling accident", 23,
     kValuesRefueling, kNobleMixedCase, kIodineMixedCase, &kRef, 2.0f, 132000.0f, 1.627379E-4f,
     1.034181E-2f},
    {'3', "3", "LOCA IN DRYWELL (ELEVATED RELEASE)", "BWR loss-of-coolant accident in the drywell",
     24, kValuesLocaElevated, kNobleMixedCase, kIodineMixedCase, &kLocaElevated, 2.0f, 132000.0f,
     8.445266E-6f, 5.57314E-4f},
    {'4', "4", "LOCA IN DRYWELL (GROUND RELEASE)", "BWR loss-of-coolant accident in the drywell",
     28, kValuesGround, kNobleCapitals, kIodineCapitals, &kLocaGround, 2.0f, 1250.0f, 8.903854E-4f,
     6.111534E-2f},
    {'5', "5", "STEAMLINE BREAK (GROUND RELEASE)",
     "BWR steamline break outside the reactor building", 28, kValuesGround, kNobleCapitals,
     kIodineCapitals, &kSteamlineBreak, 0.003f, 23500000.0f, 3.069496E-5f, 2.09891E-3f},
}};

// The loss-of-coolant accident carries the ground-release data set, so it is stored as
// accident "4": TX_PROJ and TX_TRACK read "1" to "3" as elevated releases and would
// disperse it with the elevated table.
const std::array<Accident, 4> kPressurizedWater = {{
    {'1', "1", " CONTROL ROD DROP", "PWR control rod drop accident", 33, kValuesWide,
     kNobleMixedCase, kIodineIndented, &kCrd, 2.0f, 132000.0f, 2.003913E-2f, 1.374143f},
    {'2', "2", "REFUELING ACCIDENT", "PWR refueling accident", 33, kValuesRefueling,
     kNobleMixedCase, kIodineMixedCase, &kRef, 2.0f, 132000.0f, 1.627379E-4f, 1.034181E-2f},
    {'3', "4", "     LOSS OF COOLANT ACCIDENT", "PWR loss-of-coolant accident", 28, kValuesGround,
     kNobleCapitals, kIodineCapitals, &kLocaGround, 2.0f, 1250.0f, 8.903854E-4f, 6.111534E-2f},
    {'4', "4", "  STEAMLINE BREAK", "PWR steamline break", 35, kValuesGround, kNobleCapitals,
     kIodineCapitals, &kSteamlineBreak, 2.0f, 23500000.0f, 3.069496E-5f, 2.09891E-3f},
}};

}  // namespace

std::span<const Accident> boilingWaterAccidents() {
  return kBoilingWater;
}

// Entries "3" and "4" of this menu both carry accident_number "4", so only menu_key tells them
// apart.
std::span<const Accident> pressurizedWaterAccidents() {
  return kPressurizedWater;
}

// Gives "12345" for the boiling water table and "1234" for the pressurized water one; an empty
// span gives an empty string. The keys come from the same field that accidentFor compares, so the
// two agree.
std::string menuKeys(std::span<const Accident> accidents) {
  std::string keys;
  for (const Accident& a : accidents) {
    keys += a.menu_key;
  }
  return keys;
}

// Compares menu_key, not accident_number, and the first match wins, so a duplicate key would hide
// the later entry. The result points into the caller's table and is valid only as long as that is;
// '5' on the pressurized water menu gives nullptr.
const Accident* accidentFor(std::span<const Accident> accidents, char key) {
  for (const Accident& a : accidents) {
    if (a.menu_key == key) {
      return &a;
    }
  }
  return nullptr;
}

std::string nuclideLine(const char* name, int value_offset, const char* value) {
  std::string line = name;
  // Resizing pads a short name but also cuts a long one, so the offset must exceed the name's
  // length to leave a blank. With offset 9, "Kr 85" gets four blanks and its value starts at index
  // 9.
  line.resize(static_cast<std::size_t>(value_offset), ' ');
  return line + value + " uCi/cc";
}

void storeReleaseData(const Accident& accident, Common& common) {
  common.release_duration_h = accident.release_duration_h;
  common.flow_rate_cfm = accident.flow_rate_cfm;
  common.whole_body_factor = accident.whole_body_factor;
  common.thyroid_factor = accident.thyroid_factor;
  // Needs the flow and factors assigned above; computed earlier, it would use the previous
  // accident's. Control rod drop: 2.003913E-2 × 132000 is about 2645.2. The duration does not
  // enter, so both steamline breaks give the same source terms.
  common.whole_body_source_term = common.whole_body_factor * common.flow_rate_cfm;
  common.thyroid_source_term = common.thyroid_factor * common.flow_rate_cfm;
  // Replaces the source entry as a whole, so the method, the duration's origin and the accident's
  // words change together.
  common.trail.source = {SourceMethod::DesignBasis, DurationSource::DesignBasis, accident.words};
}

}  // namespace tx
