/*
 * Builds the readable reason for a digest mismatch from the names of the parts that differ.
 */
#include "platform/record/StateDigest.h"

#include <vector>

std::string StateDigest::Differences(const StateDigest& recorded) const {
  std::vector<const char*> parts;
  if (world != recorded.world) parts.push_back("the world");
  if (store != recorded.store) parts.push_back("the store");
  if (random != recorded.random) parts.push_back("the random source");
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += i + 1 == parts.size() ? " and " : ", ";
    out += parts[i];
  }
  // Meant for digests that differ: with none differing, the text is this ending with no subject.
  return out + (parts.size() == 1 ? " of the replay differs from the record"
                                  : " of the replay differ from the record");
}
