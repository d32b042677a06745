#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "enemies/EnemyBossMissile.h"
#include "gameflow/PointController.h"
#include "levels/MainLevelManager.h"
#include "menus/DailyRewardController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/LocalClock.h"
#include "platform/services/ModalDialog.h"
#include "platform/services/RewardedAdService.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PageView.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElement.h"
#include "scenes/DailyRewardPanel.h"
#include "scenes/DeadListPanel.h"
#include "scenes/HudPanel.h"
#include "scenes/MarketPanels.h"
#include "scenes/MenuPanels.h"
#include "scenes/SettingsPanel.h"
#include "support/EnemyFloor.h"
#include "support/LaunchedGame.h"

// Every text a player sees on the game's panels, over the levels they lie on, stands out from what is
// really drawn behind it: the frame is drawn through the game scene with the panel's texts left out, and
// each text's colour is held against the median of the pixels in the box its glyphs fill (WCAG 2 contrast,
// at least 4.5:1). With FLOORSHOT_CONTRAST_SHOTS naming a directory, each frame checked is saved there.

namespace {

constexpr double kLeast = 4.5;

double Linear(double channel) {
  return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}
double Luminance(double r, double g, double b) {
  return 0.2126 * Linear(r) + 0.7152 * Linear(g) + 0.0722 * Linear(b);
}
double Contrast(double l1, double l2) {
  return (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05);
}

struct Rgb {
  double r = 0, g = 0, b = 0;
  double luminance() const { return Luminance(r, g, b); }
};
Rgb FromArgb(uint32_t p) {
  return {((p >> 16) & 0xff) / 255.0, ((p >> 8) & 0xff) / 255.0, (p & 0xff) / 255.0};
}

// A text as the canvas draws it: its matrix to output pixels and the clip of the page views above it.
struct Placed {
  Text* text;
  Affine2 toScreen;
  float x0, y0, x1, y1;  // where drawing may land
};

bool Below(const GameObject* object, const GameObject& root) {
  for (; object; object = object->parent())
    if (object == &root) return true;
  return false;
}

// The walk of Canvas::Draw: shown objects in tree order, page views clipping their content.
void Collect(const GameObject& object, const Affine2& toScreen, bool isRoot, float x0, float y0, float x1,
             float y1, const GameObject& panel, std::vector<Placed>& out) {
  if (!object.activeSelf()) return;
  if (!isRoot && object.GetComponent<Canvas>()) return;  // drawn on its own
  if (Text* text = object.GetComponent<Text>(); text && text->enabled() && Below(&object, panel))
    out.push_back({text, toScreen, x0, y0, x1, y1});
  const PageView* view = object.GetComponent<PageView>();
  const UIElement* e = object.GetComponent<UIElement>();
  if (view && view->clipContent && e) {
    const Vector2 a = toScreen.Apply({e->left(), e->top()}), b = toScreen.Apply({e->right(), e->bottom()});
    x0 = std::max(x0, std::min(a.x, b.x));
    x1 = std::min(x1, std::max(a.x, b.x));
    y0 = std::max(y0, std::min(a.y, b.y));
    y1 = std::min(y1, std::max(a.y, b.y));
  }
  for (const auto& child : object.children()) {
    const Transform& t = child->transform();
    Collect(*child, toScreen * Affine2::TRS(t.localPosition.xy(), t.localRotation, t.localScale.xy()), false,
            x0, y0, x1, y1, panel, out);
  }
}

std::string PathOf(const GameObject& object, const GameObject& panel) {
  std::string path = object.name;
  for (const GameObject* p = object.parent(); p && p != &panel; p = p->parent()) path = p->name + "/" + path;
  return panel.name + "/" + path;
}

// The texts of `panelName` (and everything below it) that fall under 4.5:1 on the frame as it stands.
std::vector<std::string> LowContrastTexts(TestScene& t, Graphics& graphics, const std::string& where,
                                          const char* panelName) {
  const int kWidth = graphics.outputSize().w, kHeight = graphics.outputSize().h;
  std::vector<std::string> failures;
  GameObject* panel = t.Find(panelName);
  if (!panel || !panel->activeInHierarchy()) return {where + ": " + panelName + " is not shown"};
  std::vector<Placed> texts;
  for (Canvas* canvas : Canvas::InDrawOrder(t.scene()))
    Collect(*canvas->gameObject(), Canvas::CanvasToWindowMatrix(kWidth, kHeight), true, 0, 0, float(kWidth),
            float(kHeight), *panel, texts);
  // The frame as it is, and without the panel's texts: what lies behind them.
  RenderSystem& render = t->System<RenderSystem>();
  auto draw = [&] {
    render.Render(graphics);
    return graphics.ReadFrame();
  };
  const std::vector<uint32_t> shown = draw();
  if (const char* dir = std::getenv("FLOORSHOT_CONTRAST_SHOTS"))
    graphics.SavePNG(std::string(dir) + "/" + where + ".png");
  std::vector<Color> colors;
  for (const Placed& p : texts) colors.push_back(p.text->color);
  auto showAll = [&](bool on) {
    for (size_t i = 0; i < texts.size(); ++i) texts[i].text->color.a = on ? colors[i].a : 0;
  };
  showAll(false);
  const std::vector<uint32_t> frame = draw();
  showAll(true);
  if (frame.size() != size_t(kWidth) * kHeight || shown.size() != frame.size())
    return {where + ": the frame could not be read"};

  // Where each text would be drawn (whole pixels, inside the screen and its page views).
  struct Area {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    bool Overlaps(const Area& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  };
  std::vector<Area> areas(texts.size());
  for (size_t i = 0; i < texts.size(); ++i) {
    Text::Box box;
    const Placed& p = texts[i];
    if (p.text->DrawColor().a <= 0 || !p.text->DrawnBox(graphics, p.toScreen, box)) continue;
    areas[i] = {int(std::ceil(std::max(box.left, p.x0))), int(std::ceil(std::max(box.top, p.y0))),
                int(std::floor(std::min(box.right, p.x1))), int(std::floor(std::min(box.bottom, p.y1)))};
  }
  // The pixels a text changes inside its area: against the frame without every text of the panel, or,
  // where texts overlap, without that text alone. A text under an opaque cover (a caption hidden by the
  // "need more gold" cover) changes none and is not judged; one under a translucent shade is judged by
  // the colour it really shows through it.
  auto glyphs = [&](size_t i) {
    const Area& a = areas[i];
    bool overlapped = false;
    for (size_t j = 0; j < texts.size(); ++j)
      overlapped = overlapped || (j != i && !areas[j].empty() && a.Overlaps(areas[j]));
    std::vector<uint32_t> alone;
    if (overlapped) {
      texts[i].text->color.a = 0;
      alone = draw();
      texts[i].text->color.a = colors[i].a;
    }
    const std::vector<uint32_t>& without = overlapped ? alone : frame;
    std::vector<Rgb> changed;
    if (without.size() != shown.size()) return changed;
    for (int y = a.y0; y < a.y1; ++y)
      for (int x = a.x0; x < a.x1; ++x)
        if (const size_t k = size_t(y) * kWidth + size_t(x); shown[k] != without[k])
          changed.push_back(FromArgb(shown[k]));
    return changed;
  };

  int checked = 0;
  for (size_t i = 0; i < texts.size(); ++i) {
    const Placed& p = texts[i];
    const Area& area = areas[i];
    if (area.empty()) continue;  // off the screen or outside its page view
    std::vector<Rgb> drawn = glyphs(i);
    if (drawn.empty()) continue;  // covered
    std::vector<std::pair<double, Rgb>> behind;
    for (int y = area.y0; y < area.y1; ++y)
      for (int x = area.x0; x < area.x1; ++x) {
        const Rgb c = FromArgb(frame[size_t(y) * kWidth + size_t(x)]);
        behind.emplace_back(c.luminance(), c);
      }
    auto mid = behind.begin() + std::ptrdiff_t(behind.size() / 2);
    std::nth_element(behind.begin(), mid, behind.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const Rgb back = mid->second;
    // The text's colour as shown: its glyphs' cores, the changed pixels that differ most from what is
    // behind (the 90th of a hundred, so that a stray pixel does not speak for the text; the rest are the
    // glyphs' soft edges).
    const double lb = back.luminance();
    std::sort(drawn.begin(), drawn.end(), [&](const Rgb& a, const Rgb& b) {
      return Contrast(a.luminance(), lb) < Contrast(b.luminance(), lb);
    });
    const Rgb shown = drawn[std::min(drawn.size() - 1, drawn.size() * 9 / 10)];
    const double ratio = Contrast(shown.luminance(), back.luminance());
    ++checked;
    if (ratio < kLeast) {
      char line[96];
      std::snprintf(line, sizeof line, "%.2f:1 against #%02X%02X%02X", ratio, int(std::lround(back.r * 255)),
                    int(std::lround(back.g * 255)), int(std::lround(back.b * 255)));
      failures.push_back(where + ": \"" + p.text->text + "\" (" + PathOf(*p.text->gameObject(), *panel) +
                         ") " + line);
    }
  }
  if (checked == 0) failures.push_back(where + ": no text of " + panelName + " was checked");
  return failures;
}

// The clock fixed for the test; the system clock again afterwards.
struct FixedClock {
  explicit FixedClock(DateTime at) { LocalClock::SetOverride(at); }
  ~FixedClock() { LocalClock::SetOverride(std::nullopt); }
};

struct LevelCase {
  const char* name;
  int lastLevel;  // the stored progress: the level shown behind the menus and played
  int width = 720, height = 1280;
  SafeArea safe{};  // a short screen with deep insets fits its panels in less room (CanvasLayout)
};

class TextContrast : public ::testing::TestWithParam<LevelCase> {};

// A player with some progress comes back a day after the third gift: the gift, then every panel around
// the levels, a run paused, and the run lost.
TEST_P(TextContrast, EveryTextOfEveryPanelStandsOutFromWhatIsBehindIt) {
  const LevelCase& c = GetParam();
  constexpr DateTime kNoon{2026, 12, 20, 12, 0, 0};
  FixedClock clock(kNoon);
  auto graphics = Graphics::CreateHeadless(c.width, c.height);
  ASSERT_NE(graphics, nullptr);
  GameDataDir dir("contrast");
  LaunchedGame g(dir, [&] {
    PlayerPrefs::SetInt("PREF_IS_FIRST_PLAY", 0);
    PlayerPrefs::SetInt("LAST_LEVEL", c.lastLevel);
    PlayerPrefs::SetInt(PointController::PREF_HIGHSCORE, 250);
    PlayerPrefs::SetInt(PointController::PREF_GOLD, 120);
    PlayerPrefs::SetString(std::string(DailyRewardController::LAST_DAILY_REWARD_TIME),
                           LocalClock::ToText(LocalClock::AddDays(kNoon, -1)));
    PlayerPrefs::SetInt(std::string(DailyRewardController::LAST_DAILY_REWARD_ID), 3);
  });
  g.ui().SetWindowSize(c.width, c.height);
  g.ui().SetSafeArea(c.safe);
  std::vector<std::string> failures;
  auto check = [&](const char* what, const char* panel) {
    g.t.StepSeconds(1.0f);  // entrances over
    for (std::string& f : LowContrastTexts(g.t, *graphics, std::string(c.name) + "-" + what, panel))
      failures.push_back(std::move(f));
  };
  auto click = [&](const char* button) {
    EXPECT_TRUE(g.ui().Click(button)) << button;
    g.t.StepFrames(1);
  };

  check("daily", DailyRewardPanel::kPanel);
  click(DailyRewardPanel::kClaim);
  check("main", "Menu_Main");
  click(MenuPanels::kSettings);
  check("settings", SettingsPanel::kPanel);
  click(SettingsPanel::kBack);
  click(MenuPanels::kDeadlist);
  check("deadlist", DeadListPanel::kPanel);
  click(DeadListPanel::kBack);
  click(MenuPanels::kLeaderboard);  // signs in
  check("signing-in", "SignInStatus");
  g.t.StepSeconds(3);
  click(MenuPanels::kLeaderboard);  // submits the best score, opens the board
  check("leaderboard", "LeaderboardPanel");
  click("btnLeaderboardClose");
  click(MenuPanels::kMarketGun);
  check("gun-market", "Menu_Market");
  click((std::string(MarketPanels::kGunItem) + "0").c_str());  // the pistol, equipped: its info
  check("gun-info", MarketPanels::kInfoPanel);
  click(MarketPanels::kInfoExit);
  // A video: the first press finds none ready and says so, the next plays one, its reward is shown.
  click(MarketPanels::kGunWatchVideo);
  check("no-video-dialog", ModalDialog::kPanel);
  click(ModalDialog::kButton);
  g.t.StepSeconds(2.5f);
  click(MarketPanels::kGunWatchVideo);
  check("video", RewardedAdService::kPanel);
  EXPECT_TRUE(g.t.StepUntil([&] { return g.Shown(MarketPanels::kRewarded); }, 60 * 10)) << "no reward";
  check("video-reward", MarketPanels::kRewarded);
  click(MarketPanels::kRewardedClose);
  click(MenuPanels::kMarketGunBack);
  g.t.StepSeconds(1.0f);
  click(MenuPanels::kMarketOutfit);
  check("outfit-market", "Menu_Outfit");
  click(MenuPanels::kMarketOutfitBack);
  g.t.StepSeconds(1.0f);

  click(MenuPanels::kPlay);
  check("hud", HudPanel::kPanel);
  click(HudPanel::kPause);
  check("pause", "Menu_Pause");
  click(MenuPanels::kResume);
  // Nobody shoots: the run is lost.
  EXPECT_TRUE(g.t.StepUntil([&] { return g.Shown("Menu_End"); }, 60 * 90)) << "the run never ended";
  g.t.StepSeconds(1.0f);  // the gold has counted
  check("end", "Menu_End");

  std::ostringstream list;
  for (const std::string& f : failures) list << "\n  " << f;
  EXPECT_TRUE(failures.empty()) << failures.size() << " texts under " << kLeast << ":1" << list.str();
}

INSTANTIATE_TEST_SUITE_P(
    Levels, TextContrast,
    ::testing::Values(LevelCase{"Level1", 0}, LevelCase{"Level13", 12}, LevelCase{"Level25", 24},
                      LevelCase{"Endless", 36}, LevelCase{"Level13Tall", 12, 720, 1680, {60, 0, 40, 0}},
                      LevelCase{"Level25ShortWithInsets", 24, 720, 1280, {120, 0, 80, 0}}),
    [](const ::testing::TestParamInfo<LevelCase>& info) { return std::string(info.param.name); });

// A won run's end panel (the green heading, CONTINUE with the next level, the new best) over its floor:
// the boss of a quiet first level killed by one headshot.
TEST(TextContrastWin, TheWonRunsEndPanelStandsOutFromTheFloorBehindIt) {
  auto graphics = Graphics::CreateHeadless(720, 1280);
  ASSERT_NE(graphics, nullptr);
  EnemyFloor w;
  auto* boss = w.SpawnAs<EnemyBossMissile>("BossA", -3.6f, 0.8f * 1.3f);
  ASSERT_NE(boss, nullptr);
  w.t.StepSeconds(1.5f);  // landed
  w.HitZone(*boss, HitData::eType::HEAD, 1000);
  ASSERT_TRUE(w.t.StepUntil([&] { return w.Shown("Menu_End"); }, 600));
  w.t.StepSeconds(1.0f);  // the gold has counted
  ASSERT_TRUE(w.Shown(MenuPanels::kContinue)) << "a win";
  std::ostringstream list;
  const std::vector<std::string> failures = LowContrastTexts(w.t, *graphics, "Win-end", "Menu_End");
  for (const std::string& f : failures) list << "\n  " << f;
  EXPECT_TRUE(failures.empty()) << failures.size() << " texts under " << kLeast << ":1" << list.str();
}

}  // namespace
