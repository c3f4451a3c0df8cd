// Shown strings by key.
#include "record/shown_keys.h"

#include <optional>
#include <string>

#include "common/vocabulary.h"

namespace tx::record {
namespace {

// The member `name` of `j`, null where `j` is no object or has none: an entry read back
// from a file may be of any shape.
const Json& member(const Json& j, const std::string& name) {
  // Static, so that the reference returned stays valid after the call. Calls can be nested without
  // tests between them: a level that is missing gives null, and a member of null is null again.
  static const Json kNone;
  if (!j.is_object()) {
    return kNone;
  }
  const auto it = j.find(name);
  return it == j.end() ? kNone : *it;
}

// The items of an object, none for anything else.
const Json& objectOf(const Json& j) {
  // Lets callers loop over a member that is missing or of another shape: the loop then has no
  // turns.
  static const Json kEmpty = Json::object();
  return j.is_object() ? j : kEmpty;
}

const Json& arrayOf(const Json& j) {
  static const Json kEmpty = Json::array();
  return j.is_array() ? j : kEmpty;
}

std::string textOf(const Json& j) {
  return j.is_string() ? j.get<std::string>() : std::string();
}

// The entry's number or text `name` as shown, or nothing.
const Json* shownOf(const Json& entry, const std::string& name) {
  const Json& result = member(entry, "result");
  // Numbers go before texts when both have the name. A number gives its "shown" member, which is
  // null when the number has none; a text is given whole.
  if (const Json& number = member(member(result, "numbers"), name); !number.is_null()) {
    return &member(number, "shown");
  }
  if (const Json& text = member(member(result, "texts"), name); !text.is_null()) {
    return &text;
  }
  return nullptr;
}

void copy(Json& shown, const std::string& key, const Json& entry, const std::string& name) {
  // A name the entry lacks adds no key at all, which a reader of the keys can tell from an empty
  // string.
  if (const Json* s = shownOf(entry, name)) {
    shown[key] = *s;
  }
}

// The grid's offsets by screen row (13 half-mile rows) and printed row (25 quarter-mile
// rows), top to bottom.

void gridKeys(Json& shown, const std::string& prefix, const Json& entry) {
  for (int row = 1; row <= 13; ++row) {
    // Row 7 is the middle with offset 0; rows 1 and 13 both give 12. Rows on either side of the
    // middle share a value, so rows 6 and 8 both read offset 2.
    const int offset = 2 * std::abs(7 - row);  // in quarter miles
    for (int col = 1; col <= 5; ++col) {
      copy(shown, prefix + ".row" + std::to_string(row) + ".col" + std::to_string(col), entry,
           gridNumberAt(static_cast<std::size_t>(offset), static_cast<std::size_t>(col - 1)));
    }
  }
  // The printed rows get keys only when one of the entry's forms is of an off-centerline kind. A
  // form whose kind is missing or unknown does not count.
  bool printed = false;
  for (const Json& form : arrayOf(member(entry, "forms"))) {
    const auto kind = fromRecordText<FormKind>(textOf(member(form, "kind")));
    printed = printed || (kind && isOffCenterline(*kind));
  }
  if (!printed) {
    return;
  }
  for (int row = 1; row <= 25; ++row) {
    // Here one row is one quarter mile, so the middle is row 13 and rows 1 and 25 give 12. Printed
    // rows 11 and 15 read offset 2, the same numbers as screen rows 6 and 8.
    const int offset = std::abs(13 - row);
    for (int col = 1; col <= 5; ++col) {
      copy(shown, prefix + ".print.row" + std::to_string(row) + ".col" + std::to_string(col), entry,
           gridNumberAt(static_cast<std::size_t>(offset), static_cast<std::size_t>(col - 1)));
    }
  }
}

}  // namespace

void addMeteorologyKeys(Json& shown, std::int64_t road, const Json& summary) {
  // For road 2 a member "x" becomes "met.2.x". A summary that is no object adds nothing.
  for (const auto& [name, text] : objectOf(summary).items()) {
    shown["met." + std::to_string(road) + "." + name] = text;
  }
}

void addDesignBasisKeys(Json& shown, std::int64_t road, const ShownResult& values) {
  // The title and the texts share this prefix, so a text named "title" would replace the title set
  // first.
  const std::string b = "basis." + std::to_string(road) + ".";
  shown[b + "title"] = values.title;
  for (const auto& [name, text] : values.texts) {
    shown[b + name] = text;
  }
}

// All entries write into one object. Where two have the same kind and road, the later one's
// strings replace the earlier one's, and keys that only the earlier one had remain.
Json shownKeys(const std::vector<Json>& entries) {
  Json shown = Json::object();
  for (const Json& e : entries) {
    const Json& road_number = member(e, "road");
    // An entry whose road is missing or no integer goes under road 0.
    const std::int64_t road = road_number.is_number_integer() ? road_number.get<std::int64_t>() : 0;
    const std::string p = std::to_string(road);
    const Json& result = member(e, "result");
    // Empty for a kind that is missing or unknown; such an entry then matches no branch below and
    // gives at most its meteorology keys.
    const std::optional<ShownKind> kind = fromRecordText<ShownKind>(textOf(member(result, "kind")));
    const std::string title = textOf(member(result, "title"));
    // Done before the kind is looked at, so an entry of any kind can give these keys.
    if (const Json& summary = member(member(e, "meteorology"), "summary"); !summary.is_null()) {
      addMeteorologyKeys(shown, road, summary);
    }
    if (kind == ShownKind::Projection) {
      shown["proj." + p + ".title"] = title;
      for (const auto& [name, value] : objectOf(member(result, "numbers")).items()) {
        shown["proj." + p + "." + name] = member(value, "shown");
      }
      // These may stand among the texts, which the loop over the numbers does not reach; copy
      // looks in both places.
      for (const char* name : {"flow", "sector", "class"}) {
        copy(shown, "proj." + p + "." + name, e, name);
      }
      for (const Json& form : arrayOf(member(e, "forms"))) {
        // Forms of other kinds are passed over, so their shown strings get no keys here.
        if (member(form, "kind") == recordText(FormKind::EmergencyDirector)) {
          for (const auto& [name, text] : objectOf(member(form, "shown")).items()) {
            shown["proj." + p + ".form." + name] = text;
          }
        }
      }
    } else if (kind && isFieldResult(*kind)) {
      shown["field." + p + ".title"] = title;
      for (const auto& [name, value] : objectOf(member(result, "numbers")).items()) {
        shown["field." + p + "." + name] = member(value, "shown");
      }
    } else if (kind == ShownKind::OffCenterlineWholeBody) {
      gridKeys(shown, "offax." + p + ".wb", e);
    } else if (kind == ShownKind::OffCenterlineChildThyroid) {
      gridKeys(shown, "offax." + p + ".thyroid", e);
    } else if (kind == ShownKind::PlumeDisplay) {
      const std::string t = "track." + p + ".";
      shown[t + "title"] = title;
      copy(shown, t + "wind_speed", e, numberName(ResultNumber::WindSpeed));
      copy(shown, t + "sector", e, "sector");
      copy(shown, t + "start", e, numberName(ResultNumber::StartTime));
      copy(shown, t + "duration", e, numberName(ResultNumber::Duration));
      // The touchdown column gets a key only under a title that begins with "ELEVATED", even if
      // the entry holds one otherwise.
      if (title.rfind("ELEVATED", 0) == 0) {
        copy(shown, t + "touchdown_column", e, "touchdown_column");
      }
      // Number 0 is the display the result itself holds. The steps count on from 1, so a result
      // with two steps gives time.0, time.1 and time.2.
      copy(shown, t + "time.0", e, "display_time");
      copy(shown, t + "plume_columns.0", e, "plume_columns");
      int step = 0;
      for (const Json& s : arrayOf(member(result, "steps"))) {
        const std::string n = std::to_string(++step);
        // Unlike copy, this sets the key even when the step lacks the member; its value is then
        // null.
        shown[t + "time." + n] = member(s, "display_time");
        shown[t + "plume_columns." + n] = member(s, "plume_columns");
      }
    }
  }
  return shown;
}

}  // namespace tx::record
