// Reading and checking a case file, and turning it into the keys of its road: the file's
// own parts, its steps in order, the road's answers, and the fields it never asked.
#include "case/case_checker.h"
#include "case/typed_text.h"
#include "common/accepted_answers.h"
#include "common/input_error.h"

namespace tx::cases {
namespace {

// Turns a parsed case document into an ordered road of planned answers, or into the refusal of the
// first check that fails. check() runs the parts in a fixed order; they append to road_ through
// add(), while fields_ remembers which nodes were looked up. A failing check throws Refused from
// any depth, and check() alone catches it. notAsked() has to run last, because it compares the
// document with the marks the other parts left.
constexpr int kFormatVersion = 1;
constexpr const char* kNotAsked = "not asked";

}  // namespace

CheckedCase Checker::check(const std::string& default_name) {
  CheckedCase out;
  out.name = default_name;
  // Runs before the try block, so an expected refusal is already in `out` when a later part
  // refuses.
  expectation(out);
  try {
    header(out);
    start();
    steps();
    notAsked();
  } catch (const Refused& r) {
    // The road built so far is not handed over: a refused case keeps its name, its expectation and
    // the refusal.
    out.refused = r.refusal;
    return out;
  }
  out.printer = printer_;
  out.road = std::move(road_);
  return out;
}

// A typed number answered on the road.
void Checker::typeNumber(const toml::table& t, std::string_view key, const std::string& prefix,
                         const QuestionName& question, const NumberBounds* bounds) {
  const std::string path = prefix + "." + std::string(key);
  // Types the text number() returns, not a number formatted again from the parsed value.
  typeLine(question, *fields_.number(t, key, path, bounds), path);
}

void Checker::add(std::string question, std::vector<Key> keys, std::string field) {
  // The line is the one fields_ holds at this moment, so a field has to be read before its answer
  // is added.
  road_.push_back({std::move(question), std::move(keys), std::move(field), fields_.line(), ""});
}

void Checker::press(const QuestionName& question, char k, const std::string& field) {
  add(question.text(), {charKey(k)}, field);
}

void Checker::typeLine(const QuestionName& question, const std::string& text,
                       const std::string& field) {
  add(question.text(), lineKeys(text), field);
}

// A "press any key" wait, answered with the space bar.
void Checker::space(const std::string& screen) {
  add("", {charKey(' ')}, "the key of " + screen);
}

void Checker::expectation(CheckedCase& out) {
  const toml::node* n = doc_.get("expect");
  if (!n) {
    return;
  }
  // The dialogue never asks for this table, so it and its entries are marked here; otherwise
  // notAsked() would refuse them.
  fields_.markAsked(*n);
  if (const toml::table* t = n->as_table()) {
    for (const auto& [k, v] : *t) {
      fields_.markAsked(v);
    }
    const auto field = (*t)["refused_field"].value<std::string>();
    const auto range = (*t)["refused_range"].value<std::string>();
    // Both texts are needed: with only one of them no expectation is set.
    if (field && range) {
      out.expected = CaseRefusal{*field, *range};
    }
  }
}

void Checker::header(CheckedCase& out) {
  // A file without a format is accepted; one that gives it must hold the integer 1, so the text
  // "1" is refused.
  if (const toml::node* n = fields_.find(doc_, "format")) {
    const auto* i = n->as_integer();
    if (!i || i->get() != kFormatVersion) {
      refuse("format", std::to_string(kFormatVersion));
    }
  }
  if (auto name = fields_.text(doc_, "name", "name", "a text", false)) {
    out.name = *name;
  }
  if (auto summary = fields_.text(doc_, "summary", "summary", "a text", false)) {
    out.summary = *summary;
  }
}

void Checker::steps() {
  const toml::node* n = fields_.find(doc_, "step");
  const toml::array* steps = n ? n->as_array() : nullptr;
  // The array-of-tables test is what lets the loop dereference as_table() unchecked.
  if (!steps || steps->empty() || !steps->is_array_of_tables()) {
    refuse("step", "one or more [[step]] tables");
  }
  for (std::size_t i = 0; i < steps->size(); ++i) {
    const toml::table& s = *steps->get(i)->as_table();
    fields_.markAsked(s);
    // Steps count from 1 in paths: of two, index 0 is step.1, and index 1 is step.2 with `last`
    // true.
    step(s, static_cast<int>(i) + 1, i + 1 == steps->size());
  }
}

void Checker::step(const toml::table& s, int number, bool last) {
  const std::string p = "step." + std::to_string(number);
  // Stays 0 in the first step, which has no recalculation question, so it matches none of the keys
  // compared below.
  char recalc = 0;
  if (number > 1) {
    recalc = fields_.key(s, "recalc", p + ".recalc", accepted::kRecalculationKeys);
    press("recalc", recalc, p + ".recalc");
  }
  // A recalculation that keeps the field source starts TX_PROJ without its recalculation
  // choice: the programs after it show their introductions again.
  bool introductions = number == 1;
  // The first step needs its meteorology, and so do recalculations 1 and 2; any other key goes
  // straight to the source.
  if (number == 1 || recalc == '1' || recalc == '2') {
    meteorology(*fields_.table(s, "met", p + ".met", true), p + ".met");
  }
  if (recalc == '2') {
    introductions = standing_ == Method::Field;
  } else {
    if (number == 1) {
      space("the projection introduction");
    }
    source(s, p, recalc);
  }
  space("the result screen");
  closing(s, p, introductions, last);
}

void Checker::notAsked() {
  if (const std::optional<std::string> path = fields_.firstNotAsked(doc_)) {
    refuse(*path, kNotAsked);
  }
}

std::string Checker::twoDigits(int n) {
  return (n < 10 ? "0" : "") + std::to_string(n);
}

CheckedCase readCase(std::string_view text, const std::string& default_name) {
  toml::table doc;
  try {
    doc = toml::parse(text);
  } catch (const toml::parse_error& e) {
    // Text that is not TOML throws to the caller with its line, while a refused field comes back
    // inside the CheckedCase.
    throw InputError(static_cast<int>(e.source().begin.line),
                     "not TOML: " + std::string(e.description()));
  }
  return Checker(doc).check(default_name);
}

}  // namespace tx::cases
