/*
 * Draws a label through the camera in two passes, shadow then text, after sliding it sideways into
 * view if needed. Both passes use the shifted matrix, so they stay together.
 */
#include "enemies/WorldText.h"

#include "platform/core/Affine2.h"
#include "platform/core/GameObject.h"
#include "platform/render/Graphics.h"
#include "platform/ui/Text.h"

void WorldText::Draw(Graphics& graphics, const Affine2& worldToScreen) {
  Text* label = GetComponent<Text>();
  if (label == nullptr || !label->enabled() || label->color.a <= 0) return;
  Affine2 localToScreen = worldToScreen * transform().localToWorldMatrix();
  // Moved in whole rather than cut by a side of the view.
  float left = 0, right = 0;
  // Zero b and c mean no rotation or skew; other labels are drawn unshifted and leave the recorded
  // edges as they were.
  if (localToScreen.b == 0 && localToScreen.c == 0 &&
      label->DrawnSpan(graphics, localToScreen, left, right)) {
    const Graphics::Area view = graphics.drawArea();
    const float lo = view.x + kEdgeMargin, hi = view.x + view.w - kEdgeMargin;
    float shift = 0;
    // Text wider than the room is centred. Otherwise, with lo at 4, a left edge at -10 gives a
    // shift of 14.
    if (right - left > hi - lo)
      shift = (lo + hi) / 2 - (left + right) / 2;
    else if (left < lo)
      shift = lo - left;
    else if (right > hi)
      shift = hi - right;
    // Multiplied on the left, so the shift counts in output pixels; shadowOffset, on the right,
    // counts in local units.
    localToScreen = Affine2::TRS({shift, 0}, 0, {1, 1}) * localToScreen;
    drawnLeft_ = left + shift;
    drawnRight_ = right + shift;
  }
  if (shadowColor.a > 0) {
    Color shadow = shadowColor;
    shadow.a *= label->color.a;
    const Affine2 offset = Affine2::TRS(shadowOffset, 0, {1, 1});
    label->DrawUI(graphics, localToScreen * offset, 1, shadow);
  }
  label->DrawUI(graphics, localToScreen, 1, label->color);
}
