#pragma once

#include "platform/core/Vector3.h"
#include "platform/ui/SafeArea.h"

class GameObject;
class Scene;

// Fits the UI, laid out on 720 x 1280 canvas units, to a canvas that is taller (up to 720 x 1680, a
// 9:21 phone) and to the screen's safe area (notches, rounded corners, a gesture bar). Screens — objects
// of the full canvas size at the centre of a canvas or of another screen — grow to the full height;
// the other objects on a screen keep their place in the middle band, and those in the top or bottom band
// (beyond 320 units from the centre) move with that edge, then inside the safe area. Only the UI
// moves: the world and everything the game decides stay as they are.
class CanvasLayout {
 public:
  // Lays out every active canvas of the scene for a canvas canvasHeight units high (1280..1680) and the
  // safe area's insets (canvas units). Cheap to repeat: it visits screens and their direct children only,
  // and moves an object only by what changed since its last layout.
  static void Apply(const Scene& scene, float canvasHeight, const SafeArea& safe);
  // An object's local position as authored, the layout's shift taken out: what a copy made at its place
  // on the same screen must be given, since the layout then shifts the copy as it shifted the object.
  static Vector3 AuthoredLocalPosition(const GameObject& object);
};
