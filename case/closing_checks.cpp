// A step's closing questions: the off-centerline grids, the plume display and its time
// steps, and whether the case goes on to a recalculation.
#include "case/case_checker.h"
#include "case/typed_text.h"
#include "platform/core/clock.h"

namespace tx::cases {
namespace {

// Both the test and the range named in the refusal use this, so they cannot drift apart.
constexpr int kMostTimeSteps = 500;

}  // namespace

void Checker::closing(const toml::table& s, const std::string& p, bool introductions, bool last) {
  // The presence of a table is itself the answer: without it N is pressed, with it Y, and its
  // fields are then read.
  const toml::table* offax = fields_.table(s, "offcenterline", p + ".offcenterline", false);
  const toml::table* plume = fields_.table(s, "plume", p + ".plume", false);
  press("closing.offcenterline", offax ? 'Y' : 'N', p + ".offcenterline");
  if (offax) {
    // The introduction is a screen of its own. A space planned when it is not shown, or missing
    // when it is, would put the road out of step with the dialogue.
    if (introductions) {
      space("the off-centerline introduction");
    }
    for (const auto& [name, question] :
         {std::pair{"whole_body", QuestionName("closing.whole_body")},
          std::pair{"child_thyroid", QuestionName("closing.child_thyroid")}}) {
      // A grid left out of the table counts as no, but its question is still answered.
      const bool grid = fields_.yesNo(*offax, name, p + ".offcenterline." + name, false);
      press(question, grid ? 'Y' : 'N', p + ".offcenterline." + name);
      if (grid) {
        space("the off-centerline grid");
      }
    }
  }
  press("closing.plume", plume ? 'Y' : 'N', p + ".plume");
  if (plume) {
    plumeDisplay(*plume, p + ".plume", introductions);
  }
  // After the last step S ends the dialogue; after an earlier one R leads to the recalculation
  // that the next step describes.
  press("closing.recalculate", last ? 'S' : 'R', p);
}

void Checker::plumeDisplay(const toml::table& t, const std::string& pp, bool introduction) {
  if (introduction) {
    space("the plume display introduction");
  }
  const std::string start = *fields_.text(t, "start_time", pp + ".start_time", "any text");
  if (hasControl(start)) {
    refuse(pp + ".start_time", "any text");
  }
  // Without a clock of its own the display uses the start time of the case, so start() must have
  // run before.
  std::string clock = start_clock_;
  if (auto c = fields_.text(t, "clock", pp + ".clock", "hh:mm", false)) {
    const auto parsed = hasControl(*c) ? std::nullopt : parseTimeText(*c);
    if (!parsed) {
      refuse(pp + ".clock", "hh:mm");
    }
    // Written with two digits each, because the driver compares it with the first five characters
    // of the clock: 9:05 becomes "09:05".
    clock = twoDigits(parsed->hour) + ":" + twoDigits(parsed->minute);
  }
  long steps = 0;
  // Only an integer from 0 to 500 passes; a float such as 3.0 is refused. When absent, steps stays
  // 0.
  if (const toml::node* n = fields_.find(t, "time_steps")) {
    const auto* i = n->as_integer();
    if (!i || i->get() < 0 || i->get() > kMostTimeSteps) {
      refuse(pp + ".time_steps", "0 to " + std::to_string(kMostTimeSteps));
    }
    steps = static_cast<long>(i->get());
  }
  typeLine("closing.start_time", start, pp + ".start_time");
  // Must directly follow typeLine(), whose answer is then the last of the road; the driver sets
  // this time before typing it.
  road_.back().clock_hh_mm = clock;
  // The time steps, then the space bar twice.
  std::vector<Key> keys(static_cast<std::size_t>(steps), Key::function(2));
  keys.push_back(charKey(' '));
  add("", std::move(keys), pp + ".time_steps");
  space("the plume display");
}

// The first field of the file (in its order) that the road never asked.
}  // namespace tx::cases
