// TX_FIELD: a field monitoring measurement back-calculated to a source strength, and the
// whole-body dose rates of that source for TX_PROJ. Started with a field release type of
// "1" or "2" it only recomputes the rates from the kept source with the new meteorology.
#include "programs/field/field_program.h"

#include "common/chain.h"
#include "common/frame.h"
#include "programs/field/field_screens.h"

namespace tx {

namespace {

enum class Method { AirSample, AreaSurvey };

Method askMethod(Console& con) {
  Common& common = con.common();
  con.clear();
  common.air_sample_flag = AirSampleFlag::NotFromAirSample;
  common.area_survey_flag = AreaSurveyFlag::NotFromAreaSurvey;
  drawFrame(con);
  con.lines({
      {6, 15, "Choose one of the following Offsite Monitoring methods."},
      {7, 15, "-------------------------------------------------------"},
      {9, 30, "   1.  Air Sample"},
      {11, 30, "   2.  General Area Survey"},
      {14, 30, "        SELECTION ?"},
  });
  const char key = con.named("source.monitoring_method")
                       .choose(accepted::kMonitoringMethodKeys,
                               Refusal{.row = 19, .col = 29, .pause = 9700}, [&] {
                                 con.line(11, 30, "   2.  General Area Survey");
                                 con.line(14, 30, "        SELECTION ?");
                               });
  return key == '1' ? Method::AirSample : Method::AreaSurvey;
}

// The five whole-body dose rates of the kept source for the release height.
void storeDoseRates(Console& con, dose::Height height) {
  Common& common = con.common();
  con.attempt([&] {
    common.whole_body_rates_mrem_h = wholeBodyRates(
        common, height, common.kept.field_source_strength, common.kept.field_dose_factor);
  });
}

class FieldProgram final : public Program {
 public:
  void run(Common& common, Platform& platform) override {
    Console con(common, platform, HandlerKind::Field);
    if (common.field_release_type == FieldReleaseType::Elevated ||
        common.field_release_type == FieldReleaseType::Ground) {
      storeDoseRates(con, common.field_release_type == FieldReleaseType::Elevated
                              ? dose::Height::Elevated
                              : dose::Height::Ground);
    } else if (askMethod(con) == Method::AirSample) {
      const AirSample sample = takeAirSample(con);
      storeDoseRates(con, showAirSampleResult(con, sample));
    } else {
      const AreaSurvey survey = takeAreaSurvey(con);
      storeDoseRates(con, showAreaSurveyResult(con, survey));
    }
    chainTo(con, "TX_FIELD", "TX_PROJ");
  }
};

}  // namespace

std::unique_ptr<Program> makeFieldProgram() {
  return std::make_unique<FieldProgram>();
}

}  // namespace tx
