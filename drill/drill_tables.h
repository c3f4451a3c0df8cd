// The drill's data sheets and answer key as tables: CSV for a spreadsheet, JSON for tools.
#pragma once

#include <string>
#include <vector>

#include "drill/answer_key.h"
#include "drill/marking.h"
#include "drill/readings.h"
#include "record/record_json.h"

namespace tx::drill {

// A dose or rate as the result table writes it ("##.##^^^^"), without its sign blank.
std::string doseText(float value);

std::string dataCsv(const std::vector<StepData>& data);
record::Json dataJson(const Scenario& scenario, const std::vector<StepData>& data);

std::string keyCsv(const std::vector<KeyStep>& key);
record::Json keyJson(const Scenario& scenario, const std::vector<KeyStep>& key);

// The marked projections, and in the JSON the drill's time line: each step with the
// projections made in it.
std::string markCsv(const Marking& marking);
record::Json markJson(const Scenario& scenario, const Marking& marking);

}  // namespace tx::drill
