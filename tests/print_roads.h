// The roads that print each kind of form on the headless platform with a printer, dated
// 06-15-1990: the keys and the common block of each, then the program it runs. The printer
// streams the form viewer's tests read are printed by them (tests/streams/print_streams.cpp),
// and the record's tests follow the same roads.
#pragma once

#include <vector>

#include "common/vocabulary.h"
#include "tests/field_road.h"
#include "tests/support/road.h"

namespace tx::test {

// A start on the hard disk with a printer, back from help (no introductions).
inline Road& withPrinter(Road& r) {
  r.common.drive_code = "3";
  r.common.colour_flag = ColourFlag::Unset;
  r.common.no_printer_flag = NoPrinterFlag::Unset;
  r.common.pass_flag = PassFlag::FirstPass;
  r.common.back_from_help = BackFromHelp::FromHelp;
  return r;
}

inline void typeLines(Road& r, const std::vector<const char*>& lines) {
  for (const char* l : lines) {
    r.platform.line(l);
  }
}

// TX_METEO by the temperature differences: at 100 m from 230 degrees at 8 mph with delta T
// 1.2 (class E), at 10 m from 225 degrees (sector NE) at `speed_10m_mph` with delta T -.5
// over 50 m (class D). The road ends at TX_PROJ's first question.
inline void meteorologyKeys(Road& r, const char* speed_10m_mph = "5.5") {
  withPrinter(r);
  typeLines(r, {"230", "225", "8", speed_10m_mph});  // directions at 100 m and 10 m, speeds
  r.platform.keys("2");
  typeLines(r, {"1.2", "-.5"});  // delta T 100 m - 10 m, then 50 m - 10 m
  r.platform.keys("Y");
}

// TX_METEO's meteorological information form.
inline void meteorologicalFormKeys(Road& r) {
  meteorologyKeys(r);
}

// The common block as that meteorology leaves it, for the programs that follow TX_METEO.
inline Common afterMeteorology(const char* speed_10m_mph = "5.5") {
  Road r;
  meteorologyKeys(r, speed_10m_mph);
  return r.run("TX_METEO").common;
}

// TX_PROJ's stack monitor projection after that meteorology: channel A 1000 counts/s, a flow
// of 132000 cfm, conversion factor 150, 0 hours after shutdown, the duration not known (2
// hours); its form follows the result screen.
inline void emergencyDirectorKeys(Road& r) {
  r.common = afterMeteorology();
  r.platform.keys(" N1").keys("1").line("1000").keys("Y");
  typeLines(r, {"132000", "150", "1"});
  r.platform.keys("N ");
}

// TX_PROJ's manual isotopic mix: Xe 133 at 1E-3 and I 131 at 1E-6 uCi/cc, the screen
// copied with its form feed.
inline void isotopicMixKeys(Road& r) {
  r.common = afterMeteorology();
  r.platform.keys(" N13N");
  typeLines(r, {"0", "0", "0", "0", "1E-3", "0", "0", "0", "1E-6", "0", "0", "0", "0"});
}

// TX_FIELD by air sample, started from TX_PROJ's method menu: 1000 net counts, 25 % efficiency, the
// first time after shutdown, 1.5 miles, 2 hours; a ground release; the result screen copied with
// its form feed.
inline void fieldAirSampleKeys(Road& r) {
  r.common = afterMeteorology();
  setFieldStart(r.common);
  r.common.no_printer_flag = NoPrinterFlag::Unset;
  r.platform.keys("1");
  typeLines(r, {"1000", "25", "1", "1.5", "2"});
  r.platform.keys("2 ");
}

// TX_FIELD by general area survey: 1 mile, 500 mR/hr, the first time after shutdown, the
// duration not known; a ground release; the result screen copied with its form feed.
inline void fieldAreaSurveyKeys(Road& r) {
  r.common = afterMeteorology();
  setFieldStart(r.common);
  r.common.no_printer_flag = NoPrinterFlag::Unset;
  r.platform.keys("2");
  typeLines(r, {"1", "500", "1"});
  r.platform.keys("N2 ");
}

// TX_OFFAX's grid of one organ (`keys` answer the whole-body and child-thyroid questions)
// from the whole-body doses 24.6, 9.12, 3.56, 1 and .4 mrem at .3 to 10 miles and child-
// thyroid doses 400 times those.
inline void offCenterlineKeys(Road& r, const char* keys) {
  Common& c = withPrinter(r).common;
  const float whole_body_mrem[5] = {24.6f, 9.12f, 3.56f, 1.0f, 0.4f};
  for (int x = 0; x < 5; ++x) {
    c.projected_doses_mrem[2 * x] = whole_body_mrem[x];
    c.projected_doses_mrem[2 * x + 1] = 400 * whole_body_mrem[x];
  }
  r.platform.keys(keys);
}

// TX_OFFAX's whole-body grid.
inline void wholeBodyGridKeys(Road& r) {
  offCenterlineKeys(r, "Y ");
}

// TX_OFFAX's child-thyroid grid.
inline void childThyroidGridKeys(Road& r) {
  offCenterlineKeys(r, "NY ");
}

// TX_TRACK from help at 15:00 of a release of 2 hours started at 14:00: the first
// hardcopy with its heading, then the final one with its closing lines.
inline void plumeDisplayKeys(Road& r) {
  r.common.back_from_help = BackFromHelp::FromHelp;
  r.common.release_duration_h = 2;
  r.platform.setTime("15:00:00");
  r.platform.line("14:00").wait(1).keys("  ");
}

// TX_TRACK's ground-level plume display, 4 mph at 10 m.
inline void groundPlumeKeys(Road& r) {
  r.common = afterMeteorology("4");
  r.common.ground_method_flag = YesNoFlag::Yes;
  plumeDisplayKeys(r);
}

// TX_TRACK's elevated plume display of a stack monitor projection after that meteorology
// (class E at 100 m, 8 mph).
inline void elevatedPlumeKeys(Road& r) {
  r.common = afterMeteorology();
  r.common.monitor_source_flag = MonitorSourceFlag::StackMonitor;
  plumeDisplayKeys(r);
}

// A road that prints one form: the program it runs, the keys and the common block it runs
// on, the kind of the form and the file of its printer stream.
struct PrintRoad {
  const char* program;
  void (*keys)(Road&);
  FormKind kind;
  const char* stream_file;
};

inline const PrintRoad kPrintRoads[] = {
    {"TX_METEO", meteorologicalFormKeys, FormKind::Meteorological, "meteorological.prn"},
    {"TX_PROJ", emergencyDirectorKeys, FormKind::EmergencyDirector, "emergency-director.prn"},
    {"TX_PROJ", isotopicMixKeys, FormKind::IsotopicMix, "isotopic-mix.prn"},
    {"TX_FIELD", fieldAirSampleKeys, FormKind::FieldAirSample, "field-air-sample.prn"},
    {"TX_OFFAX", wholeBodyGridKeys, FormKind::OffCenterlineWholeBody, "off-centerline.prn"},
    {"TX_TRACK", groundPlumeKeys, FormKind::PlumeLocationGround, "plume-location.prn"},
    {"TX_FIELD", fieldAreaSurveyKeys, FormKind::FieldAreaSurvey, "field-area-survey.prn"},
    {"TX_OFFAX", childThyroidGridKeys, FormKind::OffCenterlineChildThyroid,
     "off-centerline-child-thyroid.prn"},
    {"TX_TRACK", elevatedPlumeKeys, FormKind::PlumeLocationElevated, "plume-location-elevated.prn"},
};

}  // namespace tx::test
