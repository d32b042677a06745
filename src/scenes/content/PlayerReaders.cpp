
/*
 * Reads the gun and outfit catalogues from parsed JSON into content.player, then checks them
 * against the registered templates, gun sounds and sprites. Reading covers form alone: required
 * fields, types, ranges and the match between item count and market pages. The checks run
 * afterwards on the finished records, using the stored field paths for their messages. Both stages
 * rely on Fail not returning, since the lines after a failed test use the value as valid. The
 * functions at the end are thin entry points that pass content.player to the file-local ones.
 */
#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>

#include "enemies/EnemyMissile.h"
#include "platform/core/Template.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "player/BaseBullet.h"
#include "player/Gun.h"
#include "player/Outfit.h"
#include "scenes/BossRoster.h"
#include "scenes/EnemyTemplates.h"
#include "scenes/GunTemplates.h"
#include "scenes/TemplateRegistry.h"
#include "scenes/content/Content.h"
#include "scenes/content/ContentFields.h"
#include "scenes/content/ContentReaders.h"

namespace {

using namespace content_fields;

// A stream prints a limit without padding zeros, so 10 comes out as "10", where std::to_string
// would give "10.000000".
std::string Format(float v) {
  std::ostringstream text;
  text << v;
  return text.str();
}

// This overload adds limits to the two-argument ReadNumber. NaN compares false against both
// limits, so the isfinite test is what refuses it.
float ReadNumber(const json& j, const std::string& path, float min, float max) {
  if (!j.is_number()) Fail(path, "expected a number");
  const double v = j.get<double>();
  if (!std::isfinite(v) || v < min || v > max)
    Fail(path, "must be from " + Format(min) + " to " + Format(max));
  return float(v);
}

// A number written as 5.0 is a float to the JSON library and is refused. The limits are tested
// before the cast to int, so the cast cannot change an accepted value.
int ReadInt(const json& j, const std::string& path, int min, int max) {
  if (!j.is_number_integer()) Fail(path, "expected an integer");
  const auto v = IntegerValue(j, path);
  if (v < min) Fail(path, "must be at least " + std::to_string(min));
  if (v > max) Fail(path, "must be at most " + std::to_string(max));
  return int(v);
}

// Reads a row of either gun list. The flag playerGun changes one thing only, whether Icon is
// required; an optional field that is absent keeps the default of PlayerContent::Gun.
PlayerContent::Gun ReadGun(const json& j, const std::string& path, bool playerGun) {
  PlayerContent::Gun gun;
  gun.path = path;
  ExpectObject(j, path,
               {"Name", "prfGun", "prfAmmo", "Damage", "BulletCount", "FirePeriod", "SoundEffectId", "Icon",
                "DistortionAngle", "MagazineAmmoCount", "PeriodOfFireTime", "isDefault", "SetId"});
  gun.Name = ReadName(Required(j, "Name", path), Join(path, "Name"));
  gun.prfGun = ReadName(Required(j, "prfGun", path), Join(path, "prfGun"));
  gun.prfAmmo = ReadName(Required(j, "prfAmmo", path), Join(path, "prfAmmo"));
  gun.Damage = ReadInt(Required(j, "Damage", path), Join(path, "Damage"), 1, 1000);
  gun.BulletCount = ReadInt(Required(j, "BulletCount", path), Join(path, "BulletCount"), 1, 50);
  gun.FirePeriod = ReadNumber(Required(j, "FirePeriod", path), Join(path, "FirePeriod"), 0.05f, 10);
  gun.SoundEffectId = ReadName(Required(j, "SoundEffectId", path), Join(path, "SoundEffectId"));
  if (const json* f = Optional(j, "Icon"))
    gun.Icon = ReadName(*f, Join(path, "Icon"));
  else if (playerGun)
    Fail(Join(path, "Icon"), "missing (the gun market shows it)");
  // Left out, these three fields stay at 4, 10 and 0.06.
  if (const json* f = Optional(j, "DistortionAngle"))
    gun.DistortionAngle = ReadNumber(*f, Join(path, "DistortionAngle"), 0, 90);
  if (const json* f = Optional(j, "MagazineAmmoCount"))
    gun.MagazineAmmoCount = ReadInt(*f, Join(path, "MagazineAmmoCount"), 0, 10000);
  if (const json* f = Optional(j, "PeriodOfFireTime"))
    gun.PeriodOfFireTime = ReadNumber(*f, Join(path, "PeriodOfFireTime"), 0, 10);
  if (const json* f = Optional(j, "isDefault")) gun.isDefault = ReadBool(*f, Join(path, "isDefault"));
  // SetId is checked and then dropped, as the record has no member for it.
  if (const json* f = Optional(j, "SetId"))
    if (ReadName(*f, Join(path, "SetId")) != "SET_1")
      Fail(Join(path, "SetId"), "the only upgrade set is \"SET_1\"");
  return gun;
}

// File order is kept because a gun's index is its id: moving a row changes which gun an id means.
std::vector<PlayerContent::Gun> ReadGuns(const json& j, const std::string& path, bool playerGuns) {
  std::vector<PlayerContent::Gun> guns;
  for (size_t i = 0; i < ReadArray(j, path).size(); ++i)
    guns.push_back(ReadGun(j[i], Index(path, i), playerGuns));
  return guns;
}

// The market pages of a list of `items` items: nine items a page, at least two pages, each page's price
// above 0.
std::vector<int> ReadPages(const json& file, const char* itemsField, size_t items) {
  const json& pages = ReadArray(Required(file, "Pages", ""), "Pages");
  std::vector<int> prices;
  for (size_t i = 0; i < pages.size(); ++i) {
    const std::string path = Index("Pages", i);
    ExpectObject(pages[i], path, {"Price"});
    // The upper limit of 1000000000 still fits a 32-bit int.
    prices.push_back(ReadInt(Required(pages[i], "Price", path), Join(path, "Price"), 1, 1000000000));
  }
  if (prices.size() < 2) Fail("Pages", "the market needs at least two pages");
  // Two pages make 2 * 9 = 18, so a catalogue of 17 or 19 items fails. Adding a page means adding
  // nine items with it.
  const size_t shown = prices.size() * PlayerContent::kItemsPerPage;
  if (items != shown)
    Fail(itemsField, std::to_string(items) + " items for " + std::to_string(prices.size()) +
                         " pages; every page shows exactly " + std::to_string(PlayerContent::kItemsPerPage) +
                         " (" + std::to_string(shown) + " items)");
  return prices;
}

void ReadGunsFile(const json& j, PlayerContent& content) {
  ExpectObject(j, "", {"prfLaser", "prfShell", "Guns", "EnemyGuns", "Pages"});
  content.prfLaser = ReadName(Required(j, "prfLaser", ""), "prfLaser");
  content.prfShell = ReadName(Required(j, "prfShell", ""), "prfShell");
  content.Guns = ReadGuns(Required(j, "Guns", ""), "Guns", true);
  // Must come before the look at Guns[0], which does not exist in an empty list.
  if (content.Guns.empty()) Fail("Guns", "empty");
  if (!content.Guns[0].isDefault)
    Fail("Guns[0].isDefault", "must be true: the first gun is carried on a fresh installation");
  // Without this field the list stays empty, which passes here; CheckEnemiesArmed later fails if
  // an enemy needs one of its guns.
  if (const json* f = Optional(j, "EnemyGuns")) content.EnemyGuns = ReadGuns(*f, "EnemyGuns", false);
  // Runs last because it needs the final number of player guns. Enemy guns are not counted, as the
  // market pages cover Guns alone.
  content.GunPagePrices = ReadPages(j, "Guns", content.Guns.size());
}

// Follows the same steps as ReadGunsFile: rows first, then the empty test that guards Outfits[0],
// then the page count. The index of a row becomes the outfit id.
void ReadOutfitsFile(const json& j, PlayerContent& content) {
  ExpectObject(j, "", {"Outfits", "Pages"});
  const json& outfits = ReadArray(Required(j, "Outfits", ""), "Outfits");
  for (size_t i = 0; i < outfits.size(); ++i) {
    const std::string path = Index("Outfits", i);
    ExpectObject(outfits[i], path, {"Prefab", "isDefault"});
    PlayerContent::Outfit outfit;
    outfit.path = path;
    outfit.Prefab = ReadName(Required(outfits[i], "Prefab", path), Join(path, "Prefab"));
    if (const json* f = Optional(outfits[i], "isDefault"))
      outfit.isDefault = ReadBool(*f, Join(path, "isDefault"));
    content.Outfits.push_back(std::move(outfit));
  }
  if (content.Outfits.empty()) Fail("Outfits", "empty");
  if (!content.Outfits[0].isDefault)
    Fail("Outfits[0].isDefault", "must be true: the first outfit is worn on a fresh installation");
  content.OutfitPagePrices = ReadPages(j, "Outfits", content.Outfits.size());
}

// Finds a template by name and gives its prototype object. The result is never null, so callers go
// straight to its components; path is used for the message alone.
const GameObject* Prototype(const TemplateRegistry& registry, const std::string& name,
                            const std::string& path) {
  const Template* templ = registry.Find(name);
  if (templ == nullptr) Fail(path, "no template \"" + name + "\"");
  return &templ->prototype();
}

// Follows the names of one gun record to the gun template, the bullet template, the sound and the
// icon, and stops at the first that does not fit.
void CheckGun(const PlayerContent::Gun& gun, const TemplateRegistry& registry, bool playerGun) {
  const GameObject* gunObject = Prototype(registry, gun.prfGun, Join(gun.path, "prfGun"));
  const Gun* component = gunObject->GetComponent<Gun>();
  if (component == nullptr) Fail(Join(gun.path, "prfGun"), "template \"" + gun.prfGun + "\" carries no Gun");
  if (!component->AmmoInstPos)
    Fail(Join(gun.path, "prfGun"), "template \"" + gun.prfGun + "\" has no muzzle point (AmmoInstPos)");

  // A bullet needs both components on the prototype itself; the two lookups share one message.
  const GameObject* bullet = Prototype(registry, gun.prfAmmo, Join(gun.path, "prfAmmo"));
  if (bullet->GetComponent<BaseBullet>() == nullptr || bullet->GetComponent<Rigidbody2D>() == nullptr)
    Fail(Join(gun.path, "prfAmmo"),
         "template \"" + gun.prfAmmo + "\" is not a bullet (a BaseBullet on a body)");
  // The tag ties a bullet to its side, so one bullet template cannot serve both Guns and
  // EnemyGuns: whichever list it is not tagged for fails.
  const char* side = playerGun ? "PlayerAmmo" : "EnemyAmmo";
  if (!bullet->CompareTag(side))
    Fail(Join(gun.path, "prfAmmo"), "template \"" + gun.prfAmmo + "\" is tagged \"" + bullet->tag +
                                        "\"; bullets of " + (playerGun ? "player" : "enemy") +
                                        " guns are tagged \"" + side + "\"");

  if (FindGunSound(gun.SoundEffectId) == nullptr)
    Fail(Join(gun.path, "SoundEffectId"), "no gun sound \"" + gun.SoundEffectId + "\"");
  // ReadGun leaves Icon empty for an enemy gun that names none, and such a gun has no sprite to
  // look up.
  if (!gun.Icon.empty() && !SpriteLibrary::Has(gun.Icon))
    Fail(Join(gun.path, "Icon"), "no sprite \"" + gun.Icon + "\"");
}

// Every gunman and boss fires a gun of EnemyGuns by its index: one missing leaves it unarmed.
void CheckEnemiesArmed(const PlayerContent& content, const TemplateRegistry& registry) {
  // Starts with the three gunmen; the loops below add one name for each gang and level of the boss
  // roster.
  std::vector<std::string> armed = {EnemyTemplateNames::kGunman, EnemyTemplateNames::kGunmanSmg,
                                    EnemyTemplateNames::kGunmanShotgun};
  for (int gang = 0; gang < BossRoster::kGangs; ++gang)
    for (int level = 0; level < BossRoster::kPerGang; ++level)
      armed.push_back(BossRoster::TemplateName(gang, level));
  // Signed, so that it compares directly with GunId, which may be negative.
  const int guns = static_cast<int>(content.EnemyGuns.size());
  for (const std::string& name : armed) {
    const Template* templ = registry.Find(name);
    // A name without a template, or a template without an EnemyMissile, gives null and is passed
    // over. For the rest, with 4 guns the ids 0 to 3 pass and 4 fails.
    const EnemyMissile* enemy = templ ? templ->prototype().GetComponent<EnemyMissile>() : nullptr;
    if (enemy != nullptr && (enemy->GunId < 0 || enemy->GunId >= guns))
      Fail("EnemyGuns", "holds " + std::to_string(guns) + " gun" + (guns == 1 ? "" : "s") +
                            ", but the enemy \"" + name + "\" fires gun " + std::to_string(enemy->GunId) +
                            " (counted from 0)");
  }
}

// Checks the laser and shell templates, then each gun against its side, and last the enemies' gun
// indices, by which time the guns they point to have been checked.
void CheckGuns(const PlayerContent& content, const TemplateRegistry& registry) {
  const GameObject* laser = Prototype(registry, content.prfLaser, "prfLaser");
  // The line may sit on a child of the laser object. It needs two points because fewer make no
  // segment.
  const LineRenderer* line = laser->GetComponentInChildren<LineRenderer>(true);
  if (line == nullptr || line->positionCount() < 2)
    Fail("prfLaser", "template \"" + content.prfLaser + "\" has no line of two points or more");
  if (Prototype(registry, content.prfShell, "prfShell")->GetComponent<Rigidbody2D>() == nullptr)
    Fail("prfShell", "template \"" + content.prfShell + "\" has no physics body");
  for (const PlayerContent::Gun& gun : content.Guns) CheckGun(gun, registry, true);
  for (const PlayerContent::Gun& gun : content.EnemyGuns) CheckGun(gun, registry, false);
  CheckEnemiesArmed(content, registry);
}

// Tests for the Outfit component first, since the head and body renderers are asked from it.
void CheckOutfits(const PlayerContent& content, const TemplateRegistry& registry) {
  for (const PlayerContent::Outfit& outfit : content.Outfits) {
    const std::string path = Join(outfit.path, "Prefab");
    const Outfit* component = Prototype(registry, outfit.Prefab, path)->GetComponent<Outfit>();
    if (component == nullptr) Fail(path, "template \"" + outfit.Prefab + "\" carries no Outfit");
    if (component->GetHeadRenderer() == nullptr)
      Fail(path, "template \"" + outfit.Prefab + "\" has no child \"head\" with a sprite");
    if (component->GetBodyRenderer() == nullptr)
      Fail(path, "template \"" + outfit.Prefab + "\" has no child \"body\" with a sprite");
  }
}

}  // namespace

namespace content_readers {

// Fills the gun half of content.player and leaves the outfits alone; RewardReaders.cpp uses these
// guns, so they must be read before the rewards.
void ReadGuns(const json& document, Content& content) {
  ReadGunsFile(document, content.player);
}

// Writes only Outfits and OutfitPagePrices, so it does not depend on the guns having been read.
void ReadOutfits(const json& document, Content& content) {
  ReadOutfitsFile(document, content.player);
}

// The leading :: picks the file-local function of the same name, which takes PlayerContent in
// place of Content.
void CheckGuns(const Content& content, const TemplateRegistry& registry) {
  ::CheckGuns(content.player, registry);
}

void CheckOutfits(const Content& content, const TemplateRegistry& registry) {
  ::CheckOutfits(content.player, registry);
}

}  // namespace content_readers
