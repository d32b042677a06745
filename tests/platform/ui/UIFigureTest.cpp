#include <gtest/gtest.h>

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIElement.h"
#include "platform/ui/UIFigure.h"
#include "support/TestScene.h"

namespace {

// A world tree of two parts: a wide body (2 x 1 at the origin, far) and a small head above it (near),
// plus a switched-off part that must not be drawn.
std::unique_ptr<GameObject> Figure() {
  auto root = std::make_unique<GameObject>("Figure");
  GameObject* head = root->CreateChild("head");
  head->transform().localPosition = {0, 1, -0.1f};
  head->AddComponent<SpriteRenderer>(nullptr, Color(1, 0, 0, 1), Vector2(1, 1));
  GameObject* body = root->CreateChild("body");
  body->transform().localPosition = {0, 0, 0};
  body->AddComponent<SpriteRenderer>(nullptr, Color(0, 0, 1, 0.5f), Vector2(2, 1));
  GameObject* hidden = root->CreateChild("hidden");
  hidden->AddComponent<SpriteRenderer>(nullptr, Color::white(), Vector2(10, 10));
  hidden->SetActive(false);
  return root;
}

TEST(UIFigure, DrawsEveryShownSpriteFittedIntoTheBoxFarPartsFirst) {
  TestScene t;
  GameObject* canvas = t->CreateObject("Canvas");
  canvas->AddComponent<UIElement>(Vector2(720, 1280));
  const std::unique_ptr<GameObject> source = Figure();
  // The parts span 2 x 2 world units (y -0.5 .. 1.5); a 100 x 50 box scales by 25.
  GameObject* picture = UIFigure::Build(*canvas, "Picture", *source, {10, 20}, {100, 50});
  ASSERT_EQ(picture->children().size(), 2u) << "the switched-off part is left out";
  const GameObject& first = *picture->children()[0];
  const GameObject& second = *picture->children()[1];
  EXPECT_EQ(first.name, "body") << "farther (larger z) drawn first";
  EXPECT_EQ(second.name, "head");
  EXPECT_EQ(first.GetComponent<UIElement>()->size, Vector2(50, 25));
  EXPECT_FLOAT_EQ(first.transform().localPosition.y, -12.5f) << "centred: the middle of the parts is y 0.5";
  EXPECT_FLOAT_EQ(second.transform().localPosition.y, 12.5f);
  EXPECT_FLOAT_EQ(picture->transform().localPosition.x, 10);

  GameObject* dark = UIFigure::Build(*canvas, "Dark", *source, {0, 0}, {100, 50}, Color(0, 0, 0, 0.8f));
  const Image* body = dark->children()[0]->GetComponent<Image>();
  EXPECT_FLOAT_EQ(body->color.r, 0);
  EXPECT_FLOAT_EQ(body->color.a, 0.4f) << "the flat colour keeps each part's own alpha";
}

}  // namespace
