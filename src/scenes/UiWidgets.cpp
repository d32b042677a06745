/*
 * Builds the pieces of the game's panels by adding components to new child objects. Each builder
 * gets its object from Rect, directly or through another builder, so a position is given relative
 * to the parent passed in. The larger pieces are stacked from the smaller ones: a TitleBar is a
 * Fill, a Label and an Action, and an Action carries a Label of its own.
 */
#include "scenes/UiWidgets.h"

#include <utility>

#include "platform/core/GameObject.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/UIElement.h"

GameObject* UiWidgets::Rect(GameObject& parent, std::string name, Vector2 at, Vector2 size) {
  return UIElement::CreateChild(parent, std::move(name), at, size);
}

GameObject* UiWidgets::Screen(GameObject& parent, std::string name) {
  return Rect(parent, std::move(name), {0, 0}, {Canvas::kWidth, Canvas::kHeight});
}

Panel* UiWidgets::Fill(GameObject& parent, std::string name, Vector2 at, Vector2 size, Color color,
                       float radius) {
  return Rect(parent, std::move(name), at, size)->AddComponent<Panel>(color, radius);
}

Text* UiWidgets::Label(GameObject& parent, std::string name, Vector2 at, Vector2 size, std::string text,
                       float fontSize, Color color, bool bold, Text::Alignment alignment) {
  Text* label = Rect(parent, std::move(name), at, size)
                    ->AddComponent<Text>(std::move(text), fontSize, color, alignment);
  label->bold = bold;
  return label;
}

Button* UiWidgets::Action(GameObject& parent, std::string name, Vector2 at, Vector2 size, std::string caption,
                          bool primary, std::function<void()> onClick, float fontSize) {
  GameObject* go = Rect(parent, std::move(name), at, size);
  // Half the height as the radius makes the ends fully round: the 88 unit high back button gets a
  // radius of 44.
  go->AddComponent<Panel>(primary ? kAccent : kSlate, size.y / 2);
  auto* button = go->AddComponent<Button>();
  // An empty function adds no listener; the button is still built, and the caller can subscribe to
  // the returned button's onClick.
  if (onClick) button->onClick.AddListener(std::move(onClick));
  Label(*go, "Caption", {0, 0}, size, std::move(caption), fontSize, primary ? kInk : kText, true);
  return button;
}

GameObject* UiWidgets::Coin(GameObject& parent, std::string name, Vector2 at, float diameter) {
  GameObject* coin = Rect(parent, std::move(name), at, {diameter, diameter});
  coin->AddComponent<Image>(SpriteLibrary::Get("circle"), kGold);
  // The ring scales with the coin: a diameter of 50 gives a ring of 31 on the same centre.
  Rect(*coin, "Ring", {0, 0}, {diameter * 0.62f, diameter * 0.62f})
      ->AddComponent<Image>(SpriteLibrary::Get("ring"), Color::FromHex(0xc98f12));
  return coin;
}

Button* UiWidgets::TitleBar(GameObject& panel, std::string title, std::string backButtonName,
                            std::function<void()> onBack) {
  // Centred at y 580 and 120 high, the bar spans 520 to 640, flush with the canvas's top edge. The
  // title covers x -210 to 210 and the button -346 to -218, so 8 units separate them.
  Fill(panel, "TitleBar", {0, 580}, {Canvas::kWidth, 120}, Color(0.05f, 0.06f, 0.1f, 0.88f));
  Label(panel, "Title", {0, 580}, {420, 70}, std::move(title), 44, kText, true);
  // 88 units high: 44 CSS px, a finger's size, on a 360 px wide phone (the narrowest common one).
  return Action(panel, std::move(backButtonName), {-282, 580}, {128, 88}, "BACK", false, std::move(onBack),
                26);
}
