// The common block: the only state that passes from one program to the next.
#pragma once

#include <array>
#include <string>

#include "common/answer_trail.h"
#include "common/flags.h"
#include "dose/dispersion.h"

namespace tx {

// The source term that TX_PROJ keeps for a recalculation and that TX_FIELD leaves behind.
// The ground release rate has a slot of its own so that a ground manual mix keeps its
// noble-gas sum N.
struct KeptSourceTerm {
  float release_rate_ci_s = 0;    // Q
  float mixture_dose_factor = 0;  // K
  float noble_gas_sum = 0;        // N
  float iodine_sum = 0;           // I
  float iodine_indicator = 0;
  float ground_release_rate_ci_s = 0;
  YesNoFlag operator_method_flag{};  // "YES" the operator chose a method, "NO" design basis
  float field_source_strength = 0;   // TX_FIELD's back-calculated Q
  float field_dose_factor = 0;       // TX_FIELD's K
};

// Items in declaration order; every text starts empty, every flag unset and every number at
// zero.
struct Common {
  std::string return_program;       // 1  program TX_GUIDE starts when help ends
  ColourFlag colour_flag{};         // 2  "GOOD" colour monitor
  NoPrinterFlag no_printer_flag{};  // 3  "OK" no printer connected
  BackFromHelp back_from_help{};    // 4  "Y" started again by TX_GUIDE, "N" ordinary start
  PassFlag pass_flag{};             // 5  "1" first pass, "2" recalculation
  RecalculationChoice recalculation_choice{};    // 6  "1" to "4"
  float wind_from_100m_deg = 0;                  // 7
  float wind_from_10m_deg = 0;                   // 8
  float wind_speed_10m_mph = 0;                  // 9
  float wind_speed_100m_mph = 0;                 // 10
  float delta_t_100m = 0;                        // 11 temperature difference 100 m - 10 m
  float delta_t_50m = 0;                         // 12 temperature difference 50 m - 10 m
  std::string ground_class;                      // 13 stability class label, e.g. " D/NEUTRAL"
  std::string elevated_class;                    // 14
  std::string ground_sector;                     // 15 compass sector the ground plume travels to
  std::string elevated_sector;                   // 16
  float sigma_10m_deg = 0;                       // 17 wind direction deviation at 10 m
  float sigma_100m_deg = 0;                      // 18
  std::array<float, 10> projected_doses_mrem{};  // 19 whole body, thyroid per distance
  float release_duration_h = 0;                  // 20
  float elevated_wind_m_s = 0;                   // 21
  float ground_wind_m_s = 0;                     // 22
  std::string drive_code;                        // 23 "1", "2" or "3"
  DispersionTable ground_table{};                // 24
  DispersionTable elevated_table{};              // 25
  float wind_to_100m_deg = 0;                    // 26
  float wind_to_10m_deg = 0;                     // 27
  std::array<float, kDistances> whole_body_rates_mrem_h{};  // 28
  float flow_rate_cfm = 0;                                  // 29
  float thyroid_source_term = 0;                            // 30
  float whole_body_source_term = 0;                         // 31
  float whole_body_factor = 0;              // 32 design-basis factor, or the mix's noble-gas sum
  float thyroid_factor = 0;                 // 33 design-basis factor, or the mix's iodine sum
  DbaRequested dba_requested{};             // 34 "Y" TX_BASIS was started for this projection
  AirSampleFlag air_sample_flag{};          // 35 "1" last field result from an air sample
  AreaSurveyFlag area_survey_flag{};        // 36 "2" last field result from an area survey
  FieldReleaseType field_release_type{};    // 37 "0", "1" elevated, "2" ground, "3" choose again
  YesNoFlag ground_method_flag{};           // 38 "YES" ground release, total concentration known
  ManualMixFlag elevated_mix_flag{};        // 39 "MAN" stack manual isotopic mix, "GIRL" not
  std::string accident_number;              // 40 "0", "1"-"3" elevated, "4"-"5" ground
  MonitorSourceFlag monitor_source_flag{};  // 41 "OUT" stack monitor, "IN" otherwise
  ManualMixFlag ground_mix_flag{};          // 42 "MAN" ground manual isotopic mix, "GIRL" not
  SampleLocation sample_location{};         // 43 "3" stack air sample, "4" PASS
  YesNoFlag field_monitoring_flag{};        // 44 "YES" source from field monitoring
  KeptSourceTerm kept;                      // 45
  // Not an item of the block: the answers given so far and the listeners of the record.
  AnswerTrail trail;
  // Not an item of the block: the start-up closing box stands for its pause before the
  // title screen. Off only to replay a key log of the runs before it did, so that their keys
  // fall where they fell.
  bool closing_box_pause = true;

  bool colour() const { return colour_flag == ColourFlag::Colour; }
  bool printing() const { return no_printer_flag != NoPrinterFlag::NoPrinter; }
};

}  // namespace tx
