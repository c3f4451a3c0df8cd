// The digest chain of a run's lines, SHA-256 by OpenSSL's libcrypto.
#include "record/digest_chain.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace tx::record {
namespace {

// Seals lines with chained SHA-256 digests and checks them again. The digest covers the previous
// digest and then the body, so each line depends on those before it. When reading, unseal splits a
// line by fixed lengths from its end, and DigestCheck computes the digest of the body again.
constexpr std::string_view kMember = ",\"digest\":\"";
constexpr std::size_t kHexDigits = 64;

}  // namespace

std::string chainedDigest(std::string_view previous, std::string_view body) {
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  const bool done = ctx && EVP_DigestInit_ex(ctx, EVP_sha256(), nullptr) == 1 &&
                    EVP_DigestUpdate(ctx, previous.data(), previous.size()) == 1 &&
                    EVP_DigestUpdate(ctx, body.data(), body.size()) == 1 &&
                    EVP_DigestFinal_ex(ctx, md, &size) == 1;
  // Freed before the throw, so that a failure keeps no context; a null one is accepted.
  EVP_MD_CTX_free(ctx);
  if (!done) {
    throw std::runtime_error("SHA-256 is not available from libcrypto");
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < size; ++i) {
    hex += kHex[md[i] >> 4];
    hex += kHex[md[i] & 0xF];
  }
  return hex;
}

std::optional<SealedLine> unseal(std::string_view line) {
  // 11 + 64 + 2 = 77 characters.
  const std::size_t tail = kMember.size() + kHexDigits + 2;  // the digits, then "}
  if (line.size() < tail + 1 || line.substr(line.size() - 2) != "\"}") {
    return std::nullopt;
  }
  const std::size_t at = line.size() - tail;
  if (line.substr(at, kMember.size()) != kMember) {
    return std::nullopt;
  }
  std::string digest(line.substr(at + kMember.size(), kHexDigits));
  if (digest.find_first_not_of("0123456789abcdef") != std::string::npos) {
    return std::nullopt;
  }
  // The cut took the object's closing brace along with the digest, so it is put back: the digest
  // was taken over the whole object.
  return SealedLine{std::string(line.substr(0, at)) + "}", std::move(digest)};
}

bool DigestCheck::follows(std::string_view line) {
  const auto sealed = unseal(line);
  const bool ok = sealed && chainedDigest(last_, sealed->body) == sealed->digest;
  // After a line without a digest, the next one is checked as the first of a run.
  last_ = sealed ? sealed->digest : std::string();
  return ok;
}

}  // namespace tx::record
