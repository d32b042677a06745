/*
 * Rebuilds a world object tree as UI images. Build gathers the shown renderers, measures their
 * common bounds in the root's frame, sorts them into draw order and adds an Image for each. The
 * pieces become direct children of the figure, whatever their nesting in the source, because
 * sibling order is what layers them in the UI.
 */
#include "platform/ui/UIFigure.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIElement.h"

namespace {
// Shown unless it or a parent up to the root is switched off.
bool Shown(const GameObject& object, const GameObject& root) {
  // Stops at the root, so the state of the root's own parents does not matter.
  for (const GameObject* o = &object; o; o = o->parent()) {
    if (!o->activeSelf()) return false;
    if (o == &root) break;
  }
  return true;
}

struct Part {
  const SpriteRenderer* renderer;
};
}  // namespace

GameObject* UIFigure::Build(GameObject& parent, std::string name, const GameObject& source, Vector2 at,
                            Vector2 box, std::optional<Color> flat) {
  GameObject* figure = UIElement::CreateChild(parent, std::move(name), at, box);
  std::vector<Part> parts;
  for (const SpriteRenderer* r : source.GetComponentsInChildren<SpriteRenderer>(true))
    if (r->enabled() && Shown(*r->gameObject(), source)) parts.push_back({r});
  // With nothing to show the caller still gets an object of the full box size, not null.
  if (parts.empty()) return figure;

  // Bounds of the picture in the root's own frame.
  const Transform& root = source.transform();
  // The bounds start inside out, so the first corner replaces all four.
  float minX = std::numeric_limits<float>::max(), minY = minX, maxX = -minX, maxY = -minX;
  for (const Part& p : parts) {
    Vector2 corners[4];
    p.renderer->WorldCorners(corners);
    for (Vector2 c : corners) {
      const Vector2 local = root.InverseTransformPoint(c);
      minX = std::min(minX, local.x);
      maxX = std::max(maxX, local.x);
      minY = std::min(minY, local.y);
      maxY = std::max(maxY, local.y);
    }
  }
  // The floor keeps a picture without width or height from dividing by zero below.
  const float w = std::max(maxX - minX, 1e-4f), h = std::max(maxY - minY, 1e-4f);
  // The tighter side wins: a 2 x 1 picture in a 200 x 200 box scales by min(100, 200) = 100 and
  // fills 200 x 100.
  const float scale = std::min(box.x / w, box.y / h);
  const Vector2 centre{(minX + maxX) / 2, (minY + maxY) / 2};

  // The world draws by sorting order, then far to near, then in tree order (the sort is stable).
  std::stable_sort(parts.begin(), parts.end(), [](const Part& a, const Part& b) {
    if (a.renderer->sortingOrder != b.renderer->sortingOrder)
      return a.renderer->sortingOrder < b.renderer->sortingOrder;
    return a.renderer->depth() > b.renderer->depth();
  });
  for (const Part& p : parts) {
    const SpriteRenderer& r = *p.renderer;
    const Transform& t = r.gameObject()->transform();
    const Vector3 lossy = t.lossyScale();
    // The piece's own scale is left untouched, so the renderer's world scale goes into its size
    // instead.
    const Vector2 size{r.size.x * std::fabs(lossy.x) * scale, r.size.y * std::fabs(lossy.y) * scale};
    const Vector3 world = t.position();
    const Vector2 local = root.InverseTransformPoint(Vector2(world.x, world.y));
    // Subtracting the centre first puts the middle of the bounds on the figure's position.
    GameObject* piece = UIElement::CreateChild(*figure, r.gameObject()->name, (local - centre) * scale, size);
    piece->GetComponent<UIElement>()->pivot = r.pivot;
    // Taken relative to the root, so turning the whole source does not turn the picture.
    piece->transform().localRotation = t.rotation() - root.rotation();
    Color c = r.color;
    // A half transparent part stays half as opaque as the rest of the silhouette.
    if (flat) c = Color(flat->r, flat->g, flat->b, flat->a * r.color.a);
    piece->AddComponent<Image>(r.sprite, c);
  }
  return figure;
}
