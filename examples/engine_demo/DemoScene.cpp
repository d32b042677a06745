/*
 * Describes two scenes as blueprints of named build steps: a loading screen with a progress bar,
 * and a demo of physics, a ray cast, particles, sound and a swipeable page view. The demo's steps
 * share one DemoAssets: the sprite and sound steps fill it, then the world and UI steps read it,
 * so their order matters. The UI step also looks up the trigger zone that the world step made and
 * gives it a label. Once built, small components do the work from engine callbacks, through raw
 * pointers that the build code sets right after adding them.
 */
#include "DemoScene.h"

#include <cmath>
#include <memory>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/audio/Synth.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/SceneLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PageView.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElement.h"

namespace {

// The palette: a dusk-blue building interior with warm accents.
constexpr Color kBackground = Color::FromHex(0x1b2233);
constexpr Color kFloor = Color::FromHex(0x59627a);
constexpr Color kBox = Color::FromHex(0xf2b84b);
// The last number is alpha: the band stays translucent in both its idle and its hit colour.
constexpr Color kTriggerIdle{0.35f, 0.62f, 0.95f, 0.35f};
constexpr Color kTriggerHit{0.98f, 0.45f, 0.35f, 0.55f};
constexpr Color kLaser{1.0f, 0.25f, 0.3f, 0.9f};
// Same value as kBox but used for the UI, so the falling box and the interface can be recoloured
// separately.
constexpr Color kAccent = Color::FromHex(0xf2b84b);
constexpr Color kText = Color::FromHex(0xeef1f7);
constexpr Color kMuted = Color::FromHex(0x9aa4bd);

// Shared by the build steps of one load.
struct DemoAssets {
  Sprite* rounded = nullptr;
  Sprite* circle = nullptr;
  // Shared ownership lets the button's listener and the trigger keep their clips after the build
  // steps and this struct are gone.
  std::shared_ptr<const AudioClip> click;
  std::shared_ptr<const AudioClip> chime;
};

// Follows the load of build number 1, started when the loading scene first runs.
class LoadingBar : public Component {
 public:
  // Both pointers must be set before an operation exists, because Update uses them unchecked from
  // then on.
  Image* fill = nullptr;
  Text* label = nullptr;

 protected:
  void Start() override {
    // Without a loader the operation stays null, Update returns early and the bar rests at 0%.
    if (SceneLoader* loader = SceneLoader::instance()) operation_ = loader->LoadSceneAsync(1);
  }
  void Update() override {
    if (!operation_) return;
    fill->SetFillAmount(operation_->progress);
    // Progress runs from 0 to 1 and is rounded, not cut: 0.426 shows as 43%.
    label->text = "Loading " + std::to_string(int(std::lround(operation_->progress * 100))) + "%";
  }

 private:
  std::shared_ptr<const SceneLoader::Operation> operation_;
};

// Turns colour and throws sparks where a body enters.
class TriggerFlash : public Component {
 public:
  // The band and the sparks are required; sound, chime and label may be null and are tested before
  // use.
  SpriteRenderer* band = nullptr;
  ParticleSystem* sparks = nullptr;
  AudioSource* sound = nullptr;
  std::shared_ptr<const AudioClip> chime;
  Text* label = nullptr;

  void OnTriggerEnter2D(Collider2D& other) override {
    band->color = kTriggerHit;
    // The emitter has to move before Emit, so that the burst starts at the body and not where the
    // last one was.
    sparks->transform().SetPosition(other.transform().position());
    sparks->Emit(60);
    if (sound && chime) sound->PlayOneShot(chime);
    // Counts entries, not distinct bodies: one that leaves and comes back counts twice.
    ++entries_;
    if (label) label->text = "trigger entered " + std::to_string(entries_) + "x";
    Log::Info("Demo trigger entered by " + other.gameObject()->name);
  }

 private:
  int entries_ = 0;
};

// A laser sight sweeping slowly; the line stops where the ray cast hits a solid.
class LaserSweep : public Component {
 public:
  LineRenderer* line = nullptr;
  Transform* hitMarker = nullptr;
  uint32_t mask = Layers::All;
  float range = 7.0f;

 protected:
  void LateUpdate() override {
    // Swings between -14 and -4 degrees, one full sweep taking about 4.8 s (2 pi / 1.3). With the
    // emitter 0.95 above the floor and 5.95 left of the post, the beam meets the floor below
    // roughly -9 degrees and the post above it, unless the box is in the way.
    const float degrees = -9.0f + 5.0f * std::sin(float(Time::time) * 1.3f);
    const float radians = degrees * 3.14159265f / 180.0f;
    const Vector2 origin = transform().position().xy();
    const Vector2 direction(std::cos(radians), std::sin(radians));
    RaycastHit2D hit = Physics2D::Raycast(origin, direction, range, mask);
    // A miss draws the line at full range, and the marker is then hidden below.
    const Vector2 end = hit ? hit.point : origin + direction * range;
    line->SetPositionCount(2);
    line->SetPosition(0, Vector3(origin.x, origin.y, 0));
    line->SetPosition(1, Vector3(end.x, end.y, 0));
    hitMarker->gameObject().SetActive(bool(hit));
    // The small negative z puts the marker just in front of the line, whose points lie at z 0.
    hitMarker->SetPosition(Vector3(end.x, end.y, -0.1f));
  }
};

// Glides a page view to its nearest page once the pointer lets go, and lights that page's dot.
class PageSnap : public Component {
 public:
  PageView* view = nullptr;
  // One dot per page, in page order: the number of dots is what tells this class how many pages
  // there are.
  std::vector<Image*> dots;

  void BeginDrag() { snapping_ = false; }
  // Picks the page nearest to the release point. With three dots, a position of 0.3 gives 0.3 * 2
  // = 0.6, rounded to page 1, whose target is 0.5. The clamp keeps a drag past either end on a
  // real page; it needs at least one dot.
  void EndDrag() {
    const int last = int(dots.size()) - 1;
    page_ = std::clamp(int(std::lround(view->horizontalNormalizedPosition() * float(last))), 0, last);
    snapping_ = true;
  }

 protected:
  void Update() override {
    if (snapping_ && !view->isDragging()) {
      const float target = dots.size() > 1 ? float(page_) / float(dots.size() - 1) : 0.0f;
      const float now = view->horizontalNormalizedPosition();
      // Covers a share of the remaining distance each frame, a fifth at 60 frames per second. The
      // cap at 1 prevents overshoot when a frame lasts longer than 1/12 s, and unscaled time keeps
      // the glide independent of the game's time scale.
      const float next = now + (target - now) * std::min(1.0f, Time::unscaledDeltaTime * 12.0f);
      // Easing alone would only creep towards the target, so the last 0.001 is jumped. snapping_
      // stays set until the next drag, which holds the view on its page.
      view->SetHorizontalNormalizedPosition(std::fabs(target - next) < 0.001f ? target : next);
    }
    // page_ changes only in EndDrag, so during a drag the lit dot is still that of the page being
    // left.
    for (size_t i = 0; i < dots.size(); ++i) dots[i]->color = int(i) == page_ ? kAccent : kMuted;
  }

 private:
  int page_ = 0;
  bool snapping_ = false;
};

// A world object with a sprite of size (w, h) world units.
GameObject* MakeSprite(Scene& scene, const std::string& name, Vector3 position, Vector2 size, Sprite* sprite,
                       Color color) {
  GameObject* go = scene.CreateObject(name);
  go->transform().localPosition = position;
  go->AddComponent<SpriteRenderer>(sprite, color, size);
  return go;
}

Text* MakeLabel(GameObject& parent, const std::string& name, Vector2 at, Vector2 size, std::string text,
                float fontSize, Color color, bool bold = false) {
  GameObject* go = UIElement::CreateChild(parent, name, at, size);
  Text* label = go->AddComponent<Text>(std::move(text), fontSize, color);
  label->bold = bold;
  return label;
}

GameObject* MakeCanvas(Scene& scene) {
  GameObject* canvas = scene.CreateObject("Canvas");
  canvas->AddComponent<UIElement>(Vector2(Canvas::kWidth, Canvas::kHeight));
  canvas->AddComponent<Canvas>();
  return canvas;
}

// Has to run before BuildWorld and BuildUI, which copy these pointers into their components.
void BuildSprites(DemoAssets& assets) {
  assets.rounded = SpriteLibrary::Get("rounded");
  assets.circle = SpriteLibrary::Get("circle");
}

void BuildSounds(DemoAssets& assets) {
  assets.click = Synth::Click("DemoClick");
  assets.chime = Synth::Coin("DemoChime");
}

void BuildWorld(Scene& scene, const DemoAssets& assets) {
  // The floor, post and box share this layer, and the laser's mask holds nothing else, so the ray
  // ignores the trigger zone.
  const int solid = Layers::NameToLayer("Solid");

  GameObject* camera = scene.CreateObject("Main Camera");
  camera->AddComponent<Camera>()->backgroundColor = kBackground;

  // Back wall stripes give the floor some depth (far behind everything else).
  for (int i = 0; i < 4; ++i)
    MakeSprite(scene, "Stripe" + std::to_string(i), Vector3(-2.7f + 1.8f * float(i), -0.6f, 5),
               Vector2(0.9f, 6.2f), nullptr, Color(1, 1, 1, 0.035f));

  GameObject* floor = MakeSprite(scene, "Floor", Vector3(0, -4.0f, 0), Vector2(6.6f, 0.4f), nullptr, kFloor);
  MakeSprite(scene, "FloorEdge", Vector3(0, -3.82f, -0.2f), Vector2(6.6f, 0.05f), nullptr,
             Color::FromHex(0x8a93ab));
  floor->layer = solid;
  floor->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Static;
  // Collider sizes repeat the sprite sizes by hand; change both together or the picture and the
  // physics drift apart.
  floor->AddComponent<BoxCollider2D>(Vector2(6.6f, 0.4f));

  // Its centre at -3.1 less half its height of 1.4 gives -3.8, exactly the top of the floor (-4.0
  // + 0.2).
  GameObject* post = MakeSprite(scene, "Post", Vector3(3.0f, -3.1f, 0), Vector2(0.3f, 1.4f), nullptr, kFloor);
  post->layer = solid;
  post->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Static;
  post->AddComponent<BoxCollider2D>(Vector2(0.3f, 1.4f));

  // Starts above the trigger band, which spans x -1.6 to 1.6, so the fall from x 0.35 takes it
  // through the band before it lands on the floor.
  GameObject* box = MakeSprite(scene, DemoScene::kFallingBox, Vector3(0.35f, 2.4f, -1), Vector2(0.9f, 0.9f),
                               assets.rounded, kBox);
  box->layer = solid;
  box->transform().localRotation = 15;
  auto* body = box->AddComponent<Rigidbody2D>();
  body->mass = 1;
  body->angularVelocity = 220;
  box->AddComponent<BoxCollider2D>(Vector2(0.9f, 0.9f));

  GameObject* sparks = scene.CreateObject("Sparks");
  sparks->transform().localPosition = Vector3(0, -0.6f, -2);
  auto* burst = sparks->AddComponent<ParticleSystem>();
  // No burst of its own: the sparks come from TriggerFlash calling Emit.
  burst->burstCount = 0;
  burst->lifetimeMin = 1.6f;
  burst->lifetimeMax = 2.6f;
  burst->speedMin = 1.2f;
  burst->speedMax = 3.4f;
  burst->gravity = 3.0f;
  burst->startColor = Color::FromHex(0xffd27a);
  burst->endColor = Color(1.0f, 0.35f, 0.3f, 0.15f);
  burst->startSize = 0.2f;
  burst->endSize = 0.07f;

  GameObject* zone = MakeSprite(scene, DemoScene::kTrigger, Vector3(0, -0.6f, 1), Vector2(3.2f, 0.7f),
                                nullptr, kTriggerIdle);
  // As a trigger it reports the box entering without stopping its fall.
  zone->AddComponent<BoxCollider2D>(Vector2(3.2f, 0.7f))->isTrigger = true;
  auto* flash = zone->AddComponent<TriggerFlash>();
  flash->band = zone->GetComponent<SpriteRenderer>();
  flash->sparks = burst;
  flash->sound = zone->AddComponent<AudioSource>();
  flash->chime = assets.chime;

  GameObject* laser = scene.CreateObject(DemoScene::kLaser);
  // Lies just inside the right edge of the emitter's circle (-3.2 + 0.15 = -3.05), so the beam
  // seems to come out of it.
  laser->transform().localPosition = Vector3(-3.1f, -2.85f, -0.5f);
  auto* line = laser->AddComponent<LineRenderer>();
  line->width = 0.05f;
  line->color = kLaser;
  MakeSprite(scene, "LaserEmitter", Vector3(-3.2f, -2.85f, -0.6f), Vector2(0.3f, 0.3f), assets.circle,
             Color::FromHex(0xd8dcea));
  // The position given here is a placeholder; LaserSweep sets it anew in each LateUpdate.
  GameObject* marker = MakeSprite(scene, "LaserHit", Vector3(0, 0, -0.6f), Vector2(0.22f, 0.22f),
                                  assets.circle, Color(1, 0.5f, 0.5f, 1));
  auto* sweep = laser->AddComponent<LaserSweep>();
  sweep->line = line;
  sweep->hitMarker = &marker->transform();
  sweep->mask = Layers::Mask(solid);
}

void BuildUI(Scene& scene, const DemoAssets& assets) {
  GameObject* canvas = MakeCanvas(scene);

  MakeLabel(*canvas, "Title", Vector2(0, 575), Vector2(680, 90), "FLOORSHOT", 74, kText, true);
  MakeLabel(*canvas, "Subtitle", Vector2(0, 512), Vector2(680, 40), "engine demo", 30, kMuted);

  // The button: plays a synthesised click and counts.
  GameObject* buttonGo =
      UIElement::CreateChild(*canvas, DemoScene::kSoundButton, Vector2(0, 405), Vector2(330, 92));
  buttonGo->AddComponent<Panel>(kAccent, 46);
  auto* button = buttonGo->AddComponent<Button>();
  auto* source = buttonGo->AddComponent<AudioSource>();
  MakeLabel(*buttonGo, "Label", Vector2(0, 0), Vector2(330, 92), "PLAY SOUND", 34, kBackground, true);
  Text* clicks = MakeLabel(*canvas, DemoScene::kClickLabel, Vector2(0, 320), Vector2(680, 44),
                           "tap the button", 28, kMuted);
  // The count lives on the heap because the listener captures by value: every copy of the lambda
  // shares this one number.
  auto count = std::make_shared<int>(0);
  std::shared_ptr<const AudioClip> click = assets.click;
  // The listener may outlive the label or the audio source, so it holds Refs and tests them at
  // each click.
  Ref<Text> clicksRef(clicks);
  Ref<AudioSource> sourceRef(source);
  button->onClick.AddListener([count, click, clicksRef, sourceRef] {
    ++*count;
    if (AudioSource* s = sourceRef.get()) s->PlayOneShot(click);
    if (Text* t = clicksRef.get())
      t->text = "clicked " + std::to_string(*count) + (*count == 1 ? " time" : " times");
    Log::Info("Demo button clicked " + std::to_string(*count));
  });

  // Labels beside the world pieces (1 world unit = 100 canvas units with the default camera).
  Text* zoneLabel =
      MakeLabel(*canvas, "TriggerLabel", Vector2(0, -10), Vector2(400, 30), "trigger", 22, kMuted);
  // Works only after the world step. The band's top edge at -0.25 world units is -25 on the
  // canvas, just where the 30-high label centred at -10 ends.
  if (GameObject* zone = scene.Find(DemoScene::kTrigger))
    zone->GetComponent<TriggerFlash>()->label = zoneLabel;
  MakeLabel(*canvas, "LaserLabel", Vector2(-190, -240), Vector2(300, 30), "ray cast", 22, kMuted);

  // Three pages side by side under a window; dots below show the page.
  const Vector2 window(600, 150);
  GameObject* viewGo = UIElement::CreateChild(*canvas, DemoScene::kPageView, Vector2(0, -530), window);
  viewGo->AddComponent<Panel>(Color(1, 1, 1, 0.06f), 24);
  auto* view = viewGo->AddComponent<PageView>();
  GameObject* content =
      UIElement::CreateChild(*viewGo, "Content", Vector2(0, 0), Vector2(window.x * 3, window.y));
  // With the pivot on its left edge, placing the strip at -300 lines it up with the left edge of
  // the 600-wide window, so page 1 shows first. Page centres then fall at 300, 900 and 1500 along
  // the strip.
  content->GetComponent<UIElement>()->pivot = Vector2(0, 0.5f);
  content->transform().localPosition = Vector3(-window.x / 2, 0, 0);
  view->content = content;
  const char* titles[3] = {"Page 1  ·  swipe", "Page 2  ·  physics", "Page 3  ·  sound"};
  const Color tints[3] = {Color::FromHex(0x3a4a6b), Color::FromHex(0x4a3a6b), Color::FromHex(0x3a6b5a)};
  for (int i = 0; i < 3; ++i) {
    GameObject* page =
        UIElement::CreateChild(*content, "Page" + std::to_string(i + 1),
                               Vector2(window.x * (float(i) + 0.5f), 0), window - Vector2(24, 24));
    page->AddComponent<Panel>(tints[i], 20);
    MakeLabel(*page, "Label", Vector2(0, 0), window, titles[i], 30, kText);
  }
  auto* snap = viewGo->AddComponent<PageSnap>();
  snap->view = view;
  // Must make as many dots as there are pages above, since PageSnap derives its page positions
  // from their number.
  for (int i = 0; i < 3; ++i) {
    GameObject* dot = UIElement::CreateChild(*canvas, "Dot" + std::to_string(i + 1),
                                             Vector2(-30 + 30 * float(i), -622), Vector2(14, 14));
    snap->dots.push_back(dot->AddComponent<Image>(assets.circle, kMuted));
  }
  Ref<PageSnap> snapRef(snap);
  view->onBeginDrag.AddListener([snapRef] {
    if (PageSnap* s = snapRef.get()) s->BeginDrag();
  });
  view->onEndDrag.AddListener([snapRef] {
    if (PageSnap* s = snapRef.get()) s->EndDrag();
  });
}

}  // namespace

// The bar requests build number 1, so the scene to open after this one must be registered under
// that number.
SceneBlueprint DemoScene::BuildLoading() {
  SceneBlueprint bp;
  bp.sceneName = "Loading";
  bp.steps.push_back(
      {"loading screen", [](Scene& scene) {
         GameObject* camera = scene.CreateObject("Main Camera");
         camera->AddComponent<Camera>()->backgroundColor = kBackground;
         GameObject* canvas = MakeCanvas(scene);
         MakeLabel(*canvas, "Title", Vector2(0, 120), Vector2(680, 90), "FLOORSHOT", 74, kText, true);
         GameObject* frame =
             UIElement::CreateChild(*canvas, "LoadingFrame", Vector2(0, -40), Vector2(460, 28));
         frame->AddComponent<Panel>(Color(1, 1, 1, 0.12f), 14);
         // Four units smaller than the frame on each side, which leaves an even border around the
         // bar.
         GameObject* barGo = UIElement::CreateChild(*frame, kLoadingBar, Vector2(0, 0), Vector2(452, 20));
         auto* fill = barGo->AddComponent<Image>(nullptr, kAccent);
         fill->type = Image::Type::Filled;
         fill->SetFillAmount(0);
         auto* bar = canvas->AddComponent<LoadingBar>();
         bar->fill = fill;
         bar->label =
             MakeLabel(*canvas, "LoadingLabel", Vector2(0, -100), Vector2(460, 40), "Loading 0%", 28, kMuted);
       }});
  return bp;
}

SceneBlueprint DemoScene::Build() {
  // Each step's lambda holds a share of the assets, so they last until the final step is released,
  // long after this function has returned. Nothing is built here; the work happens when the steps
  // run.
  auto assets = std::make_shared<DemoAssets>();
  SceneBlueprint bp;
  bp.sceneName = "Demo";
  bp.steps.push_back({"sprites", [assets](Scene&) { BuildSprites(*assets); }});
  bp.steps.push_back({"sounds", [assets](Scene&) { BuildSounds(*assets); }});
  bp.steps.push_back({"world", [assets](Scene& scene) { BuildWorld(scene, *assets); }});
  bp.steps.push_back({"ui", [assets](Scene& scene) { BuildUI(scene, *assets); }});
  return bp;
}
