// The colour-swapping puzzle (104) on the harness: two swaps that solve it with the arrival sounds and
// indicators, a wrong swap's sounds, a piece picked twice, the colours a piece's image list holds
// (colour 0 keeping the images of the colour shown before), the freeze of pieces in place, the
// 500 ms gate, the saved colours and their restore, the reset, the drawing, and a game derived from
// it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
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
#include "minigames/bases/SwapColor.h"
#include "tests/minigames/bases/BaseStateTexts.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/SwapColorFixture.h"
#include "tests/minigames/harness/fixtures/TemplateGameFixtures.h"

namespace {

using SwapLayout = swap_color_fixture::Layout;
constexpr int kSwapColorType = 104;

// Two pieces wearing green and blue (colours 1 and 2), both wanting blue: a swap leaves the game
// unsolved, and colour 0, whose images are also the working places, never comes into play.
SwapLayout GreenAndBlue() {
    SwapLayout layout;
    // After the point come the colour worn and the colour wanted. Piece 0 wears 1 and wants 2,
    // piece 1 wears and wants 2. Once swapped, piece 0 is home and piece 1 is off its colour, so
    // the game stays open for further checks.
    layout.pieces = {{{40, 40}, 1, 2, 10}, {{100, 40}, 2, 2, 11}};
    return layout;
}

// Writes the saved text for any number of values, one for each sprite in list order, so that tests
// can also restore fewer values than there are sprites, or colours that do not exist.
std::string SwapColorInts(const std::vector<int>& values) {
    std::string text = "<Serialize><int_array size=\"" + std::to_string(values.size()) + "\">";
    for (int value : values) text += "<param>" + std::to_string(value) + "</param>";
    return text + "</int_array></Serialize>";
}

// Make builds a game from a layout, Click and Swap play it through the mouse, and Normal and
// ColourImage let a test compare the picture shown with the one a colour should give.
class SwapColorTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterTemplateMiniGames();
        RegisterMiniGameBases();
    }

    // A game in a harness of its own; past its input gate unless told otherwise.
    CSwapColor* Make(const SwapLayout& layout = {}, int frames = 40) {
        game = nullptr;
        harness.reset();
        harness = std::make_unique<MiniGameHarness>();
        if (!harness->make(kSwapColorType, swap_color_fixture::Fixture(layout))) return nullptr;
        game = dynamic_cast<CSwapColor*>(harness->game());
        harness->frames(frames);
        return game;
    }
    TSpriteStates& Sprite_(int i) { return game->words.Sprites_Desc_States.at(static_cast<size_t>(i)); }
    void Click(int piece) {
        // Reads the piece's present position, so a click still hits after a test has swapped
        // pieces or replaced the game.
        const engVector at = swap_color_fixture::OnScreen(Sprite_(piece).position);
        harness->click(at.x, at.y);
    }
    // Picks two pieces and lets the swap run.
    void Swap(int first, int second) {
        Click(first);
        Click(second);
        harness->frames(1);
    }
    // The picture place 1 of the piece shows (its normal look of the colour worn).
    Sprite* Normal(int i) { return Sprite_(i).m_vImages[TSpriteStates::kStatesList].at(1); }
    Sprite* Named(const std::string& name) { return game->GetResourceSprite(name); }
    // The picture by its resource name, independent of any piece's list, so it still names the
    // right colour after ApplyColour has overwritten places in that list.
    Sprite* ColourImage(int colour, int image = 1) { return Named(swap_color_fixture::ColourImage(colour, image)); }
    int Count(const std::string& sound) { return CountSound(*harness, sound); }

    std::unique_ptr<MiniGameHarness> harness = std::make_unique<MiniGameHarness>();
    CSwapColor* game = nullptr;
};

// The pieces start in colours 0, 1, 2 and want 1, 2, 0. Swapping 0 and 1 gives 1, 0, 2, with only
// piece 0 home; swapping 1 and 2 then gives 1, 2, 0, and the puzzle is solved. Sprites 3 to 5 are
// the indicators of pieces 0 to 2.
TEST_F(SwapColorTest, TwoSwapsSolveWithTheArrivalSoundsAndIndicators) {
    ASSERT_TRUE(Make());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Sprite_(i).paint, i) << "each piece wears its start colour";
        EXPECT_EQ(Normal(i), ColourImage(i)) << i;
    }
    Click(0);
    EXPECT_EQ(game->m_pSwapObject1, &Sprite_(0));
    EXPECT_EQ(Sprite_(0).m_nImage, CSwapColor::kImagePicked);
    EXPECT_EQ(Count("swap_press"), 1);
    Click(1);
    EXPECT_EQ(game->m_nGameState, CSwapColor::kSwapping);
    EXPECT_EQ(Count("swap_press"), 1) << "the second pick plays nothing";
    // The exchange happens in this frame, not with the click, so colours and sounds are checked
    // only after it.
    harness->frames(1);
    EXPECT_EQ(game->m_nGameState, CSwapColor::kIdle);
    EXPECT_EQ(Sprite_(0).paint, 1);
    EXPECT_EQ(Sprite_(1).paint, 0);
    EXPECT_EQ(Normal(0), ColourImage(1)) << "piece 0 shows green now";
    EXPECT_EQ(Normal(1), ColourImage(1)) << "colour 0's places hold the green shown before";
    EXPECT_EQ(Sprite_(3).m_nImage, CSwapColor::kIndicatorLit) << "piece 0's indicator";
    EXPECT_NE(Sprite_(4).m_nImage, CSwapColor::kIndicatorLit);
    EXPECT_EQ(Count("swap_home1"), 1);
    // Piece 1 did not reach its colour either, but it stays silent: the wrong sounds need both
    // pieces of the swap to miss.
    EXPECT_EQ(Count("swap_wrong1") + Count("swap_wrong2"), 0) << "one piece arrived";
    EXPECT_FALSE(game->completeFlag);

    Swap(1, 2);
    EXPECT_EQ(Count("swap_home2"), 1);
    EXPECT_EQ(Count("swap_home3"), 1) << "both arrivals sound";
    EXPECT_EQ(Count("swap_wrong2") + Count("swap_wrong3"), 0);
    EXPECT_EQ(Sprite_(5).m_nImage, CSwapColor::kIndicatorLit);
    EXPECT_TRUE(game->completeFlag);
    EXPECT_GE(FramesUntilClosed(*harness), 0) << "the flow ends the solved game";
}

TEST_F(SwapColorTest, ASwapThatBringsNeitherHomePlaysBothWrongSounds) {
    SwapLayout layout;
    // The swap of 0 and 1 turns the colours 0, 1, 2 into 1, 0, 2 while 2, 2, 0 are wanted, so
    // neither of the two pieces arrives.
    layout.pieces = {{{40, 40}, 0, 2, 10}, {{100, 40}, 1, 2, 11}, {{160, 40}, 2, 0, 12}};
    ASSERT_TRUE(Make(layout));
    Swap(0, 1);
    EXPECT_EQ(Count("swap_wrong1"), 1);
    EXPECT_EQ(Count("swap_wrong2"), 1);
    EXPECT_EQ(Count("swap_home1") + Count("swap_home2"), 0);
    EXPECT_NE(Sprite_(3).m_nImage, CSwapColor::kIndicatorLit);
}

TEST_F(SwapColorTest, PickingThePieceTwiceCancelsThePick) {
    ASSERT_TRUE(Make());
    Click(0);
    Click(0);
    EXPECT_EQ(game->m_pSwapObject1, nullptr);
    EXPECT_EQ(game->m_pSwapObject2, nullptr);
    EXPECT_EQ(game->m_nGameState, CSwapColor::kIdle);
    harness->frames(1);
    EXPECT_EQ(Sprite_(0).paint, 0);
    // The pointer still rests on the piece, so either its normal or its hover look is right. Both
    // lie below kImagePicked, hence the comparison by order.
    EXPECT_LT(Sprite_(0).m_nImage, CSwapColor::kImagePicked) << "shown unpicked (under the pointer: its hover)";
    Click(1);
    EXPECT_EQ(game->m_pSwapObject1, &Sprite_(1)) << "the next pick starts a new pair";
}

TEST_F(SwapColorTest, APieceHoldsTheColoursItsImageListHas) {
    // The list is rebuilt by hand below, to try colours at and past its end that the fixture's own
    // images would not reach.
    ASSERT_TRUE(Make());
    // Nine images at two a colour: colours 0 to 3; 4 would need a tenth, and no colour lies below 0.
    TSpriteStates& piece = Sprite_(0);
    std::vector<Sprite*>& images = piece.m_vImages[TSpriteStates::kStatesList];
    images.resize(9);
    // A copy is needed because each ApplyColour writes into the list itself, and the expected
    // pictures could no longer be read from there.
    const std::vector<Sprite*> data = images;  // nine different pictures
    // sequence is the number of images to a colour. Colour c then starts at place 1 + 2c: colour 3
    // takes places 7 and 8, the last two of the nine.
    piece.sequence = 2;
    struct Case {
        int colour;
        int firstImage;  // the data image now in place 1; -1: nothing changed
    };
    // Colour 0 must come first, while places 1 and 2 still hold its own images. The refused
    // colours 4 and -1 follow a valid one, and colour 2 at the end shows that they have left the
    // list usable.
    for (const Case& c : {Case{0, 1}, Case{3, 7}, Case{1, 3}, Case{4, -1}, Case{-1, -1}, Case{2, 5}}) {
        const std::vector<Sprite*> before = images;
        game->ApplyColour(c.colour, &piece);
        if (c.firstImage < 0) {
            EXPECT_EQ(images, before) << "colour " << c.colour;
            continue;
        }
        EXPECT_EQ(images[1], data[static_cast<size_t>(c.firstImage)]) << "colour " << c.colour;
        EXPECT_EQ(images[2], data[static_cast<size_t>(c.firstImage + 1)]) << "colour " << c.colour;
        // Place 0 holds the picture on show, so it must be refreshed with place 1, or the piece
        // would go on showing its old colour.
        EXPECT_EQ(images[0], images[1]) << "image 1 shown";
    }
}

TEST_F(SwapColorTest, ColourZeroKeepsTheImagesOfTheColourShownBefore) {
    // The colours are copied within the image list: places 1 to 4 are colour 0's own images, so
    // once blue was shown there, colour 0 shows blue on; blue itself still comes back.
    ASSERT_TRUE(Make());
    game->ApplyColour(2, &Sprite_(0));
    EXPECT_EQ(Normal(0), ColourImage(2));
    game->ApplyColour(0, &Sprite_(0));
    EXPECT_EQ(Normal(0), ColourImage(2));
    // All four places of the colour are kept, not just the normal look, so hover and the other
    // looks stay blue as well.
    EXPECT_EQ(Sprite_(0).m_vImages[TSpriteStates::kStatesList].at(4), ColourImage(2, 4));
    game->ApplyColour(1, &Sprite_(0));
    EXPECT_EQ(Normal(0), ColourImage(1));
    game->ApplyColour(2, &Sprite_(0));
    EXPECT_EQ(Normal(0), ColourImage(2));
    // Scenery wears no colour.
    TSpriteStates& lamp = Sprite_(3);
    // A mutex of 0 is what makes the sprite scenery here. Colour 0 would otherwise be a valid
    // colour, so an unchanged list and image show that the sprite itself was passed over.
    lamp.mutex = 0;
    const std::vector<Sprite*> before = lamp.m_vImages[TSpriteStates::kStatesList];
    const int image = lamp.m_nImage;
    game->ApplyColour(0, &lamp);
    EXPECT_EQ(lamp.m_vImages[TSpriteStates::kStatesList], before);
    EXPECT_EQ(lamp.m_nImage, image);
}

TEST_F(SwapColorTest, WithTheFreezeAPieceInItsColourCanNeitherLightUpNorBePicked) {
    SwapLayout layout;
    layout.freezeDone = 1;
    // Piece 0 starts in the colour it wants. Swapping pieces 1 and 2 turns the colours 1, 0, 2
    // into 1, 2, 0, which brings piece 2 home and leaves piece 1 in 2 while it wants 1.
    layout.pieces = {{{40, 40}, 1, 1, 10}, {{100, 40}, 0, 1, 11}, {{160, 40}, 2, 0, 12}};
    ASSERT_TRUE(Make(layout));
    const engVector over = swap_color_fixture::OnScreen(Sprite_(0).position);
    harness->move(over.x, over.y);
    EXPECT_EQ(Sprite_(0).m_nImage, CSwapColor::kImageNormal) << "no hover";
    Click(0);
    EXPECT_EQ(game->m_pSwapObject1, nullptr);
    EXPECT_EQ(Count("swap_press"), 0);
    Swap(1, 2);
    EXPECT_EQ(Sprite_(2).paint, 0);
    // Piece 0 took no part in the swap and still showed its normal look before it; the done look
    // is given to every piece in its colour once a swap ends.
    EXPECT_EQ(Sprite_(0).m_nImage, CSwapColor::kImageDone);
    EXPECT_EQ(Sprite_(2).m_nImage, CSwapColor::kImageDone);
    EXPECT_EQ(Sprite_(1).m_nImage, CSwapColor::kImageNormal) << "off its colour";
}

TEST_F(SwapColorTest, ClicksWaitHalfASecond) {
    ASSERT_TRUE(Make({}, 0));
    // The gate is measured on the harness clock from gateStart, so both waits below count from
    // there and not from the first frame.
    const uint32_t start = game->gateStart;
    while (harness->milliseconds() - start < 420) harness->frame();
    Click(0);
    // Shows that the click was over before the gate opened. Without this check a slow click could
    // be refused or taken for the wrong reason.
    EXPECT_LT(harness->milliseconds() - start, 500u);
    EXPECT_EQ(game->m_pSwapObject1, nullptr);
    while (harness->milliseconds() - start < 590) harness->frame();
    Click(0);
    EXPECT_LT(harness->milliseconds() - start, 640u);
    EXPECT_EQ(game->m_pSwapObject1, &Sprite_(0));
    // Exactly 500 ms is not yet more than 500.
    for (const uint32_t since : {500u, 501u}) {
        ASSERT_TRUE(Make({}, 0));
        // Frames move the clock in steps and would not land on exactly 500 or 501 ms, so the start
        // is set back by hand instead.
        game->gateStart = harness->milliseconds() - since;
        ReleaseOnGameAlone(*harness, *game, swap_color_fixture::OnScreen(Sprite_(0).position));
        EXPECT_EQ(game->m_pSwapObject1 != nullptr, since > 500) << since << " ms";
    }
}

TEST_F(SwapColorTest, TheColoursAreSavedAndRestored) {
    ASSERT_TRUE(Make());
    Swap(0, 1);
    const std::optional<std::string> text = game->SaveState();
    ASSERT_TRUE(text);
    // One value for each of the six sprites: the colours 1, 0, 2 after the swap, then 0 for each
    // indicator.
    EXPECT_EQ(RawStateText(*text), SwapColorInts({1, 0, 2, 0, 0, 0}));
    const MiniGameTexts saved = harness->save();
    auto* restored = dynamic_cast<CSwapColor*>(harness->restore(saved));
    ASSERT_TRUE(restored);
    // The fixture's helpers read through game, so it has to point to the restored object before
    // they are used.
    game = restored;
    EXPECT_EQ(Sprite_(0).paint, 1);
    EXPECT_EQ(Normal(0), ColourImage(1));
    EXPECT_EQ(Normal(1), ColourImage(1)) << "colour 0 after its start colour green shows green";
    EXPECT_EQ(Sprite_(3).m_nImage, CSwapColor::kIndicatorLit) << "the indicator of a piece in its colour";
    EXPECT_EQ(harness->save(), saved);
}

TEST_F(SwapColorTest, ARestoreFillsTheFirstSpritesAndABadOrNegativeColourChangesNoImage) {
    ASSERT_TRUE(Make());
    // The last text is a proper array, but of points instead of colours. The cast gives the list
    // one element type; a bare nullptr beside string literals would not compile.
    for (const char* bad : {static_cast<const char*>(nullptr), "garbage", "<Serialize><eng_vec_array size=\"1\"/>"})
        EXPECT_FALSE(game->LoadState(bad)) << (bad ? bad : "null");
    EXPECT_EQ(Sprite_(0).paint, 0);
    ASSERT_TRUE(game->LoadState(SwapColorInts({2}).c_str()));
    EXPECT_EQ(Sprite_(0).paint, 2);
    EXPECT_EQ(Normal(0), ColourImage(2));
    EXPECT_EQ(Sprite_(1).paint, 1) << "no value for it";
    // The load itself succeeds: a colour that does not exist is not a broken text. Such a value
    // only leaves the pictures as they were.
    ASSERT_TRUE(game->LoadState(SwapColorInts({-1, 7}).c_str()));
    EXPECT_EQ(Normal(0), ColourImage(2)) << "-1 names no colour";
    EXPECT_EQ(Normal(1), ColourImage(1)) << "7 lies past the list";
    EXPECT_FALSE(game->completeFlag) << "a restore leaves the completion flag";
}

TEST_F(SwapColorTest, ResetPutsEveryPieceInItsStartColour) {
    ASSERT_TRUE(Make(GreenAndBlue()));
    Swap(0, 1);
    ASSERT_EQ(Normal(0), ColourImage(2));
    // Leaves a pick pending, so that the reset has one to drop.
    Click(1);
    game->Reset();
    for (int i = 0; i < 2; ++i) {
        // The start colours in this layout are 1 and 2, hence i + 1.
        EXPECT_EQ(Sprite_(i).paint, i + 1);
        EXPECT_EQ(Normal(i), ColourImage(i + 1));
        EXPECT_EQ(Sprite_(i).m_nImage, CSwapColor::kImageNormal);
    }
    EXPECT_EQ(game->m_pSwapObject1, nullptr);
    EXPECT_EQ(game->m_nGameState, CSwapColor::kIdle);
    Click(0);
    EXPECT_EQ(game->m_pSwapObject1, &Sprite_(0)) << "the gate stays open";
}

TEST_F(SwapColorTest, EveryPieceIsDrawnInTheColourItWears) {
    ASSERT_TRUE(Make(GreenAndBlue()));
    Swap(0, 1);
    const std::vector<RecordedDraw> draws = harness->drawn([&] { game->Render(); });
    // Asks for picture and place together: the texture alone would not tell which piece wears the
    // colour, nor the place alone which colour is worn. The pictures are 32 units wide and high,
    // and pieces 60 units apart in the field are drawn 60 apart.
    auto drawnWith = [&](Sprite* picture, float left, float top) {
        for (const RecordedDraw& draw : draws)
            if (draw.call.handle == picture->quad.tex && DrawnQuadAt({draw}, left, top, left + 32, top + 32))
                return true;
        return false;
    };
    EXPECT_TRUE(drawnWith(ColourImage(2), 340, 240)) << "piece 0 in blue";
    EXPECT_TRUE(drawnWith(ColourImage(1), 400, 240)) << "piece 1 in green";
    EXPECT_TRUE(drawnWith(Named("lamp_on"), 340, 300)) << "the lit indicator below piece 0";
}

// A game that shows a state by a row of its images, as the derived games do: the restore, the
// exchange and the colour test reach its own ApplyColour.
class RowSwapGame : public CSwapColor {
public:
    void ApplyColour(int colour, TSpriteStates* sprite) override {
        // Noted before the test for a piece, so the list holds every call the base makes, for
        // whatever sprite.
        applied.push_back(colour);
        // The row of a colour starts one past the images of the colours before it: with four
        // images to a colour, colour 2 begins at image 9.
        if (IsPiece(sprite)) SetSpriteImage(sprite, colour * sprite->sequence + 1);
    }
    using CSwapColor::StepSwap;
    std::vector<int> applied;
};

TEST_F(SwapColorTest, ADerivedGameReachesItsOwnColoursThroughTheBase) {
    ASSERT_TRUE(Make());
    // Not the harness's game: it loads the description itself, and no frame or click reaches it.
    RowSwapGame derived;
    ASSERT_TRUE(derived.InitFromDescription(template_fixture::kDescribedPath));
    // The pieces' colours, then the indicators' (pieces too, of no colour images).
    EXPECT_EQ(derived.applied, (std::vector<int>{0, 1, 2, 0, 0, 0}));
    std::vector<TSpriteStates>& sprites = derived.words.Sprites_Desc_States;
    ASSERT_TRUE(derived.LoadState(SwapColorInts({1, 0, 2}).c_str()));
    // For colour 1 the game's own ApplyColour picks image 5 (1 * 4 + 1). Finding 1 here shows that
    // the restore sets the image after that call and not before it.
    EXPECT_EQ(sprites[0].m_nImage, 1) << "the restore shows image 1 after the colour";
    // Sets up by hand what two clicks would leave behind, then runs the exchange directly. The
    // restored colours 1, 0, 2 become 1, 2, 0, which is what the pieces want, so this single step
    // also completes the game.
    derived.m_pSwapObject1 = &sprites[1];
    derived.m_pSwapObject2 = &sprites[2];
    derived.m_nGameState = CSwapColor::kSwapping;
    derived.StepSwap();
    EXPECT_EQ(sprites[1].paint, 2);
    EXPECT_EQ(sprites[2].paint, 0);
    EXPECT_TRUE(derived.completeFlag);
    EXPECT_TRUE(derived.CheckColours());
}

}  // namespace
