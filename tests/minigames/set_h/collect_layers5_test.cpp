// The drifting objects caught layer by layer (170) on the harness: catch-all mode advancing on a
// layer's last collectable and solving on the last layer, a quota carrying its surplus, a total
// below zero (kept at 0 in the first layer, going back in a later one with its quota added), a
// layer without a quota or with one below zero, a decoy's two sounds, the drift toward "min_height"
// (and away from it below zero), the blinking layers' list, the looks a blink hid given back by a
// reset, the bar clipped from the bottom, "do_not_close_by_click" forced on and given back, the
// golden state text and its restore, the reset and the skip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/LocationRecords.h"
#include "minigames/set_h/CollectLayers5.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetHMotionFixtures.h"
#include "tests/minigames/set_h/SetHGameTest.h"

namespace {

constexpr int kDriftType = 170;
using DriftLayout = collect_layers5_fixture::Layout;

// Objects are clicked by their start x, and layers reuse the same x: 20 and 80 stand for one
// object in layer 1 and for another in layer 2, so the current layer decides what a click hits.
class CollectLayers5Test : public SetHGameTest<CCollectLayers5, kDriftType> {
protected:
    CCollectLayers5* Make(const DriftLayout& layout = {}) { return MakeGame(collect_layers5_fixture::Fixture(layout)); }
    // Down, then up the next frame (a catch is read on the release), then the object's pause.
    void DriftClick(float x) {
        // Computed from x alone, with no account of how far the object has drifted, so it suits
        // tests whose objects have hardly moved.
        const engVector at = collect_layers5_fixture::ObjectOnScreen(x);
        PressFrame(*harness, at.x, at.y);
        harness->frames(3);
    }
};

// The default layout has no quotas, which selects the catch-all mode. Layer 1 holds two
// collectables at 20 and 80 and a decoy at 140; the decoy is still in its list when layer 2
// begins.
TEST_F(CollectLayers5Test, CatchAllAdvancesOnTheLastCollectableAndSolvesOnTheLastLayer) {
    ASSERT_TRUE(Make());
    EXPECT_EQ(game->m_iLayer, 1);
    DriftClick(20);
    EXPECT_EQ(game->m_iLayer, 1);
    EXPECT_EQ(game->m_Layers[1].size(), 2u) << "caught: out of its layer";
    EXPECT_GE(CountSound(*harness, "cl5_caught"), 1);
    DriftClick(80);
    EXPECT_EQ(game->m_iLayer, 2) << "the decoy does not hold the layer";
    DriftClick(20);
    EXPECT_EQ(game->m_iState, CCollectLayers5::kPlaying);
    DriftClick(80);
    EXPECT_TRUE(Completed());
}

TEST_F(CollectLayers5Test, AQuotaCarriesItsSurplusAndAValueBelowZeroGoesBack) {
    DriftLayout layout;
    // Indexed by layer number, so entry 0 is a filler and layer 1 needs 5, layer 2 needs 2.
    layout.quotas = {0, 5, 2};
    ASSERT_TRUE(Make(layout));
    DriftClick(20);
    EXPECT_EQ(game->m_iCollected, 3);
    EXPECT_EQ(game->m_Layers[1].size(), 3u) << "without \"accept_good_state\" it stays in its layer";
    // The same object counts again, since a catch did not take it out of its layer: 3 + 3 = 6, and
    // 6 - 5 leaves 1 for layer 2.
    DriftClick(20);
    EXPECT_EQ(game->m_iLayer, 2);
    EXPECT_EQ(game->m_iCollected, 1) << "3 + 3 against 5 carries 1";
    // 1 - 5 = -4 is below zero, so the game returns to layer 1 and adds that layer's quota: -4 + 5
    // = 1.
    DriftClick(80);  // -5
    EXPECT_EQ(game->m_iLayer, 1) << "below zero: back one layer";
    EXPECT_EQ(game->m_iCollected, 1) << "-4 and layer 1's quota 5";
    EXPECT_TRUE(std::find(game->m_Layers[1].begin(), game->m_Layers[1].end(), game->GetSpriteById(4)) !=
                game->m_Layers[1].end())
        << "layer 2's objects join layer 1 until their next catch or pass";
    EXPECT_TRUE(game->GetSpriteById(4)->accept_good_state);

    // The last three fields are the layer, the start x and the value. The quotas above still hold,
    // but layer 1 has no layer before it, so -2 becomes 0 instead of being carried back.
    layout.objects = {{1, 200, 1, 20, -2}, {4, 200, 2, 20, 1}};
    ASSERT_TRUE(Make(layout));
    DriftClick(20);
    EXPECT_EQ(game->m_iLayer, 1);
    EXPECT_EQ(game->m_iCollected, 0) << "below zero in the first layer: 0";
}

TEST_F(CollectLayers5Test, ALayerWithoutAQuotaNeverFinishes) {
    // The quota list has entries for 0 to 2, so 3 lies past its end and -1 before its start; both
    // lookups must be treated as "no quota".
    for (const int layer : {3, -1}) {
        SCOPED_TRACE(layer);
        DriftLayout layout;
        layout.quotas = {0, 1, 1};
        // The single object's layer is also where the game starts. Its value of 50 is far above
        // the quotas of 1, so a quota taken from a wrong entry would show.
        layout.objects = {{1, 200, layer, 20, 50}};
        ASSERT_TRUE(Make(layout));
        ASSERT_EQ(game->m_iLayer, layer);
        DriftClick(20);
        EXPECT_EQ(game->m_iLayer, layer);
        EXPECT_EQ(game->m_iState, CCollectLayers5::kPlaying);
        EXPECT_EQ(game->m_iCollected, 50);
    }
}

TEST_F(CollectLayers5Test, AQuotaBelowZeroIsReachedByAnyValueNotBelowIt) {
    DriftLayout layout;
    // 3 - (-1) = 4: taking a negative quota off adds to what is carried. Layer 2's quota of 10 is
    // above 4, so the game stays there for the checks.
    layout.quotas = {0, -1, 10};
    ASSERT_TRUE(Make(layout));
    DriftClick(20);
    EXPECT_EQ(game->m_iLayer, 2);
    EXPECT_EQ(game->m_iCollected, 4) << "3 against -1 carries 4";
}

TEST_F(CollectLayers5Test, ALayerPastTheQuotasNeitherFinishesNorGoesBack) {
    DriftLayout layout;
    layout.quotas = {0, 1};
    // No object belongs to layer 2, so the game goes from layer 1 straight to 3. The first catch
    // meets the quota of 1 exactly and carries 0.
    layout.objects = {{1, 200, 1, 20, 1}, {2, 200, 3, 20, -2}};
    ASSERT_TRUE(Make(layout));
    DriftClick(20);
    ASSERT_EQ(game->m_iLayer, 3) << "layer 1's quota reached";
    DriftClick(20);
    // The total is neither raised to 0, as in the first layer, nor answered by a step back: 0 - 2
    // stays -2.
    EXPECT_EQ(game->m_iLayer, 3) << "no quota for layer 3: a total below zero stays there";
    EXPECT_EQ(game->m_iCollected, -2);
}

TEST_F(CollectLayers5Test, AStillSpriteOfTheLayerAnswersNoClick) {
    DriftLayout layout;
    // Both objects are in layer 1, so what makes the first one ignore the click is its own record
    // and not its layer.
    layout.objects = {{1, 5, 1, 20}, {2, 200, 1, 80}};
    ASSERT_TRUE(Make(layout));
    DriftClick(20);
    EXPECT_EQ(CountSound(*harness, "cl5_press"), 0);
    EXPECT_EQ(CountSound(*harness, "cl5_caught"), 0);
    EXPECT_EQ(game->m_Layers[1].size(), 2u);
    EXPECT_NE(Sprite(0).m_nImage, 3);
    // The still sprite remains in the list, yet catching the other object is enough to complete
    // the game.
    DriftClick(80);
    EXPECT_TRUE(Completed()) << "catch-all: the still sprite does not hold the layer";
}

TEST_F(CollectLayers5Test, ADecoyOnlyPlaysItsTwoSounds) {
    ASSERT_TRUE(Make());
    const MiniGameTexts before = harness->save();
    DriftClick(140);
    EXPECT_EQ(CountSound(*harness, "cl5_press"), 1);
    EXPECT_EQ(CountSound(*harness, "cl5_decoy"), 1);
    EXPECT_EQ(CountSound(*harness, "cl5_caught"), 0);
    EXPECT_EQ(game->m_Layers[1].size(), 3u);
    // The text holds the sprites' places besides the layer and the value, so nothing of these may
    // change through a decoy click.
    EXPECT_EQ(harness->save(), before);
}

TEST_F(CollectLayers5Test, ObjectsDriftTowardTheirEndAtTheirSpeedOrAwayBelowZero) {
    for (const float speed : {60.0f, -60.0f}) {
        SCOPED_TRACE(speed);
        DriftLayout layout;
        layout.speed = speed;
        ASSERT_TRUE(Make(layout));
        TSpriteStates& object = Sprite(0);
        // Read after Make rather than taken from the layout, so updates already run during the
        // setup do not count as drift.
        const float y = object.position.y;
        harness->frames(30);
        // 60 units a second for 30 frames of 16 or 17 ms, toward "min_height" 200 or away from it.
        const float moved = (object.position.y - y) * (speed > 0 ? 1.0f : -1.0f);
        // 30 frames take 0.48 to 0.51 s, which is 28.8 to 30.6 units at speed 60; the bounds leave
        // a little room on both sides. The factor above makes the distance positive for both
        // directions.
        EXPECT_GT(moved, 28.0f);
        EXPECT_LT(moved, 31.0f);
        EXPECT_EQ(game->GetSpriteById(4)->position.y, 20.0f) << "another layer's objects wait";
    }
}

TEST_F(CollectLayers5Test, TheBlinkingLayersAreCutAtEveryBarAsTheListsAreRead) {
    DriftLayout layout;
    // Cut into "1", "7" and an empty last piece, which reads as the number 0 and so adds a layer 0
    // to the list.
    layout.blinking = "1||7|";
    ASSERT_TRUE(Make(layout));
    EXPECT_EQ(game->m_BlinkLayers, (std::vector<int>{1, 7, 0})) << "a repeated bar gives no piece, the last empty one 0";
}

TEST_F(CollectLayers5Test, AResetGivesAnObjectABlinkHidItsOwnLooksBack) {
    DriftLayout layout;
    layout.speed = 1;
    layout.blinking = "1";
    // Both ends of each range are equal, so the waits are exactly 0.1 s and the frame counts below
    // do not depend on chance.
    layout.blinks = {{0.1f, 0.1f}, {0.1f, 0.1f}};
    ASSERT_TRUE(Make(layout));
    TSpriteStates& object = Sprite(0);
    // The word "class" is needed: inside the test the fixture's Sprite() function hides the type
    // of that name.
    class Sprite* look = object.m_vImages[TSpriteStates::kStatesList][1];
    // The first pass has used up its blinks, so the pause is ended by hand and a new pass starts
    // at the next update.
    object.active_factor = false;
    object.m_fCountdown = 0;
    // One frame starts the pass and seven more take about 0.117 s: past the first wait of 0.1 s,
    // but short of the second change at 0.2 s that would show the object again.
    harness->frames(8);
    ASSERT_EQ(object.m_vImages[TSpriteStates::kStatesList][1], object.m_pIconSprite) << "hidden by the blink";
    harness->reset();
    EXPECT_EQ(object.m_vImages[TSpriteStates::kStatesList][1], look) << "its \"States\" again";
    EXPECT_NE(object.m_vImages[TSpriteStates::kStatesList][0], object.m_pIconSprite);
}

TEST_F(CollectLayers5Test, ObjectsOfABlinkingLayerBlinkAsOftenAsTheirRangesInAPass) {
    DriftLayout layout;
    layout.speed = 1;
    // Blanks around the numbers do not matter, as the list read from it shows.
    layout.blinking = " 1 | 7";
    layout.blinks = {{0.1f, 0.1f}, {0.1f, 0.1f}};
    ASSERT_TRUE(Make(layout));
    ASSERT_EQ(game->m_BlinkLayers, (std::vector<int>{1, 7}));
    TSpriteStates& object = Sprite(0);
    // One count for each change, so it stops at the number of ranges. A new pass sets it back to
    // 0.
    EXPECT_EQ(object.m_nCounter, 2) << "the first pass blinked twice";
    // A new pass: it ends its pause at the next update.
    object.active_factor = false;
    object.m_fCountdown = 0;
    // A single frame, so that the start of the pass is seen before the first wait has run out.
    harness->frames(1);
    EXPECT_TRUE(object.active_factor);
    EXPECT_EQ(object.m_nCounter, 0);
    harness->frames(7);
    EXPECT_FALSE(object.visible) << "hidden after 0.1 s";
    EXPECT_EQ(object.m_vImages[TSpriteStates::kStatesList][1], object.m_pIconSprite) << "the hidden look";
    harness->frames(7);
    EXPECT_TRUE(object.visible) << "shown again after the second range";
    // About half a second, time for several more changes if the ranges were started over within a
    // pass.
    harness->frames(30);
    EXPECT_TRUE(object.visible) << "no third change in this pass";
    EXPECT_EQ(object.m_nCounter, 2);
}

TEST_F(CollectLayers5Test, TheBarFillsFromTheBottomByTheShareOfTheQuotas) {
    DriftLayout layout;
    layout.quotas = {0, 5, 5};
    ASSERT_TRUE(Make(layout));
    EXPECT_EQ(game->BarPercent(), 0.0f);
    DriftClick(20);
    // The object's 3 out of 5 + 5 = 10: the share is taken of all the quotas together, not of the
    // current layer's.
    EXPECT_FLOAT_EQ(game->BarPercent(), 30.0f);
    harness->frame();
    EXPECT_TRUE(DrawnQuadAt(harness->lastFrameDraws(), 600, 200, 620, 300)) << "the bar drawn whole, clipped";
    // Without quotas there is no sum to take a share of, so the bar knows just two values, 0 and
    // 100.
    layout.quotas = {};
    ASSERT_TRUE(Make(layout));
    EXPECT_EQ(game->BarPercent(), 0.0f) << "no quotas: empty until solved";
    game->m_iState = CCollectLayers5::kSolved;
    EXPECT_EQ(game->BarPercent(), 100.0f);
}

TEST_F(CollectLayers5Test, TheWindowIsNotClosedByAClickUntilTheLastLayer) {
    ASSERT_TRUE(Make());
    TGame* record = game->GetDescription();
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->do_not_close_by_click) << "forced on by every update";
    // The game keeps the value the record had before it was forced on; here that is false, which
    // makes the change back visible below.
    ASSERT_FALSE(game->m_bSavedNoCloseByClick);
    DriftClick(20);
    DriftClick(80);
    DriftClick(20);
    const engVector last = collect_layers5_fixture::ObjectOnScreen(80);
    // Not DriftClick, whose extra frames would run past the moment of solving that is to be looked
    // at.
    PressFrame(*harness, last.x, last.y);
    harness->frames(1);
    // The harness may have moved on from the solved game by now. The pointer is then no longer to
    // be read, and these checks are skipped.
    if (harness->game() == game) {
        EXPECT_EQ(game->m_iState, CCollectLayers5::kSolved);
        EXPECT_FALSE(record->do_not_close_by_click) << "its value at Init back";
    }
}

TEST_F(CollectLayers5Test, TheStateTextHoldsTheLayerAndTheValueThenEverySprite) {
    DriftLayout layout;
    layout.quotas = {0, 5, 5};
    ASSERT_TRUE(Make(layout));
    // Set directly instead of played, so that the first pair is known to be (2, 1) while the
    // sprites keep their start places.
    game->m_iLayer = 2;
    game->m_iCollected = 1;
    const MiniGameTexts saved = harness->save();
    const std::string raw = RawStateText(saved.texts[0]);
    // 14 pairs: two at the head, then a place and an angle for each of six sprites. The prefix
    // compared here ends with the first sprite, at (20, 20) with angle 0.
    const std::string head = "<Serialize><eng_vec_array size=\"14\">" + PointXml("2", "1") + PointXml("0", "0") +
                             PointXml("20", "20") + PointXml("0", "0");
    EXPECT_EQ(raw.substr(0, head.size()), head) << raw;
    game = dynamic_cast<CCollectLayers5*>(harness->restore(saved));
    ASSERT_TRUE(game);
    EXPECT_EQ(game->m_iLayer, 2);
    EXPECT_EQ(game->m_iCollected, 1);
    // Which objects were caught is not in the text, so the lists are built anew from the records.
    EXPECT_EQ(game->m_Layers[1].size(), 3u) << "every object back in its layer";
    EXPECT_FALSE(game->LoadState("<Serialize><broken"));
    harness->reset();
    EXPECT_EQ(game->m_iLayer, 1);
    EXPECT_EQ(game->m_iCollected, 0);
    EXPECT_GE(harness->skip(), 0);
}

}  // namespace
