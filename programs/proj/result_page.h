// What a result screen and the Emergency Director form show besides the numbers: the kind
// of projection (it decides the titles) and the meteorology and release data of the
// release height.
#pragma once

#include <string>

#include "common/common_block.h"
#include "common/vocabulary.h"
#include "dose/dose_model.h"

namespace tx {

// Field data when TX_FIELD's last result came from an air sample or an area survey;
// otherwise design basis while design-basis values are in use; otherwise plain.
ResultKind resultKind(const Common& common);

// The footer of the screen and of the form, by release height.
struct ReleaseData {
  float wind_from_deg = 0;
  float wind_to_deg = 0;
  float wind_speed_mph = 0;
  std::string stability_class;
  std::string affected_sector;
  std::string flow_rate;  // as written: a plain number, or "N/A" for field data
  float duration_h = 0;
};
ReleaseData releaseData(const Common& common, dose::Height height);

// What the record keeps of the projection's release besides the screen: its kind, the
// method and where its duration came from as the dialogues said them, the height, what
// its child-thyroid result rests on, and the source term the model took.
ReleaseFacts releaseFacts(const Common& common, dose::Method method, dose::Height height);

// Hours to PAG on the screen: "##.##" up to 99, "> 99" above.
std::string shownHours(float hours);

}  // namespace tx
