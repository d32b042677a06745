#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "enemies/BossDamage.h"
#include "enemies/CommonVariables.h"
#include "enemies/EnemyBossMissile.h"
#include "gameflow/GameStateManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"
#include "player/AmmoCreator.h"
#include "player/CameraFollow.h"
#include "player/Gun.h"
#include "support/EnemyFloor.h"

namespace {
using Zone = HitData::eType;

// Reads the boss's arrival state. isOnStart holds during the drop, isFireStarted keeps a boss that
// has walked off from approaching or shooting, and StartPosition is the point it was created at,
// before it is lifted for the drop.
struct BossProbe : EnemyBossMissile {
  static const BossProbe& Of(const EnemyBossMissile& b) { return static_cast<const BossProbe&>(b); }
  static bool OnStart(const EnemyBossMissile& b) { return Of(b).isOnStart; }
  static bool FireStarted(const EnemyBossMissile& b) { return Of(b).isFireStarted; }
  static Vector3 Start(const EnemyBossMissile& b) { return Of(b).StartPosition; }
};

// The boss's floor stands at 0; its root is 1.04 above the floor (its feet lie 0.8 x 1.3 below it). The
// player stands three units up out of the boss's line of fire (the boss looks only at its x).
constexpr float kBossY = 0.8f * 1.3f;

struct BossWorld {
  BossWorld() { w.player->transform().localPosition.y += 3; }
  // A boss that has landed, standing at x, with the effects of its arrival gone and forgotten.
  EnemyBossMissile* Landed(const char* templ = "BossA", float x = -3.6f) {
    auto* boss = w.SpawnAs<EnemyBossMissile>(templ, x, kBossY);
    // The drop takes about 37 frames, so 120 is a generous limit that still ends the test if the
    // boss never lands.
    EXPECT_TRUE(w.t.StepUntil([&] { return !BossProbe::OnStart(*boss); }, 120));
    w.t.StepSeconds(1.5f);  // the landing sound has faded
    EffectCreator::instance->Reset();
    w.watch->Forget();
    return boss;
  }
  // Ignores height, because the player has been moved three units up.
  float Distance(const BaseEnemy& boss) const {
    return std::abs(w.player->transform().position().x - boss.transform().position().x);
  }
  EnemyFloor w;
};

TEST(BossArrival, DropsOneAndAHalfUnitsTurningOnceThenLandsWithDustAndTheCameraMove) {
  for (float x : {-3.6f, 3.6f}) {
    SCOPED_TRACE(x);
    BossWorld b;
    GameObject* object = EnemyCreator::instance->CreateEnemy(b.w.TemplateNamed("BossA"), {x, kBossY});
    auto* boss = object->GetComponent<EnemyBossMissile>();
    b.w.t.StepFrames(1);
    EXPECT_EQ(BossProbe::Start(*boss).y, kBossY);
    // One step at 2.5 units a second has already been taken: 1.5 - 2.5 / 60 is about 1.458 above
    // the resting height. The whole 1.5 units take 0.6 s, or 36 frames, and the landing step makes
    // the 37 expected below.
    EXPECT_NEAR(boss->transform().position().y, kBossY + 1.5f - 2.5f / 60, 1e-4) << "lifted, first step down";
    EXPECT_TRUE(BossProbe::OnStart(*boss));
    EXPECT_TRUE(b.w.ClipPlaying("BossSpin"));

    float turned = 0, last = boss->transform().rotation();
    int frames = 1;
    while (BossProbe::OnStart(*boss) && frames < 120) {
      b.w.t.StepFrames(1);
      // Adds up signed differences, because the angle itself wraps round and ends at 0 again.
      turned += Mathf::DeltaAngle(last, boss->transform().rotation());
      last = boss->transform().rotation();
      ++frames;
    }
    EXPECT_NEAR(frames, 37, 1) << "0.6 s of drop, then the landing step";
    EXPECT_EQ(boss->transform().rotation(), 0);
    // The sum began after the first frame, so that frame's 650 / 60, about 10.8 degrees, is added
    // here.
    EXPECT_NEAR(turned + 650.0f / 60, 360, 1e-2) << "exactly one counter-clockwise turn";
    EXPECT_FLOAT_EQ(boss->transform().position().y, kBossY);
    EXPECT_NEAR(std::abs(boss->transform().position().x), 3, 2.0f / 60) << "it walked in during the drop";
    EXPECT_TRUE(b.w.ClipPlaying("BossLand"));

    ASSERT_EQ(b.w.watch->Count("CreateWalkFast"), 1);
    for (const EffectWatch::Made& m : b.w.watch->Seen())
      if (m.operation == "CreateWalkFast") {
        EXPECT_NEAR(m.position.y, 0, 1e-4) << "at its feet";
      }
    GameObject* dust = b.w.t.Find("EffectWalkFast (Clone)");
    ASSERT_NE(dust, nullptr);
    // The dust's scale x has the sign of the boss's x: negative at -3.6 and positive at 3.6.
    EXPECT_EQ(Mathf::Sign(dust->transform().localScale.x), Mathf::Sign(x)) << "mirrored left of the centre";
    Animator* camera = b.w.camera->myCamAnimator.get();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->currentStateName(), "LinearMoveBossCame");
  }
}

// A boss floor reached while the player still walks in from the stairs: the boss comes in at its entry
// point (x = +-4.2) with the player, by then, anywhere the climb puts it (up to 1.25 units out to either
// side). However close that is, the boss walks into the view before it stops and shoots.
TEST(BossArrival, ABossAlwaysStopsInsideTheViewWhereverThePlayerStandsAsTheStairsLeaveIt) {
  for (float entry : {-4.2f, 4.2f}) {
    for (float playerX : {-1.25f, -0.6f, 0.0f, 0.6f, 1.25f}) {
      SCOPED_TRACE("entry " + std::to_string(entry) + ", player " + std::to_string(playerX));
      BossWorld b;
      b.w.player->transform().localPosition.x = playerX;
      auto* boss = b.w.SpawnAs<EnemyBossMissile>("BossA", entry, kBossY);
      ASSERT_NE(boss, nullptr);
      ASSERT_TRUE(b.w.t.StepUntil([&] { return BossProbe::FireStarted(*boss); }, 600));
      const float stoppedAt = boss->transform().position().x;
      EXPECT_LE(std::abs(stoppedAt), EnemyMissile::kStopWithinX + 1e-4f) << "stopped at " << stoppedAt;
      EXPECT_LE(b.Distance(*boss), boss->StopDistanceToPlayer + 1e-4f);
      b.w.t.StepSeconds(2);
      EXPECT_FLOAT_EQ(boss->transform().position().x, stoppedAt) << "it stays where it stopped";
    }
  }
}

TEST(BossArrival, BulletsDuringTheDropDoNoHarmButArmourStillTakesThem) {
  BossWorld b;
  auto* boss = b.w.SpawnAs<EnemyBossMissile>("BossD", -3.6f, kBossY);  // body armour of 4
  const float health = boss->Health;
  Ref<BaseArmor> vest = boss->Armors[0];
  ASSERT_TRUE(vest);
  // The boss turns as it drops; its root stays inside its body zone at any angle.
  b.w.HitZone(*boss, Zone::BODY, 3);
  // Armour loses points even during the drop: 4 - 3 = 1.
  EXPECT_EQ(vest->HitCount, 1);
  // Raised so that the vest cannot break under the shots that follow.
  vest->HitCount = 100;
  b.w.HitZone(*boss, Zone::HEAD, 2);
  b.w.HitZone(*boss, Zone::BODY, 2);
  // The checks below mean something only if the boss is still dropping after three bullets.
  ASSERT_TRUE(BossProbe::OnStart(*boss));
  EXPECT_FLOAT_EQ(boss->Health, health);
  EXPECT_EQ(b.w.points->Score, 0);
  EXPECT_EQ(b.w.points->HeadshotBonus, 0);
  EXPECT_EQ(b.w.watch->Count("CreateBossDamage"), 0);
  EXPECT_EQ(b.w.level()->LevelState, LevelController::eLevelState::ON_STAGE);
}

TEST(BossHit, ASurvivedHeadshotShowsItsDamageBlocksTheFloorKnocksTheBossBackAndSendsItOff) {
  BossWorld b;
  EnemyBossMissile* boss = b.Landed();
  // StartHealth is set too, because the health bar shows the ratio: 30 - 5 x 2 = 20, and 20 / 30
  // is the expected fill.
  boss->Health = boss->StartHealth = 30;
  const float d0 = b.Distance(*boss);

  b.w.HitZone(*boss, Zone::HEAD, 5);
  // Kept for the end of the test, where an unchanged number shows that the boss has not fired
  // since this hit.
  const size_t bullets = AmmoCreator::instance->CreatedArrows.size();  // the boss's and the test's
  EXPECT_FLOAT_EQ(boss->Health, 20);
  EXPECT_EQ(b.w.level()->LevelState, LevelController::eLevelState::CHANGING_STAGE) << "input is blocked";
  EXPECT_FLOAT_EQ(b.w.hud->fillAmount, 20.0f / 30);
  EXPECT_TRUE(b.w.ClipPlaying("BossSound_1"));
  EXPECT_EQ(b.w.watch->Count("CreateHitBoss"), 1);
  EXPECT_EQ(b.w.watch->Count("CreateHeadshot"), 0) << "no normal-enemy effects";
  for (const EffectWatch::Made& m : b.w.watch->Seen())
    if (m.operation == "CreateBossDamage") {
      EXPECT_EQ(m.text, "-10");
    }
  GameObject* number = b.w.t.Find("EffectBossDamage (Clone)");
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->GetComponent<BossDamage>()->txtDamage->text, "-10");

  // 0.3 units away from the player and back to where it was hit.
  float farthest = 0;
  // Half a second covers the way out and back. The distance is sampled once a frame, so the peak
  // can fall between two samples, which the tolerance allows for.
  for (int i = 0; i < 30; ++i) {
    farthest = std::max(farthest, b.Distance(*boss));
    b.w.t.StepFrames(1);
  }
  EXPECT_NEAR(farthest, d0 + 0.3f, 4.0f / 60 + 1e-3f);
  EXPECT_NEAR(b.Distance(*boss), d0, 4.0f / 60 + 1e-3f);
  EXPECT_FLOAT_EQ(boss->transform().position().y, kBossY);

  // Then it walks off until it is as far from the player as where it arrived.
  const float leave = std::abs(BossProbe::Start(*boss).x);
  ASSERT_TRUE(b.w.t.StepUntil([&] { return !boss->IsSequenceRunning("IOnStagePostponed"); }, 300));
  EXPECT_GE(b.Distance(*boss), leave);
  // The walk stops on the first step that reaches the distance, so it may overshoot by that one
  // step.
  EXPECT_LT(b.Distance(*boss), leave + 2.0f / 60 + 1e-3f);
  EXPECT_TRUE(BossProbe::FireStarted(*boss)) << "it neither approaches nor shoots again on this floor";
  b.w.t.StepSeconds(3);
  EXPECT_EQ(AmmoCreator::instance->CreatedArrows.size(), bullets);
}

TEST(BossHit, TheHurtSoundPlaysOnTheFirstSurvivedHitOfEachArrival) {
  BossWorld b;
  EnemyBossMissile* boss = b.Landed();
  // Enough health to survive each of the three hits of 1.
  boss->Health = 50;
  b.w.HitZone(*boss, Zone::BODY, 1);
  EXPECT_TRUE(b.w.ClipPlaying("BossSound_1"));
  // Lets the first hurt sound fade, so that hearing it after the next hit would mean it had been
  // started again.
  b.w.t.StepSeconds(1);
  b.w.HitZone(*boss, Zone::BODY, 1);
  EXPECT_FALSE(b.w.ClipPlaying("BossSound_1"));
  EXPECT_EQ(b.w.watch->Count("CreateBossDamage"), 2);

  Ref<Gun> gun = boss->myGun;
  // Begins a new arrival on the same boss: it drops again, may shoot again, and has its hurt sound
  // ready again.
  boss->Restart();
  EXPECT_TRUE(BossProbe::OnStart(*boss));
  EXPECT_FALSE(BossProbe::FireStarted(*boss));
  ASSERT_TRUE(b.w.t.StepUntil([&] { return !BossProbe::OnStart(*boss); }, 120));
  EXPECT_EQ(boss->myGun.get(), gun.get()) << "the gun is kept";
  b.w.t.StepSeconds(1);
  b.w.HitZone(*boss, Zone::BODY, 1);
  EXPECT_TRUE(b.w.ClipPlaying("BossSound_1"));
}

TEST(BossHit, AHitWhileWalkingOffKnocksItBackAgainAndStartsTheWaitOver) {
  BossWorld b;
  EnemyBossMissile* boss = b.Landed();
  boss->Health = 50;
  b.w.HitZone(*boss, Zone::BODY, 1);
  b.w.t.StepSeconds(0.7f);  // knocked back, waited, walking off
  const float walking = b.Distance(*boss);
  // A landed boss stands about 3 units from the player, so anything beyond 3.01 proves that it is
  // already walking off.
  ASSERT_GT(walking, 3.0f + 0.01f);
  b.w.HitZone(*boss, Zone::BODY, 1);
  // The second hit starts a new knockback even though the first retreat is still under way.
  EXPECT_TRUE(boss->IsSequenceRunning("IHitEffect"));
  b.w.t.StepSeconds(0.45f);
  // Back where the second hit found it (it walked on a step or two while the bullet flew).
  EXPECT_NEAR(b.Distance(*boss), walking, 0.12f);
  ASSERT_TRUE(b.w.t.StepUntil([&] { return !boss->IsSequenceRunning("IOnStagePostponed"); }, 300));
  // The retreat still ends at the arrival distance of 3.6; the interruption delays it but does not
  // cancel it.
  EXPECT_GE(b.Distance(*boss), 3.6f);
}

TEST(BossDeath, TheKillingHitPaysFiveCoinEffectsAndWinsTheLevelAboutSevenTenthsOfASecondLater) {
  BossWorld b;
  EnemyBossMissile* boss = b.Landed();
  // A headshot doubles damage 1 to 2, which brings health to exactly zero.
  boss->Health = 2;
  const int gold = b.w.points->Gold;
  b.w.HitZone(*boss, Zone::HEAD, 1);
  ASSERT_TRUE(boss->isDead);
  EXPECT_EQ(b.w.watch->Count("CreateHitBoss"), 0);
  EXPECT_EQ(b.w.watch->Count("CreateBossDamage"), 0);
  EXPECT_EQ(b.w.watch->Count("CreateHitNormal"), 0);
  EXPECT_EQ(b.w.watch->Count("CreateHeadshot"), 0);
  EXPECT_FALSE(b.w.ClipPlaying("BossSound_1"));
  EXPECT_TRUE(b.w.ClipPlaying("HeadHit"));
  EXPECT_FALSE(b.w.hud->isDeadEffectEnabled) << "the white flash";

  // The hit arrived during the last step of HitZone; count coin effects frame by frame from here.
  std::vector<double> coins;
  const double hit = Time::time;
  // Effects made before the loop are counted here but get no time, so coins may hold fewer than
  // five entries; the gaps between them are what is compared.
  int made = b.w.watch->Count("CreateCoin");
  for (int i = 0; i < 60 && b.w.level()->LevelState != LevelController::eLevelState::ENDING; ++i) {
    // Catches up with the count and stores the current time once for each new effect.
    for (int n = b.w.watch->Count("CreateCoin"); made < n; ++made) coins.push_back(Time::time);
    b.w.t.StepFrames(1);
  }
  const double won = Time::time;
  EXPECT_EQ(b.w.watch->Count("CreateCoin"), 5);
  EXPECT_EQ(b.w.level()->LevelState, LevelController::eLevelState::ENDING);
  // 0.7 s is 42 frames, with three frames allowed either way.
  EXPECT_NEAR(won - hit, 0.7, 3.0 / 60);
  EXPECT_TRUE(Log::Contains("Level finished WIN"));
  // A dead body is removed after one second, so the win at 0.7 s must find it still there.
  EXPECT_TRUE(boss->gameObject()) << "won before the body is removed";
  for (size_t i = 1; i < coins.size(); ++i) EXPECT_NEAR(coins[i] - coins[i - 1], 0.1, 1.5 / 60);

  // Three coins an effect fly to the player and pay one gold each.
  b.w.t.StepSeconds(3);
  // Five effects of three coins pay 5 x 3 = 15 gold.
  EXPECT_EQ(b.w.points->Gold, gold + 15);
}

}  // namespace
