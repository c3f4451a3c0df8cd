// The answer trail.
#include "common/answer_trail.h"

#include <algorithm>
#include <string_view>

#include "common/questions.h"

namespace tx {
namespace {

bool startsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

// What a recalculation asks again, by its choice: 1 everything after start-up, 2 the
// meteorology, 3 and 4 the source strength; the closing questions always.
bool askedAgain(std::string_view name, std::string_view choice) {
  if (startsWith(name, "closing.") || QuestionName("recalc") == name) {
    return true;
  }
  const bool met = startsWith(name, "met.");
  const bool source = startsWith(name, "source.") || startsWith(name, "duration.");
  if (choice == "1") {
    return met || source;
  }
  if (choice == "2") {
    return met;
  }
  return source;
}

}  // namespace

void AnswerTrail::add(Answer a) {
  if (QuestionName("recalc") == a.name) {
    std::erase_if(answers, [&](const Answer& old) { return askedAgain(old.name, a.typed); });
    ++road;
  }
  answers.push_back(std::move(a));
}

}  // namespace tx
