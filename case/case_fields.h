// The fields of a case file as its check reads them: each answer read by its kind (a table,
// a number as the screen checks it, a menu key, yes or no, a text), the first field refused
// ending the check, and every field read marked, so that one the road never asked is found.
#pragma once

#include <toml++/toml.h>

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "case/case_plan.h"
#include "common/accepted_answers.h"

namespace tx::cases {

// The first refused answer; ends the check.
struct Refused {
  CaseRefusal refusal;
};

[[noreturn]] void refuse(const std::string& field, const std::string& range);

class CaseFields {
 public:
  const toml::node* find(const toml::table& t, std::string_view key);

  const toml::table* table(const toml::table& t, std::string_view key, const std::string& path,
                           bool needed);

  // A number answer, checked as the screen checks it (no bounds: any number). Nothing when
  // it is absent and not needed.
  std::optional<std::string> number(const toml::table& t, std::string_view key,
                                    const std::string& path, const NumberBounds* bounds,
                                    bool needed = true);

  // A menu key: an integer's one digit or a one-character string, among `keys`.
  char key(const toml::table& t, std::string_view name, const std::string& path,
           std::string_view keys, const std::string& range);
  char key(const toml::table& t, std::string_view name, const std::string& path,
           std::string_view keys);

  // A yes/no answer; `fallback` when absent (none: needed).
  bool yesNo(const toml::table& t, std::string_view name, const std::string& path,
             std::optional<bool> fallback = std::nullopt);

  std::optional<std::string> text(const toml::table& t, std::string_view name,
                                  const std::string& path, const std::string& range,
                                  bool needed = true);

  // A field read by its caller: it is asked, and its line is the answer's.
  void read(const toml::node& n) { line_ = static_cast<int>(n.source().begin.line); }
  void markAsked(const toml::node& n) { asked_.insert(&n); }
  // The line of the last field read.
  int line() const { return line_; }

  // The first field of `doc` (in the file's order) that was never asked, by its path.
  std::optional<std::string> firstNotAsked(const toml::table& doc) const;

 private:
  std::set<const toml::node*> asked_;
  int line_ = 0;
};

}  // namespace tx::cases
