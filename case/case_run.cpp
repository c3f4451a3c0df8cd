// Running a case.
#include "case/case_run.h"

#include <optional>

#include "common/text.h"
#include "common/version.h"
#include "platform/core/cp437.h"
#include "platform/core/headless.h"
#include "programs/program_table.h"
#include "record/recorder.h"
#include "record/shown_keys.h"

namespace tx::cases {
namespace {

// What a planned answer is, for a message.
std::string describe(const PlannedAnswer& a) {
  // A key wait carries no question, so the case field alone names it in the message.
  if (a.question.empty()) {
    return a.field;
  }
  return a.field + " (the question " + a.question + ")";
}

std::string describeAsking(const std::string& asking) {
  return asking.empty() ? "a key wait with no question" : "the question " + asking;
}

// The text a planned answer types, as the trail keeps it: the keys without Enter, in UTF-8.
std::string typedText(const PlannedAnswer& a) {
  std::string cp437;
  for (const Key& k : a.keys) {
    // Function keys carry no character to compare, so only the Char keys are collected, as code
    // page 437 bytes until the return converts them.
    if (k.kind == Key::Kind::Char && k.ch != kEnter) {
      cp437 += static_cast<char>(k.ch);
    }
  }
  return cp437ToUtf8(cp437);
}

// Presses a case's answers as its questions come; it listens to the trail for faults and
// refused answers.
class Driver final : public TrailListener {
 public:
  Driver(const CheckedCase& c, Common& common, CaseRun& out)
      : road_(c.road), common_(common), out_(out) {}

  // Called whenever the script is empty; false ends the run there.
  bool refill(HeadlessPlatform& p) {
    // A failure noted by refused() since the last refill ends the run here. With none, a wait that
    // reads no key returns true with nothing pressed.
    if (!p.readingKey() || !out_.failure.empty()) {
      return out_.failure.empty();  // a pause passes without keys
    }
    // A calculation fault is a proper end of a case: its program and message go to the shown keys
    // and failure stays empty. This comes before lastTaken(), so the answer that led to the fault
    // is not held against the trail.
    if (fault_code_) {
      out_.shown["error.program"] = fault_program_;
      out_.shown["error.message"] = trimmed(p.screen().text(18, 1, 80));
      return false;
    }
    // The previous answer can be checked only now, when the dialogue has moved on to its next key
    // wait and the trail holds what it took.
    if (!lastTaken()) {
      return false;
    }
    const std::string& asking = common_.trail.asking;
    // Every answer is used but the dialogue wants more. No case field stands behind this, so the
    // line is 0.
    if (next_ == road_.size()) {
      return fail(
          "the road of the case has ended, the dialogue waits for " + describeAsking(asking), 0);
    }
    const PlannedAnswer& a = road_[next_];
    // Compared before any key is pressed, so a question the road did not expect never receives
    // keys meant for another. A planned key wait matches only an empty asking.
    if (asking != a.question) {
      return fail("expected " + describe(a) + ", the dialogue waits for " + describeAsking(asking),
                  a.line);
    }
    // The clock moves only when its hour and minute differ: at 14:05:30 a planned "14:05" leaves
    // the seconds alone, while "14:06" sets 14:06:00.
    if (!a.clock_hh_mm.empty() && p.timeText().substr(0, 5) != a.clock_hh_mm) {
      p.setTime(a.clock_hh_mm + ":00");
    }
    for (const Key& k : a.keys) {
      p.key(k);
    }
    // From here road_[next_ - 1] is the answer last pressed, which lastTaken() and refused()
    // depend on.
    ++next_;
    return true;
  }

  // After the run: every answer used and taken.
  void finish(const std::string& ending) {
    // After a fault, unused answers are expected, and an earlier failure already says where the
    // road went astray.
    if (!out_.failure.empty() || fault_code_) {
      return;
    }
    // No refill follows the last answer, so it is checked here. If lastTaken() fails it has
    // recorded its own message, and the one about unused answers is skipped.
    if (lastTaken() && next_ < road_.size()) {
      fail("the run ended (" + ending + ") before " + describe(road_[next_]), road_[next_].line);
    }
  }

  void fault(int code) override {
    // The first fault is kept, with the program that was running then; later ones change nothing.
    if (!fault_code_) {
      fault_code_ = code;
      fault_program_ = program_;
    }
  }
  // Called through the callback runCase gives to runSystem, so that fault() can name the program
  // it happened in.
  void started(const std::string& program) { program_ = std::string(programName(program)); }
  void refused(const RefusedAnswer& r) override {
    // With nothing pressed yet there is no answer to name. The failure is only noted here; the
    // next refill() sees it and ends the run.
    if (next_ > 0) {
      fail("the screen refused " + describe(road_[next_ - 1]) + ": \"" + r.typed + "\"",
           road_[next_ - 1].line);
    }
  }

 private:
  bool fail(const std::string& what, int line) {
    // The first failure wins, since later ones tend to follow from it. The result is false so that
    // a caller can return it directly as its own.
    if (out_.failure.empty()) {
      out_.failure = what;
      out_.failure_line = line;
    }
    return false;
  }

  // The answer pressed last was taken by its question as typed.
  bool lastTaken() {
    // Nothing pressed yet, or a key wait, which has no question name to look for in the trail.
    if (next_ == 0 || road_[next_ - 1].question.empty()) {
      return true;
    }
    const PlannedAnswer& a = road_[next_ - 1];
    const auto& answers = common_.trail.answers;
    // The newest trail entry must be for this question; an older one of the same name does not
    // count.
    if (answers.empty() || answers.back().name != a.question) {
      return fail("the dialogue did not take " + describe(a), a.line);
    }
    // Catches a screen that kept something other than the keys sent: "1250" pressed and "125" in
    // the trail is a failure.
    if (answers.back().typed != typedText(a)) {
      return fail("the screen took \"" + answers.back().typed + "\" for " + describe(a) +
                      " (typed \"" + typedText(a) + "\")",
                  a.line);
    }
    return true;
  }

  const std::vector<PlannedAnswer>& road_;
  Common& common_;
  CaseRun& out_;
  std::size_t next_ = 0;
  std::string program_;
  std::optional<int> fault_code_;
  std::string fault_program_;
};

// The strings of each design-basis accident screen shown, by case key.
struct DesignBasisShown final : TrailListener {
  explicit DesignBasisShown(const AnswerTrail& trail) : trail_(trail) {}
  // The road number is read from the trail at each screen, so the keys follow the step that showed
  // it.
  void values(const ShownResult& shown) override {
    record::addDesignBasisKeys(keys, trail_.road, shown);
  }
  record::Json keys = record::Json::object();

 private:
  const AnswerTrail& trail_;
};

}  // namespace

// Sets up the platform, the recorder and the driver, runs the programs until they end or the
// driver stops giving keys, then gathers the shown strings from the entries, the meteorology, the
// accident screens and the fault.
CaseRun runCase(const CheckedCase& c, const CaseRunOptions& options) {
  CaseRun out;
  HeadlessPlatform platform;
  Common common;
  record::Recorder recorder(record::RunFacts{"",
                                             record::newRunId(),
                                             std::string(versionNumber()),
                                             std::string(buildCommit()),
                                             "",
                                             ".",
                                             {},
                                             false},
                            common, platform);
  recorder.on_entry = [&out](const record::Json& e) { out.entries.push_back(e); };
  Driver driver(c, common, out);
  DesignBasisShown basis(common.trail);
  std::vector<TrailListener*> listeners{&driver, &recorder};
  // Left out of the list, basis hears nothing, its keys stay empty and the merge below adds none.
  if (options.design_basis_values) {
    listeners.push_back(&basis);
  }
  // Declared after the listeners it points to, so it is destroyed before them.
  const Listening listening(common.trail, std::move(listeners));
  platform.refill = [&driver](HeadlessPlatform& p) { return driver.refill(p); };

  // Stands when the script runs out and ScriptExhausted skips the assignment below; finish() puts
  // it in its message.
  std::string ending = "the end of the keys";
  try {
    const RunResult run = runSystem(allPrograms(), common, platform, "TX_START",
                                    [&driver](const std::string& name) { driver.started(name); });
    ending = "status " + std::to_string(run.status);
  } catch (const ScriptExhausted&) {
  }
  // Comes before out.entries is read, so that an entry made on finishing is counted in the shown
  // keys.
  recorder.finish();
  driver.finish(ending);

  record::Json shown = record::shownKeys(out.entries);
  // Meteorology shown on a road that a calculation fault ended before any result.
  const AnswerTrail& trail = common.trail;
  // With the last entry on road 1 and meteorology shown on road 2, the second step has no entry
  // and its strings are added here. An entry on road 2 would make this false. The empty test must
  // come first, because back() needs an element.
  if (trail.meteorology_road > 0 &&
      (out.entries.empty() || out.entries.back()["road"].get<int>() < trail.meteorology_road)) {
    record::Json summary = record::Json::object();
    for (const auto& [name, text] : trail.meteorology_shown) {
      summary[name] = text;
    }
    record::addMeteorologyKeys(shown, trail.meteorology_road, summary);
  }
  for (auto& [key, value] : basis.keys.items()) {
    shown[key] = value;
  }
  // Until now out.shown holds only the error keys written by the driver, so they are merged before
  // the line below replaces it.
  for (auto& [key, value] : out.shown.items()) {
    shown[key] = value;
  }
  out.shown = std::move(shown);
  out.printed = platform.printed;
  return out;
}

}  // namespace tx::cases
