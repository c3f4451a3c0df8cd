// The margins of everything the system prints or draws: every kind of form as the
// programs print it and the summary sheets of the worked example and of a ground
// design-basis case, on Letter and A4, with and without a drill text (the sheet the spool
// leaves is measured in the record's tests). Every mark stays at least 5 mm inside the
// paper's edge; the measured margins are written out as a table.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "forms/escp_stream.h"
#include "forms/form_name.h"
#include "forms/pdf_render.h"
#include "summary/summary_sheet.h"
#include "tests/forms_raster.h"
#include "tests/forms_streams.h"
#include "tests/forms_summary_cases.h"
#include "tests/support/files.h"

namespace tx::forms {
namespace {

namespace f = tx::test::forms;
namespace fs = std::filesystem;

using test::ScratchFolder;

const char* paperName(Paper paper) {
  return paper == Paper::A4 ? "A4" : "Letter";
}

constexpr const char* kDrill = "DRILL - THIS IS AN EXERCISE - NOT AN ACTUAL EVENT";

TEST(Margins, EveryKindOfFormAsTheProgramsPrintIt) {
  ScratchFolder dir;
  const std::pair<const char*, std::string (*)()> forms[] = {
      {"meteorological", f::meteorologicalForm},
      {"emergency-director", f::emergencyDirectorForm},
      {"isotopic-mix", f::isotopicMixCopy},
      {"field-air-sample", f::fieldAirSampleCopy},
      {"field-area-survey", f::fieldAreaSurveyCopy},
      {"off-centerline-whole-body", f::offCenterlineForm},
      {"off-centerline-child-thyroid", f::offCenterlineChildThyroidForm},
      {"plume-location-ground", f::plumeHardcopies},
      {"plume-location-elevated", f::elevatedPlumeHardcopies},
  };
  for (const auto& [kind, stream] : forms) {
    const PrinterStream printed = readPrinterStream(stream());
    ASSERT_EQ(recordText(formKind(printed)), kind);
    for (const Paper paper : {Paper::Letter, Paper::A4}) {
      for (const std::string drill : {"", kDrill}) {
        PdfOptions options;
        options.paper = paper;
        options.drill_text = drill;
        std::ofstream(dir.file("form.pdf"), std::ios::binary) << renderPdf(printed, options);
        f::expectFiveMillimetresInside(
            dir.file("form.pdf"),
            std::string(kind) + " " + paperName(paper) + (drill.empty() ? "" : " drill"));
      }
    }
  }
}

TEST(Margins, TheSummarySheets) {
  ScratchFolder dir;
  const std::pair<const char*, SummaryProjection (*)()> sheets[] = {
      {"summary worked example", f::workedExample},
      {"summary ground design basis", f::groundDesignBasis}};
  for (const auto& [name, projection] : sheets) {
    for (const Paper paper : {Paper::Letter, Paper::A4}) {
      SummaryProjection p = projection();
      p.drill_text = kDrill;
      p.plant_name = "Riverbend Station Unit 1";
      std::ofstream(dir.file("sheet.pdf"), std::ios::binary) << renderSummaryPdf(p, {paper, false});
      f::expectFiveMillimetresInside(dir.file("sheet.pdf"),
                                     std::string(name) + " " + paperName(paper));
    }
  }
}

}  // namespace
}  // namespace tx::forms
