/*
 * Fills and shows the prize panel, then drives it from one number, the prize's age. Show resets
 * the age, and Update adds real time to it, derives the scale from it and hides the panel at
 * kSeconds. A Show while the panel is up replaces the prize and starts over.
 */
#include "menus/MarketReveal.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElement.h"
#include "platform/ui/UIFigure.h"
#include "player/GunItem.h"
#include "services/SettingsMenu.h"

namespace {
// Ease out with a small overshoot: 0 at t = 0, 1 at t = 1, about 1.1 on the way.
float OutBack(float t) {
  constexpr float c = 1.70158f;
  const float u = t - 1;
  return 1 + (c + 1) * u * u * u + c * u * u;
}
}  // namespace

GameObject* MarketReveal::Show(const std::string& heading, const std::string& name, const GameObject* figure,
                               const GunItem* gun) {
  if (Text* t = txtHeading.get()) t->text = heading;
  if (Text* t = txtName.get()) t->text = name;
  // Closing only hides the panel, so the last picture is still there and would stay under the new
  // one.
  if (GameObject* old = picture_.get()) Destroy(old);
  picture_ = nullptr;
  if (GameObject* box = objPrize.get(); box && figure)
    picture_ = UIFigure::Build(*box, "Picture", *figure, {0, 0}, box->GetComponent<UIElement>()->size);
  if (GameObject* stats = objStats.get()) stats->SetActive(gun != nullptr);
  if (gun) statBars.Show(*gun);
  // With less motion (the stored setting) the prize stands there at full size at once.
  age_ = PlayerPrefs::GetInt(SettingsMenu::PREF_REDUCED_MOTION, 0) == 1 ? kGrowSeconds : 0;
  if (GameObject* grow = objGrow.get()) grow->transform().localScale = {growth(), growth(), 1};
  gameObject()->SetActive(true);
  return picture_.get();
}

void MarketReveal::OnClick_Close() {
  gameObject()->SetActive(false);
}

bool MarketReveal::isShowing() const {
  return gameObject()->activeSelf();
}

float MarketReveal::growth() const {
  // The age runs on to kSeconds, so without the clamp the curve would keep growing past full size.
  const float t = std::clamp(age_ / kGrowSeconds, 0.0f, 1.0f);
  // At the curve's peak, about 0.26 s in, this gives 0.2 + 0.8 * 1.1 = 1.08.
  return kStartScale + (1 - kStartScale) * OutBack(t);
}

void MarketReveal::Update() {
  age_ += Time::unscaledDeltaTime;
  const float s = growth();
  if (GameObject* grow = objGrow.get()) grow->transform().localScale = {s, s, 1};
  if (age_ >= kSeconds) OnClick_Close();
}
