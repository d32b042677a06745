#pragma once

#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"

// The dead-list panel: the bosses of the current act. For now it counts the calls it gets.
class DeadListMenu : public Component, public SingleInstance<DeadListMenu> {
 public:
  // An act's sixth level was won: the panel replaces the end panel and offers the act's reward.
  void ListFinished();
  // Shows the act of the stored last level. Virtual so that a test can watch the end-of-run reset.
  virtual void Refresh();

  int listFinishedCount() const { return listFinishedCount_; }
  int refreshCount() const { return refreshCount_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  int listFinishedCount_ = 0;
  int refreshCount_ = 0;
};
