// The kind of every form the programs print, as the record keeps it: the program hands it
// over before printing, and the record takes it from there. The spool, which has only the
// printed bytes, names the form by its title; both must say the same for every road.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/escp_stream.h"
#include "forms/form_name.h"
#include "record/recorder.h"
#include "tests/print_roads.h"

namespace tx::test {
namespace {

// What the run handed over of its forms, and each form's bytes up to its form feed.
class FormProbe final : public TrailListener {
 public:
  std::vector<std::string> handed;  // the kinds' texts
  std::vector<std::string> printed_forms;

 private:
  void form(const ShownForm& f) override { handed.emplace_back(recordText(f.kind)); }
  void printed(std::string_view bytes) override {
    bytes_.append(bytes);
    if (bytes.find('\f') != std::string_view::npos) {
      printed_forms.push_back(std::move(bytes_));
      bytes_.clear();
    }
  }
  std::string bytes_;
};

// The kinds of the forms the record's entries list, in order.
std::vector<std::string> recordedFormKinds(const std::vector<record::Json>& entries) {
  std::vector<std::string> kinds;
  for (const record::Json& e : entries) {
    for (const record::Json& f : e["forms"]) {
      kinds.push_back(f["kind"].get<std::string>());
    }
  }
  return kinds;
}

TEST(RecordFormKinds, EachRoadsFormIsRecordedWithTheKindItsProgramHanded) {
  // The meteorological form and the isotopic mix are printed before any result: no entry
  // lists them.
  const struct {
    FormKind kind;
    bool recorded;
  } cases[] = {
      {FormKind::Meteorological, false},
      {FormKind::EmergencyDirector, true},
      {FormKind::IsotopicMix, false},
      {FormKind::FieldAirSample, true},
      {FormKind::FieldAreaSurvey, true},
      {FormKind::OffCenterlineWholeBody, true},
      {FormKind::OffCenterlineChildThyroid, true},
      {FormKind::PlumeLocationGround, true},
      {FormKind::PlumeLocationElevated, true},
  };
  ASSERT_EQ(std::size(cases), std::size(kPrintRoads));
  for (const auto& c : cases) {
    const std::string kind(recordText(c.kind));
    SCOPED_TRACE(kind);
    const auto road = std::find_if(std::begin(kPrintRoads), std::end(kPrintRoads),
                                   [&](const PrintRoad& p) { return p.kind == c.kind; });
    ASSERT_NE(road, std::end(kPrintRoads));
    Road r;
    road->keys(r);
    FormProbe probe;
    std::vector<record::Json> entries;
    record::Recorder recorder({"", "19900615T211500Z-9", "v", "c", "", ".", {}, false}, r.common,
                              r.platform);
    recorder.on_entry = [&](const record::Json& e) { entries.push_back(e); };
    {
      const Listening listening(r.common.trail, {&probe, &recorder});
      r.run(road->program);
      EXPECT_EQ(recorder.finish(), "");
    }
    EXPECT_EQ(probe.handed, std::vector<std::string>{kind});
    ASSERT_EQ(probe.printed_forms.size(), 1u);
    EXPECT_EQ(recordText(forms::formKind(forms::readPrinterStream(probe.printed_forms[0]))), kind)
        << "the spool's title table names this form otherwise";
    EXPECT_EQ(recordedFormKinds(entries),
              c.recorded ? std::vector<std::string>{kind} : std::vector<std::string>{});
  }
}

// The kinds' texts are the ones the record's schema allows, each read back as its kind; a
// design-basis accident's values are shown but are no entry's result.
TEST(RecordFormKinds, TheSchemaNamesTheKindsWhole) {
  std::ifstream in(std::string(TX_FIXTURES) + "/../../record/record.schema.json");
  const record::Json schema = record::Json::parse(in);
  const auto texts = [](const auto& words, auto left_out) {
    std::vector<std::string> out;
    for (const auto& w : words) {
      EXPECT_EQ(fromRecordText<decltype(w.value)>(w.text), w.value) << w.text;
      if (w.value != left_out) {
        out.emplace_back(w.text);
      }
    }
    return out;
  };
  const record::Json& properties = schema["properties"];
  EXPECT_EQ(properties["result"]["properties"]["kind"]["enum"].get<std::vector<std::string>>(),
            texts(kShownKindWords, ShownKind::DesignBasisValues));
  EXPECT_EQ(
      properties["forms"]["items"]["properties"]["kind"]["enum"].get<std::vector<std::string>>(),
      texts(kFormKindWords, std::optional<FormKind>()));
  EXPECT_EQ(fromRecordText<ShownKind>("plume-step"), std::nullopt);
  EXPECT_EQ(fromRecordText<FormKind>("Form"), std::nullopt);
}

}  // namespace
}  // namespace tx::test
