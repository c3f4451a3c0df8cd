// The accident sequence: the animation routines of the core, the cooling tower and the
// stack, the five numbered steps, the siren and the release sweeps.
#include "programs/guide/accident_show.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "programs/guide/plant_picture.h"
#include "programs/guide/plume_travel.h"

namespace tx {
namespace {

// One frame of a routine: its writes in order, a note, a pause, and what follows the pause.
struct Frame {
  Frame(std::vector<ScreenLine> w, int n, std::int64_t p, int n_after = 0,
        std::vector<ScreenLine> a = {})
      : writes(std::move(w)), note(n), pause(p), note_after(n_after), after(std::move(a)) {}
  std::vector<ScreenLine> writes;
  int note;  // 0: no note
  std::int64_t pause;
  int note_after;
  std::vector<ScreenLine> after;
};
using Routine = std::vector<Frame>;

// The spark line above the core, the core symbol, and the cooling-tower vapour.
ScreenLine spark(const char* text) {
  return {10, 25, text};
}
ScreenLine core(const char* text) {
  return {11, 26, text};
}
ScreenLine vapourTop(const char* text) {
  return {4, 4, text};
}
ScreenLine vapourBase(const char* text) {
  return {5, 4, text};
}

constexpr const char* kNoSpark = "     ";

// A: the cooling tower running.
const Routine kCoolingTowerRunning = {
    {{vapourTop("   ooOoOoOoo"), spark("+ + +"), core("-O-")}, 65, 3711},
    {{vapourBase("___OOoOoOoOOOooo"), spark("- - -"), core("+O+")}, 80, 3711},
    {{vapourTop("   OOoOoOoOO"), spark("+ + +"), core("-O-")}, 65, 3711},
    {{vapourBase("___ooOoOoOoooOOO"), spark("- - -"), core("+O+")}, 80, 3711},
    {{vapourTop("   OOoOoOoOO"), spark("+ + +"), core("-O-")}, 65, 3711},
    {{vapourBase("___ooOoOoOoooOOO"), spark("- - -"), core("+O+")}, 80, 3711},
    {{vapourTop("            "), spark(kNoSpark)}, 0, 3711, 65, {vapourBase("___OOoOoOoOOOooo")}},
};

// B: the cooling stops and the vapour goes.
const Routine kCoolingStops = {
    {{vapourTop("   ooOoOoOoo"), spark("+ + +"), core("-O-")}, 65, 3711},
    {{vapourBase("___OOoOoOoOOOooo"), spark("- - -"), core("+O+")}, 80, 3711},
    {{vapourTop("            "), spark("+ + +"), core("-O-")}, 63, 3711},
    {{vapourBase("__________       "), spark("- - -"), core("+O+")}, 76, 3711},
    {{spark("+ + +"), core("-O-")}, 60, 3711},
    {{spark("- - -"), core("+O+")}, 72, 3711},
    {{spark(kNoSpark)}, 0, 2700, 60},
};

// C: the core overheats.
const Routine kCoreOverheats = {
    {{spark("+ + +"), core("-O-")}, 55, 3711},
    {{{8, 27, "~"}, spark("- - -"), core("+O+")}, 70, 3711},
    {{{9, 30, "~"}, spark("+ + +"), core("-O-")}, 55, 3711},
    {{spark("- - -"), core("+O+")}, 70, 3711},
    {{spark("+ + +"), core("-O-")}, 55, 3711},
    {{spark("- - -"), core("+O+")}, 70, 3711},
    {{spark(kNoSpark)}, 0, 3711, 55},
};

// D: the pressure builds.
const Routine kPressureBuilds = {
    {{spark("- - -"), core("-O-")}, 55, 3312}, {{spark("+ + +"), core("+O+")}, 55, 3312},
    {{spark("- - -"), core("-O-")}, 55, 3312}, {{spark("+ + +"), core("+O+")}, 55, 3312},
    {{spark("- - -"), core("-O-")}, 55, 3312}, {{spark("+ + +"), core("+O+")}, 55, 3312},
    {{spark("* * *"), core("*O*")}, 55, 3312},
};

// E: the containment leaks.
const Routine kContainmentLeaks = {
    {{spark("- - -"), core("-O-")}, 55, 3312},  {{spark("+ + +"), core("+O+")}, 55, 3312},
    {{spark("- - -"), core("-O-")}, 55, 3312},  {{spark("+ + +"), core("+O+")}, 55, 3312},
    {{spark("\\   /"), core("*O*")}, 55, 3312},
};

// F: activity goes to the stack.
const Routine kActivityToStack = {
    {{core("+O+")}, 68, 4350},
    {{core("*O*")}, 57, 4350},
    {{core("-O-")}, 55, 4350},
    {{core("@O@")}, 55, 4350},
};

std::string noteString(int note) {
  return "L64T200N" + std::to_string(note);
}

void playNote(Console& con, int note) {
  con.platform().play(noteString(note));
}

void write(Console& con, const ScreenLine& w) {
  con.line(w.row, w.col, w.text);
}

void run(Console& con, const Routine& routine, int times = 1) {
  for (int t = 0; t < times; ++t) {
    for (const Frame& f : routine) {
      for (const ScreenLine& w : f.writes) {
        write(con, w);
      }
      if (f.note != 0) {
        con.platform().playThenPause(noteString(f.note), f.pause);  // one wait for both
      } else {
        con.pause(f.pause);
      }
      if (f.note_after != 0) {
        playNote(con, f.note_after);
      }
      for (const ScreenLine& w : f.after) {
        write(con, w);
      }
    }
  }
}

// The release out of the stack: F runs routine F, O writes "*O*" on the core, P pauses.
void releasePattern(Console& con, std::string_view pattern) {
  for (char step : pattern) {
    if (step == 'F') {
      run(con, kActivityToStack);
    }
    if (step == 'O') {
      write(con, core("*O*"));
    }
    if (step == 'P') {
      con.pause(9513);
    }
  }
}

// The tones of a sweep from `from_hz` to `to_hz` inclusive, 0.182 ticks each, after `tones`.
void addSweep(std::vector<Platform::Tone>& tones, int from_hz, int to_hz, int step_hz) {
  for (int hz = from_hz; step_hz > 0 ? hz <= to_hz : hz >= to_hz; hz += step_hz) {
    tones.push_back({static_cast<double>(hz), 0.182});
  }
}

// The siren, up from 800 to 1500 Hz and down again, `times` times.
std::vector<Platform::Tone> sirens(int times) {
  std::vector<Platform::Tone> tones;
  for (int i = 0; i < times; ++i) {
    addSweep(tones, 800, 1500, 20);
    addSweep(tones, 1500, 800, -20);
  }
  return tones;
}

void normalOperation(Console& con) {
  run(con, kCoolingTowerRunning);
  con.line(13, 4, " Usually a nuclear power plant operates safely, however  . . . ");
  run(con, kCoolingTowerRunning, 6);
}

void stepLossOfCooling(Console& con) {
  con.line(17, 5, "1.  The reactor core must have cooling or it can overheat causing damage");
  con.line(18, 5, "    to the uranium fuel, releasing fission fragments to the coolant.");
  run(con, kCoolingTowerRunning, 5);
  run(con, kCoolingStops, 3);
}

void stepBoundaryBreach(Console& con) {
  con.line(20, 5, "2.  A breach of the coolant boundary will release the fission gases and");
  con.line(21, 5, "    fragments to the reactor containment building.");
  run(con, kCoreOverheats);
  con.line(10, 25, "~");
  con.line(8, 27, " ");
  con.pause(1800);
  con.line(8, 25, "~");
  run(con, kCoreOverheats);
  con.line(9, 30, " ");
  con.pause(1800);
  run(con, kCoreOverheats);
  con.line(8, 29, "~");
  con.pause(1400);
  con.line(8, 27, " ");
  con.pause(1400);
  run(con, kCoreOverheats);
  con.line(9, 27, "~");
  run(con, kCoreOverheats, 2);
  con.blank(20, 5, 71);
  con.blank(21, 5, 50);
}

void stepContainmentPressure(Console& con) {
  con.line(17, 5, "3.  Because the coolant is at high temperatures, it will flash into     ");
  con.line(9, 24, "~");
  con.line(18, 5, "    steam, increasing containment building pressure, which may cause   ");
  con.line(19, 5, "    the reactor containment building to leak.");
  run(con, kPressureBuilds, 6);
  run(con, kContainmentLeaks, 3);
  con.blank(17, 5, 72);
  con.blank(18, 5, 71);
  con.blank(19, 5, 49);
}

void reactorAccident(Console& con) {
  Platform& platform = con.platform();
  con.line(18, 12, "***   THIS IS CALLED A REACTOR ACCIDENT!!   ***");
  // The blinking mark is set in both monitor modes; monochrome then stays 7 on 0.
  platform.setColour(23, 0);
  con.line(10, 27, "☼");
  // Nothing is written while the siren sounds and the pause after it runs: one wait.
  con.platform().tonesThenPause(sirens(4), 25000);
  platform.setColour(7, 0);
  con.blank(10, 25, 5);
  if (con.colour()) {
    con.colours(kBaseColour, 1, 2);
    con.blank(10, 25, 5);
  }
  con.blank(18, 12, 47);
}

void stepFilteredRelease(Console& con) {
  con.line(17, 5, "4.  The radioactive containment atmosphere usually passes through special");
  con.line(18, 5, "    ventilation filters and is released out the plant vent stack. ");
  releasePattern(con, "FOPFFOPFFOPF");
}

void stepUnfilteredRelease(Console& con) {
  con.line(20, 5, "5.  However, noble gases are inert and cannot be filtered, plus other");
  con.line(21, 5, "    unfiltered release paths could exist releasing radioiodines as well.");
  releasePattern(con, "FOPFFOPFFOPFFOPF");
  con.line(11, 26, "~O~");
}

void plumeReleased(Console& con) {
  for (int row : {17, 18, 20, 21}) {
    con.blank(row, 5, 73);
  }
  con.pause(1299);
  con.line(16, 12, "***   A RADIOACTIVE PLUME IS RELEASED!!   ***");
  std::vector<Platform::Tone> sweeps;
  for (int i = 0; i < 5; ++i) {
    addSweep(sweeps, 1000, 2000, 20);
  }
  con.platform().tonesThenPause(sweeps, 3500);
}

}  // namespace

void showAccidentSequence(Console& con) {
  drawPlantPicture(con);
  nameThePlantParts(con);
  con.pause(1250);
  normalOperation(con);
  stepLossOfCooling(con);
  stepBoundaryBreach(con);
  stepContainmentPressure(con);
  reactorAccident(con);
  stepFilteredRelease(con);
  stepUnfilteredRelease(con);
  plumeReleased(con);
  PlumeTravel(con).run();
  con.line(15, 40, "END");
  con.pause(18513);
  // Keys pressed while the show ran were not for the menu that follows.
  con.platform().discardTypeAhead();
}

}  // namespace tx
