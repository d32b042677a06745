/*
 * Builds and runs an on-screen keyboard panel for typing a player name or a board address. Create
 * makes the panel and leaves it hidden; Open sets the mode, resets the text and shows it. Key
 * presses go through OnKey into typed_, and Refresh then rewrites the field and the key captions
 * from typed_, mode_ and shifted_. OK hands the text to the callback given to Open and closes the
 * panel only if that returns no objection.
 */
#include "platform/services/BoardEntry.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElement.h"

namespace {
constexpr Color kBackdrop{0.01f, 0.02f, 0.05f, 0.94f};
constexpr Color kCard{0.09f, 0.11f, 0.17f, 1};
constexpr Color kKey{0.2f, 0.24f, 0.34f, 1};
constexpr Color kField{0.03f, 0.04f, 0.08f, 1};
constexpr Color kText{0.95f, 0.96f, 0.98f, 1};
constexpr Color kMuted{0.6f, 0.64f, 0.74f, 1};
constexpr Color kGold{1.0f, 0.81f, 0.29f, 1};
constexpr Color kDark{0.07f, 0.09f, 0.14f, 1};
constexpr Color kRefused{1.0f, 0.45f, 0.4f, 1};
// Seven keys at a step of 92 span 6 * 92 + 88 = 640 units, which fits the card's width of 660.
constexpr int kColumns = 7;
// Canvas units: 88 is a finger's 44 CSS px on a 360 px wide phone (the narrowest common one).
constexpr float kKeySize = 88, kKeyStep = 92, kFirstKeyY = 180;
// Key indices run 0 to 25 for letters, 26 to 35 for digits, 36 to 39 for signs, then these two.
constexpr int kShiftKey = 40, kDeleteKey = 41;

Text* Label(GameObject& parent, const char* name, Vector2 at, Vector2 size, const std::string& text,
            float fontSize, Color color, bool bold) {
  Text* t = UIElement::CreateChild(parent, name, at, size)->AddComponent<Text>(text, fontSize, color);
  t->bold = bold;
  return t;
}

// Light keys get dark lettering: gold has red 1.0 and takes kDark, the plain key's 0.2 takes
// kText. Refresh finds the caption by its child name "Caption".
Button* Key(GameObject& parent, const std::string& name, Vector2 at, Vector2 size, Color color,
            const std::string& caption, float fontSize) {
  GameObject* key = UIElement::CreateChild(parent, name, at, size);
  key->AddComponent<Panel>(color, 16);
  Label(*key, "Caption", {0, 0}, size, caption, fontSize, color.r > 0.5f ? kDark : kText, true);
  return key->AddComponent<Button>();
}
}  // namespace

std::string BoardEntry::KeyName(int index) {
  return "btnBoardKey" + std::to_string(index);
}

// Index 2 gives "c", or "C" when shifted in name mode; index 27 gives "1". Address letters stay
// lower-case, and the shift and delete keys give "".
std::string BoardEntry::KeyText(Mode mode, int index, bool shifted) {
  if (index < 26) return std::string(1, char((shifted && mode == Mode::Name ? 'A' : 'a') + index));
  if (index < 36) return std::string(1, char('0' + index - 26));
  static const char* const kName[] = {" ", "_", "-", "."};
  static const char* const kAddress[] = {".", ":", "/", "-"};
  if (index < kShiftKey) return (mode == Mode::Name ? kName : kAddress)[index - 36];
  return "";
}

BoardEntry* BoardEntry::Create(GameObject& parent) {
  GameObject* panel = UIElement::CreateChild(parent, kPanel, {0, 0}, {Canvas::kWidth, Canvas::kHeight});
  panel->AddComponent<Panel>(kBackdrop)->raycastTarget = true;
  auto* entry = panel->AddComponent<BoardEntry>();
  GameObject* card = UIElement::CreateChild(*panel, "Card", {0, 0}, {660, 1120});
  card->AddComponent<Panel>(kCard, 34)->raycastTarget = true;
  entry->title_ = Label(*card, "Title", {0, 490}, {620, 56}, "", 38, kText, true);
  entry->note_ = Label(*card, "Note", {0, 430}, {620, 60}, "", 22, kMuted, false);
  GameObject* field = UIElement::CreateChild(*card, "Field", {0, 350}, {620, 84});
  field->AddComponent<Panel>(kField, 18);
  entry->field_ = Label(*field, "Typed", {0, 0}, {600, 84}, "", 34, kGold, true);
  entry->message_ = Label(*card, "Message", {0, 270}, {620, 64}, "", 22, kRefused, false);
  // The listeners hold this handle instead of the raw pointer and do nothing once it gives null.
  Ref<BoardEntry> self(entry);
  for (int i = 0; i < kKeys; ++i) {
    // Centres the columns on the card: column 0 is at -276, column 6 at 276. Key 7 starts the
    // second row at y 180 - 92 = 88.
    const float x = (float(i % kColumns) - float(kColumns - 1) / 2) * kKeyStep;
    const float y = kFirstKeyY - float(i / kColumns) * kKeyStep;
    Key(*card, KeyName(i), {x, y}, {kKeySize, kKeySize}, kKey, "", 30)->onClick.AddListener([self, i] {
      if (BoardEntry* e = self.get()) e->OnKey(i);
    });
  }
  Key(*card, kCancelButton, {-160, -440}, {280, 88}, kKey, "CANCEL", 32)->onClick.AddListener([self] {
    if (BoardEntry* e = self.get()) e->OnClick_Cancel();
  });
  Key(*card, kOkButton, {160, -440}, {280, 88}, kGold, "OK", 32)->onClick.AddListener([self] {
    if (BoardEntry* e = self.get()) e->OnClick_Ok();
  });
  entry->panel_ = panel;
  panel->SetActive(false);
  return entry;
}

// The state is set before Refresh reads it. The current value appears only in the note; typing
// starts from an empty name or from kAddressStart.
void BoardEntry::Open(Mode mode, const std::string& now, Accept accept) {
  mode_ = mode;
  shifted_ = true;
  typed_ = mode == Mode::Address ? kAddressStart : "";
  accept_ = std::move(accept);
  if (Text* t = title_.get()) t->text = mode == Mode::Name ? "YOUR NAME ON THE BOARD" : "THE BOARD'S ADDRESS";
  if (Text* t = note_.get())
    t->text = (now.empty() ? std::string("none yet") : "now: " + now) + "\n" +
              (mode == Mode::Name ? "3 to 16 letters, digits, spaces, _ - or ."
                                  : "https://HOST[:PORT], or http:// on a LAN: http://192.168.1.20:8870");
  if (Text* t = message_.get()) t->text.clear();
  Refresh();
  if (GameObject* p = panel_.get()) p->SetActive(true);
}

void BoardEntry::OnKey(int index) {
  if (index == kDeleteKey) {
    // Each character key types one ASCII character, so removing one byte takes back one key press.
    if (!typed_.empty()) typed_.pop_back();
  } else if (index == kShiftKey) {
    // Shift stays on until tapped again; in address mode the same key resets the text instead.
    if (mode_ == Mode::Name)
      shifted_ = !shifted_;
    else
      typed_ = kAddressStart;
  } else if (typed_.size() < kMaxTyped) {
    typed_ += KeyText(mode_, index, shifted_);
  }
  Refresh();
}

void BoardEntry::OnClick_Ok() {
  // An empty string from the callback means accepted, and so does having no callback. Otherwise
  // the panel stays open with the typed text and the reason.
  const std::string why = accept_ ? accept_(typed_) : std::string();
  if (Text* t = message_.get()) t->text = why;
  if (why.empty())
    if (GameObject* p = panel_.get()) p->SetActive(false);
}

void BoardEntry::OnClick_Cancel() {
  if (GameObject* p = panel_.get()) p->SetActive(false);
}

bool BoardEntry::isShown() const {
  const GameObject* p = panel_.get();
  return p && p->activeSelf();
}

std::string BoardEntry::message() const {
  const Text* t = message_.get();
  return t ? t->text : std::string();
}

void BoardEntry::Refresh() {
  // A space at the end shows as the visible-space mark (U+2423, in DejaVu Sans Bold), so the player sees it
  // is there and does not take it for an underscore, which a name may also end with.
  std::string shown = typed_;
  // Only the copy is changed; typed_ keeps the real space, which is what accept_ receives.
  if (!shown.empty() && shown.back() == ' ') shown.replace(shown.size() - 1, 1, "\u2423");
  if (Text* t = field_.get()) t->text = shown + "|";
  GameObject* p = panel_.get();
  if (!p) return;
  Transform* card = p->transform().Find("Card");
  for (int i = 0; i < kKeys && card; ++i) {
    Transform* key = card->Find(KeyName(i));
    Transform* caption = key ? key->Find("Caption") : nullptr;
    Text* t = caption ? caption->gameObject().GetComponent<Text>() : nullptr;
    if (!t) continue;
    // The shift caption names what a tap leads to: "abc" while capitals are on.
    if (i == kDeleteKey)
      t->text = "DEL";
    else if (i == kShiftKey)
      t->text = mode_ == Mode::Address ? "CLR" : shifted_ ? "abc" : "ABC";
    else
      t->text = KeyText(mode_, i, shifted_) == " " ? "SPC" : KeyText(mode_, i, shifted_);
    t->fontSize = t->text.size() > 1 ? 22 : 30;
  }
}
