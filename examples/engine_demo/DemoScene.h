#pragma once

#include "platform/services/SceneBlueprint.h"

// A small scene that exercises every engine piece, a runnable example of the engine on its own, without
// the game (examples/README.md):
//   world: a camera; a box that falls and spins onto a static floor; a trigger band that turns colour and
//          throws a particle burst when the box passes; a laser line from a ray cast, ending where it hits
//   UI:    title and labels, a button that plays a synthesised click and counts its clicks, a page view
//          of three pages that snaps to the nearest page when let go
class DemoScene {
 public:
  // Build number 0 of the demo's scene list: a progress bar following the load of build number 1.
  static SceneBlueprint BuildLoading();
  // Build number 1: the demo itself, in steps (sprites, sounds, world, UI).
  static SceneBlueprint Build();

  // Object names a script or a test can use.
  static constexpr const char* kSoundButton = "ButtonSound";
  static constexpr const char* kClickLabel = "ClickLabel";
  static constexpr const char* kFallingBox = "FallingBox";
  static constexpr const char* kTrigger = "TriggerZone";
  static constexpr const char* kLaser = "Laser";
  static constexpr const char* kPageView = "PageView";
  static constexpr const char* kLoadingBar = "LoadingBar";
};
