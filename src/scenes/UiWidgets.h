#pragma once

#include <functional>
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/ui/Text.h"

class Button;
class GameObject;
class Panel;

// Small builders for the game's panels, and the colours they share: a dusk-navy interface over the
// building, warm amber for the main action of a panel, slate for the others. Canvas units throughout
// (720 x 1280, origin at the centre, y up).
class UiWidgets {
 public:
  static constexpr Color kInk = Color::FromHex(0x121725);  // text on amber
  static constexpr Color kText = Color::FromHex(0xf1f3f8);
  static constexpr Color kMuted = Color::FromHex(0x9aa4bd);
  // The one primary yellow: main buttons, pips, gold.
  static constexpr Color kAccent = Color::FromHex(0xffcf4a);
  static constexpr Color kGold = kAccent;
  static constexpr Color kDanger = Color::FromHex(0xe0474c);  // boss bar, boss banner
  static constexpr Color kWin = Color::FromHex(0x5fd38d);     // the end panel's win heading and icon
  static constexpr Color kDefeat = Color::FromHex(0xff6065);  // the end panel's defeat heading and icon
  static constexpr Color kSlate = Color::FromHex(0x2d3549);   // secondary buttons
  static constexpr Color kCard{0.075f, 0.09f, 0.14f, 0.96f};  // dialog cards
  static constexpr Color kDim{0.02f, 0.03f, 0.06f, 0.6f};     // full-screen backdrops

  // An empty child with a rectangle.
  static GameObject* Rect(GameObject& parent, std::string name, Vector2 at, Vector2 size);
  // A full-screen panel object (720 x 1280 at the centre), without a graphic.
  static GameObject* Screen(GameObject& parent, std::string name);
  static Panel* Fill(GameObject& parent, std::string name, Vector2 at, Vector2 size, Color color,
                     float radius = 0);
  static Text* Label(GameObject& parent, std::string name, Vector2 at, Vector2 size, std::string text,
                     float fontSize, Color color, bool bold = false,
                     Text::Alignment alignment = Text::Alignment::Center);
  // A rounded button with a centred caption; primary buttons are amber with dark text.
  static Button* Action(GameObject& parent, std::string name, Vector2 at, Vector2 size, std::string caption,
                        bool primary, std::function<void()> onClick, float fontSize = 38);
  // A coin: a gold disc with a darker ring.
  static GameObject* Coin(GameObject& parent, std::string name, Vector2 at, float diameter);
  // A title bar with a back button on the left (the later panels).
  static Button* TitleBar(GameObject& panel, std::string title, std::string backButtonName,
                          std::function<void()> onBack);
};
