/*
 * Walks the buttons UISystem lists, keeps those that a press at their own centre would reach, and
 * writes each one's name, window rectangle and pressed state as JSON text.
 */
#include "platform/ui/ButtonReport.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIElement.h"
#include "platform/ui/UISystem.h"

namespace {
// JSON strings may not hold raw control characters, so those are dropped. The unsigned cast keeps
// UTF-8 bytes from 0x80 up, which would compare as negative where char is signed.
std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    if (static_cast<unsigned char>(c) >= 0x20) out += c;
  }
  return out + "\"";
}
}  // namespace

std::string ButtonReport::Json(const UISystem& ui) {
  std::string json = "[";
  for (Button* b : ui.Buttons()) {
    const UIElement* e = b->gameObject()->GetComponent<UIElement>();
    if (e == nullptr || ui.ButtonAt(e->CanvasCenter()) != b) continue;
    const Affine2 toCanvas = e->LocalToCanvasMatrix();
    // Starts inside out so that the first corner sets all four sides. Taking the extremes of the
    // four corners also covers the flipped y axis and rotated buttons, whose bounding box is
    // reported.
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    for (Vector2 corner : {Vector2{e->left(), e->bottom()}, Vector2{e->right(), e->bottom()},
                           Vector2{e->left(), e->top()}, Vector2{e->right(), e->top()}}) {
      const Vector2 w = ui.CanvasToWindow(toCanvas.Apply(corner));
      left = std::min(left, w.x);
      right = std::max(right, w.x);
      top = std::min(top, w.y);
      bottom = std::max(bottom, w.y);
    }
    char numbers[160];
    std::snprintf(numbers, sizeof numbers, "\"left\":%.1f,\"top\":%.1f,\"right\":%.1f,\"bottom\":%.1f,",
                  static_cast<double>(left), static_cast<double>(top), static_cast<double>(right),
                  static_cast<double>(bottom));
    // More than the opening bracket means an entry is already there.
    if (json.size() > 1) json += ",";
    json += "{\"name\":" + Quoted(b->gameObject()->name) + "," + numbers +
            "\"pressed\":" + (b->isPressed() ? "true" : "false") + "}";
  }
  return json + "]";
}
