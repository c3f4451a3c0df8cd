// Stability class bounds and labels.
#include "programs/meteo/stability.h"

#include <array>

namespace tx {

std::string classLabel(char letter) {
  switch (letter) {
    case 'A':
      return " A/EXTREMELY UNSTABLE";
    case 'B':
      return "B/MODERATELY UNSTABLE";
    case 'C':
      return "  C/SLIGHTLY UNSTABLE";
    case 'D':
      return "            D/NEUTRAL";
    case 'E':
      return "    E/SLIGHTLY STABLE";
    case 'F':
      return "  F/MODERATELY STABLE";
    default:
      return "   G/EXTREMELY STABLE";
  }
}

namespace {

// The bounds are float constants: typed values are floats, and as floats -3.61 or 2.1 do not
// equal their double literals.
struct Bound {
  float limit;
  char letter;
};
using Bounds = std::array<Bound, 6>;  // classes A to F; G lies beyond the last bound

// Each class holds the values up to its bound, the bound included.
constexpr Bounds kDeltaT100UpTo = {
    {{-3.61f, 'A'}, {-3.24f, 'B'}, {-2.86f, 'C'}, {-0.96f, 'D'}, {2.84f, 'E'}, {7.58f, 'F'}}};
constexpr Bounds kDeltaT50UpTo = {
    {{-1.22f, 'A'}, {-1.10f, 'B'}, {-0.97f, 'C'}, {-0.33f, 'D'}, {0.95f, 'E'}, {2.55f, 'F'}}};
// Each class holds the values from its bound up, the bound included.
constexpr Bounds kSigmaFrom = {
    {{22.5f, 'A'}, {17.5f, 'B'}, {12.5f, 'C'}, {7.5f, 'D'}, {3.8f, 'E'}, {2.1f, 'F'}}};

char classUpTo(const Bounds& bounds, float value) {
  for (const auto& b : bounds) {
    if (value <= b.limit) {
      return b.letter;
    }
  }
  return 'G';
}

}  // namespace

std::string classFromDeltaT100(float delta_t_100m) {
  return classLabel(classUpTo(kDeltaT100UpTo, delta_t_100m));
}

std::string classFromDeltaT50(float delta_t_50m) {
  const char letter = classUpTo(kDeltaT50UpTo, delta_t_50m);
  return letter == 'C' ? "   C/SLIGHTY UNSTABLE" : classLabel(letter);
}

std::string classFromSigma(float sigma_deg) {
  for (const auto& b : kSigmaFrom) {
    if (sigma_deg >= b.limit) {
      return classLabel(b.letter);
    }
  }
  return classLabel('G');
}

}  // namespace tx
