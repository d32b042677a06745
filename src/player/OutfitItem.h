#pragma once

class Sprite;
class Template;

// The catalogue record of one outfit. Ownership is stored under "OUTFIT_" + the template's own name +
// "IS_UNLOCKED", so the template name identifies the outfit in the saved data.
class OutfitItem {
 public:
  const Template* Prefab = nullptr;  // carries an Outfit, with "head" and "body" children
  bool isDefault = false;            // owned from the start

  // Owned: isDefault, or the stored key holds exactly 1.
  bool isUnlocked() const;
  void Unlock() const;
  // The pictures of the template's "head" and "body" (for the market); null without a template.
  Sprite* GetHeadSprite() const;
  Sprite* GetBodySprite() const;
};
