/*
 * Switches between the full-screen panels through their active flags alone. Start and Activate
 * both go through ShowOnly, and VisibleMenu reads the flags back.
 */
#include "menus/MenuTransition.h"

void MenuTransition::Awake() {
  RegisterInstance();
}

void MenuTransition::Start() {
  ShowOnly(Menu_Main.get());
}

void MenuTransition::OnDestroy() {
  ClearInstance();
}

std::array<GameObject*, 8> MenuTransition::Panels() const {
  return {Menu_Main.get(),   Menu_Game.get(),     Menu_Pause.get(),  Menu_End.get(),
          Menu_Market.get(), Menu_Deadlist.get(), Menu_Outfit.get(), Menu_Settings.get()};
}

GameObject* MenuTransition::VisibleMenu() const {
  for (GameObject* panel : Panels())
    if (panel && panel->activeSelf()) return panel;
  return nullptr;
}

void MenuTransition::Activate(GameObject* menu) {
  ShowOnly(menu);
}

void MenuTransition::ShowOnly(GameObject* menu) {
  // Everything is hidden first, so activating the panel already shown switches it off and on
  // again.
  for (GameObject* panel : Panels())
    if (panel) panel->SetActive(false);
  if (menu) menu->SetActive(true);
}
