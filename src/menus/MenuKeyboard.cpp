/*
 * Turns Esc, Enter and page flips into actions of the panel on top. Each handler asks ShownKeys
 * for the last registered panel that is active in the hierarchy, then uses that panel's button
 * names or flip function. Registration order therefore sets the priority.
 */
#include "menus/MenuKeyboard.h"

#include "platform/core/Scene.h"
#include "platform/ui/UISystem.h"

void MenuKeyboard::Awake() {
  RegisterInstance();
}

void MenuKeyboard::OnDestroy() {
  ClearInstance();
}

void MenuKeyboard::SetKeys(GameObject* panel, std::vector<std::string> backButtons,
                           std::vector<std::string> mainButtons) {
  panels_.push_back({panel, std::move(backButtons), std::move(mainButtons), {}});
}

// The result points into panels_, so it must not be kept across a SetKeys call, which may move the
// entries.
const MenuKeyboard::PanelKeys* MenuKeyboard::ShownKeys() const {
  for (auto it = panels_.rbegin(); it != panels_.rend(); ++it)
    if (const GameObject* p = it->panel.get(); p && p->activeInHierarchy()) return &*it;
  return nullptr;
}

GameObject* MenuKeyboard::ShownPanel() const {
  const PanelKeys* keys = ShownKeys();
  return keys ? keys->panel.get() : nullptr;
}

// Tries the names in order and stops at the first click that succeeds; an empty list gives false.
bool MenuKeyboard::ClickFirst(const std::vector<std::string>& names) const {
  Scene* scene = gameObject()->scene();
  if (!scene) return false;
  UISystem& ui = scene->System<UISystem>();
  for (const std::string& name : names)
    if (ui.Click(name)) return true;
  return false;
}

bool MenuKeyboard::OnEscape() {
  const PanelKeys* keys = ShownKeys();
  return keys && ClickFirst(keys->back);
}

bool MenuKeyboard::OnEnter() {
  const PanelKeys* keys = ShownKeys();
  return keys && ClickFirst(keys->main);
}

// Call SetKeys for the panel first: an unregistered panel matches no entry and its flip is
// dropped.
void MenuKeyboard::SetPageKeys(GameObject* panel, std::function<void(int)> flip) {
  for (PanelKeys& keys : panels_)
    if (keys.panel.get() == panel) keys.flip = flip;
}

bool MenuKeyboard::OnFlip(int direction) {
  const PanelKeys* keys = ShownKeys();
  if (!keys || !keys->flip) return false;
  keys->flip(direction);
  return true;
}
