// The turned field (99) on the harness: the ball falls "step" units a frame onto the obstacle and
// rests; a button during the fall does nothing; the half turn carries every turning sprite about the
// centre and the ball falls into its hole, lighting its indicator, the flag a frame later; a quarter
// turn at a known time; the wrong hole and the fall out restart at once without a dialog, or show
// it and restart when it closes; the empty state text; the current ball drawn in every ball's place.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/Sprite.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "game/minigames/TemplateMiniGame.h"
#include "flow/GuiLookup.h"
#include "gui/XDialog.h"
#include "minigames/set_j/EqualDiameters.h"
#include "minigames/set_j/MiniGamesSetJ.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/EqualDiametersFixture.h"

namespace {

using FieldLayout = equal_diameters_fixture::Layout;
constexpr int kFieldType = 99;
constexpr float kFieldPi = 3.1415927f;
constexpr size_t kFieldBall = 0, kFieldBlock = 1, kFieldHole = 2, kFieldLamp = 3;

class EqualDiametersTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterTemplateMiniGames();
        RegisterMiniGamesSetJ();
    }
    // A game started with its pointer away from every sprite, `frames` frames on.
    CEqualDiameters* Make(const FieldLayout& layout = {}, int frames = 45) {
        game = nullptr;
        harness.reset();
        harness = std::make_unique<MiniGameHarness>();
        MiniGameFixture fixture = equal_diameters_fixture::Fixture(layout);
        if (!layout.dialog.empty())
            fixture.screenControls = "<ctrl><type>Dialog</type><name>" + layout.dialog +
                                     "</name><pos x=\"0\" y=\"0\"/><size x=\"200\" y=\"100\"/><visible>0</visible>"
                                     "<blackout>0</blackout></ctrl>";
        if (!harness->make(kFieldType, fixture)) return nullptr;
        game = dynamic_cast<CEqualDiameters*>(harness->game());
        harness->move(100, 700);
        if (frames > 0) harness->frames(frames);
        return game;
    }
    TSpriteStates& Sprite(size_t i) { return game->words.Sprites_Desc_States.at(i); }
    TSpriteStates& Button() { return game->words.Sprites_Desc_States.back(); }
    void PressButton() {
        const engVector at = equal_diameters_fixture::ButtonOnScreen();
        harness->click(at.x, at.y);
        harness->move(100, 700);
    }
    bool Completed() { return harness->game() != game || game->completeFlag; }

    std::unique_ptr<MiniGameHarness> harness;
    CEqualDiameters* game = nullptr;
};

TEST_F(EqualDiametersTest, TheBallFallsStepUnitsAFrameAndRestsOnTheObstacle) {
    ASSERT_TRUE(Make({}, 0));
    // Nothing falls behind the 500 ms gate; then 4 units a frame.
    harness->frames(25);
    EXPECT_EQ(Sprite(kFieldBall).position.y, 0.0f);
    while (game->gateStart != 0 && !game->InputGateOpen(CEqualDiameters::kGateMs)) harness->frame();
    harness->frame();
    const float first = Sprite(kFieldBall).position.y;
    harness->frame();
    EXPECT_FLOAT_EQ(Sprite(kFieldBall).position.y - first, 4.0f);
    harness->frames(10);
    // The probe (centre + 10, the ball's bottom) meets the obstacle's top at 40 when the ball is at
    // y 20: it goes back to 16 and rests.
    EXPECT_EQ(Sprite(kFieldBall).position, (engVector{100, 16}));
    EXPECT_FALSE(game->m_bFalling);
    EXPECT_EQ(CountSound(*harness, "ball_rest"), 1);
    harness->frames(10);
    EXPECT_EQ(Sprite(kFieldBall).position, (engVector{100, 16}));
    EXPECT_FALSE(Completed());
}

TEST_F(EqualDiametersTest, TheBallFallsOnceMoreThan500MsHavePassedAndAFieldWithoutBallsWaitsForItsSkip) {
    ASSERT_TRUE(Make({}, 1));
    for (const uint32_t since : {500u, 501u}) {
        game->gateStart = harness->milliseconds() - since;
        const float before = Sprite(kFieldBall).position.y;
        harness->frame(0.0f);
        EXPECT_EQ(Sprite(kFieldBall).position.y > before, since > 500) << since << " ms";
    }

    // No ball falls into a hole: the queue is empty from the start, and no fall solves the game.
    FieldLayout empty;
    empty.withBall = false;
    ASSERT_TRUE(Make(empty, 90));
    ASSERT_EQ(harness->game(), game) << "the game ended";
    EXPECT_FALSE(game->completeFlag);
    EXPECT_EQ(game->m_nState, CEqualDiameters::kPlaying);
}

TEST_F(EqualDiametersTest, AButtonDuringTheFallDoesNothing) {
    FieldLayout layout;
    layout.fall = 0.5f;  // 32 frames to the obstacle
    ASSERT_TRUE(Make(layout, 0));
    while (game->gateStart != 0 && !game->InputGateOpen(CEqualDiameters::kGateMs)) harness->frame();
    harness->frames(2);
    ASSERT_TRUE(game->m_bFalling);
    PressButton();
    EXPECT_EQ(game->m_nState, CEqualDiameters::kPlaying);
    EXPECT_EQ(game->m_fFieldAngle, 0.0f);
    EXPECT_EQ(CountSound(*harness, "button_press"), 0);
}

TEST_F(EqualDiametersTest, TheHalfTurnCarriesTheFieldAndTheBallDropsIntoItsHoleLightingItsIndicator) {
    // A button of 540 turns as one of 180 (a turn past a whole turn would never arrive).
    FieldLayout wide;
    wide.buttonAngle = 540;
    ASSERT_TRUE(Make(wide));
    PressButton();
    for (int frames = 0; frames < 60 && game->m_nState == CEqualDiameters::kTurning; ++frames) harness->frame();
    EXPECT_FLOAT_EQ(game->m_fFieldAngle, kFieldPi);

    ASSERT_TRUE(Make());
    PressButton();
    ASSERT_EQ(game->m_nState, CEqualDiameters::kTurning);
    EXPECT_EQ(CountSound(*harness, "button_press"), 1);
    EXPECT_EQ(Button().m_nImage, CEqualDiameters::kImageLit);
    EXPECT_TRUE(game->m_bFalling);
    while (game->m_nState == CEqualDiameters::kTurning) harness->frame();
    EXPECT_FLOAT_EQ(game->m_fFieldAngle, kFieldPi);
    EXPECT_EQ(CountSound(*harness, "button_done"), 1);
    EXPECT_EQ(Button().m_nImage, CEqualDiameters::kImageNormal);
    // The obstacle half turned about (100, 100): its corner (80, 40) to (120, 160).
    EXPECT_NEAR(Sprite(kFieldBlock).position.x, 120.0f, 1e-3f);
    EXPECT_NEAR(Sprite(kFieldBlock).position.y, 160.0f, 1e-3f);
    EXPECT_NEAR(Sprite(kFieldBlock).m_fAngle, kFieldPi, 1e-5f);
    EXPECT_EQ(Button().position, (engVector{300, 250})) << "the buttons stay";
    int frames = 0;
    while (game->m_pBall && frames < 60) {
        harness->frame();
        ++frames;
    }
    ASSERT_EQ(game->m_pBall, nullptr);
    EXPECT_EQ(CountSound(*harness, "ball_in"), 1);
    EXPECT_EQ(Sprite(kFieldLamp).m_nImage, CEqualDiameters::kImageLit);
    EXPECT_FALSE(game->completeFlag);
    harness->frame();
    EXPECT_EQ(game->m_nState, CEqualDiameters::kSolved);
    harness->frame();
    EXPECT_TRUE(Completed());
}

TEST_F(EqualDiametersTest, AQuarterTurnTurnsEveryTurningSpriteAQuarterAboutTheCentreAtItsSpeed) {
    FieldLayout layout;
    layout.buttonAngle = 90;
    layout.turnSpeed = 3.0f;
    ASSERT_TRUE(Make(layout));
    const engVector hole = Sprite(kFieldHole).position, lamp = Sprite(kFieldLamp).position;
    PressButton();
    // 3 radians a second: 0.05 a frame.
    const float before = game->m_fFieldAngle;
    harness->frames(4);
    EXPECT_NEAR(game->m_fFieldAngle - before, 0.2f, 1e-4f);
    while (game->m_nState == CEqualDiameters::kTurning) harness->frame();
    EXPECT_NEAR(game->m_fFieldAngle, kFieldPi / 2, 1e-5f);
    // Turned a quarter about (100, 100) as the field's angle goes to pi/2: (x, y) -> (200 - y, x),
    // clockwise on the screen, as the pictures turn.
    EXPECT_NEAR(Sprite(kFieldHole).position.x, 200 - hole.y, 1e-3f);
    EXPECT_NEAR(Sprite(kFieldHole).position.y, hole.x, 1e-3f);
    EXPECT_NEAR(Sprite(kFieldLamp).position.x, 200 - lamp.y, 1e-3f);
    EXPECT_NEAR(Sprite(kFieldLamp).position.y, lamp.x, 1e-3f);
    EXPECT_NEAR(Sprite(kFieldHole).m_fAngle, kFieldPi / 2, 1e-5f);
}

TEST_F(EqualDiametersTest, TheWrongHoleOrTheFallOutRestartsAtOnceWithoutADialog) {
    struct Case {
        const char* what;
        int holeKind;
        bool obstacle;
    };
    for (const Case& c : {Case{"a hole of kind 2", 2, true}, Case{"no obstacle: out at y 300", 1, false}}) {
        FieldLayout layout;
        layout.holeKind = c.holeKind;
        layout.withObstacle = c.obstacle;
        if (!c.obstacle) layout.hole = {300, 200};  // out of the way
        ASSERT_TRUE(Make(layout, c.obstacle ? 45 : 0));
        if (c.obstacle) {
            PressButton();
            while (game->m_nState == CEqualDiameters::kTurning) harness->frame();
            EXPECT_NE(Sprite(kFieldBlock).position, Sprite(kFieldBlock).m_vStartPosition) << c.what;
        }
        // Down to the hole or out of the field: the game starts again, every sprite at home.
        float last = Sprite(kFieldBall).position.y;
        bool restarted = false;
        for (int frames = 0; frames < 200 && !restarted; ++frames) {
            harness->frame();
            restarted = Sprite(kFieldBall).position.y < last;
            last = Sprite(kFieldBall).position.y;
        }
        ASSERT_TRUE(restarted) << c.what;
        if (c.obstacle) EXPECT_EQ(CountSound(*harness, "ball_wrong"), 1) << c.what;
        EXPECT_LT(Sprite(kFieldBall).position.y, 100.0f) << c.what << ": back at home, falling again";
        EXPECT_EQ(game->m_nState, CEqualDiameters::kPlaying) << c.what;
        EXPECT_EQ(Sprite(kFieldHole).m_fAngle, 0.0f) << c.what;
        EXPECT_EQ(Sprite(kFieldHole).position, Sprite(kFieldHole).m_vStartPosition) << c.what;
        EXPECT_FALSE(Completed()) << c.what;
    }
}

TEST_F(EqualDiametersTest, TheWrongHoleShowsTheDialogAndTheGameRestartsWhenItCloses) {
    FieldLayout layout;
    layout.holeKind = 2;
    layout.dialog = "field_wrong";
    ASSERT_TRUE(Make(layout));
    PressButton();
    int frames = 0;
    while (game->m_nState != CEqualDiameters::kFailDialog && frames < 120) {
        harness->frame();
        ++frames;
    }
    ASSERT_EQ(game->m_nState, CEqualDiameters::kFailDialog);
    auto* dialog = dynamic_cast<CXDialog*>(FindGuiObject("field_wrong"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsVisible());
    const engVector held = Sprite(kFieldBall).position;
    harness->frames(10);
    EXPECT_EQ(Sprite(kFieldBall).position, held) << "the game waits while the dialog shows";
    dialog->Close(0);
    harness->frames(2);
    EXPECT_EQ(game->m_nState, CEqualDiameters::kPlaying);
    EXPECT_EQ(Sprite(kFieldBlock).position, Sprite(kFieldBlock).m_vStartPosition);
}

TEST_F(EqualDiametersTest, TheStateTextIsTheEmptyIntegerList) {
    ASSERT_TRUE(Make());
    const std::optional<std::string> text = game->SaveState();
    ASSERT_TRUE(text);
    EXPECT_EQ(RawStateText(*text), "<Serialize><int_array size=\"0\"/></Serialize>");
    EXPECT_TRUE(game->LoadState(text->c_str()));
    EXPECT_FALSE(game->LoadState("<Serialize><int_array"));
    EXPECT_FALSE(game->LoadState(nullptr));
}

TEST_F(EqualDiametersTest, TheCurrentBallIsDrawnInEveryBallsPlaceAndNoneOnceAllAreIn) {
    ASSERT_TRUE(Make());
    harness->frame();
    const float left = equal_diameters_fixture::kOriginX + 100, top = equal_diameters_fixture::kOriginY + 16;
    ::Sprite* ball = Sprite(kFieldBall).m_vImages[TSpriteStates::kStatesList].at(0);
    auto ballQuads = [&] {
        int quads = 0;
        for (const RecordedDraw& draw : harness->lastFrameDraws())
            if (draw.call.handle == ball->GetTexture()) quads += static_cast<int>(draw.vertices.size() / 4);
        return quads;
    };
    EXPECT_TRUE(DrawnQuadAt(harness->lastFrameDraws(), left, top, left + 20, top + 20));
    EXPECT_GT(ballQuads(), 0);
    game->m_pBall = nullptr;
    harness->frame();
    EXPECT_EQ(ballQuads(), 0) << "a ball itself is never drawn, only the current one";
}

}  // namespace
