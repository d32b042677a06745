#pragma once

class TemplateRegistry;

// The bullet templates and the spent shell.
//
// A bullet is a small trigger on a dynamic body without gravity, pushed once by the gun's shot: the
// player's guns push with 65 and their bullets weigh 0.1 (about 13 units per second: a bullet crosses
// the screen in about half a second), the gunmen's guns push with 75 and their bullets weigh 0.2 (about
// 7.5 units per second, slow enough to watch coming). Player bullets carry a PlayerStandartBullet and
// the tag "PlayerAmmo"; enemy bullets an EnemyStandartBullet and "EnemyAmmo".
//
// The shell is a small trigger on a dynamic body that falls and spins (through the floor).
void RegisterBulletTemplates(TemplateRegistry& registry);

struct BulletTemplateNames {
  static constexpr const char* kPlayerBullet = "BulletPlayer";
  static constexpr const char* kPlayerPellet = "BulletPlayerPellet";
  static constexpr const char* kPlayerHeavy = "BulletPlayerHeavy";
  static constexpr const char* kPlayerGolden = "BulletPlayerGolden";
  static constexpr const char* kEnemyBullet = "BulletEnemy";
  static constexpr const char* kShell = "Shell";
};
