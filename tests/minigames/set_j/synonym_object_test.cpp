// The stages of matching pieces (96) on the harness: a match snaps on, pauses and opens the next
// stage, the last one solves; a wrong candidate over the target shows the failure effect and flies
// home at the frame-rate speed, a drop away flies home with no effect; targets are never carried;
// the state text is the stage and a restore of stage 2 makes it current; the drawing shows the
// frame, the current stage only and the carried piece under the pointer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/gfx/Sprite.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/set_j/MiniGamesSetJ.h"
#include "minigames/set_j/SynonymObject.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SynonymObjectFixture.h"

namespace {

namespace sy = synonym_fixture;
constexpr int kSynonymType = 96;

// The text SaveState is expected to give: an int array of one entry, so stage 2 reads size 1 with
// a single param of 2.
std::string SynonymStageText(int stage) {
    return "<Serialize><int_array size=\"1\"><param>" + std::to_string(stage) + "</param></int_array></Serialize>";
}

class SynonymObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterTemplateMiniGames();
        RegisterMiniGamesSetJ();
    }
    // Builds a new harness and game, so sounds and media requests are counted from nothing after
    // each call. It gives null when the fixture cannot be made or the game is of another type,
    // which is why callers wrap it in ASSERT_TRUE. The pointer is parked at (100, 700) and 45
    // frames pass before the test acts.
    CSynonymObject* Make(const TWordsDesc& description = sy::Description()) {
        // Cleared before the harness goes, because this plain pointer refers to a game the harness
        // holds.
        game = nullptr;
        harness.reset();
        harness = std::make_unique<MiniGameHarness>();
        if (!harness->make(kSynonymType, sy::FixtureFor(description))) return nullptr;
        game = dynamic_cast<CSynonymObject*>(harness->game());
        harness->move(100, 700);
        harness->frames(45);
        return game;
    }
    // Reads through the current `game`, so an index stays good after a restore while a reference
    // kept from before does not.
    TSpriteStates& At(int i) { return game->words.Sprites_Desc_States.at(static_cast<size_t>(i)); }
    void Click(const engVector& field) { harness->click(sy::OnScreen(field).x, sy::OnScreen(field).y); }
    // A carry is two clicks with a move between them, not a held button: the first click picks the
    // piece up and the second drops it. Both places are in field units and are turned into screen
    // ones here.
    void Carry(const engVector& from, const engVector& to) {
        Click(from);
        harness->move(sy::OnScreen(to).x, sy::OnScreen(to).y);
        Click(to);
    }
    int Asked(const std::string& name) {
        const std::vector<std::string> asked = harness->mediaAsked();
        return static_cast<int>(std::count(asked.begin(), asked.end(), name));
    }
    // The pointers are compared first, so a game that the harness has already replaced counts as
    // completed and is not read through the old pointer.
    bool Completed() { return harness->game() != game || game->completeFlag; }

    std::unique_ptr<MiniGameHarness> harness;
    CSynonymObject* game = nullptr;
};

TEST_F(SynonymObjectTest, EachMatchPausesThenOpensTheNextStageAndTheThirdSolves) {
    ASSERT_TRUE(Make());
    for (int stage = 1; stage <= 3; ++stage) {
        ASSERT_EQ(game->m_nStage, stage);
        // The same two places serve all three stages, so just the index from RightAt(stage) tells
        // which stage's piece moved.
        Carry(sy::kRight, sy::kTarget);
        EXPECT_EQ(game->m_nGameState, CSynonymObject::kPause) << stage;
        EXPECT_EQ(At(sy::RightAt(stage)).position, sy::kTarget) << "set exactly on the target";
        EXPECT_GE(game->m_nEffect, 0) << "the success effect";
        harness->frames(20);  // a third of a second of the half-second pause
        EXPECT_EQ(game->m_nStage, stage);
        EXPECT_FALSE(Completed());
        // With the 20 frames above this makes 35, or 0.58 s at 60 a second, just past the half
        // second of the pause.
        harness->frames(15);
        // After stage 3 there is no next stage and the harness may have let the game go, so its
        // fields are read for stages 1 and 2 alone.
        if (stage < 3) {
            EXPECT_EQ(game->m_nStage, stage + 1);
            EXPECT_EQ(game->m_nEffect, -1) << "the effect ends with the pause";
            EXPECT_FALSE(Completed());
        }
        if (stage == 1) EXPECT_EQ(RawStateText(*game->SaveState()), SynonymStageText(2));
    }
    EXPECT_TRUE(Completed());
    EXPECT_EQ(Asked("sy_good"), 3);
    EXPECT_EQ(CountSound(*harness, "sy_match"), 3);
}

TEST_F(SynonymObjectTest, ARefusedPieceFliesHomeAtTheFrameRateSpeedWithTheFailureEffectOnlyOverTheTarget) {
    struct Case {
        const char* name;
        engVector from, to;
        bool failureEffect;
    };
    // Each case starts from a new game, so the expected counts are 1 or 0 and do not add up over
    // the cases.
    for (const Case& c : {Case{"wrong candidate over the target", sy::kWrong, sy::kTarget, true},
                          Case{"right candidate away from the target", sy::kRight, {0, 150}, false}}) {
        ASSERT_TRUE(Make());
        // The index is chosen by the starting place, since the checks below need the sprite that
        // was picked up.
        const int piece = c.from == sy::kWrong ? sy::WrongAt(1) : sy::RightAt(1);
        Carry(c.from, c.to);
        EXPECT_EQ(game->m_nGameState, CSynonymObject::kFlyingBack) << c.name;
        EXPECT_EQ(At(piece).m_nImage, CSynonymObject::kImageNormal) << c.name;
        EXPECT_EQ(CountSound(*harness, "sy_refused"), 1) << c.name;
        EXPECT_EQ(Asked("sy_bad"), c.failureEffect ? 1 : 0) << c.name;
        EXPECT_EQ(game->m_nEffect >= 0, c.failureEffect) << c.name;
        if (c.failureEffect)
            EXPECT_EQ(game->m_vEffectPos, (engVector{sy::kOriginX + 205, sy::kOriginY + 5})) << "at the target";
        // "step" 120 at 60 frames a second: 2 x 333 / 60 = 11.1 units a frame.
        const engVector start = At(piece).position;
        // Three frames of 11.1 units make the 33.3 expected below.
        harness->frames(3);
        const engVector d = start - At(piece).position;
        EXPECT_NEAR(std::sqrt(d.x * d.x + d.y * d.y), 33.3f, 0.5f) << c.name;
        // The speed times dt goes to a step that takes the frame time again: a frame of 1/30 s
        // moves 120 / 30 x 333 / 30 = 44.4 units.
        const engVector before = At(piece).position;
        // Time enters twice, so doubling the frame time gives four times the distance: 4 x 11.1 =
        // 44.4. With time applied once it would be 22.2, well outside the tolerance.
        harness->frame(1.0f / 30);
        const engVector e = before - At(piece).position;
        EXPECT_NEAR(std::sqrt(e.x * e.x + e.y * e.y), 44.4f, 0.5f) << c.name;
        // Long enough for 30 x 11.1 = 333 more units. The exact comparison that follows also shows
        // that the last step ends on the home place and does not overshoot it.
        harness->frames(30);
        EXPECT_EQ(At(piece).position, c.from) << c.name;
        EXPECT_EQ(game->m_nGameState, CSynonymObject::kIdle) << c.name;
        EXPECT_EQ(game->m_nStage, 1) << c.name;
        EXPECT_FALSE(Completed()) << c.name;
    }
}

TEST_F(SynonymObjectTest, UnderAModalDialogTheFlightBackAndTheMatchPauseGoOn) {
    ASSERT_TRUE(Make());
    Carry(sy::kWrong, sy::kTarget);
    ASSERT_EQ(game->m_nGameState, CSynonymObject::kFlyingBack);
    // The dialog opens after the drop, so what is measured is a flight already under way.
    harness->showModal();
    const engVector start = At(sy::WrongAt(1)).position;
    harness->frames(3);
    const engVector d = start - At(sy::WrongAt(1)).position;
    EXPECT_NEAR(std::sqrt(d.x * d.x + d.y * d.y), 33.3f, 0.5f) << "11.1 units a frame, as without the dialog";
    harness->frames(30);
    EXPECT_EQ(At(sy::WrongAt(1)).position, sy::kWrong) << "home under the dialog";
    EXPECT_EQ(game->m_nGameState, CSynonymObject::kIdle);
    // Closed before the next carry, because its clicks would not be taken under the dialog.
    harness->closeModal();

    Carry(sy::kRight, sy::kTarget);
    ASSERT_EQ(game->m_nGameState, CSynonymObject::kPause);
    harness->showModal();
    harness->frames(35);  // the half-second pause
    EXPECT_EQ(game->m_nStage, 2) << "the next stage opened under the dialog";
    EXPECT_EQ(game->m_nGameState, CSynonymObject::kIdle);
    // The state is idle again and a candidate of stage 2 lies here, so the dialog is what keeps
    // this click from picking it up.
    Click(sy::kRight);
    EXPECT_EQ(game->m_pDragSprite, nullptr) << "no click taken under the dialog";
}

TEST_F(SynonymObjectTest, TargetsLightUpButAreNeverCarried) {
    ASSERT_TRUE(Make());
    harness->move(sy::OnScreen(sy::kTarget).x, sy::OnScreen(sy::kTarget).y);
    // The hover image is read after a frame has run with the pointer over the target.
    harness->frame();
    EXPECT_EQ(At(sy::TargetAt(1)).m_nImage, CSynonymObject::kImageHover);
    Click(sy::kTarget);
    EXPECT_EQ(game->m_nGameState, CSynonymObject::kIdle);
    EXPECT_EQ(game->m_pDragSprite, nullptr);
    EXPECT_EQ(CountSound(*harness, "sy_press"), 0);
}

TEST_F(SynonymObjectTest, TheStateTextIsTheStageAndARestoredStageIsCurrent) {
    ASSERT_TRUE(Make());
    EXPECT_EQ(RawStateText(*game->SaveState()), SynonymStageText(1));
    // This loads into the running game, unlike the harness restore further down, which hands back
    // the game to use from then on.
    ASSERT_TRUE(game->LoadState(SynonymStageText(2).c_str()));
    EXPECT_EQ(game->m_nStage, 2);
    harness->frame();
    // Stages 1 and 2 both have their right candidate at this place. The two checks that follow
    // show that stage 2's piece went to the target while stage 1's stayed.
    Carry(sy::kRight, sy::kTarget);
    EXPECT_EQ(At(sy::RightAt(2)).position, sy::kTarget) << "stage 2's piece matched";
    EXPECT_EQ(At(sy::RightAt(1)).position, sy::kRight);
    // A text that does not parse and a null one both give false and leave the stage at 2.
    EXPECT_FALSE(game->LoadState("not xml"));
    EXPECT_FALSE(game->LoadState(nullptr));
    EXPECT_EQ(game->m_nStage, 2);

    // `game` must be taken anew from the restore, since At and the checks read through it.
    game = dynamic_cast<CSynonymObject*>(harness->restore(harness->save()));
    ASSERT_TRUE(game);
    EXPECT_EQ(game->m_nStage, 2);
    // The arrow matters: this resets the game inside the harness, while harness.reset() in Make
    // destroys the harness itself.
    harness->reset();
    harness->frame();
    EXPECT_EQ(game->m_nStage, 1) << "the reset starts over";

    // A gap in the stage numbers ends the game at the gap.
    TWordsDesc description = sy::Description(3);
    // Moving stage 2's sprites to 0 leaves stages 1 and 3. After the match in stage 1 the game
    // looks for stage 2, finds none and completes, although stage 3 still has its pieces.
    for (TSpriteStates& sprite : description.Sprites_Desc_States)
        if (sprite.mutex == 2) sprite.mutex = 0;
    ASSERT_TRUE(Make(description));
    Carry(sy::kRight, sy::kTarget);
    harness->frames(35);
    EXPECT_TRUE(Completed());
}

TEST_F(SynonymObjectTest, TheDrawingShowsTheFrameTheCurrentStageAndTheCarriedPieceUnderThePointer) {
    ASSERT_TRUE(Make());
    // One click without a second leaves the piece in hand, so the frame below is drawn in the
    // middle of a carry.
    Click(sy::kRight);
    harness->move(sy::OnScreen({60, 150}).x, sy::OnScreen({60, 150}).y);
    harness->frame();
    const std::vector<RecordedDraw>& draws = harness->lastFrameDraws();
    EXPECT_TRUE(DrawnQuadAt(draws, sy::kOriginX, sy::kOriginY + 300, sy::kOriginX + 40, sy::kOriginY + 340))
        << "the frame outside the stages";
    EXPECT_TRUE(DrawnQuadAt(draws, sy::kOriginX + 60, sy::kOriginY + 150, sy::kOriginX + 100, sy::kOriginY + 190))
        << "the carried piece under the pointer";
    EXPECT_FALSE(DrawnQuadAt(draws, sy::kOriginX, sy::kOriginY, sy::kOriginX + 40, sy::kOriginY + 40))
        << "stage 2's candidate at the same place is not drawn";
    Sprite* carried = At(sy::RightAt(1)).m_vImages[TSpriteStates::kStatesList].at(0);
    Sprite* frame = At(sy::kFrame).m_vImages[TSpriteStates::kStatesList].at(0);
    // The frame piece serves as the measure of one drawing, so the check needs no fixed number:
    // the carried piece must give twice as much.
    EXPECT_EQ(SpriteQuadExtents(*harness, carried).size(), 2 * SpriteQuadExtents(*harness, frame).size())
        << "in its stage and once more on top";
}

}  // namespace
