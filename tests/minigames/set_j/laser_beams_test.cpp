// The laser led by mirrors and splitters (85) on the harness: a beam heading right against a mirror
// at each of four angles, a splitter's second beam lighting a target of its own, a click that turns a
// mirror in place and drags onto cell centres, occupied cells and drops off the field, the fire
// button clearing running beams, a bomb's pause, the mended loop of corners, the dialog of a failed
// shot, the golden state text and the beam's line through the mirror's corner.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/RecordingDevice.h"
#include "flow/GuiLookup.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "game/minigames/TemplateMiniGame.h"
#include "gui/XDialog.h"
#include "minigames/set_j/LaserBeams.h"
#include "minigames/set_j/MiniGamesSetJ.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/LaserBeamsFixture.h"

namespace {

namespace lf = laser_fixture;
constexpr int kLaserType = 85;
constexpr float kLaserPiF = 3.14159265f;

class LaserBeamsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterTemplateMiniGames();
        RegisterMiniGamesSetJ();
    }
    CLaser* Make(const lf::Layout& layout = {}) {
        game = nullptr;
        harness.reset();
        harness = std::make_unique<MiniGameHarness>();
        if (!harness->make(kLaserType, lf::Fixture(layout))) return nullptr;
        game = dynamic_cast<CLaser*>(harness->game());
        harness->move(100, 700);
        harness->frames(50);  // past the gate
        return game;
    }
    TSpriteStates& LaserPiece(size_t i) { return game->words.Sprites_Desc_States.at(i); }
    void LaserClick(const engVector& field) {
        const engVector at = lf::OnScreen(field);
        harness->click(at.x, at.y);
        harness->move(100, 700);
    }
    // Fires and steps the game alone until every beam has stopped or the state left the run.
    void LaserFire() {
        LaserClick({375, 275});
        for (int i = 0; i < 600 && game->m_nState == CLaser::kRunning; ++i) {
            bool running = false;
            for (const TLaserBeam& beam : game->m_Beams) running = running || !beam.finished;
            if (!running) break;
            game->Update(MiniGameHarness::kFrame);
        }
    }
    std::unique_ptr<MiniGameHarness> harness;
    CLaser* game = nullptr;
};

TEST_F(LaserBeamsTest, ABeamHeadingRightMeetsAMirrorAtFourAngles) {
    struct Case {
        int eighths;
        bool stops;
        float turnedTo;
    };
    // 5 pi / 4 turns it up the screen, 3 pi / 4 down, pi back, pi / 2 stops it.
    for (const Case& c : {Case{5, false, 3 * kLaserPiF / 2}, Case{3, false, kLaserPiF / 2}, Case{4, false, kLaserPiF},
                          Case{2, true, 0}}) {
        lf::Layout layout;
        layout.pieces[1].eighths = c.eighths;
        layout.pieces[2].at = {175, 275};  // the target out of every way but down
        ASSERT_TRUE(Make(layout));
        LaserClick({375, 275});
        for (int i = 0; i < 60 && game->m_Beams.size() == 1 && game->m_Beams[0].lastHit != &LaserPiece(1); ++i)
            game->Update(MiniGameHarness::kFrame);
        ASSERT_EQ(game->m_Beams.size(), 1u) << c.eighths;
        const TLaserBeam& beam = game->m_Beams[0];
        EXPECT_EQ(beam.finished, c.stops) << c.eighths;
        if (!c.stops) EXPECT_NEAR(beam.angle, c.turnedTo, 1e-4f) << c.eighths;
        EXPECT_EQ(beam.vertices.size(), c.stops ? 1u : 2u) << "a corner at a turning mirror only";
    }
}

TEST_F(LaserBeamsTest, TheSolvingTurnLightsTheTargetAndTheBeamRunsThroughTheMirrorsCorner) {
    ASSERT_TRUE(Make());
    LaserClick({175, 125});
    EXPECT_NEAR(LaserPiece(1).m_fAngle, 3 * kLaserPiF / 4, 1e-5f);
    EXPECT_EQ(LaserPiece(1).position, (engVector{175, 125})) << "turned in place";
    // The golden text: per sprite its position, then (angle, 0); the mirror at 3 pi / 4.
    const std::string text = RawStateText(*game->SaveState());
    EXPECT_NE(text.find(PointXml("175", "125") + PointXml("2.3561945", "0")), std::string::npos) << text;
    LaserFire();
    EXPECT_EQ(LaserPiece(2).m_nImage, CLaser::kImageHit) << "the target lit";
    EXPECT_EQ(CountSound(*harness, "laser_lit"), 1);
    // The line from the head through the target's and the mirror's corners to the source.
    const std::vector<RecordedDraw> drawn = harness->drawn([this] { game->Render(); });
    int segments = 0;
    for (const RecordedDraw& draw : drawn)
        for (const auto& vertex : draw.vertices)
            if (std::fabs(vertex.x - (300 + 175)) < 2.5f && std::fabs(vertex.y - (200 + 125)) < 2.5f) ++segments;
    EXPECT_GE(segments, 1) << "a line starts or ends at the mirror's corner";
    game->Update(MiniGameHarness::kFrame);
    EXPECT_TRUE(game->GetIsComplete());
}

TEST_F(LaserBeamsTest, ASplitterMakesASecondBeamThatLightsATargetOfItsOwn) {
    lf::Layout split;
    split.pieces = {{50, {25, 125}}, {60, {175, 125}}, {20, {375, 125}}, {20, {275, 225}}, {40, {375, 275}}};
    ASSERT_TRUE(Make(split));
    LaserFire();
    ASSERT_EQ(game->m_Beams.size(), 2u);
    EXPECT_NEAR(game->m_Beams[1].angle, kLaserPiF / 4, 1e-5f);
    EXPECT_EQ(LaserPiece(2).m_nImage, CLaser::kImageHit);
    EXPECT_EQ(LaserPiece(3).m_nImage, CLaser::kImageHit);
    game->Update(MiniGameHarness::kFrame);
    EXPECT_TRUE(game->GetIsComplete());
}

TEST_F(LaserBeamsTest, PiecesGoOnCellCentresNotOnTakenCellsAndHomeOffTheField) {
    ASSERT_TRUE(Make());
    TSpriteStates& splitter = LaserPiece(4);
    const auto drag = [&](const engVector& from, const engVector& to) {
        harness->drag(lf::OnScreen(from), lf::OnScreen(to), 6);
        harness->move(100, 700);
    };
    drag({-20, 25}, {113, 62});
    EXPECT_EQ(splitter.position, (engVector{125, 75})) << "the centre of the cell under the pointer";
    EXPECT_EQ(CountSound(*harness, "laser_put"), 1);
    drag({125, 75}, {170, 130});
    EXPECT_EQ(splitter.position, (engVector{125, 75})) << "the mirror's cell is taken";
    drag({125, 75}, {-40, 200});
    EXPECT_EQ(splitter.position, (engVector{-20, 25})) << "off the field it goes home";
    EXPECT_EQ(splitter.m_fAngle, 0.0f);
}

TEST_F(LaserBeamsTest, TheFireButtonClearsRunningBeamsAndABombPausesFirst) {
    lf::Layout slow;
    slow.step = 60;
    ASSERT_TRUE(Make(slow));
    LaserClick({375, 275});
    ASSERT_EQ(game->m_nState, CLaser::kRunning);
    harness->frames(5);
    LaserClick({375, 275});
    EXPECT_EQ(game->m_nState, CLaser::kWaiting);
    EXPECT_TRUE(game->m_Beams.empty());

    lf::Layout bomb;
    bomb.pieces[1] = {30, {175, 125}};
    ASSERT_TRUE(Make(bomb));
    LaserFire();
    ASSERT_EQ(game->m_nState, CLaser::kPause);
    EXPECT_EQ(LaserPiece(1).m_nImage, CLaser::kImageHit);
    for (int i = 0; i < 29; ++i) game->Update(MiniGameHarness::kFrame);
    EXPECT_EQ(game->m_nState, CLaser::kPause) << "the beams stay 0.5 s";
    EXPECT_FALSE(game->m_Beams.empty());
    for (int i = 0; i < 3; ++i) game->Update(MiniGameHarness::kFrame);
    EXPECT_EQ(game->m_nState, CLaser::kWaiting);
    EXPECT_TRUE(game->m_Beams.empty());
}

TEST_F(LaserBeamsTest, AFailedShotShowsTheDialogAndClearsOnlyTheBeams) {
    // The spare splitter is first put on the field; a shot that lights nothing clears the beams in
    // the next frame, with or without a dialog to show, and every piece stays where it was put.
    for (const char* name : {"LaserDialog", ""}) {
        lf::Layout layout;
        layout.dialog = name;
        ASSERT_TRUE(Make(layout)) << name;
        harness->drag(lf::OnScreen({-20, 25}), lf::OnScreen({113, 62}), 6);
        harness->move(100, 700);
        ASSERT_EQ(LaserPiece(4).position, (engVector{125, 75})) << name;
        LaserFire();
        EXPECT_EQ(game->m_nState, CLaser::kPause) << name;
        // The dialog, while open, holds the game; closed, the beams go in the next frame.
        if (auto* dialog = dynamic_cast<CXDialog*>(FindGuiObject("LaserDialog"))) {
            EXPECT_TRUE(dialog->IsVisible());
            dialog->Close(1);
            harness->frames(30);
        } else {
            EXPECT_EQ(*name, '\0');
        }
        game->Update(MiniGameHarness::kFrame);
        EXPECT_EQ(game->m_nState, CLaser::kWaiting) << name;
        EXPECT_TRUE(game->m_Beams.empty()) << name;
        EXPECT_EQ(LaserPiece(4).position, (engVector{125, 75})) << name << ": the splitter stays on the field";
        EXPECT_FLOAT_EQ(LaserPiece(1).m_fAngle, kLaserPiF / 2) << name << ": the mirror keeps its turn";
        EXPECT_FALSE(game->GetIsComplete()) << name;
    }
}

TEST_F(LaserBeamsTest, TwoMirrorsFacingEachOtherEndTheBeamAtTheCornerCap) {
    lf::Layout loop;
    loop.pieces = {{50, {175, 125}}, {70, {75, 125}, 0}, {70, {275, 125}, 4}, {40, {375, 275}}};
    loop.step = 600;
    ASSERT_TRUE(Make(loop));
    LaserClick({375, 275});
    for (int i = 0; i < 200000 && game->m_nState == CLaser::kRunning && !game->m_Beams.empty() &&
                    !game->m_Beams[0].finished;
         ++i)
        game->Update(1.0f / 12.0f);  // 50 units a step: the heads land on the cell centres
    ASSERT_FALSE(game->m_Beams.empty());
    EXPECT_TRUE(game->m_Beams[0].finished);
    EXPECT_EQ(game->m_Beams[0].vertices.size(), CLaser::kMostCorners);
}

TEST_F(LaserBeamsTest, ARestoreKeepsPlacesAndAngles) {
    ASSERT_TRUE(Make());
    LaserClick({175, 125});
    const MiniGameTexts saved = harness->save();
    auto* restored = dynamic_cast<CLaser*>(harness->restore(saved));
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(harness->save(), saved);
    EXPECT_NEAR(restored->words.Sprites_Desc_States[1].m_fAngle, 3 * kLaserPiF / 4, 1e-5f);
    EXPECT_FALSE(restored->LoadState("garbage"));
}

TEST_F(LaserBeamsTest, ABeamOfAStepBelowNoughtRunsBackwardsAtItsSpeed) {
    // The source aims right; at -60 units a second the beam runs left, a unit a frame.
    lf::Layout back;
    back.pieces = {{50, {375, 125}}, {40, {375, 275}}, {20, {25, 25}}};
    back.step = -60;
    ASSERT_TRUE(Make(back));
    LaserClick({375, 275});
    ASSERT_EQ(game->m_nState, CLaser::kRunning);
    ASSERT_EQ(game->m_Beams.size(), 1u);
    const engVector from = game->m_Beams[0].position;
    for (int i = 0; i < 30; ++i) game->Update(MiniGameHarness::kFrame);
    ASSERT_FALSE(game->m_Beams[0].finished);
    EXPECT_NEAR(game->m_Beams[0].position.x, from.x - 30.0f, 1e-3f);
    EXPECT_FLOAT_EQ(game->m_Beams[0].position.y, from.y);
}

}  // namespace
