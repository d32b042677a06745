#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Outfit;

// Dresses the player in the stored outfit and wears two armour pieces over it, a helmet and a body
// armour, placed on the outfit's head and body. Each hit knocks off one piece, helmet first; a piece
// takes 0.25 s to break, and hits in that window cost nothing. Once both are gone (and their window
// has passed) the player has no armour and the next hit kills.
class PlayerOutfitController : public Component {
 public:
  // Damage of one hit on a piece (a piece holds at most this much, so one hit knocks it off), and the
  // breaking window, seconds.
  static constexpr int kHitDamage = 100;
  static constexpr float kBreakTime = 0.25f;

  // Where the outfit copy goes (authored).
  Ref<GameObject> OutfitsParent;
  // The armour pieces (authored), each with a BaseArmor (BodyArmor, HelmetArmor) and a kinematic body.
  Ref<GameObject> objBodyArmor;
  Ref<GameObject> objHelmet;
  Ref<Outfit> myOutfit;
  bool isArmorOn = false;
  bool isBreaking = false;
  int32_t armorCount = 2;

  // Puts on the stored outfit ("PREF_PLAYER_OUTFIT") and shows the armour on it. The copy worn before
  // stays (SetOutfit removes it).
  void Refresh();
  void Initialize() { Refresh(); }
  // Takes off the worn outfit, stores the new choice and dresses the player. An id outside the catalogue
  // is refused with an error line.
  void SetOutfit(int outfitId);
  // Shows or hides both armour pieces.
  void SetArmorArmor(bool state);
  void SetArmorOnOutfit(bool state) { SetArmorArmor(state); }
  // One hit on the armour; direction is +1 when the attacker is to the right of the player, else -1.
  void BreakArmors(float direction);

 protected:
  void Start() override;

 private:
  Sequence IBreak(bool endArmorState);
};
