/*
 * Draws tokens and identifiers from the kernel's random source and computes SHA-256 digests,
 * throwing when either source fails rather than returning weak or partial output.
 */
#include "Secrets.h"

#include <openssl/evp.h>
#include <sys/random.h>

#include <array>
#include <cerrno>
#include <stdexcept>

namespace {

void FillRandom(unsigned char* out, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    ssize_t n = getrandom(out + done, size - done, 0);
    // getrandom may deliver fewer bytes than asked or be interrupted by a signal, so the loop goes
    // on from done until the buffer is full.
    if (n < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("the kernel's random source failed");
    }
    done += static_cast<std::size_t>(n);
  }
}

std::string Hex(const unsigned char* bytes, std::size_t size) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  out.reserve(size * 2);
  for (std::size_t i = 0; i < size; ++i) {
    // High half first: the byte 0xaf becomes "af".
    out.push_back(digits[bytes[i] >> 4]);
    out.push_back(digits[bytes[i] & 0xf]);
  }
  return out;
}

}  // namespace

std::string Secrets::NewToken() {
  std::array<unsigned char, 32> bytes{};
  FillRandom(bytes.data(), bytes.size());
  return Hex(bytes.data(), bytes.size());
}

std::int64_t Secrets::NewId() {
  std::uint64_t value = 0;
  // Zero is drawn again, which keeps every identifier positive.
  while (value == 0) {
    std::array<unsigned char, 8> bytes{};
    FillRandom(bytes.data(), bytes.size());
    for (unsigned char b : bytes) value = (value << 8) | b;
    // Keeps the low 53 bits, so the cast to a signed integer below cannot turn negative.
    value &= (std::uint64_t{1} << 53) - 1;
  }
  return static_cast<std::int64_t>(value);
}

std::string Secrets::Sha256Hex(std::string_view bytes) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int size = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, EVP_sha256(), nullptr) != 1) {
    throw std::runtime_error("SHA-256 failed");
  }
  return Hex(digest.data(), size);
}
