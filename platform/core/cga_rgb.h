// The sixteen colours of the CGA display as RGB, for terminals that can show them exactly.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace tx {

// By CGA number: 0 black ... 6 brown ... 15 white, as 0xRRGGBB.
constexpr std::array<std::uint32_t, 16> kCgaRgb = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// One channel (0 to 255) of an RGB value on curses' scale of 0 to 1000, rounded up, so that
// the terminal description's way back (x 255 / 1000, cut off) gives the channel again.
constexpr int cursesScale(std::uint32_t rgb, int shift) {
  return static_cast<int>((((rgb >> shift) & 0xFF) * 1000 + 254) / 255);
}

// Whether the COLORTERM environment variable says the terminal takes 24-bit colour.
constexpr bool colortermSaysTrueColour(std::string_view colorterm) {
  return colorterm == "truecolor" || colorterm == "24bit";
}

}  // namespace tx
