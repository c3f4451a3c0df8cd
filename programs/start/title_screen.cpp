// The title screen: asterisk frame, program name box, version box, credits and the
// blinking prompt.
#include "programs/start/title_screen.h"

#include <string>

namespace tx {
namespace {

constexpr int kNameRow = 5;
constexpr const char* kPrompt = "                             Press any key to continue.";

// Written in colour 4 in colour mode. Row 5, the name, is drawn in pieces in colour mode.
constexpr ScreenLine kNameBox[] = {
    {3, 24, "╔══════════════════════════════════════╗"},
    {4, 24, "║                                      ║"},
    {5, 24, "║          ` Personal TORVEX '         ║"},
    {6, 24, "║                                      ║"},
    {7, 24, "║        RADIOLOGICAL ATMOSPHERIC      ║"},
    {8, 24, "║                                      ║"},
    {9, 24, "║            PLUME DISPERSION          ║"},
    {10, 24, "║                                      ║"},
    {11, 24, "║   ACCIDENT DOSE CALCULATION PROGRAM  ║"},
    {12, 24, "╚══════════════════════════════════════╝"},
};

// The credit block between the version box and the right-hand border, with its colour.
constexpr ScreenLine kCredits[] = {
    {14, 25, "Prepared by:", 7},
    {16, 29, "Emergency Planning and Health Physics", 3},
    {17, 29, "Nuclear Power Plant Emergency Organization", 3},
    {19, 29, "For use in drills and emergencies under", 0},
    {20, 29, "the direction of the Emergency Director.", 0},
};

void frame(Console& con) {
  const std::string stars(77, '*');
  con.line(1, 3, stars);
  con.line(2, 3, stars);
  for (int row = 3; row <= 20; ++row) {
    if (row < 13 || row > 17) {  // rows 13 to 17 begin with the version box
      con.line(row, 3, "**");
    }
    con.line(row, 78, "**");
  }
  con.line(21, 3, stars);
  con.line(22, 3, stars);
}

void nameBox(Console& con) {
  for (const auto& l : kNameBox) {
    if (l.row == kNameRow && con.colour()) {
      con.highlight(kNameRow, 24, "║", 4);
      con.highlight(kNameRow, 34, "` Personal TORVEX '", 7);
      con.highlight(kNameRow, 63, "║", 4);
    } else {
      con.highlight(l.row, l.col, l.text, 4);
    }
  }
}

void versionAndCredits(Console& con) {
  con.lines({
      {13, 3, "**    ┌───────────┐"},
      {14, 3, "**    │           │"},
      {15, 3, "**    │  VERSION  │"},
      {16, 3, "**    │    3.0    │"},
      {17, 3, "**    └───────────┘"},
  });
  for (const auto& c : kCredits) {
    con.highlight(c.row, c.col, c.text, c.colour);
  }
}

void blinkPrompt(Console& con) {
  for (int i = 0; i < 3; ++i) {
    con.highlight(23, 3, kPrompt, 7);
    con.pause(1850);
    con.blank(23, 3, 55);
    con.pause(1850);
  }
}

}  // namespace

void showTitleScreen(Console& con) {
  if (con.colour()) {
    con.colours(kBaseColour, 1, 2);
  } else {
    // Monochrome sets no colour; after an earlier colour answer in this run (before a visit
    // to help) the terminal's own colours come back, so the screens are monochrome again.
    con.platform().setDefaultColours();
  }
  con.clear();
  frame(con);
  nameBox(con);
  versionAndCredits(con);
  if (con.colour()) {
    blinkPrompt(con);
    con.platform().discardTypeAhead();
  } else {
    con.platform().discardTypeAhead();
    blinkPrompt(con);
  }
  con.highlight(23, 3, kPrompt, 7);
  con.waitKey();
}

}  // namespace tx
