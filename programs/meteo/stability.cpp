// Stability class bounds, labels and the dispersion tables.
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

// Rows A to G, columns 0.3, 1, 2, 5 and 10 miles.
const DispersionTable& groundDispersionTable() {
  static const DispersionTable table = {{
      {1.1E-5f, 1.2E-6f, 6.0E-7f, 2.9E-7f, 1.7E-7f},
      {4.7E-5f, 5.5E-6f, 1.4E-6f, 3.8E-7f, 2.1E-7f},
      {1.0E-4f, 2.1E-5f, 5.5E-6f, 1.1E-6f, 3.2E-7f},
      {3.4E-4f, 7.0E-5f, 2.2E-5f, 6.0E-6f, 2.0E-6f},
      {6.5E-4f, 1.3E-4f, 4.6E-5f, 1.4E-5f, 4.7E-6f},
      {1.0E-3f, 3.0E-4f, 1.0E-4f, 3.0E-5f, 1.1E-5f},
      {2.5E-3f, 7.5E-4f, 2.5E-4f, 7.5E-5f, 2.8E-5f},
  }};
  return table;
}

const DispersionTable& elevatedDispersionTable() {
  static const DispersionTable table = {{
      {6.54E-6f, 1.19E-6f, 5.99E-7f, 2.9E-7f, 1.7E-7f},
      {4.58E-6f, 4.83E-6f, 1.39E-6f, 3.79E-7f, 2.09E-7f},
      {5.87E-7f, 9.65E-6f, 4.58E-6f, 1.05E-6f, 3.14E-7f},
      {9.10E-12f, 2.71E-6f, 6.09E-6f, 3.73E-6f, 1.63E-6f},
      {0.0f, 2.78E-7f, 3.71E-6f, 4.84E-6f, 2.50E-6f},
      {0.0f, 1.09E-12f, 5.62E-8f, 7.09E-7f, 1.27E-6f},
      {0.0f, 0.0f, 2.34E-13f, 2.25E-9f, 6.97E-8f},
  }};
  return table;
}

}  // namespace tx
