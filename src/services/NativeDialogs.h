#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SingleInstance.h"

class ModalDialog;
class StoreReview;

// The game's front of the platform's native dialogs: the only messages the player is ever shown
// (the rewarded video not being ready, the games service's sign-out, a store that cannot save). Single
// instance, on the managers' object; it makes the platform's dialog when created.
class NativeDialogs : public Component, public SingleInstance<NativeDialogs> {
 public:
  // A dialog with the title (may be empty), the message and one button labelled `button`; pressing
  // the button only closes it. Shown above every panel; presses beneath it are swallowed.
  void ShowDialog(const std::string& title, const std::string& body, const std::string& button);

  // Asks the store for its review request (the stand-in thanks the player in a small card).
  void GiveRate();

  // The platform dialog (null before this component is created).
  ModalDialog* dialog() const { return dialog_.get(); }
  StoreReview* review() const { return review_.get(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Ref<ModalDialog> dialog_;
  Ref<StoreReview> review_;
  bool toldCannotSave_ = false;  // the store's fault dialog was shown this run
};
