/*
 * Draws the outfits from tinted basic sprites and gives the registry one factory per outfit. A row
 * of kOutfits holds the colours, a hat kind, a detail kind and small changes of proportion.
 * BuildOutfit turns a row into a root with "body" and "head", then AddDetail and AddHat hang the
 * extras on those two. The name list and the registration walk the same table, so a new row
 * reaches both. Lower z is nearer the viewer throughout.
 */
#include "scenes/OutfitTemplates.h"
#include "scenes/SpriteParts.h"

#include <memory>

#include "platform/core/Color.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "player/Outfit.h"
#include "scenes/TemplateRegistry.h"

namespace {

// Measures shared with the player figure (world units from the player's origin, 0.29 above its feet).
constexpr float kBodyY = 0.62f;
// The torso spans 0.26 to 0.98. Its lower edge is kHipY in PlayerTemplates.cpp, where the legs
// begin, so change both together.
constexpr float kBodyHeight = 0.72f;
constexpr float kHeadY = 1.17f;
// With headDy 0 the head spans 0.95 to 1.39: it overlaps the torso by 0.03, and its top is the top
// of the player's contact area.
constexpr float kHeadSize = 0.44f;

// Each kind is drawn by its case in AddHat; a kind without a case draws nothing.
enum class Hat { None, Hair, Cap, CowboyHat, Crown, Band, Dome, Antenna, TopKnot, Toque };
enum class Detail { None, Tie, Zip, Belt, Cross, Badge, Buttons, Sash, Stripes };

// The rows fill these fields by position, so their order matters. The last three may be left out,
// but a row that sets headDy or bodyWidth has to write squareHead too.
struct OutfitLook {
  // Both the registry key and the name of the built root.
  const char* name;
  Color body;
  Color skin;
  // Also colours the tip of the antenna, not just the detail on the torso.
  Color detail;
  Color hat;
  Hat hatKind;
  Detail detailKind;
  // Changes only the head's sprite; hats are still placed by kHeadSize.
  bool squareHead = false;
  float headDy = 0;        // the head a little higher (taller collar) or lower
  float bodyWidth = 0.5f;  // broad or slim
};

// clang-format off
const OutfitLook kOutfits[] = {
  {"Outfit_Suit",      {0.17f, 0.19f, 0.24f}, {0.93f, 0.76f, 0.62f}, {0.80f, 0.15f, 0.18f}, {0.20f, 0.13f, 0.08f}, Hat::Hair,      Detail::Tie},
  {"Outfit_Hoodie",    {0.25f, 0.52f, 0.78f}, {0.86f, 0.66f, 0.52f}, {0.92f, 0.92f, 0.95f}, {0.19f, 0.42f, 0.65f}, Hat::Band,      Detail::Zip},
  {"Outfit_Cowboy",    {0.62f, 0.42f, 0.24f}, {0.90f, 0.70f, 0.55f}, {0.35f, 0.22f, 0.12f}, {0.45f, 0.30f, 0.16f}, Hat::CowboyHat, Detail::Belt},
  {"Outfit_Biker",     {0.12f, 0.12f, 0.13f}, {0.93f, 0.74f, 0.60f}, {0.75f, 0.75f, 0.78f}, {0.55f, 0.35f, 0.20f}, Hat::Hair,      Detail::Zip, false, 0.01f, 0.54f},
  {"Outfit_Medic",     {0.93f, 0.94f, 0.96f}, {0.80f, 0.60f, 0.45f}, {0.85f, 0.15f, 0.15f}, {0.93f, 0.94f, 0.96f}, Hat::Cap,       Detail::Cross},
  {"Outfit_Chef",      {0.96f, 0.96f, 0.94f}, {0.95f, 0.78f, 0.65f}, {0.30f, 0.30f, 0.35f}, {0.98f, 0.98f, 0.98f}, Hat::Toque,     Detail::Buttons},
  {"Outfit_Soldier",   {0.33f, 0.40f, 0.25f}, {0.82f, 0.62f, 0.48f}, {0.22f, 0.27f, 0.16f}, {0.28f, 0.34f, 0.21f}, Hat::Cap,       Detail::Belt, false, 0, 0.54f},
  {"Outfit_Police",    {0.16f, 0.24f, 0.45f}, {0.93f, 0.75f, 0.62f}, {0.95f, 0.80f, 0.25f}, {0.12f, 0.18f, 0.35f}, Hat::Cap,       Detail::Badge},
  {"Outfit_Ninja",     {0.10f, 0.10f, 0.12f}, {0.10f, 0.10f, 0.12f}, {0.75f, 0.12f, 0.14f}, {0.75f, 0.12f, 0.14f}, Hat::Band,      Detail::Sash, false, -0.01f, 0.46f},
  {"Outfit_Pirate",    {0.55f, 0.12f, 0.14f}, {0.88f, 0.68f, 0.52f}, {0.95f, 0.85f, 0.40f}, {0.12f, 0.12f, 0.14f}, Hat::Band,      Detail::Sash},
  {"Outfit_Astronaut", {0.88f, 0.89f, 0.92f}, {0.95f, 0.80f, 0.68f}, {0.25f, 0.45f, 0.85f}, {0.70f, 0.72f, 0.78f}, Hat::Dome,      Detail::Badge, false, 0.03f, 0.56f},
  {"Outfit_Robot",     {0.55f, 0.58f, 0.64f}, {0.68f, 0.71f, 0.77f}, {0.20f, 0.85f, 0.90f}, {0.40f, 0.42f, 0.48f}, Hat::Antenna,   Detail::Buttons, true, 0.02f, 0.54f},
  {"Outfit_Zombie",    {0.38f, 0.30f, 0.40f}, {0.55f, 0.72f, 0.48f}, {0.25f, 0.20f, 0.28f}, {0.25f, 0.22f, 0.18f}, Hat::Hair,      Detail::Stripes, false, -0.03f},
  {"Outfit_King",      {0.52f, 0.14f, 0.45f}, {0.94f, 0.77f, 0.63f}, {0.98f, 0.85f, 0.30f}, {0.98f, 0.82f, 0.22f}, Hat::Crown,     Detail::Buttons},
  {"Outfit_Clown",     {0.95f, 0.75f, 0.15f}, {0.98f, 0.95f, 0.92f}, {0.85f, 0.18f, 0.25f}, {0.90f, 0.30f, 0.20f}, Hat::Hair,      Detail::Buttons},
  {"Outfit_Samurai",   {0.62f, 0.16f, 0.16f}, {0.92f, 0.74f, 0.58f}, {0.15f, 0.15f, 0.17f}, {0.10f, 0.10f, 0.12f}, Hat::TopKnot,   Detail::Stripes, false, 0, 0.54f},
  {"Outfit_Alien",     {0.30f, 0.22f, 0.55f}, {0.55f, 0.88f, 0.55f}, {0.85f, 0.95f, 0.40f}, {0.45f, 0.80f, 0.45f}, Hat::Antenna,   Detail::Badge, false, 0.04f, 0.44f},
  {"Outfit_Golden",    {0.92f, 0.74f, 0.22f}, {0.95f, 0.80f, 0.40f}, {1.00f, 0.95f, 0.65f}, {0.85f, 0.65f, 0.15f}, Hat::Crown,     Detail::Tie, false, 0.02f},
};
// clang-format on

using sprite_parts::AddPart;

// Scales the colour channels and keeps alpha, so a shaded part is as opaque as its base: 0.45 red
// becomes 0.225 with k 0.5.
Color Darker(Color c, float k = 0.75f) {
  return {c.r * k, c.g * k, c.b * k, c.a};
}

// Details in front of the torso; positions from the torso's centre. The figure faces +x.
void AddDetail(GameObject& body, const OutfitLook& o) {
  // Only the pocket, belt and stripes follow the torso's width; the other details have fixed sizes
  // that have to fit the slimmest torso, 0.44.
  const float w = o.bodyWidth;
  // Parts that overlap another detail use z * 2 to stay in front of it, such as the tie over the
  // collar and the buckle over the belt.
  constexpr float z = -0.001f;
  switch (o.detailKind) {
    case Detail::None:
      break;
    case Detail::Tie:
      AddPart(body, "collar", "triangle", Color::white(), {0.16f, 0.1f}, {0.05f, 0.31f, z}, {0.5f, 1});
      AddPart(body, "tie", "diamond", o.detail, {0.09f, 0.34f}, {0.05f, 0.12f, z * 2});
      break;
    case Detail::Zip:
      AddPart(body, "zip", "square", o.detail, {0.025f, kBodyHeight * 0.9f}, {0.06f, 0, z});
      AddPart(body, "pocket", "rounded", Darker(o.body), {w * 0.55f, 0.14f}, {0.02f, -0.2f, z});
      break;
    case Detail::Belt:
      AddPart(body, "belt", "square", o.detail, {w, 0.07f}, {0, -0.28f, z});
      AddPart(body, "buckle", "rounded", Color{0.9f, 0.8f, 0.35f}, {0.07f, 0.06f}, {0.08f, -0.28f, z * 2});
      break;
    case Detail::Cross:
      AddPart(body, "cross_v", "square", o.detail, {0.05f, 0.16f}, {0.06f, 0.12f, z});
      AddPart(body, "cross_h", "square", o.detail, {0.16f, 0.05f}, {0.06f, 0.12f, z});
      break;
    case Detail::Badge:
      AddPart(body, "badge", "star", o.detail, {0.13f, 0.13f}, {0.09f, 0.14f, z});
      break;
    case Detail::Buttons:
      // Heights 0.2, 0.03 and -0.14 from the torso's centre. The three share one name, so a search
      // by name can't tell them apart.
      for (int i = 0; i < 3; ++i)
        AddPart(body, "button", "circle", o.detail, {0.05f, 0.05f}, {0.07f, 0.2f - 0.17f * float(i), z});
      break;
    case Detail::Sash:
      // Longer than the torso is high because it is tilted: at 35 degrees its 0.756 reaches about
      // 0.33 above and below the centre, within the torso's 0.36.
      AddPart(body, "sash", "square", o.detail, {0.08f, kBodyHeight * 1.05f}, {0, 0, z})
          ->gameObject()
          ->transform()
          .localRotation = 35;
      break;
    case Detail::Stripes:
      for (int i = 0; i < 3; ++i)
        AddPart(body, "stripe", "square", o.detail, {w * 0.9f, 0.05f}, {0, 0.18f - 0.17f * float(i), z});
      break;
  }
}

// Hair or hat on the head; positions from the head's centre.
void AddHat(GameObject& head, const OutfitLook& o) {
  // Nearer than the eye at -0.001, so a hat part that overlaps the eye covers it.
  constexpr float z = -0.002f;
  const float r = kHeadSize / 2;
  switch (o.hatKind) {
    case Hat::None:
      break;
    case Hat::Hair:
      // Spans about 0.01 to 0.25 above the head's centre: it rises just past the top at 0.22 and
      // stays above the eye's centre. The shift of -0.03 moves it towards the back.
      AddPart(head, "hair", "circle", o.hat, {kHeadSize * 0.95f, kHeadSize * 0.55f}, {-0.03f, r * 0.6f, z});
      break;
    case Hat::Cap:
      AddPart(head, "cap", "rounded", o.hat, {kHeadSize * 0.98f, 0.14f}, {-0.01f, r * 0.75f, z});
      // Reaches from 0.11 to 0.29 forward, past the head's edge at 0.22, so the cap shows the
      // facing too.
      AddPart(head, "visor", "rounded", Darker(o.hat), {0.18f, 0.05f}, {0.2f, r * 0.5f, z});
      break;
    case Hat::CowboyHat:
      AddPart(head, "brim", "rounded", o.hat, {0.66f, 0.06f}, {0, r * 0.65f, z});
      // Its centre is half its height above the brim's centre, so its lower edge stays on the brim
      // if either is moved with r.
      AddPart(head, "crown", "rounded", o.hat, {0.34f, 0.2f}, {0, r * 0.65f + 0.1f, z});
      AddPart(head, "band", "square", Darker(o.hat, 0.5f), {0.34f, 0.04f}, {0, r * 0.65f + 0.04f, z * 2});
      break;
    case Hat::Crown:
      AddPart(head, "crown", "star", o.hat, {0.3f, 0.2f}, {0, r + 0.07f, z});
      AddPart(head, "rim", "square", o.hat, {0.3f, 0.06f}, {0, r, z});
      break;
    case Hat::Band:
      AddPart(head, "band", "square", o.hat, {kHeadSize, 0.08f}, {0, r * 0.35f, z});
      AddPart(head, "knot", "triangle", o.hat, {0.12f, 0.1f}, {-r - 0.02f, r * 0.3f, z})
          ->gameObject()
          ->transform()
          .localRotation = 90;
      break;
    case Hat::Dome:
      // Encloses the whole head and lies in front of the eye, so alpha has to stay below 1 for the
      // face to show through.
      AddPart(head, "dome", "circle", Color{o.hat.r, o.hat.g, o.hat.b, 0.55f},
              {kHeadSize * 1.25f, kHeadSize * 1.25f}, {0, 0.02f, z});
      break;
    case Hat::Antenna:
      // The positive z puts the rod behind the head, which hides its lower end: it starts at 0.20,
      // under the top at 0.22.
      AddPart(head, "antenna", "square", o.hat, {0.025f, 0.16f}, {0, r + 0.06f, 0.001f});
      AddPart(head, "tip", "circle", o.detail, {0.07f, 0.07f}, {0, r + 0.15f, z});
      break;
    case Hat::Toque:
      AddPart(head, "band", "rounded", o.hat, {0.36f, 0.1f}, {0, r * 0.8f, z});
      AddPart(head, "puff", "circle", o.hat, {0.42f, 0.3f}, {0, r * 0.8f + 0.16f, z});
      break;
    case Hat::TopKnot:
      AddPart(head, "hair", "circle", o.hat, {kHeadSize * 0.95f, kHeadSize * 0.5f}, {-0.03f, r * 0.65f, z});
      AddPart(head, "knot", "circle", o.hat, {0.12f, 0.12f}, {-0.04f, r + 0.05f, z});
      break;
  }
}

// The caller owns the finished tree. AddPart returns the sprite drawer, and its gameObject() is
// the parent for the next parts.
std::unique_ptr<GameObject> BuildOutfit(const OutfitLook& o) {
  auto root = std::make_unique<GameObject>(o.name);
  root->AddComponent<Outfit>();
  SpriteRenderer* body =
      AddPart(*root, "body", "rounded", o.body, {o.bodyWidth, kBodyHeight}, {0, kBodyY, 0.01f});
  AddDetail(*body->gameObject(), o);
  // A child of the root and not of the torso, so nothing done to "body" moves it.
  SpriteRenderer* head = AddPart(*root, "head", o.squareHead ? "rounded" : "circle", o.skin,
                                 {kHeadSize, kHeadSize}, {0, kHeadY + o.headDy, 0});
  // An eye on the facing side makes the facing readable from afar.
  const Color eye =
      o.skin.r + o.skin.g + o.skin.b < 0.6f ? Color{0.95f, 0.95f, 0.95f} : Color{0.12f, 0.1f, 0.1f};
  // The skin's channels are summed to choose the eye colour. Outfit_Ninja adds up to 0.32, below
  // 0.6, and gets the light eye; the other rows are all above 1.7 and get the dark one.
  AddPart(*head->gameObject(), "eye", "circle", eye, {0.065f, 0.075f}, {0.11f, -0.01f, -0.001f});
  AddHat(*head->gameObject(), o);
  return root;
}

}  // namespace

std::vector<std::string> OutfitTemplateNames::Outfits() {
  std::vector<std::string> names;
  for (const OutfitLook& o : kOutfits) names.emplace_back(o.name);
  return names;
}

// Each factory keeps a reference to its row, valid for the whole run because kOutfits is static.
// Looping over copies instead would leave the factories with dangling references.
void RegisterOutfitTemplates(TemplateRegistry& registry) {
  for (const OutfitLook& o : kOutfits) registry.Register(o.name, [&o] { return BuildOutfit(o); });
}
