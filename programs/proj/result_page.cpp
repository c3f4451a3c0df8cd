// The kind of projection and the release data of the result screens and the form.
#include "programs/proj/result_page.h"

#include "common/basic_number.h"

namespace tx {

ResultKind resultKind(const Common& common) {
  if (common.air_sample_flag == AirSampleFlag::FromAirSample ||
      common.area_survey_flag == AreaSurveyFlag::FromAreaSurvey) {
    return ResultKind::FieldData;
  }
  if (common.kept.operator_method_flag == YesNoFlag::No) {
    return ResultKind::DesignBasis;
  }
  return ResultKind::Plain;
}

ReleaseData releaseData(const Common& common, dose::Height height) {
  const bool elevated = height == dose::Height::Elevated;
  ReleaseData d;
  d.wind_from_deg = elevated ? common.wind_from_100m_deg : common.wind_from_10m_deg;
  d.wind_to_deg = elevated ? common.wind_to_100m_deg : common.wind_to_10m_deg;
  d.wind_speed_mph = elevated ? common.wind_speed_100m_mph : common.wind_speed_10m_mph;
  d.stability_class = elevated ? common.elevated_class : common.ground_class;
  d.affected_sector = elevated ? common.elevated_sector : common.ground_sector;
  d.flow_rate =
      resultKind(common) == ResultKind::FieldData ? "N/A" : plainNumber(common.flow_rate_cfm);
  d.duration_h = common.release_duration_h;
  return d;
}

std::string shownHours(float hours) {
  return dose::hoursShown(hours) ? usingNumber("##.##", hours) : "> 99";
}

}  // namespace tx
