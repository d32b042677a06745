#pragma once

#include <string>
#include <vector>

class TemplateRegistry;

// The outfit templates ("Outfit_<Name>"). Each root carries an Outfit and has the direct children
// "body" (the torso, centred 0.62 above the outfit's origin, which is the player's origin) and "head"
// (about 1.17 above it), each with a sprite drawer; the details of an outfit (tie, hat, eye, ...) are
// children of those two. Outfits put their head a little higher or lower, so the helmet sits on each at
// its own place.
void RegisterOutfitTemplates(TemplateRegistry& registry);

struct OutfitTemplateNames {
  // Every outfit template, in catalogue order.
  static std::vector<std::string> Outfits();
};
