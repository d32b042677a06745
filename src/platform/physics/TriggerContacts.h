#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/physics/PhysicsWorld.h"

// Finds the collider pairs that take part in trigger contacts and overlap at some time of a step, and
// tells which pairs began and ended since the previous step. Box2D reports nothing between two kinematic
// bodies, so this runs its own broad phase (sweep and prune of the swept bounds along the axis the
// colliders spread most on: up the building, as a rule) and narrow phase (distance between the moving
// shape's swept hull and the other shape, in the other's frame).
class TriggerContacts {
 public:
  using Pair = std::pair<uint32_t, uint32_t>;  // collider ids, first < second

  TriggerContacts() = default;
  TriggerContacts(const TriggerContacts&) = delete;
  TriggerContacts& operator=(const TriggerContacts&) = delete;

  // Needs each record's shape, xf0 and xf1 for the step just taken. Pairs whose collider was removed
  // come out in exited; the caller drops them.
  void Update(const std::vector<std::unique_ptr<PhysicsWorld::ColliderRecord>>& colliders,
              std::vector<Pair>& entered, std::vector<Pair>& exited);
  size_t pairCount() const { return overlaps_.size(); }

  // Whether two prepared records overlap at any time of the step (exposed for the tests of the sweep).
  static bool SweptOverlap(const PhysicsWorld::ColliderRecord& a, const PhysicsWorld::ColliderRecord& b);
  // Whether a pair reports contacts at all: a trigger among them, a body among them, not one body.
  static bool Eligible(const PhysicsWorld::ColliderRecord& a, const PhysicsWorld::ColliderRecord& b);

 private:
  // One collider on the sweep axis; kept here so the sweep reads memory in order.
  struct Extent {
    float lo, hi;            // along the sweep axis
    float crossLo, crossHi;  // across it
    const PhysicsWorld::ColliderRecord* record;
  };
  std::vector<Extent> extents_;         // all, by start on the axis; reused from step to step
  std::vector<Extent> triggerExtents_;  // the triggers among them, in the same order
  std::vector<uint64_t> overlaps_;      // sorted keys of the pairs overlapping after the last step
};
