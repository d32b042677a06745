/*
 * Passes dialog and review requests on to the platform objects made in Awake, and drops them
 * quietly when those do not exist. It also listens for write faults of PlayerPrefs, from Awake
 * until OnDestroy, and turns the first one into a dialog.
 */
#include "services/NativeDialogs.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/services/ModalDialog.h"
#include "platform/services/StoreReview.h"
#include "platform/storage/PlayerPrefs.h"

void NativeDialogs::Awake() {
  RegisterInstance();
  if (Scene* scene = gameObject()->scene()) {
    dialog_ = ModalDialog::Create(*scene);
    review_ = StoreReview::Create(*scene);
  }
  // A store that cannot write is told once a run: the player can free room in the folder it names.
  Ref<NativeDialogs> self(this);
  PlayerPrefs::SetOnWriteFault([self](bool faulted, const std::string& folder) {
    NativeDialogs* dialogs = self.get();
    // Reports that writing works again are ignored and do not reset the flag, so a second fault
    // stays silent.
    if (!faulted || !dialogs || dialogs->toldCannotSave_) return;
    dialogs->toldCannotSave_ = true;
    dialogs->ShowDialog("CANNOT SAVE",
                        "The game cannot write its saved data in " + (folder.empty() ? "memory" : folder) +
                            " (is the disk full?). Until it can, purchases wait; what you earn is kept while "
                            "the game runs and saved once there is room.",
                        "OK");
  });
}

void NativeDialogs::OnDestroy() {
  // The handler is held by PlayerPrefs, not by this component, so it has to be taken out here.
  PlayerPrefs::SetOnWriteFault(nullptr);
  ClearInstance();
}

void NativeDialogs::ShowDialog(const std::string& title, const std::string& body, const std::string& button) {
  if (ModalDialog* d = dialog_.get()) d->Show(title, body, button);
}

void NativeDialogs::GiveRate() {
  if (StoreReview* r = review_.get()) r->RequestReview();
}
