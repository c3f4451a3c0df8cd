// The meteorological information form, byte for byte against hand-written fixtures.
#include <gtest/gtest.h>

#include "tests/meteo_road.h"

namespace tx::test {
namespace {

using namespace std::string_literals;  // the form's bytes hold NUL colour bytes

void withPrinter(Road& r) {
  firstPass(r);
  r.common.no_printer_flag = NoPrinterFlag::Unset;
}

// Method 2: directions 90 and 270, speeds 10 and 5 mph, ΔT100 -2.9, ΔT50 -0.97.
void methodTwoRoad(Road& r) {
  windReadings(r, "90", "270", "10", "5");
  r.platform.keys("2");
  typeLines(r, {"-2.9", "-0.97"});
  r.platform.keys("Y");
}

TEST(MeteoForm, TemperatureDifferenceMethod) {
  Road r;
  withPrinter(r);
  methodTwoRoad(r);
  runMeteo(r);
  EXPECT_GOLDEN(r.platform.printed, "meteo/form_method2.prn");
  EXPECT_EQ(r.started, (std::vector<std::string>{"TX_METEO", "TX_PROJ"}));
}

TEST(MeteoForm, TitleSelection) {
  Road r;
  withPrinter(r);
  windReadings(r, "0", "200", "100", "0");
  r.platform.keys("1FNBY");
  runMeteo(r);
  EXPECT_GOLDEN(r.platform.printed, "meteo/form_title.prn");
}

TEST(MeteoForm, StandardDeviationLines) {
  Road r;
  withPrinter(r);
  windReadings(r);
  r.platform.keys("3");
  typeLines(r, {"22.5", "2.09"});
  r.platform.keys("Y");
  runMeteo(r);
  const std::string sigma =
      "  \x1br\x00Standard Deviation at 10M:    \x1br\x01 2.09   \x1br\x00Standard Deviation at "
      "100M:  \x1br\x05 22.5 \r\n"s;
  const std::string delta_t =
      "  \x1br\x00"
      "Delta T at 50M-10M is:         \x1br\x01N/A    \x1br\x00"
      "Delta T at 100M-10M is:       \x1br\x05N/A\r\n"s;
  const std::string classes = std::string(17, ' ') + "\x1br\x01" + "   G/EXTREMELY STABLE" +
                              std::string(17, ' ') + "\x1br\x05" + " A/EXTREMELY UNSTABLE\r\n";
  const std::string& printed = r.platform.printed;
  EXPECT_NE(printed.find(sigma), std::string::npos);
  EXPECT_NE(printed.find(delta_t), std::string::npos);
  EXPECT_NE(printed.find(classes), std::string::npos);
}

TEST(MeteoForm, NothingIsPrintedWithoutAPrinter) {
  Road r;
  firstPass(r);
  r.platform.printer_faults = {24};  // a print would fail
  methodTwoRoad(r);
  runMeteo(r);
  EXPECT_EQ(r.platform.printed, "");
  EXPECT_EQ(r.started, (std::vector<std::string>{"TX_METEO", "TX_PROJ"}));
}

TEST(MeteoForm, PrinterFaultRetriesTheLineAndTheFormComesWhole) {
  Road r;
  withPrinter(r);
  r.platform.printer_faults = {0, 0, 0, 0, 27};
  methodTwoRoad(r);
  r.platform.wait(1).keys(" ");
  Watch handler_screen(r, 20, 22, 31);
  runMeteo(r);
  EXPECT_GOLDEN(r.platform.printed, "meteo/form_method2.prn");
  EXPECT_TRUE(handler_screen.saw("N O  P R I N T E R  O P T I O N"));
  // Once the line has gone through, the summary is on the screen again.
  EXPECT_EQ(r.text(22, 25, 35), "  IS THE DATA LISTED ABOVE CORRECT?");
  EXPECT_EQ(r.started, (std::vector<std::string>{"TX_METEO", "TX_PROJ"}));
}

// F1 at the printer fault screen would leave the form half printed, the next one then
// following it on the same sheet: the screen serves no F1, and the form comes whole.
TEST(MeteoForm, F1AtThePrinterFaultScreenLeavesNoFormHalfPrinted) {
  Road r;
  withPrinter(r);
  r.platform.printer_faults = {0, 0, 0, 0, 24};
  methodTwoRoad(r);
  r.platform.wait(1).fkey(1).wait(1).keys(" ");
  Watch handler_screen(r, 20, 24, 24);
  runMeteo(r);
  EXPECT_TRUE(handler_screen.saw("C H E C K  P R I N T E R"));
  EXPECT_GOLDEN(r.platform.printed, "meteo/form_method2.prn");
  EXPECT_EQ(r.started, (std::vector<std::string>{"TX_METEO", "TX_PROJ"}));
}

}  // namespace
}  // namespace tx::test
