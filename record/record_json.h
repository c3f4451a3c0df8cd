// The JSON of the record: object members in the order written, numbers at single
// precision, so that every value is written as the shortest text that reads back as the
// same float.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tx::record {

using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool,
                                  std::int64_t, std::uint64_t, float>;

// The version of the entry format, written in every entry and in record.schema.json.
// Format 2 added the projection's "release" (its kind, method, duration and where the
// duration came from, what its thyroid result rests on, its source term); the readers read
// format 1 on, and an entry of format 1 is known to lack it. Format 2 also ends each entry
// with its "digest" (record/digest_chain.h), names the run's build beside the replaying
// build in a replay's entry ("original_build"), and keeps a plume display's first 1000
// steps with the count of the later ones ("steps_left_out").
constexpr int kRecordFormatVersion = 2;
constexpr int kOldestRecordFormatVersion = 1;

}  // namespace tx::record
