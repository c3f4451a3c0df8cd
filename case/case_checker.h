// The check of a whole case: its parts read in the order the dialogue asks them, each answer
// checked as its screen checks it and added to the road with the question it answers. The
// start and the meteorology, the source and the closing questions are each in a file of
// their own (start_checks.cpp, source_checks.cpp, closing_checks.cpp).
#pragma once

#include <toml++/toml.h>

#include <string>
#include <vector>

#include "case/case_fields.h"
#include "case/case_plan.h"
#include "common/questions.h"

namespace tx::cases {

// The source method of a step, as the road goes.
enum class Method { DesignBasis, Elevated, Ground, Field };

class Checker {
 public:
  explicit Checker(const toml::table& doc) : doc_(doc) {}

  CheckedCase check(const std::string& default_name);

 private:
  // The road.
  void add(std::string question, std::vector<Key> keys, std::string field);
  void press(const QuestionName& question, char k, const std::string& field);
  void typeLine(const QuestionName& question, const std::string& text, const std::string& field);
  // A "press any key" wait, answered with the space bar.
  void space(const std::string& screen);
  // A typed number answered on the road.
  void typeNumber(const toml::table& t, std::string_view key, const std::string& prefix,
                  const QuestionName& question, const NumberBounds* bounds);

  // The file's own parts.
  void expectation(CheckedCase& out);
  void header(CheckedCase& out);
  void steps();
  void step(const toml::table& s, int number, bool last);
  // The first field of the file (in its order) that the road never asked.
  void notAsked();

  // The start and the meteorology.
  void start();
  void meteorology(const toml::table& m, const std::string& p);
  void corrections(const toml::table& m, const std::string& p);

  // The source.
  void source(const toml::table& s, const std::string& p, char recalc);
  void designBasis(const toml::table& src, const std::string& sp);
  void elevated(const toml::table& src, const std::string& sp);
  void fans(const toml::table& src, const std::string& sp);
  void mix(const toml::table& src, const std::string& sp);
  void shutdownChoice(const toml::table& src, const std::string& sp);
  void ground(const toml::table& src, const std::string& sp);
  void field(const toml::table& src, const std::string& sp);
  void duration(const toml::table& s, const std::string& p);

  // The closing questions.
  void closing(const toml::table& s, const std::string& p, bool introductions, bool last);
  void plumeDisplay(const toml::table& t, const std::string& pp, bool introduction);

  // "07" for 7: a clock's hour or minute.
  static std::string twoDigits(int n);

  const toml::table& doc_;
  CaseFields fields_;
  std::vector<PlannedAnswer> road_;
  bool printer_ = false;
  std::string start_clock_;
  Method standing_ = Method::Elevated;  // the source method that stands for a recalculation
};

}  // namespace tx::cases
