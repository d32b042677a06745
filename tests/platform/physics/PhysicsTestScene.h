/*
 * Gives physics tests a scene that moves only when a test runs frames, along with builders for
 * objects, bodies and boxes. A frame and a physics step differ in length, so Steps watches the
 * world's step counter instead of counting frames. A ContactLog added to an object collects its
 * trigger callbacks as text, which a test compares after stepping.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

// A scene stepped at the game's fixed frame time, with helpers to count physics steps.
class PhysicsTestScene : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60;

  // The log history outlives a single test, so it is cleared here; otherwise Log::Contains could
  // find a message left by an earlier test. A fixture that overrides SetUp has to call this one.
  void SetUp() override {
    Log::SetQuiet(true);
    Log::ClearHistory();
  }

  PhysicsWorld& world() { return *PhysicsWorld::Of(&scene); }

  // Runs frames until n more physics steps have been taken.
  void Steps(int n) {
    // The target is relative to the steps already taken, so calls add up. The loop ends only if
    // frames produce steps: with Time::timeScale at 0 it would run forever.
    const uint64_t target = world().stepCount() + static_cast<uint64_t>(n);
    while (world().stepCount() < target) scene.Frame(kFrame);
  }
  void Seconds(float s) {
    // Adding 0.5 rounds to the nearest frame: 0.5 s is 30 frames even if the float division gives
    // slightly less than 30.
    for (int i = 0; i < static_cast<int>(s / kFrame + 0.5f); ++i) scene.Frame(kFrame);
  }

  GameObject* Object(const std::string& name, Vector2 position, GameObject* parent = nullptr) {
    GameObject* g = parent ? parent->CreateChild(name) : scene.CreateObject(name);
    // The position is set after parenting and is a world position, so a child lands at the given
    // place whatever its parent's transform.
    g->transform().SetPosition(position);
    return g;
  }
  Rigidbody2D* Body(GameObject* g, RigidbodyType2D type, float gravityScale = 1) {
    auto* rb = g->AddComponent<Rigidbody2D>();
    rb->bodyType = type;
    rb->gravityScale = gravityScale;
    return rb;
  }
  BoxCollider2D* Box(GameObject* g, Vector2 size, bool trigger = false) {
    auto* c = g->AddComponent<BoxCollider2D>(size);
    c->isTrigger = trigger;
    return c;
  }

  Scene scene{"physics test"};
};

// Writes every trigger callback it receives as "enter <other object>" / "exit <other object>".
class ContactLog : public Component {
 public:
  std::vector<std::string> events;
  void OnTriggerEnter2D(Collider2D& other) override { events.push_back("enter " + other.gameObject()->name); }
  void OnTriggerExit2D(Collider2D& other) override { events.push_back("exit " + other.gameObject()->name); }
  int Count(const std::string& e) const {
    int n = 0;
    for (const auto& x : events) n += x == e;
    // Adds 1 for each event equal to the whole text, so "enter b" does not count "enter bullet".
    return n;
  }
};
