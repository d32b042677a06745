#pragma once

#include <array>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SingleInstance.h"

// Owns the full-screen panels and switches between them: at most one of the eight is shown at a
// time, and the shown panel is the only navigation state (there is no history; every back button
// names its target). When first active it shows the main panel.
class MenuTransition : public Component, public SingleInstance<MenuTransition> {
 public:
  // The panel objects, set when the scene is built.
  Ref<GameObject> Menu_Main;
  Ref<GameObject> Menu_Game;
  Ref<GameObject> Menu_Pause;
  Ref<GameObject> Menu_End;
  Ref<GameObject> Menu_Market;
  Ref<GameObject> Menu_Deadlist;
  Ref<GameObject> Menu_Outfit;
  Ref<GameObject> Menu_Settings;

  // Hides all eight panels, then shows `menu` (null: none, while the camera glides to a market).
  void Activate(GameObject* menu);
  void Activate(const Ref<GameObject>& menu) { Activate(menu.get()); }

  // The eight panels in the order Activate hides them.
  std::array<GameObject*, 8> Panels() const;
  // The one panel now shown, or null.
  GameObject* VisibleMenu() const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void ShowOnly(GameObject* menu);
};
