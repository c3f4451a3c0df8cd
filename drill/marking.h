// Marking a drill: every projection of the players' record matched to its step by the
// operator's clock and set beside the answer key, with the reasons where it departs from
// the key by more than the scenario's factor.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "drill/answer_key.h"
#include "record/record_reader.h"

namespace tx::drill {

struct MarkedProjection {
  std::string id;
  int line = 0;                // of the record file
  std::string made;            // the operator's clock: "04-15-2027 08:45:02"
  int minute = 0;              // after the scenario's start clock
  int step = 0;                // from 1; 0: outside the scenario's time line
  std::string method;          // the source method as the record names it, or "not recorded"
  std::string height;          // "elevated", "ground" or "not recorded"
  std::string elevated_class;  // the class letters the players' meteorology gave
  std::string ground_class;
  std::string meteorology;  // the tower readings they typed: "wind_speed_100m 12, ..."
  std::string readings;     // the source readings they typed
  // The release rate their projection rests on (Ci/s): the source term's, or a field
  // result's back-calculated strength; nothing where it has none (a mix, design basis).
  std::optional<float> release_rate_ci_s;
  std::array<float, kDistances> whole_body_dose_mrem{};
  std::array<float, kDistances> thyroid_dose_mrem{};
  std::string compared_with;  // the key road, or "the scenario's truth"
  std::array<float, kDistances> key_whole_body_dose_mrem{};
  // Players' whole-body dose over the key's, by distance; nothing where the key is 0.
  std::array<std::optional<float>, kDistances> ratio{};
  std::string headline;      // the players' protective action, as the summary sheet words it
  std::string key_headline;  // the key's
  bool departs = false;      // beyond the factor, or made from a reading that could not be
  std::vector<std::string> reasons;
};

struct Marking {
  std::vector<MarkedProjection> projections;  // in the record's order
  std::vector<std::string> warnings;          // lines of the record passed over
};

Marking markRecord(const Scenario& scenario, const std::vector<KeyStep>& key,
                   const record::RecordContents& record);

}  // namespace tx::drill
