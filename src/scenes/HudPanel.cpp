#include "scenes/HudPanel.h"

#include <memory>

#include "menus/PulseScale.h"
#include "menus/TutorialMenu.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElement.h"
#include "player/FrontEffectorOverlay.h"
#include "player/GameBossComes.h"
#include "player/GameMenuControl.h"
#include "player/GotScore.h"
#include "player/LevelStatus.h"
#include "player/ShotButtonHint.h"
#include "scenes/UiWidgets.h"

namespace {
using W = UiWidgets;

// The top band: y of the floor label row and of the pip / boss bar row.
constexpr float kTopRowY = 594;
constexpr float kSecondRowY = 542;
// The shot buttons cover everything below this line; the band above holds labels and pause.
constexpr float kShotTop = 470;

// A pip: a dim base and its lit face (imgFront) on top. The boss pip is a larger red diamond.
std::unique_ptr<Template> PipTemplate(const char* name, bool boss) {
  // The factory keeps the name as a bare pointer, so the text must outlive the template; the
  // callers pass literals.
  return std::make_unique<Template>(name, [boss, name] {
    auto root = std::make_unique<GameObject>(name);
    const float d = boss ? 40 : 26;
    Sprite* shape = SpriteLibrary::Get(boss ? "diamond" : "circle");
    root->AddComponent<UIElement>(Vector2(d, d));
    root->AddComponent<Image>(shape, Color(1, 1, 1, 0.2f));
    // The lit face is 6 smaller than the base, which leaves a dim rim of 3 on each side: 26 gives
    // a face of 20, and the boss's 40 gives 34.
    GameObject* front = W::Rect(*root, "Front", {0, 0}, {d - 6, d - 6});
    auto* status = root->AddComponent<LevelStatus>();
    status->imgFront = front->AddComponent<Image>(shape, boss ? W::kDanger : W::kAccent);
    return root;
  });
}

std::unique_ptr<Template> GotScoreTemplate() {
  return std::make_unique<Template>("GotScore", [] {
    auto root = std::make_unique<GameObject>("GotScore");
    root->AddComponent<UIElement>(Vector2(260, 56));
    auto* text = root->AddComponent<Text>("+0", 44, W::kGold);
    text->bold = true;
    text->shadowColor = Color(0.03f, 0.04f, 0.08f, 0.85f);  // it rises over the live level's doors and walls
    root->AddComponent<GotScore>()->txtScore = text;
    return root;
  });
}

// One shot button over half of the lower screen: invisible, with a faint chevron near the bottom edge
// and a soft glow while held.
Button* ShotButton(GameObject& panel, const char* name, float side) {
  const float height = kShotTop + Canvas::kHeight / 2;
  GameObject* go =
      W::Rect(panel, name, {side * Canvas::kWidth / 4, kShotTop - height / 2}, {Canvas::kWidth / 2, height});
  auto* glow = go->AddComponent<Panel>(Color::clear());
  auto* button = go->AddComponent<Button>();
  // The glow's colour comes from the hint; the pressed tint would only darken it.
  button->pressedTint = Color::white();
  // Held, not pressed: the pad holds it with its shoulders and triggers, never with the focus ring.
  button->focusable = false;
  auto* hint = go->AddComponent<ShotButtonHint>();
  hint->button = button;
  hint->glow = glow;
  GameObject* chevron = W::Rect(*go, "Chevron", {side * 110, -height / 2 + 92}, {64, 64});
  chevron->AddComponent<Image>(SpriteLibrary::Get("arrow"), Color(1, 1, 1, 0.16f));
  if (side < 0) chevron->transform().localRotation = 180;
  return button;
}

std::shared_ptr<const AnimatorController> HeadBonusController() {
  // The last key repeats the first, so the scale does not jump when the 0.6 second pulse starts
  // over; the peak of 1.12 is halfway, at 0.3.
  auto pulse = std::make_shared<AnimationClip>("HeadBonusPulse", 0.6f, true);
  pulse->AddScaleKey("", 0, {1, 1}).AddScaleKey("", 0.3f, {1.12f, 1.12f}).AddScaleKey("", 0.6f, {1, 1});
  auto controller = std::make_shared<AnimatorController>("HeadBonus");
  controller->AddState("Pulse", pulse);
  return controller;
}

void BuildTopLeft(GameObject& panel, GameMenuControl& hud) {
  // A plate under the score and gold, hung from the top left corner: on a tall screen the floor's bright
  // slab runs behind them.
  W::Fill(panel, "ScorePlate", {-250, 586}, {260, 148}, Color(0.03f, 0.04f, 0.08f, 0.6f), 22);
  W::Label(panel, "ScoreCaption", {-214, 622}, {260, 24}, "SCORE", 18, W::kMuted, true,
           Text::Alignment::Left);
  hud.txtScore = W::Label(panel, "txtScore", {-214, kTopRowY - 6}, {260, 48}, "0", 40, W::kText, true,
                          Text::Alignment::Left);
  W::Coin(panel, "GoldCoin", {-329, kSecondRowY - 4}, 26);
  hud.txtGold = W::Label(panel, "txtGold", {-178, kSecondRowY - 4}, {260, 36}, "0", 28, W::kGold, true,
                         Text::Alignment::Left);
}

// The button's lower edge is 586 - 44 = 542, above kShotTop at 470, so a press on pause cannot
// also land on a shot button.
void BuildPause(GameObject& panel, GameMenuControl& hud) {
  GameObject* go = W::Rect(panel, HudPanel::kPause, {296, 586}, {88, 88});
  go->AddComponent<Panel>(Color(0.07f, 0.09f, 0.14f, 0.62f), 26);
  // The listener holds a Ref and tests it at each click, so a click after the control is gone does
  // nothing.
  Ref<GameMenuControl> ref(&hud);
  go->AddComponent<Button>()->onClick.AddListener([ref] {
    if (GameMenuControl* h = ref.get()) h->OnClick_Pause();
  });
  W::Fill(*go, "BarLeft", {-10, 0}, {11, 34}, W::kText, 3);
  W::Fill(*go, "BarRight", {10, 0}, {11, 34}, W::kText, 3);
}

void BuildTopCentre(GameObject& panel, GameMenuControl& hud) {
  // A canvas-sized group centred on the panel: its children use the same coordinates as the
  // panel's, and one switch shows or hides the whole row.
  GameObject* top = W::Rect(panel, "objTopFloor", {0, 0}, {Canvas::kWidth, Canvas::kHeight});
  hud.objTopFloor = top;
  hud.txtFloor = W::Label(*top, "txtFloor", {0, kTopRowY}, {300, 50}, "", 38, W::kText, true);
  hud.StatusParent = W::Rect(*top, "StatusParent", {0, kSecondRowY}, {10, 10});
  hud.prfStatus = PipTemplate("StatusPip", false);
  hud.prfBossStatus = PipTemplate("StatusBossPip", true);

  GameObject* boss = W::Rect(panel, "objTopBossStatus", {0, 0}, {Canvas::kWidth, Canvas::kHeight});
  hud.objTopBossStatus = boss;
  W::Fill(*boss, "BossBarTrack", {0, kSecondRowY - 8}, {372, 26}, Color(0.05f, 0.06f, 0.1f, 0.75f), 13);
  // The fill is 10 smaller than its track both ways, leaving an even border of 5.
  GameObject* fillGo = W::Rect(*boss, "imgBossHealthBar", {0, kSecondRowY - 8}, {362, 16});
  auto* fill = fillGo->AddComponent<Image>(nullptr, W::kDanger);
  // Filled from the left, the bar loses its right end as health drops, while its rectangle keeps
  // its size.
  fill->type = Image::Type::Filled;
  fill->fillMethod = Image::FillMethod::Horizontal;
  fill->fillOrigin = Image::FillOrigin::Left;
  hud.imgBossHealthBar = fill;
  // The bar's row at 534 runs into the pips' row at 542, so the boss group starts hidden while the
  // floor group shows.
  boss->SetActive(false);

  // The banner starts small on the boss pip, grows at the first target and rests above the bar.
  GameObject* first = W::Rect(panel, "BossFirstTarget", {0, 240}, {10, 10});
  // Both targets are empty rectangles that only mark positions: the banner starts at y 542, the
  // first target is at 240 and the second at 594, clear of the bar at 534.
  GameObject* second = W::Rect(panel, "BossSecondTarget", {0, kTopRowY}, {10, 10});
  // A child of the panel, not of the boss group, so it can show while that group is hidden and
  // shares the targets' coordinates.
  GameObject* banner = W::Rect(panel, HudPanel::kBossBanner, {0, kSecondRowY}, {250, 46});
  banner->SetActive(false);  // switched on by the boss's announcement only
  banner->transform().localScale = {0.6f, 0.6f, 1};
  banner->AddComponent<Panel>(W::kDanger, 23);
  hud.txtBossName = W::Label(*banner, "txtBossName", {0, 0}, {250, 46}, "", 26, W::kText, true);
  auto* comes = banner->AddComponent<GameBossComes>();
  comes->FirstTarget = first;
  comes->SecondTarget = second;
  hud.BossComes = comes;

  Text* bonus = W::Label(panel, "txtHeadBonus", {0, 470}, {200, 44}, "x2", 34, W::kAccent, true);
  hud.txtHeadBonus = bonus;
  // The animator sits on the label's own object, so the pulse scales the text itself.
  hud.animHeadBonus = bonus->gameObject()->AddComponent<Animator>(HeadBonusController());
  bonus->gameObject()->SetActive(false);
}

// A hint in the band below the ground floor, on one half of the shot area: a card with its text and
// an arrow pointing out to a pulsing touch ring round that side's corner chevron, where the thumb goes.
GameObject* TutorialHint(GameObject& panel, const char* name, float side, const char* text) {
  // The side factor mirrors the layout. On the right the hint is centred at 180, so the card is at
  // 180 - 100 = 80, the arrow at 232 and the ring at 292; on the left the same numbers are
  // negative.
  GameObject* hint = W::Rect(panel, name, {side * 180, -556}, {360, 130});
  GameObject* card = W::Rect(*hint, "Card", {side * -100, 0}, {250, 104});
  card->AddComponent<Panel>(Color(0.05f, 0.06f, 0.1f, 0.9f), 26);
  W::Label(*card, "Hint", {0, 0}, {236, 100}, text, 25, W::kText, true);
  GameObject* arrow = W::Rect(*hint, "Arrow", {side * 52, 0}, {56, 56});
  arrow->AddComponent<Image>(SpriteLibrary::Get("arrow"), W::kAccent);
  arrow->transform().localRotation = side > 0 ? 0.0f : 180.0f;
  arrow->AddComponent<PulseScale>(0.2f, 0.8f);
  GameObject* ring = W::Rect(*hint, "Touch", {side * 112, 0}, {112, 112});
  ring->AddComponent<Image>(SpriteLibrary::Get("ring"), Color(0.95f, 0.72f, 0.29f, 0.95f));
  ring->AddComponent<PulseScale>(0.22f, 0.8f);
  hint->SetActive(false);
  return hint;
}

void BuildTutorialHints(GameObject& panel, TutorialMenu* tutorial) {
  GameObject* right = TutorialHint(panel, "TutorialRight", +1, "HOLD TO AIM\nLET GO TO FIRE");
  GameObject* left = TutorialHint(panel, "TutorialLeft", -1, "THEY COME\nFROM HERE TOO");
  // Without a tutorial menu the hints are still built, but nobody is given them and they stay
  // switched off.
  if (tutorial) {
    tutorial->objRight = right;
    tutorial->objLeft = left;
  }
}

// Starts fully transparent, so nothing is covered until an animation colours it. The animator and
// the flash component share one object, and the control is given the animator to play.
void BuildOverlay(GameObject& panel, GameMenuControl& hud) {
  GameObject* overlay = W::Screen(panel, HudPanel::kOverlay);
  auto* graphic = overlay->AddComponent<Panel>(Color::clear());
  auto* animator = overlay->AddComponent<Animator>(FrontEffectorOverlay::MakeController());
  auto* flash = overlay->AddComponent<FrontEffectorOverlay>();
  flash->animator = animator;
  flash->overlay = graphic;
  hud.FrontEffector = animator;
}
}  // namespace

// Expects a live control and fills its widget fields, so it must run before anything uses them.
// The tutorial may be null. The canvas root owns the returned panel.
GameObject* HudPanel::Build(GameObject& canvasRoot, GameMenuControl& hud, TutorialMenu* tutorial) {
  GameObject* panel = W::Screen(canvasRoot, kPanel);
  // A soft band behind the top labels keeps them readable over bright walls.
  W::Fill(*panel, "TopShade", {0, 572}, {Canvas::kWidth, 136}, Color(0.03f, 0.04f, 0.08f, 0.42f));

  // Each listener copies this Ref, so none of them keeps a raw pointer to the control.
  Ref<GameMenuControl> ref(&hud);
  Button* right = ShotButton(*panel, kRightShot, +1);
  // Press and release are separate events, not one click, because holding aims and letting go
  // fires.
  right->onPress.AddListener([ref] {
    if (GameMenuControl* h = ref.get()) h->OnDown_RightShot();
  });
  right->onRelease.AddListener([ref] {
    if (GameMenuControl* h = ref.get()) h->OnUp_RightShot();
  });
  Button* left = ShotButton(*panel, kLeftShot, -1);
  left->onPress.AddListener([ref] {
    if (GameMenuControl* h = ref.get()) h->OnDown_LeftShot();
  });
  left->onRelease.AddListener([ref] {
    if (GameMenuControl* h = ref.get()) h->OnUp_LeftShot();
  });

  BuildTopLeft(*panel, hud);
  BuildPause(*panel, hud);
  BuildTopCentre(*panel, hud);
  // An empty rectangle marking where the score pop-ups made from prfGotScore appear.
  hud.GotScoreInsPos = W::Rect(*panel, "GotScoreInsPos", {0, 150}, {10, 10});
  hud.prfGotScore = GotScoreTemplate();
  BuildTutorialHints(*panel, tutorial);
  BuildOverlay(*panel, hud);
  return panel;
}
