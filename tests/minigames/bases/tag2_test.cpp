// The sliding-tile puzzle (162) on the harness: a click that solves, the angle bound of the solved
// test, the neighbour rule, the one- and two-click modes, a glide without a speed, a save in the
// middle of a glide and its restore, restores that do not fit, the reset, the drawing, and a game
// derived from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Sprite.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/bases/MiniGameBases.h"
#include "minigames/bases/Tag2.h"
#include "tests/minigames/bases/BaseStateTexts.h"
#include "tests/minigames/harness/HarnessHosts.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/Tag2Fixture.h"
#include "tests/minigames/harness/fixtures/TemplateGameFixtures.h"

namespace {

using Tag2Layout = tag2_fixture::Layout;
// The tests state places in the field's own units, while the harness's mouse works on the screen,
// so a place passes through here before it is clicked or pointed at.
engVector Tag2OnScreen(const engVector& field) { return tag2_fixture::OnScreen(field); }
constexpr int kTag2Type = 162;

// Each test gets a fresh instance: it builds a game with Make, drives it through the harness frame
// by frame and reads the game's fields directly. The harness owns the game, and a solved game is
// closed by the flow some frames later, so `game` must be compared with harness->game() before it
// is used after a completion.
class Tag2Test : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterTemplateMiniGames();
        RegisterMiniGameBases();
    }

    // A game in a harness of its own, past its input gate.
    CTag2* Make(const Tag2Layout& layout = {}) {
        // The pointer goes first, because the reset below destroys the harness and the game it
        // points into. The old harness is also gone before the new one is built; a bare assignment
        // would construct the second while the first still lived.
        game = nullptr;
        harness.reset();
        harness = std::make_unique<MiniGameHarness>();
        if (!harness->make(kTag2Type, tag2_fixture::Fixture(layout))) return nullptr;
        game = dynamic_cast<CTag2*>(harness->game());
        // Taken before the waiting frames, so that Count leaves out the sounds of the set-up but
        // includes those played while the gate opens.
        soundsBefore = harness->sounds().size();
        // At 60 frames a second 50 frames are about 833 ms, past the 700 ms in which the game
        // takes no click.
        harness->frames(50);
        return game;
    }
    // A reference into the live game, so a test can move a tile by assigning to it. An index past
    // the sprites throws instead of reading beyond the list.
    TSpriteStates& Piece(int i) { return game->words.Sprites_Desc_States.at(static_cast<size_t>(i)); }
    // Frames until the move ends (a solved game closes a little later); false when it never did.
    bool GlideToEnd() {
        // 120 frames are two seconds, far more than the eight or so that 40 units take at 333 a
        // second. The cap turns a glide that never ends into a failed test instead of a hang.
        for (int i = 0; i < 120; ++i) {
            // Must come before the state is read: once the flow has closed the game, `game` points
            // at a destroyed object.
            if (harness->game() != game) return false;
            // Tested before each frame is run, so the caller sees the game in the very frame the
            // glide ended, before a solved game is completed or closed.
            if (game->m_iState != CTag2::kGliding) return true;
            harness->frames(1);
        }
        return false;
    }
    // The completion flag, or the game already closed by the flow after it.
    bool Completed() { return harness->game() != game || game->completeFlag; }
    void Click(const engVector& field) {
        const engVector at = Tag2OnScreen(field);
        harness->click(at.x, at.y);
    }
    int Count(const std::string& sound) {
        const std::vector<std::string> played = harness->sounds();
        // Both iterators come from the one local list. The min keeps the start inside it when
        // fewer sounds are there than at the set-up; the count is then 0.
        return static_cast<int>(std::count(played.begin() + static_cast<long>(std::min(soundsBefore, played.size())),
                                           played.end(), sound));
    }

    std::unique_ptr<MiniGameHarness> harness = std::make_unique<MiniGameHarness>();
    CTag2* game = nullptr;
    // Stays 0 in a test that builds its harness without Make, and Count then covers the whole
    // list, set-up included.
    size_t soundsBefore = 0;
};

TEST_F(Tag2Test, OneClickGlidesTheTileHomeAndSolvesWithTheWinSoundOnce) {
    ASSERT_TRUE(Make());
    EXPECT_EQ(game->m_iState, CTag2::kPlaying);
    EXPECT_EQ(Piece(2).m_nImage, CTag2::kImageInPlace) << "the tile below the cell starts home";
    Click({100, 40});
    EXPECT_EQ(Count("tag_press"), 1);
    EXPECT_EQ(game->m_iState, CTag2::kGliding);
    EXPECT_EQ(game->m_pPressSprite, &Piece(1));
    harness->frames(2);
    // Two frames cover about 11 units, so the tile is near x = 89.
    EXPECT_GT(Piece(1).position.x, 60.0f) << "40 units at 333 a second take more than two frames";
    EXPECT_GE(Count("tag_move"), 1);
    ASSERT_TRUE(GlideToEnd());
    EXPECT_EQ(Piece(1).position, (engVector{60, 40}));
    // The empty cell travels the other way and ends where the tile started: a move is an exchange
    // of places.
    EXPECT_EQ(Piece(0).position, (engVector{100, 40}));
    EXPECT_EQ(Piece(1).m_vTargetPosition, (engVector{})) << "the targets are cleared at the end";
    EXPECT_EQ(Piece(1).m_nImage, CTag2::kImageInPlace);
    EXPECT_EQ(game->m_iState, CTag2::kSolved);
    // The glide's end only sets the solved state; completion follows in the next update.
    harness->frames(1);
    EXPECT_TRUE(Completed());
    // Further frames after the completion would raise the count if the sound were played on every
    // update of a solved game.
    harness->frames(5);
    EXPECT_EQ(Count("tag_win"), 1);
}

TEST_F(Tag2Test, ALayoutSolvedAtTheStartCompletesOnceTheGateOpens) {
    Tag2Layout layout;
    // Tile 1 is the one tile the default layout has away from home, so this leaves nothing to
    // solve.
    layout.pieces[1].need = layout.pieces[1].at;
    // Make is not used here: its 50 frames would carry the game past the gate that this test wants
    // to see shut.
    harness.reset();
    harness = std::make_unique<MiniGameHarness>();
    ASSERT_TRUE(harness->make(kTag2Type, tag2_fixture::Fixture(layout)));
    game = dynamic_cast<CTag2*>(harness->game());
    ASSERT_TRUE(game);
    EXPECT_EQ(game->m_iState, CTag2::kSolved);
    // Three frames are 50 ms; with the 60 below the game has run 1050 ms.
    harness->frames(3);
    EXPECT_FALSE(game->completeFlag) << "the 700 ms gate is still shut";
    harness->frames(60);
    // Asked from the harness anew, since the flow may have closed the game by now. A closed game
    // has completed, so there is no flag left to look at.
    if (auto* still = dynamic_cast<CTag2*>(harness->game())) EXPECT_TRUE(still->completeFlag);
    EXPECT_EQ(Count("tag_win"), 1);
}

TEST_F(Tag2Test, InputWaitsUntilMoreThan700MillisecondsHavePassed) {
    ASSERT_TRUE(Make());
    const engVector at = Tag2OnScreen({100, 40});
    harness->input().MoveTo(at.x, at.y);
    // A click is the button going up: held a frame, then released. Updated here, the clock
    // standing still, so that the time since the set-up is exact.
    harness->input().Hold(1, true);
    // Press and release need a frame between them; within one frame the button would not be seen
    // to go up.
    harness->input().NextFrame();
    harness->input().Hold(1, false);
    // The gate is moved instead of the clock. The bound is strict: 700 ms is still too early, 701
    // is enough.
    game->gateStart = harness->milliseconds() - 700;
    game->Update(MiniGameHarness::kFrame);
    EXPECT_EQ(game->m_iState, CTag2::kPlaying) << "exactly 700 ms";
    EXPECT_EQ(Count("tag_press"), 0);
    game->gateStart = harness->milliseconds() - 701;
    // No NextFrame since the first update, so the same release is still there to be read, and the
    // gate is the one thing that changed.
    game->Update(MiniGameHarness::kFrame);
    EXPECT_EQ(game->m_iState, CTag2::kGliding) << "701 ms";
    EXPECT_EQ(Count("tag_press"), 1);
}

TEST_F(Tag2Test, TheSolvedTestHoldsAnglesWithinTheBound) {
    struct Case {
        int firstAngle, needAngle;
        bool inPlace;
    };
    // 4 degrees are 0.0698 rad, 5 degrees 0.0873: past the 0.08 rad bound.
    for (const Case& c : {Case{0, 4, true}, Case{0, 5, false}, Case{358, 2, true}, Case{-90, 270, true},
                          Case{90, 0, false}}) {
        Tag2Layout layout;
        // Tile 2 already stands on its target place, so its angle alone decides. The cases include
        // pairs across the full turn: 358 and 2 are 4 degrees apart, -90 and 270 are the same
        // direction.
        layout.pieces[2].firstAngle = c.firstAngle;
        layout.pieces[2].needAngle = c.needAngle;
        ASSERT_TRUE(Make(layout));
        // The call also sets each tile's image, which is how the verdict on a single tile can be
        // read while the whole puzzle stays unsolved.
        EXPECT_EQ(game->CheckSolved(), false) << "tile 1 is away anyway";
        EXPECT_EQ(Piece(2).m_nImage == CTag2::kImageInPlace, c.inPlace) << c.firstAngle << " " << c.needAngle;
    }
}

TEST_F(Tag2Test, ATileIsInPlaceOnlyLessThanTwoUnitsFromItsTarget) {
    struct Case {
        engVector off;
        bool inPlace;
    };
    // The distance is measured in a straight line, not per axis: (1.2, 1.2) is 1.70 away and in
    // place, (1.5, 1.5) is 2.12 away and not, though both its parts are under 2. Exactly 2 is
    // already out.
    for (const Case& c : {Case{{2, 0}, false}, Case{{1.99f, 0}, true}, Case{{0, -2}, false}, Case{{1.2f, 1.2f}, true},
                          Case{{1.5f, 1.5f}, false}}) {
        ASSERT_TRUE(Make());
        Piece(2).position = engVector{60, 80} + c.off;
        game->CheckSolved();
        EXPECT_EQ(Piece(2).m_nImage == CTag2::kImageInPlace, c.inPlace) << c.off.x << ", " << c.off.y;
    }
}

TEST_F(Tag2Test, NeighboursShareARowOrAColumnWithinOneSegment) {
    ASSERT_TRUE(Make());
    struct Case {
        engVector tile;
        bool neighbour;
    };
    // Loose sprites will do, as the rule looks at the two positions; the made game supplies the
    // segment length, 40 here.
    TSpriteStates cell;
    cell.position = {60, 40};
    // A gap of 40 counts and 41 does not. The shared coordinate must match exactly: 60.00001f is a
    // different float from 60, so that tile is refused, and so is the diagonal one.
    for (const Case& c : {Case{{100, 40}, true}, Case{{20, 40}, true}, Case{{101, 40}, false}, Case{{60, 80}, true},
                          Case{{60, 0}, true}, Case{{60.00001f, 80}, false}, Case{{100, 80}, false},
                          Case{{100, 40.00001f}, false}}) {
        TSpriteStates tile;
        tile.position = c.tile;
        EXPECT_EQ(game->AreNeighbours(tile, cell), c.neighbour) << c.tile.x << ", " << c.tile.y;
    }
}

TEST_F(Tag2Test, AClickOnATileThatCannotMoveOnlyShowsItChosen) {
    // The second cell is nearer to the tile, but one click uses the first cell of the list alone.
    Tag2Layout layout;
    // The first cell shares neither row nor column with the tile at (100, 40); the last one is
    // exactly 40 to its right and would accept it.
    layout.pieces = {{1000, {140, 140}, {}}, {1, {100, 40}, {60, 40}}, {1000, {140, 40}, {}}};
    ASSERT_TRUE(Make(layout));
    Click({100, 40});
    EXPECT_EQ(Count("tag_press"), 1);
    EXPECT_EQ(game->m_iState, CTag2::kPlaying);
    EXPECT_EQ(Piece(1).position, (engVector{100, 40}));
    EXPECT_EQ(Piece(1).m_nImage, CTag2::kImageChosen);
    harness->frames(1);
    EXPECT_EQ(Piece(1).m_nImage, CTag2::kImageChosenHover) << "chosen, and under the mouse";
    // Moving the mouse away takes off the hover look but not the choice.
    harness->move(Tag2OnScreen({140, 140}).x, Tag2OnScreen({140, 140}).y);
    EXPECT_EQ(Piece(1).m_nImage, CTag2::kImageChosen);
}

TEST_F(Tag2Test, TwoClicksOfferTheNeighbouringCellsThenMove) {
    Tag2Layout layout;
    layout.twoClicks = true;
    // The first cell is one segment left of the tile. The last is in its column but 80 below, two
    // segments, so it must not be offered.
    layout.pieces = {{1000, {60, 40}, {}}, {1, {100, 40}, {60, 40}}, {1000, {100, 120}, {}}};
    ASSERT_TRUE(Make(layout));
    Click({100, 40});
    EXPECT_EQ(Count("tag_press"), 2) << "once for each empty cell";
    EXPECT_EQ(Piece(0).m_nImage, CTag2::kImageHover) << "offered";
    EXPECT_EQ(Piece(2).m_nImage, CTag2::kImageNormal) << "not a neighbour";
    EXPECT_EQ(game->m_iState, CTag2::kPlaying);
    Click({100, 120});
    EXPECT_EQ(game->m_iState, CTag2::kPlaying) << "a cell not offered takes nothing";
    Click({60, 40});
    EXPECT_EQ(Count("tag_cell_press"), 1);
    EXPECT_EQ(game->m_iState, CTag2::kGliding);
    ASSERT_TRUE(GlideToEnd());
    EXPECT_EQ(Piece(1).position, (engVector{60, 40}));
    EXPECT_EQ(Piece(0).m_nImage, CTag2::kImageNormal);
    harness->frames(1);
    EXPECT_TRUE(Completed());
}

TEST_F(Tag2Test, ATileWhoseDataLeavesOutItsSpeedGlidesAt333UnitsASecond) {
    struct Case {
        const char* what;
        float speed;
        bool leftOut;
        float step;  // units a frame
    };
    // The speed in the data is a factor on 333 units a second: 5.55 units a frame at 1, 11.1 at 2.
    // A missing one has to behave as 1.
    for (const Case& c : {Case{"left out", 1.0f, true, 333.0f / 60}, Case{"speed 2", 2.0f, false, 666.0f / 60}}) {
        SCOPED_TRACE(c.what);
        Tag2Layout layout;
        for (tag2_fixture::Piece& piece : layout.pieces) piece.speed = c.speed;
        MiniGameFixture fixture = tag2_fixture::Fixture(layout);
        // Refers to the description inside the fixture, so the edits below reach the game that is
        // made from it.
        std::string& description = fixture.files[template_fixture::kDescribedPath];
        if (c.leftOut) {
            int removed = 0;
            // Searches again from the start after each erase, since the erase shifts the rest of
            // the text.
            for (size_t at = description.find("<speed>1</speed>"); at != std::string::npos;
                 at = description.find("<speed>1</speed>"), ++removed)
                description.erase(at, std::string("<speed>1</speed>").size());
            // Guards the test itself: if the text were written differently, nothing would be
            // erased and the case would pass without testing a missing speed.
            ASSERT_EQ(removed, 3) << "every sprite gave its speed";
        }
        harness.reset();
        harness = std::make_unique<MiniGameHarness>();
        ASSERT_TRUE(harness->make(kTag2Type, fixture));
        harness->frames(50);
        game = dynamic_cast<CTag2*>(harness->game());
        ASSERT_NE(game, nullptr);
        Click({100, 40});
        ASSERT_EQ(game->m_iState, CTag2::kGliding);
        // Read after the click, so that whatever the click's own frames moved is not counted.
        const float start = Piece(1).position.x;
        // Three frames are at most 33.3 units, short of the 40 to go, so the glide cannot end
        // within the measurement.
        for (int frames = 1; frames <= 3; ++frames) {
            harness->frame();
            EXPECT_NEAR(start - Piece(1).position.x, frames * c.step, 0.05f) << "after " << frames;
        }
    }
}

TEST_F(Tag2Test, AGlideWithoutASpeedEndsAtOnce) {
    // 1e-9 is positive but useless: its step is far below the spacing of floats near 100, so
    // adding it would leave the tile where it is and the glide would never arrive.
    for (float speed : {0.0f, -2.0f, 1e-9f}) {
        Tag2Layout layout;
        // Both sprites of the exchange get the speed, as the cell glides too.
        layout.pieces[0].speed = speed;
        layout.pieces[1].speed = speed;
        ASSERT_TRUE(Make(layout));
        Click({100, 40});
        harness->frames(1);
        EXPECT_EQ(Piece(1).position, (engVector{60, 40})) << speed;
        EXPECT_EQ(Piece(0).position, (engVector{100, 40})) << speed;
        EXPECT_EQ(game->m_iState, CTag2::kSolved) << speed;
    }
}

TEST_F(Tag2Test, ASaveMidGlideStoresTheTargetsAndRestoresTheSame) {
    ASSERT_TRUE(Make());
    Click({100, 40});
    ASSERT_EQ(game->m_iState, CTag2::kGliding);
    const std::optional<std::string> text = game->SaveState();
    ASSERT_TRUE(text);
    // The points follow the order of the sprites and already show the exchange: the cell at (100,
    // 40), the tile at (60, 40), the third untouched.
    EXPECT_EQ(RawStateText(*text), "<Serialize><eng_vec_array size=\"3\">" + PointXml("100", "40") + PointXml("60", "40") +
                                  PointXml("60", "80") + "</eng_vec_array></Serialize>");
    harness->frames(1);
    EXPECT_EQ(game->m_iState, CTag2::kSolved) << "the next update ends the move at once";

    const MiniGameTexts saved = harness->save();
    // From here the restored game is used through its own pointer; `game` belongs to the state
    // before the restore.
    auto* restored = dynamic_cast<CTag2*>(harness->restore(saved));
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->words.Sprites_Desc_States.at(1).position, (engVector{60, 40}));
    EXPECT_EQ(harness->save(), saved);
}

TEST_F(Tag2Test, ASaveWhileATileIsOnlyChosenLeavesEveryPlace) {
    Tag2Layout layout;
    layout.twoClicks = true;
    // The last tile stays 100 units off on both axes, so the move below cannot solve the puzzle
    // and the game remains open for the third click.
    layout.pieces = {{1000, {60, 40}, {}}, {1, {100, 40}, {}}, {2, {200, 200}, {300, 300}}};
    ASSERT_TRUE(Make(layout));
    Click({100, 40});
    Click({60, 40});
    ASSERT_TRUE(GlideToEnd());
    ASSERT_EQ(Piece(1).position, (engVector{60, 40}));
    Click({60, 40});  // chosen again, beside the cell the move left at (100, 40)
    ASSERT_EQ(game->m_iState, CTag2::kPlaying);
    ASSERT_EQ(game->m_pPressSprite, &Piece(1));
    // A tile is pressed but nothing is under way, so the save must go by the gliding state and not
    // by the pressed sprite.
    ASSERT_TRUE(game->SaveState());
    EXPECT_EQ(Piece(1).position, (engVector{60, 40})) << "nothing glides: the chosen tile stays";
    EXPECT_EQ(Piece(0).position, (engVector{100, 40}));
}

TEST_F(Tag2Test, ARestoreFillsTheFirstSpritesAndABadTextChangesNothing) {
    ASSERT_TRUE(Make());
    // No text, text that is not XML, and good XML holding a list of the wrong kind. The cast gives
    // the null the type of the others, without which the braced list has no common type.
    for (const char* bad : {static_cast<const char*>(nullptr), "garbage", "<Serialize><int_array size=\"1\"/>"})
        EXPECT_FALSE(game->LoadState(bad));
    EXPECT_EQ(Piece(0).position, (engVector{60, 40}));
    // One point for three sprites: it goes to the first, and the others keep their places.
    const std::string one = "<Serialize><eng_vec_array size=\"1\">" + PointXml("7", "9") + "</eng_vec_array></Serialize>";
    ASSERT_TRUE(game->LoadState(one.c_str()));
    EXPECT_EQ(Piece(0).position, (engVector{7, 9}));
    EXPECT_EQ(Piece(1).position, (engVector{100, 40}));
    EXPECT_EQ(game->m_iState, CTag2::kPlaying) << "a restore runs no test";
}

TEST_F(Tag2Test, ResetPutsEveryTileBackAndTestsAgain) {
    ASSERT_TRUE(Make());
    Click({100, 40});
    ASSERT_TRUE(GlideToEnd());
    ASSERT_EQ(game->m_iState, CTag2::kSolved);
    // Called in the frame the glide ended, while the solved game is still open.
    game->Reset();
    EXPECT_EQ(Piece(1).position, (engVector{100, 40}));
    EXPECT_EQ(Piece(0).position, (engVector{60, 40}));
    EXPECT_EQ(Piece(1).m_nImage, CTag2::kImageNormal);
    EXPECT_EQ(game->m_iState, CTag2::kPlaying);
}

TEST_F(Tag2Test, ChildTilesAreDrawnOnTheirParentFoundByMutex) {
    Tag2Layout layout;
    // Its place is relative to the parent: 10 right of x = 60 is 70 in the field.
    layout.pieces.push_back({5, {10, 0}, {}, 0, 0, 1.0f, 2});  // on the tile of mutex 2 at (60, 80)
    ASSERT_TRUE(Make(layout));
    EXPECT_EQ(Piece(3).parentIndex, 2);
    Sprite* placed = game->GetResourceSprite("tag_placed");
    Sprite* tile = game->GetResourceSprite("tag_tile");
    ASSERT_TRUE(placed && tile);
    std::vector<float> lefts;  // the left edge of every tile drawn
    // Keeps the draws that use one of the two tile textures, which leaves out the empty cell at x
    // = 60. One draw may hold several quads of four vertices; the first vertex of each gives the
    // left edge.
    for (const RecordedDraw& draw : harness->drawn([&] { game->Render(); }))
        if (draw.call.handle == tile->quad.tex || draw.call.handle == placed->quad.tex)
            for (size_t v = 0; v + 3 < draw.vertices.size(); v += 4) lefts.push_back(draw.vertices[v].x);
    std::sort(lefts.begin(), lefts.end());
    // The field lies 300 to the right on the screen: tile 2 at 60, its child at 70 and tile 1 at
    // 100.
    EXPECT_EQ(lefts, (std::vector<float>{360, 370, 400})) << "the child 10 right of its parent at 60";
}

// A game built on the puzzle that turns tiles, as the derived games do: it reaches the solved test,
// the neighbour rule, the move and the glide of the base.
class Tag2DerivedGame : public CTag2 {
public:
    // Changes the angle and nothing else; the solved test has to be run afterwards to notice it.
    void Turn(TSpriteStates& tile, float angle) { tile.m_fAngle = angle; }
    using CTag2::StartMove;
    using CTag2::StepGlide;
};

TEST_F(Tag2Test, ADerivedGameReachesTheMoveAndTheSolvedTest) {
    // The harness is needed although its own game is not played: its fixture supplies the
    // description that the derived game is set up from.
    ASSERT_TRUE(Make());
    Tag2DerivedGame derived;
    ASSERT_TRUE(derived.InitFromDescription(template_fixture::kDescribedPath));
    std::vector<TSpriteStates>& sprites = derived.words.Sprites_Desc_States;
    ASSERT_EQ(sprites.size(), 3u);
    ASSERT_EQ(derived.m_EmptySprites.size(), 1u);
    EXPECT_TRUE(derived.AreNeighbours(sprites[1], *derived.m_EmptySprites[0]));
    // Set by hand, standing in for the click that would otherwise choose the cell.
    derived.m_pEmptySprite = derived.m_EmptySprites[0];
    derived.StartMove(&sprites[1], derived.m_pEmptySprite);
    EXPECT_EQ(derived.m_iState, CTag2::kGliding);
    // The harness does not update this game, so the glide is stepped here, with a cap in case it
    // never ends.
    for (int i = 0; i < 200 && derived.m_iState == CTag2::kGliding; ++i) derived.StepGlide();
    EXPECT_EQ(derived.m_iState, CTag2::kSolved);
    // The tile is still on its place, but 1.0 is far past the 0.08 bound, so the angle alone
    // undoes the solution.
    derived.Turn(sprites[1], 1.0f);
    EXPECT_FALSE(derived.CheckSolved());
    derived.Reset();
    EXPECT_EQ(sprites[1].position, (engVector{100, 40}));
}

}  // namespace
