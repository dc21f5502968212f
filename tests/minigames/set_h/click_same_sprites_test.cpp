// Three of a kind (190) on the harness: two of a kind chosen silently and the third removing the
// three, a piece of another kind or no piece as a wrong click and how long it stays shown, the
// kind 0 that does not decide, the golden text, a restore with an id that names no sprite, the
// reset, the skip and the chosen pieces drawn with their chosen picture.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Sprite.h"
#include "minigames/set_h/ClickSameSprites.h"
#include "tests/support/FakeMedia.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetHFixtures.h"
#include "tests/minigames/set_h/SetHGameTest.h"

namespace {

using SameLayout = click_same_sprites_fixture::Layout;
// Each test builds a game from a layout, clicks pieces at their screen places and reads back the
// pictures, the visibility, the sounds played, the chosen set and the saved text. Make has to run
// before ClickAt, because the clicks are worked out from the layout it stored. Sprites are reached
// by list place while the saved text holds ids; in the default layout the id is the place plus
// one, and place 0 is a stone that belongs to no kind. A restore hands back a game pointer, which
// a test has to take over before it looks at sprites again.
constexpr int kSameType = 190;

// Holds the layout beside the game so that a test can vary the pieces and still click them by list
// place.
class ClickSameSpritesTest : public SetHGameTest<CClickSameSprites, kSameType> {
protected:
    CClickSameSprites* Make(const SameLayout& layout = {}) {
        // The stored copy must match the game just built; with an older one ClickAt would aim at
        // the places of the former pieces.
        this->layout = layout;
        return MakeGame(click_same_sprites_fixture::Fixture(layout));
    }
    // A click on the sprite of list place i.
    void ClickAt(size_t i) {
        // The place comes from the layout, not from the sprite, so a removed piece can still be
        // clicked at. An index past the layout's pieces throws instead of clicking somewhere else.
        const engVector at = click_same_sprites_fixture::OnScreen(layout.pieces.at(i));
        harness->click(at.x, at.y);
    }
    // The tests that build several games expect this count to start again from zero with each one.
    int Sound(const char* name) { return CountSound(*harness, name); }
    SameLayout layout;
};

std::string SameIdsText(const std::vector<int>& ids) {
    // An empty list has its own form, a self-closing element, and the raw texts are compared
    // character by character.
    if (ids.empty()) return "<Serialize><int_array size=\"0\"/></Serialize>";
    std::string text = "<Serialize><int_array size=\"" + std::to_string(ids.size()) + "\">";
    for (int id : ids) text += "<param>" + std::to_string(id) + "</param>";
    return text + "</int_array></Serialize>";
}

TEST_F(ClickSameSpritesTest, TwoOfAKindStayChosenSilentlyAndTheThirdRemovesTheThree) {
    ASSERT_TRUE(Make());
    ClickAt(1);
    ClickAt(2);
    EXPECT_EQ(Sprite(1).m_nImage, CClickSameSprites::kImageChosen);
    EXPECT_EQ(Sprite(2).m_nImage, CClickSameSprites::kImageChosen);
    EXPECT_EQ(game->m_Chosen.size(), 2u);
    EXPECT_EQ(Sound("cs_press"), 2);
    EXPECT_EQ(Sound("cs_win"), 0);
    EXPECT_EQ(Sound("cs_lose"), 0);
    // The repeated click leaves the set at two, so the next piece, not this one, completes the
    // three.
    ClickAt(1);  // a chosen piece is not chosen twice
    EXPECT_EQ(game->m_Chosen.size(), 2u);
    EXPECT_EQ(Sound("cs_press"), 3) << "every click on a piece plays";
    ClickAt(3);
    EXPECT_EQ(Sound("cs_win"), 1);
    EXPECT_TRUE(game->m_Chosen.empty());
    for (size_t i : {1u, 2u, 3u}) EXPECT_FALSE(Sprite(i).visible) << i;
    EXPECT_TRUE(Sprite(4).visible);
    const std::optional<std::string> text = game->SaveState();
    ASSERT_TRUE(text);
    // Places 1, 2 and 3 carry the ids 2, 3 and 4.
    EXPECT_EQ(RawStateText(*text), SameIdsText({2, 3, 4}));
    EXPECT_EQ(game->m_iState, CClickSameSprites::kPlaying) << "the second kind is left";
    ClickAt(4);
    ClickAt(5);
    ClickAt(6);
    EXPECT_EQ(game->m_iState, CClickSameSprites::kSolved);
    // The state is solved at the last click already, but completion is only looked for after
    // further frames.
    harness->frames(2);
    EXPECT_TRUE(Completed());
    EXPECT_EQ(Sound("cs_win"), 2);
}

TEST_F(ClickSameSpritesTest, AWrongClickStaysShownUntilThePauseOrTheNextClick) {
    ASSERT_TRUE(Make());
    ClickAt(1);
    ClickAt(4);  // kind 2 after kind 1
    EXPECT_EQ(Sound("cs_lose"), 1);
    EXPECT_TRUE(game->m_bErrorShown);
    EXPECT_EQ(Sprite(4).m_nImage, CClickSameSprites::kImageChosen) << "the wrong piece is shown chosen";
    harness->frames(20);  // 0.35 s after the click of 0.5 s allowed
    EXPECT_EQ(game->m_Chosen.size(), 2u);
    EXPECT_EQ(Sprite(1).m_nImage, CClickSameSprites::kImageChosen);
    // Together with the 20 frames before, this makes 32 frames or about 0.53 s, just over the
    // pause.
    harness->frames(12);  // past 0.5 s
    EXPECT_TRUE(game->m_Chosen.empty());
    EXPECT_FALSE(game->m_bErrorShown);
    EXPECT_EQ(Sprite(1).m_nImage, CClickSameSprites::kImageNormal);
    // Starts at 1 because place 0 is the stone.
    for (size_t i = 1; i < 7; ++i) EXPECT_TRUE(Sprite(i).visible) << "nothing removed: " << i;

    // The next click drops the wrong choice at once and starts a new one.
    ClickAt(1);
    ClickAt(4);
    // No frames are run between the clicks, so the pause cannot have cleared the wrong choice;
    // this click must do it.
    ClickAt(2);
    // One from the first half and one from the click on place 4 just now; the click that clears
    // the error adds none.
    EXPECT_EQ(Sound("cs_lose"), 2);
    // An assertion rather than an expectation, as the next line dereferences the first element of
    // the set.
    ASSERT_EQ(game->m_Chosen.size(), 1u);
    EXPECT_EQ(*game->m_Chosen.begin(), &Sprite(2));
    EXPECT_EQ(Sprite(4).m_nImage, CClickSameSprites::kImageNormal);
    EXPECT_FALSE(game->m_bErrorShown);
}

TEST_F(ClickSameSpritesTest, ASpriteThatIsNoPieceIsWrongOnlyWithoutOneChosenPiece) {
    ASSERT_TRUE(Make());
    ClickAt(0);  // the stone with nothing chosen
    EXPECT_EQ(Sound("cs_lose"), 1);
    EXPECT_EQ(Sound("cs_press"), 0) << "the stone plays no press sound";
    // 40 frames are about 0.67 s, longer than the 0.5 s pause, so the first wrong click is over
    // before the choice starts.
    harness->frames(40);
    ClickAt(1);
    ClickAt(0);  // the stone with one piece chosen: the choice holds
    EXPECT_EQ(Sound("cs_lose"), 1);
    EXPECT_EQ(game->m_Chosen.size(), 1u);
    EXPECT_FALSE(game->m_bErrorShown);
}

// A piece of kind 0 fits any other, and the kind is set by the first chosen piece that has another
// one. With 0, 1, 2 the first click leaves the kind open, the second sets it to 1 and the third is
// wrong, which gives one lose sound and no removal.
TEST_F(ClickSameSpritesTest, AKindOfZeroDoesNotDecideTheKind) {
    struct Case {
        const char* what;
        std::vector<int> kinds;  // of the three pieces clicked in list order
        bool removed;
    };
    const std::vector<Case> cases = {
        {"0 first, then two of kind 2", {0, 2, 2}, true},
        {"two of kind 2 with a 0 between", {2, 0, 2}, true},
        {"0 first, then kinds 1 and 2", {0, 1, 2}, false},
        {"three of kind 0", {0, 0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SameLayout layout;
        // There is no stone in this layout: place 0 is a piece here. The fourth piece is never
        // clicked, so a removal does not empty the field.
        layout.pieces = {{2, 100, c.kinds[0], {0, 0}}, {3, 100, c.kinds[1], {40, 0}}, {4, 100, c.kinds[2], {80, 0}},
                         {5, 100, 1, {0, 40}}};
        ASSERT_TRUE(Make(layout));
        ClickAt(0);
        ClickAt(1);
        ClickAt(2);
        // The first clicked piece stands for the three, since they go together or not at all.
        EXPECT_EQ(!Sprite(0).visible, c.removed);
        EXPECT_EQ(Sound("cs_win"), c.removed ? 1 : 0);
        EXPECT_EQ(Sound("cs_lose"), c.removed ? 0 : 1);
    }
}

TEST_F(ClickSameSpritesTest, ARestoreHidesTheListedIdsAndPassesOverOnesThatNameNoSprite) {
    ASSERT_TRUE(Make());
    // The ids 6 and 5 hide places 5 and 4. The unknown 99 and -1 are skipped without making the
    // load fail.
    EXPECT_TRUE(game->LoadState(SameIdsText({6, 99, -1, 5}).c_str()));
    EXPECT_FALSE(Sprite(4).visible);
    EXPECT_FALSE(Sprite(5).visible);
    EXPECT_TRUE(Sprite(6).visible);
    // The ids come back in list order, not in the order they were given, and the unknown ones are
    // gone.
    EXPECT_EQ(RawStateText(*game->SaveState()), SameIdsText({5, 6}));
    // The cast gives the braced list one element type, which a bare nullptr beside string literals
    // would not. The message replaces null with a word because a null pointer must not be streamed
    // as text.
    for (const char* bad : {static_cast<const char*>(nullptr), "", "garbage"})
        EXPECT_FALSE(game->LoadState(bad)) << (bad ? bad : "null");
    EXPECT_FALSE(Sprite(4).visible) << "a refused text changes nothing";

    ASSERT_TRUE(Make());
    ClickAt(1);
    ClickAt(2);
    ClickAt(3);
    const MiniGameTexts saved = harness->save();
    // Later checks have to look at the game the restore returned, not at the one that was saved.
    game = dynamic_cast<CClickSameSprites*>(harness->restore(saved));
    ASSERT_TRUE(game);
    harness->frames(2);
    EXPECT_FALSE(Sprite(1).visible);
    EXPECT_TRUE(Sprite(4).visible) << "only the removed row is hidden";
    EXPECT_EQ(harness->save(), saved);
}

TEST_F(ClickSameSpritesTest, TheResetShowsEveryPieceAgainAndTheSkipEndsTheGame) {
    ASSERT_TRUE(Make());
    ClickAt(1);
    ClickAt(2);
    ClickAt(3);
    // Leaves one piece chosen besides the three removed, so the reset has both kinds of change to
    // undo.
    ClickAt(4);
    game->Reset();
    for (size_t i = 1; i < 7; ++i) {
        EXPECT_TRUE(Sprite(i).visible) << i;
        EXPECT_EQ(Sprite(i).m_nImage, CClickSameSprites::kImageNormal) << i;
    }
    EXPECT_TRUE(game->m_Chosen.empty());
    EXPECT_EQ(RawStateText(*game->SaveState()), SameIdsText({}));
    EXPECT_GE(harness->skip(), 0) << "the skip is answered within the cap";
    EXPECT_GE(FramesUntilClosed(*harness), 0) << "and the flow closes the window";
}

TEST_F(ClickSameSpritesTest, ChosenPiecesAreDrawnWithTheirChosenPictureAndRemovedOnesNotAtAll) {
    ASSERT_TRUE(Make());
    ClickAt(1);
    ClickAt(2);
    ClickAt(3);  // 2, 3, 4 removed
    ClickAt(4);  // 5 chosen
    ASSERT_EQ(Sprite(4).m_nImage, CClickSameSprites::kImageChosen);
    // Collects the draw calls made while the callback runs, so only what Render itself draws is
    // searched.
    const std::vector<RecordedDraw> draws = harness->drawn([&] { game->Render(); });
    ::Sprite* chosen = Sprite(4).m_vImages[TSpriteStates::kStatesList].at(CClickSameSprites::kImageChosen);
    ASSERT_TRUE(chosen);
    bool chosenDrawn = false;
    // Compares texture handles, which shows which picture was used; the quads below show where the
    // pieces stand.
    for (const RecordedDraw& draw : draws)
        if (draw.call.handle == chosen->GetTexture()) chosenDrawn = true;
    EXPECT_TRUE(chosenDrawn) << "piece 5 with its chosen picture";
    // The field origin is (300, 200) and a piece is 32 wide and high: a place of (0, 40) gives the
    // corner (300, 240) and the opposite one (332, 272).
    EXPECT_TRUE(DrawnQuadAt(draws, 300, 240, 332, 272)) << "piece 5 at the field origin + its place";
    EXPECT_FALSE(DrawnQuadAt(draws, 300, 200, 332, 232)) << "piece 2 is removed";
    EXPECT_TRUE(DrawnQuadAt(draws, 300, 320, 332, 352)) << "the stone";
}

// The field's effect runs at "fire_position" (10, 10) as the data gives it: the field origin
// (300, 200) is not added.
TEST_F(ClickSameSpritesTest, TheFieldsEffectRunsAtFirePosition) {
    ASSERT_TRUE(Make());
    // A cast to a reference throws if the particle service is not the fake, so the test cannot go
    // on with a wrong object.
    auto& particles = dynamic_cast<FakeParticles&>(*GetMediaServices().particles);
    const int effect = particles.Named("cs_fire");
    // Stops the test before -1 could be used to look up a position.
    ASSERT_NE(effect, -1);
    EXPECT_TRUE(particles.IsWorking(effect));
    EXPECT_EQ(particles.positions[effect], (engVector{10, 10}));
}

}  // namespace
