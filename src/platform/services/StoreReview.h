#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Scene;

// The desktop stand-in for the store's in-app review request: a small thank-you card with five stars
// and a close button, on a canvas of its own above the game's panels (below the native dialog). Its
// backdrop swallows presses beneath it while it is up.
class StoreReview : public Component {
 public:
  static constexpr int kSortingOrder = 960;
  static constexpr const char* kRoot = "StoreReview";
  static constexpr const char* kPanel = "ReviewPanel";
  static constexpr const char* kCloseButton = "btnReviewClose";

  static StoreReview* Create(Scene& scene);

  // Shows the thank-you card (again, if it is up already).
  void RequestReview();
  void OnClick_Close();

  bool isShown() const;
  int requests() const { return requests_; }
  GameObject* panel() const { return panel_.get(); }

 private:
  Ref<GameObject> panel_;
  int requests_ = 0;
};
