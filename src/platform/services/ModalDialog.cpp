/*
 * Builds a one-button dialog out of UI objects and feeds it from a first-in, first-out queue. The
 * panel's active flag decides whether a dialog counts as up: Show presents at once when it is off
 * and queues when it is on, and the text getters read shown_ only while it is on. Create makes the
 * objects that the Refs point to. A button press hides the panel, runs the action and then
 * presents at most one queued request.
 */
#include "platform/services/ModalDialog.h"

#include <sstream>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElement.h"

namespace {
constexpr Color kBackdrop{0.0f, 0.0f, 0.0f, 0.62f};
constexpr Color kCard{0.96f, 0.96f, 0.97f, 1};
constexpr Color kTitle{0.08f, 0.09f, 0.12f, 1};
constexpr Color kBody{0.25f, 0.27f, 0.32f, 1};
constexpr Color kRule{0.85f, 0.86f, 0.89f, 1};
constexpr Color kButtonText{0.1f, 0.38f, 0.76f, 1};  // 5.4:1 on the card

Text* AddText(GameObject& parent, const char* name, Vector2 at, Vector2 size, float fontSize, Color color,
              bool bold) {
  Text* text = UIElement::CreateChild(parent, name, at, size)->AddComponent<Text>("", fontSize, color);
  text->bold = bold;
  return text;
}
}  // namespace

ModalDialog* ModalDialog::Create(Scene& scene) {
  GameObject* root = scene.CreateObject(kRoot);
  root->AddComponent<UIElement>(Vector2(Canvas::kWidth, Canvas::kHeight));
  root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
  auto* dialog = root->AddComponent<ModalDialog>();

  GameObject* panel = UIElement::CreateChild(*root, kPanel, {0, 0}, {Canvas::kWidth, Canvas::kHeight});
  panel->AddComponent<Panel>(kBackdrop)->raycastTarget = true;
  GameObject* card = UIElement::CreateChild(*panel, "Card", {0, 0}, {560, 380});
  card->AddComponent<Panel>(kCard, 28)->raycastTarget = true;
  dialog->title_ = AddText(*card, "txtTitle", {0, 130}, {500, 56}, 40, kTitle, true);
  dialog->message_ = AddText(*card, "txtMessage", {0, 20}, {500, 150}, 29, kBody, false);
  UIElement::CreateChild(*card, "Rule", {0, -100}, {560, 3})->AddComponent<Panel>(kRule);
  GameObject* button = UIElement::CreateChild(*card, kButton, {0, -144}, {540, 82});
  button->AddComponent<Panel>(Color(1, 1, 1, 0.001f), 20);
  Ref<ModalDialog> self(dialog);
  button->AddComponent<Button>()->onClick.AddListener([self] {
    if (ModalDialog* d = self.get()) d->OnClick_Button();
  });
  dialog->caption_ = AddText(*button, "Caption", {0, 0}, {540, 82}, 34, kButtonText, true);
  dialog->panel_ = panel;
  // Starts hidden because isShown reads this flag: with an active panel the first Show would queue
  // its request instead of presenting it.
  panel->SetActive(false);
  return dialog;
}

void ModalDialog::Show(std::string title, std::string message, std::string button,
                       std::function<void()> onButton) {
  Request request{std::move(title), std::move(message), std::move(button), std::move(onButton)};
  if (isShown()) {
    waiting_.push_back(std::move(request));
    return;
  }
  Present(request);
}

void ModalDialog::Present(const Request& request) {
  if (Text* t = title_.get()) t->text = request.title;
  if (Text* t = message_.get()) {
    // Only the label gets the wrapped text; shown_ keeps the message as given, and message()
    // returns that.
    t->text = Wrap(request.message, kWrapColumns);
    // Without a title the message takes the title's place too.
    t->transform().localPosition.y = request.title.empty() ? 50 : 20;
  }
  if (Text* t = caption_.get()) t->text = request.button;
  shown_ = request;
  if (GameObject* p = panel_.get()) p->SetActive(true);
}

void ModalDialog::OnClick_Button() {
  if (!isShown()) return;
  // The action is moved out and the panel hidden before it runs, so a Show called from the action
  // finds no dialog up and is presented at once, ahead of requests already waiting.
  std::function<void()> action = std::move(shown_.onButton);
  shown_ = Request{};
  if (GameObject* p = panel_.get()) p->SetActive(false);
  if (action) action();
  // Checked again because the action may have opened a dialog; the queue then stays as it is until
  // that one is closed.
  if (!isShown() && !waiting_.empty()) {
    Request next = std::move(waiting_.front());
    waiting_.pop_front();
    Present(next);
  }
}

bool ModalDialog::isShown() const {
  const GameObject* p = panel_.get();
  return p && p->activeSelf();
}

std::string ModalDialog::title() const {
  return isShown() ? shown_.title : std::string();
}

std::string ModalDialog::message() const {
  return isShown() ? shown_.message : std::string();
}

std::string ModalDialog::buttonLabel() const {
  return isShown() ? shown_.button : std::string();
}

// Fills lines greedily, counting the joining space. With 10 columns "hello big world" gives "hello
// big" (5 + 1 + 3 = 9), then "world", as 9 + 1 + 5 = 15 is too long. Reading with >> splits at any
// whitespace, so line breaks and runs of spaces in the text are lost. Lengths are in bytes, so a
// multi-byte UTF-8 character counts more than once.
std::string ModalDialog::Wrap(const std::string& text, int columns) {
  std::string out, line, word;
  std::istringstream words(text);
  while (words >> word) {
    // An empty line takes a word of any length, so an overlong first word does not leave a blank
    // line above it.
    if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > columns) {
      out += line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  return out + line;
}
