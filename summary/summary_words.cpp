// The protective-action timing in words.
#include "summary/summary_words.h"

#include <stdexcept>
#include <vector>

#include "common/text.h"

namespace tx::forms {
namespace {

// "a", "a and b", "a, b and c".
std::string listed(const std::vector<std::string>& items) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) {
      out += i + 1 == items.size() ? " and " : ", ";
    }
    out += items[i];
  }
  return out;
}

std::string organSentence(const char* organ, const char* guide,
                          const std::array<const ShownValue*, kSummaryDistances>& hours) {
  std::vector<std::string> reached;
  std::vector<std::string> not_reached;
  for (int i = 0; i < kSummaryDistances; ++i) {
    if (const auto words = shownHoursWords(hours[static_cast<std::size_t>(i)]->shown)) {
      reached.push_back(*words + " h at " + distanceWords(i));
    } else {
      not_reached.push_back(distanceWords(i));
    }
  }
  std::string s = std::string(organ) + ": " + guide;
  if (reached.empty()) {
    return s + " not reached within 99 h at any distance.";
  }
  s += " reached in ";
  for (std::size_t i = 0; i < reached.size(); ++i) {
    s += (i > 0 ? ", " : "") + reached[i];
  }
  if (!not_reached.empty()) {
    s += "; not within 99 h at " + listed(not_reached);
  }
  return s + ".";
}

}  // namespace

std::string distanceWords(int distance_index) {
  static constexpr const char* kWords[kSummaryDistances] = {"0.3 mile", "1 mile", "2 miles",
                                                            "5 miles", "10 miles"};
  return kWords[distance_index];
}

std::optional<std::string> shownHoursWords(const std::string& shown) {
  const std::string t = trimmed(shown);
  if (t == "> 99") {
    return std::nullopt;
  }
  // The screen's "##.##": digits, a point, two digits.
  const auto point = t.find('.');
  const bool digits_only = t.find_first_not_of("0123456789.") == std::string::npos;
  if (t.empty() || !digits_only || point == std::string::npos || point == 0 ||
      t.size() - point != 3) {
    throw std::invalid_argument("hours shown as \"" + shown + "\" are not hours of the screen");
  }
  std::string words = t;
  while (words.back() == '0') {
    words.pop_back();
  }
  if (words.back() == '.') {
    words.pop_back();
  }
  return words;
}

TimingWords protectiveActionTiming(const std::array<DistanceResults, kSummaryDistances>& results) {
  std::array<const ShownValue*, kSummaryDistances> thyroid{};
  std::array<const ShownValue*, kSummaryDistances> whole_body{};
  for (std::size_t i = 0; i < kSummaryDistances; ++i) {
    thyroid[i] = &results[i].thyroid_hours;
    whole_body[i] = &results[i].whole_body_hours;
  }
  return {organSentence("Child thyroid", "5 rem", thyroid),
          organSentence("Whole body", "1 rem", whole_body)};
}

}  // namespace tx::forms
