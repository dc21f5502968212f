// The alchemy workshop (282) on the harness, in the sequence mode: the ingredient carried in its
// carried look and dropped into the expected container to the win, a wrong drop that restarts the
// sequence with the dialog (whose close resets, and the next click only ends the pause), a drop on
// nothing that flies home at 1665 units a second and takes its step back, the container that sends
// the ingredient home, the book's page buttons wrapping at 1 and "max_count", the free mode's win
// once every recipe is used up, a recipe moving on at a count of 0, a page turn below 0 left there, a cycler's step whose movie names no
// movie, and the developer's texts of "type_no_demo".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gfx/RecordingDevice.h"
#include "flow/HintButton.h"
#include "gui/Button.h"
#include "gui/XDialog.h"
#include "minigames/set_e/Alchemy.h"
#include "tests/minigames/harness/HarnessHosts.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/AlchemyFixture.h"
#include "tests/minigames/set_e/SetETestSupport.h"

namespace {

using AlchemyLayout = alchemy_fixture::Layout;
using alchemy_fixture::CentreOf;
constexpr int kAlchemyType = 282;
const engVector kTakeIngredient = CentreOf(alchemy_fixture::kIngredient);
const engVector kDropInContainer = CentreOf(alchemy_fixture::kContainer);
const engVector kDropInOther = CentreOf(alchemy_fixture::kOther);

class AlchemyTest : public SetEGameTest<CAlchemy> {
protected:
    CAlchemy* Make(const AlchemyLayout& layout = {}) {
        if (!MakeGame(kAlchemyType, alchemy_fixture::Fixture(layout))) return nullptr;
        UntilGateOpen();
        return game;
    }
    void Click(const engVector& at, int settle = 1) {
        PressFrame(*harness, at.x, at.y);
        harness->frames(settle);
    }
    TSpriteStates& Sprite(int id) { return *game->GetSpriteById(id); }
};

TEST_F(AlchemyTest, TheIngredientCarriedIntoTheExpectedContainerWins) {
    ASSERT_TRUE(Make());
    Click(kTakeIngredient);
    EXPECT_EQ(game->m_nGameState, CAlchemy::kCarrying);
    EXPECT_EQ(game->m_nStep, 1u);
    harness->move(400, 500);
    harness->frame();
    // Carried: the drag offset kept (the press was at the centre), drawn in its carried look.
    EXPECT_EQ(Sprite(1).position, (engVector{380, 480}));
    EXPECT_TRUE(DrawnQuadAt(harness->drawn([&] { game->Render(); }), 380, 480, 420, 520));
    Click(kDropInContainer);
    EXPECT_EQ(Sprite(1).position, alchemy_fixture::kIngredient) << "\"sequence\" 1: home after the drop";
    EXPECT_TRUE(Sprite(1).visible);
    EXPECT_EQ(game->ElementById(2)->imageIndex, 4) << "grown by the drop and by the step";
    EXPECT_GE(FramesUntilClosed(*harness, 60), 0);
}

TEST_F(AlchemyTest, AWrongDropRestartsTheSequenceAndTheNextClickOnlyEndsThePause) {
    AlchemyLayout layout;
    layout.dialog = "harness_modal";
    ASSERT_TRUE(Make(layout));
    Click(kTakeIngredient);
    Click(kDropInOther);
    EXPECT_EQ(game->m_nStep, 0u);
    EXPECT_EQ(game->m_nGameState, CAlchemy::kIdle);
    auto* dialog = dynamic_cast<CXDialog*>(game->m_pWrongDialog);
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->IsVisible());
    dialog->Close(1);
    harness->frames(2);
    EXPECT_EQ(Sprite(1).position, alchemy_fixture::kIngredient) << "the close resets";
    Click(kTakeIngredient);
    EXPECT_EQ(game->m_nGameState, CAlchemy::kIdle) << "the click only ends the pause";
    EXPECT_FALSE(game->m_bSwallowClick);
    Click(kTakeIngredient);
    EXPECT_EQ(game->m_nGameState, CAlchemy::kCarrying);

    // Without the dialog the game resets at once.
    ASSERT_TRUE(Make());
    Click(kTakeIngredient);
    Click(kDropInOther);
    EXPECT_EQ(game->m_nStep, 0u);
    EXPECT_EQ(game->m_pDragged, nullptr);
    EXPECT_EQ(Sprite(1).position, alchemy_fixture::kIngredient);
}

TEST_F(AlchemyTest, ADropOnNothingFliesHomeAndTakesItsStepBack) {
    ASSERT_TRUE(Make());
    Click(kTakeIngredient);
    ASSERT_EQ(game->m_nStep, 1u);
    Click({450, 520});
    EXPECT_EQ(game->m_nGameState, CAlchemy::kFlyingHome);
    EXPECT_EQ(game->m_nStep, 0u);
    // Home at MoveTowards' speed 5: 5 x 333 = 1665 units a second, 83.25 in three frames of 1/60 s.
    const float from = (Sprite(1).position - alchemy_fixture::kIngredient).Length();
    ASSERT_GT(from, 100.0f);
    harness->frames(3);
    EXPECT_NEAR(from - (Sprite(1).position - alchemy_fixture::kIngredient).Length(), 83.25f, 0.05f);
    harness->frames(30);
    EXPECT_EQ(game->m_nGameState, CAlchemy::kIdle);
    EXPECT_EQ(Sprite(1).position, alchemy_fixture::kIngredient);
}

TEST_F(AlchemyTest, AContainerSendsItsIngredientHomeOrHandsItBack) {
    struct Case {
        int sequence;
        bool sentHome;
    };
    for (const Case& c : {Case{2, true}, Case{0, false}}) {
        SCOPED_TRACE(c.sequence);
        AlchemyLayout layout;
        layout.ingredientSequence = c.sequence;
        layout.levels = "1|2|2|9";
        ASSERT_TRUE(Make(layout));
        Click(kTakeIngredient);
        Click(kDropInContainer);
        EXPECT_FALSE(Sprite(1).visible) << "in the container";
        Click(kDropInContainer);
        EXPECT_TRUE(Sprite(1).visible);
        EXPECT_EQ(game->m_nStep, 3u);
        if (c.sentHome) {
            EXPECT_EQ(game->m_nGameState, CAlchemy::kIdle);
            EXPECT_EQ(Sprite(1).position, alchemy_fixture::kIngredient);
        } else {
            EXPECT_EQ(game->m_nGameState, CAlchemy::kCarrying) << "carried again";
        }
    }
}

TEST_F(AlchemyTest, AClickThatEndsTheFrameLeavesTheHintButtonAlone) {
    // Carried again out of the container: a click on nothing is ignored and ends the frame.
    AlchemyLayout layout;
    layout.ingredientSequence = 0;
    layout.levels = "1|2|2|9";
    ASSERT_TRUE(Make(layout));
    Click(kTakeIngredient);
    Click(kDropInContainer);
    Click(kDropInContainer);
    ASSERT_EQ(game->m_nGameState, CAlchemy::kCarrying);
    auto* button = dynamic_cast<CButton*>(GetHintButton());
    ASSERT_NE(button, nullptr);
    HarnessInput& input = harness->input();
    input.MoveTo(450, 520);
    harness->frame();
    for (const bool pressed : {true, false}) {
        input.Hold(1, pressed);
        button->SetButtonState(2);
        game->Update(MiniGameHarness::kFrame);
        input.Hold(1, false);
        EXPECT_EQ(button->GetButtonState(), pressed ? 2 : 4) << (pressed ? "the ignored click" : "a frame that goes on");
        EXPECT_EQ(game->m_nGameState, CAlchemy::kCarrying);
    }
}

TEST_F(AlchemyTest, InTheFreeModeTheGameIsWonOnceEveryRecipeIsUsedUp) {
    AlchemyLayout layout;
    layout.freeMode = true;
    ASSERT_TRUE(Make(layout));
    // A drop on nothing sends it home; a drop into the container fulfils the recipe.
    Click(kTakeIngredient);
    Click({450, 520}, 30);
    EXPECT_EQ(game->m_nGameState, CAlchemy::kIdle);
    EXPECT_EQ(Sprite(1).position, alchemy_fixture::kIngredient);
    EXPECT_FALSE(Completed());
    Click(kTakeIngredient);
    harness->move(kDropInContainer.x, kDropInContainer.y);
    harness->frame();
    EXPECT_EQ(Sprite(1).m_nImage, 1) << "the image the recipe asks for";
    Click(kDropInContainer);
    EXPECT_EQ(game->ElementById(2)->recipes.front().count, 0);
    EXPECT_GE(FramesUntilClosed(*harness, 60), 0);
}

TEST_F(AlchemyTest, PageButtonsWrapAtTheFirstAndTheLastPage) {
    ASSERT_TRUE(Make());
    EXPECT_FALSE(Sprite(30).visible);
    Click(CentreOf(alchemy_fixture::kPage));
    EXPECT_EQ(game->m_nGameState, CAlchemy::kBookOpen);
    EXPECT_TRUE(Sprite(30).visible);
    EXPECT_EQ(Sprite(20).position, alchemy_fixture::kOpenPage);
    Click(CentreOf(alchemy_fixture::kPrevious));
    EXPECT_EQ(game->m_nPage, 2) << "before page 1 comes the last";
    EXPECT_EQ(game->m_nGameState, CAlchemy::kPageFade);
    harness->frames(20);
    EXPECT_EQ(game->m_nGameState, CAlchemy::kBookOpen);
    EXPECT_FALSE(Sprite(20).visible) << "faded out";
    EXPECT_TRUE(Sprite(21).visible);
    Click(CentreOf(alchemy_fixture::kNext), 20);
    EXPECT_EQ(game->m_nPage, 1) << "after the last comes page 1";
    Click(CentreOf(alchemy_fixture::kClose));
    EXPECT_EQ(game->m_nGameState, CAlchemy::kIdle);
    EXPECT_FALSE(Sprite(30).visible);
    EXPECT_EQ(Sprite(20).position, alchemy_fixture::kPage);
}

TEST_F(AlchemyTest, APageTurnBelowZeroIsLeftThere) {
    AlchemyLayout layout;
    layout.edit = [](TWordsDesc& d) {
        for (TSpriteStates& s : d.Sprites_Desc_States)
            if (s.id == 31) s.need_angle = -2;
    };
    ASSERT_TRUE(Make(layout));
    Click(CentreOf(alchemy_fixture::kPage));
    Click(CentreOf(alchemy_fixture::kPrevious), 20);
    EXPECT_EQ(game->m_nPage, -1) << "only page 0 becomes the last page";
    EXPECT_FALSE(Sprite(21).visible);
    Click(CentreOf(alchemy_fixture::kNext), 20);
    EXPECT_EQ(game->m_nPage, 2) << "page 0: the last page";
    EXPECT_TRUE(Sprite(21).visible);
}

TEST_F(AlchemyTest, ACyclerStepWhoseMovieNamesNoMovieCountsAsAStepMovieThatEnded) {
    // Level "2|5|3": the container, then the cycler (kind 25, one turn to image 2), then the other
    // container. The container's step movie names no declared movie.
    AlchemyLayout layout;
    layout.levels = "2|5|3";
    layout.edit = [](TWordsDesc& d) {
        for (TSpriteStates& s : d.Sprites_Desc_States)
            if (s.id == 2) s.movie = "no_such_movie";
        TSpriteStates cycler = d.Sprites_Desc_States.front();
        cycler.id = cycler.mutex = 5;
        cycler.neighbors = "25|0";
        cycler.position = {320, 160};
        cycler.brush = 1;
        cycler.icon_spt = "2";
        cycler.States = {"al_container", "al_container", "al_container", "al_container"};
        d.Sprites_Desc_States.push_back(cycler);
    };
    ASSERT_TRUE(Make(layout));
    Click(CentreOf(alchemy_fixture::kContainer));
    ASSERT_EQ(game->m_nStep, 1u);
    Click(CentreOf({320, 160}));
    harness->frames(2);
    // The cycler's own step, then the step movie's end counts the next one: the level is done.
    EXPECT_TRUE(Completed());
}

TEST_F(AlchemyTest, ARecipeMovesOnOnlyWhenItsCountComesToZero) {
    // Level "1|4": the ingredient is carried onto ingredient 4, whose recipes take kind 500 with a
    // count of 1 and of 0 (the second never comes to 0: it goes below).
    for (const auto& [counts, index] : {std::pair{"500|0|0|1|0", 1u}, std::pair{"500|0|0|0|0", 0u}}) {
        SCOPED_TRACE(counts);
        AlchemyLayout layout;
        layout.levels = "1|4|3";
        layout.edit = [counts = std::string(counts)](TWordsDesc& d) {
            TSpriteStates target = d.Sprites_Desc_States.front();
            target.id = target.mutex = 4;
            target.position = {450, 160};
            target.drop_spt = "1";
            target.need_states = counts + "x500|0|0|1|0";
            d.Sprites_Desc_States.push_back(target);
        };
        ASSERT_TRUE(Make(layout));
        Click(kTakeIngredient);
        Click(CentreOf({450, 160}));
        ASSERT_EQ(game->m_nStep, 2u) << "the drop on the expected element counts";
        EXPECT_EQ(game->m_Elements.at(4).recipeIndex, index);
    }
}

TEST_F(AlchemyTest, TheDeveloperTextsNameTheExpectedElementTheSpriteUnderThePointerAndTheWin) {
    AlchemyLayout layout;
    layout.debugFont = "al_debug";
    MiniGameFixture f = alchemy_fixture::Fixture(layout);
    // A location font of the texts' first letters, each its own width: E(lement), Y(ou win),
    // S(priteID), M(oviePlay).
    const std::string letters = "EYSM";
    f.PictureFile("data/Maps/harness/al_debug.png", 64, 8, 0xFFFFFFFF);
    std::string glyphs = "[ENGFONT]\nBitmap = al_debug.png\n";
    for (size_t i = 0; i < letters.size(); ++i)
        glyphs += std::string("Char = \"") + letters[i] + "\", " + std::to_string(10 * i) + ", 0, " +
                  std::to_string(6 + i) + ", 8, 0, 0\n";
    f.File("data/Maps/harness/al_debug.fnt", glyphs);
    f.resources += "Font al_debug\n{\n  filename = \"data/Maps/harness/al_debug.fnt\"\n}\n";
    ASSERT_TRUE(MakeGame(kAlchemyType, f));
    UntilGateOpen();
    ASSERT_NE(game->m_pDebugFont, nullptr);
    const auto Drawn = [&] { return harness->drawn([&] { game->Render(); }); };
    harness->move(700, 700);
    harness->frame();
    std::vector<RecordedDraw> draws = Drawn();
    EXPECT_TRUE(DrawnQuadAt(draws, 50, 20, 56, 28)) << "\"Element: = 1, Level = 0\"";
    EXPECT_FALSE(DrawnQuadAt(draws, 50, 50, 58, 58)) << "nothing under the pointer";
    harness->move(kTakeIngredient.x, kTakeIngredient.y);
    harness->frame();
    EXPECT_TRUE(DrawnQuadAt(Drawn(), 50, 50, 58, 58)) << "\"SpriteID = 1 ...\"";
    Click(kTakeIngredient);
    Click(kDropInContainer);
    draws = Drawn();
    EXPECT_TRUE(DrawnQuadAt(draws, 50, 20, 57, 28)) << "\"You win, Level = 0\"";
    EXPECT_FALSE(DrawnQuadAt(draws, 50, 20, 56, 28));
    // Without the key nothing is written.
    ASSERT_TRUE(Make());
    harness->move(kTakeIngredient.x, kTakeIngredient.y);
    harness->frame();
    EXPECT_FALSE(DrawnQuadAt(Drawn(), 50, 50, 58, 58));
}

}  // namespace
