#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"

// First-open and first-play flags of this installation, kept in the preferences store (1 yes, 0 no).
class Statistics : public Component, public SingleInstance<Statistics> {
 public:
  static constexpr std::string_view PREF_IS_FIRST_OPEN = "PREF_IS_FIRST_OPEN";
  static constexpr std::string_view PREF_IS_FIRST_PLAY = "PREF_IS_FIRST_PLAY";

  // True until the application has quit once.
  static bool isFirstOpen();
  // True on its very first call since installation only: the first call clears the stored flag.
  static bool isFirstPlay();
  static bool int2bool(int val) { return val != 0; }

  // The application is quitting (called by the app shell): this launch no longer counts as the first.
  void OnApplicationQuit();

 protected:
  void Awake() override;
  void OnDestroy() override;
};
