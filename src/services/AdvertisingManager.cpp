/*
 * Runs the rewarded video as a loop: load, show, grant the gold on a full watch, then load the
 * next one. Requests go through the service made in Awake, and results come back in callbacks. The
 * callbacks hold a Ref to the component and test it before use, since it may be gone when the
 * service answers. isLoading is the shared state that keeps unforced requests from piling up.
 */
#include "services/AdvertisingManager.h"

#include <string>

#include "gameflow/PointController.h"
#include "menus/VideoAdRewardMenu.h"
#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "services/NativeDialogs.h"

namespace {
constexpr std::string_view kSelf = "AdvertisingManager";

// The behaviour asked for on the command line (docs/app.md); checked there, so a bad one never gets here.
RewardedAdService::Behaviour LaunchBehaviour() {
  RewardedAdService::Behaviour behaviour = RewardedAdService::Behaviour::Normal;
  // Without an App there are no options to parse, so Normal stands.
  if (const App* app = App::instance()) RewardedAdService::ParseBehaviour(app->options().ads, behaviour);
  return behaviour;
}
}  // namespace

void AdvertisingManager::Awake() {
  RegisterInstance();
  if (Scene* scene = gameObject()->scene()) service_ = RewardedAdService::Create(*scene, LaunchBehaviour());
}

void AdvertisingManager::OnDestroy() {
  ClearInstance();
}

void AdvertisingManager::Start() {
  RewardedAdService* service = service_.get();
  if (!service) return;
  service->Initialize([](const RewardedAdService::Error* error) {
    if (error)
      Log::Info("Failed to init " + error->fullDescription);
    else
      Log::Info("Advertesment platfrom is ready to be used.");
  });
}

void AdvertisingManager::LoadRewardedAd(bool force) {
  RewardedAdService* service = service_.get();
  if (!service) return;
  if (!force && (service->IsReady() || isLoading)) return;
  Log::Info("RewardedAds loading");
  // Set before Load: if the service answered at once, setting it afterwards would leave the flag
  // stuck at true.
  isLoading = true;
  Ref<AdvertisingManager> self(this);
  service->Load([self](const RewardedAdService::Error* error) {
    if (error)
      Log::Info("Failed to load RewardedAds: " + error->message);
    else
      Log::Info("RewardedAds loaded");
    // Cleared after a failure too, so the next request can try again; nothing here retries a
    // failed load by itself.
    if (AdvertisingManager* m = self.get()) m->isLoading = false;
  });
}

void AdvertisingManager::ShowRewardedAd() {
  RewardedAdService* service = service_.get();
  if (service && service->IsReady()) {
    showRewardedAd();
    return;
  }
  // Unforced, so pressing again while a load runs shows the dialog but starts no second request.
  LoadRewardedAd(false);
  if (NativeDialogs* dialogs = NativeDialogs::Require(kSelf))
    dialogs->ShowDialog("Oups!", "Rewarded AD is not ready! Try again after 15 sec.", "Close");
}

// Uses service_ untested, so call it only once the service is known to exist and be ready, as
// ShowRewardedAd does.
void AdvertisingManager::showRewardedAd() {
  Ref<AdvertisingManager> self(this);
  service_->Show([self](RewardedAdService::ShowResult result) {
    if (result == RewardedAdService::ShowResult::Finished) {
      // Stored at once; at the top of the range the gold stays there.
      int added = 0;
      if (PointController* points = PointController::Require(kSelf))
        added = points->AddRewardGold(kRewardGold);
      // The menu gets the amount AddRewardGold returned rather than kRewardGold, and 0 when there
      // is no PointController.
      if (VideoAdRewardMenu* reward = VideoAdRewardMenu::Require(kSelf)) reward->ShowRewarded(added);
    }
    // Forced, so the next video is requested after any result, whatever IsReady and isLoading say.
    if (AdvertisingManager* m = self.get()) m->LoadRewardedAd(true);
    Log::Info(std::string("Rewarded Ads finished with result: ") + RewardedAdService::ResultName(result));
  });
}
