/*
 * Makes the modal dialog and the store review in the object's scene on waking, then forwards
 * requests to them.
 */
#include "services/NativeDialogs.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/services/ModalDialog.h"
#include "platform/services/StoreReview.h"

void NativeDialogs::Awake() {
  RegisterInstance();
  // Without a scene both refs stay empty, and ShowDialog and GiveRate do nothing.
  if (Scene* scene = gameObject()->scene()) {
    dialog_ = ModalDialog::Create(*scene);
    review_ = StoreReview::Create(*scene);
  }
}

void NativeDialogs::OnDestroy() {
  ClearInstance();
}

void NativeDialogs::ShowDialog(const std::string& title, const std::string& body, const std::string& button) {
  if (ModalDialog* d = dialog_.get()) d->Show(title, body, button);
}

void NativeDialogs::GiveRate() {
  if (StoreReview* r = review_.get()) r->RequestReview();
}
