// Linked state sprites (540) on the harness: a press steps the topmost state sprite and its links,
// the solving press completes "pause_time" later; the refused step into state 1; the lifted layer;
// "max_height" wraps state 0 to the last; "sequence" 0 and short image lists; the skip corrects one
// sprite per "pause_time"; the hover look; the drawing of the state-1 image; no state text.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Sprite.h"
#include "minigames/set_e/StateRelation6.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/set_e/SetETestSupport.h"
#include "tests/minigames/harness/fixtures/StateRelation6Fixture.h"

namespace {

using RelationLayout = state_relation6_fixture::Layout;
using RelationPiece = state_relation6_fixture::Piece;
constexpr int kRelationType = 540;

// Sprites are addressed by "mutex", not by id or by place in the list. Tests press them on the
// field and then read the state (brush), the picture number (m_nImage) and the drawing rank
// (paint).
class StateRelation6Test : public SetEGameTest<CStateRelation6> {
protected:
    // Gives null when the game cannot be built. A second call in the same test starts from the
    // layout's states again, which the table test relies on.
    CStateRelation6* Make(const RelationLayout& layout = {}) {
        if (!MakeGame(kRelationType, state_relation6_fixture::Fixture(layout))) return nullptr;
        harness->frames(50);
        return game;
    }
    // The state sprite of the "mutex" (the fixture's scenery comes first).
    TSpriteStates& Sprite(int mutex) { return *game->FindSpriteByMutex(mutex); }
    // The extra frame runs with the pointer already away, so the pressed sprite is back on its
    // plain image. Without it a sprite in state 1 could still show hover image 4 instead of 3.
    void Press(const engVector& field) {
        const engVector at = state_relation6_fixture::OnScreen(field);
        PressFrame(*harness, at.x, at.y);
        harness->move(100, 700);
        harness->frame();
    }

};

TEST_F(StateRelation6Test, APressStepsTheSpriteAndItsLinkAndTheGameCompletesAfterThePause) {
    ASSERT_TRUE(Make());
    // One press solves the default layout: sprite 1 steps from 0 to 1 and its link takes sprite 2
    // from 0 to 1 as well.
    Press({0, 0});
    EXPECT_EQ(Sprite(1).brush, 1);
    EXPECT_EQ(Sprite(2).brush, 1) << "the link (2, 0) steps sprite 2 on";
    EXPECT_EQ(Sprite(1).m_nImage, 3) << "state 1 x sequence 2 + 1";
    EXPECT_EQ(CountSound(*harness, "rel_press"), 1);
    EXPECT_EQ(game->m_nState, CStateRelation6::kSolved);
    // 0.25 s at 60 frames a second: not yet after 14 frames, done by 16.
    harness->frames(12);
    EXPECT_FALSE(Completed()) << "completion waits for the pause";
    harness->frames(4);
    EXPECT_TRUE(Completed());
}

TEST_F(StateRelation6Test, AWrongPressLeavesTheGameOpenAndThePastTheLastStateWrapsToZero) {
    ASSERT_TRUE(Make());
    Press({60, 0});
    EXPECT_EQ(Sprite(2).brush, 1);
    EXPECT_EQ(Sprite(1).brush, 0) << "sprite 2 has no links";
    // The same sprite again, now from state 1. With two states, 1 + 1 is past the last, so it
    // wraps to 0 and image 0 x 2 + 1 = 1.
    Press({60, 0});
    EXPECT_EQ(Sprite(2).brush, 0) << "two states: past the last wraps to 0";
    EXPECT_EQ(Sprite(2).m_nImage, 1);
    harness->frames(30);
    EXPECT_EQ(game->m_nState, CStateRelation6::kPlaying);
    EXPECT_FALSE(Completed());
}

TEST_F(StateRelation6Test, AStepIntoStateOneUnderAHigherRelatedSpriteInStateZeroIsRefused) {
    RelationLayout layout;
    // Relates sprite 1 to sprite 2. The refusal needs all three conditions: the step leads into
    // state 1, the related sprite has the higher paint, and that sprite stands in state 0.
    layout.pieces[0].related = {2};
    ASSERT_TRUE(Make(layout));
    Press({0, 0});
    EXPECT_EQ(Sprite(1).brush, 0) << "sprite 2 (paint 2) lies above and stands in state 0";
    EXPECT_EQ(Sprite(1).m_nImage, 1) << "the picture is not changed";
    EXPECT_EQ(Sprite(2).brush, 0) << "the links are not stepped";
    EXPECT_EQ(Sprite(1).paint, 1);
    // Once sprite 2 stands in state 1, the same press goes through.
    Press({60, 0});
    // The check is made before the links are stepped. Sprite 2 is in state 1 at that moment, so
    // sprite 1 is let through, and only afterwards does the link send sprite 2 from 1 back to 0.
    Press({0, 0});
    EXPECT_EQ(Sprite(1).brush, 1);
    EXPECT_EQ(Sprite(2).brush, 0) << "its link stepped sprite 2 on, past its last state to 0";
}

TEST_F(StateRelation6Test, ALinkedSpriteRefusedStateOneShowsStateZero) {
    // Seven names with two images a state give three states: state 0 shows image 1, state 1 image
    // 3 and state 2 image 5, each followed by its hover image. Place 0 belongs to no state.
    const std::vector<std::string> three = {"rel_shown", "rel_off", "rel_off_hover", "rel_on",
                                            "rel_on_hover", "rel_half", "rel_half_hover"};
    RelationLayout layout;
    // Sprite 1's link steps sprite 2 back from state 2 into 1, which sprite 3 (higher, state 0) refuses.
    layout.pieces = {{1, {0, 0}, 1, 0, 1, {{2, 1}}, {}, 0, 2, three},
                     {2, {60, 0}, 2, 2, 0, {}, {3}, 0, 2, three},
                     {3, {120, 0}, 3, 0, 0, {}, {}, 0, 2, three}};
    ASSERT_TRUE(Make(layout));
    EXPECT_EQ(Sprite(2).m_nImage, 5);
    // A refused direct press leaves the sprite as it was, but a refused link does not: sprite 2
    // falls from 2 to 0, and its image goes from 5 to 1.
    Press({0, 0});
    EXPECT_EQ(Sprite(1).brush, 1);
    EXPECT_EQ(Sprite(2).brush, 0);
    EXPECT_EQ(Sprite(2).m_nImage, 1) << "the link shows its new state 0";
}

TEST_F(StateRelation6Test, AnyOtherStepLiftsTheSpriteAboveItsRelatedSpritesAndItIsPressedOnTop) {
    RelationLayout layout;
    // Three states, so that 0 -> 2 backwards is a step not into state 1; sprite 1 overlaps sprite 2.
    const std::vector<std::string> three = {"rel_shown", "rel_off", "rel_off_hover", "rel_on",
                                            "rel_on_hover", "rel_half", "rel_half_hover"};
    // Sprite 1 covers x 0 to 32 and sprite 2 covers 16 to 48, so they share 16 to 32. Only sprite
    // 1 lists the other as related, which is what lets it be lifted above sprite 2.
    layout.pieces = {{1, {0, 0}, 1, 0, 1, {}, {2}, 1, 2, three}, {2, {16, 0}, 5, 0, 2, {}, {}, 0, 2, three}};
    ASSERT_TRUE(Make(layout));
    // The end of the draw list is drawn last and is the topmost sprite. Paint 5 puts sprite 2
    // there at first.
    ASSERT_EQ(game->m_vDrawList.back(), &Sprite(2));
    // (20, 0) lies on both: the topmost (sprite 2) takes the press.
    Press({4, 0});
    EXPECT_EQ(Sprite(2).brush, 1);
    EXPECT_EQ(Sprite(1).brush, 0);
    // This lands on x = 4, outside sprite 2. The step from 0 back to 2 does not lead into state 1,
    // so it is not refused, and it lifts sprite 1 to 5 + 1 = 6.
    Press({-12, 0});  // sprite 1 alone: "max_height" 1 steps it back, from 0 to the last state
    EXPECT_EQ(Sprite(1).brush, 2);
    EXPECT_EQ(Sprite(1).m_nImage, 5);
    EXPECT_EQ(Sprite(1).paint, 6) << "one above sprite 2's 5";
    EXPECT_EQ(game->m_vDrawList.back(), &Sprite(1)) << "drawn last";
    // The same point as the first press now reaches the other sprite. It steps back from 2 into 1,
    // which is allowed because sprite 2 no longer lies above it.
    Press({4, 0});
    EXPECT_EQ(Sprite(1).brush, 1) << "now on top, sprite 1 takes the press where both lie";
    EXPECT_EQ(Sprite(2).brush, 1);
}

// The cases fit a state count of images divided by sequence, rounded down. Three images with
// sequence 1 give three states; two images with sequence 4 give none, and the state must then stay
// at 0 instead of becoming a last state of -1.
TEST_F(StateRelation6Test, ASequenceOfZeroCountsAsOneAndAShortImageListKeepsStateZero) {
    struct Case {
        const char* what;
        int sequence;
        std::vector<std::string> images;
        int brush;
    };
    const std::vector<Case> cases = {
        {"sequence 0: one image a state, three states", 0, {"rel_shown", "rel_off", "rel_on"}, 1},
        {"sequence -2 reads as 1", -2, {"rel_shown", "rel_off", "rel_on"}, 1},
        {"fewer images than sequence: state 0, not -1", 4, {"rel_shown", "rel_off"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RelationLayout layout;
        layout.pieces = {{1, {0, 0}, 1, 0, 1, {}, {}, 0, c.sequence, c.images}};
        ASSERT_TRUE(Make(layout));
        Press({0, 0});
        EXPECT_EQ(Sprite(1).brush, c.brush);
        // The same case stepped the other way from state 0, where the wrap to the last state would
        // be -1 when there are no whole states.
        layout.pieces[0].backwards = 1;
        ASSERT_TRUE(Make(layout));
        Press({0, 0});
        EXPECT_GE(Sprite(1).brush, 0) << "backwards below 0 wraps to the last state";
    }
}

TEST_F(StateRelation6Test, TheSkipCorrectsOneSpritePerPauseAndEnds) {
    RelationLayout layout;
    layout.pauseTime = 0.5f;
    ASSERT_TRUE(Make(layout));
    // False means the skip is not over with this call: the game enters kSkipping and works on
    // through the following frames.
    EXPECT_FALSE(game->Skip());
    EXPECT_EQ(game->m_nState, CStateRelation6::kSkipping);
    // The pause of 0.5 s is 30 frames: 29 are just short of it, 32 are past the first correction
    // and 63 are past the second, due at 60.
    harness->frames(29);
    EXPECT_EQ(Sprite(1).brush, 0) << "nothing before the first pause";
    harness->frames(3);
    EXPECT_EQ(Sprite(1).brush, 1);
    // Sprite 1 is corrected without stepping its link, or sprite 2 would already stand in state 1
    // here.
    EXPECT_EQ(Sprite(2).brush, 0) << "one sprite per pause";
    harness->frames(31);
    EXPECT_EQ(Sprite(2).brush, 1);
    // Either outcome is accepted: the game closes within 120 frames, or it is already marked as
    // completed.
    EXPECT_EQ(FramesUntilClosed(*harness, 120) >= 0 || Completed(), true);
}

TEST_F(StateRelation6Test, HoverShowsTheStatesSecondImageAndLeavingPutsItBack) {
    ASSERT_TRUE(Make());
    const engVector at = state_relation6_fixture::OnScreen({0, 0});
    harness->move(at.x, at.y);
    harness->frame();
    // State 0 x sequence 2 + 2 is the hover image. The state itself does not change, so leaving
    // brings image 1 back.
    EXPECT_EQ(Sprite(1).m_nImage, 2);
    harness->move(100, 700);
    harness->frame();
    EXPECT_EQ(Sprite(1).m_nImage, 1);
}

TEST_F(StateRelation6Test, DrawsTheStateOneImageAtItsPlaceInWhiteAtTheGameAlpha) {
    ASSERT_TRUE(Make());
    // Brings both sprites to state 1 through the link, so one picture is expected at two places.
    Press({0, 0});
    ::Sprite* on = game->GetResourceSprite("rel_on");
    ASSERT_TRUE(on);
    game->SetGameAlpha(128);
    const std::vector<RecordedDraw> draws = harness->drawn([&] { game->Render(); });
    int quads = 0;
    for (const RecordedDraw& draw : draws) {
        if (draw.call.handle != on->GetTexture()) continue;
        for (const Vertex& v : draw.vertices) EXPECT_EQ(v.col, 0x80FFFFFFu);
        // Four vertices make one quad. Counting quads instead of draws gives 2 whether the sprites
        // are batched into one draw or drawn separately.
        quads += static_cast<int>(draw.vertices.size() / 4);
    }
    EXPECT_EQ(quads, 2) << "both sprites stand in state 1";
    EXPECT_TRUE(DrawnQuadAt(draws, 300, 200, 332, 232));
    EXPECT_TRUE(DrawnQuadAt(draws, 300, 260, 332, 292)) << "the scenery is drawn too";
}

TEST_F(StateRelation6Test, KeepsNoStateTextAndARestoreStartsFromTheDescription) {
    ASSERT_TRUE(Make());
    Press({60, 0});
    // No text is offered and a given one is refused, so a half-played state does not outlive the
    // game. Only the described start, which Reset sets again, is available.
    EXPECT_FALSE(game->SaveState().has_value());
    EXPECT_FALSE(game->LoadState("<Serialize><eng_vec_array size=\"0\"/></Serialize>"));
    game->Reset();
    EXPECT_EQ(Sprite(2).brush, 0);
    EXPECT_EQ(game->m_nState, CStateRelation6::kPlaying);
}

}  // namespace
