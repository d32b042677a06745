/*
 * Simulates a rewarded-video service with timers that Update counts down. Initialize, Load and the
 * shows that play no video put a closure in pending_, and Update runs it once its time is up. A
 * played video instead keeps its callback in videoDone_ and its time in videoLeft_, and ends
 * through EndVideo, either from Update or from the close button. The order to follow is
 * Initialize, Load, Show, each after the one before has answered: Load fails unless initialized_
 * is set, and Show fails unless ready_ is set.
 */
#include "platform/services/RewardedAdService.h"

#include <cmath>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/record/SessionEvents.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/services/WindowVisibility.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElement.h"

namespace {
constexpr Color kScreen{0.02f, 0.02f, 0.03f, 1};
constexpr Color kFilm{0.1f, 0.12f, 0.2f, 1};
constexpr Color kTrack{1, 1, 1, 0.14f};
constexpr Color kRing{0.98f, 0.78f, 0.29f, 1};
constexpr Color kWhite{0.95f, 0.96f, 0.98f, 1};
constexpr Color kGrey{0.62f, 0.65f, 0.72f, 1};

Text* AddText(GameObject& parent, const char* name, Vector2 at, Vector2 size, std::string text,
              float fontSize, Color color, bool bold) {
  Text* t =
      UIElement::CreateChild(parent, name, at, size)->AddComponent<Text>(std::move(text), fontSize, color);
  t->bold = bold;
  return t;
}

Image* AddDisc(GameObject& parent, const char* name, Vector2 at, float diameter, const char* sprite,
               Color c) {
  return UIElement::CreateChild(parent, name, at, {diameter, diameter})
      ->AddComponent<Image>(SpriteLibrary::Get(sprite), c);
}
}  // namespace

// Matches the whole text, case included; `out` is left untouched when nothing matches.
bool RewardedAdService::ParseBehaviour(std::string_view text, Behaviour& out) {
  static constexpr std::pair<std::string_view, Behaviour> kNames[] = {
      {"normal", Behaviour::Normal},      {"instant", Behaviour::Instant}, {"fail-init", Behaviour::FailInit},
      {"fail-load", Behaviour::FailLoad}, {"skip", Behaviour::Skip},       {"fail", Behaviour::Fail},
  };
  for (const auto& [name, behaviour] : kNames)
    if (text == name) {
      out = behaviour;
      return true;
    }
  return false;
}

const char* RewardedAdService::ResultName(ShowResult result) {
  switch (result) {
    case ShowResult::Failed:
      return "Failed";
    case ShowResult::Skipped:
      return "Skipped";
    case ShowResult::Finished:
      return "Finished";
  }
  // Reached only by a value outside the enumerators, which is reported as a failure.
  return "Failed";
}

RewardedAdService* RewardedAdService::Create(Scene& scene, Behaviour behaviour) {
  GameObject* root = scene.CreateObject(kRoot);
  root->AddComponent<UIElement>(Vector2(Canvas::kWidth, Canvas::kHeight));
  root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
  auto* service = root->AddComponent<RewardedAdService>();
  service->behaviour_ = behaviour;

  GameObject* panel = UIElement::CreateChild(*root, kPanel, {0, 0}, {Canvas::kWidth, Canvas::kHeight});
  panel->AddComponent<Panel>(kScreen)->raycastTarget = true;
  // The "film": a dark-blue frame where the advert would play, with the countdown ring in it.
  GameObject* film = UIElement::CreateChild(*panel, "Film", {0, 60}, {Canvas::kWidth, 760});
  film->AddComponent<Panel>(kFilm);
  AddText(*film, "Sponsor", {0, 300}, {640, 50}, "SPONSORED VIDEO", 30, kGrey, true);
  AddDisc(*film, "Track", {0, 0}, 300, "ring", kTrack);
  // The same sprite at the same place and size as the track, so the filled part covers the faint
  // ring exactly as it grows from the top.
  Image* ring = AddDisc(*film, "Progress", {0, 0}, 300, "ring", kRing);
  ring->type = Image::Type::Filled;
  ring->fillMethod = Image::FillMethod::Radial360;
  ring->fillOrigin = Image::FillOrigin::Top;
  service->progress_ = ring;
  service->countdown_ = AddText(*film, "txtCountdown", {0, 0}, {240, 140}, "5", 120, kWhite, true);
  AddText(*film, "Caption", {0, -260}, {640, 50}, "Watch to the end for your reward", 30, kWhite, false);
  AddText(*panel, "Hint", {0, -460}, {640, 40}, "Closing early skips the reward", 26, kGrey, false);

  GameObject* close = UIElement::CreateChild(*panel, kCloseButton, {300, 580}, {96, 96});
  close->AddComponent<Image>(SpriteLibrary::Get("circle"), Color(1, 1, 1, 0.16f));
  Ref<RewardedAdService> self(service);
  // The listener goes through a Ref and tests it, so a click does nothing once the Ref gives null.
  close->AddComponent<Button>()->onClick.AddListener([self] {
    if (RewardedAdService* s = self.get()) s->OnClick_Close();
  });
  AddText(*close, "Caption", {0, 2}, {96, 96}, "\xC3\x97", 64, kWhite, true);  // U+00D7 multiplication sign
  service->panel_ = panel;
  panel->SetActive(false);
  return service;
}

// Instant shortens the wait to zero but still queues, so the answer comes from Update and not from
// inside the caller. The delay is fixed here; a later SetBehaviour does not change it.
void RewardedAdService::Later(float seconds, std::function<void()> answer) {
  if (behaviour_ == Behaviour::Instant) seconds = 0;
  pending_.push_back({seconds, std::move(answer)});
}

void RewardedAdService::Initialize(Done done) {
  Later(kAnswerSeconds, [this, done = std::move(done)] {
    // The behaviour is read when the answer runs, not when Initialize was called, so SetBehaviour
    // can still change the outcome in between.
    if (behaviour_ == Behaviour::FailInit) {
      // The error lives only for the duration of the callback; a receiver that needs it later must
      // copy it.
      const Error e{"initialisation refused",
                    "Stand-in ad service: initialisation refused (--ads fail-init)"};
      SessionEvents::ServiceAnswer("ads", "initialize failed");
      if (done) done(&e);
      return;
    }
    initialized_ = true;
    SessionEvents::ServiceAnswer("ads", "initialize ok");
    if (done) done(nullptr);
  });
}

void RewardedAdService::Load(Done done) {
  Later(kAnswerSeconds, [this, done = std::move(done)] {
    const Error notReady{"not initialised", "Stand-in ad service: load before a successful initialisation"};
    const Error refused{"no fill", "Stand-in ad service: no video to load (--ads fail-load)"};
    // A missing initialisation is reported ahead of a refused load. A failed load leaves ready_
    // alone, so a video loaded earlier can still be shown.
    const Error* e = !initialized_ ? &notReady : behaviour_ == Behaviour::FailLoad ? &refused : nullptr;
    // Set before the callback runs, so the callback may call Show straight away.
    if (!e) ready_ = true;
    SessionEvents::ServiceAnswer("ads", e ? "load failed" : "load ok");
    if (done) done(e);
  });
}

void RewardedAdService::Show(std::function<void(ShowResult)> done) {
  // A load may finish while a video plays, so ready_ alone is not enough. This refusal does not
  // use up the loaded video.
  if (!ready_ || isShowingVideo()) {
    pending_.push_back({0, [done = std::move(done)] {
                          SessionEvents::ServiceAnswer("ads", "show Failed");
                          if (done) done(ShowResult::Failed);
                        }});
    return;
  }
  // The loaded video is spent here, whatever the result turns out to be, including Failed and
  // Skipped.
  ready_ = false;
  if (behaviour_ != Behaviour::Normal) {
    // The result is chosen now and captured, so unlike Initialize and Load a later SetBehaviour
    // does not alter it. FailInit and FailLoad fall through to Finished, as they concern only the
    // earlier stages.
    const ShowResult r = behaviour_ == Behaviour::Skip   ? ShowResult::Skipped
                         : behaviour_ == Behaviour::Fail ? ShowResult::Failed
                                                         : ShowResult::Finished;
    pending_.push_back({0, [done = std::move(done), r] {
                          SessionEvents::ServiceAnswer("ads", std::string("show ") + ResultName(r));
                          if (done) done(r);
                        }});
    return;
  }
  videoDone_ = std::move(done);
  videoLeft_ = kVideoSeconds;
  if (GameObject* p = panel_.get()) p->SetActive(true);
  ShowCountdown();
}

void RewardedAdService::OnClick_Close() {
  if (isShowingVideo()) EndVideo(ShowResult::Skipped);
}

bool RewardedAdService::isShowingVideo() const {
  // The stored callback doubles as the flag that a video is running.
  return static_cast<bool>(videoDone_);
}

int RewardedAdService::secondsLeft() const {
  // The small subtraction keeps rounding noise from showing a second too many: 4.00005 left
  // becomes 3.99995 and shows 4, where a plain ceil would show 5.
  return isShowingVideo() ? static_cast<int>(std::ceil(videoLeft_ - 1e-4f)) : 0;
}

void RewardedAdService::EndVideo(ShowResult result) {
  // The state is cleared and the panel hidden before the callback runs, so the callback sees no
  // video showing and may call Load or Show again.
  std::function<void(ShowResult)> done = std::move(videoDone_);
  // A moved-from std::function has an unspecified value, and isShowingVideo tests this one, so it
  // is emptied explicitly.
  videoDone_ = nullptr;
  videoLeft_ = 0;
  if (GameObject* p = panel_.get()) p->SetActive(false);
  SessionEvents::ServiceAnswer("ads", std::string("show ") + ResultName(result));
  if (done) done(result);
}

void RewardedAdService::ShowCountdown() {
  if (Text* t = countdown_.get()) t->text = std::to_string(secondsLeft());
  // The ring fills as time runs out: with 4 of 5 seconds left it is at 1 - 4/5 = 0.2.
  if (Image* ring = progress_.get()) ring->SetFillAmount(1 - videoLeft_ / kVideoSeconds);
}

void RewardedAdService::Update() {
  const float dt = Time::unscaledDeltaTime;
  // A real video pauses while the window is minimised or hidden; so does this one.
  if (isShowingVideo() && WindowVisibility::shown()) {
    videoLeft_ -= dt;
    if (videoLeft_ <= Time::dueTolerance)
      EndVideo(ShowResult::Finished);
    else
      ShowCountdown();
  }
  // Answers due now run after the list is taken: an answer may ask for more.
  std::vector<Pending> due;
  // Pending answers count down even while the window is hidden; only the video waits. Erasing in
  // place keeps the order, so answers due in the same frame run in the order they were asked for.
  for (auto it = pending_.begin(); it != pending_.end();) {
    it->secondsLeft -= dt;
    if (it->secondsLeft <= Time::dueTolerance) {
      due.push_back(std::move(*it));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  for (Pending& p : due) p.answer();
}
