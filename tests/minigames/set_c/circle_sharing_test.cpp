// The rotating disc and its slot groups (326) on the harness: the solving script and a wrong click;
// the saved arrangement (golden text), restored in full and from a shorter list; the two facing
// normalisations with an angle offset of -90; a turn from 350 stored as 440, then 80; the later of
// two "Circle" groups; an empty slot expecting "none"; a turn without a disc object refused; the
// complete group's movie played.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/StateRecords.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_c/CircleSharing.h"
#include "minigames/set_c/MiniGamesSetC.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "world/MoviePlayer.h"
#include "world/WorldObject.h"
#include "xml/XmlFiles.h"

namespace {

constexpr int kCircleTestType = 326;

std::vector<std::string> CircleTestList(const std::string& text) {
    TSVecStringSerialize state;
    if (!LoadObjectFromXmlString(state, text.c_str(), "Serialize")) return {"unparsed"};
    return state.serialize_string;
}

class CircleSharingTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetC();
    }
    CCircleSharing* Make(const std::vector<std::pair<std::string, std::string>>& changes = {}) {
        MiniGameFixture fixture = *FindContractFixture(kCircleTestType);
        for (const auto& [given, kept] : changes) EXPECT_TRUE(LeaveOutOfBehavior(fixture, given, kept)) << given;
        if (!harness.make(kCircleTestType, fixture)) return nullptr;
        harness.frames(2);
        return dynamic_cast<CCircleSharing*>(harness.game());
    }
    MiniGameHarness harness;
};

// The piece onto the disc, a turn of 90, the piece into the group at 90: solved, the window closes.
// The piece clicked again while the disc still faces 0 goes back into its own group: not solved.
TEST_F(CircleSharingTest, TheSolvingScriptWinsAndAClickBackDoesNot) {
    CCircleSharing* game = Make();
    ASSERT_NE(game, nullptr);
    harness.play(FindContractFixture(kCircleTestType)->solve);
    EXPECT_GE(FramesUntilClosed(harness), 0);

    game = Make();
    ASSERT_NE(game, nullptr);
    harness.click(500, 200);
    harness.frames(20);
    EXPECT_EQ(game->disc->places[0].tag, "a");
    harness.click(500, 290);  // still facing 0: back into the first group
    harness.frames(80);
    EXPECT_EQ(game->groups[0]->slots[0].tag, "a");
    EXPECT_FALSE(game->solved);
    EXPECT_NE(harness.game(), nullptr);
}

// The state text: each slot's tag and piece, then each disc place's; a restore puts them back, and
// a shorter list leaves the rest as the parameters build them.
TEST_F(CircleSharingTest, TheArrangementIsSavedAndRestored) {
    CCircleSharing* game = Make();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(CircleTestList(*game->SaveState()),
              (std::vector<std::string>{"a", "cs_piece_a", "none", "none", "none", "none"}));
    harness.click(500, 200);
    harness.frames(20);
    const std::vector<std::string> moved = {"none", "none", "none", "none", "a", "cs_piece_a"};
    EXPECT_EQ(CircleTestList(*game->SaveState()), moved);
    const MiniGameTexts saved = harness.save();
    game = dynamic_cast<CCircleSharing*>(harness.restore(saved));
    ASSERT_NE(game, nullptr);
    harness.frames(2);
    EXPECT_EQ(CircleTestList(*game->SaveState()), moved);
    EXPECT_EQ(game->disc->places[0].object, game->FindObject("cs_piece_a"));

    TSVecStringSerialize shorter;
    shorter.serialize_string = {"b"};
    ASSERT_TRUE(game->LoadState(SaveObjectToXmlString(shorter, "Serialize")));
    game->InitGame();
    EXPECT_EQ(CircleTestList(*game->SaveState()),
              (std::vector<std::string>{"b", "cs_piece_a", "none", "none", "none", "none"}));
}

// With an angle offset of -90 at disc angle 0 the group at 270 faces the disc for a move onto it,
// not for a move into it (-90 is not normalised there).
TEST_F(CircleSharingTest, TheTwoFacingNormalisationsDiffer) {
    CCircleSharing* game = Make();
    ASSERT_NE(game, nullptr);
    struct Case {
        int angle, offset, onto, into;
    };
    const std::vector<Case> cases = {{0, -90, 270, -90}, {0, 0, 0, 0}, {360, 0, 0, 0}, {350, 20, 10, 10},
                                     {300, 60, 0, 0}, {0, 400, 40, 40}};
    for (const Case& c : cases) {
        game->disc->angle = c.angle;
        game->disc->angleOffset = c.offset;
        EXPECT_EQ(game->FacingOntoDisc(), c.onto) << c.angle << " " << c.offset;
        EXPECT_EQ(game->FacingIntoGroup(), c.into) << c.angle << " " << c.offset;
    }
}

// A turn of 90 from 350 stores 440 while it runs and the nearest whole degree of the wrapped
// rotation, 80, once it has ended; the piece on the disc turns along.
TEST_F(CircleSharingTest, ATurnFrom350Stores440ThenWraps) {
    CCircleSharing* game = Make({{"<value2>0</value2>", "<value2>350</value2>"}});
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->disc->angle, 350);
    harness.click(720, 570);
    EXPECT_EQ(game->disc->angle, 440);
    EXPECT_EQ(game->phase, CCircleSharing::kTurning);
    harness.frames(12);
    EXPECT_EQ(game->disc->angle, 80);
    EXPECT_EQ(game->phase, CCircleSharing::kWaiting);
}

// Two "Circle" groups: the later one is the disc. An empty slot expecting "none" is right; a wrong
// tag is not.
TEST_F(CircleSharingTest, TheLaterCircleIsTheDiscAndAnEmptySlotMayExpectNone) {
    CCircleSharing* game = Make();
    ASSERT_NE(game, nullptr);
    TParam first;
    first.name = "Circle";
    first.value = "cs_rotate";
    TParam second;
    second.name = "Circle";
    second.value = "cs_disc";
    game->ReadGroup(first);
    game->ReadGroup(second);
    EXPECT_EQ(game->disc->object, game->FindObject("cs_disc"));
    game->groups[0]->slots[0] = CCircleSharing::Piece{"none", "none", nullptr, {}};
    game->groups[1]->slots[0] = CCircleSharing::Piece{"a", "a", nullptr, {}};
    EXPECT_TRUE(game->TestArrangement());
    game->groups[1]->slots[0].tag = "b";
    EXPECT_FALSE(game->TestArrangement());
}

// A press on the button without a disc object starts no turn: the phase stays 0.
TEST_F(CircleSharingTest, ATurnWithoutADiscObjectIsRefused) {
    CCircleSharing* game = Make({{"<value>cs_disc</value>", "<value>cs_gone</value>"}});
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->disc, nullptr);
    EXPECT_EQ(game->disc->object, nullptr);
    harness.click(720, 570);
    EXPECT_EQ(game->phase, CCircleSharing::kWaiting);
    EXPECT_EQ(game->disc->angle, 0);
}

// The group at 90 becomes complete once the piece has arrived in it, and its movie then plays; not
// while the piece still moves.
TEST_F(CircleSharingTest, ACompleteGroupPlaysItsMovie) {
    CCircleSharing* game = Make();
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(game->groups[1]->complete);
    harness.click(500, 200);
    harness.frames(20);
    harness.click(720, 570);
    harness.frames(20);
    harness.click(560, 350);
    harness.frames(10);
    EXPECT_FALSE(game->groups[1]->complete) << "the piece still moves";
    harness.frames(60);
    EXPECT_TRUE(game->solved);
    EXPECT_TRUE(game->groups[1]->complete);
    ASSERT_NE(game->groups[1]->movie, nullptr);
    EXPECT_TRUE(game->groups[1]->movie->started);
}

}  // namespace
