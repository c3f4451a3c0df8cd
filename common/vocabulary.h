// The system's vocabulary of results: each value that the programs, the record and the
// summary sheet name, with the one text the record writes for it. A reader takes a text
// back to its value or learns that the text is none of them.
#pragma once

#include <cstddef>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "dose/dispersion.h"

namespace tx {

// The five downwind distances as the names of the numbers say them ("wb_rate.0.3mi"), in
// the order of kDistanceMiles.
inline constexpr const char* kDistanceKeys[kDistances] = {"0.3mi", "1mi", "2mi", "5mi", "10mi"};

// The rows of an off-centerline grid as the names of its numbers say them
// ("offset0.25.1mi"): the centerline, then each quarter mile out to 3 miles.
inline constexpr int kGridRows = 13;
inline constexpr const char* kOffsetKeys[kGridRows] = {
    "0", "0.25", "0.5", "0.75", "1", "1.25", "1.5", "1.75", "2", "2.25", "2.5", "2.75", "3"};

// The nuclides of the manual isotopic mix as the case files and the drills name them, in
// the order of the mix's screen: the eight noble gases, then the five radioiodines.
inline constexpr int kMixNuclideKeys = 13;
inline constexpr const char* kNuclideKeys[kMixNuclideKeys] = {
    "kr85",   "kr85m", "kr87", "kr88", "xe133", "xe133m", "xe135",
    "xe135m", "i131",  "i132", "i133", "i134",  "i135"};

template <typename Value>
struct RecordWord {
  Value value;
  std::string_view text;
};

// What a projection is made from, as its titles say: field monitoring data, a design-basis
// accident, or the operator's own source readings.
enum class ResultKind { FieldData, DesignBasis, Plain };
inline constexpr RecordWord<ResultKind> kResultKindWords[] = {
    {ResultKind::FieldData, "field-data"},
    {ResultKind::DesignBasis, "design-basis"},
    {ResultKind::Plain, "plain"},
};

// How the source strength was found.
enum class SourceMethod {
  StackMonitorChannelA,
  StackMonitorChannelB,
  StackAirSample,
  Pass,
  StackManualMix,
  GroundConcentration,
  GroundManualMix,
  DesignBasis,
  FieldAirSample,
  FieldAreaSurvey,
};
inline constexpr RecordWord<SourceMethod> kSourceMethodWords[] = {
    {SourceMethod::StackMonitorChannelA, "stack-monitor-channel-a"},
    {SourceMethod::StackMonitorChannelB, "stack-monitor-channel-b"},
    {SourceMethod::StackAirSample, "stack-air-sample"},
    {SourceMethod::Pass, "pass"},
    {SourceMethod::StackManualMix, "stack-manual-mix"},
    {SourceMethod::GroundConcentration, "ground-concentration"},
    {SourceMethod::GroundManualMix, "ground-manual-mix"},
    {SourceMethod::DesignBasis, "design-basis"},
    {SourceMethod::FieldAirSample, "field-air-sample"},
    {SourceMethod::FieldAreaSurvey, "field-area-survey"},
};

enum class ReleaseHeight { Elevated, Ground };
inline constexpr RecordWord<ReleaseHeight> kReleaseHeightWords[] = {
    {ReleaseHeight::Elevated, "elevated"},
    {ReleaseHeight::Ground, "ground"},
};

// Where the release duration came from: typed by the operator, not known (the 2 hours
// assumed), or the design-basis accident's own.
enum class DurationSource { Typed, NotKnown, DesignBasis };
inline constexpr RecordWord<DurationSource> kDurationSourceWords[] = {
    {DurationSource::Typed, "typed"},
    {DurationSource::NotKnown, "not-known"},
    {DurationSource::DesignBasis, "design-basis"},
};

// What the child-thyroid result rests on: radioiodine in the source term, a manual mix
// typed with no radioiodine (its thyroid dose of 0 is a result), or field readings, which
// carry no radioiodine information (their thyroid rates are 0 by rule, not assessed).
enum class IodineIndicator { InSource, NoneInMix, NotAssessed };
inline constexpr RecordWord<IodineIndicator> kIodineIndicatorWords[] = {
    {IodineIndicator::InSource, "in-source"},
    {IodineIndicator::NoneInMix, "none-in-mix"},
    {IodineIndicator::NotAssessed, "not-assessed"},
};

constexpr std::span<const RecordWord<ResultKind>> recordWords(ResultKind) {
  return kResultKindWords;
}
constexpr std::span<const RecordWord<SourceMethod>> recordWords(SourceMethod) {
  return kSourceMethodWords;
}
constexpr std::span<const RecordWord<ReleaseHeight>> recordWords(ReleaseHeight) {
  return kReleaseHeightWords;
}
constexpr std::span<const RecordWord<DurationSource>> recordWords(DurationSource) {
  return kDurationSourceWords;
}
constexpr std::span<const RecordWord<IodineIndicator>> recordWords(IodineIndicator) {
  return kIodineIndicatorWords;
}

// The text the record writes for `value`.
template <typename Value>
constexpr std::string_view recordText(Value value) {
  for (const RecordWord<Value>& w : recordWords(value)) {
    if (w.value == value) {
      return w.text;
    }
  }
  return {};
}

// The value the record text stands for; nothing for a text of no value.
template <typename Value>
constexpr std::optional<Value> fromRecordText(std::string_view text) {
  for (const RecordWord<Value>& w : recordWords(Value{})) {
    if (w.text == text) {
      return w.value;
    }
  }
  return std::nullopt;
}

// What a screen shows, as the record's entries and the key log name it: a result (an entry
// of its own) or the design-basis accident's values on the way to one.
enum class ShownKind {
  Projection,
  FieldAirSample,
  FieldAreaSurvey,
  OffCenterlineWholeBody,
  OffCenterlineChildThyroid,
  PlumeDisplay,
  DesignBasisValues,
};
// A field result is named as the source method it measures.
inline constexpr RecordWord<ShownKind> kShownKindWords[] = {
    {ShownKind::Projection, "projection"},
    {ShownKind::FieldAirSample, recordText(SourceMethod::FieldAirSample)},
    {ShownKind::FieldAreaSurvey, recordText(SourceMethod::FieldAreaSurvey)},
    {ShownKind::OffCenterlineWholeBody, "off-centerline-whole-body"},
    {ShownKind::OffCenterlineChildThyroid, "off-centerline-child-thyroid"},
    {ShownKind::PlumeDisplay, "plume-display"},
    {ShownKind::DesignBasisValues, "design-basis-values"},
};
constexpr std::span<const RecordWord<ShownKind>> recordWords(ShownKind) {
  return kShownKindWords;
}

constexpr bool isFieldResult(ShownKind kind) {
  return kind == ShownKind::FieldAirSample || kind == ShownKind::FieldAreaSurvey;
}
constexpr bool isOffCenterline(ShownKind kind) {
  return kind == ShownKind::OffCenterlineWholeBody || kind == ShownKind::OffCenterlineChildThyroid;
}

// The forms the programs print, as the record and the spool's file names call them. Other is
// a form the spool cannot tell by its title; PlumeLocation a plume hardcopy whose bytes lack
// the release's heading. The programs hand every form's kind before they print it.
enum class FormKind {
  Meteorological,
  EmergencyDirector,
  IsotopicMix,
  FieldAirSample,
  FieldAreaSurvey,
  OffCenterlineWholeBody,
  OffCenterlineChildThyroid,
  PlumeLocationGround,
  PlumeLocationElevated,
  PlumeLocation,
  Other,
};
// A form that copies a result's screen or prints its grid is named as that result.
inline constexpr RecordWord<FormKind> kFormKindWords[] = {
    {FormKind::Meteorological, "meteorological"},
    {FormKind::EmergencyDirector, "emergency-director"},
    {FormKind::IsotopicMix, "isotopic-mix"},
    {FormKind::FieldAirSample, recordText(ShownKind::FieldAirSample)},
    {FormKind::FieldAreaSurvey, recordText(ShownKind::FieldAreaSurvey)},
    {FormKind::OffCenterlineWholeBody, recordText(ShownKind::OffCenterlineWholeBody)},
    {FormKind::OffCenterlineChildThyroid, recordText(ShownKind::OffCenterlineChildThyroid)},
    {FormKind::PlumeLocationGround, "plume-location-ground"},
    {FormKind::PlumeLocationElevated, "plume-location-elevated"},
    {FormKind::PlumeLocation, "plume-location"},
    {FormKind::Other, "form"},
};
constexpr std::span<const RecordWord<FormKind>> recordWords(FormKind) {
  return kFormKindWords;
}

constexpr bool isOffCenterline(FormKind kind) {
  return kind == FormKind::OffCenterlineWholeBody || kind == FormKind::OffCenterlineChildThyroid;
}

// The dose numbers of a result by the names the record gives them, in the order of the
// result table. A projection names each at a distance ("wb_rate.1mi", numberAt); a field
// result names its rates and doses once ("wb_rate").
enum class DoseNumber {
  WholeBodyRate,
  WholeBodyDose,
  WholeBodyHours,
  ThyroidRate,
  ThyroidDose,
  ThyroidHours,
};
// The units differ by result: a projection's rates are mrem/hr and its doses mrem, a field
// result's rates mR/hr and its doses Rem; a field result has no hours.
struct DoseNumberWord {
  DoseNumber number;
  std::string_view name;
  std::string_view projection_unit;
  std::string_view field_unit;  // "" where a field result has no such number
};
inline constexpr DoseNumberWord kDoseNumbers[] = {
    {DoseNumber::WholeBodyRate, "wb_rate", "mrem/hr", "mR/hr"},
    {DoseNumber::WholeBodyDose, "wb_dose", "mrem", "Rem"},
    {DoseNumber::WholeBodyHours, "hours_wb", "hours", ""},
    {DoseNumber::ThyroidRate, "thyroid_rate", "mrem/hr", "mR/hr"},
    {DoseNumber::ThyroidDose, "thyroid_dose", "mrem", "Rem"},
    {DoseNumber::ThyroidHours, "hours_thyroid", "hours", ""},
};

constexpr const DoseNumberWord& doseNumberWord(DoseNumber number) {
  return kDoseNumbers[static_cast<std::size_t>(number)];
}

// Whether each row of a table of numbers stands at the index of its number, so that a
// number finds its row by its value.
template <typename Row, std::size_t N>
constexpr bool inNumberOrder(const Row (&table)[N]) {
  for (std::size_t i = 0; i < N; ++i) {
    if (table[i].number != static_cast<decltype(table[i].number)>(i)) {
      return false;
    }
  }
  return true;
}
static_assert(inNumberOrder(kDoseNumbers));

// "wb_rate".
constexpr std::string_view numberName(DoseNumber number) {
  return doseNumberWord(number).name;
}

// "wb_rate.1mi": the number at the distance of kDistanceKeys[distance].
inline std::string numberAt(DoseNumber number, std::size_t distance) {
  return std::string(numberName(number)) + "." + kDistanceKeys[distance];
}

// "offset0.25.1mi": an off-centerline grid's dose kOffsetKeys[row] miles from the centerline
// and kDistanceKeys[distance] downwind.
inline std::string gridNumberAt(std::size_t row, std::size_t distance) {
  return "offset" + std::string(kOffsetKeys[row]) + "." + kDistanceKeys[distance];
}

// The other numbers the results show, by their names, each with its unit: the projection's
// release data, the field results' readings and back-calculated strength, the plume
// display's times and plume.
enum class ResultNumber {
  WindFrom,
  WindTo,
  Duration,
  WindSpeed,
  NetCounts,
  Efficiency,
  ExposureTime,
  Distance,
  AirConcentration,
  DoseRate,
  SourceStrength,
  StartTime,
  NowTime,
  PlumeBackColumn,
  PlumeDots,
};
// The units of the field results' numbers are the ones their screens write after them.
struct ResultNumberWord {
  ResultNumber number;
  std::string_view name;
  std::string_view unit;
};
inline constexpr ResultNumberWord kResultNumbers[] = {
    {ResultNumber::WindFrom, "wind_from", "degrees"},
    {ResultNumber::WindTo, "wind_to", "degrees"},
    {ResultNumber::Duration, "duration", "hours"},
    {ResultNumber::WindSpeed, "wind_speed", "mph"},
    {ResultNumber::NetCounts, "net_counts", "cpm"},
    {ResultNumber::Efficiency, "efficiency", "%"},
    {ResultNumber::ExposureTime, "exposure_time", "hours"},
    {ResultNumber::Distance, "distance", "miles"},
    {ResultNumber::AirConcentration, "air_concentration", "uCi/cc"},
    {ResultNumber::DoseRate, "dose_rate", "mR/hr"},
    {ResultNumber::SourceStrength, "source_strength", "Ci/sec"},
    {ResultNumber::StartTime, "start_h", "hours of the day"},
    {ResultNumber::NowTime, "now_h", "hours of the day"},
    {ResultNumber::PlumeBackColumn, "plume_back_column", "screen column"},
    {ResultNumber::PlumeDots, "plume_dots", "screen columns"},
};
static_assert(inNumberOrder(kResultNumbers));

// "source_strength", the whole name of the number.
inline std::string numberName(ResultNumber number) {
  return std::string(kResultNumbers[static_cast<std::size_t>(number)].name);
}

// "Ci/sec".
constexpr std::string_view unitOf(ResultNumber number) {
  return kResultNumbers[static_cast<std::size_t>(number)].unit;
}

// The number's unit on a result of `kind` ("mR/hr" on a field result); "" where that kind
// of result has no such number.
constexpr std::string_view unitOf(DoseNumber number, ShownKind kind) {
  const DoseNumberWord& w = doseNumberWord(number);
  if (kind == ShownKind::Projection) {
    return w.projection_unit;
  }
  return isFieldResult(kind) ? w.field_unit : std::string_view();
}

}  // namespace tx
