#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// Owns the full-screen panels and switches between them; at most one panel is shown at a time.
// For now it only remembers which panel it was last asked to show; hiding and showing the panel
// objects comes with the menus.
class MenuTransition : public Component {
 public:
  static inline MenuTransition* instance = nullptr;

  // The panel objects, set when the scene is built.
  Ref<GameObject> Menu_Main;
  Ref<GameObject> Menu_Game;
  Ref<GameObject> Menu_Pause;
  Ref<GameObject> Menu_End;
  Ref<GameObject> Menu_Market;
  Ref<GameObject> Menu_Deadlist;
  Ref<GameObject> Menu_Outfit;
  Ref<GameObject> Menu_Settings;

  // Shows the panel `menu`; null shows none.
  void Activate(GameObject* menu);
  void Activate(const Ref<GameObject>& menu) { Activate(menu.get()); }

  // The panel of the last Activate (null for Activate(null) or before any call) and the number of calls.
  GameObject* lastActivated() const { return lastActivated_.get(); }
  int activateCount() const { return activateCount_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Ref<GameObject> lastActivated_;
  int activateCount_ = 0;
};
