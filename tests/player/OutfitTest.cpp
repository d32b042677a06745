/*
 * Checks what the player wears and how the player's animations act on the rest of the game.
 * PlayerOutfitController makes a copy of the stored outfit's template under OutfitsParent and lays
 * helmet and vest over the head and body that Outfit finds among its children. The choice of
 * outfit and its ownership live in PlayerPrefs, so a test about a stored choice has to write it
 * before the scene is built. The Animator tests step time and look for the footstep sound and for
 * the return to the idle state.
 */
#include <gtest/gtest.h>

#include "gameflow/GameStateManager.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Template.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/storage/PlayerPrefs.h"
#include "player/CommonPlayerOutfits.h"
#include "player/Outfit.h"
#include "player/PlayerAnimatorControl.h"
#include "player/PlayerCreator.h"
#include "player/PlayerMain.h"
#include "player/PlayerOutfitController.h"
#include "services/InGameAudioControl.h"
#include "support/GameUi.h"
#include "support/LogExpectations.h"

namespace {

// The game scene with the player the factory made standing at its start, before any run.
struct StandingPlayer : GameUi {
  // The function is handed on to GameUi so that stored values are in place before the player is
  // made; the controller reads its outfit while the scene is being built.
  template <typename SetUp>
  explicit StandingPlayer(SetUp setUp) : GameUi({}, setUp) {}
  StandingPlayer() : StandingPlayer([] {}) {}
  // Looked up at each call, because the end of a run puts a fresh player in place of the one
  // before.
  static PlayerMain* player() { return PlayerCreator::ActivePlayerMain.get(); }
  static PlayerOutfitController& outfit() { return *player()->myOutfit; }
  void Step(int frames = 1) { t.StepFrames(frames); }
  // Filled after the base class is constructed, when the scene and its catalogue exist.
  CommonPlayerOutfits* outfits = CommonPlayerOutfits::instance;
};

Vector2 WorldXY(const SpriteRenderer* part) {
  return part->transform().position().xy();
}

// Expects both pieces switched on and centred on the worn outfit's head and body. A failed ASSERT
// in here ends only this helper, not the calling test.
void ExpectArmourOn(StandingPlayer& w) {
  PlayerOutfitController& outfit = w.outfit();
  const Outfit* worn = outfit.myOutfit.get();
  ASSERT_NE(worn, nullptr);
  const Vector3 helmet = outfit.objHelmet->transform().position();
  const Vector3 vest = outfit.objBodyArmor->transform().position();
  EXPECT_NEAR(helmet.x, WorldXY(worn->GetHeadRenderer()).x, 1e-5);
  EXPECT_NEAR(helmet.y, WorldXY(worn->GetHeadRenderer()).y, 1e-5);
  EXPECT_NEAR(vest.x, WorldXY(worn->GetBodyRenderer()).x, 1e-5);
  EXPECT_NEAR(vest.y, WorldXY(worn->GetBodyRenderer()).y, 1e-5);
  // Each piece keeps its own depth: in front of the outfit.
  EXPECT_LT(helmet.z, worn->GetHeadRenderer()->transform().position().z);
  EXPECT_TRUE(outfit.objHelmet->activeSelf());
  EXPECT_TRUE(outfit.objBodyArmor->activeSelf());
}

TEST(Outfit, TheStoredOutfitIsWornWithTheArmourOnItsHeadAndBody) {
  StandingPlayer w;
  PlayerOutfitController& outfit = w.outfit();
  EXPECT_TRUE(outfit.isArmorOn);
  EXPECT_EQ(outfit.myOutfit->gameObject()->name, "Outfit_Suit (Clone)");
  EXPECT_EQ(outfit.myOutfit->gameObject()->parent(), outfit.OutfitsParent.get());
  ExpectArmourOn(w);
}

TEST(Outfit, SetOutfitReplacesTheCopyStoresTheChoiceAndMovesTheArmour) {
  StandingPlayer w;
  PlayerOutfitController& outfit = w.outfit();
  // Turns false when the copy is destroyed, which is how the test sees that the suit is gone and
  // not just hidden.
  Ref<Outfit> old = outfit.myOutfit;
  const float helmetY = outfit.objHelmet->transform().position().y;
  // The astronaut wears its head higher than the suit.
  const int astronaut = 10;
  // Ties the index to its template, so a reordered catalogue fails here and not in the height
  // check below.
  ASSERT_EQ(w.outfits->Outfits[astronaut].Prefab->name(), "Outfit_Astronaut");
  // Switched off first, so the armour check after the change also shows that putting on an outfit
  // brings both pieces back.
  outfit.SetArmorOnOutfit(false);
  EXPECT_FALSE(outfit.objHelmet->activeSelf());
  EXPECT_FALSE(outfit.objBodyArmor->activeSelf());
  outfit.SetOutfit(astronaut);
  w.Step();
  EXPECT_FALSE(old);
  EXPECT_EQ(PlayerPrefs::GetInt("PREF_PLAYER_OUTFIT", -1), astronaut);
  EXPECT_EQ(outfit.myOutfit->gameObject()->name, "Outfit_Astronaut (Clone)");
  ExpectArmourOn(w);
  EXPECT_GT(outfit.objHelmet->transform().position().y, helmetY);
  // Exactly one outfit copy is worn.
  EXPECT_EQ(outfit.OutfitsParent->children().size(), 1u);
  // An index outside the 18 outfits is refused with an error, and the stored choice stays at 10.
  outfit.SetOutfit(50);
  EXPECT_EQ(PlayerPrefs::GetInt("PREF_PLAYER_OUTFIT", -1), astronaut);
  ExpectLogError("CommonPlayerOutfits: no outfit 50 (18 outfits)");
}

TEST(Outfit, AStoredOutfitOutsideTheCatalogueIsReadAsTheFirst) {
  // Written in the set-up function: once the player stands, the preference has already been read.
  StandingPlayer w([] { PlayerPrefs::SetInt("PREF_PLAYER_OUTFIT", -3); });
  EXPECT_EQ(w.outfit().myOutfit->gameObject()->name, "Outfit_Suit (Clone)");
  ExpectLogWarning(
      "PlayerOutfitController: stored PREF_PLAYER_OUTFIT -3 is not an outfit (18 outfits); wearing 0");
}

TEST(Outfit, OwnershipIsTheDefaultFlagOrTheTemplatesKey) {
  StandingPlayer w;
  const std::vector<OutfitItem>& list = w.outfits->Outfits;
  ASSERT_GE(list.size(), 18u);
  EXPECT_EQ(list.size() % 9, 0u);
  EXPECT_TRUE(list[0].isUnlocked());
  // The first outfit is owned by default, so a stored 0 does not take it away.
  PlayerPrefs::SetInt("OUTFIT_Outfit_SuitIS_UNLOCKED", 0);
  EXPECT_TRUE(list[0].isUnlocked());
  EXPECT_FALSE(list[1].isUnlocked());
  // The key is made from the template's name, and only exactly 1 means owned.
  PlayerPrefs::SetInt("OUTFIT_Outfit_HoodieIS_UNLOCKED", 2);
  EXPECT_FALSE(list[1].isUnlocked());
  list[1].Unlock();
  EXPECT_EQ(PlayerPrefs::GetInt("OUTFIT_Outfit_HoodieIS_UNLOCKED", 0), 1);
  EXPECT_TRUE(list[1].isUnlocked());
  // Every outfit has its own pictures for the market.
  for (size_t i = 0; i < list.size(); ++i) {
    EXPECT_NE(list[i].GetHeadSprite(), nullptr) << i;
    EXPECT_NE(list[i].GetBodySprite(), nullptr) << i;
    for (size_t j = 0; j < i; ++j) EXPECT_NE(list[i].Prefab, list[j].Prefab);
  }
}

TEST(Outfit, OnlyDirectChildrenNamedExactlyHeadAndBodyCount) {
  TestScene t;
  GameObject* root = t->CreateObject("Odd");
  auto* outfit = root->AddComponent<Outfit>();
  // Neither of these two may be found: the first has a capital letter, the second lies one level
  // too deep.
  root->CreateChild("Body")->AddComponent<SpriteRenderer>();
  root->CreateChild("torso")->CreateChild("body")->AddComponent<SpriteRenderer>();
  EXPECT_EQ(outfit->GetBodyRenderer(), nullptr);
  // With no head child the sprite is null.
  EXPECT_EQ(outfit->GetHeadSprite(), nullptr);
  // Added after the lookup above came back null, so an earlier miss must not be remembered. Of two
  // children with the same name the first one counts.
  auto* first = root->CreateChild("body")->AddComponent<SpriteRenderer>();
  root->CreateChild("body")->AddComponent<SpriteRenderer>();
  EXPECT_EQ(outfit->GetBodyRenderer(), first);
}

TEST(Animator, WalkTurnsOnTheWalkAnimationWithAFootstepAtTheEndOfEachCycle) {
  StandingPlayer w;
  ASSERT_TRUE(w.StartRun(0, true));  // the player has walked onto the first floor
  InGameAudioControl* audio = InGameAudioControl::instance;
  auto* animator = w.player()->GetComponent<Animator>();
  PlayerAnimatorControl& control = *w.player()->myAnimatorControl;
  control.SetWalk(true);
  w.Step();
  EXPECT_TRUE(animator->IsInState("Walk"));
  auto footstepPlaying = [&] {
    // Any of the sources may be playing the step, so all are searched; a reference that is empty
    // or gone is skipped.
    for (const Ref<AudioSource>& s : audio->source)
      if (s && s->isPlaying() && s->clip == audio->WalkAnim[3]) return true;
    return false;
  };
  EXPECT_FALSE(footstepPlaying());
  // Long enough for a walk cycle to reach its end, where the footstep belongs; one frame after the
  // start there was none.
  w.t.StepSeconds(0.5f);
  EXPECT_TRUE(footstepPlaying());
  control.SetWalk(false);
  w.Step();
  EXPECT_TRUE(animator->IsInState("Idle"));
  // No footsteps outside a run being played: back in the menu, the fresh player walks silently.
  w.game->GameOverDirect();
  w.Step();
  ASSERT_EQ(GameStateManager::GAME_STATE, GameState::MENU);
  // The control taken earlier belongs to the player of the finished run, so the new player's own
  // is asked for.
  w.player()->myAnimatorControl->SetWalk(true);
  // More than twice the time that brought a footstep during the run, so silence here is not just a
  // cycle that has yet to end.
  w.t.StepSeconds(1.2f);
  EXPECT_TRUE(w.player()->GetComponent<Animator>()->IsInState("Walk"));
  EXPECT_FALSE(footstepPlaying());
}

TEST(Animator, TheEndOfTheHitAnimationMakesThePlayerIdle) {
  StandingPlayer w;
  // Set to something other than idle by hand, so the change at the end of the animation can be
  // seen.
  w.player()->SetState(PlayerMain::ePlayerState::SWING_RIGHT);
  w.player()->myAnimatorControl->PlayHit();
  w.Step();
  // Starting the hit leaves the state alone; only the end of the animation, reached within the 0.4
  // s below, makes the player idle.
  EXPECT_EQ(w.player()->State, PlayerMain::ePlayerState::SWING_RIGHT);
  w.t.StepSeconds(0.4f);
  EXPECT_EQ(w.player()->State, PlayerMain::ePlayerState::IDLE);
}

}  // namespace
