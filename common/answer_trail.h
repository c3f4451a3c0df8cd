// The answers that led to what the screens show: each accepted answer of a named question,
// in the order given, and the results shown, handed to whoever listens (the record, the key
// log). Nothing here draws or prints; with no listener the programs run as they always did.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/vocabulary.h"

namespace tx {

// One accepted answer: the question's name ("met.wind_speed_100m", "source.stack_location"),
// the text as typed (or the key pressed) in UTF-8, and the number the screen took from it.
struct Answer {
  std::string name;
  std::string typed;
  std::optional<float> value;
};

// A shown number: the value computed and the string the screen wrote for it.
struct ShownNumber {
  std::string name;
  float value = 0;
  std::string shown;
};

// What the program that made a projection knows of its release besides what the screen
// shows: the record keeps it, so that no reader works it out from the screen's texts.
struct ReleaseFacts {
  ResultKind kind = ResultKind::Plain;
  std::optional<SourceMethod> method;  // nothing when the dialogue did not say
  ReleaseHeight height = ReleaseHeight::Elevated;
  float duration_h = 0;
  std::optional<DurationSource> duration_from;
  IodineIndicator iodine = IodineIndicator::InSource;
  std::string accident;  // a design-basis accident in words ("PWR steamline break"), else ""
  // The source term the dose model took, by the names of its parts (release_rate_ci_s,
  // mixture_dose_factor, ...): each part the method uses.
  std::vector<std::pair<std::string, float>> source_term;
};

// One result as a screen shows it: its kind, its title, the numbers and the texts it shows.
struct ShownResult {
  ShownKind kind = ShownKind::Projection;
  std::string title;
  std::vector<ShownNumber> numbers{};
  std::vector<std::pair<std::string, std::string>> texts{};
  std::optional<ReleaseFacts> release{};  // a projection's
  // An update (a plume display's time steps): how many steps it stands for, its texts
  // those after the last of them.
  std::int64_t steps = 1;
};

// A form about to be printed: its kind, and the values it prints as it prints them (none
// for a form whose values the record does not keep).
struct ShownForm {
  FormKind kind = FormKind::Other;
  std::vector<ShownNumber> numbers{};
};

// What the dialogues learn of the source that the common block does not keep: set where
// the answer is taken and kept, as the block's source term is, until another answer
// replaces it.
struct SourceFacts {
  std::optional<SourceMethod> method;
  std::optional<DurationSource> duration_from;
  std::string accident;  // a design-basis accident in words
};

// The plume display's time steps a record entry keeps one by one (83 minutes of the
// display's own steps); of the later ones it keeps the count. The display hands each of
// these over alone.
constexpr std::int64_t kPlumeStepsRecorded = 1000;

// Where a typed number was refused: the question and the bounds the screen checks.
struct RefusedAnswer {
  std::string name;
  std::string typed;
  float low = 0;
  float high = 0;
};

// One who listens to the trail (the record, the key log, a replay, a case run). Each hook it
// does not take up does nothing.
class TrailListener {
 public:
  virtual ~TrailListener() = default;
  // A result is on the screen.
  virtual void result(const ShownResult&) {}
  // The result on the screen changed in place (a plume display's time step): its new values.
  virtual void updated(const ShownResult&) {}
  // A screen shows values that lead to a result without being one (a design-basis
  // accident's default concentrations): its title and its texts by name.
  virtual void values(const ShownResult&) {}
  // A form is about to be printed: its kind and the values it prints.
  virtual void form(const ShownForm&) {}
  virtual void refused(const RefusedAnswer&) {}
  // A run-time error reached the handler.
  virtual void fault(int /*code*/) {}
  // A new screen is about to be drawn.
  virtual void screen() {}
  // Printer bytes that went out.
  virtual void printed(std::string_view /*bytes*/) {}

 protected:
  TrailListener() = default;
  TrailListener(const TrailListener&) = default;
  TrailListener& operator=(const TrailListener&) = default;
};

struct AnswerTrail {
  std::vector<Answer> answers;
  int road = 1;        // counts the roads of the run: 1, then one more per recalculation
  std::string asking;  // the named question waiting for its answer, "" for none
  // The meteorological summary as last confirmed, each value as shown by name, and the road
  // it was confirmed on (0: not yet).
  std::vector<std::pair<std::string, std::string>> meteorology_shown;
  int meteorology_road = 0;
  SourceFacts source;
  // Who listens, told in this order; set by the run's owner through `Listening`. Empty:
  // nobody listens.
  std::vector<TrailListener*> listeners;

  // Keeps an accepted answer; the recalculation choice starts a new road and drops the
  // answers it asks again.
  void add(Answer a);

  // Hands each listener, in the list's order, to `hook`.
  template <class Hook>
  void tell(const Hook& hook) const {
    for (TrailListener* listener : listeners) {
      hook(*listener);
    }
  }
};

// The trail's listeners while this lives, told in the order given (a listener that throws
// stops the telling there); the list before it is put back at its end.
class Listening {
 public:
  Listening(AnswerTrail& trail, std::vector<TrailListener*> in_order)
      : trail_(trail), before_(std::exchange(trail.listeners, std::move(in_order))) {}
  ~Listening() { trail_.listeners = std::move(before_); }
  Listening(const Listening&) = delete;
  Listening& operator=(const Listening&) = delete;

 private:
  AnswerTrail& trail_;
  std::vector<TrailListener*> before_;
};

}  // namespace tx
