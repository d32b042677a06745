#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SingleInstance.h"
#include "platform/services/RewardedAdService.h"

// The game's front of the rewarded-video ad service: 25 gold for a video watched to the end. It
// initialises the service when first active, loads a video on the first request and again after every
// showing, and grants the gold when the service reports the video Finished. Every result is logged;
// the player hears of nothing but a watch request without a ready video (a native dialog).
// Single instance, on the managers' object; it makes the service (with the behaviour of `--ads`).
class AdvertisingManager : public Component, public SingleInstance<AdvertisingManager> {
 public:
  static constexpr int kRewardGold = 25;

  // True from the start of a load until its result arrives.
  bool isLoading = false;

  // Requests a video unless one is ready or a request runs; `force` skips that test.
  void LoadRewardedAd(bool force);
  // The watch-video button: shows the ready video, or starts a load and tells the player to retry.
  void ShowRewardedAd();

  RewardedAdService* service() const { return service_.get(); }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void showRewardedAd();

  Ref<RewardedAdService> service_;
};
