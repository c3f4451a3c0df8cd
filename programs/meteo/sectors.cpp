// Wind "to" directions and affected sectors.
#include "programs/meteo/sectors.h"

#include <array>

namespace tx {

float windTo(float from_deg) {
  return from_deg <= 180.0f ? from_deg + 180.0f : from_deg - 180.0f;
}

namespace {

struct Sector {
  float upper_deg;  // the sector ends here, this bound included
  const char* name;
};

constexpr std::array<Sector, 16> kSectors = {{
    {11.0f, "N"},
    {34.0f, "NNE"},
    {56.0f, "NE"},
    {79.0f, "ENE"},
    {101.0f, "E"},
    {124.0f, "ESE"},
    {146.0f, "SE"},
    {169.0f, "SSE"},
    {191.0f, "S"},
    {214.0f, "SSW"},
    {237.0f, "SW"},
    {259.0f, "WSW"},
    {281.0f, "W"},
    {304.0f, "WNW"},
    {326.0f, "NW"},
    {349.0f, "NNW"},
}};

}  // namespace

std::string affectedSector(float to_deg) {
  for (const auto& s : kSectors) {
    if (to_deg <= s.upper_deg) {
      return s.name;
    }
  }
  return "N";  // above 349 up to 360
}

}  // namespace tx
