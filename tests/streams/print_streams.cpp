// Prints each kind of form the form viewer reads, as the programs print it when run on the
// headless platform with a printer: one printer stream a file, written into the folder named
// on the command line. The build runs it before the viewer's tests, which read the files.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tests/field_road.h"
#include "tests/support/road.h"

namespace tx::test {
namespace {

// A start on the hard disk with a printer, back from help (no introductions).
Road& withPrinter(Road& r) {
  r.common.drive_code = "3";
  r.common.colour_flag = ColourFlag::Unset;
  r.common.no_printer_flag = NoPrinterFlag::Unset;
  r.common.pass_flag = PassFlag::FirstPass;
  r.common.back_from_help = BackFromHelp::FromHelp;
  return r;
}

void typeLines(Road& r, const std::vector<const char*>& lines) {
  for (const char* l : lines) {
    r.platform.line(l);
  }
}

// TX_METEO by the temperature differences: at 100 m from 230 degrees at 8 mph with delta T
// 1.2 (class E), at 10 m from 225 degrees (sector NE) at `speed_10m_mph` with delta T -.5
// over 50 m (class D). The road ends at TX_PROJ's first question.
Road& meteorology(Road& r, const char* speed_10m_mph = "5.5") {
  withPrinter(r);
  typeLines(r, {"230", "225", "8", speed_10m_mph});  // directions at 100 m and 10 m, speeds
  r.platform.keys("2");
  typeLines(r, {"1.2", "-.5"});  // delta T 100 m - 10 m, then 50 m - 10 m
  r.platform.keys("Y");
  return r.run("TX_METEO");
}

std::string meteorologicalForm() {
  Road r;
  return meteorology(r).platform.printed;
}

// The common block as that meteorology leaves it, for the programs that follow TX_METEO.
Common afterMeteorology(const char* speed_10m_mph = "5.5") {
  Road r;
  return meteorology(r, speed_10m_mph).common;
}

// TX_PROJ's stack monitor projection after that meteorology: channel A 1000 counts/s, a flow
// of 132000 cfm, conversion factor 150, 0 hours after shutdown, the duration not known (2
// hours); its form follows the result screen.
std::string emergencyDirectorForm() {
  Road r;
  r.common = afterMeteorology();
  r.platform.keys(" N1").keys("1").line("1000").keys("Y");
  typeLines(r, {"132000", "150", "1"});
  r.platform.keys("N ");
  r.run("TX_PROJ");
  return r.platform.printed;
}

// TX_PROJ's manual isotopic mix: Xe 133 at 1E-3 and I 131 at 1E-6 uCi/cc, the screen
// copied with its form feed.
std::string isotopicMixCopy() {
  Road r;
  r.common = afterMeteorology();
  r.platform.keys(" N13N");
  typeLines(r, {"0", "0", "0", "0", "1E-3", "0", "0", "0", "1E-6", "0", "0", "0", "0"});
  r.run("TX_PROJ");
  return r.platform.printed;
}

// TX_FIELD by air sample, started from TX_PROJ's method menu: 1000 net counts, 25 % efficiency, the
// first time after shutdown, 1.5 miles, 2 hours; a ground release; the result screen copied with
// its form feed.
std::string fieldAirSampleCopy() {
  Road r;
  r.common = afterMeteorology();
  setFieldStart(r.common);
  r.common.no_printer_flag = NoPrinterFlag::Unset;
  r.platform.keys("1");
  typeLines(r, {"1000", "25", "1", "1.5", "2"});
  r.platform.keys("2 ");
  r.run("TX_FIELD");
  return r.platform.printed;
}

// TX_FIELD by general area survey: 1 mile, 500 mR/hr, the first time after shutdown, the
// duration not known; a ground release; the result screen copied with its form feed.
std::string fieldAreaSurveyCopy() {
  Road r;
  r.common = afterMeteorology();
  setFieldStart(r.common);
  r.common.no_printer_flag = NoPrinterFlag::Unset;
  r.platform.keys("2");
  typeLines(r, {"1", "500", "1"});
  r.platform.keys("N2 ");
  r.run("TX_FIELD");
  return r.platform.printed;
}

// TX_OFFAX's grid of one organ (`keys` answer the whole-body and child-thyroid questions)
// from the whole-body doses 24.6, 9.12, 3.56, 1 and .4 mrem at .3 to 10 miles and child-
// thyroid doses 400 times those.
std::string offCenterlineGrid(const char* keys) {
  Road r;
  Common& c = withPrinter(r).common;
  const float whole_body_mrem[5] = {24.6f, 9.12f, 3.56f, 1.0f, 0.4f};
  for (int x = 0; x < 5; ++x) {
    c.projected_doses_mrem[2 * x] = whole_body_mrem[x];
    c.projected_doses_mrem[2 * x + 1] = 400 * whole_body_mrem[x];
  }
  r.platform.keys(keys);
  r.run("TX_OFFAX");
  return r.platform.printed;
}

// TX_OFFAX's whole-body grid.
std::string offCenterlineForm() {
  return offCenterlineGrid("Y ");
}

// TX_OFFAX's child-thyroid grid.
std::string offCenterlineChildThyroidForm() {
  return offCenterlineGrid("NY ");
}

// TX_TRACK's ground-level plume display, 4 mph at 10 m, at 15:00 of a release of 2 hours
// started at 14:00: the first hardcopy with its heading, then the final one with its
// closing lines.
std::string plumeHardcopies() {
  Road r;
  r.common = afterMeteorology("4");
  Common& c = r.common;
  c.back_from_help = BackFromHelp::FromHelp;
  c.ground_method_flag = YesNoFlag::Yes;
  c.release_duration_h = 2;
  r.platform.setTime("15:00:00");
  r.platform.line("14:00").wait(1).keys("  ");
  r.run("TX_TRACK");
  return r.platform.printed;
}

// TX_TRACK's elevated plume display of a stack monitor projection after that meteorology
// (class E at 100 m, 8 mph), at 15:00 of a release of 2 hours started at 14:00: the first
// hardcopy with its heading, then the final one with its closing lines.
std::string elevatedPlumeHardcopies() {
  Road r;
  r.common = afterMeteorology();
  Common& c = r.common;
  c.back_from_help = BackFromHelp::FromHelp;
  c.monitor_source_flag = MonitorSourceFlag::StackMonitor;
  c.release_duration_h = 2;
  r.platform.setTime("15:00:00");
  r.platform.line("14:00").wait(1).keys("  ");
  r.run("TX_TRACK");
  return r.platform.printed;
}

struct Stream {
  const char* file;
  std::string (*print)();
};

const Stream kStreams[] = {
    {"meteorological.prn", meteorologicalForm},
    {"emergency-director.prn", emergencyDirectorForm},
    {"isotopic-mix.prn", isotopicMixCopy},
    {"field-air-sample.prn", fieldAirSampleCopy},
    {"off-centerline.prn", offCenterlineForm},
    {"plume-location.prn", plumeHardcopies},
    {"field-area-survey.prn", fieldAreaSurveyCopy},
    {"off-centerline-child-thyroid.prn", offCenterlineChildThyroidForm},
    {"plume-location-elevated.prn", elevatedPlumeHardcopies},
};

}  // namespace
}  // namespace tx::test

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  for (const auto& s : tx::test::kStreams) {
    const std::string bytes = s.print();
    // Every form ends with its form feed (on a line of its own after the plume copies): a
    // road that no longer reaches the end of its form must not give a stream.
    const std::size_t feed = bytes.rfind('\f');
    if (feed == std::string::npos || bytes.size() - feed > 3) {
      std::fprintf(stderr, "%s: %s: the road did not print a whole form\n", argv[0], s.file);
      return 1;
    }
    const std::string path = std::string(argv[1]) + "/" + s.file;
    std::ofstream out(path, std::ios::binary);
    if (!(out << bytes) || !out.flush()) {
      std::fprintf(stderr, "%s: %s not written\n", argv[0], path.c_str());
      return 1;
    }
  }
  return 0;
}
