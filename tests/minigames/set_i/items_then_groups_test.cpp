// The gathering game (145) on the harness: a blocked piece is silent until its item is found, a
// found item and a flying piece ignore clicks, another group drops the choice, a group of one flies
// at once at 333 units a second per "speed", the win in the frame the last piece lands, the item's
// cross-fade, the hint's three choices, and the state text (a restore all home is not solved).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "game/HintTarget.h"
#include "minigames/set_i/ItemsThenGroups.h"
#include "world/ParticleHint.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetIPictureFixtures.h"
#include "tests/minigames/set_i/SetITestSupport.h"
#include "tests/support/FakeMedia.h"

namespace {

using GatherLayout = set_i_fixture::gather::Layout;
constexpr int kGatherType = 145;
const engVector kGatherItem{0, 0}, kGatherA{0, 100}, kGatherB{60, 100}, kGatherC{120, 100};

class ItemsThenGroupsTest : public ::testing::Test {
protected:
    void SetUp() override { set_i_test::RegisterSetI(); }
    CFindSameObjects* Make(const GatherLayout& layout = {}) {
        return play.Make(kGatherType, set_i_fixture::gather::Fixture(layout), 10);
    }
    void Click(const engVector& at) {
        play.StepWithButton(at, true);
        play.StepWithButton(at, false);
        play.harness->move(100, 700);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) play.game->Update(MiniGameHarness::kFrame);
    }
    TSpriteStates& Item() { return play.Sprite(0); }
    TSpriteStates& Piece(int n) { return play.Sprite(static_cast<size_t>(n)); }  // 1 A, 2 B, 3 C
    set_i_test::SetIGame<CFindSameObjects> play;
};

TEST_F(ItemsThenGroupsTest, ABlockedPieceIsSilentAnotherGroupDropsTheChoiceAndAGroupFliesHome) {
    ASSERT_TRUE(Make());
    Click(kGatherA);
    EXPECT_EQ(Piece(1).m_nImage, CFindSameObjects::kImageFree) << "blocked by the unfound item";
    EXPECT_EQ(CountSound(*play.harness, "gather_choose"), 0);
    // B is free; C of another group drops the choice and stays unchosen.
    Click(kGatherB);
    EXPECT_EQ(Piece(2).m_nImage, CFindSameObjects::kImageChosen);
    Click(kGatherC);
    EXPECT_EQ(Piece(2).m_nImage, CFindSameObjects::kImageFree);
    EXPECT_EQ(Piece(3).m_nImage, CFindSameObjects::kImageFree);
    EXPECT_TRUE(play.game->m_Selected.empty());
    EXPECT_EQ(CountSound(*play.harness, "gather_choose"), 1);

    Click(kGatherItem);
    EXPECT_EQ(Item().m_nImage, CFindSameObjects::kImageFound);
    Click(kGatherItem);
    EXPECT_EQ(CountSound(*play.harness, "gather_find"), 1) << "a found item ignores clicks";
    Click(kGatherA);
    Click(kGatherB);
    EXPECT_EQ(Piece(1).m_nImage, CFindSameObjects::kImageFlying);
    EXPECT_EQ(Piece(2).m_nImage, CFindSameObjects::kImageFlying);
    EXPECT_EQ(CountSound(*play.harness, "gather_fly"), 2);
    Click({Piece(2).position.x, 100});
    EXPECT_EQ(CountSound(*play.harness, "gather_choose"), 3) << "a flying piece ignores clicks";
    Frames(60);
    EXPECT_EQ(Piece(1).position, Piece(1).need_position);
    EXPECT_EQ(Piece(1).m_nImage, CFindSameObjects::kImagePlaced);
    EXPECT_EQ(CountSound(*play.harness, "gather_land"), 2);
    EXPECT_EQ(play.game->m_nGameState, CFindSameObjects::kPlaying) << "C is not home";

    // A group of one flies at its first click, 333 units a second; the landing frame solves.
    Click(kGatherC);
    EXPECT_EQ(Piece(3).m_nImage, CFindSameObjects::kImageFlying);
    const float start = Piece(3).position.x;
    Frames(30);
    EXPECT_NEAR(Piece(3).position.x - start, 30 * 333.0f / 60.0f, 0.5f);
    // The trail follows the piece in field coordinates, without the field origin.
    auto& particles = *dynamic_cast<FakeParticles*>(GetMediaServices().particles);
    ASSERT_GE(Piece(3).particleFxEmitter, 0);
    EXPECT_EQ(particles.positions[Piece(3).particleFxEmitter], Piece(3).position);
    Frames(30);
    EXPECT_EQ(play.game->m_nGameState, CFindSameObjects::kSolved);
    Frames(1);
    EXPECT_TRUE(play.game->GetIsComplete());
}

TEST_F(ItemsThenGroupsTest, TheFoundItemCrossFadesAt1200) {
    ASSERT_TRUE(Make());
    Click(kGatherItem);
    // The release frame sets 0 and its own fade step follows; the pointer frame after it another.
    EXPECT_NEAR(Item().drawAlpha, 2 * 1200.0f / 60.0f, 0.5f);
    Frames(3);
    const uint32_t a = static_cast<uint32_t>(Item().drawAlpha);
    EXPECT_EQ(a, 100u);
    const std::vector<uint32_t> found = play.AlphasOf("gather_item_found"), under = play.AlphasOf("gather_item");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], a);
    ASSERT_EQ(under.size(), 1u);
    EXPECT_EQ(under[0], 255u - a);
}

TEST_F(ItemsThenGroupsTest, TheHintShowsAFreePairElseTheBlockingItemElseTheFirstUnfoundItem) {
    struct Case {
        const char* what;
        std::vector<int> blocks;
        std::vector<set_i_fixture::gather::Piece> pieces;
        std::vector<engVector> points;  // field places of the records hinted (centre of 32 x 32)
    };
    // The hint points are the records' middles in field coordinates: the field origin is left out.
    const engVector origin{set_i_fixture::kOriginX, set_i_fixture::kOriginY};
    const std::vector<Case> cases = {
        {"a free pair", {9}, GatherLayout{}.pieces, {kGatherA, kGatherB}},
        {"the item blocking A", {7}, GatherLayout{}.pieces, {kGatherItem}},
        {"the first unfound item", {}, {{{0, 100}, {200, 100}, 7, 1}}, {kGatherItem}},
    };
    for (const Case& c : cases) {
        GatherLayout layout;
        layout.blocks = c.blocks;
        layout.pieces = c.pieces;
        ASSERT_TRUE(Make(layout)) << c.what;
        // The harness's game has no hint particles: the test lends it two.
        CParticleHint scene(play.game, nullptr), second(play.game, nullptr);
        play.game->sceneHint = &scene;
        play.game->inventoryHint = &second;
        HintButtonAnimationPending() = false;
        play.game->UpdateHint(nullptr);
        CParticleHint* const hints[] = {&scene, &second};
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(hints[i]->GetPhase() != CParticleHint::PhaseIdle, i < c.points.size()) << c.what << i;
            if (i < c.points.size())
                EXPECT_EQ(hints[i]->GetTargetPoint(), set_i_fixture::OnScreen(c.points[i]) - origin) << c.what;
        }
        play.game->sceneHint = play.game->inventoryHint = nullptr;
        // Started as the location's hint starts: three seconds, the particles running, the hint given.
        EXPECT_FLOAT_EQ(play.game->hintTime, 3.0f) << c.what;
        EXPECT_EQ(play.game->hintParticleState, 1) << c.what;
        EXPECT_TRUE(HintButtonAnimationPending()) << c.what;
    }
    // Every piece at its place and the item found: nothing to show, and the hint-given flag is clear.
    ASSERT_TRUE(Make());
    Click(kGatherItem);
    for (int n = 1; n <= 3; ++n) play.game->SetSpriteImage(&Piece(n), CFindSameObjects::kImagePlaced);
    CParticleHint scene(play.game, nullptr);
    play.game->sceneHint = &scene;
    HintButtonAnimationPending() = true;
    play.game->UpdateHint(nullptr);
    EXPECT_EQ(scene.GetPhase(), CParticleHint::PhaseIdle);
    EXPECT_FALSE(HintButtonAnimationPending());
    play.game->sceneHint = nullptr;
}

TEST_F(ItemsThenGroupsTest, TheStateHoldsPlacesAndImagesAndARestoreAllHomeIsNotSolved) {
    ASSERT_TRUE(Make());
    Click(kGatherItem);
    Click(kGatherC);
    Frames(3);
    // The save lands the flying piece first.
    EXPECT_EQ(RawStateText(*play.game->SaveState()),
              set_i_test::VectorsText({{0, 0}, {3, 0}, {0, 100}, {1, 0}, {60, 100}, {1, 0}, {320, 100}, {4, 0}}));
    const MiniGameTexts saved = play.harness->save();
    auto* restored = dynamic_cast<CFindSameObjects*>(play.harness->restore(saved));
    ASSERT_NE(restored, nullptr);
    play.game = restored;
    EXPECT_EQ(play.harness->save(), saved);
    EXPECT_EQ(Piece(3).m_nImage, CFindSameObjects::kImagePlaced);

    const std::string home = set_i_test::VectorsText(
        {{0, 0}, {3, 0}, {200, 100}, {4, 0}, {260, 100}, {4, 0}, {320, 100}, {4, 0}});
    ASSERT_TRUE(restored->LoadState(home.c_str()));
    Frames(5);
    EXPECT_FALSE(restored->GetIsComplete());
    EXPECT_FALSE(restored->LoadState("garbage"));
}

}  // namespace
