/*
 * Shared fixture for the UI tests: it owns a scene with one canvas and turns button callbacks into
 * a list of strings. A test queues pointer or key input on ui, calls Step to let frames process
 * it, then takes the list and compares it.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIElement.h"
#include "platform/ui/UISystem.h"

// A scene with one canvas; buttons write "<name> press|release|click" into events.
class UITestScene : public ::testing::Test {
 protected:
  UITestScene() : canvas(scene.CreateObject("Canvas")), ui(scene.System<UISystem>()) {
    canvas->AddComponent<Canvas>();
  }

  // The position is relative to the parent, which is the canvas when null. The callbacks capture
  // this, so the fixture must outlive any button that can still fire.
  Button* MakeButton(std::string name, Vector2 position, Vector2 size = {200, 100},
                     GameObject* parent = nullptr) {
    GameObject* g = UIElement::CreateChild(parent ? *parent : *canvas, name, position, size);
    auto* b = g->AddComponent<Button>();
    b->onPress.AddListener([this, name] { events.push_back(name + " press"); });
    b->onRelease.AddListener([this, name] { events.push_back(name + " release"); });
    b->onClick.AddListener([this, name] { events.push_back(name + " click"); });
    return b;
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) scene.Frame(1.0f / 60);
  }

  std::vector<std::string> TakeEvents() { return std::exchange(events, {}); }

  // Must stay declared before canvas and ui: members are initialised in declaration order, and
  // both are obtained from the scene.
  Scene scene;
  GameObject* canvas;
  UISystem& ui;
  std::vector<std::string> events;
};

using Events = std::vector<std::string>;
