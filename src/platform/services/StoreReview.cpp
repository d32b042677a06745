/*
 * Builds the card once, hidden, and afterwards only switches its panel on and off. RequestReview
 * activates the panel, the close button deactivates it, and isShown reads the panel's own flag, so
 * there is no second state to keep in step.
 */
#include "platform/services/StoreReview.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElement.h"

namespace {
constexpr Color kBackdrop{0.0f, 0.0f, 0.0f, 0.55f};
constexpr Color kCard{0.96f, 0.96f, 0.97f, 1};
constexpr Color kTitle{0.08f, 0.09f, 0.12f, 1};
constexpr Color kBody{0.25f, 0.27f, 0.32f, 1};
constexpr Color kStar{0.98f, 0.72f, 0.12f, 1};
constexpr Color kButtonText{0.13f, 0.45f, 0.85f, 1};

void AddText(GameObject& parent, const char* name, Vector2 at, Vector2 size, const char* text, float fontSize,
             Color color, bool bold) {
  auto* t = UIElement::CreateChild(parent, name, at, size)->AddComponent<Text>(text, fontSize, color);
  t->bold = bold;
}
}  // namespace

StoreReview* StoreReview::Create(Scene& scene) {
  GameObject* root = scene.CreateObject(kRoot);
  root->AddComponent<UIElement>(Vector2(Canvas::kWidth, Canvas::kHeight));
  root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
  auto* review = root->AddComponent<StoreReview>();
  GameObject* panel = UIElement::CreateChild(*root, kPanel, {0, 0}, {Canvas::kWidth, Canvas::kHeight});
  panel->AddComponent<Panel>(kBackdrop)->raycastTarget = true;
  GameObject* card = UIElement::CreateChild(*panel, "Card", {0, 0}, {520, 330});
  card->AddComponent<Panel>(kCard, 28)->raycastTarget = true;
  AddText(*card, "Stars", {0, 100}, {480, 70}, "\xE2\x98\x85\xE2\x98\x85\xE2\x98\x85\xE2\x98\x85\xE2\x98\x85",
          56, kStar, true);
  AddText(*card, "txtTitle", {0, 30}, {480, 50}, "Thank you!", 38, kTitle, true);
  AddText(*card, "txtMessage", {0, -24}, {480, 50}, "Your rating helps the game grow.", 26, kBody, false);
  GameObject* button = UIElement::CreateChild(*card, kCloseButton, {0, -112}, {480, 76});
  // Nearly transparent, so only the caption is seen while the button still has a graphic of its
  // full 480 by 76 size.
  button->AddComponent<Panel>(Color(1, 1, 1, 0.001f), 20);
  // The listener captures a Ref, not the raw pointer, and looks the component up again at each
  // press.
  Ref<StoreReview> self(review);
  button->AddComponent<Button>()->onClick.AddListener([self] {
    if (StoreReview* r = self.get()) r->OnClick_Close();
  });
  AddText(*button, "Caption", {0, 0}, {480, 76}, "Close", 32, kButtonText, true);
  review->panel_ = panel;
  panel->SetActive(false);
  return review;
}

void StoreReview::RequestReview() {
  // Counts calls, not appearances: two requests without a close between them give 2 for one
  // visible card.
  ++requests_;
  if (GameObject* p = panel_.get()) p->SetActive(true);
}

void StoreReview::OnClick_Close() {
  if (GameObject* p = panel_.get()) p->SetActive(false);
}

bool StoreReview::isShown() const {
  // Without a panel the card counts as not shown.
  const GameObject* p = panel_.get();
  return p && p->activeSelf();
}
