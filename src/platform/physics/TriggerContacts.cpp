/*
 * Turns the motion of one physics step into the trigger pairs that began and those that ended.
 * Update bounds what each valid collider swept, sorts the bounds along one axis and passes the
 * close pairs through Eligible and SweptOverlap. The survivors, packed as sorted keys, are
 * compared with overlaps_, left by the previous call, and then replace it, so Update needs one
 * call per step.
 */
#include "platform/physics/TriggerContacts.h"

#include <box2d/b2_distance.h>

#include <algorithm>
#include <iterator>

#include "platform/physics/PhysicsWorldRecords.h"

using ColliderRecord = PhysicsWorld::ColliderRecord;

namespace {
// Puts the smaller id in the high half, so (7, 3) and (3, 7) give one key, and sorting the keys
// orders pairs by lower id, then by higher.
uint64_t Key(uint32_t a, uint32_t b) {
  if (a > b) std::swap(a, b);
  return (static_cast<uint64_t>(a) << 32) | b;
}

TriggerContacts::Pair Unkey(uint64_t key) {
  return {static_cast<uint32_t>(key >> 32), static_cast<uint32_t>(key & 0xffffffffu)};
}

}  // namespace

bool TriggerContacts::Eligible(const ColliderRecord& a, const ColliderRecord& b) {
  if (!a.valid || !b.valid) return false;
  if (!a.trigger && !b.trigger) return false;
  if (!a.body && !b.body) return false;
  // At most one body is null here, so a collider without a body passes; two colliders of one body
  // do not.
  return a.body != b.body;
}

bool TriggerContacts::SweptOverlap(const ColliderRecord& a, const ColliderRecord& b) {
  // In b's frame a moves from r0 to r1; the hull of a's corners at both ends is the area it swept
  // (exact for a translation, close for the small turns of one step).
  const b2Transform r0 = b2MulT(b.xf0, a.xf0);
  const b2Transform r1 = b2MulT(b.xf1, a.xf1);
  // The proxy keeps a pointer to these points, not a copy, so the array has to live until
  // b2Distance returns.
  b2Vec2 cloud[2 * b2_maxPolygonVertices];
  int32 n = 0;
  const int count = a.shape.vertexCount();
  for (int i = 0; i < count; ++i) cloud[n++] = b2Mul(r1, a.shape.vertices()[i]);
  if (!SamePose(r0, r1))
    for (int i = 0; i < count; ++i) cloud[n++] = b2Mul(r0, a.shape.vertices()[i]);

  b2DistanceInput input;
  input.proxyA.Set(cloud, n, a.shape.outlineRadius());
  input.proxyB.Set(b.shape.vertices(), b.shape.vertexCount(), b.shape.outlineRadius());
  input.transformA.SetIdentity();
  input.transformB.SetIdentity();
  input.useRadii = true;
  b2SimplexCache cache;
  cache.count = 0;
  b2DistanceOutput output;
  b2Distance(&output, &cache, &input);
  // Rounding can leave touching outlines a hair apart; the tolerance is about 0.0000012 units.
  return output.distance < 10.0f * b2_epsilon;
}

void TriggerContacts::Update(const std::vector<std::unique_ptr<ColliderRecord>>& colliders,
                             std::vector<Pair>& entered, std::vector<Pair>& exited) {
  extents_.clear();
  float minX = 0, maxX = 0, minY = 0, maxY = 0;
  for (const auto& owned : colliders) {
    ColliderRecord& c = *owned;
    if (!c.valid) continue;
    c.bounds.Combine(c.shape.Bounds(c.xf0), c.shape.Bounds(c.xf1));
    const b2Vec2 centre = c.bounds.GetCenter();
    // Seeding from the first centre keeps the world origin out of the spread.
    if (extents_.empty()) {
      minX = maxX = centre.x;
      minY = maxY = centre.y;
    }
    minX = std::min(minX, centre.x);
    maxX = std::max(maxX, centre.x);
    minY = std::min(minY, centre.y);
    maxY = std::max(maxY, centre.y);
    extents_.push_back(
        {c.bounds.lowerBound.x, c.bounds.upperBound.x, c.bounds.lowerBound.y, c.bounds.upperBound.y, &c});
  }
  // The wider spread separates more pairs: centres 3 wide and 40 high make y the axis, so lo and
  // hi trade places with the cross values.
  if (maxY - minY > maxX - minX)
    for (Extent& e : extents_) {
      std::swap(e.lo, e.crossLo);
      std::swap(e.hi, e.crossHi);
    }
  std::sort(extents_.begin(), extents_.end(), [](const Extent& a, const Extent& b) { return a.lo < b.lo; });

  // Each pair is found from the member that starts first on the axis: a trigger scans every extent that
  // starts within it, any other collider only the triggers (two solids never make a pair).
  triggerExtents_.clear();
  for (const Extent& e : extents_)
    if (e.record->trigger) triggerExtents_.push_back(e);
  std::vector<uint64_t> now;
  auto test = [&now](const Extent& a, const Extent& b) {
    if (b.crossLo > a.crossHi || b.crossHi < a.crossLo) return;
    if (!Eligible(*a.record, *b.record)) return;
    if (SweptOverlap(*a.record, *b.record)) now.push_back(Key(a.record->id, b.record->id));
  };
  // Solids come in rising lo, so this index only moves forward; a trigger that starts before a
  // solid finds it in its own scan.
  size_t firstTrigger = 0;
  for (size_t i = 0; i < extents_.size(); ++i) {
    const Extent& a = extents_[i];
    if (a.record->trigger) {
      for (size_t j = i + 1; j < extents_.size() && extents_[j].lo <= a.hi; ++j) test(a, extents_[j]);
    } else {
      while (firstTrigger < triggerExtents_.size() && triggerExtents_[firstTrigger].lo < a.lo) ++firstTrigger;
      for (size_t j = firstTrigger; j < triggerExtents_.size() && triggerExtents_[j].lo <= a.hi; ++j)
        test(a, triggerExtents_[j]);
    }
  }
  std::sort(now.begin(), now.end());
  now.erase(std::unique(now.begin(), now.end()), now.end());  // starts at the same place: found twice

  std::vector<uint64_t> began, ended;
  // Both inputs must be sorted: with keys {1, 2} before and {2, 3} now, 3 has begun and 1 has
  // ended.
  std::set_difference(now.begin(), now.end(), overlaps_.begin(), overlaps_.end(), std::back_inserter(began));
  std::set_difference(overlaps_.begin(), overlaps_.end(), now.begin(), now.end(), std::back_inserter(ended));
  entered.clear();
  exited.clear();
  for (uint64_t k : began) entered.push_back(Unkey(k));
  for (uint64_t k : ended) exited.push_back(Unkey(k));
  overlaps_ = std::move(now);
}
