#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "MarketWorld.h"
#include "platform/core/GameObject.h"
#include "platform/render/Graphics.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElement.h"

namespace {

struct Span {
  float left = 0, right = 0;
};

// The horizontal extent of the object's rectangle, in output pixels of a 720 x 1280 frame.
Span RectSpan(const GameObject& object) {
  const UIElement& e = *object.GetComponent<UIElement>();
  const Affine2 m = Canvas::CanvasToWindowMatrix(720, 1280) * e.LocalToCanvasMatrix();
  return {m.Apply({e.left(), 0}).x, m.Apply({e.right(), 0}).x};
}

// The horizontal extent of the label's text as it is drawn on a 720 x 1280 frame.
Span DrawnSpan(Graphics& graphics, GameObject& label) {
  const Affine2 m =
      Canvas::CanvasToWindowMatrix(720, 1280) * label.GetComponent<UIElement>()->LocalToCanvasMatrix();
  Span s;
  EXPECT_TRUE(label.GetComponent<Text>()->DrawnSpan(graphics, m, s.left, s.right)) << label.name;
  return s;
}

}  // namespace

// With the gold short, the unlock and upgrade buttons say "need more gold" under a grey cover: the
// caption stays on its button and off the price tag beside it.
TEST(ShortGoldCaption, StaysOnItsButtonAndClearOfThePrice) {
  auto graphics = Graphics::CreateHeadless(720, 1280);
  ASSERT_NE(graphics, nullptr);
  MarketWorld w(0);
  w.OpenGunMarket();
  ASSERT_TRUE(w.Click(std::string(MarketPanels::kGunItem) + "0"));  // the pistol, equipped: its info
  w.t.StepSeconds(0.6f);
  ASSERT_TRUE(w.Shown(MarketPanels::kInfoPanel));

  for (const char* buttonName : {MarketPanels::kGunUnlock, MarketPanels::kInfoUpgrade}) {
    SCOPED_TRACE(buttonName);
    GameObject* button = w.Find(buttonName);
    ASSERT_NE(button, nullptr);
    GameObject* cover = button->FindInChildren("NotEnoughGold");
    ASSERT_NE(cover, nullptr);
    ASSERT_TRUE(cover->activeInHierarchy()) << "the gold is short";
    const Span caption = DrawnSpan(*graphics, *cover->FindInChildren("Need"));
    const Span onButton = RectSpan(*button);
    EXPECT_GE(caption.left, onButton.left + 8);
    EXPECT_LE(caption.right, onButton.right - 8);
    const Span tag = RectSpan(*button->FindInChildren("PriceTag"));
    const bool tagBeside = tag.left > onButton.left + (onButton.right - onButton.left) / 3;
    if (tagBeside) {
      EXPECT_LE(caption.right, tag.left - 4) << "the caption runs under the price";
    }
  }
}
