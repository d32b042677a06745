/*
 * Keeps a list of woken canvases for each scene, converts between canvas units and window pixels,
 * and walks a canvas's object tree either to draw it or to prepare its labels and textures
 * beforehand. Awake enters a canvas in the list and the destructor takes it out; InDrawOrder and
 * MakeTextsAhead read it. Both walks build child transforms in the same way, so a label is
 * prepared at the size it is drawn at. Both also stop at a nested canvas, which has its own turn.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <utility>

#include "platform/core/ComponentCast.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextCache.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/PageView.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElement.h"
#include "platform/ui/UISystem.h"

namespace {
// The canvases of each scene that woke: asked for several times a frame, they are not searched for in
// the whole tree (the world's objects included) each time.
std::unordered_map<const Scene*, std::vector<Canvas*>>& Registered() {
  static std::unordered_map<const Scene*, std::vector<Canvas*>> canvases;
  return canvases;
}

// An object not found gets the index past the end, which sorts after its siblings.
size_t IndexAmong(const std::vector<std::unique_ptr<GameObject>>& siblings, const GameObject* object) {
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == object) return i;
  return siblings.size();
}

// The object's place in the scene's tree, as sibling indices from its root down: tree order (depth
// first) is the order of these paths.
std::vector<size_t> TreePath(const GameObject& object, const Scene& scene) {
  std::vector<size_t> path;
  const GameObject* o = &object;
  for (; o->parent(); o = o->parent()) path.push_back(IndexAmong(o->parent()->children(), o));
  path.push_back(IndexAmong(scene.roots(), o));
  // Collected from the object upward, so it is turned round: the third child of the second root
  // collects {2, 1} and becomes {1, 2}, which sorts after its parent {1} and before the next root
  // {2}.
  std::reverse(path.begin(), path.end());
  return path;
}
}  // namespace

std::vector<Canvas*> Canvas::InDrawOrder(const Scene& scene) {
  std::vector<Canvas*> out;
  auto it = Registered().find(&scene);
  if (it == Registered().end()) return out;
  for (Canvas* c : it->second)
    if (c->enabled() && c->gameObject()->activeInHierarchy()) out.push_back(c);
  if (out.size() < 2) return out;
  std::vector<std::pair<std::vector<size_t>, Canvas*>> placed;
  for (Canvas* c : out) placed.emplace_back(TreePath(*c->gameObject(), scene), c);
  std::sort(placed.begin(), placed.end());
  for (size_t i = 0; i < placed.size(); ++i) out[i] = placed[i].second;
  // Must be stable: canvases of equal sortingOrder keep the tree order the first sort gave them.
  std::stable_sort(out.begin(), out.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

Canvas::~Canvas() {
  if (!registeredIn_) return;
  // The scene pointer is only a map key here and is never followed.
  auto it = Registered().find(registeredIn_);
  if (it == Registered().end()) return;
  std::vector<Canvas*>& canvases = it->second;
  canvases.erase(std::remove(canvases.begin(), canvases.end(), this), canvases.end());
  // Dropping the empty list keeps the map from growing with scenes that are gone.
  if (canvases.empty()) Registered().erase(it);
}

float Canvas::HeightFor(int w, int h) {
  if (w <= 0 || h <= 0) return kHeight;
  // 1080 x 2400 gives 720 * 2400 / 1080 = 1600 units; 1920 x 1080 would give 405 and is raised to
  // 1280.
  return std::clamp(kWidth * static_cast<float>(h) / static_cast<float>(w), kHeight, kTallestHeight);
}

float Canvas::ScaleFor(int w, int h) {
  if (w <= 0 || h <= 0) return 0;
  // The smaller ratio lets the whole 720 x 1280 area fit: 1080 x 2400 gives min(1.5, 1.875) = 1.5.
  return std::min(static_cast<float>(w) / kWidth, static_cast<float>(h) / kHeight);
}

Affine2 Canvas::CanvasToWindowMatrix(int w, int h) {
  const float s = ScaleFor(w, h);
  // The negative s turns y downward, and half the output moves the origin from the centre to the
  // top left corner. At 1080 x 1920 the scale is 1.5, and canvas point (100, 200) lands on pixel
  // (690, 660).
  return {s, 0, 0, -s, static_cast<float>(w) / 2, static_cast<float>(h) / 2};
}

Vector2 Canvas::WindowToCanvas(Vector2 pixels, int w, int h) {
  return CanvasToWindowMatrix(w, h).Inverse().Apply(pixels);
}

Vector2 Canvas::CanvasToWindow(Vector2 canvasUnits, int w, int h) {
  return CanvasToWindowMatrix(w, h).Apply(canvasUnits);
}

void Canvas::Awake() {
  if (Scene* s = gameObject()->scene()) {
    // The check keeps a repeated Awake from listing the canvas twice.
    if (!registeredIn_) Registered()[s].push_back(this);
    registeredIn_ = s;
    s->System<RenderSystem>();
    s->System<UISystem>();
  }
}

namespace {
// A rectangle in window pixels, kept as corners so that two can be intersected by min and max.
// With on false the corners mean nothing.
struct Clip {
  float x0, y0, x1, y1;
  bool on;
};

// Carries the current clip down the tree walk: a clipping page view narrows it for its children
// and puts it back after them.
struct DrawPass {
  Graphics& graphics;
  float pixelsPerUnit;
  Clip clip{0, 0, 0, 0, false};

  void Apply() {
    if (clip.on)
      graphics.SetClip(clip.x0, clip.y0, std::max(0.0f, clip.x1 - clip.x0),
                       std::max(0.0f, clip.y1 - clip.y0));
    else
      graphics.ClearClip();
  }

  void Node(const GameObject& object, const Affine2& toScreen, bool isRoot) {
    // Testing the object's own flag is enough below the root, since the walk stops at an inactive
    // parent and never reaches its children.
    if (!object.activeSelf()) return;
    // A nested canvas draws on its own, in canvas order.
    if (!isRoot && object.GetComponent<Canvas>()) return;
    // The object's own graphics come before its children, so children cover them, and before the
    // new clip, so a page view's own graphics are not cut by its window.
    for (const auto& c : object.components())
      if (auto* g = ComponentCast<Graphic>(c.get()); g && g->enabled())
        g->DrawUI(graphics, toScreen, pixelsPerUnit, g->DrawColor());
    const Clip saved = clip;
    const PageView* view = object.GetComponent<PageView>();
    const UIElement* e = object.GetComponent<UIElement>();
    if (view && view->clipContent && e) {
      // Clip to the window's bounding box on screen (exact for upright views).
      Vector2 pts[4] = {toScreen.Apply({e->left(), e->top()}), toScreen.Apply({e->right(), e->top()}),
                        toScreen.Apply({e->right(), e->bottom()}), toScreen.Apply({e->left(), e->bottom()})};
      Clip box{pts[0].x, pts[0].y, pts[0].x, pts[0].y, true};
      for (const Vector2& p : pts) {
        box.x0 = std::min(box.x0, p.x);
        box.y0 = std::min(box.y0, p.y);
        box.x1 = std::max(box.x1, p.x);
        box.y1 = std::max(box.y1, p.y);
      }
      // A view inside another shows only where both do: 0..100 outside and 50..150 inside leave
      // 50..100.
      if (clip.on) {
        box.x0 = std::max(box.x0, clip.x0);
        box.y0 = std::max(box.y0, clip.y0);
        box.x1 = std::min(box.x1, clip.x1);
        box.y1 = std::min(box.y1, clip.y1);
      }
      clip = box;
      if (clip.x1 <= clip.x0 || clip.y1 <= clip.y0) {
        // Only the field needs restoring, because Apply has not yet passed the empty box to the
        // graphics.
        clip = saved;
        return;  // nothing of the content can show
      }
      Apply();
    }
    for (const auto& child : object.children()) {
      const Transform& t = child->transform();
      Node(*child, toScreen * Affine2::TRS(t.localPosition.xy(), t.localRotation, t.localScale.xy()), false);
    }
    if (view && view->clipContent && e) {
      clip = saved;
      Apply();
    }
  }
};
}  // namespace

namespace {
// Canvas::MakeTextsAhead's walk: every object below a canvas, active or not, with Draw's transforms.
struct AheadPass {
  Graphics& graphics;
  size_t budget;            // new text renders and sprite textures this call may make
  uint64_t rendersAtStart;  // the text cache's render count when the call began
  size_t texturesMade = 0;

  // Renders and textures share one budget: with a budget of 3, two renders and one texture spend
  // it. A budget of 0 is spent from the start, so a slice with any label could never finish.
  bool Spent() const { return graphics.text().renders() - rendersAtStart + texturesMade >= budget; }

  // Makes ahead the labels and the images' sprite textures on the object itself; false when the budget
  // is spent.
  bool Components(const GameObject& object, const Affine2& toScreen) {
    for (const auto& c : object.components())
      if (auto* text = ComponentCast<Text>(c.get())) {
        // Asked before each label, cached or not, so the walk may stop at one that would cost
        // nothing. Calling again with the same slice gets further, as what was made before no
        // longer counts.
        if (Spent()) return false;
        text->MakeAhead(graphics, toScreen);
      } else if (auto* image = ComponentCast<Image>(c.get()); image && image->sprite &&
                                                              !image->sprite->opaque() &&
                                                              !graphics.HasTextureFor(*image->sprite)) {
        // Only sprites still without a texture get here, so those made earlier use none of the
        // budget.
        if (Spent()) return false;
        graphics.TextureFor(*image->sprite);
        ++texturesMade;
      }
    return true;
  }

  bool Node(const GameObject& object, const Affine2& toScreen, bool isRoot) {
    if (!isRoot && object.GetComponent<Canvas>()) return true;  // made ahead as a canvas of its own
    if (!Components(object, toScreen)) return false;
    for (const auto& child : object.children()) {
      const Transform& t = child->transform();
      if (!Node(*child, toScreen * Affine2::TRS(t.localPosition.xy(), t.localRotation, t.localScale.xy()),
                false))
        return false;
    }
    return true;
  }
};
}  // namespace

bool Canvas::MakeTextsAhead(const Scene& scene, Graphics& graphics, size_t budget, size_t slice, bool& last) {
  last = true;
  auto it = Registered().find(&scene);
  if (it == Registered().end()) return true;
  const Graphics::Size size = graphics.outputSize();
  const Affine2 toWindow = CanvasToWindowMatrix(size.w, size.h);
  AheadPass pass{graphics, budget, graphics.text().renders()};
  size_t first = 0;  // the first slice of canvas c
  for (size_t c = 0; c < it->second.size(); ++c) {
    const GameObject& root = *it->second[c]->gameObject();
    // A canvas without children still takes one slice, for its own labels. Canvases with 3, 0 and
    // 2 children take slices 0 to 2, 3, and 4 to 5, so slice 4 is the first child of the third
    // canvas.
    const size_t slices = std::max<size_t>(1, root.children().size());
    if (slice >= first + slices) {
      first += slices;
      continue;
    }
    const size_t child = slice - first;
    // Set before the work, so it also holds when the budget runs out and the call answers false.
    last = c + 1 == it->second.size() && child + 1 >= slices;
    if (child == 0 && !pass.Components(root, toWindow)) return false;
    // Reached only for a canvas without children, whose own components were the whole slice.
    if (child >= root.children().size()) return true;
    const GameObject& object = *root.children()[child];
    const Transform& t = object.transform();
    return pass.Node(
        object, toWindow * Affine2::TRS(t.localPosition.xy(), t.localRotation, t.localScale.xy()), false);
  }
  return true;  // the canvases changed since the slice was counted: start again
}

void Canvas::Draw(Graphics& graphics) {
  const Graphics::Size size = graphics.outputSize();
  DrawPass pass{graphics, ScaleFor(size.w, size.h)};
  // Passing true for isRoot keeps the walk from skipping this canvas as a nested one.
  pass.Node(*gameObject(), CanvasToWindowMatrix(size.w, size.h), true);
  // Leaves no clip set for whatever draws next with these graphics.
  graphics.ClearClip();
}
