#pragma once

#include <deque>
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Scene;
class Text;

// The desktop stand-in for the phone's native dialog: a card with a title (may be empty), a message and
// one button, on a canvas of its own drawn above every other (kSortingOrder). While it is up its dim
// backdrop swallows every press beneath it. A dialog asked for while one is up waits its turn and
// shows when the one before is closed, as a phone stacks them. The button closes the dialog, then runs
// the action given with it.
class ModalDialog : public Component {
 public:
  static constexpr int kSortingOrder = 1000;
  // Object names: the button (input scripts press it), the root and the card.
  static constexpr const char* kButton = "btnDialog";
  static constexpr const char* kRoot = "NativeDialog";
  static constexpr const char* kPanel = "DialogPanel";
  // The message is wrapped at this many characters a line (the card is 560 canvas units wide).
  static constexpr int kWrapColumns = 30;

  // Makes the dialog's root object in `scene` (a canvas whose card is hidden) and returns its component.
  static ModalDialog* Create(Scene& scene);

  void Show(std::string title, std::string message, std::string button, std::function<void()> onButton = {});
  // The button: closes the shown dialog, runs its action, then shows the next one waiting (if any).
  void OnClick_Button();

  bool isShown() const;
  // Dialogs waiting behind the one shown.
  int waiting() const { return static_cast<int>(waiting_.size()); }
  // What the shown dialog says, as given (empty strings when none is shown).
  std::string title() const;
  std::string message() const;
  std::string buttonLabel() const;
  // The object shown while a dialog is up (for the game's key routing).
  GameObject* panel() const { return panel_.get(); }

  // Breaks text into lines of at most `columns` characters at spaces (a longer word keeps its line).
  static std::string Wrap(const std::string& text, int columns);

 private:
  struct Request {
    std::string title, message, button;
    std::function<void()> onButton;
  };
  void Present(const Request& request);

  Ref<GameObject> panel_;
  Ref<Text> title_, message_, caption_;
  Request shown_;
  std::deque<Request> waiting_;
};
