/*
 * Builds a boss's portrait out of the sprites of its figure. Initialize copies the body and head
 * onto the two fixed images, then creates a new image for each part worn on the head. Depth in the
 * figure becomes sibling order on the canvas, where later siblings are drawn on top. Each
 * Initialize adds new copies and removes none, so it suits one call per tile.
 */
#include "menus/DeadlistItem.h"

#include <algorithm>
#include <vector>

#include "enemies/BaseArmor.h"
#include "enemies/Boss.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElement.h"

namespace {

// Places `image` like `part` (relative to the figure's origin `origin` in canvas units).
void Copy(const SpriteRenderer& part, Image& image, Vector2 at, float scale) {
  image.sprite = part.sprite;
  image.color = part.color;
  if (auto* rect = image.gameObject()->GetComponent<UIElement>()) {
    // World size to canvas units: 0.5 wide at a scale of 120 becomes 60.
    rect->size = part.size * scale;
    // The pivot is copied too, so the position refers to the same point of the picture as in the
    // figure.
    rect->pivot = part.pivot;
  }
  image.transform().localPosition = {at.x, at.y, 0};
  image.transform().localRotation = part.transform().localRotation;
}

// The drawn parts on the head, nearest last; armour pieces are left out so the gear shows.
std::vector<const SpriteRenderer*> WornParts(const GameObject& head) {
  std::vector<const SpriteRenderer*> parts;
  for (const auto& child : head.children()) {
    if (child->GetComponent<BaseArmor>()) continue;
    if (const auto* renderer = child->GetComponent<SpriteRenderer>()) parts.push_back(renderer);
  }
  // Farthest first: z values 0.2, 0, -0.1 come in that order. The stable sort keeps parts of equal
  // depth in child order.
  std::stable_sort(parts.begin(), parts.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
    return a->transform().localPosition.z > b->transform().localPosition.z;
  });
  return parts;
}

}  // namespace

void DeadlistItem::Initialize(const Boss& item) {
  if (Text* t = txtName.get()) t->text = item.Name;
  const SpriteRenderer* head = item.HeadPart();
  const SpriteRenderer* body = item.BodyPart();
  const float s = PortraitScale;
  // Figure position to canvas position: (0.1, 0.5) at scale 120 with the origin at (0, 0) gives
  // (12, 60).
  auto at = [&](const SpriteRenderer& part) {
    const Vector3 p = part.transform().localPosition;
    return PortraitOrigin + Vector2{p.x, p.y} * s;
  };
  if (Image* image = imgBody.get(); image && body) Copy(*body, *image, at(*body), s);
  Image* headImage = imgHead.get();
  if (!headImage || !head) return;
  Copy(*head, *headImage, at(*head), s);
  // Behind the head (a hood) goes just before it among its siblings; the rest on top of it.
  GameObject* headObject = headImage->gameObject();
  GameObject* holder = headObject->parent();
  for (const SpriteRenderer* part : WornParts(*head->gameObject())) {
    const Vector3 p = part->transform().localPosition;
    const bool behind = p.z > 0;
    GameObject* parent = behind && holder ? holder : headObject;
    // A part on top is a child of the head image, so its own offset is enough. A part behind sits
    // beside the head in the holder and needs the head's position added.
    const Vector2 local = behind ? at(*head) + Vector2{p.x, p.y} * s : Vector2{p.x, p.y} * s;
    GameObject* copy = UIElement::CreateChild(*parent, part->gameObject()->name, local, part->size * s);
    Copy(*part, *copy->AddComponent<Image>(), local, s);
    // Taking the head's current index pushes the head up by one, so the next part behind lands
    // between this one and the head, which keeps the farthest-first order.
    if (behind) copy->SetSiblingIndex(headObject->GetSiblingIndex());
  }
}

void DeadlistItem::SetStatus(bool isDead) {
  if (GameObject* mark = objDead.get()) mark->SetActive(isDead);
}
