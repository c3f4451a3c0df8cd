// The digests that chain the lines of one run: each key log line and each record entry of
// the run carries the SHA-256 of the previous line's digest and its own text, as its last
// member "digest". An edited, removed or added line breaks the chain there. This is tamper
// evidence against a careless edit, not a signature: anyone can compute the digests again.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tx::record {

// The digest of `body` after `previous` ("" for the first line of a run): 64 hex digits of
// SHA-256(previous + body).
std::string chainedDigest(std::string_view previous, std::string_view body);

// A line as it was written: the JSON object's text without its digest, and the digest.
struct SealedLine {
  std::string body;
  std::string digest;
};

// The parts of a line that ends with its digest member; nothing for a line without one.
std::optional<SealedLine> unseal(std::string_view line);

// The digests of one run, in the order its lines are written: a line is the JSON object
// `body` with the next digest added as its last member.
class DigestChain {
 public:
  // The digest of `body` after the last line taken; `take` makes it the last.
  std::string next(std::string_view body) const { return chainedDigest(last_, body); }
  void take(std::string digest) { last_ = std::move(digest); }
  const std::string& last() const { return last_; }

 private:
  std::string last_;
};

// Follows the digests of a run's lines as they are read back.
class DigestCheck {
 public:
  // Whether `line` carries the digest that follows from the line before it. The next line
  // is checked against this line's own digest, so that one edited line is named alone.
  bool follows(std::string_view line);
  const std::string& last() const { return last_; }

 private:
  std::string last_;
};

}  // namespace tx::record
