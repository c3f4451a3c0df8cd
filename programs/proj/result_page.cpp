// The kind of projection and the release data of the result screens and the form.
#include "programs/proj/result_page.h"

#include "common/basic_number.h"
#include "programs/proj/common_dose.h"

namespace tx {

// Turns the common block into what the result screen, the printed form and the record say about a
// release. resultKind() decides the wording and is reused by the other functions, so that they
// agree on what counts as field data. Field flags are tested first and therefore win even while
// design-basis values are in use. releaseData() picks the weather of the release height, and
// releaseFacts() gathers the method, duration, iodine and source-term details for the record.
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
  // Kept as text because field data has no flow rate to show; callers print it as it stands.
  d.flow_rate =
      resultKind(common) == ResultKind::FieldData ? "N/A" : plainNumber(common.flow_rate_cfm);
  d.duration_h = common.release_duration_h;
  return d;
}

namespace {

std::optional<SourceMethod> sourceMethodOf(const Common& common, dose::Method method) {
  // The dialogue's own word where the block's flags do not tell the channel or the field
  // measurement apart.
  const std::optional<SourceMethod> said = common.trail.source.method;
  // Accepts the dialogue's word only if it fits the method being projected. If the trail still
  // says Pass while the method is StackMonitor, the result is empty instead of a wrong channel; an
  // empty trail also gives empty.
  const auto saidOneOf = [&](SourceMethod a, SourceMethod b) {
    return said == a || said == b ? said : std::nullopt;
  };
  switch (method) {
    case dose::Method::StackMonitor:
      return saidOneOf(SourceMethod::StackMonitorChannelA, SourceMethod::StackMonitorChannelB);
    case dose::Method::StackAirConcentration:
      return SourceMethod::StackAirSample;
    case dose::Method::Pass:
      return SourceMethod::Pass;
    case dose::Method::StackManualMix:
      return SourceMethod::StackManualMix;
    case dose::Method::DesignBasisElevated:
    case dose::Method::DesignBasisGround:
      return SourceMethod::DesignBasis;
    case dose::Method::GroundConcentration:
      return SourceMethod::GroundConcentration;
    case dose::Method::GroundManualMix:
      return SourceMethod::GroundManualMix;
    case dose::Method::Field:
      return saidOneOf(SourceMethod::FieldAirSample, SourceMethod::FieldAreaSurvey);
  }
  // The switch has no default, so this line covers a value outside the listed methods.
  return std::nullopt;
}

// As the model decides it: field results carry no radioiodine information, and a mix with
// no radioiodine in it gives a thyroid rate of 0.
IodineIndicator iodineOf(const Common& common, dose::Method method) {
  // Tested before the kept indicator, which says nothing about a field result.
  if (method == dose::Method::Field || resultKind(common) == ResultKind::FieldData) {
    return IodineIndicator::NotAssessed;
  }
  // Only an exact zero counts as no radioiodine; any other value, however small, reports iodine in
  // the source.
  return common.kept.iodine_indicator == 0.0f ? IodineIndicator::NoneInMix
                                              : IodineIndicator::InSource;
}

}  // namespace

ReleaseFacts releaseFacts(const Common& common, dose::Method method, dose::Height height) {
  ReleaseFacts f;
  f.kind = resultKind(common);
  f.method = sourceMethodOf(common, method);
  f.height = height == dose::Height::Elevated ? ReleaseHeight::Elevated : ReleaseHeight::Ground;
  f.duration_h = common.release_duration_h;
  // Needs f.method, set above. A design-basis method overrides whatever duration source the
  // dialogue recorded.
  f.duration_from = f.method == SourceMethod::DesignBasis ? DurationSource::DesignBasis
                                                          : common.trail.source.duration_from;
  f.iodine = iodineOf(common, method);
  // The accident is copied for design basis alone, so one left in the trail is not attached to
  // another method.
  if (f.method == SourceMethod::DesignBasis) {
    f.accident = common.trail.source.accident;
  }
  const dose::SourceTerm source = dose::sourceTermOf(common);
  // The table pairs a name with a member pointer, so a part added there reaches the record without
  // a change here.
  for (const dose::SourceTermPart& part : dose::kSourceTermParts) {
    f.source_term.emplace_back(part.name, source.*part.member);
  }
  return f;
}

std::string shownHours(float hours) {
  // The pattern has two digit places before the point, so hours of 100 or more would not fit it.
  return dose::hoursShown(hours) ? usingNumber("##.##", hours) : "> 99";
}

}  // namespace tx
