#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"

// The callbacks that reached probes, in order, as "<probe>.<callback>".
struct Journal {
  std::vector<std::string> lines;
  void Add(std::string line) { lines.push_back(std::move(line)); }
  // Lines since the last Take.
  std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

// A component that writes each callback it gets into a journal and can run a hook on any of them.
class Probe : public Component {
 public:
  Probe(Journal& journal, std::string id) : journal_(journal), id_(std::move(id)) {}

  std::function<void()> onAwake, onEnable, onDisable, onStart, onUpdate, onLateUpdate, onFixedUpdate,
      onDestroy;
  bool logUpdates = true;  // Update, LateUpdate and FixedUpdate lines

  const std::string& id() const { return id_; }

 protected:
  void Awake() override { Note("Awake", onAwake); }
  void OnEnable() override { Note("OnEnable", onEnable); }
  void OnDisable() override { Note("OnDisable", onDisable); }
  void Start() override { Note("Start", onStart); }
  void Update() override { Note("Update", onUpdate, logUpdates); }
  void LateUpdate() override { Note("LateUpdate", onLateUpdate, logUpdates); }
  void FixedUpdate() override { Note("FixedUpdate", onFixedUpdate, logUpdates); }
  void OnDestroy() override { Note("OnDestroy", onDestroy); }

 private:
  void Note(const char* what, const std::function<void()>& hook, bool log = true) {
    if (log) journal_.Add(id_ + "." + what);
    if (hook) hook();
  }
  Journal& journal_;
  std::string id_;
};

// A plain component type for finding tests.
class Marker : public Component {
 public:
  explicit Marker(int v = 0) : value(v) {}
  int value;
};
