// The energy chain of turning connector pieces (174) on the harness: the connection rule (values
// one apart, the 5-degree match, the first matching connector deciding, a negative direction), the
// direction folded at 360, the flood through loops and from two sources, the press that turns a
// piece and its linked pieces, the turn of no speed, the golden angles, the save during a turn (at
// the turn's end, the game turning on), the restore, the reset, the skip and the over-image drawn at
// "need_position2".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/StateRecords.h"
#include "engine/gfx/RecordingDevice.h"
#include "minigames/set_h/EnergyChain2.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetHTurningFixtures.h"
#include "tests/minigames/set_h/SetHGameTest.h"
#include "xml/XmlFiles.h"

namespace {

// The sprite type the energy chain goes by, handed to the shared test base as its template
// argument.
constexpr int kChainType = 174;
// 90 degrees in radians. The running angles (m_fAngle, m_fTargetAngle) are in radians, while the
// description's "rotate" and "first_angle" and the connector directions are in degrees, so a
// "rotate" of 180 is expected below as 2 * kQuarter.
constexpr float kQuarter = 3.1415927f / 2.0f;

// The sprites are looked up anew at each call instead of being held, because a test may build or
// restore another game halfway through.
class EnergyChain2Test : public SetHGameTest<EnergyChain2, kChainType> {
protected:
    // The description goes in whole, so a test changes its copy before the game is built; links,
    // speeds and start angles are all set that way.
    EnergyChain2* Make(const TWordsDesc& description = energy_chain2_fixture::Description()) {
        return MakeGame(energy_chain2_fixture::Fixture(description));
    }
    // These four go by place in the description's list, not by id: the source has id 1000, the
    // piece 1, the target 2000 and the aside piece 3. A test that adds a sprite has to append it,
    // or the places shift.
    TSpriteStates& Source() { return Sprite(0); }
    TSpriteStates& Piece() { return Sprite(1); }
    TSpriteStates& Target() { return Sprite(2); }
    TSpriteStates& Aside() { return Sprite(3); }
    void Press(const TSpriteStates& sprite) {
        const engVector at = energy_chain2_fixture::OnScreen(sprite);
        PressFrame(*harness, at.x, at.y);
    }
};

// A bare sprite for the rule tests, which need no game. In each point x is the connector's
// direction in degrees and y its value; the sprite's own turn is given in degrees and stored in
// radians.
TSpriteStates ChainSprite(int id, std::vector<engVector> points, float degrees = 0.0f) {
    TSpriteStates sprite;
    sprite.id = id;
    sprite.Points = std::move(points);
    sprite.m_fAngle = degrees * 3.1415927f / 180.0f;
    return sprite;
}

// The angles come in as text, so the comparison also pins how a number is written: "0", not "0.0".
std::string AnglesText(const std::vector<std::string>& angles) {
    std::string text = "<Serialize><float_array size=\"" + std::to_string(angles.size()) + "\">";
    for (const std::string& a : angles) text += "<param>" + a + "</param>";
    return text + "</float_array></Serialize>";
}

TEST(EnergyChain2Rules, FacingConnectorsJoinWhenTheirValuesAreOneApart) {
    struct Case {
        const char* what;
        int direction;                 // the neighbour entry's direction
        std::vector<engVector> from;   // the lit piece's connectors
        std::vector<engVector> other;  // the neighbour's connectors
        float otherDegrees;
        bool joined;
    };
    // With direction 0 the lit piece needs a connector at 0 and the neighbour one at 180, facing
    // back. Value 0 counts as no connector, so 0 and 1 do not join although they are one apart. In
    // the "first matching" case the connector at 2 degrees is within the 5-degree match and is
    // taken with its value 1 against 4; the one at 0 with value 3 would have joined, but is not
    // reached.
    const std::vector<Case> cases = {
        {"values 1 and 2 facing", 0, {{0, 1}}, {{180, 2}}, 0, true},
        {"values 2 and 1 facing", 0, {{0, 2}}, {{180, 1}}, 0, true},
        {"values two apart", 0, {{0, 1}}, {{180, 3}}, 0, false},
        {"equal values", 0, {{0, 2}}, {{180, 2}}, 0, false},
        {"a value 0 on the lit side", 0, {{0, 0}}, {{180, 1}}, 0, false},
        {"a value 0 on the neighbour", 0, {{0, -1}}, {{180, 0}}, 0, false},
        {"the entry 4 degrees off the connector", 4, {{0, 1}}, {{180, 2}}, 0, true},
        {"the entry 5 degrees off the connector", 5, {{0, 1}}, {{180, 2}}, 0, false},
        {"the neighbour's connector 4 degrees off", 0, {{0, 1}}, {{184, 2}}, 0, true},
        {"the neighbour's connector 5 degrees off", 0, {{0, 1}}, {{185, 2}}, 0, false},
        {"the neighbour turned onto the facing direction", 0, {{0, 1}}, {{90, 2}}, 90, true},
        {"the first matching connector decides", 0, {{2, 1}, {0, 3}}, {{180, 4}}, 0, false},
        {"a negative direction never matches", -90, {{-90, 1}}, {{90, 2}}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TSpriteStates from = ChainSprite(1, c.from);
        const TSpriteStates other = ChainSprite(2, c.other, c.otherDegrees);
        EXPECT_EQ(EnergyChain2::Connected(from, c.direction, other), c.joined);
    }
}

// The sprite's turn and the connector's direction are summed before the fold: 270 + 180 = 450,
// which gives 90.
TEST(EnergyChain2Rules, ADirectionIsRoundedUpAndFoldedBelow360) {
    EXPECT_EQ(EnergyChain2::ConnectorDirection(ChainSprite(1, {}), 359.5f), 0.0f) << "359.5 rounds up to 360, then 0";
    EXPECT_EQ(EnergyChain2::ConnectorDirection(ChainSprite(1, {}), 359.0f), 359.0f);
    EXPECT_EQ(EnergyChain2::ConnectorDirection(ChainSprite(1, {}, 270.0f), 180.0f), 90.0f);
    EXPECT_EQ(EnergyChain2::ConnectorDirection(ChainSprite(1, {}), -10.5f), -10.0f) << "a negative one is not raised";
    // The connector at 359.5 faces 0: a neighbour east of it joins.
    const TSpriteStates from = ChainSprite(1, {{359.5f, 1}});
    EXPECT_TRUE(EnergyChain2::Connected(from, 0, ChainSprite(2, {{180, 2}})));
    // Both sides fold: the connector at 359.5 becomes 0 and so does the asked 360, so they meet
    // and the value is 1. No sprite gives 0, the value that never joins.
    EXPECT_EQ(EnergyChain2::GetConnectorValue(&from, 360), 1) << "360 and beyond fold to 0";
    EXPECT_EQ(EnergyChain2::GetConnectorValue(nullptr, 0), 0);
}

TEST_F(EnergyChain2Test, APressTurnsThePieceAQuarterAndTheCompletedChainSolves) {
    ASSERT_TRUE(Make());
    EXPECT_NE(Target().m_nImage, EnergyChain2::kImageLit) << "the start is not lit";
    Press(Piece());
    EXPECT_EQ(game->m_iState, EnergyChain2::kTurning);
    EXPECT_EQ(Piece().m_nImage, EnergyChain2::kImageTurning);
    EXPECT_EQ(CountSound(*harness, "ec2_press"), 1);
    EXPECT_NEAR(Piece().m_fTargetAngle, kQuarter, 1e-6);
    harness->frames(1);
    EXPECT_GE(CountSound(*harness, "ec2_turn"), 1) << "the turning sound plays while it turns";
    // "speed" 4 radians a second: the turn starts in the frame after the press.
    EXPECT_NEAR(Piece().m_fAngle, 4.0f * MiniGameHarness::kFrame, 0.01f);
    Press(Aside());
    EXPECT_EQ(Aside().m_fTargetAngle, 0.0f) << "a press during a turn is ignored";
    // At 4 radians a second and 60 frames a second a quarter turn of 1.5708 takes about 24 frames.
    // The chain is judged when the turn ends, so the state goes straight from turning to solved.
    ASSERT_TRUE(RunWhileState(EnergyChain2::kTurning));
    EXPECT_NEAR(Piece().m_fAngle, kQuarter, 1e-5);
    EXPECT_EQ(game->m_iState, EnergyChain2::kSolved);
    for (size_t i : {0u, 1u, 2u}) EXPECT_EQ(Sprite(i).m_nImage, EnergyChain2::kImageLit) << "sprite " << i;
    EXPECT_EQ(Aside().m_nImage, EnergyChain2::kImageNormal);
    harness->frames(1);
    EXPECT_TRUE(Completed());
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(EnergyChain2Test, LinkedPiecesTurnByTheirOwnStepsAndASpeedOfNoneLandsAtOnce) {
    TWordsDesc description = energy_chain2_fixture::Description();
    // These are the ids that turn along with the pressed piece: 3 is the aside piece and 2000 the
    // target. Each turns by its own "rotate", not by that of the piece pressed.
    description.Sprites_Desc_States[1].vector_int = {3, 2000, 77};
    description.Sprites_Desc_States[3].rotate = 180;
    description.Sprites_Desc_States[2].rotate = 45;
    description.Sprites_Desc_States[2].speed = 0;  // the target: no speed
    ASSERT_TRUE(Make(description));
    Press(Piece());
    EXPECT_NEAR(Aside().m_fTargetAngle, 2 * kQuarter, 1e-6);
    EXPECT_EQ(Aside().m_nImage, EnergyChain2::kImageTurning);
    harness->frames(1);
    EXPECT_NEAR(Target().m_fAngle, kQuarter / 2, 1e-6) << "no speed: on its target at once";
    ASSERT_TRUE(RunWhileState(EnergyChain2::kTurning));
    EXPECT_NEAR(Aside().m_fAngle, 2 * kQuarter, 1e-5);
    EXPECT_EQ(Target().m_nImage, EnergyChain2::kImageTurning) << "a linked sprite that is no piece keeps image 3";
    // The pressed piece alone would have completed the chain. The target's 45 degrees take its
    // connector far outside the 5-degree match, so the link to it is broken.
    EXPECT_EQ(game->m_iState, EnergyChain2::kWaiting) << "the target turned away: not solved";
}

TEST_F(EnergyChain2Test, EverySourcePresentMustReachTheTargetAndLoopsEnd) {
    TWordsDesc description = energy_chain2_fixture::Description();
    // A second source feeding the aside piece, which faces the target once turned; the target links
    // back to both pieces, so the neighbour links close a loop through both sources.
    TSpriteStates second = description.Sprites_Desc_States[0];
    second.id = 1001;
    second.position = {40, 120};
    // A neighbour entry reads "direction|id": sprite 3 lies at direction 0 from this source.
    second.Animations = {"0|3"};
    // Appended last, so the accessors by place still find their sprites.
    description.Sprites_Desc_States.push_back(second);
    description.Sprites_Desc_States[3].Animations = {"180|1001", "0|2000"};
    // With links in both directions the flood can come back to a sprite it has already lit; that
    // the test gets past the turn shows it ends.
    description.Sprites_Desc_States[2].Animations = {"180|1", "180|3"};
    ASSERT_TRUE(Make(description));
    Press(Piece());
    ASSERT_TRUE(RunWhileState(EnergyChain2::kTurning));
    EXPECT_EQ(game->m_iState, EnergyChain2::kWaiting) << "source 1001 does not reach the target yet";
    EXPECT_EQ(Target().m_nImage, EnergyChain2::kImageLit) << "the first source's chain is lit";
    EXPECT_EQ(Aside().m_nImage, EnergyChain2::kImageNormal);
    Press(Aside());
    ASSERT_TRUE(RunWhileState(EnergyChain2::kTurning));
    EXPECT_EQ(game->m_iState, EnergyChain2::kSolved) << "both sources reach the target";
    EXPECT_EQ(Aside().m_nImage, EnergyChain2::kImageLit);
    EXPECT_FALSE(game->m_wsChainLog.empty()) << "the values met by the flood: " << game->m_wsChainLog;

}

TEST_F(EnergyChain2Test, WithoutTheSource1000TheChainIsNeverComplete) {
    // The two runs differ only in the source's id. The piece's link back is renamed along with it,
    // so a dangling link cannot be what breaks the chain.
    for (const int sourceId : {1000, 999}) {
        SCOPED_TRACE(sourceId);
        TWordsDesc description = energy_chain2_fixture::Description();
        description.Sprites_Desc_States[0].id = sourceId;
        description.Sprites_Desc_States[1].first_angle = 90;  // the piece starts in place
        description.Sprites_Desc_States[1].Animations = {"180|" + std::to_string(sourceId), "0|2000"};
        ASSERT_TRUE(Make(description));
        EXPECT_EQ(game->CheckChain(), sourceId == 1000);
        EXPECT_EQ(Target().m_nImage == EnergyChain2::kImageLit, sourceId == 1000) << "lit at the set-up";
    }
}

// A save in mid-turn writes the turning piece at the angle its turn ends on and leaves the turn
// going: restored half-turned, the piece would stand off its quarter steps for good and the chain
// could never be completed again.
TEST_F(EnergyChain2Test, TheStateIsEveryAngleAMidTurnSaveWritesTheTurnsEndAndARestoreLightsTheChain) {
    ASSERT_TRUE(Make());
    // One entry for each sprite in list order, the source and the target included, though neither
    // is pressed here.
    EXPECT_EQ(RawStateText(*game->SaveState()), AnglesText({"0", "0", "0", "0"}));
    Press(Aside());
    harness->frames(2);
    ASSERT_EQ(game->m_iState, EnergyChain2::kTurning);
    const float halfway = Aside().m_fAngle;
    // These two bounds make sure the save really falls inside the turn. With the turn not begun or
    // already over, the check of the written angle would prove nothing about a save in motion.
    ASSERT_GT(halfway, 0.0f);
    ASSERT_LT(halfway, kQuarter - 0.01f);
    TSerializeFloatArray mid;
    ASSERT_TRUE(LoadObjectFromXmlString(mid, game->SaveState()->c_str()));
    const std::vector<TSpriteStates>& sprites = game->words.Sprites_Desc_States;
    ASSERT_EQ(mid.float_array.size(), sprites.size());
    for (size_t i = 0; i < sprites.size(); ++i) {
        // Comparing addresses works because Aside() returns a reference into this same list. Every
        // other sprite stands still, so its current angle is what must be written.
        const float written = &sprites[i] == &Aside() ? kQuarter : sprites[i].m_fAngle;
        EXPECT_NEAR(mid.float_array[i], written, 1e-5) << "sprite " << i;
    }
    EXPECT_EQ(game->m_iState, EnergyChain2::kTurning) << "the save leaves the turn going";
    EXPECT_EQ(Aside().m_fAngle, halfway);
    EXPECT_FALSE(game->completeFlag);
    harness->frames(30);
    EXPECT_EQ(game->m_iState, EnergyChain2::kWaiting);
    EXPECT_NEAR(Aside().m_fAngle, kQuarter, 1e-5);

    ASSERT_TRUE(Make());
    // Three entries for four sprites are accepted. The second is the piece's quarter turn, which
    // completes the chain without a press.
    EXPECT_TRUE(game->LoadState(AnglesText({"0", "1.5707964", "0"}).c_str()));
    EXPECT_EQ(Target().m_nImage, EnergyChain2::kImageLit) << "a restored complete chain is lit";
    harness->frames(3);
    EXPECT_EQ(game->m_iState, EnergyChain2::kWaiting) << "and stays unsolved until the next turn";
    EXPECT_FALSE(game->completeFlag);
    // The cast gives the list a single element type; a bare nullptr beside string literals would
    // not compile.
    for (const char* bad : {static_cast<const char*>(nullptr), "", "garbage"})
        EXPECT_FALSE(game->LoadState(bad)) << (bad ? bad : "null");
    EXPECT_NEAR(Piece().m_fAngle, kQuarter, 1e-6) << "a refused text changes no angle";

    const MiniGameTexts saved = harness->save();
    // The restore hands back the game to go on with, so the pointer is replaced before anything
    // else uses it. A game of another type would become null and stop at the assert.
    game = dynamic_cast<EnergyChain2*>(harness->restore(saved));
    ASSERT_TRUE(game);
    harness->frames(2);
    EXPECT_EQ(harness->save(), saved);
}

TEST_F(EnergyChain2Test, TheResetTurnsBackTheOverImageIsDrawnAtItsPointAndTheSkipEnds) {
    TWordsDesc description = energy_chain2_fixture::Description();
    // A start angle other than 0 tells a reset to "first_angle" from one that merely zeroes every
    // angle.
    description.Sprites_Desc_States[3].first_angle = 90;
    ASSERT_TRUE(Make(description));
    Press(Piece());
    ASSERT_TRUE(RunWhileState(EnergyChain2::kTurning));
    // The press has just completed the chain, so the reset has to take back the solved state and
    // the lit images as well as the angles.
    game->Reset();
    EXPECT_EQ(game->m_iState, EnergyChain2::kWaiting);
    EXPECT_NEAR(Piece().m_fAngle, 0.0f, 1e-6);
    EXPECT_NEAR(Aside().m_fAngle, kQuarter, 1e-6) << "back to its \"first_angle\"";
    EXPECT_EQ(Target().m_nImage, EnergyChain2::kImageNormal);

    const std::vector<RecordedDraw> draws = harness->drawn([&] { game->Render(); });
    EXPECT_TRUE(DrawnQuadAt(draws, 20, 300, 40, 320)) << "\"States_Over\" at \"need_position2\", no origin added";
    // The corners have their middle at (400, 240): a piece is drawn around its place, while the
    // over-image above has its point (20, 300) as its top left corner.
    EXPECT_TRUE(DrawnQuadAt(draws, 375, 215, 425, 265)) << "the piece about its place in the field";

    EXPECT_GE(harness->skip(), 0) << "the skip is answered within the cap";
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

}  // namespace
