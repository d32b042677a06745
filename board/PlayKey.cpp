/*
 * Reduces a session record to a SHA-256 over its seed, random check and first block's digest, so
 * later blocks have no influence on the key.
 */
#include "PlayKey.h"

#include "Secrets.h"
#include "platform/record/RecordReader.h"

std::string PlayKey::Of(const std::string& record) {
  const RecordContents contents = RecordReader::Read(record);
  if (!contents.error.empty() || contents.blocks.empty()) return "";
  const StateDigest& first = contents.blocks.front().digest;
  // The spaces keep neighbouring numbers apart: 1 and 23 would otherwise hash like 12 and 3.
  const std::string text =
      std::to_string(contents.header.seed) + " " + std::to_string(contents.header.randomCheck) + " " +
      std::to_string(contents.blocks.front().firstFrame) + " " + std::to_string(first.world) + " " +
      std::to_string(first.store) + " " + std::to_string(first.random);
  return Secrets::Sha256Hex(text);
}
