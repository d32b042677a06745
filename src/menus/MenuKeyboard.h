#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SingleInstance.h"

// Esc and Enter for whichever panel is shown: Esc presses its back button (in play, the pause
// button), Enter its main button. Each panel names its buttons by object name; where a panel names
// several, the first one that is shown takes the key (the end panel's continue or restart).
// Overlays registered later (daily gift, reward picker) are on top and take the keys while shown.
class MenuKeyboard : public Component, public SingleInstance<MenuKeyboard> {
 public:
  struct PanelKeys {
    Ref<GameObject> panel;
    std::vector<std::string> back;
    std::vector<std::string> main;
    std::function<void(int)> flip;  // Left / Right and the wheel: -1 or +1 page (markets)
  };

  void SetKeys(GameObject* panel, std::vector<std::string> backButtons, std::vector<std::string> mainButtons);
  // Gives a registered panel its page keys.
  void SetPageKeys(GameObject* panel, std::function<void(int)> flip);
  // Key handlers; false when the shown panel has no such button shown.
  bool OnEscape();
  bool OnEnter();
  // Left (-1) or Right (+1), or a wheel step: flips a page of the shown panel if it has pages.
  bool OnFlip(int direction);

  // The top-most registered panel that is shown, or null.
  GameObject* ShownPanel() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bool ClickFirst(const std::vector<std::string>& names) const;
  const PanelKeys* ShownKeys() const;

  std::vector<PanelKeys> panels_;
};
