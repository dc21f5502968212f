// The energy chain (31) on the harness: only elements take presses, energy passes only between
// parts that overlap and share a joint, a lit joint shows its second image, a target reached in the
// click's update wins, the modal stop holds the presses, and nothing is saved or restored.
#include <gtest/gtest.h>

#include <string>

#include "player/SaveRecords.h"
#include "minigames/set_l/EnergyChain.h"
#include "tests/minigames/set_l/SetLTestSupport.h"

namespace {
constexpr int kEnergyChainType = 31;
// Source 0, joints 1 and 2, element 3, target 4, spare element 5.
const engVector kEnergyAt[] = {{105, 100}, {120, 100}, {160, 100}, {140, 100}, {175, 100}, {300, 100}};
constexpr int kEnergyElement = 3, kEnergyTarget = 4;
}  // namespace

using EnergyChainTest = SetLGameTest<CEnergyChain>;

TEST_F(EnergyChainTest, OnlyElementsTakePressesAndALinkedElementTurnsAlong) {
    TWordsDesc description = set_l_fixture::EnergyDescription();
    description.Sprites_Desc_States[5].vector_int = {2};  // the target's "mutex": the target turns along
    description.Sprites_Desc_States[4].States = {"spt_setl_other", "spt_setl_piece"};
    ASSERT_TRUE(Make(kEnergyChainType, description));
    for (int sprite : {0, 1, 4}) {
        Click(kEnergyAt[sprite]);
        EXPECT_EQ(Piece(sprite).m_nStateIndex, 0) << "sprite " << sprite << " ignores the press";
    }
    Click(kEnergyAt[5]);
    EXPECT_EQ(Piece(5).m_nStateIndex, 1);
    EXPECT_EQ(Piece(4).m_nStateIndex, 1) << "turned by the linked element";
    EXPECT_FALSE(game->completeFlag);
}

TEST_F(EnergyChainTest, EnergyPassesWhereTwoPartsOverlapAndShareAJoint) {
    struct Case {
        const char* what;
        engVector firstJoint;
        bool wins;
    };
    // A joint moved off both; a joint under the source alone.
    for (const Case& c : {Case{"both joints", kEnergyAt[1], true}, Case{"no joint between source and element", {400, 300}, false},
                          Case{"a joint the element misses", {95, 100}, false}}) {
        TWordsDesc description = set_l_fixture::EnergyDescription();
        description.Sprites_Desc_States[1].position = c.firstJoint;
        ASSERT_TRUE(Make(kEnergyChainType, description));
        harness->frame();
        EXPECT_EQ(Piece(1).m_nStateIndex, 0) << c.what << ": dark before the turn";
        Press(kEnergyAt[kEnergyElement], true);
        EXPECT_EQ(game->completeFlag, c.wins) << c.what << ": decided in the click's update";
        EXPECT_EQ(Piece(kEnergyElement).active_factor, c.wins) << c.what;
        EXPECT_EQ(Piece(1).m_nStateIndex, c.wins ? 1 : 0) << c.what << ": the joint lights with the flow";
        EXPECT_FALSE(Piece(0).active_factor) << "the source carries no flag";
        if (c.wins) {
            EXPECT_TRUE(Piece(kEnergyTarget).active_factor);
            EXPECT_EQ(Piece(2).m_nStateIndex, 1);
            EXPECT_TRUE(ShownNear(Piece(1).m_vImages[TSpriteStates::kStatesList][1], kEnergyAt[1])) << "the lit joint drawn";
            EXPECT_GE(FramesUntilClosed(*harness), 0);
        }
    }
}

TEST_F(EnergyChainTest, AModalDialogHoldsThePressesAndNothingIsSavedOrRestored) {
    ASSERT_TRUE(Make(kEnergyChainType, set_l_fixture::EnergyDescription()));
    harness->showModal();
    Click(kEnergyAt[kEnergyElement]);
    EXPECT_EQ(Piece(kEnergyElement).m_nStateIndex, 0);
    harness->closeModal();
    Click(kEnergyAt[5]);
    const MiniGameTexts saved = harness->save();
    EXPECT_FALSE(game->SaveState().has_value()) << "no state text";
    EXPECT_FALSE(game->LoadState(saved.texts[0].c_str()));
    GameStateRecord record;
    EXPECT_FALSE(game->ApplyDescriptionFields(record, true));
    EXPECT_EQ(Piece(5).m_nStateIndex, 1) << "a refused restore changes nothing";
}

