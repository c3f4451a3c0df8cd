// The built-in dispersion tables.
#include "dose/dispersion.h"

namespace tx {

// Rows A to G, columns 0.3, 1, 2, 5 and 10 miles.
const DispersionTable& groundDispersionTable() {
  // The table is a function-local static, built on the first call and shared by every caller, so
  // the returned reference stays valid while the program runs.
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

// Rows and columns match the ground table, but the values need not fall with distance: class D
// climbs from 9.10E-12 at 0.3 miles to 6.09E-6 at 2 miles, then drops.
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
