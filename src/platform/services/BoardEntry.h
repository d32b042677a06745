#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Text;

// A text typed with the fingers, the mouse or a pad on keys of its own (phones show no keyboard for a
// game's canvas): the player's display name on the board, or the board's address. It opens empty (or with
// "http://" for an address) whatever is stored, so what a session's input types is the same text when the
// session is replayed. OK hands the text to the caller, who answers "" when it is taken (the panel closes)
// or why not, shown in the panel.
class BoardEntry : public Component {
 public:
  enum class Mode { Name, Address };
  using Accept = std::function<std::string(const std::string& text)>;

  static constexpr int kKeys = 42;  // 6 rows of 7
  static constexpr size_t kMaxTyped = 40;
  static constexpr const char* kPanel = "BoardEntryPanel";
  static constexpr const char* kOkButton = "btnBoardEntryOk";
  static constexpr const char* kCancelButton = "btnBoardEntryCancel";
  static constexpr const char* kAddressStart = "http://";

  // The panel under `parent` (a full-canvas UI object), hidden.
  static BoardEntry* Create(GameObject& parent);
  // Key `index`'s button name: "btnBoardKey0" ... ("btnBoardKey41").
  static std::string KeyName(int index);
  // What key `index` types in `mode` ("" for the shift, clear and delete keys).
  static std::string KeyText(Mode mode, int index, bool shifted);

  void Open(Mode mode, const std::string& now, Accept accept);
  void OnKey(int index);
  void OnClick_Ok();
  void OnClick_Cancel();
  bool isShown() const;
  GameObject* panel() const { return panel_.get(); }
  const std::string& typed() const { return typed_; }
  std::string message() const;

 private:
  void Refresh();
  Mode mode_ = Mode::Name;
  bool shifted_ = true;
  std::string typed_;
  Accept accept_;
  Ref<GameObject> panel_;
  Ref<Text> title_, note_, field_, message_;
};
