// The fields of a case file as its check reads them.
#include "case/case_fields.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "case/range_text.h"
#include "case/typed_text.h"
#include "common/basic_number.h"

namespace tx::cases {
namespace {

// Reads single fields of a case document, checks them and remembers which were asked for. Each
// reader goes through find(), which marks the node, then returns the value or calls refuse() with
// the field's path and its range in words. The marks are node addresses, so the document must stay
// in place while they are used. firstNotAsked() later walks the whole document against them.
constexpr const char* kYesNo = "true or false";
constexpr const char* kTable = "a table";

using Unasked = std::vector<std::tuple<std::uint32_t, std::uint32_t, std::string>>;

// Records an unmarked node without entering it, so an unknown table gives one path and not one for
// each entry. The root has an empty path and is never recorded. Tables in an array need marks of
// their own and count from 1, as in "step.2.recalc".
void collectUnasked(const std::set<const toml::node*>& asked, const toml::node& n,
                    const std::string& path, Unasked& out) {
  if (!path.empty() && !asked.count(&n)) {
    out.emplace_back(n.source().begin.line, n.source().begin.column, path);
    return;
  }
  if (const toml::table* t = n.as_table()) {
    for (const auto& [k, v] : *t) {
      collectUnasked(asked, v,
                     path.empty() ? std::string(k.str()) : path + "." + std::string(k.str()), out);
    }
  } else if (const toml::array* a = n.as_array(); a && a->is_array_of_tables()) {
    for (std::size_t i = 0; i < a->size(); ++i) {
      collectUnasked(asked, *a->get(i), path + "." + std::to_string(i + 1), out);
    }
  }
}

}  // namespace

void refuse(const std::string& field, const std::string& range) {
  // Never returns; the readers rely on this when they dereference a pointer or optional after
  // their check.
  throw Refused{{field, range}};
}

const toml::node* CaseFields::find(const toml::table& t, std::string_view key) {
  const toml::node* n = t.get(key);
  // The mark is set before the value is checked, and a missing key leaves none.
  if (n) {
    asked_.insert(n);
  }
  return n;
}

const toml::table* CaseFields::table(const toml::table& t, std::string_view key,
                                     const std::string& path, bool needed) {
  const toml::node* n = find(t, key);
  if (!n && !needed) {
    return nullptr;
  }
  // An optional table may be missing, but one that is present with another type is still refused.
  if (!n || !n->is_table()) {
    refuse(path, kTable);
  }
  return n->as_table();
}

std::optional<std::string> CaseFields::number(const toml::table& t, std::string_view key,
                                              const std::string& path, const NumberBounds* bounds,
                                              bool needed) {
  const std::string range = bounds ? rangeText(*bounds) : kAnyNumber;
  const toml::node* n = find(t, key);
  if (!n) {
    if (needed) {
      refuse(path, range);
    }
    return std::nullopt;
  }
  const std::optional<std::string> text = numberText(*n);
  // Control characters are ruled out before parsing. The parsed value serves only the bounds
  // check; the caller gets the text.
  const std::optional<float> v =
      text && !hasControl(*text) ? parseTypedNumber(*text) : std::nullopt;
  if (!v || (bounds && !bounds->accepts(*v))) {
    refuse(path, range);
  }
  read(*n);
  return text;
}

char CaseFields::key(const toml::table& t, std::string_view name, const std::string& path,
                     std::string_view keys, const std::string& range) {
  const toml::node* n = find(t, name);
  char k = 0;
  if (n) {
    // The integer 2 and the text "2" both give the key '2'; 10 or "10" leaves k at 0 and is
    // refused.
    if (const auto* i = n->as_integer(); i && i->get() >= 0 && i->get() <= 9) {
      k = static_cast<char>('0' + i->get());
    } else if (const auto* s = n->as_string(); s && s->get().size() == 1) {
      k = s->get()[0];
    }
  }
  if (k == 0 || keys.find(k) == std::string_view::npos) {
    refuse(path, range);
  }
  read(*n);
  return k;
}

char CaseFields::key(const toml::table& t, std::string_view name, const std::string& path,
                     std::string_view keys) {
  return key(t, name, path, keys, keysText(keys));
}

bool CaseFields::yesNo(const toml::table& t, std::string_view name, const std::string& path,
                       std::optional<bool> fallback) {
  const toml::node* n = find(t, name);
  // The fallback stands in only for a missing field; a value that is not a boolean is refused even
  // so.
  if (!n && fallback) {
    return *fallback;
  }
  const auto* b = n ? n->as_boolean() : nullptr;
  if (!b) {
    refuse(path, kYesNo);
  }
  read(*n);
  return b->get();
}

std::optional<std::string> CaseFields::text(const toml::table& t, std::string_view name,
                                            const std::string& path, const std::string& range,
                                            bool needed) {
  const toml::node* n = find(t, name);
  if (!n && !needed) {
    return std::nullopt;
  }
  const auto* s = n ? n->as_string() : nullptr;
  // Only the type is checked, so an empty text passes.
  if (!s) {
    refuse(path, range);
  }
  read(*n);
  return s->get();
}

std::optional<std::string> CaseFields::firstNotAsked(const toml::table& doc) const {
  Unasked unasked;
  collectUnasked(asked_, doc, "", unasked);
  if (unasked.empty()) {
    return std::nullopt;
  }
  return std::get<2>(*std::min_element(unasked.begin(), unasked.end()));
}

}  // namespace tx::cases
