// Staged right tiles (313) on the harness: two stages solved through the indicator's order, the last
// ending 1.5 s later; a tile out of order turns back after "pause_time"; a wrong tile resets after
// "divide_life_Time" (or shows the dialog, whose close resets); "coeff_swap" 0 turns at once; the
// saved stage and count, restored (a stage outside 1 to "step" reads as 1); the skip's cursor
// plays the solution to the end; the turned tile's drawing; a movie holder without pictures draws its
// movie.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/StateRecords.h"
#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Sprite.h"
#include "gui/XDialog.h"
#include "minigames/set_e/ClickOnSprite.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/support/FakeMedia.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/set_e/SetETestSupport.h"
#include "tests/minigames/harness/fixtures/ClickOnSpriteFixture.h"
#include "xml/XmlFiles.h"

namespace {

using TileLayout = click_on_sprite_fixture::Layout;
constexpr int kTileType = 313;
// The stage comes first and the indicator's count second. The text is compared whole with what
// SaveState returns, so its line breaks and tabs matter.
const char* const kTilesStageTwoText =
    "<?xml version=\"1.0\"?>\n<Serialize>\n\t<float_array size=\"2\">\n\t\t<param>2</param>\n\t\t<param>1</param>\n"
    "\t</float_array>\n</Serialize>\n";

class ClickOnSpriteTest : public SetEGameTest<CClickOnSprite> {
protected:
    CClickOnSprite* Make(const TileLayout& layout = {}) {
        if (!MakeGame(kTileType, click_on_sprite_fixture::Fixture(layout))) return nullptr;
        UntilGateOpen();
        return game;
    }
    // The index is the place in the description, not the sprite's id. Inside the tests this name
    // hides the engine's Sprite class, which is why they write ::Sprite for the class.
    TSpriteStates& Sprite(size_t i) { return game->words.Sprites_Desc_States.at(i); }
    // Valid just for layouts with an indicator; the pointer is followed without a test.
    TSpriteStates& Indicator() { return *game->m_pIndicator; }
    // Takes a point in the field's own coordinates, where the tile at (0, 0) is drawn from (300,
    // 200) on the screen, and moves the pointer off the tiles afterwards.
    void Press(const engVector& field) {
        const engVector at = click_on_sprite_fixture::OnScreen(field);
        PressFrame(*harness, at.x, at.y);
        harness->move(100, 700);
    }
    // Frames until the game is idle again (at most `cap`).
    void UntilIdle(int cap = 120) {
        // Ends early when the game has been closed, testing that before it reads `game`. Nothing
        // tells the caller that the cap was reached, so the checks after it have to show that the
        // wait was long enough.
        for (int i = 0; i < cap && harness->game() == game && game->m_nState != CClickOnSprite::kIdle; ++i)
            harness->frame();
    }

};

TEST_F(ClickOnSpriteTest, TwoStagesInTheIndicatorsOrderWinAndTheLastEndsOneAndAHalfSecondsLater) {
    ASSERT_TRUE(Make());
    EXPECT_EQ(game->m_nStage, 1);
    EXPECT_EQ(Indicator().m_nImage, 3) << "count 0";
    Press({0, 0});
    EXPECT_EQ(game->m_nState, CClickOnSprite::kTurnOut);
    // At 2550 a second the alpha falls by 42.5 a frame, so the way from 255 to 0 takes six frames
    // and three leave the tile partly faded.
    harness->frames(3);
    EXPECT_LT(Sprite(0).drawAlpha, 255.0f) << "fading out at 2550 a second";
    UntilIdle();
    // The first stage needs a single right tile. Its count of 1 carries over into stage 2, and the
    // indicator's image is 3 plus that count.
    EXPECT_EQ(game->m_nStage, 2);
    EXPECT_EQ(Indicator().sequence, 1);
    EXPECT_EQ(Indicator().m_nImage, 4);
    EXPECT_EQ(Sprite(3).m_nImage, 3) << "stage 1's scenery shows it passed";
    EXPECT_EQ(CountSound(*harness, "tile_right"), 1);
    EXPECT_EQ(CountSound(*harness, "tile_win"), 1);
    EXPECT_EQ(*game->SaveState(), kTilesStageTwoText);

    Press({0, 60});
    for (int i = 0; i < 30 && game->m_nState != CClickOnSprite::kFinishing; ++i) harness->frame();
    ASSERT_EQ(game->m_nState, CClickOnSprite::kFinishing);
    EXPECT_FALSE(game->m_pStageMovie) << "no closing movie for the last stage";
    // 1.5 s are 90 frames. 88 stay just short of that and the four more go past it, with two
    // frames to spare on either side.
    harness->frames(88);
    EXPECT_FALSE(Completed()) << "1.5 s are not over after 88 frames";
    harness->frames(4);
    EXPECT_TRUE(Completed());
}

TEST_F(ClickOnSpriteTest, ATileOutOfOrderTurnsBackAfterThePauseAndChangesNothingElse) {
    ASSERT_TRUE(Make());
    // With an indicator the tile is judged by the order, so it ends in the order wait and not in
    // the wrong-tile wait. That is why neither sound may play and the count, the stage and the
    // image must come out as they were.
    Press({60, 0});  // the wrong tile, not next in the order
    for (int i = 0; i < 30 && game->m_nState != CClickOnSprite::kOrderWait; ++i) harness->frame();
    ASSERT_EQ(game->m_nState, CClickOnSprite::kOrderWait);
    EXPECT_EQ(Sprite(1).m_nImage, 3) << "turned while it waits";
    // The pause of 0.2 s is 12 frames, so after 10 the tile must still be waiting.
    harness->frames(10);
    EXPECT_EQ(game->m_nState, CClickOnSprite::kOrderWait) << "0.2 s are not over";
    UntilIdle();
    EXPECT_EQ(Sprite(1).m_nImage, 1) << "turned back";
    EXPECT_EQ(Sprite(1).drawAlpha, 255.0f);
    EXPECT_EQ(Indicator().sequence, 0);
    EXPECT_EQ(game->m_nStage, 1);
    EXPECT_EQ(CountSound(*harness, "tile_right"), 0);
    EXPECT_EQ(CountSound(*harness, "tile_wrong"), 0);
}

TEST_F(ClickOnSpriteTest, AWrongTileResetsAfterItsWaitOrShowsTheDialogWhoseCloseResets) {
    TileLayout layout;
    layout.indicator = false;
    layout.tiles.push_back({100, {60, 60}, 2, 0});  // a wrong tile in stage 2
    for (const char* dialogName : {"", "harness_modal"}) {
        SCOPED_TRACE(dialogName);
        layout.dialog = dialogName;
        ASSERT_TRUE(Make(layout));
        // Stage 1 is finished first so that the reset can be seen: it takes the stage from 2 back
        // to 1, which a wrong tile in stage 1 could not show.
        Press({0, 0});
        EXPECT_EQ(Sprite(0).m_nImage, 3) << "without an indicator a right tile turns at once";
        UntilIdle();
        ASSERT_EQ(game->m_nStage, 2);
        Press({60, 60});
        EXPECT_EQ(game->m_nState, CClickOnSprite::kWrongWait);
        EXPECT_EQ(CountSound(*harness, "tile_wrong"), 1);
        EXPECT_EQ(Sprite(5).m_nImage, 3);
        harness->frames(10);
        EXPECT_EQ(game->m_nState, CClickOnSprite::kWrongWait) << "0.2 s are not over";
        // The game goes idle in both rounds, but not for the same reason: without a dialog it has
        // already been reset, with one it is idle while the dialog is still open.
        UntilIdle();
        EXPECT_EQ(Sprite(5).m_nImage, 1) << "the wrong tile turned back";
        auto* dialog = dynamic_cast<CXDialog*>(game->m_pDialog);
        if (!*dialogName) {
            EXPECT_FALSE(dialog);
            EXPECT_EQ(game->m_nStage, 1) << "reset at once";
            // The rest of the round needs a dialog, which this layout does not have.
            continue;
        }
        ASSERT_TRUE(dialog);
        EXPECT_TRUE(dialog->IsVisible());
        EXPECT_EQ(game->m_nStage, 2) << "the dialog waits";
        dialog->Close(1);
        harness->frames(20);
        EXPECT_EQ(game->m_nStage, 1) << "its close reset the game";
    }
}

TEST_F(ClickOnSpriteTest, ASwapRateOfZeroTurnsTheTileAtOnce) {
    TileLayout layout;
    layout.swapRate = 0;
    ASSERT_TRUE(Make(layout));
    Press({0, 0});
    // One frame each for turning out, turning in and judging. The rate of 0 is also put in the
    // log, once.
    harness->frames(3);
    EXPECT_EQ(game->m_nState, CClickOnSprite::kStageDone) << "out, in and judged in three frames";
    EXPECT_EQ(LogLinesWith("coeff_swap"), 1);
}

TEST_F(ClickOnSpriteTest, ARestoreOfStageTwoAndCountOneShowsStageTwoAndIndicatorImageFour) {
    ASSERT_TRUE(Make());
    ASSERT_TRUE(game->LoadState(kTilesStageTwoText));
    EXPECT_EQ(game->m_nStage, 2);
    EXPECT_EQ(Indicator().m_nImage, 4);
    EXPECT_EQ(Indicator().sequence, 1);
    EXPECT_EQ(*game->SaveState(), kTilesStageTwoText) << "save, restore, save";
    // The sprites of the current stage are kept as pointers into the description, so the restore
    // is checked by looking for the address of stage 2's tile.
    bool stageTwoTile = false;
    for (const TSpriteStates* sprite : game->m_StageSprites) stageTwoTile = stageTwoTile || sprite == &Sprite(2);
    EXPECT_TRUE(stageTwoTile);
    EXPECT_EQ(Sprite(3).m_nImage, 3) << "stage 1's scenery passed";

    struct Case {
        const char* text;
        int stage;
    };
    // There are two stages, so 3, 0 and -4 lie outside and read as 1, while 2.9 loses its fraction
    // and is a valid 2. The load succeeds in each case; a text with one number has no count.
    const std::vector<Case> outside = {
        {"<Serialize><float_array size=\"2\"><param>3</param><param>1</param></float_array></Serialize>", 1},
        {"<Serialize><float_array size=\"1\"><param>0</param></float_array></Serialize>", 1},
        {"<Serialize><float_array size=\"1\"><param>-4</param></float_array></Serialize>", 1},
        {"<Serialize><float_array size=\"1\"><param>2.9</param></float_array></Serialize>", 2},
    };
    for (const Case& c : outside) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(Make());
        EXPECT_TRUE(game->LoadState(c.text));
        EXPECT_EQ(game->m_nStage, c.stage);
    }
    EXPECT_EQ(LogLinesWith("restored stage"), 0) << "the last case lies inside";
    // Two bad restores in the same game give one line between them. An unreadable text, in
    // contrast, is refused and leaves the stage alone.
    ASSERT_TRUE(Make());
    game->LoadState(outside[0].text);
    game->LoadState(outside[1].text);
    EXPECT_EQ(LogLinesWith("restored stage"), 1) << "one log line";
    EXPECT_FALSE(game->LoadState("not a state"));
    EXPECT_EQ(game->m_nStage, 1);
}

TEST_F(ClickOnSpriteTest, TheSolutionsCursorGoesToTheTilesPlaceOnItsParent) {
    TileLayout layout;
    // Tile 1 stands 10, 10 from the scenery sprite 9 at (40, 20): its place is (50, 30).
    layout.tiles = {{300, {40, 20}, 2, 0, 9}, {100, {10, 10}, 1, 1, 0, 9}, {100, {0, 60}, 2, 2}};
    layout.solution = "1";
    ASSERT_TRUE(Make(layout));
    // Skip returns false because the game does not end at once: the cursor has yet to play the
    // solution.
    EXPECT_FALSE(game->Skip());
    // Stops as soon as the click is made, seen by the index or the state changing, so that the
    // cursor's position is still the place of this tile.
    for (int i = 0; i < 300 && game->m_nState == CClickOnSprite::kIdle && game->m_nAutoIndex == 0; ++i) harness->frame();
    ASSERT_EQ(game->m_nAutoIndex, 1u) << "the tile was clicked";
    EXPECT_EQ(game->m_CursorPos, (engVector{50, 30}));
}

TEST_F(ClickOnSpriteTest, ASaveInTheMiddleOfAStageKeepsTheCountTheStageBeganWithSoARestoreCanFinishIt) {
    TileLayout layout;
    layout.tiles = {{100, {0, 0}, 1, 1}, {100, {60, 0}, 1, 3}, {100, {0, 60}, 2, 2}};
    layout.order = {1, 3, 2};
    ASSERT_TRUE(Make(layout));
    Press({0, 0});
    UntilIdle();
    ASSERT_EQ(Indicator().sequence, 1);
    ASSERT_EQ(game->m_nStage, 1);
    // The indicator already counts 1, but the text holds stage 1 with count 0. Turned tiles are
    // not saved: with a saved count of 1 the order would ask for tile 3 while tile 1 stands
    // unturned again.
    const std::string text = *game->SaveState();
    TSerializeFloatArray saved;
    ASSERT_TRUE(LoadObjectFromXmlString(saved, text.c_str()));
    EXPECT_EQ(saved.float_array, (std::vector<float>{1, 0}));

    // Restored, the stage starts with both tiles unturned: they are taken in the order again.
    ASSERT_TRUE(Make(layout));
    ASSERT_TRUE(game->LoadState(text.c_str()));
    Press({0, 0});
    UntilIdle();
    Press({60, 0});
    // Waits for the stage to change instead of for idle, as the change is the result being tested.
    for (int i = 0; i < 200 && game->m_nStage == 1; ++i) harness->frame();
    EXPECT_EQ(game->m_nStage, 2);
}

TEST_F(ClickOnSpriteTest, TheSkipResetsAndItsCursorPlaysTheSolutionToTheEnd) {
    ASSERT_TRUE(Make());
    // An out-of-order tile is still turning when the skip comes, so the idle state checked below
    // shows that the skip reset the game first.
    Press({60, 0});
    EXPECT_FALSE(game->Skip());
    EXPECT_TRUE(game->m_bAutoPlay);
    EXPECT_EQ(game->m_AutoList, (std::vector<int>{1, 2}));
    EXPECT_EQ(game->m_nState, CClickOnSprite::kIdle) << "reset";
    EXPECT_FALSE(game->Skip()) << "again: nothing";
    EXPECT_EQ(game->m_nAutoIndex, 0u);
    harness->frames(2);
    ::Sprite* cursor = game->GetResourceSprite("tile_cursor");
    ASSERT_TRUE(cursor);
    bool drawn = false;
    // The cursor has a texture of its own here, so one draw with that handle is enough to find it.
    for (const RecordedDraw& draw : harness->drawn([&] { game->Render(); }))
        drawn = drawn || draw.call.handle == cursor->GetTexture();
    EXPECT_TRUE(drawn) << "the cursor is drawn";
    EXPECT_GE(FramesUntilClosed(*harness, 600), 0) << "the solution ends the game";
}

TEST_F(ClickOnSpriteTest, DrawsTheTurnedTileAtItsAlphaWhileItTurnsIn) {
    ASSERT_TRUE(Make());
    Press({0, 0});
    for (int i = 0; i < 30 && game->m_nState != CClickOnSprite::kTurnIn; ++i) harness->frame();
    ASSERT_EQ(game->m_nState, CClickOnSprite::kTurnIn);
    // Read before the drawing, which runs no update, so the alpha drawn has to be this value with
    // its fraction dropped.
    const int alpha = static_cast<int>(Sprite(0).drawAlpha);
    ::Sprite* turned = game->GetResourceSprite("tile_turned");
    ASSERT_TRUE(turned);
    const std::vector<RecordedDraw> draws = harness->drawn([&] { game->Render(); });
    bool found = false;
    for (const RecordedDraw& draw : draws) {
        if (draw.call.handle != turned->GetTexture()) continue;
        found = true;
        // The alpha sits in the top byte over plain white: 127 would give 0x7FFFFFFF.
        for (const Vertex& v : draw.vertices) EXPECT_EQ(v.col, (static_cast<uint32_t>(alpha) << 24) | 0x00FFFFFFu);
    }
    EXPECT_TRUE(found);
    // At full alpha the colour check would pass without showing any fade.
    EXPECT_LT(alpha, 255);
    EXPECT_TRUE(DrawnQuadAt(draws, 300, 200, 332, 232));
}

TEST_F(ClickOnSpriteTest, AMovieHolderWithoutPicturesDrawsItsMovieAtItsOwnAlpha) {
    TileLayout layout;
    layout.holderImages = false;
    ASSERT_TRUE(Make(layout));
    TSpriteStates& holder = Sprite(4);
    ASSERT_EQ(holder.mutex, 400);
    ASSERT_TRUE(holder.m_pMovie) << "stage 1's movie plays from the start";
    // The holder's movie stands in for a movie that draws: how often and at which alpha it is drawn.
    FakeMoviePlayer seen("stage_open");
    IMoviePlayer* const real = holder.m_pMovie;
    holder.m_pMovie = &seen;
    holder.drawAlpha = 100.7f;
    game->Render();
    holder.m_pMovie = real;
    EXPECT_EQ(seen.renders, 2) << "with the holders and again with the sprites of its stage";
    EXPECT_EQ(seen.alpha, 100) << "the holder's own alpha, floored";
}

}  // namespace
