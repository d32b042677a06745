#pragma once

#include <string_view>
#include <typeinfo>

// The single instance of a manager class, reached through the class's static `instance`.
//
//   class EffectCreator : public Component, public SingleInstance<EffectCreator> { ... };
//   void EffectCreator::Awake() { RegisterInstance(); ... }
//   void EffectCreator::OnDestroy() { ClearInstance(); }
//
// A scene holds each manager once; nothing checks for a second one (the newest registration wins).
// Clearing only forgets this object, so a manager destroyed after a newer one took its place
// leaves the newer one registered.
//
// A caller that needs a manager reaches it with `T::Require(caller)`: the manager, or null with
// the error line "<caller>: no <T> in the scene", and the caller skips what needed it. Code that
// runs in scenes where the manager does not belong (the bot during the loading scene) reads
// `T::instance` itself and says why beside the read.
// Logs "<caller>: no <manager's class name> in the scene". In builds with FLOORSHOT_STRICT (debug and
// sanitizer builds) it then aborts while missing managers are fatal: a scene that is complete by
// construction (the game scene once built) lacking one is a programmer's mistake, not bad data.
void ReportMissingInstance(std::string_view caller, const std::type_info& manager);
// Whether a missing manager aborts strict builds (false until a complete scene says so; reset with the
// process-wide state).
void SetMissingInstanceFatal(bool fatal);
bool MissingInstanceFatal();
// Registers a manager's `instance` with ProcessState (reset to null, checked null), named by its class.
bool TrackInstance(const std::type_info& manager, void (*reset)(), bool (*isNull)());

template <typename T>
class SingleInstance {
 public:
  static inline T* instance = nullptr;

  static T* Require(std::string_view caller) {
    if (instance == nullptr) ReportMissingInstance(caller, typeid(T));
    return instance;
  }

 protected:
  // From the manager's Awake: it becomes `T::instance`.
  void RegisterInstance() {
    // On the first registration in the process: a manager never registered is null anyway.
    [[maybe_unused]] static const bool tracked = TrackInstance(
        typeid(T), [] { instance = nullptr; }, [] { return instance == nullptr; });
    instance = static_cast<T*>(this);
  }
  // From the manager's OnDestroy.
  void ClearInstance() {
    if (instance == static_cast<T*>(this)) instance = nullptr;
  }
};
