// The overlapping discs carrying parts (82) on the harness: a grab carries every part within the
// disc's radius, one in an overlap with whichever disc is grabbed; the linked disc turns the other
// way without its parts, and one without a link the backdrop of no "mutex"; the sign test's line
// (half a sector, folded above 6.2) and its sums; the 300 ms gate; the state text and the restore
// of a bad text; the carried part drawn where it went.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/set_j/MiniGamesSetJ.h"
#include "minigames/set_j/TurnGeneralParts.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/TurnGeneralPartsFixture.h"

namespace {

using PartsLayout = turn_parts_fixture::Layout;
constexpr int kPartsType = 82;
constexpr size_t kPartsDisc1 = 1, kPartsDisc2 = 2, kPartsPart = 3, kPartsSignA = 4, kPartsSignB = 5;
constexpr float kPartsHalfPi = 1.5707964f;

class TurnGeneralPartsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterTemplateMiniGames();
        RegisterMiniGamesSetJ();
    }
    CTurnGeneralParts* Make(const PartsLayout& layout = {}, int frames = 25) {
        game = nullptr;
        harness.reset();
        harness = std::make_unique<MiniGameHarness>();
        if (!harness->make(kPartsType, turn_parts_fixture::Fixture(layout))) return nullptr;
        game = dynamic_cast<CTurnGeneralParts*>(harness->game());
        harness->move(100, 700);
        if (frames > 0) harness->frames(frames);
        return game;
    }
    TSpriteStates& Sprite(size_t i) { return game->words.Sprites_Desc_States.at(i); }
    void Play(const MiniGameFixture::Step& drag) { harness->drag(drag.at, drag.to, drag.frames); }
    void Settle() {
        for (int i = 0; i < 200 && harness->game() == game && game->m_nState != CTurnGeneralParts::kWaiting; ++i)
            harness->frame();
    }
    bool Completed() { return harness->game() != game || game->completeFlag; }

    std::unique_ptr<MiniGameHarness> harness;
    CTurnGeneralParts* game = nullptr;
};

TEST_F(TurnGeneralPartsTest, APartInTheOverlapGoesWithWhicheverDiscIsGrabbed) {
    ASSERT_TRUE(Make());
    Play(turn_parts_fixture::QuarterOn({250, 150}));
    Settle();
    // About disc 2 the part stood at (-50, -30): a quarter on puts it at (30, -50).
    EXPECT_NEAR(Sprite(kPartsPart).position.x, 280.0f, 0.5f);
    EXPECT_NEAR(Sprite(kPartsPart).position.y, 100.0f, 0.5f);
    EXPECT_EQ(Sprite(kPartsSignA).m_nImage, CTurnGeneralParts::kImageLit) << "disc 1 empty: a sign of 0";
    EXPECT_EQ(Sprite(kPartsSignB).m_nImage, CTurnGeneralParts::kImageLit);
    EXPECT_EQ(Sprite(kPartsPart).m_nImage, CTurnGeneralParts::kImageLit);
    EXPECT_TRUE(Completed());

    ASSERT_TRUE(Make());
    Play(turn_parts_fixture::QuarterOn({150, 150}));
    Settle();
    // About disc 1 it stood at (50, -30): now at (30, 50).
    EXPECT_NEAR(Sprite(kPartsPart).position.x, 180.0f, 0.5f);
    EXPECT_NEAR(Sprite(kPartsPart).position.y, 200.0f, 0.5f);
    EXPECT_EQ(Sprite(kPartsSignA).m_nImage, CTurnGeneralParts::kImageNormal);
    EXPECT_EQ(Sprite(kPartsSignB).m_nImage, CTurnGeneralParts::kImageNormal);
    EXPECT_FALSE(Completed());
}

TEST_F(TurnGeneralPartsTest, TheLinkedDiscTurnsTheOtherWayWithoutItsParts) {
    PartsLayout layout;
    layout.linked = 2;
    layout.part = {110, 150};  // in disc 1 alone
    layout.signs.push_back({{250, 140}, 0});  // within disc 2's radius: carried by a grab of disc 2 only
    ASSERT_TRUE(Make(layout));
    const engVector onDisc2 = Sprite(6).position;
    Play(turn_parts_fixture::QuarterOn({150, 150}));
    EXPECT_NEAR(Sprite(kPartsDisc1).m_fAngle, kPartsHalfPi, 0.011f);
    EXPECT_NEAR(Sprite(kPartsDisc2).m_fAngle, -kPartsHalfPi, 1e-3f);
    EXPECT_EQ(Sprite(6).position, onDisc2) << "the linked disc's sign stays";
    EXPECT_NEAR(Sprite(kPartsPart).position.x, 150.0f, 0.5f);
    EXPECT_NEAR(Sprite(kPartsPart).position.y, 110.0f, 0.5f);

    layout.sameSense = true;
    ASSERT_TRUE(Make(layout));
    Play(turn_parts_fixture::QuarterOn({150, 150}));
    EXPECT_NEAR(Sprite(kPartsDisc2).m_fAngle, kPartsHalfPi, 1e-3f);
}

TEST_F(TurnGeneralPartsTest, ADiscWithoutALinkTurnsTheBackdropOfNoMutexTheOtherWayAndTheGameGoesOn) {
    PartsLayout layout;
    layout.scenery = true;  // disc 1's "sequence" stays 0
    ASSERT_TRUE(Make(layout));
    const size_t back = game->words.Sprites_Desc_States.size() - 1;
    const engVector at = Sprite(back).position;
    Play(turn_parts_fixture::QuarterOn({150, 150}));
    EXPECT_NEAR(Sprite(back).m_fAngle, -kPartsHalfPi, 0.011f);
    Settle();
    // The settle turns it on by each step of the disc; it is no disc, so no step catches it.
    EXPECT_NEAR(Sprite(back).m_fAngle, -Sprite(kPartsDisc1).m_fAngle, 0.011f);
    EXPECT_EQ(Sprite(back).position, at) << "turned where it stands";
    // Disc 1 back a quarter brings the part into disc 2 again: disc 2 a quarter on still solves.
    Play(turn_parts_fixture::QuarterBack({150, 150}));
    Settle();
    Play(turn_parts_fixture::QuarterOn({250, 150}));
    Settle();
    EXPECT_TRUE(Completed());
}

TEST_F(TurnGeneralPartsTest, ADiscNamingItselfTurnsTwiceTheSameWayAndStaysTheOtherWay) {
    PartsLayout layout;
    layout.linked = 1;
    layout.sameSense = true;
    ASSERT_TRUE(Make(layout));
    Play(turn_parts_fixture::QuarterOn({150, 150}));
    EXPECT_NEAR(Sprite(kPartsDisc1).m_fAngle, 2 * kPartsHalfPi, 0.011f) << "a quarter by the drag, one by the link";
    Settle();
    EXPECT_EQ(game->m_nState, CTurnGeneralParts::kWaiting);
    // The other way the link undoes the drag; released a hundredth off its step, the disc settles
    // even at 0.01 a second.
    layout.sameSense = false;
    layout.settleSpeed = 0.01f;
    layout.firstAngle = 1;
    ASSERT_TRUE(Make(layout));
    const float before = Sprite(kPartsDisc1).m_fAngle;
    Play(turn_parts_fixture::QuarterOn({150, 150}));
    EXPECT_NEAR(Sprite(kPartsDisc1).m_fAngle, before, 0.011f);
    Settle();
    EXPECT_EQ(game->m_nState, CTurnGeneralParts::kWaiting);
}

TEST_F(TurnGeneralPartsTest, ASignCountsWithinHalfASectorOfTheDiscsDirectionFoldedAbove62) {
    struct Case {
        float offset;  // from disc 2's direction (0) seen from the centre
        bool counts;
    };
    for (const Case& c : {Case{-0.05f, true}, Case{-0.2f, false}, Case{0.2f, true}, Case{0.0f, true}}) {
        PartsLayout layout;
        // One sign wanting 5, which no disc holds: lit means never, put out means it counted.
        layout.signs = {{{200 + 160 * std::cos(c.offset), 150 + 160 * std::sin(c.offset)}, 5}};
        ASSERT_TRUE(Make(layout));
        Sprite(kPartsSignA).m_nImage = 0;
        const bool all = game->CheckSums();
        EXPECT_EQ(all, !c.counts) << c.offset;
        EXPECT_EQ(Sprite(kPartsSignA).m_nImage, c.counts ? CTurnGeneralParts::kImageNormal : 0) << c.offset;
    }
    // Without a centre piece nothing is solved.
    ASSERT_TRUE(Make());
    game->words.max_count = 77;
    EXPECT_FALSE(game->CheckSums());
}

TEST_F(TurnGeneralPartsTest, AGrabInTheFirst300MsDoesNothing) {
    ASSERT_TRUE(Make({}, 1));
    Play(turn_parts_fixture::QuarterOn({250, 150}));  // ten frames: about 170 ms
    EXPECT_EQ(game->m_nState, CTurnGeneralParts::kWaiting);
    EXPECT_EQ(Sprite(kPartsDisc2).m_fAngle, 0.0f);
    EXPECT_EQ(Sprite(kPartsPart).position, (engVector{200, 120}));
}

TEST_F(TurnGeneralPartsTest, AResetPutsThePiecesBackAndWaits300MsAgain) {
    ASSERT_TRUE(Make());
    Play(turn_parts_fixture::QuarterOn({150, 150}));
    Settle();
    ASSERT_NEAR(Sprite(kPartsDisc1).m_fAngle, kPartsHalfPi, 1e-3f);
    harness->reset();
    EXPECT_EQ(Sprite(kPartsDisc1).m_fAngle, 0.0f);
    EXPECT_EQ(Sprite(kPartsPart).position, (engVector{200, 120}));
    Play(turn_parts_fixture::QuarterOn({250, 150}));  // ten frames: about 170 ms
    EXPECT_EQ(game->m_nState, CTurnGeneralParts::kWaiting) << "a grab within 300 ms of the reset";
    EXPECT_EQ(Sprite(kPartsDisc2).m_fAngle, 0.0f);
    harness->frames(10);
    Play(turn_parts_fixture::QuarterOn({250, 150}));
    EXPECT_NE(Sprite(kPartsDisc2).m_fAngle, 0.0f) << "past the wait the grab is taken";
}

TEST_F(TurnGeneralPartsTest, TheStateTextKeepsPositionsAndAnglesAndABadTextRecomputesTheFlag) {
    PartsLayout layout;
    layout.signs = {{{40, 150}, 5}};  // in line with disc 1, never met
    layout.part = {150, 150};          // on disc 1's centre, out of disc 2
    ASSERT_TRUE(Make(layout));
    Play(turn_parts_fixture::QuarterBack({250, 150}));
    ASSERT_TRUE(harness->game() == game);
    Settle();
    ASSERT_TRUE(harness->game() == game);
    game->completeFlag = false;
    const std::optional<std::string> text = game->SaveState();
    ASSERT_TRUE(text);
    // Per sprite its position, then (its angle, 0): the disc a quarter back stands at 3 pi / 2.
    EXPECT_EQ(RawStateText(*text), "<Serialize><eng_vec_array size=\"10\">" + PointXml("200", "150") +
                                       PointXml("0", "0") + PointXml("150", "150") + PointXml("0", "0") +
                                       PointXml("250", "150") + PointXml("4.71", "0") + PointXml("150", "150") +
                                       PointXml("0", "0") + PointXml("40", "150") + PointXml("0", "0") +
                                       "</eng_vec_array></Serialize>");
    game = dynamic_cast<CTurnGeneralParts*>(harness->restore(harness->save()));
    ASSERT_TRUE(game);
    EXPECT_FLOAT_EQ(Sprite(kPartsDisc2).m_fAngle, 4.71f);
    // A text that does not parse: false, and the flag from the signs (the sign in line unmet).
    game->completeFlag = true;
    EXPECT_FALSE(game->LoadState("<Serialize><eng_vec_array"));
    EXPECT_FALSE(game->completeFlag);
    EXPECT_EQ(Sprite(kPartsSignA).m_nImage, CTurnGeneralParts::kImageNormal);
    EXPECT_FALSE(game->LoadState(nullptr));
    // A sprite takes its place and angle only from a whole pair of vectors.
    EXPECT_TRUE(game->LoadState(("<Serialize><eng_vec_array size=\"3\">" + PointXml("190", "140") +
                                 PointXml("0", "0") + PointXml("7", "8") + "</eng_vec_array></Serialize>")
                                    .c_str()));
    EXPECT_EQ(Sprite(0).position, (engVector{190, 140}));
    EXPECT_EQ(Sprite(kPartsDisc1).position, (engVector{150, 150})) << "half a pair restores nothing";
}

TEST_F(TurnGeneralPartsTest, TheCarriedPartIsDrawnWhereItWent) {
    ASSERT_TRUE(Make());
    Play(turn_parts_fixture::QuarterOn({150, 150}));
    Settle();
    harness->frame();
    const engVector at = turn_parts_fixture::OnScreen({180, 200});
    EXPECT_TRUE(DrawnQuadAt(harness->lastFrameDraws(), at.x - 8, at.y - 8, at.x + 8, at.y + 8, 1.0f));
    const engVector home = turn_parts_fixture::OnScreen({200, 120});
    EXPECT_FALSE(DrawnQuadAt(harness->lastFrameDraws(), home.x - 8, home.y - 8, home.x + 8, home.y + 8, 1.0f));
}

}  // namespace
