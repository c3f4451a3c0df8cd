// The summary sheet's headline and timing in words.
#include "summary/summary_words.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "common/text.h"
#include "dose/dose_model.h"

namespace tx::forms {
namespace {

// Indexed by the same distance index as kSummaryDistanceMiles and the words in distanceWords, so
// the order of all three has to stay the same. The unit is left out because distancesWords writes
// it once, after the whole list.
constexpr const char* kDistanceNumbers[kSummaryDistances] = {"0.3", "1", "2", "5", "10"};

// "a", "a and b", "a, b and c".
std::string listed(const std::vector<std::string>& items) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) {
      // The separator goes before each item but the first, and the last one gets " and ": of three
      // items, i = 1 adds ", " and i = 2 adds " and ". An empty list gives "".
      out += i + 1 == items.size() ? " and " : ", ";
    }
    out += items[i];
  }
  return out;
}

// "0.3 mile", "1 and 2 miles", "0.3, 1 and 2 miles".
std::string distancesWords(const std::vector<int>& at) {
  // The indexes are used unchecked, so each has to lie in 0 to kSummaryDistances - 1.
  std::vector<std::string> numbers;
  for (int i : at) {
    numbers.push_back(kDistanceNumbers[i]);
  }
  // Singular only for a lone 0.3 or 1 mile (index 0 or 1): {2} gives "2 miles" and {0, 1} gives
  // "0.3 and 1 miles".
  const bool one = at.size() == 1 && (at[0] == 0 || at[0] == 1);
  return listed(numbers) + (one ? " mile" : " miles");
}

// A dose in words: "36 mrem", "4,000 mrem", "5.0E-05 mrem".
std::string doseWords(double mrem) {
  // Without this exit a zero would fall through to the last format and read "0.0E+00 mrem".
  if (mrem == 0) {
    return "0 mrem";
  }
  char buf[32];
  // Rounded down, so that a dose just under a guide is not written as the guide itself: 4999.9
  // gives "4,999 mrem". The upper bound also keeps the cast to long long in range.
  if (mrem >= 1 && mrem < 1e7) {
    std::string digits = std::to_string(static_cast<long long>(std::floor(mrem)));
    // Commas go in from the right, so an insertion does not shift the places still to come:
    // "1234567" is cut at 4, then at 1, giving "1,234,567". Stopping at 0 keeps "123" free of a
    // leading comma.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
      digits.insert(static_cast<std::size_t>(at), ",");
    }
    return digits + " mrem";
  }
  // One decimal, again rounded down: 0.97 gives "0.9 mrem", where plain formatting would give
  // "1.0".
  if (mrem >= 0.1 && mrem < 1) {
    std::snprintf(buf, sizeof buf, "%.1f mrem", std::floor(mrem * 10) / 10);
    return buf;
  }
  std::snprintf(buf, sizeof buf, "%.1E mrem", mrem);
  return buf;
}

std::optional<double> numberIn(const std::string& shown) {
  const std::string t = trimmed(shown);
  char* end = nullptr;
  const double v = std::strtod(t.c_str(), &end);
  // strtod reads nothing from an empty text and leaves `end` on its terminator, so without the
  // empty test a blank field would count as 0.
  if (t.empty() || end == nullptr || *end != '\0' || !std::isfinite(v)) {
    return std::nullopt;
  }
  return v;
}

// One organ's guide and its result at each distance. The guide stands here as text in two cases
// and as a number, and the three have to agree. sheetWords fills the arrays; without results they
// stay 0 and false.
struct Organ {
  const char* name;      // "child thyroid"
  const char* capitals;  // "CHILD THYROID"
  const char* guide;     // "5 rem"
  const char* capitals_guide;
  double guide_mrem;
  bool assessed;
  std::array<double, kSummaryDistances> dose{};
  std::array<double, kSummaryDistances> hours{};  // to the guide at the rate; > 99 not shown
  std::array<bool, kSummaryDistances> hours_shown{};
};

// A dose equal to the guide counts as exceeded, as in overTheRelease and farthestExceededMiles.
// The indexes come out in rising distance.
std::vector<int> exceededAt(const Organ& o) {
  std::vector<int> at;
  for (int i = 0; i < kSummaryDistances; ++i) {
    if (o.dose[static_cast<std::size_t>(i)] >= o.guide_mrem) {
      at.push_back(i);
    }
  }
  return at;
}

std::string releaseWords(std::optional<double> duration_h) {
  if (!duration_h) {
    return "the release (its duration not recorded)";
  }
  const double h = *duration_h;
  // Written as a negation so that a NaN would land here too. The limit of 1e6 is that of
  // timeWords, which keeps its "an unstated time" away from the trimming below.
  if (!(h >= 0) || h > 1e6) {
    return "the release (its duration not a time)";
  }
  if (h < 1.0 / 60) {
    return "the release of under 1 minute";
  }
  if (h < 1) {
    return "the " + std::to_string(static_cast<int>(std::floor(h * 60))) + "-minute release";
  }
  // From 1 hour up timeWords ends in " h", so dropping two characters leaves the number alone.
  std::string hours = timeWords(h);
  hours.resize(hours.size() - 2);  // "1.5 h" gives "1.5"
  return "the " + hours + "-hour release";
}

// Takes one of two forms: the guides exceeded with their distances, or, when there are none, the
// dose that comes closest to its guide. organs[0] has to be the child thyroid, since the wording
// depends on whether it was assessed.
std::string headline(const std::vector<Organ>& organs, const SummaryProjection& p,
                     std::optional<double> duration_h) {
  std::vector<std::string> exceeded;
  for (const Organ& o : organs) {
    if (o.assessed) {
      if (const std::vector<int> at = exceededAt(o); !at.empty()) {
        exceeded.push_back(std::string(o.capitals) + " " + o.capitals_guide + " EXCEEDED at " +
                           distancesWords(at));
      }
    }
  }
  const bool thyroid_assessed = organs[0].assessed;
  const std::string thyroid_note = thyroid_assessed ? "" : "; child thyroid not assessed";
  if (!exceeded.empty()) {
    std::string h = listed(exceeded) + " from " + releaseWords(duration_h);
    if (!p.affected_sector.empty()) {
      h += ", sector " + p.affected_sector;
    }
    return h + thyroid_note;
  }
  // The highest dose as a share of its guide.
  const Organ* top = nullptr;
  int top_at = 0;
  for (const Organ& o : organs) {
    for (int i = 0; i < kSummaryDistances; ++i) {
      // Shares make doses with different guides comparable: 1,000 mrem of 5 rem is 0.2, but 300
      // mrem of 1 rem is 0.3 and so is the higher.
      const double share = o.dose[static_cast<std::size_t>(i)] / o.guide_mrem;
      // The strict comparison keeps the first on a tie, which is the thyroid before the whole body
      // and the nearer distance before the farther.
      if (o.assessed && (top == nullptr ||
                         share > top->dose[static_cast<std::size_t>(top_at)] / top->guide_mrem)) {
        top = &o;
        top_at = i;
      }
    }
  }
  std::string h = std::string("All projected ") +
                  (thyroid_assessed ? "doses" : "whole-body doses") + " below the " +
                  (thyroid_assessed ? "guides" : "guide") + " for " + releaseWords(duration_h);
  if (top != nullptr) {
    const double dose = top->dose[static_cast<std::size_t>(top_at)];
    char share[32];
    const double percent = 100 * dose / top->guide_mrem;
    // Rounded down to a tenth, so 99.97 % reads "99.9 %" and a dose below its guide does not read
    // as 100 %.
    std::snprintf(share, sizeof share, percent < 0.1 ? "under 0.1 %%" : "%.1f %%",
                  std::floor(percent * 10) / 10);
    h += "; highest " + doseWords(dose) + " " + top->name + " at " + distanceWords(top_at) + " (" +
         share + " of " + top->guide + ")";
  }
  return h + thyroid_note;
}

// What the projected release gives, organ by organ.
std::string overTheRelease(const Organ& o, double duration_h) {
  // `after` runs parallel to `exceeded`, and `doses` to `below`. The sentence pairs them only by
  // order, so each index has to be pushed together with its text.
  std::vector<int> exceeded;
  std::vector<std::string> after;
  std::vector<int> below;
  std::vector<std::string> doses;
  for (int i = 0; i < kSummaryDistances; ++i) {
    const auto d = static_cast<std::size_t>(i);
    if (o.dose[d] >= o.guide_mrem) {
      exceeded.push_back(i);
      // Capped at the duration, so the time given does not pass the end of the release: 2.01 hours
      // to the guide in a 2-hour release reads "2 h".
      after.push_back(timeWords(std::min(o.hours[d], duration_h)));
    } else {
      below.push_back(i);
      doses.push_back(doseWords(o.dose[d]));
    }
  }
  std::string s = std::string(o.name) + " " + o.guide + " over the release: ";
  if (!exceeded.empty()) {
    s += "exceeded at " + distancesWords(exceeded) + ", reached " + listed(after) +
         " after the plume arrives";
  }
  if (!below.empty()) {
    s += std::string(exceeded.empty() ? "" : "; ") + "not reached at " +
         (below.size() == kSummaryDistances ? std::string("any distance") : distancesWords(below)) +
         " (" + listed(doses) + ")";
  }
  return s + ".";
}

// What would happen only if the release went on at the same rate; "" when nothing more
// would be reached within 99 hours.
std::string ifItContinued(const Organ& o, std::optional<double> duration_h) {
  std::vector<int> at;
  std::vector<std::string> times;
  for (int i = 0; i < kSummaryDistances; ++i) {
    const auto d = static_cast<std::size_t>(i);
    // With a known duration, distances already at the guide are left out, because overTheRelease
    // has given their times. Without one, that statement is not written, so each distance with
    // shown hours is listed here.
    if ((!duration_h || o.dose[d] < o.guide_mrem) && o.hours_shown[d]) {
      at.push_back(i);
      times.push_back(timeWords(o.hours[d]));
    }
  }
  if (at.empty()) {
    return "";
  }
  const std::string lead =
      duration_h
          ? "Only if the release continued beyond " + timeWords(*duration_h) +
                " at this rate would the " + o.name + " guide (" + o.guide + ") be reached"
          : std::string("At this rate the ") + o.name + " guide (" + o.guide + ") would be reached";
  return lead + " at " + distancesWords(at) + ", after " + listed(times) + ".";
}

std::string durationStatement(const SummaryProjection& p, std::optional<double> duration_h) {
  if (!duration_h) {
    return "Release duration not recorded: timing within the release not stated.";
  }
  const std::string h = timeWords(*duration_h);
  if (!p.duration_from) {
    return "Release duration " + h + " (where it came from is not recorded).";
  }
  switch (*p.duration_from) {
    case DurationSource::Typed:
      return "Release duration " + h + ", as typed.";
    case DurationSource::NotKnown:
      // The 2 hours are fixed text and `h` is not used, so a change of the assumed duration has to
      // be made here as well.
      return "Release duration not known: 2 hours assumed.";
    case DurationSource::DesignBasis:
      return "Release duration " + h + ", the design basis's own.";
  }
  return "";
}

std::string arrivalStatement(const SummaryProjection& p) {
  const std::optional<double> mph = numberIn(p.wind_speed_mph);
  // Returning here also keeps the division below from a zero speed.
  if (!mph || *mph <= 0) {
    return "Plume arrival not stated: no wind speed above 0 recorded.";
  }
  std::vector<std::string> at;
  for (int i = 0; i < kSummaryDistances; ++i) {
    // Miles over miles per hour give hours: at 5 mph, 10 miles take "2 h", and 0.3 mile takes 0.06
    // h, or 3.6 minutes, given as "3 min".
    at.push_back(timeWords(kSummaryDistanceMiles[static_cast<std::size_t>(i)] / *mph) + " at " +
                 distanceWords(i));
  }
  return "Plume arrival at " + trimmed(p.wind_speed_mph) +
         " mph (distance \u00F7 wind speed): " + listed(at) +
         "; the doses come only after the plume arrives.";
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
  // The point has to stand third from the end with something before it: "14.20" passes, "14.2" and
  // ".50" throw.
  if (t.empty() || !digits_only || point == std::string::npos || point == 0 ||
      t.size() - point != 3) {
    throw std::invalid_argument("hours shown as \"" + shown + "\" are not hours of the screen");
  }
  std::string words = t;
  // Stripping stops at the point, so zeros before it survive: "50.00" becomes "50." and then "50".
  while (words.back() == '0') {
    words.pop_back();
  }
  if (words.back() == '.') {
    words.pop_back();
  }
  return words;
}

std::string timeWords(double hours) {
  if (!std::isfinite(hours) || hours < 0 || hours > 1e6) {
    return "an unstated time";  // not from the programs: a record edited by hand
  }
  if (hours < 1) {
    // The small addend lifts a product that lands a hair under a whole minute because of binary
    // fractions; without it such a time would lose a minute.
    const int minutes = static_cast<int>(std::floor(hours * 60 + 1e-9));
    return minutes < 1 ? "under 1 min" : std::to_string(minutes) + " min";
  }
  const double tenths = std::floor(hours * 10 + 1e-9);
  char buf[32];
  // Whole hours drop the decimal: 10.04 h gives 100 tenths and "10 h", 1.29 h gives 12 tenths and
  // "1.2 h".
  std::snprintf(buf, sizeof buf, std::fmod(tenths, 10) == 0 ? "%.0f h" : "%.1f h", tenths / 10);
  return buf;
}

std::optional<double> farthestExceededMiles(const SummaryProjection& p) {
  std::optional<double> farthest;
  // Later distances overwrite earlier ones, so the farthest exceeded one wins even if a nearer one
  // is below the guides.
  for (std::size_t i = 0; p.results && i < kSummaryDistances; ++i) {
    const DistanceResults& r = (*p.results)[i];
    const bool thyroid = p.iodine != IodineIndicator::NotAssessed &&
                         r.thyroid_dose_mrem.value >= dose::kThyroidPagMrem;
    if (thyroid || r.whole_body_dose_mrem.value >= dose::kWholeBodyPagMrem) {
      farthest = kSummaryDistanceMiles[i];
    }
  }
  return farthest;
}

SheetWords sheetWords(const SummaryProjection& p) {
  const std::optional<double> duration_h = numberIn(p.duration_h);
  const bool thyroid_zero =
      p.results && std::all_of(p.results->begin(), p.results->end(), [](const DistanceResults& r) {
        return r.thyroid_dose_mrem.value == 0;
      });
  // When the record does not say what the thyroid result rests on, one dose other than 0 shows
  // that it was assessed, and doses of 0 throughout are taken as not assessed.
  const bool thyroid_assessed =
      p.iodine ? *p.iodine != IodineIndicator::NotAssessed : !thyroid_zero;
  std::vector<Organ> organs = {
      {"child thyroid", "CHILD THYROID", "5 rem", "5 REM", dose::kThyroidPagMrem, thyroid_assessed},
      {"whole body", "WHOLE BODY", "1 rem", "1 REM", dose::kWholeBodyPagMrem, true}};
  for (std::size_t i = 0; p.results && i < kSummaryDistances; ++i) {
    const DistanceResults& r = (*p.results)[i];
    organs[0].dose[i] = r.thyroid_dose_mrem.value;
    organs[0].hours[i] = r.thyroid_hours.value;
    organs[0].hours_shown[i] = trimmed(r.thyroid_hours.shown) != "> 99";
    organs[1].dose[i] = r.whole_body_dose_mrem.value;
    organs[1].hours[i] = r.whole_body_hours.value;
    organs[1].hours_shown[i] = trimmed(r.whole_body_hours.shown) != "> 99";
  }
  SheetWords w;
  w.headline = headline(organs, p, duration_h);
  for (const Organ& o : organs) {
    // A mix typed with no radioiodine has its thyroid said once, below.
    const bool none_in_mix = &o == &organs[0] && p.iodine == IodineIndicator::NoneInMix;
    if (!o.assessed || none_in_mix) {
      continue;
    }
    if (duration_h) {
      std::string s = overTheRelease(o, *duration_h);
      // The sentence starts with the organ's lower-case name. toupper needs the cast, as a
      // negative char is undefined for it.
      s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
      w.statements.push_back(s);
    }
    if (const std::string more = ifItContinued(o, duration_h); !more.empty()) {
      w.statements.push_back(more);
    }
  }
  w.statements.push_back(durationStatement(p, duration_h));
  w.statements.push_back(arrivalStatement(p));
  if (!thyroid_assessed) {
    w.statements.push_back(
        p.iodine ? "Child thyroid: not assessed \u2014 field readings carry no radioiodine "
                   "information."
                 : "Child thyroid: whether radioiodine was assessed is not recorded; its doses "
                   "of 0 are not stated as a result.");
  } else if (p.iodine == IodineIndicator::NoneInMix) {
    w.statements.push_back(
        "Child thyroid: no radioiodine in the mix as typed: child-thyroid dose 0.");
  }
  if (!p.affected_sector.empty()) {
    w.statements.push_back("Affected sector " + p.affected_sector +
                           "; its lighter neighbours on the map are for orientation only.");
  }
  return w;
}

}  // namespace tx::forms
