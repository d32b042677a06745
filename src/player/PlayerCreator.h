#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/Vector3.h"

class PlayerMain;
class Template;

// The player factory: makes the run's player from the player template and publishes it as the active
// player, through which every other part reaches it. There is one player at a time; each run gets a
// fresh one (Reset), standing at the centre of the ground floor with the camera following it.
class PlayerCreator : public Component, public SingleInstance<PlayerCreator> {
 public:
  // The player of the current run; empty once its object is destroyed.
  static inline Ref<PlayerMain> ActivePlayerMain;

  // Where every new player stands (world units).
  static constexpr Vector3 kStartPosition{0, 0.29f, 0};

  PlayerCreator() = default;
  explicit PlayerCreator(const Template* player) : prfPlayer(player) {}

  // The player template (authored); without one no player is made (an error line says so).
  const Template* prfPlayer = nullptr;

  // Copies the template at kStartPosition, makes it the active player and the camera's target.
  void CreatePlayer();
  // The PlayerMain of the given object becomes the active player (empty when it has none).
  void SetActivePlayer(GameObject* player);
  // Destroys the current player and makes a fresh one.
  void Reset();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};
