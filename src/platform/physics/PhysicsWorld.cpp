/*
 * Simulates a scene's rigid bodies and colliders with Box2D, keeping one record per registered
 * component that ties it to its b2Body or fixture. A fixed step copies transforms and settings
 * into Box2D, rebuilds changed shapes, applies masses and forces, steps, writes the poses back and
 * then delivers trigger callbacks. Drawing temporarily moves bodies to an interpolated pose, so
 * OnDrawEnd has to follow OnDrawBegin before game code or a step reads the transforms. Ray casts
 * skip the Box2D world and test shapes built from the current transforms.
 */
#include "platform/physics/PhysicsWorld.h"

#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorldRecords.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/TriggerContacts.h"

namespace {
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Below these a transform counts as where the simulation left it (write-back round trips lose a little).
constexpr float kPositionTolerance = 1e-4f;
constexpr float kAngleTolerance = 1e-3f;  // degrees
// Shapes that moved less than this against their body keep their fixture.
constexpr float kShapeTolerance = 1e-5f;
constexpr float kMinimumMass = 1e-4f;
// Friction of solid contacts (there is no bounce).
constexpr float kFriction = 0.4f;
// Inertia of a body with no collider: a disc of radius 0.5 (I = m r^2 / 2).
constexpr float kShapelessInertiaPerMass = 0.125f;

b2Vec2 ToB2(Vector2 v) {
  return {v.x, v.y};
}
Vector2 FromB2(b2Vec2 v) {
  return {v.x, v.y};
}

// The return after the switch treats a value outside the enum as dynamic.
b2BodyType ToB2(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Dynamic:
      return b2_dynamicBody;
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
  }
  return b2_dynamicBody;
}

// The tolerance grows with the coordinate: 1e-4 at 0, but about 0.1 at 1000, where floats are
// coarser. NaN is near nothing, since its comparison is false.
bool NearPosition(Vector2 a, Vector2 b) {
  auto near = [](float x, float y) { return std::fabs(x - y) <= kPositionTolerance * (1 + std::fabs(x)); };
  return near(a.x, b.x) && near(a.y, b.y);
}

bool NearAngle(float a, float b) {
  return std::fabs(Mathf::DeltaAngle(a, b)) <= kAngleTolerance;
}

b2Transform Pose(Vector2 position, float degrees) {
  b2Transform xf;
  xf.Set(ToB2(position), degrees * Mathf::Deg2Rad);
  return xf;
}

std::string Number(float v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

std::string Quoted(const Component& c) {
  return "\"" + c.gameObject()->name + "\"";
}

// An object without a parent has depth 0; WriteBack sorts by this.
int Depth(const GameObject* g) {
  int d = 0;
  for (const GameObject* p = g->parent(); p; p = p->parent()) ++d;
  return d;
}
}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(scene),
      world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))),
      triggers_(std::make_unique<TriggerContacts>()) {}

PhysicsWorld::~PhysicsWorld() {
  // The scene destroys its objects before its systems, so nothing should be left; if something is,
  // it must not call back into a dead world.
  for (auto& rec : colliders_) {
    // Collider2D tests world_ in OnDisable and in its destructor, so null turns both into no-ops
    // here.
    rec->collider->world_ = nullptr;
    rec->collider->attachedRigidbody_ = nullptr;
  }
  for (auto& rec : bodies_) rec->rb->world_ = nullptr;
}

PhysicsWorld* PhysicsWorld::Of(Scene* scene) {
  return scene ? &scene->System<PhysicsWorld>() : nullptr;
}

Vector2 PhysicsWorld::gravity() const {
  return FromB2(world_->GetGravity());
}
void PhysicsWorld::SetGravity(Vector2 gravity) {
  world_->SetGravity(ToB2(gravity));
}

size_t PhysicsWorld::triggerPairCount() const {
  return triggers_->pairCount();
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::AddBody(Rigidbody2D& rb) {
  if (rb.world_) return;
  // Allocated on its own so that its address survives growth of bodies_: bodyOf_, the b2Body's
  // user data and the collider records all keep raw pointers to it.
  auto owned = std::make_unique<BodyRecord>();
  BodyRecord& rec = *owned;
  rec.rb = &rb;
  const Transform& t = rb.transform();
  Vector3 p = t.position();
  float r = t.rotation();
  b2BodyDef def;
  def.type = ToB2(rb.bodyType);
  // Otherwise the body starts at Box2D's default pose, the origin. A non-finite position stored in
  // syncedPosition below matches no finite one, so PrepareBody moves the body once the transform
  // has a usable pose.
  if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(r)) {
    def.position.Set(p.x, p.y);
    def.angle = r * Mathf::Deg2Rad;
  }
  def.linearVelocity = ToB2(rb.velocity_);
  if (std::isfinite(rb.angularVelocity)) def.angularVelocity = rb.angularVelocity * Mathf::Deg2Rad;
  if (std::isfinite(rb.gravityScale)) def.gravityScale = rb.gravityScale;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&rec);
  rec.body = world_->CreateBody(&def);
  rec.syncedPosition = p.xy();
  rec.syncedRotation = r;
  rec.framePosition = p.xy();
  rec.frameRotation = r;
  rec.knownAngularVelocity = rb.angularVelocity;
  rec.xf0 = rec.body->GetTransform();
  // Both world_ and bodyOf_ must be set before the loop below, because NearestBody accepts a body
  // by its world_ and then looks it up in bodyOf_.
  rb.world_ = this;
  bodyOf_[&rb] = &rec;
  bodies_.push_back(std::move(owned));

  // The colliders below, down to the next body, belong to this one from now on.
  for (Collider2D* col : rb.gameObject()->GetComponentsInChildren<Collider2D>(true)) {
    if (col->world_ != this) continue;
    ColliderRecord& c = *colliderOf_.at(col);
    // Searched again instead of taking rec, since a registered body further down the hierarchy
    // keeps the colliders beneath it.
    Attach(c, NearestBody(*col));
  }
}

void PhysicsWorld::RemoveBody(Rigidbody2D& rb) {
  auto found = bodyOf_.find(&rb);
  if (found == bodyOf_.end()) return;
  BodyRecord* rec = found->second;
  // Keep the motion for when the body comes back.
  rb.velocity_ = FromB2(rec->body->GetLinearVelocity());
  rb.angularVelocity = rec->body->GetAngularVelocity() * Mathf::Rad2Deg;
  rb.world_ = nullptr;  // so that its colliders look further up
  // A copy, because Attach erases each record from rec->colliders while this loop runs.
  const std::vector<ColliderRecord*> attached = rec->colliders;
  for (ColliderRecord* c : attached) Attach(*c, NearestBody(*c->collider));
  // The fixtures had to be detached first: DestroyBody frees whatever is still on the body, and
  // the collider records would keep dangling pointers.
  world_->DestroyBody(rec->body);
  bodyOf_.erase(found);
  bodies_.erase(std::find_if(bodies_.begin(), bodies_.end(), [&](const auto& b) { return b.get() == rec; }));
}

void PhysicsWorld::AddCollider(Collider2D& col) {
  if (col.world_) return;
  auto owned = std::make_unique<ColliderRecord>();
  ColliderRecord& rec = *owned;
  rec.collider = &col;
  // Trigger pairs name colliders by id. A new id for each registration keeps a collider that was
  // removed and added again from being taken for the one in an older pair.
  rec.id = nextColliderId_++;
  rec.frame.SetIdentity();
  rec.xf0 = rec.xf1 = rec.frame;
  col.world_ = this;
  colliderOf_[&col] = &rec;
  colliderById_[rec.id] = &rec;
  colliders_.push_back(std::move(owned));
  Attach(rec, NearestBody(col));
}

void PhysicsWorld::RemoveCollider(Collider2D& col) {
  auto found = colliderOf_.find(&col);
  if (found == colliderOf_.end()) return;
  ColliderRecord* rec = found->second;
  // With a body, this destroys the fixture and clears the back pointers. Without one it returns at
  // once, and DropOwnBody removes the static body together with its fixture.
  Attach(*rec, nullptr);
  DropOwnBody(*rec);
  col.world_ = nullptr;
  colliderById_.erase(rec->id);
  colliderOf_.erase(found);
  colliders_.erase(
      std::find_if(colliders_.begin(), colliders_.end(), [&](const auto& c) { return c.get() == rec; }));
}

// Walks from the collider's own object towards the root and takes the first body registered here.
// A body with a null world_ is passed over, which is how RemoveBody hands its colliders to one
// further up.
PhysicsWorld::BodyRecord* PhysicsWorld::NearestBody(const Collider2D& col) const {
  for (const GameObject* g = col.gameObject(); g; g = g->parent())
    for (const auto& comp : g->components())
      if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()); rb && rb->world_ == this) return bodyOf_.at(rb);
  return nullptr;
}

void PhysicsWorld::Attach(ColliderRecord& rec, BodyRecord* body) {
  if (rec.body == body) return;
  DropFixture(rec);
  if (rec.body) {
    auto& list = rec.body->colliders;
    list.erase(std::remove(list.begin(), list.end(), &rec), list.end());
    rec.body->massDirty = true;
  }
  rec.body = body;
  rec.collider->attachedRigidbody_ = body ? body->rb : nullptr;
  if (body) {
    body->colliders.push_back(&rec);
    body->massDirty = true;
    DropOwnBody(rec);
  }
  rec.dirty = true;
}

// Asking the fixture for its body covers both homes it can have, an attached rigidbody or the
// collider's own static body.
void PhysicsWorld::DropFixture(ColliderRecord& rec) {
  if (!rec.fixture) return;
  rec.fixture->GetBody()->DestroyFixture(rec.fixture);
  rec.fixture = nullptr;
  // Box2D recomputes the mass from densities when a fixture goes; ours comes back at the next step.
  if (rec.body) rec.body->massDirty = true;
}

void PhysicsWorld::DropOwnBody(ColliderRecord& rec) {
  if (!rec.ownBody) return;
  if (rec.fixture && rec.fixture->GetBody() == rec.ownBody) rec.fixture = nullptr;  // goes with its body
  world_->DestroyBody(rec.ownBody);
  rec.ownBody = nullptr;
}

b2Body* PhysicsWorld::BodyOf(const Rigidbody2D& rb) const {
  auto found = bodyOf_.find(&rb);
  return found == bodyOf_.end() ? nullptr : found->second->body;
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::PrepareBody(BodyRecord& rec) {
  // Pushes the component's fields into the b2Body where they differ from what was last exchanged.
  // Values that the simulation itself wrote back are therefore not mistaken for changes by the
  // game.
  Rigidbody2D& rb = *rec.rb;
  b2Body* b = rec.body;
  const b2BodyType type = ToB2(rb.bodyType);
  // SetType makes Box2D recompute the mass from the fixtures, whose density is 0, so ApplyMass has
  // to run again.
  if (b->GetType() != type) {
    b->SetType(type);
    rec.massDirty = true;
  }
  if (!std::isfinite(rb.gravityScale)) {
    Log::Warning("Rigidbody2D on " + Quoted(rb) + ": gravityScale is not a finite number; using 1");
    rb.gravityScale = 1;
  }
  if (!std::isfinite(rb.angularVelocity)) {
    Log::Warning("Rigidbody2D on " + Quoted(rb) + ": angularVelocity is not a finite number; using 0");
    rb.angularVelocity = 0;
  }
  if (b->GetGravityScale() != rb.gravityScale) b->SetGravityScale(rb.gravityScale);
  // knownAngularVelocity holds what was last exchanged with Box2D, so a difference means the field
  // was set from outside. If 90 was written back and the game sets 45, the body gets 45 degrees
  // per second, about 0.785 radians.
  if (rb.angularVelocity != rec.knownAngularVelocity) {
    b->SetAngularVelocity(rb.angularVelocity * Mathf::Deg2Rad);
    rec.knownAngularVelocity = rb.angularVelocity;
  }
  if (rb.mass != rec.appliedMass) rec.massDirty = true;

  const Transform& t = rb.transform();
  const Vector2 p = t.position().xy();
  const float r = t.rotation();
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(r)) {
    if (!rec.warnedPose)
      Log::Warning("Rigidbody2D on " + Quoted(rb) +
                   ": its transform is not a finite position; the body stays put");
    rec.warnedPose = true;
  } else if (!NearPosition(p, rec.syncedPosition) || !NearAngle(r, rec.syncedRotation)) {
    b->SetTransform(ToB2(p), r * Mathf::Deg2Rad);
    // Box2D's SetTransform does not wake a body, so one put to sleep on a floor would hang in the
    // air after being moved.
    if (type == b2_dynamicBody) b->SetAwake(true);
    rec.syncedPosition = p;
    rec.syncedRotation = r;
  }
  // Colliders are built relative to this pose, and OnDrawBegin uses it as the start of its
  // interpolation.
  rec.framePosition = p;
  rec.frameRotation = r;
  // Taken after any teleport, so the difference from the pose after the step is the simulated
  // motion alone.
  rec.xf0 = b->GetTransform();
}

void PhysicsWorld::PrepareCollider(ColliderRecord& rec) {
  Collider2D& col = *rec.collider;
  const Transform& t = col.transform();
  const Affine2 toWorld = t.localToWorldMatrix();
  Vector2 framePosition;
  float frameRotation;
  // The shape is expressed in the body's frame. With an unrotated body at (10, 0) and an unscaled
  // collider object at (12, 1), its centre lies at (2, 1) plus the offset, and stays there while
  // both move together, so the fixture can be kept.
  if (rec.body) {
    framePosition = rec.body->framePosition;
    frameRotation = rec.body->frameRotation;
  } else {
    // Without a body the collider's own pose is the frame. Moving it changes only rec.frame, while
    // a new scale still changes the shape, as the frame has unit scale.
    framePosition = t.position().xy();
    frameRotation = t.rotation();
    rec.frame = Pose(framePosition, frameRotation);
  }
  ConvexShape shape;
  const bool ok =
      col.BuildShape(Affine2::TRS(framePosition, frameRotation, {1, 1}).Inverse() * toWorld, shape);
  if (!ok && !rec.warned) {
    Log::Warning("Collider2D on " + Quoted(col) +
                 " has no area (a size, radius or scale of 0, or a position that is not finite); "
                 "it takes no part in contacts and ray casts");
    rec.warned = true;
  }
  // The comparison is with the shape last stored, not with last step's, so slow drift adds up
  // until it passes the tolerance and causes a rebuild. A collider that stays degenerate is not
  // rebuilt.
  const bool changed = rec.dirty || ok != rec.valid || col.isTrigger != rec.trigger ||
                       (ok && !shape.NearlyEquals(rec.shape, kShapeTolerance));
  if (changed) {
    DropFixture(rec);
    rec.shape = shape;
    rec.valid = ok;
    rec.trigger = col.isTrigger;
    rec.dirty = false;
    if (rec.body) rec.body->massDirty = true;
    // Triggers and degenerate shapes get no fixture, so they need no static body to carry one. A
    // trigger's shape stays in the record for the overlap tests.
    if (!ok || rec.trigger) DropOwnBody(rec);
    if (ok && !rec.trigger) {
      b2Body* target = rec.body ? rec.body->body : rec.ownBody;
      if (!target) {
        // A solid collider without a body is static for the solver (it keeps islands of resting bodies
        // apart, so they can sleep) and moves with its transform.
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = rec.frame.p;
        def.angle = rec.frame.q.GetAngle();
        rec.ownBody = target = world_->CreateBody(&def);
      }
      b2FixtureDef fd;
      fd.shape = rec.shape.shape();
      fd.density = 0;  // the body's mass is set directly (ApplyMass)
      fd.friction = kFriction;
      fd.restitution = 0;
      fd.userData.pointer = reinterpret_cast<uintptr_t>(&rec);
      rec.fixture = target->CreateFixture(&fd);
    }
  }
  // Runs even when the shape is unchanged, since moving a collider without a body alters only its
  // frame. SetTransform gives the static body no velocity.
  if (!rec.body && rec.ownBody && !SamePose(rec.ownBody->GetTransform(), rec.frame))
    rec.ownBody->SetTransform(rec.frame.p, rec.frame.q.GetAngle());
}

void PhysicsWorld::ApplyMass(BodyRecord& rec) {
  Rigidbody2D& rb = *rec.rb;
  rec.massDirty = false;
  rec.appliedMass = rb.mass;
  // Mass is meaningful only for dynamic bodies. Clearing massDirty above loses nothing, because
  // PrepareBody sets it again when the type changes.
  if (rec.body->GetType() != b2_dynamicBody) return;
  float mass = rb.mass;
  // The negated comparison catches NaN as well as zero, negative and tiny masses; infinity needs
  // the second test.
  if (!(mass >= kMinimumMass) || !std::isfinite(mass)) {
    if (!rec.warnedMass)
      Log::Warning("Rigidbody2D on " + Quoted(rb) + ": mass " + Number(rb.mass) +
                   " is not a positive number; using " + Number(kMinimumMass));
    rec.warnedMass = true;
    mass = kMinimumMass;
  }
  // Inertia and centre of mass follow the shapes at a uniform density that gives this mass.
  float area = 0;
  b2Vec2 weighted(0, 0);
  for (const ColliderRecord* c : rec.colliders) {
    // Triggers count towards the mass distribution too, as only invalid shapes are skipped.
    // Overlapping shapes count in full each.
    if (!c->valid) continue;
    float a, i;
    b2Vec2 centre;
    c->shape.MassProperties(a, centre, i);
    area += a;
    weighted += a * centre;
  }
  b2MassData data;
  data.mass = mass;
  float inertia = mass * kShapelessInertiaPerMass;
  data.center.SetZero();
  // Two unit boxes centred at (0, 0) and (2, 0) with mass 4 have area 2 and weighted sum (2, 0),
  // so the centre of mass is (1, 0).
  if (area > 0) {
    data.center = (1.0f / area) * weighted;
    float about = 0;  // about the centre of mass, at density 1
    for (const ColliderRecord* c : rec.colliders) {
      if (!c->valid) continue;
      float a, i;
      b2Vec2 centre;
      c->shape.MassProperties(a, centre, i);
      // Parallel axis theorem: each box above adds 1/6 + 1 * 1, together about 2.33, and scaling
      // by 4 / 2 gives an inertia of about 4.67.
      about += i + a * (centre - data.center).LengthSquared();
    }
    inertia = about * (mass / area);
  }
  // Box2D takes the inertia about the body origin and subtracts m |c|^2 again; keep what remains clear
  // of rounding for shapes far from the origin.
  const float shift = mass * data.center.LengthSquared();
  data.I = shift + std::max(inertia, shift * 1e-4f + 1e-9f);
  rec.body->SetMassData(&data);
}

// Brings one body up to date outside a step. The order matters: PrepareCollider reads the frame
// that PrepareBody stores, and ApplyMass reads the shapes that PrepareCollider stores.
void PhysicsWorld::SyncBody(Rigidbody2D& rb) {
  auto found = bodyOf_.find(&rb);
  if (found == bodyOf_.end()) return;
  BodyRecord& rec = *found->second;
  PrepareBody(rec);
  if (rec.massDirty) {
    for (ColliderRecord* c : rec.colliders) PrepareCollider(*c);
    ApplyMass(rec);
  }
}

// Syncing first lets a mass, type or spin assigned just before the call take effect. The impulse
// changes velocity at once: 6 on a mass of 2 adds 3. Bodies that are unregistered or not dynamic
// ignore it.
void PhysicsWorld::ApplyImpulse(Rigidbody2D& rb, Vector2 linear, float angular) {
  SyncBody(rb);
  auto found = bodyOf_.find(&rb);
  if (found == bodyOf_.end()) return;
  BodyRecord& rec = *found->second;
  if (rec.body->GetType() != b2_dynamicBody) return;
  rec.body->ApplyLinearImpulseToCenter(ToB2(linear), true);
  rec.body->ApplyAngularImpulse(angular, true);
  rb.velocity_ = FromB2(rec.body->GetLinearVelocity());
  // Updating the known value as well keeps PrepareBody from applying the result a second time.
  rb.angularVelocity = rec.knownAngularVelocity = rec.body->GetAngularVelocity() * Mathf::Rad2Deg;
}

void PhysicsWorld::WriteBack() {
  std::vector<std::pair<int, BodyRecord*>> moved;
  bool nested = false;
  for (auto& owned : bodies_) {
    BodyRecord& rec = *owned;
    Rigidbody2D& rb = *rec.rb;
    rb.velocity_ = FromB2(rec.body->GetLinearVelocity());
    rb.angularVelocity = rec.knownAngularVelocity = rec.body->GetAngularVelocity() * Mathf::Rad2Deg;
    rec.movedByLastStep = false;
    // A body that did not move leaves its transform untouched, which also spares resting bodies
    // the rounding of a write.
    if (rec.body->GetType() == b2_staticBody || SamePose(rec.xf0, rec.body->GetTransform())) continue;
    rec.movedByLastStep = true;
    int depth = Depth(rb.gameObject());
    nested = nested || depth > 0;
    moved.emplace_back(depth, &rec);
  }
  // A parent is placed before its children, so a child body lands exactly where it was simulated.
  if (nested)
    std::stable_sort(moved.begin(), moved.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [depth, rec] : moved) {
    Transform& t = rec->rb->transform();
    const b2Vec2 p = rec->body->GetPosition();
    const float degrees = rec->body->GetAngle() * Mathf::Rad2Deg;
    // The simulation is flat, so the object keeps its own z.
    t.SetPosition({p.x, p.y, t.position().z});
    t.SetRotation(degrees);
    // Remembering the written pose lets PrepareBody tell a later move by the game from the
    // simulation's own result.
    rec->syncedPosition = FromB2(p);
    rec->syncedRotation = degrees;
  }
}

// Shows bodies between the start and the end of the last step: a move from x 1 to x 2 at a
// fraction of 0.25 is drawn at 1.25. Bodies that the step did not move need no blending.
void PhysicsWorld::OnDrawBegin() {
  drawn_.clear();
  const float t = scene_.physicsStepFraction();
  for (auto& owned : bodies_) {
    BodyRecord& rec = *owned;
    if (!rec.movedByLastStep) continue;
    Transform& tr = rec.rb->transform();
    const Vector3 now = tr.position();
    const float rotation = tr.rotation();
    // Moved by the game since the step (a teleport, a walk in Update): drawn where it is.
    if (now.x != rec.syncedPosition.x || now.y != rec.syncedPosition.y || rotation != rec.syncedRotation)
      continue;
    // The local values must be saved before the two setters below overwrite them.
    drawn_.push_back({Ref<Rigidbody2D>(rec.rb), tr.localPosition, tr.localRotation});
    const Vector2 from = rec.framePosition;
    tr.SetPosition({from.x + (now.x - from.x) * t, from.y + (now.y - from.y) * t, now.z});
    tr.SetRotation(rec.frameRotation + Mathf::DeltaAngle(rec.frameRotation, rotation) * t);
  }
}

// Puts back the saved local values directly instead of converting from world space, so no rounding
// creeps in that could look like a move to PrepareBody. A body destroyed while drawing is skipped.
void PhysicsWorld::OnDrawEnd() {
  for (size_t i = drawn_.size(); i-- > 0;)
    if (Rigidbody2D* rb = drawn_[i].body.get()) {
      rb->transform().localPosition = drawn_[i].localPosition;
      rb->transform().localRotation = drawn_[i].localRotation;
    }
  drawn_.clear();
}

void PhysicsWorld::OnFixedStep(float dt) {
  ++stepCount_;
  // No game code runs from here to the delivery of contacts, so the lists stay as they are.
  for (auto& rec : bodies_) PrepareBody(*rec);
  // Needs the frame poses stored by the loop above, and may set massDirty for the loop below.
  for (auto& rec : colliders_) PrepareCollider(*rec);
  for (auto& owned : bodies_) {
    BodyRecord& rec = *owned;
    if (rec.massDirty) ApplyMass(rec);
    Rigidbody2D& rb = *rec.rb;
    if (rec.body->GetType() == b2_dynamicBody) {
      // Both calls ask Box2D to wake the body, so a zero force is left out to let a resting body
      // sleep.
      if (rb.pendingForce_.x != 0 || rb.pendingForce_.y != 0)
        rec.body->ApplyForceToCenter(ToB2(rb.pendingForce_), true);
      if (rb.pendingTorque_ != 0) rec.body->ApplyTorque(rb.pendingTorque_, true);
    }
    // Cleared for every body type, so a force given to a kinematic body does not wait to strike
    // when it becomes dynamic.
    rb.pendingForce_ = {};
    rb.pendingTorque_ = 0;
  }

  world_->Step(dt, kVelocityIterations, kPositionIterations);
  WriteBack();

  for (auto& owned : colliders_) {
    ColliderRecord& c = *owned;
    // Colliders on a body share its motion over the step as the start and end of their sweep; the
    // others have the same pose for both.
    if (c.body) {
      c.xf0 = c.body->xf0;
      c.xf1 = c.body->body->GetTransform();
    } else {
      c.xf0 = c.xf1 = c.frame;
    }
  }
  std::vector<TriggerContacts::Pair> entered, exited;
  triggers_->Update(colliders_, entered, exited);
  // Callbacks run after Step has returned, when Box2D accepts the creation and destruction of
  // bodies and fixtures again. Exits are reported before new entries.
  DeliverTriggers(exited, false);
  DeliverTriggers(entered, true);
}

// ---------------------------------------------------------------- contacts

bool PhysicsWorld::IsRegistered(const Ref<Collider2D>& col) const {
  const Collider2D* c = col.get();
  return c && c->world_ == this;
}

// Tells both sides of each pair: for A and B, the objects of A are called with B first, then those
// of B with A.
void PhysicsWorld::DeliverTriggers(const std::vector<std::pair<uint32_t, uint32_t>>& pairs, bool enter) {
  for (const auto& [idA, idB] : pairs) {
    // A collider removed since the pair was found (or earlier in this loop) ends the pair silently.
    auto a = colliderById_.find(idA);
    auto b = colliderById_.find(idB);
    if (a == colliderById_.end() || b == colliderById_.end()) continue;
    const Ref<Collider2D> colliders[2] = {a->second->collider, b->second->collider};
    for (int side = 0; side < 2; ++side) {
      const Ref<Collider2D>& self = colliders[side];
      const Ref<Collider2D>& other = colliders[1 - side];
      // If a callback for the first side removed either collider, the second side is not told.
      if (!IsRegistered(self) || !IsRegistered(other)) break;
      // The collider's object, then its body's object when that is another one.
      Ref<GameObject> receivers[2] = {self->gameObject(), nullptr};
      if (Rigidbody2D* rb = self->attachedRigidbody(); rb && rb->gameObject() != self->gameObject())
        receivers[1] = rb->gameObject();
      for (const Ref<GameObject>& receiver : receivers) {
        // Index loop: a callback may add components; the object itself may go (Ref turns empty).
        for (size_t i = 0; receiver && i < receiver->components().size(); ++i) {
          if (!IsRegistered(self) || !IsRegistered(other)) break;
          // Fetched anew each time, as a callback that adds components may reallocate the list.
          Component* c = receiver->components()[i].get();
          if (enter)
            c->OnTriggerEnter2D(*other.get());
          else
            c->OnTriggerExit2D(*other.get());
        }
      }
    }
  }
}

// ---------------------------------------------------------------- queries

bool PhysicsWorld::Raycast(Vector2 origin, Vector2 direction, float distance, uint32_t layerMask,
                           RaycastHit2D& hit) const {
  // Cleared first, so that each early return leaves an empty hit.
  hit = {};
  const float length = direction.magnitude();
  // The negated comparisons reject NaN along with a zero direction or a negative distance; an
  // infinite distance passes.
  if (!(length > 1e-9f) || !(distance >= 0) || !std::isfinite(origin.x) || !std::isfinite(origin.y))
    return false;
  const Vector2 dir = direction / length;
  // An endless ray reaches far past any floor of the building.
  constexpr float kEndless = 1e5f;
  const float reach = std::isfinite(distance) ? distance : kEndless;
  b2RayCastInput input;
  input.p1 = ToB2(origin);
  input.p2 = ToB2(origin + dir * reach);
  b2Transform identity;
  identity.SetIdentity();

  float best = 2;  // fraction of reach; above 1 means nothing yet
  Vector2 bestNormal{};
  Collider2D* bestCollider = nullptr;
  for (const auto& rec : colliders_) {
    Collider2D& col = *rec->collider;
    if (!(Layers::Mask(col.gameObject()->layer) & layerMask)) continue;
    // Where the shape is now, not where the last step left it.
    ConvexShape shape;
    if (!col.BuildShape(col.transform().localToWorldMatrix(), shape)) continue;
    // Box2D's own ray test reports no hit from inside a shape, so a contained origin is checked
    // separately. No surface is crossed, hence the normal facing back along the ray. Among several
    // such colliders the earliest registered one stays.
    if (shape.shape()->TestPoint(identity, input.p1)) {
      if (best > 0) {
        best = 0;
        bestNormal = -dir;
        bestCollider = &col;
      }
      continue;
    }
    // Limits the search to hits nearer than the best so far. Without the cap at 1, the starting
    // value of 2 would allow hits at up to twice the reach.
    input.maxFraction = std::min(best, 1.0f);
    b2RayCastOutput out;
    // The strict comparison keeps the earlier registered collider on a tie.
    if (shape.shape()->RayCast(&out, input, identity, 0) && out.fraction < best) {
      best = out.fraction;
      bestNormal = FromB2(out.normal);
      bestCollider = &col;
    }
  }
  if (!bestCollider) return false;
  hit.collider = bestCollider;
  hit.distance = best * reach;
  hit.point = origin + dir * hit.distance;
  hit.normal = bestNormal;
  // A hit at 3 with a distance of 10 gives 0.3. An endless ray has no meaningful fraction and
  // reports 0, as does a distance of 0, which would divide by zero.
  hit.fraction = std::isfinite(distance) && distance > 0 ? hit.distance / distance : 0;
  return true;
}
