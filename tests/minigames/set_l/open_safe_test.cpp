// The safe of dials (17) on the harness: a held button counts once, the needed states of a "|"
// list, a locked part still turned back by a linked one, a state movie that hides its part and
// holds the presses, the 2 s effect, the modal stop, the over-images of the hovered and linked
// parts in their own colours, the reset and the saved state indexes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/gfx/Sprite.h"
#include "flow/HintButton.h"
#include "minigames/set_l/OpenSafeGame.h"
#include "tests/minigames/bases/BaseStateTexts.h"
#include "tests/minigames/set_l/SetLTestSupport.h"
#include "tests/support/FakeMedia.h"

namespace {
constexpr int kOpenSafeType = 17;
const engVector kSafeDial[] = {{100, 40}, {200, 40}};
const engVector kSafeAway{500, 300};
}  // namespace

using OpenSafeTest = SetLGameTest<COpenSafeGame>;

TEST_F(OpenSafeTest, AHeldButtonCountsOncePressesWrapAndTheSolvedSafeOpens) {
    ASSERT_TRUE(Make(kOpenSafeType, set_l_fixture::SafeDescription()));
    for (int frame = 0; frame < 5; ++frame) Press(kSafeDial[0], true);
    EXPECT_EQ(Piece(0).m_nStateIndex, 1) << "held for five frames: one press";
    Press(kSafeDial[0], false);
    EXPECT_EQ(Piece(0).m_nStateIndex, 1) << "the release does nothing";
    EXPECT_EQ(Count("setl_turn"), 1);
    Click(kSafeDial[0]);
    EXPECT_EQ(Piece(0).m_nStateIndex, 2);
    EXPECT_EQ(Count("setl_right"), 1) << "the needed state reached";
    Click(kSafeDial[0]);
    EXPECT_EQ(Piece(0).m_nStateIndex, 0) << "three states: it wraps";
    Click(kSafeDial[0]);
    Click(kSafeDial[0]);
    EXPECT_FALSE(game->completeFlag) << "the right dial stands in 0, it needs 1";
    Press(kSafeDial[1], true);
    EXPECT_TRUE(game->completeFlag) << "solved in the press's update";
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(OpenSafeTest, NeededStatesOfAListIgnoreTheSingleNeededState) {
    ASSERT_TRUE(Make(kOpenSafeType, set_l_fixture::SafeDescription()));
    struct Case {
        const char* list;
        int needState, state;
        bool needed;
    };
    const Case cases[] = {{" 1 | 3 ", 0, 1, true},  {" 1 | 3 ", 0, 3, true}, {" 1 | 3 ", 0, 0, false},
                          {" 1 | 3 ", 0, 2, false}, {"", 2, 2, true},        {"", 2, 1, false},
                          {"x|4", 0, 0, true},      {"x|4", 0, 4, true}};
    for (const Case& c : cases) {
        TSpriteStates part;
        part.need_states = c.list;
        part.need_state = c.needState;
        part.m_nStateIndex = c.state;
        EXPECT_EQ(game->IsSpriteInNeedState(&part), c.needed) << "\"" << c.list << "\" state " << c.state;
    }
    EXPECT_FALSE(game->IsSpriteInNeedState(nullptr));
}

TEST_F(OpenSafeTest, ALockedPartTakesNoPressButALinkedPartTurnsItBack) {
    TWordsDesc description = set_l_fixture::SafeDescription();
    description.Sprites_Desc_States[0].vector_int = {7, 99};  // 99: no part, passed over
    description.Sprites_Desc_States[1].mutex = 7;
    description.Sprites_Desc_States[1].accept_good_state = true;
    ASSERT_TRUE(Make(kOpenSafeType, description));
    Click(kSafeDial[1]);
    ASSERT_EQ(Piece(1).m_nStateIndex, 1) << "in its needed state";
    Click(kSafeDial[1]);
    EXPECT_EQ(Piece(1).m_nStateIndex, 1) << "locked there";
    EXPECT_EQ(Count("setl_right"), 1);
    Click(kSafeDial[0]);
    EXPECT_EQ(Piece(0).m_nStateIndex, 1);
    EXPECT_EQ(Piece(1).m_nStateIndex, 0) << "turned back by the linked dial, out of its needed state";
    EXPECT_EQ(Count("setl_turn"), 1) << "a linked part plays nothing";
    Click(kSafeDial[0]);
    EXPECT_EQ(Piece(1).m_nStateIndex, 2) << "back from 0 wraps to the last state";
    Click(kSafeDial[1]);
    EXPECT_EQ(Piece(1).m_nStateIndex, 0) << "out of its needed state it is pressed again";
}

TEST_F(OpenSafeTest, AStateMovieHidesItsPartUntilItEndsAndHoldsThePresses) {
    TWordsDesc description = set_l_fixture::SafeDescription();
    description.Sprites_Desc_States[0].Animations = {"mv_setl_turn"};
    MiniGameFixture fixture = set_l_fixture::Fixture(description);
    fixture.movies = {{"mv_setl_turn", 0.5f}};
    ASSERT_TRUE(MakeFrom(kOpenSafeType, fixture));
    Press(kSafeDial[0], true);
    EXPECT_EQ(game->m_nState, COpenSafeGame::kMoviePlaying);
    EXPECT_FALSE(Piece(0).visible);
    EXPECT_EQ(Piece(0).m_nStateIndex, 1);
    Press(kSafeDial[0], false);
    Click(kSafeDial[0]);
    Click(kSafeDial[1]);
    EXPECT_EQ(Piece(0).m_nStateIndex, 1) << "presses wait for the movie";
    EXPECT_EQ(Piece(1).m_nStateIndex, 0);
    int frames = 5;
    while (game->m_nState == COpenSafeGame::kMoviePlaying && frames < 120) {
        EXPECT_FALSE(Piece(0).visible);
        harness->frame();
        ++frames;
    }
    EXPECT_NEAR(frames * MiniGameHarness::kFrame, 0.5f, 0.05f) << "the movie's half second";
    EXPECT_TRUE(Piece(0).visible);
    EXPECT_EQ(Piece(0).m_pMovie, nullptr);
    // State 1 has no movie: the next press shows the part at once.
    Click(kSafeDial[0]);
    EXPECT_EQ(game->m_nState, COpenSafeGame::kPlaying);
    EXPECT_EQ(Piece(0).m_nStateIndex, 2);
}

TEST_F(OpenSafeTest, TheEffectOfANeededStateRunsTwoSecondsAtItsOffset) {
    TWordsDesc description = set_l_fixture::SafeDescription();
    description.Sprites_Desc_States[1].particle_fx = "fx_setl_swap";
    description.Sprites_Desc_States[1].particle_fx_delta = {5, -10};
    ASSERT_TRUE(Make(kOpenSafeType, description));
    auto* particles = dynamic_cast<FakeParticles*>(GetMediaServices().particles);
    ASSERT_NE(particles, nullptr);
    Press(kSafeDial[1], true);
    const int emitter = Piece(1).particleFxEmitter;
    ASSERT_GE(emitter, 0);
    EXPECT_TRUE(particles->IsWorking(emitter));
    EXPECT_EQ(particles->positions[emitter], set_l_fixture::OnScreen({205, 30}));
    Press(kSafeDial[1], false);
    // 2 s from the press: at 1.9 s it still works, by 2.1 s it has stopped.
    harness->frames(static_cast<int>(1.9f / MiniGameHarness::kFrame) - 2);
    EXPECT_TRUE(particles->IsWorking(emitter));
    harness->frames(static_cast<int>(0.2f / MiniGameHarness::kFrame));
    EXPECT_FALSE(particles->IsWorking(emitter));
    // A press that leaves the needed state starts nothing.
    const int starts = particles->starts[emitter];
    Click(kSafeDial[1]);
    EXPECT_EQ(particles->starts[emitter], starts);
}

TEST_F(OpenSafeTest, UnderAModalDialogOnlyTheHintButtonSteps) {
    ASSERT_TRUE(Make(kOpenSafeType, set_l_fixture::SafeDescription()));
    SetHintButtonState(0);
    harness->showModal();
    Click(kSafeDial[0]);
    EXPECT_EQ(Piece(0).m_nStateIndex, 0);
    EXPECT_EQ(GetHintButtonState(), 4) << "unsolved: the hint button is off";
    harness->closeModal();
    Press(kSafeAway, false);
    Click(kSafeDial[0]);
    EXPECT_EQ(Piece(0).m_nStateIndex, 1);
    // A set completion flag takes no press and puts the hint button out.
    game->completeFlag = true;
    Press(kSafeDial[0], true);
    EXPECT_EQ(Piece(0).m_nStateIndex, 1);
    EXPECT_EQ(GetHintButtonState(), 0);
}

TEST_F(OpenSafeTest, TheHoveredPartShowsItsOverImageWithThoseOfItsLinkedParts) {
    struct Case {
        bool noDemo;
        int maxCount;
        bool over, ownShown;  // the linked part's over image; the hovered part's own image
    };
    // With "type_no_demo" the base alone draws the hovered part's over look; the linked part shows none.
    for (const Case& c : {Case{false, 0, true, false}, Case{false, 1, true, true}, Case{true, 1, false, false}}) {
        TWordsDesc description = set_l_fixture::SafeDescription();
        description.Sprites_Desc_States[1].id = 4;
        description.Sprites_Desc_States[0].vector_int = {4};
        description.type_no_demo = c.noDemo;
        description.max_count = c.maxCount;
        ASSERT_TRUE(Make(kOpenSafeType, description));
        Click(kSafeDial[1]);  // the right dial to state 1
        Press(kSafeDial[0], false);
        harness->frame();
        const TSpriteStates& left = Piece(0);
        const TSpriteStates& right = Piece(1);
        EXPECT_TRUE(ShownNear(left.m_vImages[TSpriteStates::kOverList][0], kSafeDial[0])) << c.noDemo << c.maxCount;
        EXPECT_EQ(ShownNear(right.m_vImages[TSpriteStates::kOverList][1], kSafeDial[1]), c.over)
            << "the linked dial's over image of its state";
        EXPECT_EQ(ShownNear(left.m_vImages[TSpriteStates::kStatesList][0], kSafeDial[0]), c.ownShown)
            << "\"max_count\" 0 hides the hovered part under its over image";
        EXPECT_TRUE(Piece(0).visible);
    }
}

// The over images are drawn in their own colours, the hovered part's and its linked part's alike
// (not white at the game's alpha).
TEST_F(OpenSafeTest, TheOverImagesAreDrawnInTheirOwnColours) {
    TWordsDesc description = set_l_fixture::SafeDescription();
    description.Sprites_Desc_States[1].id = 4;
    description.Sprites_Desc_States[0].vector_int = {4};
    ASSERT_TRUE(Make(kOpenSafeType, description));
    Click(kSafeDial[1]);
    Sprite* hovered = Piece(0).m_vImages[TSpriteStates::kOverList][0];
    Sprite* linked = Piece(1).m_vImages[TSpriteStates::kOverList][1];
    ASSERT_NE(hovered, nullptr);
    ASSERT_NE(linked, nullptr);
    hovered->SetColor(0xC030C060u);
    linked->SetColor(0xFF6040A0u);
    Press(kSafeDial[0], false);
    harness->frame();
    EXPECT_EQ(ColoursShownNear(hovered, kSafeDial[0]), (std::vector<uint32_t>{0xC030C060u}));
    EXPECT_EQ(ColoursShownNear(linked, kSafeDial[1]), (std::vector<uint32_t>{0xFF6040A0u}));
}

TEST_F(OpenSafeTest, TheStateIsEveryPartsStateIndexAndTheResetTakesTheFirstStates) {
    TWordsDesc description = set_l_fixture::SafeDescription();
    description.Sprites_Desc_States[1].first_state = 2;
    // With "CheckButtonNeed" the base leaves the flag alone: the solved safe stays open to save.
    description.CheckButtonNeed = true;
    ASSERT_TRUE(Make(kOpenSafeType, description));
    EXPECT_EQ(Piece(1).m_nStateIndex, 2) << "the first state";
    Click(kSafeDial[0]);
    Click(kSafeDial[0]);
    Click(kSafeDial[1]);
    Click(kSafeDial[1]);
    EXPECT_TRUE(game->IsSolved());
    const MiniGameTexts solved = harness->save();
    EXPECT_EQ(RawStateText(solved.texts[0]),
              "<Serialize><int_array size=\"2\"><param>2</param><param>1</param></int_array></Serialize>")
        << solved.texts[0];
    harness->reset();
    EXPECT_EQ(Piece(0).m_nStateIndex, 0);
    EXPECT_EQ(Piece(1).m_nStateIndex, 2);
    ASSERT_TRUE(harness->restore(solved));
    game = dynamic_cast<COpenSafeGame*>(harness->game());
    ASSERT_TRUE(game);
    EXPECT_EQ(Piece(0).m_nStateIndex, 2);
    EXPECT_EQ(Piece(1).m_nStateIndex, 1);
    EXPECT_TRUE(game->IsSolved());
    // One value for two parts: the second keeps its first state.
    EXPECT_TRUE(game->LoadState("<Serialize><int_array size=\"1\"><int>1</int></int_array></Serialize>"));
    EXPECT_EQ(Piece(0).m_nStateIndex, 1);
    EXPECT_FALSE(game->LoadState("garbage"));
    EXPECT_EQ(Piece(0).m_nStateIndex, 1);
}
