#include "platform/physics/TriggerContacts.h"

#include <box2d/b2_distance.h>

#include <algorithm>
#include <iterator>

#include "platform/physics/PhysicsWorldRecords.h"

using ColliderRecord = PhysicsWorld::ColliderRecord;

namespace {
uint64_t Key(uint32_t a, uint32_t b) {
  if (a > b) std::swap(a, b);
  return (static_cast<uint64_t>(a) << 32) | b;
}

TriggerContacts::Pair Unkey(uint64_t key) {
  return {static_cast<uint32_t>(key >> 32), static_cast<uint32_t>(key & 0xffffffffu)};
}

bool SamePose(const b2Transform& a, const b2Transform& b) {
  return a.p.x == b.p.x && a.p.y == b.p.y && a.q.s == b.q.s && a.q.c == b.q.c;
}

struct TreeQuery {
  const b2DynamicTree* tree;
  const ColliderRecord* self;
  std::vector<uint64_t>* found;

  bool QueryCallback(int32 proxyId) {
    const auto* other = static_cast<const ColliderRecord*>(tree->GetUserData(proxyId));
    if (other == self) return true;
    // Two triggers find each other; the one with the lower id keeps the pair.
    if (other->trigger && other->id < self->id) return true;
    if (!TriggerContacts::Eligible(*self, *other)) return true;
    if (!b2TestOverlap(self->bounds, other->bounds)) return true;
    if (TriggerContacts::SweptOverlap(*self, *other)) found->push_back(Key(self->id, other->id));
    return true;
  }
};
}  // namespace

bool TriggerContacts::Eligible(const ColliderRecord& a, const ColliderRecord& b) {
  if (!a.valid || !b.valid) return false;
  if (!a.trigger && !b.trigger) return false;
  if (!a.body && !b.body) return false;
  return a.body != b.body;
}

bool TriggerContacts::SweptOverlap(const ColliderRecord& a, const ColliderRecord& b) {
  // In b's frame a moves from r0 to r1; the hull of a's corners at both ends is the area it swept
  // (exact for a translation, close for the small turns of one step).
  const b2Transform r0 = b2MulT(b.xf0, a.xf0);
  const b2Transform r1 = b2MulT(b.xf1, a.xf1);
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
  return output.distance < 10.0f * b2_epsilon;
}

void TriggerContacts::Update(const std::vector<std::unique_ptr<ColliderRecord>>& colliders,
                             std::vector<Pair>& entered, std::vector<Pair>& exited) {
  for (const auto& owned : colliders) {
    ColliderRecord& c = *owned;
    if (!c.valid) {
      Forget(c);
      continue;
    }
    c.bounds.Combine(c.shape.Bounds(c.xf0), c.shape.Bounds(c.xf1));
    if (c.proxy < 0)
      c.proxy = tree_.CreateProxy(c.bounds, &c);
    else
      tree_.MoveProxy(c.proxy, c.bounds, c.xf1.p - c.xf0.p);
  }

  std::vector<uint64_t> now;
  for (const auto& owned : colliders) {
    const ColliderRecord& c = *owned;
    if (!c.valid || !c.trigger) continue;
    TreeQuery query{&tree_, &c, &now};
    tree_.Query(&query, c.bounds);
  }
  std::sort(now.begin(), now.end());
  now.erase(std::unique(now.begin(), now.end()), now.end());

  std::vector<uint64_t> began, ended;
  std::set_difference(now.begin(), now.end(), overlaps_.begin(), overlaps_.end(), std::back_inserter(began));
  std::set_difference(overlaps_.begin(), overlaps_.end(), now.begin(), now.end(), std::back_inserter(ended));
  entered.clear();
  exited.clear();
  for (uint64_t k : began) entered.push_back(Unkey(k));
  for (uint64_t k : ended) exited.push_back(Unkey(k));
  overlaps_ = std::move(now);
}

void TriggerContacts::Forget(ColliderRecord& record) {
  if (record.proxy < 0) return;
  tree_.DestroyProxy(record.proxy);
  record.proxy = -1;
}
