// The drill's sheets as PDF, in the summary sheet's style: the controllers' data, one page
// a step, and the answer key, one page a step, each with the drill text at the top and the
// bottom.
#pragma once

#include <string>
#include <vector>

#include "drill/answer_key.h"
#include "drill/marking.h"
#include "drill/readings.h"
#include "summary/summary_sheet.h"

namespace tx::drill {

struct SheetLook {
  forms::SummaryOptions options;  // paper and ink
  std::string drill_text;         // the scenario's, else the setting's
  std::string plant;
};

// The PDF bytes. Throws forms::FormsError when the sheets cannot be made.
std::string dataSheetsPdf(const Scenario& scenario, const std::vector<StepData>& data,
                          const SheetLook& look);
std::string answerKeyPdf(const Scenario& scenario, const std::vector<StepData>& data,
                         const std::vector<KeyStep>& key, const SheetLook& look);

// The marking for the after-action review: the drill's time line (each step with the
// projections made in it), then each projection beside the key, the departures first.
std::string markingPdf(const Scenario& scenario, const Marking& marking, const SheetLook& look);

}  // namespace tx::drill
