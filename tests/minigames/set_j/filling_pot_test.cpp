// Pots swapped and filled from a tap (103) on the harness: the liquid rising at a known time and
// drawn by its lower part, the exchange at "coeff_swap" / 60 x 333 units a second (1 when 0), the
// judgement by x and by amount (a place without an amount judges nothing), the wrong result's
// pause, the tap that cancels a pick, the linked pair moved with the first pick, and the positions
// in the state text.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/gfx/Sprite.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/set_j/FillingPot.h"
#include "minigames/set_j/MiniGamesSetJ.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/FillingPotFixture.h"

namespace {

using PotLayout = filling_pot_fixture::Layout;
constexpr int kPotType = 103;
// Places in the sprite list, not the "id" that links use: the second pot is at 3 but has "id" 4,
// while the marks at 5 and 6 have those same numbers as ids.
constexpr size_t kColumn0 = 0, kPot0 = 2, kPot1 = 3, kTap = 4, kMark5 = 5, kMark6 = 6;

class FillingPotTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterTemplateMiniGames();
        RegisterMiniGamesSetJ();
    }
    // Builds a new harness and game after dropping the old ones, so pointers and references from
    // At are dead after a second call. Null means the game could not be made. The 40 frames, about
    // two thirds of a second, pass before the first click.
    CFillingPot* Make(const PotLayout& layout = {}) {
        game = nullptr;
        harness.reset();
        harness = std::make_unique<MiniGameHarness>();
        if (!harness->make(kPotType, filling_pot_fixture::Fixture(layout))) return nullptr;
        game = dynamic_cast<CFillingPot*>(harness->game());
        harness->move(100, 700);
        harness->frames(40);
        return game;
    }
    TSpriteStates& At(size_t i) { return game->words.Sprites_Desc_States.at(i); }
    // Takes a point in the game's own units, where the first pot starts at 0, 0, and turns it into
    // a screen point. Afterwards the mouse rests away from the pots.
    void Click(engVector at, int frames = 1) {
        const engVector screen = filling_pot_fixture::OnScreen(at);
        harness->click(screen.x, screen.y);
        harness->move(100, 700);
        harness->frames(frames);
    }
    // The first click picks, the second starts the exchange. 40 frames cover the 100 units between
    // the pots only at 150 units a second or more, so a layout with a small "coeff_swap" needs
    // more frames than this.
    void SwapPots() {
        Click({0, 0});
        Click({100, 0}, 40);
    }
    // The comparison comes first because a solved game may be closed already, and its flag must
    // not be read through the old pointer.
    bool Completed() { return harness->game() != game || game->completeFlag; }

    std::unique_ptr<MiniGameHarness> harness;
    CFillingPot* game = nullptr;
};

TEST_F(FillingPotTest, TheLiquidRisesFromTheBottomAndAWrongResultPausesThenStopsTheEffects) {
    ASSERT_TRUE(Make());
    Sprite* over = At(kPot0).m_vImages[TSpriteStates::kPressList].at(0);
    ASSERT_EQ(game->Liquid(At(kPot0)), over) << "entry 0 without CheckButtonNeed";
    Click({200, 0}, 0);
    EXPECT_EQ(game->m_nGameState, CFillingPot::kStateFilling);
    EXPECT_EQ(At(kColumn0).m_nImage, CFillingPot::kImagePicked);
    EXPECT_FLOAT_EQ(At(kPot0).min_length, 2400.0f) << "taken from the column under it";
    // Measured as a difference, since the frames of the click itself may have raised the liquid
    // already.
    const float before = At(kPot0).m_fCountdown;
    harness->frames(30);
    const float h = At(kPot0).m_fCountdown;
    EXPECT_NEAR(h - before, 20.0f, 0.05f) << "2400 x dt per second: 40 units a second, half a second";
    EXPECT_FLOAT_EQ(over->height, h) << "the lower part of the picture shows";
    // Stops at the first frame after the rise, so that the pause below is counted from its start.
    // A fixed number of frames would use up part of the half second. The limit of 60 keeps a fill
    // that never ends from hanging the test.
    for (int i = 0; i < 60 && game->m_nGameState == CFillingPot::kStateFilling; ++i) harness->frame();
    EXPECT_EQ(game->m_nGameState, CFillingPot::kStateWrong) << "neither pot at its x";
    EXPECT_FALSE(Completed());
    EXPECT_GE(At(kPot0).particleFxHighlightEmitter, 0) << "the bad effect";
    EXPECT_GE(At(kColumn0).particleFxEmitter, 0);
    harness->frames(20);  // about 0.33 s of the 0.5 s pause
    EXPECT_EQ(game->m_nGameState, CFillingPot::kStateWrong);
    // Now about 0.67 s in all, past the pause of 0.5 s.
    harness->frames(20);
    EXPECT_EQ(game->m_nGameState, CFillingPot::kStateIdle);
    EXPECT_FALSE(game->m_bFilling);
    EXPECT_EQ(At(kTap).m_nImage, CFillingPot::kImageNormal);

    // Rearranged and filled again: solved.
    SwapPots();
    EXPECT_EQ(At(kPot0).position, (engVector{100, 0}));
    Click({200, 0}, 80);
    EXPECT_TRUE(Completed());
}

TEST_F(FillingPotTest, TheExchangeMovesCoeffSwapOverSixtyTimes333UnitsASecondAndACoeffSwapOfNoneIsOne) {
    struct Case {
        float coeffSwap;
        float unitsASecond;  // "coeff_swap" x dt handed to MoveTowards: / 60 x 333
    };
    // 36 / 60 x 333 = 199.8 and 60 / 60 x 333 = 333. A value of 0 counts as 1, which gives 1 / 60
    // x 333 = 5.55, so the pots still move.
    for (const Case& c : {Case{36, 199.8f}, Case{0, 5.55f}, Case{60, 333}}) {
        SCOPED_TRACE(c.coeffSwap);
        PotLayout layout;
        layout.coeffSwap = c.coeffSwap;
        ASSERT_TRUE(Make(layout));
        Click({0, 0});
        Click({100, 0}, 0);
        ASSERT_EQ(game->m_nGameState, CFillingPot::kStateExchanging);
        // Read after the click, whose own frames may have moved the pot. Six frames then add
        // 19.98, 0.555 or 33.3 units: far from the 100 where the move would stop short, and even
        // the smallest is well above the tolerance.
        const float from = At(kPot0).position.x;
        harness->frames(6);
        EXPECT_NEAR(At(kPot0).position.x - from, c.unitsASecond / 10, 0.05f) << "a tenth of a second";
    }
}

TEST_F(FillingPotTest, ATapCancelsAPickAndALinkedPairMovesWithTheFirstPickUnlessItNamesOne) {
    PotLayout layout;
    layout.links = {{5, 6}, {4, 5}};  // the second pair names the second pot ("id" 4): left alone
    ASSERT_TRUE(Make(layout));
    Click({0, 0});
    EXPECT_EQ(game->m_pSwapObject1, &At(kPot0));
    // One click does both: it drops the pick and starts the filling.
    Click({200, 0});
    EXPECT_EQ(game->m_pSwapObject1, nullptr);
    EXPECT_EQ(At(kPot0).m_nImage, CFillingPot::kImageNormal);
    EXPECT_EQ(game->m_nGameState, CFillingPot::kStateFilling);
    harness->frames(60);

    // A new game, so that the exchange starts from the first positions whatever the filling before
    // it led to.
    ASSERT_TRUE(Make(layout));
    SwapPots();
    EXPECT_EQ(At(kMark5).position, (engVector{100, 200})) << "ids 5 and 6 trade their x";
    EXPECT_EQ(At(kMark6).position, (engVector{0, 200}));
    EXPECT_EQ(At(kPot1).position, (engVector{0, 0}));
}

TEST_F(FillingPotTest, APickThatIsNoPotKeepsItsLookThroughTheTapAndItsLiquidIsDrawnAsItStands) {
    // The first mark ("mutex" 300) can be picked and has a liquid picture of its own.
    PotLayout layout;
    // Changes the description the game is built from, so the mark has its pictures from the start.
    // States_Press fills the list whose entry 0 is drawn as liquid, as with the pots.
    layout.edit = [](TWordsDesc& description) {
        TSpriteStates& mark = description.Sprites_Desc_States.at(kMark5);
        mark.States = {"fp_mark", "fp_mark", "fp_mark", "fp_mark_picked"};
        mark.States_Press = {"fp_exact"};
        // The mark stands at 0, 200 and the origin is at 300, 200 on the screen, so the picture
        // belongs at 300 + 0 + 0 and 200 + 200 - 10 = 390.
        mark.icon_position = {0, -10};
    };
    ASSERT_TRUE(Make(layout));
    Sprite* liquid = At(kMark5).m_vImages[TSpriteStates::kPressList].at(0);
    Click({0, 200});
    ASSERT_EQ(game->m_pSwapObject1, &At(kMark5));
    EXPECT_EQ(At(kMark5).m_nImage, CFillingPot::kImagePicked);
    // Quads are there to compare only once a frame has been drawn with the mark picked.
    harness->frame();
    EXPECT_TRUE(SpriteQuadCorners(*harness, liquid).empty()) << "no liquid before the tap";
    Click({200, 0});
    ASSERT_EQ(game->m_nGameState, CFillingPot::kStateFilling);
    EXPECT_EQ(game->m_pSwapObject1, nullptr);
    EXPECT_EQ(At(kMark5).m_nImage, CFillingPot::kImagePicked) << "only the pots show image 1";
    // Its picture, 40 high and untouched by the pots' fill, at the origin plus its place plus
    // "icon_position".
    EXPECT_EQ(SpriteQuadCorners(*harness, liquid), (std::vector<engVector>{{300, 390}}));
}

TEST_F(FillingPotTest, ByAmountAPlaceWithoutAnAmountAndAnUnlistedPotJudgeNothing) {
    struct Case {
        const char* what;
        std::vector<engVector> places;
        std::vector<int> amounts;
        bool solved;
    };
    // The first pot holds 3 and the second 5. In the second case 5 meets a wanted 4 and fails; in
    // the third and fourth nothing is wanted of the second pot, so the first decides alone.
    const std::vector<Case> cases = {
        {"both places, both right", {{0, 0}, {100, 0}}, {3, 5}, true},
        {"both places, the second wrong", {{0, 0}, {100, 0}}, {3, 4}, false},
        {"the second place without an amount", {{0, 0}, {100, 0}}, {3}, true},
        {"the second pot at no listed place", {{0, 0}}, {3}, true},
    };
    for (const Case& c : cases) {
        PotLayout layout;
        layout.byAmount = true;
        layout.places = c.places;
        layout.amounts = c.amounts;
        ASSERT_TRUE(Make(layout)) << c.what;
        // 1 means the amount is exactly right, 0 too much and 2 too little. Asked before the tap,
        // because a solved game may be gone after the 80 frames.
        EXPECT_EQ(game->LevelIndex(At(kPot0)), 1) << c.what;
        Click({200, 0}, 80);
        EXPECT_EQ(Completed(), c.solved) << c.what;
    }
    PotLayout levels;
    levels.byAmount = true;
    levels.places = {{0, 0}, {100, 0}};
    levels.amounts = {2, 9};
    ASSERT_TRUE(Make(levels));
    EXPECT_EQ(game->LevelIndex(At(kPot0)), 0) << "3 is more than 2";
    EXPECT_EQ(game->LevelIndex(At(kPot1)), 2) << "5 is less than 9";
}

TEST_F(FillingPotTest, TheStateTextKeepsEveryPosition) {
    ASSERT_TRUE(Make());
    SwapPots();
    // A copy that outlives the game: Make below destroys the game that wrote it.
    const std::optional<std::string> text = game->SaveState();
    ASSERT_TRUE(text);
    // One point for each sprite in list order, including those that never move. The third and
    // fourth are the pots, now at 100, 0 and 0, 0.
    EXPECT_EQ(RawStateText(*text), "<Serialize><eng_vec_array size=\"7\">" + PointXml("0", "100") +
                                       PointXml("100", "100") + PointXml("100", "0") + PointXml("0", "0") +
                                       PointXml("200", "0") + PointXml("0", "200") + PointXml("100", "200") +
                                       "</eng_vec_array></Serialize>");
    ASSERT_TRUE(Make());
    ASSERT_TRUE(game->LoadState(text->c_str()));
    EXPECT_EQ(At(kPot0).position, (engVector{100, 0}));
    // Goes back to the positions of the description, not to those just loaded.
    game->Reset();
    EXPECT_EQ(At(kPot0).position, (engVector{0, 0}));
}

}  // namespace
