// The colour web (74) on the harness: pieces snapped to slots at the start, a right arrangement
// that waits for a move, empty slots that do not block, the own slot not free while carried, a
// drop away from a slot flying back, the skip through the win effect, the settled field frame of
// the slots, the state text and the drawing.
#include <gtest/gtest.h>

#include <string>

#include "core/MediaServices.h"
#include "data/MiniGameRecords.h"
#include "minigames/set_k/ColorWeb.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/set_k/SetKTestSupport.h"
#include "tests/support/FakeMedia.h"

namespace {

using set_k_fixture::kColorWebMiddle;
using set_k_fixture::kColorWebPieceA;
using set_k_fixture::kColorWebPieceB;
constexpr int kColorWebType = 74;
constexpr size_t kColorWebA = 1, kColorWebB = 2;

class ColorWebTest : public SetKGameTest<CColorWeb> {
protected:
    CColorWeb* MakeWeb(const set_k_fixture::Edit& edit = {}) { return Make(kColorWebType, set_k_fixture::ColorWebFixture(edit)); }
};

TEST_F(ColorWebTest, PiecesSnapToTheNearestFreeSlotAndARightStartWaitsForAMove) {
    ASSERT_TRUE(MakeWeb([](TWordsDesc& d) { d.Sprites_Desc_States[kColorWebB].position = {70.0f, 3.0f}; }));
    ASSERT_EQ(game->m_Slots.size(), 3u);
    EXPECT_EQ(game->m_Slots[1].id, 2) << "white space in the text is dropped";
    EXPECT_EQ(game->m_Slots[0].occupant, &Sprite(kColorWebA));
    EXPECT_EQ(game->m_Slots[1].occupant, &Sprite(kColorWebB));
    EXPECT_EQ(Sprite(kColorWebB).position, (engVector{80.0f, 0.0f}));
    harness->frames(5);
    EXPECT_FALSE(game->GetIsComplete()) << "right from the start, but nothing was put down";
    // Piece 1 carried onto the free third slot (id 1): nothing wrong is left, the first slot empty.
    Click(kColorWebPieceA);
    Click({160.0f, 0.0f});
    EXPECT_EQ(game->m_nState, CColorWeb::kSolved) << "the first slot left empty blocks nothing";
}

TEST_F(ColorWebTest, PiecesPutOnSlotsSolveOnlyWhenNoneIsWrong) {
    ASSERT_TRUE(MakeWeb());
    Click(kColorWebPieceA);
    Click(kColorWebMiddle);
    EXPECT_EQ(game->m_Slots[1].occupant, &Sprite(kColorWebA));
    EXPECT_EQ(game->m_Slots[0].occupant, nullptr) << "the slot it came from is free again";
    EXPECT_EQ(game->m_nState, CColorWeb::kPlaying);

    ASSERT_TRUE(MakeWeb());
    Click(kColorWebPieceB);
    Click(kColorWebMiddle);
    EXPECT_EQ(game->m_nState, CColorWeb::kSolved);
    EXPECT_GE(FramesUntilClosed(*harness, 30), 0) << "no win effect: the flag at the next update, the window closes";
}

TEST_F(ColorWebTest, TheOwnSlotIsNotFreeAndTwoClicksInOnePlaceFlyBack) {
    ASSERT_TRUE(MakeWeb());
    const std::string before = State();
    Click(kColorWebPieceA);
    Click(kColorWebPieceA);
    EXPECT_EQ(CountSound(*harness, "web_wrong"), 1) << "its own slot is not free: put down away from a slot";
    harness->frames(30);
    EXPECT_EQ(game->m_pActiveSprite, nullptr);
    EXPECT_TRUE(Sprite(kColorWebA).accept_good_state);
    EXPECT_EQ(State(), before);
}

TEST_F(ColorWebTest, SkipPlaysTheWinEffectThenCompletes) {
    MiniGameFixture f = set_k_fixture::ColorWebFixture([](TWordsDesc& d) {
        d.accept_particle = "web_win";
        d.arroy_pos = {50.0f, 50.0f};
    });
    f.emitters = {"web_win"};
    ASSERT_TRUE(Make(kColorWebType, f));
    EXPECT_GE(game->m_hWinEmitter, 0);
    EXPECT_FALSE(game->Skip());
    EXPECT_EQ(game->m_nState, CColorWeb::kSolved);
    harness->frames(3);
    EXPECT_FALSE(game->GetIsComplete()) << "the effect still plays";
    auto* particles = dynamic_cast<FakeParticles*>(GetMediaServices().particles);
    ASSERT_TRUE(particles);
    const int alphaWas = game->GetGameAlpha();
    game->SetGameAlpha(96);
    game->Render();
    ASSERT_TRUE(particles->caps.count(game->m_hWinEmitter)) << "the effect fades with the window";
    EXPECT_EQ(particles->caps[game->m_hWinEmitter], 96);
    game->SetGameAlpha(alphaWas);
    // The effect stopped: the flag at the next update, and the window closes.
    GetMediaServices().particles->StopEmitter(game->m_hWinEmitter, true);
    EXPECT_GE(FramesUntilClosed(*harness, 30), 0);
}

TEST_F(ColorWebTest, AWebWithAnOriginDrawsItsPiecesOnTheirSlots) {
    ASSERT_TRUE(MakeWeb());
    harness->frame();
    // The field origin (300, 200) is added once: piece 2 on the slot (176, 16) is drawn from (460, 200).
    EXPECT_TRUE(DrawnQuadAt(harness->lastFrameDraws(), 460, 200, 492, 232));
    EXPECT_TRUE(DrawnQuadAt(harness->lastFrameDraws(), 300, 200, 332, 232));
}

TEST_F(ColorWebTest, ARestoreSnapsAgainAndAnUnreadableTextChangesNothing) {
    ASSERT_TRUE(MakeWeb());
    ASSERT_TRUE(game->LoadState(
        "<Serialize><eng_vec_array size=\"3\"><eng_vector x=\"0\" y=\"0\"><x>0</x><y>0</y></eng_vector>"
        "<eng_vector x=\"70\" y=\"4\"><x>70</x><y>4</y></eng_vector>"
        "<eng_vector x=\"150\" y=\"2\"><x>150</x><y>2</y></eng_vector></eng_vec_array></Serialize>"));
    EXPECT_EQ(Sprite(kColorWebA).position, (engVector{80.0f, 0.0f}));
    EXPECT_EQ(Sprite(kColorWebB).position, (engVector{160.0f, 0.0f}));
    const std::string before = State();
    EXPECT_TRUE(game->LoadState("garbage"));
    EXPECT_EQ(State(), before);
    EXPECT_FALSE(game->LoadState(nullptr));
}

}  // namespace
