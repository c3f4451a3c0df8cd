// The values of the common block's flags, by name, so that a flag can only be set to or
// tested against one of its own values. Each value stands for the text the programs have
// always stored in the flag (given in its table); `Unset` is the empty text of a flag not
// yet set in this run.
#pragma once

#include <array>
#include <cstddef>
#include <ostream>
#include <string_view>
#include <type_traits>

namespace tx {

// "GOOD": a colour monitor.
enum class ColourFlag { Unset, Colour };
constexpr std::array<std::string_view, 2> flagTexts(ColourFlag) {
  return {"", "GOOD"};
}

// "OK": no printer connected.
enum class NoPrinterFlag { Unset, NoPrinter };
constexpr std::array<std::string_view, 2> flagTexts(NoPrinterFlag) {
  return {"", "OK"};
}

// "Y": started again by TX_GUIDE when help ends; "N": an ordinary start.
enum class BackFromHelp { Unset, FromHelp, Ordinary };
constexpr std::array<std::string_view, 3> flagTexts(BackFromHelp) {
  return {"", "Y", "N"};
}

// "1": the first pass; "2": a recalculation.
enum class PassFlag { Unset, FirstPass, Recalculation };
constexpr std::array<std::string_view, 3> flagTexts(PassFlag) {
  return {"", "1", "2"};
}

// The recalculation menu's choice, "1" to "4": update all parameters, the meteorology only,
// the same meteorology with design basis accident values, the same meteorology with a
// source strength method chosen again.
enum class RecalculationChoice { Unset, AllParameters, MeteorologyOnly, DesignBasis, SourceMethod };
constexpr std::array<std::string_view, 5> flagTexts(RecalculationChoice) {
  return {"", "1", "2", "3", "4"};
}

// "Y": TX_BASIS was started for this projection; "N": it was not.
enum class DbaRequested { Unset, Requested, NotRequested };
constexpr std::array<std::string_view, 3> flagTexts(DbaRequested) {
  return {"", "Y", "N"};
}

// "1": the last field result came from an air sample; "2": it did not.
enum class AirSampleFlag { Unset, FromAirSample, NotFromAirSample };
constexpr std::array<std::string_view, 3> flagTexts(AirSampleFlag) {
  return {"", "1", "2"};
}

// "2": the last field result came from an area survey; "1": it did not.
enum class AreaSurveyFlag { Unset, NotFromAreaSurvey, FromAreaSurvey };
constexpr std::array<std::string_view, 3> flagTexts(AreaSurveyFlag) {
  return {"", "1", "2"};
}

// The field release type: "0" TX_FIELD asks for a new measurement, "1" elevated, "2"
// ground, "3" TX_PROJ asks for the source strength method again.
enum class FieldReleaseType { Unset, NewMeasurement, Elevated, Ground, ChooseAgain };
constexpr std::array<std::string_view, 5> flagTexts(FieldReleaseType) {
  return {"", "0", "1", "2", "3"};
}

// "MAN": a manual isotopic mix; "GIRL": not (the elevated and the ground mix flags).
enum class ManualMixFlag { Unset, ManualMix, NoManualMix };
constexpr std::array<std::string_view, 3> flagTexts(ManualMixFlag) {
  return {"", "MAN", "GIRL"};
}

// "OUT": the source from the stack monitor; "IN": otherwise.
enum class MonitorSourceFlag { Unset, StackMonitor, NotStackMonitor };
constexpr std::array<std::string_view, 3> flagTexts(MonitorSourceFlag) {
  return {"", "OUT", "IN"};
}

// Where the stack gas release information comes from, "1" to "4": the monitor's channel A
// or B, a stack air sample, PASS data.
enum class SampleLocation { Unset, MonitorChannelA, MonitorChannelB, StackAirSample, Pass };
constexpr std::array<std::string_view, 5> flagTexts(SampleLocation) {
  return {"", "1", "2", "3", "4"};
}

// "YES" or "NO": the ground-method flag (a ground release with its total concentration
// known), the field monitoring flag (the source from field monitoring) and the kept
// source's operator-method flag (the operator chose a method; "NO": a design basis one).
enum class YesNoFlag { Unset, Yes, No };
constexpr std::array<std::string_view, 3> flagTexts(YesNoFlag) {
  return {"", "YES", "NO"};
}

template <class Flag>
concept CommonFlag = std::is_enum_v<Flag> && requires(Flag f) { flagTexts(f); };

// Whether `flag` holds one of its named values.
template <CommonFlag Flag>
constexpr bool isNamedValue(Flag flag) {
  return static_cast<std::size_t>(flag) < flagTexts(flag).size();
}

// The text a flag's value stands for ("" for a value that is none of its names).
template <CommonFlag Flag>
constexpr std::string_view flagText(Flag flag) {
  return isNamedValue(flag) ? flagTexts(flag)[static_cast<std::size_t>(flag)] : "";
}

// A flag in a test's message: its text in quotes.
template <CommonFlag Flag>
std::ostream& operator<<(std::ostream& out, Flag flag) {
  return out << '"' << flagText(flag) << '"';
}

}  // namespace tx
