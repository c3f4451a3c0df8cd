// The drill's data sheets and answer key as tables: CSV for a spreadsheet, JSON for tools.
#pragma once

#include <string>
#include <vector>

#include "drill/answer_key.h"
#include "drill/readings.h"
#include "record/record_json.h"

namespace tx::drill {

std::string dataCsv(const std::vector<StepData>& data);
record::Json dataJson(const Scenario& scenario, const std::vector<StepData>& data);

std::string keyCsv(const std::vector<KeyStep>& key);
record::Json keyJson(const Scenario& scenario, const std::vector<KeyStep>& key);

}  // namespace tx::drill
