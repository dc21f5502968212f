// A picture assembled layer by layer (106) on the harness: picks and swaps within "paint", the
// reshuffle penalty and its draws, the layers taken one after another (a gap ends the game), fixed
// and free records, the skip flight of every layer, the gate that never closes again, the layer in
// the state text, the own hint and the layer drawn in place.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/gfx/Sprite.h"
#include "engine/util/engVector.h"
#include "game/FindObject.h"
#include "game/HintTarget.h"
#include "game/minigames/MiniGameFramework.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/set_j/CollectLayers.h"
#include "minigames/set_j/MiniGamesSetJ.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/CollectLayersFixture.h"
#include "tests/minigames/harness/fixtures/TemplateGameFixtures.h"
#include "world/ParticleHint.h"

namespace {

namespace lay = collect_layers_fixture;
constexpr int kLayersType = 106;

// Two pieces of layer 1 on each other's targets, and a second layer of two alike.
lay::Layout TwoLayers() {
    // Pieces 0 and 1 are layer 1 on the row y = 0, pieces 2 and 3 are layer 2 on the row y = 100.
    // Within a pair each piece stands on the other's target, so a single swap brings both home and
    // finishes that layer.
    lay::Layout layout;
    layout.pieces = {{1, {0, 0}, {100, 0}}, {1, {100, 0}, {0, 0}}, {2, {0, 100}, {100, 100}}, {2, {100, 100}, {0, 100}}};
    return layout;
}

class CollectLayersTest : public ::testing::Test {
protected:
    // The registrations have to come before Make, which asks the harness for the game by its type
    // number alone.
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterTemplateMiniGames();
        RegisterMiniGamesSetJ();
    }
    // Builds a fresh harness and game and returns null when either the make or the cast fails,
    // which is why the tests assert on the result. The default of 50 frames is about 0.83 s, past
    // the 700 ms during which clicks are ignored; a test that looks at the set-up itself passes 0
    // or 1.
    CCollectLayers* Make(const lay::Layout& layout = {}, int frames = 50) {
        // The old game goes with its harness, so the borrowed pointer is cleared first and stays
        // null if the new make fails.
        game = nullptr;
        harness.reset();
        harness = std::make_unique<MiniGameHarness>();
        if (!harness->make(kLayersType, lay::Fixture(layout))) return nullptr;
        game = dynamic_cast<CCollectLayers*>(harness->game());
        // Parks the pointer away from the pieces, so that no hover look disturbs the picture
        // numbers the tests compare.
        harness->move(100, 700);
        if (frames > 0) harness->frames(frames);
        return game;
    }
    // The record of piece i (the frame is record 0).
    TSpriteStates& Piece(size_t i) { return game->words.Sprites_Desc_States.at(i + 1); }
    // Takes a place on the field and converts it to the screen. The pointer is parked again before
    // the frames run, so the piece just clicked is not left under it.
    void ClickAt(engVector at, int frames = 1) {
        harness->click(lay::OnScreen(at).x, lay::OnScreen(at).y);
        harness->move(100, 700);
        harness->frames(frames);
    }
    // The first click gets one frame to pick, the second gets `frames` for the flight. Half a
    // second is ample at the default speed, where 100 units take three or four frames.
    void Swap(engVector a, engVector b, int frames = 30) {
        ClickAt(a);
        ClickAt(b, frames);
    }
    // The comparison has to come first: once the harness no longer holds this game, the old
    // pointer must not be read for its flag.
    bool Completed() { return harness->game() != game || game->completeFlag; }

    std::unique_ptr<MiniGameHarness> harness;
    // Borrowed from the harness; valid only until the next Make or until the harness lets the game
    // go.
    CCollectLayers* game = nullptr;
};

TEST_F(CollectLayersTest, TwoPiecesTradePlacesWhenTheirPaintAllowsAndTheSameOneTwiceDeselects) {
    struct Case {
        const char* what;
        int paintA, paintB;
        bool swapped;
    };
    // Paint 0 goes with another paint (0 and 5), equal paints go together (4 and 4), and two
    // different paints other than 0 are refused (3 and 5).
    const std::vector<Case> cases = {
        {"0 and 5", 0, 5, true},
        {"4 and 4", 4, 4, true},
        {"3 and 5", 3, 5, false},
    };
    for (const Case& c : cases) {
        lay::Layout layout = TwoLayers();
        layout.pieces[0].paint = c.paintA;
        layout.pieces[1].paint = c.paintB;
        ASSERT_TRUE(Make(layout)) << c.what;
        Swap({0, 0}, {100, 0});
        EXPECT_EQ(Piece(0).position, (c.swapped ? engVector{100, 0} : engVector{0, 0})) << c.what;
        // The pick is dropped after a refusal as well as after a swap, so the next click starts a
        // new pair.
        EXPECT_EQ(game->m_pSwapSprite1, nullptr) << c.what;
        // The piece clicked second shows which way it went: a swap lands it on its target and
        // gives it the home picture, a refusal leaves it with the plain one.
        EXPECT_EQ(Piece(1).m_nImage, c.swapped ? CCollectLayers::kImageHome : CCollectLayers::kImageOff) << c.what;
    }
    ASSERT_TRUE(Make(TwoLayers()));
    ClickAt({0, 0});
    EXPECT_EQ(Piece(0).m_nImage, CCollectLayers::kImagePicked);
    ClickAt({0, 0});
    EXPECT_EQ(game->m_pSwapSprite1, nullptr);
    EXPECT_EQ(Piece(0).m_nImage, CCollectLayers::kImageOff);
    EXPECT_EQ(game->m_nGameState, CCollectLayers::kStateIdle);
    // One press for the pick and one for the deselect.
    EXPECT_EQ(CountSound(*harness, "lay_press"), 2);
}

TEST_F(CollectLayersTest, LayersFollowOneAnotherAndAGapEndsTheGame) {
    lay::Layout layout = TwoLayers();
    layout.pieces.push_back({4, {300, 0}, {400, 0}});  // layer 4, never reached
    ASSERT_TRUE(Make(layout));
    Swap({0, 0}, {100, 0});
    EXPECT_EQ(game->m_nLayer, 2);
    EXPECT_FALSE(game->completeFlag);
    // The text is written from the layer just reached, without the positions of the pieces.
    EXPECT_EQ(RawStateText(*game->SaveState()), IntArrayText({2}));
    EXPECT_EQ(Piece(4).position, (engVector{300, 0}));
    // Five frames cover the 100 units of flight and the step to the next layer. Layer 3 is then
    // found empty, which ends the game although a record of layer 4 still waits.
    Swap({0, 100}, {100, 100}, 5);
    EXPECT_TRUE(Completed()) << "layer 3 has no records: solved with layer 4 never shown";
}

TEST_F(CollectLayersTest, FixedRecordsInPlaceCompleteALayerAtOnceAndFreeOnesNeverHoldItBack) {
    lay::Layout fixed;
    // Both pieces start on their targets, so no swap will ever come to trigger the check; the
    // set-up has to make it.
    fixed.pieces = {{1, {0, 0}, {0, 0}, 0}, {1, {100, 0}, {100, 0}, 0}};
    // One frame only: with the usual 50 the finished layer would already have been left and its
    // state could not be seen.
    ASSERT_TRUE(Make(fixed, 1));
    EXPECT_EQ(game->m_nGameState, CCollectLayers::kStateLayerDone) << "at the set-up";
    harness->frames(50);
    EXPECT_TRUE(Completed());

    lay::Layout free = TwoLayers();
    // The last value marks the record as free. It belongs to layer 1 and stands 100 units off its
    // target, so it would block the layer if it were counted.
    free.pieces.push_back({1, {200, 0}, {300, 0}, 1, 0, true});
    ASSERT_TRUE(Make(free));
    Swap({0, 0}, {100, 0});
    EXPECT_EQ(game->m_nLayer, 2) << "the free piece is still off its target";
    EXPECT_EQ(Piece(4).position, (engVector{200, 0}));
}

TEST_F(CollectLayersTest, TheLayerMoviesPlayOutBeforeTheNextLayer) {
    lay::Layout layout = TwoLayers();
    layout.pieces[0].movie = "lay_movie";
    ASSERT_TRUE(Make(layout));
    ClickAt({0, 0});
    // Four frames are enough for the 100 units of flight but not for the movie, so the layer is
    // done and yet still the current one.
    ClickAt({100, 0}, 4);
    EXPECT_EQ(game->m_nGameState, CCollectLayers::kStateLayerDone);
    EXPECT_EQ(game->m_nLayer, 1);
    // By 18 frames after the second click the movie has ended, and only then does the layer number
    // move on.
    harness->frames(14);
    EXPECT_EQ(game->m_nLayer, 2);
    EXPECT_EQ(game->m_nGameState, CCollectLayers::kStateIdle);
}

TEST_F(CollectLayersTest, AReshuffleFollowsOnlyASwapThatPutsNeitherPieceHome) {
    // Four pieces: targets 0 -> 100, 100 -> 200, 200 -> 300, 300 -> 0.
    lay::Layout layout;
    layout.reshuffle = true;
    layout.pieces = {{1, {0, 0}, {100, 0}}, {1, {100, 0}, {200, 0}}, {1, {200, 0}, {300, 0}}, {1, {300, 0}, {0, 0}}};
    ASSERT_TRUE(Make(layout));
    // The piece from 0 lands on 100, its target; the one from 100 lands on 0 but wants 200. One
    // piece home is enough to avoid the penalty.
    Swap({0, 0}, {100, 0});  // the first piece comes home, the second not
    EXPECT_EQ(game->m_nGameState, CCollectLayers::kStateIdle);
    EXPECT_EQ(Piece(2).position, (engVector{200, 0})) << "no reshuffle";
    ASSERT_EQ(Piece(0).position, (engVector{100, 0}));

    // Built anew so that the second half starts from the described places and not from those left
    // by the first swap.
    ASSERT_TRUE(Make(layout));
    // The piece from 0 lands on 200 but wants 100, and the one from 200 lands on 0 but wants 300.
    // Seven frames just cover the flight, so the reshuffle is caught while it runs.
    Swap({0, 0}, {200, 0}, 7);  // neither comes home (200 units at about 33 a frame)
    EXPECT_EQ(game->m_nGameState, CCollectLayers::kStateShuffle);
    // The longest way between two of these places is 300 units, about nine frames, so all pieces
    // have arrived by then.
    harness->frames(30);
    EXPECT_EQ(game->m_nGameState, CCollectLayers::kStateIdle);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NE(Piece(i).position, Piece(i).need_position) << "piece " << i << " sent elsewhere";
}

TEST_F(CollectLayersTest, AReshuffleWhosePlacesAreAllThePiecesTargetEnds) {
    // Three pieces standing where the first must go: its every draw is its target.
    lay::Layout layout;
    // The places to draw from are those the pieces stand on, here (0, 0) three times. Drawing
    // again until the place differs from the first piece's target would never finish, so the draws
    // need a limit.
    layout.pieces = {{1, {0, 0}, {0, 0}}, {1, {0, 0}, {100, 0}}, {1, {0, 0}, {100, 0}}};
    ASSERT_TRUE(Make(layout));
    game->ShuffleLayer();
    // Only the goal of the flight is compared, since no frame has run after the call.
    EXPECT_EQ(Piece(0).m_vTargetPosition, (engVector{0, 0})) << "the place drawn last";
}

TEST_F(CollectLayersTest, SkipFliesEveryLayerHomeAndSetsTheFlagAtTheLastArrival) {
    lay::Layout layout = TwoLayers();
    layout.step = 0.3f;  // 100 units a second
    ASSERT_TRUE(Make(layout));
    EXPECT_TRUE(game->Skip()) << "without show_skip the flow ends the game";

    layout.showSkip = true;
    ASSERT_TRUE(Make(layout));
    // False tells the caller that the game is not over yet: the pieces fly first and the flag
    // follows later.
    EXPECT_FALSE(game->Skip());
    // About 0.83 s at 100 units a second, so each piece has some 17 of its 100 units left.
    harness->frames(50);
    EXPECT_FALSE(game->completeFlag) << "under a second: still flying";
    EXPECT_EQ(Piece(2).position.y, 100.0f);
    EXPECT_GT(Piece(2).position.x, 0.0f) << "the later layer flies too";
    EXPECT_EQ(game->m_nLayer, 1);
    // Now 65 frames, about 1.08 s, which is more than the whole way takes.
    harness->frames(15);
    EXPECT_TRUE(Completed());
}

TEST_F(CollectLayersTest, TheGateOpensOnceAfter700MsAndAResetLeavesItOpen) {
    // No frames in Make, so that the wait for the gate is counted from the start by the test
    // itself.
    ASSERT_TRUE(Make({}, 0));
    harness->frames(34);  // about 600 ms
    Swap({0, 0}, {100, 0}, 1);
    EXPECT_EQ(game->m_pSwapSprite1, nullptr) << "ignored before the gate";
    EXPECT_EQ(Piece(0).position, (engVector{0, 0}));
    // Takes the total past 700 ms, so the gate is open when the reset comes.
    harness->frames(10);
    game->Reset();
    ClickAt({0, 0});
    EXPECT_EQ(game->m_pSwapSprite1, &Piece(0)) << "taken at once after the reset";
    ASSERT_TRUE(game->InitFromDescription(template_fixture::kDescribedPath));
    ClickAt({0, 0});
    // The record is looked up again after the second reading, so the comparison is with the piece
    // as it stands now.
    EXPECT_EQ(game->m_pSwapSprite1, &Piece(0)) << "and after a second reading of the description";
}

TEST_F(CollectLayersTest, TheStateTextHoldsTheLayerAndAResetGoesBackToTheFirst) {
    ASSERT_TRUE(Make(TwoLayers()));
    EXPECT_EQ(RawStateText(*game->SaveState()), IntArrayText({1}));
    // Layer 3 is accepted although this layout has records for layers 1 and 2 only.
    ASSERT_TRUE(game->LoadState(IntArrayText({3}).c_str()));
    EXPECT_EQ(game->m_nLayer, 3);
    ASSERT_TRUE(game->LoadState(IntArrayText({}).c_str()));
    EXPECT_EQ(game->m_nLayer, 3) << "an empty list keeps it";
    EXPECT_FALSE(game->LoadState("<Serialize><int_array"));
    EXPECT_FALSE(game->LoadState(nullptr));
    EXPECT_FALSE(game->LoadState("")) << "never saved";
    EXPECT_EQ(game->m_nLayer, 3);
    ASSERT_TRUE(game->LoadState(IntArrayText({2}).c_str()));
    EXPECT_EQ(RawStateText(*game->SaveState()), IntArrayText({2}));
    // Moved by hand because the state text holds no positions; the reset has to bring back the
    // described place as well as the layer.
    Piece(0).position = {50, 50};
    game->Reset();
    EXPECT_EQ(game->m_nLayer, 1);
    EXPECT_EQ(Piece(0).position, (engVector{0, 0}));
}

TEST_F(CollectLayersTest, TheOwnHintMarksTheFirstMisplacedPieceAndItsTarget) {
    lay::Layout layout = TwoLayers();
    layout.ownHint = true;
    ASSERT_TRUE(Make(layout));
    EXPECT_TRUE(game->HandlesHintItself());
    // Raised beforehand, since a call that cleared the flag could not be told from one that did
    // nothing if it started low.
    HintButtonAnimationPending() = true;
    game->UpdateHint(nullptr);  // without both particles: nothing
    EXPECT_TRUE(HintButtonAnimationPending()) << "not even the hint-given flag is touched";
    EXPECT_EQ(game->hintParticleState, 0);
    // The harness's game has no hint particles: the test lends it two.
    ASSERT_FALSE(game->sceneHint || game->inventoryHint);
    auto scene = std::make_unique<CParticleHint>(game, nullptr);
    auto target = std::make_unique<CParticleHint>(game, nullptr);
    // The game only borrows the two particles, which the test owns.
    game->sceneHint = scene.get();
    game->inventoryHint = target.get();
    game->UpdateHint(nullptr);
    // The field's (0, 0) is (300, 200) on the screen and the centre lies 20 further each way; the
    // target at (100, 0) gives (420, 220) in the same manner.
    EXPECT_EQ(game->sceneHint->GetTargetPoint(), (engVector{320, 220})) << "the first piece's centre";
    EXPECT_EQ(game->inventoryHint->GetTargetPoint(), (engVector{420, 220})) << "its target's";
    EXPECT_NE(game->sceneHint->GetPhase(), CParticleHint::PhaseIdle);
    EXPECT_NE(game->inventoryHint->GetPhase(), CParticleHint::PhaseIdle);
    EXPECT_TRUE(HintButtonAnimationPending()) << "the hint was given";
    EXPECT_FLOAT_EQ(game->hintTime, 3.0f);
    EXPECT_EQ(game->hintParticleState, 1) << "the hint particles run";
    // Every piece home: nothing is shown.
    for (size_t i = 0; i < 4; ++i) Piece(i).position = Piece(i).need_position;
    // No frame has run since the pieces were put home, so the layer has not advanced and the hint
    // itself must find that nothing is misplaced.
    game->UpdateHint(nullptr);
    EXPECT_FALSE(HintButtonAnimationPending());
    EXPECT_EQ(game->sceneHint->GetPhase(), CParticleHint::PhaseIdle);
    // Cleared before the next Make destroys this game, so that it is not left holding pointers to
    // objects of the test.
    game->sceneHint = game->inventoryHint = nullptr;

    lay::Layout plain = TwoLayers();
    ASSERT_TRUE(Make(plain));
    EXPECT_FALSE(game->HandlesHintItself());
}

TEST_F(CollectLayersTest, TheCurrentLayerIsDrawnWhereItsPiecesStandAndLaterLayersAreNot) {
    ASSERT_TRUE(Make(TwoLayers()));
    // The pieces of both layers share their pictures: this one pointer, taken from a piece of
    // layer 1, also finds the pieces of layer 2 further down.
    Sprite* piece = Piece(0).m_vImages[TSpriteStates::kStatesList].at(1);
    Sprite* home = Piece(0).m_vImages[TSpriteStates::kStatesList].at(4);
    harness->frame();
    EXPECT_EQ(SpriteQuadCorners(*harness, piece), (std::vector<engVector>{{300, 200}, {400, 200}}));
    Swap({0, 0}, {100, 0}, 8);
    // Layer 2 now: its pieces, not the first layer's.
    EXPECT_EQ(game->m_nLayer, 2);
    // The field places (0, 100) and (100, 100), those of layer 2, shifted by the field's origin at
    // (300, 200).
    EXPECT_EQ(SpriteQuadCorners(*harness, piece), (std::vector<engVector>{{300, 300}, {400, 300}}));
    // Both pieces of layer 1 are home now, so the home picture would turn up here if a finished
    // layer were still drawn.
    EXPECT_TRUE(SpriteQuadCorners(*harness, home).empty());
}

}  // namespace
