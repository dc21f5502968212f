// The object-use scene game (1000) on the harness: a key picked up with its sound and used on the
// lock moves both on and stays where it was dropped; a wrong state or a tilted key does nothing
// silently, a wrong place plays its sound, "mode_param4" 1 keeps the key in the hand, a mask on the
// lock forces the pixel test, the End key under a dialog and the skip finish every object, and an
// empty scene counts as done.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/LocationRecords.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameScreenLookups.h"
#include "flow/GameStateQueries.h"
#include "game/FindObject.h"
#include "minigames/set_i/ObjectUseScene.h"
#include "tests/minigames/harness/fixtures/SetITowerFixtures.h"
#include "tests/minigames/set_i/SetITestSupport.h"
#include "world/SpriteWorldObject.h"
#include "world/WorldObject.h"

namespace {

using MorphLayout = set_i_fixture::morph::Layout;
using set_i_fixture::morph::kKeyX;
using set_i_fixture::morph::kKeyY;
using set_i_fixture::morph::kLockX;
using set_i_fixture::morph::kLockY;
constexpr int kMorphType = 1000;

class ObjectUseSceneTest : public ::testing::Test {
protected:
    void SetUp() override { set_i_test::RegisterSetI(); }
    void TearDown() override { SetDraggedObject(nullptr); }
    // The game with the lock disabled, so that the location's own drop leaves the use to the game.
    CMorphObjectGame* Make(const MorphLayout& layout = {}, bool lockActive = false) {
        CMorphObjectGame* game = play.Make(kMorphType, set_i_fixture::morph::Fixture(layout), 10);
        if (game && Lock()) Lock()->active = lockActive;
        return game;
    }
    CWorldObject* Key() { return play.game->FindObjectByName("key"); }
    CWorldObject* Lock() { return play.game->FindObjectByName("lock"); }
    void MorphTake() { play.harness->click(kKeyX + 20, kKeyY + 20); }
    void MorphUseAt(float x, float y) { play.harness->click(x, y); }
    set_i_test::SetIGame<CMorphObjectGame> play;
};

TEST_F(ObjectUseSceneTest, TheKeyUsedOnTheLockMovesBothOnAndStaysWhereItWasDropped) {
    ASSERT_TRUE(Make());
    MorphTake();
    ASSERT_EQ(GetDraggedObject(), Key());
    EXPECT_EQ(CountSound(*play.harness, "morph_pickup"), 1);
    EXPECT_FALSE(play.game->AreAllObjectsInLastState());
    MorphUseAt(kLockX + 30, kLockY + 25);
    EXPECT_EQ(Key()->GetStateIndex(), 1);
    EXPECT_EQ(Lock()->GetStateIndex(), 1);
    EXPECT_TRUE(Lock()->active) << "the target is enabled";
    EXPECT_EQ(*Key()->GetPosition(), (engVector{kLockX + 10, kLockY + 5})) << "the pointer less the grab";
    EXPECT_EQ(Key()->layer, 100000);
    EXPECT_EQ(CountSound(*play.harness, "morph_wrong"), 0);
    EXPECT_TRUE(play.game->AreAllObjectsInLastState());
}

TEST_F(ObjectUseSceneTest, AWrongStateOrATiltedKeyDoesNothingSilentlyAndAWrongPlaceSounds) {
    MorphLayout wrongState;
    wrongState.keyState = "1";
    ASSERT_TRUE(Make(wrongState));
    MorphTake();
    MorphUseAt(kLockX + 30, kLockY + 25);
    EXPECT_EQ(Lock()->GetStateIndex(), 0);
    EXPECT_EQ(Key()->GetStateIndex(), 0);
    EXPECT_EQ(CountSound(*play.harness, "morph_wrong"), 0);
    play.harness->frames(60);
    EXPECT_EQ(GetDraggedObject(), nullptr) << "the key went back";
    EXPECT_EQ(*Key()->GetPosition(), (engVector{kKeyX, kKeyY}));

    for (const float tilt : {0.11f, -0.31f}) {
        ASSERT_TRUE(Make());
        Key()->rotation = tilt;
        MorphTake();
        MorphUseAt(kLockX + 30, kLockY + 25);
        EXPECT_EQ(Lock()->GetStateIndex(), 0) << tilt;
        EXPECT_EQ(CountSound(*play.harness, "morph_wrong"), 0) << tilt;
    }
    // Just upright enough: -0.3 and 0.1 pass.
    ASSERT_TRUE(Make());
    Key()->rotation = 0.099f;
    MorphTake();
    MorphUseAt(kLockX + 30, kLockY + 25);
    EXPECT_EQ(Lock()->GetStateIndex(), 1);

    ASSERT_TRUE(Make());
    MorphTake();
    MorphUseAt(kLockX - 150, kLockY + 150);
    EXPECT_EQ(CountSound(*play.harness, "morph_wrong"), 1);
    EXPECT_EQ(Lock()->GetStateIndex(), 0);
}

TEST_F(ObjectUseSceneTest, KeepingTheKeyAndAMaskThatForcesThePixelTest) {
    MorphLayout keep;
    keep.keep = "1";
    ASSERT_TRUE(Make(keep));
    MorphTake();
    MorphUseAt(kLockX + 30, kLockY + 25);
    EXPECT_EQ(Lock()->GetStateIndex(), 1);
    EXPECT_EQ(GetDraggedObject(), Key()) << "\"mode_param4\" 1 keeps it in the hand";
    EXPECT_FALSE(play.game->dragReturning);

    // With a mask on the lock the radius is not asked: without drag sprites the pixel test fails.
    MorphLayout masked;
    masked.lockMask = true;
    ASSERT_TRUE(Make(masked));
    MorphTake();
    MorphUseAt(kLockX + 30, kLockY + 25);
    EXPECT_EQ(Lock()->GetStateIndex(), 0);
    EXPECT_EQ(CountSound(*play.harness, "morph_wrong"), 1);
}

TEST_F(ObjectUseSceneTest, TheEndKeyUnderADialogAndTheSkipFinishEveryObject) {
    ASSERT_TRUE(Make());
    play.harness->showModal();
    play.harness->input().Hold(CMorphObjectGame::kEndKey, true);
    play.harness->frames(1);
    play.harness->input().Hold(CMorphObjectGame::kEndKey, false);
    EXPECT_EQ(Key()->GetStateIndex(), 1);
    EXPECT_EQ(Lock()->GetStateIndex(), 1);
    play.harness->closeModal();

    ASSERT_TRUE(Make());
    EXPECT_TRUE(play.game->Skip());
    EXPECT_TRUE(play.game->AreAllObjectsInLastState());
    EXPECT_FALSE(play.game->IsSceneLifeDrawnByStage());
    EXPECT_FALSE(play.game->IsMiniGame());

    MorphLayout empty;
    empty.objects = false;
    play.Make(kMorphType, set_i_fixture::morph::Fixture(empty), 10);
    EXPECT_NE(play.harness->game(), play.game) << "no objects count as done: the window closes";
}

TEST_F(ObjectUseSceneTest, TheResetLoadsTheSceneAgain) {
    ASSERT_TRUE(Make());
    play.game->Skip();
    ASSERT_TRUE(play.game->AreAllObjectsInLastState());
    play.game->Reset();
    ASSERT_NE(Key(), nullptr);
    EXPECT_EQ(Key()->GetStateIndex(), 0);
    EXPECT_EQ(Lock()->GetStateIndex(), 0);
}

}  // namespace

TEST_F(ObjectUseSceneTest, DrawnWithItsOwnAlphaTheGameGivesItsSceneEffectsBackAndEndsThatMode) {
    CMorphObjectGame* game = Make();
    ASSERT_TRUE(game);
    ASSERT_NE(g_pGameControlCenter, nullptr);
    const int number = game->GetGameNumber();
    std::vector<std::pair<std::string, int>>& effects = g_pGameControlCenter->m_ActiveSceneEffects;
    bool& ownAlpha = CSpriteWorldObject::GamesDrawOwnAlpha();
    // Without the mode nothing is given back.
    effects = {{"morph_glow", number}, {"other_glow", number + 1}};
    ownAlpha = false;
    game->Render();
    EXPECT_EQ(effects.size(), 2u);
    // With it, while the game is in progress state 1 its effects stay; the mode ends all the same.
    ASSERT_EQ(GetGameState(number), 1);
    ownAlpha = true;
    game->Render();
    EXPECT_FALSE(ownAlpha);
    EXPECT_EQ(effects.size(), 2u);
    // In any other state the game's own effect goes, another game's stays.
    IncrementGameState(number, true);
    ownAlpha = true;
    game->Render();
    EXPECT_FALSE(ownAlpha);
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].first, "other_glow");
    effects.clear();
}

TEST(ObjectUseSceneWindows, OnlyAWindowOtherThanThePiecePuzzleOrTheHeightControlHoldsAPendingSwap) {
    CBaseGame* const kept = g_pAdditionalGame;
    EXPECT_FALSE(CMorphObjectGame::AdditionalGameHoldsSwaps()) << "no window";
    CFindObject window;
    g_pAdditionalGame = &window;
    EXPECT_TRUE(CMorphObjectGame::AdditionalGameHoldsSwaps()) << "a window without a description";
    TGame desc;
    window.SetDescription(&desc);
    const std::pair<int, bool> cases[] = {{19, false}, {28, false}, {18, true}, {29, true}, {1000, true}};
    for (const auto& [type, holds] : cases) {
        desc.game_type = type;
        EXPECT_EQ(CMorphObjectGame::AdditionalGameHoldsSwaps(), holds) << type;
    }
    window.SetDescription(nullptr);
    g_pAdditionalGame = kept;
}
