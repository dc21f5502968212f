// The turn-and-eject dial (235) on the harness: a turn at a known time and its end, the gate's
// 10-degree take and the 5-degree fit, the "neighbors" steps in turn, placed tokens turning with a
// receiver that is a turn button, the hover sound once per entry and only over a sprite with a
// "mutex", "max_count" 0, the missing receiver, no speed, the state text and its restore, the reset
// and the turned quad.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "minigames/set_g/CollectSprites2.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/SetGFixtures.h"
#include "tests/minigames/set_g/SetGGameTest.h"
#include "tests/minigames/set_g/SetGTexts.h"

namespace {

constexpr int kDialType = 235;
constexpr float kDialQuarter = 1.5707964f;
const engVector kDialButtonAt = collect_sprites2_fixture::kButtonAt;
const engVector kDialGateAt = collect_sprites2_fixture::kGateAt;
const engVector kDialReceiverAt = collect_sprites2_fixture::kReceiverAt;
const engVector kDialTokenAt = collect_sprites2_fixture::kTokenAt;

class CollectSprites2Test : public SetGGameTest<CCollectSprites_2> {
protected:
    CCollectSprites_2* Make(const collect_sprites2_fixture::Layout& layout = {}) {
        return MakeGame(kDialType, collect_sprites2_fixture::Fixture(layout));
    }
    // The sprite is looked up on each call, so the name follows `game` when Make or a restore
    // replaces it.
    TSpriteStates& Token() { return Sprite(201); }
    TSpriteStates& Button() { return Sprite(101); }
    // Does nothing when the phase is already waiting or solved. After 120 frames it gives up
    // without failing, so a turn that does not end shows only in the checks that follow.
    void Settle() {
        for (int frames = 0; frames < 120 && game->m_nPhase != CCollectSprites_2::kWaiting &&
                             game->m_nPhase != CCollectSprites_2::kSolved;
             ++frames)
            harness->frame();
    }
};

TEST_F(CollectSprites2Test, AQuarterTurnThenThePushPlacesTheTokenAndWins) {
    ASSERT_TRUE(Make());
    ClickAt(kDialGateAt);  // the token points at 0 degrees, the gate at 90
    EXPECT_EQ(game->m_nPhase, CCollectSprites_2::kWaiting);
    ClickAt(kDialButtonAt);
    // The move away turned once, two frames more: 45 degrees at 15 a frame (16 to 17 ms).
    harness->frames(2);
    // The tolerance of 0.03 radians is about 1.7 degrees, room for frames that last 16 or 17 ms
    // and so turn slightly more or less than 15 degrees.
    EXPECT_NEAR(Token().m_fAngle, 0.785f, 0.03f);
    EXPECT_NEAR(Button().m_fAngle, 0.785f, 0.03f);
    EXPECT_EQ(game->m_nPhase, CCollectSprites_2::kTurning);
    // A frame of no time turns nothing.
    const float midway = Token().m_fAngle;
    harness->frame(0.0f);
    EXPECT_EQ(Token().m_fAngle, midway);
    EXPECT_EQ(game->m_nPhase, CCollectSprites_2::kTurning);
    Settle();
    // The last step is cut at the target: the angle is the quarter turn itself, not a sum of frame
    // steps that could run past it.
    EXPECT_FLOAT_EQ(Token().m_fAngle, kDialQuarter);
    EXPECT_EQ(CountSound(*harness, "dial_turn"), 1);
    ClickAt(kDialGateAt);
    Settle();
    EXPECT_EQ(Token().paint, CCollectSprites_2::kPlacedGroup);
    EXPECT_EQ(Token().position, kDialReceiverAt);
    // Placing sets the angle too: the token left the gate at 90 degrees and now stands at 180.
    EXPECT_FLOAT_EQ(Token().m_fAngle, 3.1415927f) << "the gate's placing angle";
    EXPECT_EQ(Token().m_nImage, CCollectSprites_2::kImagePlaced);
    EXPECT_EQ(CountSound(*harness, "dial_placed"), 1);
    EXPECT_EQ(game->m_nPhase, CCollectSprites_2::kSolved);
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(CollectSprites2Test, TheGateTakesWithinTenDegreesAndTheFitAllowsFive) {
    struct Case {
        // `start` is the token's angle at the click on the gate, compared with 90; `shape` is
        // compared with the placing angle of 180. In the third case |99 - 90| = 9 lets the token
        // go and |176 - 180| = 4 lets it stay, so being 9 degrees off at the gate does not count
        // against the fit.
        int start, shape;
        bool taken, placed;
    } cases[] = {
        {81, 180, true, true},    // 9 degrees short of the gate, turned to 171
        {79, 180, false, false},  // 11 short
        {99, 176, true, true},    // the shape 4 degrees off
        {90, 174, true, false},   // 6 degrees off: slides back
        {90, 186, true, false},
    };
    for (const Case& c : cases) {
        collect_sprites2_fixture::Layout layout;
        layout.tokenStart = c.start - 90;  // the button's quarter turn brings it to `start`
        layout.tokenShape = c.shape;
        ASSERT_TRUE(Make(layout));
        ClickAt(kDialButtonAt);
        Settle();
        ClickAt(kDialGateAt);
        // Solved counts as taken as well, since a slide may already have landed by the time the
        // click returns.
        EXPECT_EQ(game->m_nPhase == CCollectSprites_2::kSliding || game->m_nPhase == CCollectSprites_2::kSolved,
                  c.taken)
            << c.start << " " << c.shape;
        Settle();
        EXPECT_EQ(Token().paint == CCollectSprites_2::kPlacedGroup, c.placed) << c.start << " " << c.shape;
        if (c.taken && !c.placed) {
            EXPECT_EQ(CountSound(*harness, "dial_misfit"), 1);
            EXPECT_EQ(Token().position, kDialTokenAt) << "slid back";
            EXPECT_EQ(game->m_nPhase, CCollectSprites_2::kWaiting);
        }
    }
}

TEST_F(CollectSprites2Test, NeighborsStepInTurnAndCycle) {
    collect_sprites2_fixture::Layout layout;
    // The list is split at each bar, the blanks and the tab are dropped and empty entries skipped,
    // which leaves 90 and -90. The token then goes from 0 to 90, back to 0 and, with the first
    // entry again, to 90.
    layout.neighbors = " 90 |\t-90 ||";
    ASSERT_TRUE(Make(layout));
    const float expected[] = {kDialQuarter, 0.0f, kDialQuarter};
    for (float angle : expected) {
        ClickAt(kDialButtonAt);
        Settle();
        EXPECT_NEAR(Token().m_fAngle, angle, 1e-5f);
        EXPECT_NEAR(Button().m_fAngle, angle, 1e-5f);
    }
    // "brush" holds the index of the next entry: 1, 0 and 1 after the three turns.
    EXPECT_EQ(Button().brush, 1) << "two entries: the third turn took the first again";
}

TEST_F(CollectSprites2Test, PlacedTokensTurnWithAReceiverThatIsATurnButton) {
    collect_sprites2_fixture::Layout layout;
    layout.receiverTurns = true;
    // A limit of 2 keeps the game open after the one token is placed, so the receiver can still be
    // clicked.
    layout.maxCount = 2;
    ASSERT_TRUE(Make(layout));
    ClickAt(kDialButtonAt);
    Settle();
    ClickAt(kDialGateAt);
    Settle();
    ASSERT_EQ(Token().paint, CCollectSprites_2::kPlacedGroup);
    ClickAt(kDialReceiverAt);  // the receiver (id 102) turns the placed group 2
    Settle();
    // The placed token starts from its placing angle, so a quarter turn brings it to 270 degrees,
    // while the receiver, still at 0, goes to 90.
    EXPECT_NEAR(Token().m_fAngle, 3.1415927f + kDialQuarter, 1e-5f);
    EXPECT_NEAR(Sprite(102).m_fAngle, kDialQuarter, 1e-5f);
    EXPECT_EQ(game->m_nPhase, CCollectSprites_2::kWaiting);
}

TEST_F(CollectSprites2Test, TheHoverSoundPlaysOncePerEntry) {
    ASSERT_TRUE(Make());
    const engVector on = set_g_fixture::OnScreen(kDialButtonAt);
    for (int entry = 1; entry <= 2; ++entry) {
        harness->move(on.x, on.y);
        // Five frames at rest over the button must add no second sound, so the count equals the
        // number of entries.
        harness->frames(5);
        EXPECT_EQ(CountSound(*harness, "dial_hover"), entry);
        EXPECT_EQ(Button().m_nImage, CCollectSprites_2::kImageHover);
        harness->move(100, 700);
        EXPECT_EQ(Button().m_nImage, CCollectSprites_2::kImageNormal);
        harness->frame();
        GetMediaServices().sound->StopName("dial_hover");  // the harness's sounds play until stopped
    }
}

TEST_F(CollectSprites2Test, AHoverSoundPlaysOnlyForASpriteWithAMutex) {
    collect_sprites2_fixture::Layout layout;
    layout.receiverHoverSound = "dial_receiver_hover";
    ASSERT_TRUE(Make(layout));
    const engVector receiver = set_g_fixture::OnScreen(kDialReceiverAt);
    harness->move(receiver.x, receiver.y);
    harness->frames(5);
    EXPECT_EQ(CountSound(*harness, "dial_receiver_hover"), 0) << "the receiver here is scenery (\"mutex\" 0)";
    // The same hover with the receiver as a turn button is the counter-check: it shows that the
    // sound's name and the position are right, so the 0 above came from the "mutex".
    layout.receiverTurns = true;  // the receiver is a turn button ("mutex" 100)
    ASSERT_TRUE(Make(layout));
    harness->move(receiver.x, receiver.y);
    harness->frames(5);
    EXPECT_EQ(CountSound(*harness, "dial_receiver_hover"), 1);
}

TEST_F(CollectSprites2Test, WhatCannotWinOrPlaceAndTheTurnWithoutSpeed) {
    collect_sprites2_fixture::Layout none;
    none.maxCount = 0;
    ASSERT_TRUE(Make(none));
    ClickAt(kDialButtonAt);
    Settle();
    ClickAt(kDialGateAt);
    Settle();
    EXPECT_EQ(Token().paint, CCollectSprites_2::kPlacedGroup);
    EXPECT_EQ(game->m_nPhase, CCollectSprites_2::kWaiting) << "max_count 0 is never reached";
    harness->frames(5);
    EXPECT_FALSE(game->completeFlag);

    collect_sprites2_fixture::Layout open;
    open.withReceiver = false;
    ASSERT_TRUE(Make(open));
    ClickAt(kDialButtonAt);
    Settle();
    ClickAt(kDialGateAt);
    Settle();
    EXPECT_EQ(game->m_nPhase, CCollectSprites_2::kWaiting) << "without the receiver the token slides back";
    EXPECT_EQ(Token().position, kDialTokenAt);
    EXPECT_EQ(Token().paint, 1);
    EXPECT_EQ(LogLinesWith("no receiver"), 1);

    collect_sprites2_fixture::Layout still;
    // With a step of 0 the turn does not stand still for ever: it jumps to its target, so no
    // Settle is needed before the checks.
    still.step = 0;
    ASSERT_TRUE(Make(still));
    ClickAt(kDialButtonAt);  // the move away's frame ends the turn at once
    EXPECT_FLOAT_EQ(Token().m_fAngle, kDialQuarter);
    harness->frame();
    EXPECT_EQ(game->m_nPhase, CCollectSprites_2::kWaiting);
    ClickAt(kDialGateAt);
    EXPECT_EQ(game->m_nPhase, CCollectSprites_2::kSolved) << "the slide lands at once too";
}

TEST_F(CollectSprites2Test, TheStateKeepsSevenValuesOfTheButtonAndTheTokenAndTheResetGoesBack) {
    collect_sprites2_fixture::Layout layout;
    layout.neighbors = "90|-90";
    ASSERT_TRUE(Make(layout));
    const MiniGameTexts start = harness->save();
    ClickAt(kDialButtonAt);
    Settle();
    const MiniGameTexts saved = harness->save();
    // Per sprite x, y, target angle, angle, "brush", image, "paint": the button, then the token.
    std::string values;
    // Seven values for each of two sprites make the array's size of 14. Both stand at 90 degrees
    // after one turn, written with nine digits as 1.57079637. The button's "brush" has moved on to
    // 1, and the last value of each seven is the group: 0 for the button, 1 for the token.
    for (const char* value : {"0", "0", "1.57079637", "1.57079637", "1", "1", "0", "100", "0", "1.57079637", "1.57079637",
                              "0", "1", "1"})
        values += std::string("<param>") + value + "</param>";
    EXPECT_EQ(RawStateText(saved.texts[0]), "<Serialize><float_array size=\"14\">" + values + "</float_array></Serialize>");
    ASSERT_TRUE(harness->restore(saved));
    game = dynamic_cast<CCollectSprites_2*>(harness->game());
    ASSERT_TRUE(game);
    EXPECT_FLOAT_EQ(Token().m_fAngle, kDialQuarter);
    EXPECT_EQ(Button().brush, 1);
    // A frame is run before saving again, so the restored state must also come through an update
    // unchanged.
    harness->frame();
    EXPECT_EQ(harness->save().texts[0], saved.texts[0]);
    harness->reset();
    // The reset goes to the start of the game, not to the restored state, though the restore came
    // last.
    EXPECT_EQ(harness->save().texts[0], start.texts[0]);
    EXPECT_FLOAT_EQ(Token().m_fAngle, 0.0f);
    EXPECT_FALSE(game->LoadState("<Serialize><float_array size=\"0\"/></Serialize>"));
    EXPECT_FALSE(game->LoadState("not a text"));
}

TEST_F(CollectSprites2Test, TheTokenIsDrawnAtItsAngle) {
    ASSERT_TRUE(Make());
    ::Sprite* picture = game->GetSpriteImage(&Token());
    ASSERT_TRUE(picture);
    harness->frame();
    std::vector<engVector> quads = SpriteQuadExtents(*harness, picture);
    // Without this check an empty list would let the loop pass with nothing compared.
    ASSERT_FALSE(quads.empty());
    for (const engVector& extent : quads) EXPECT_NEAR(extent.x, 64, 0.5f);
    ClickAt(kDialButtonAt);
    harness->frames(2);  // 45 degrees: a square of 32 + 64 over the root of 2
    quads = SpriteQuadExtents(*harness, picture);
    ASSERT_FALSE(quads.empty());
    for (const engVector& extent : quads) EXPECT_NEAR(extent.x, 67.9f, 2.0f);
    Settle();
    harness->frame();
    quads = SpriteQuadExtents(*harness, picture);
    ASSERT_FALSE(quads.empty());
    for (const engVector& extent : quads) {
        // A quarter turn swaps the sides: the picture, 64 wide at 0 degrees, is now 32 wide and 64
        // high.
        EXPECT_NEAR(extent.x, 32, 0.5f);
        EXPECT_NEAR(extent.y, 64, 0.5f);
    }
}

}  // namespace
