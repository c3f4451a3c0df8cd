// The entries of a record file as the record's tests read them: one JSON object a line.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "record/record_json.h"

namespace tx::test {

inline std::vector<record::Json> entriesIn(const std::filesystem::path& file) {
  std::vector<record::Json> entries;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    entries.push_back(record::Json::parse(line));
  }
  return entries;
}

}  // namespace tx::test
