// The linked discs turned home (92) on the harness: the drag turns the grabbed disc and its linked
// discs (the same way or the other), the release settles it on its step at the snap speed carrying
// them, and every disc then snaps; the home test's tolerance; a sprite of no steps keeps its angle;
// nothing answers in the first 700 ms; sounds; the state text; the turned disc drawn turned.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Sprite.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/set_j/MiniGamesSetJ.h"
#include "minigames/set_j/PuzzleDisc.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/PuzzleDiscFixture.h"

namespace {

using DiscLayout = puzzle_disc_fixture::Layout;
constexpr int kDiscType = 92;
constexpr float kDiscHalfPi = 1.5707964f;

class PuzzleDiscTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterTemplateMiniGames();
        RegisterMiniGamesSetJ();
    }
    CPuzzleDisc* Make(const DiscLayout& layout = {}, int frames = 45) {
        game = nullptr;
        harness.reset();
        harness = std::make_unique<MiniGameHarness>();
        if (!harness->make(kDiscType, puzzle_disc_fixture::Fixture(layout))) return nullptr;
        game = dynamic_cast<CPuzzleDisc*>(harness->game());
        harness->move(100, 700);
        if (frames > 0) harness->frames(frames);
        return game;
    }
    TSpriteStates& Disc(size_t i) { return game->words.Sprites_Desc_States.at(i); }
    void Play(const MiniGameFixture::Step& drag) { harness->drag(drag.at, drag.to, drag.frames); }
    void Settle() {
        for (int i = 0; i < 200 && game->m_nGameState != CPuzzleDisc::kIdle; ++i) harness->frame();
    }
    bool Completed() { return harness->game() != game || game->completeFlag; }

    std::unique_ptr<MiniGameHarness> harness;
    CPuzzleDisc* game = nullptr;
};

TEST_F(PuzzleDiscTest, TheDiscsStartTheirStepsOnAndASpriteOfNoStepsKeepsItsAngle) {
    DiscLayout layout;
    layout.discs.push_back({{400, 100}, 0, 3, {}});
    ASSERT_TRUE(Make(layout, 0));
    EXPECT_FLOAT_EQ(Disc(0).m_fAngle, kDiscHalfPi);
    EXPECT_FLOAT_EQ(Disc(1).m_fAngle, kDiscHalfPi);
    EXPECT_EQ(Disc(2).m_fAngle, 0.0f);
    Disc(2).m_fAngle = 0.3f;
    game->Reset();
    EXPECT_EQ(Disc(2).m_fAngle, 0.3f) << "no steps: the reset keeps its angle";
    harness->frames(45);
    // The settle snaps every disc: the one of no steps keeps its angle, and the game stays unsolved.
    Play(puzzle_disc_fixture::QuarterBack({100, 100}));
    Settle();
    EXPECT_EQ(Disc(2).m_fAngle, 0.3f);
    EXPECT_NEAR(Disc(0).m_fAngle, 0.0f, 1e-6f);
    EXPECT_FALSE(Completed());
}

TEST_F(PuzzleDiscTest, TheHomeTestAllowsFiveHundredthsEitherWay) {
    ASSERT_TRUE(Make());
    struct Case {
        float angle;
        bool home;
    };
    for (const Case& c : {Case{0.04f, true}, Case{-0.04f, true}, Case{0.05f, true}, Case{0.06f, false},
                          Case{6.25f, false}, Case{3.14f, false}}) {
        Disc(0).m_fAngle = 0.0f;
        Disc(1).m_fAngle = c.angle;
        EXPECT_EQ(game->AllHome(), c.home) << c.angle;
    }
}

TEST_F(PuzzleDiscTest, ADragTurnsTheLinkedDiscsWithItOrAgainstItAndTheSettleSnapsAFullTurnHome) {
    DiscLayout layout;
    layout.discs = {{{100, 100}, 4, 0, {{2, 0}, {3, 1}, {9, 0}}}, {{250, 100}, 4, 0, {}}, {{400, 100}, 4, 0, {}}};
    ASSERT_TRUE(Make(layout));
    Play(puzzle_disc_fixture::QuarterBack({100, 100}));
    ASSERT_EQ(game->m_nGameState, CPuzzleDisc::kSettling) << "released";
    EXPECT_NEAR(Disc(1).m_fAngle, -kDiscHalfPi, 1e-4f) << "y 0: the same way";
    EXPECT_NEAR(Disc(2).m_fAngle, kDiscHalfPi, 1e-4f) << "y 1: the other way";
    EXPECT_EQ(CountSound(*harness, "disc_grab"), 1);
    EXPECT_GE(CountSound(*harness, "disc_turn"), 1);
    // The released disc was normalised into [0, 2 pi); the settle ends with every disc on a step,
    // brought into [0, 2 pi) and cut to a hundredth.
    Settle();
    EXPECT_FLOAT_EQ(Disc(0).m_fAngle, 4.71f);
    EXPECT_FLOAT_EQ(Disc(1).m_fAngle, -1.57f + 6.2831855f) << "cut toward zero before the turn is added";
    EXPECT_FLOAT_EQ(Disc(2).m_fAngle, 1.57f);
    EXPECT_FALSE(Completed());

    // A disc just below a full turn is not home, but the snap after a settle brings it to 0.
    ASSERT_TRUE(Make());
    Disc(1).m_fAngle = 6.25f;
    Disc(0).Points.clear();
    Play(puzzle_disc_fixture::QuarterBack({100, 100}));
    EXPECT_FALSE(Completed());
    Settle();
    EXPECT_NEAR(Disc(1).m_fAngle, 0.0f, 1e-6f);
    EXPECT_TRUE(Completed());
}

TEST_F(PuzzleDiscTest, TheReleasedDiscSettlesAtTheSnapSpeedCarryingItsLinkedDisc) {
    ASSERT_TRUE(Make());
    // From right of the centre to a point 0.3 short of a quarter back: the disc stands at 0.3.
    const engVector centre = puzzle_disc_fixture::OnScreen({100, 100});
    const float a = -kDiscHalfPi + 0.3f;
    harness->drag({centre.x + 30, centre.y}, {centre.x + 30 * std::cos(a), centre.y + 30 * std::sin(a)}, 8);
    ASSERT_EQ(game->m_nGameState, CPuzzleDisc::kSettling);
    const float released = Disc(0).m_fAngle, linked = Disc(1).m_fAngle;
    EXPECT_NEAR(released, 0.3f, 0.011f) << "normalised to a hundredth";
    EXPECT_FLOAT_EQ(Disc(0).m_fTargetAngle, 0.0f);
    harness->frame(0.0f);
    EXPECT_EQ(game->m_nGameState, CPuzzleDisc::kSettling) << "a frame of no time ends nothing";
    EXPECT_EQ(Disc(0).m_fAngle, released) << "and moves nothing";
    harness->frames(2);  // 3 radians a second, 0.05 a frame
    EXPECT_NEAR(Disc(0).m_fAngle, released - 0.1f, 1e-4f);
    EXPECT_NEAR(Disc(1).m_fAngle, linked - 0.1f, 1e-4f);
    Settle();
    EXPECT_EQ(Disc(0).m_fAngle, 0.0f);
    EXPECT_EQ(Disc(1).m_fAngle, 0.0f);
    EXPECT_TRUE(Completed());
    EXPECT_GE(CountSound(*harness, "disc_home"), 1) << "the drag passed the zero step";
}

TEST_F(PuzzleDiscTest, NothingAnswersInTheFirst700Ms) {
    ASSERT_TRUE(Make({}, 20));
    Play(puzzle_disc_fixture::QuarterBack({100, 100}));
    EXPECT_EQ(game->m_nGameState, CPuzzleDisc::kIdle);
    EXPECT_FLOAT_EQ(Disc(0).m_fAngle, kDiscHalfPi);
    EXPECT_EQ(CountSound(*harness, "disc_grab"), 0);
}

TEST_F(PuzzleDiscTest, TheStateTextKeepsPositionsAndAnglesAndARestoreGivesThemBack) {
    ASSERT_TRUE(Make());
    Play(puzzle_disc_fixture::QuarterOn({100, 100}));
    Settle();
    const std::optional<std::string> text = game->SaveState();
    ASSERT_TRUE(text);
    EXPECT_EQ(RawStateText(*text), "<Serialize><eng_vec_array size=\"4\">" + PointXml("100", "100") +
                                       PointXml("3.14", "0") + PointXml("250", "100") +
                                       PointXml("3.14", "0") + "</eng_vec_array></Serialize>");
    game = dynamic_cast<CPuzzleDisc*>(harness->restore(harness->save()));
    ASSERT_TRUE(game);
    EXPECT_FLOAT_EQ(Disc(0).m_fAngle, 3.14f);
    EXPECT_FLOAT_EQ(Disc(1).m_fAngle, 3.14f);
}

TEST_F(PuzzleDiscTest, TheTurnedDiscIsDrawnTurned) {
    DiscLayout layout;
    layout.discs = {{{100, 100}, 8, 1, {}}};
    ASSERT_TRUE(Make(layout));
    harness->frame();
    // An eighth of a turn: the square's corners stand on its axes, 40 sqrt 2 from the centre.
    const engVector centre = puzzle_disc_fixture::OnScreen({100, 100});
    auto vertexAt = [&](float x, float y) {
        for (const RecordedDraw& draw : harness->lastFrameDraws())
            for (const Vertex& v : draw.vertices)
                if (std::fabs(v.x - x) < 0.6f && std::fabs(v.y - y) < 0.6f) return true;
        return false;
    };
    EXPECT_TRUE(vertexAt(centre.x, centre.y - 56.57f) || vertexAt(centre.x, centre.y + 56.57f));
    EXPECT_FALSE(DrawnQuadAt(harness->lastFrameDraws(), centre.x - 40, centre.y - 40, centre.x + 40, centre.y + 40));
}

TEST_F(PuzzleDiscTest, ADiscNamingItselfTurnsWithItselfAndEndsItsSettle) {
    // The same way, the link doubles the turn; the home sound is judged on the disc's own turn,
    // before the link adds its share: half a radian from 0 is still nearest the zero step.
    DiscLayout same;
    same.discs = {{{100, 100}, 4, 0, {{1, 0}}}};
    ASSERT_TRUE(Make(same));
    const engVector centre = puzzle_disc_fixture::OnScreen({100, 100});
    // Pressed, then let go half a radian on: one turn of the pointer.
    harness->drag({centre.x + 30, centre.y}, {centre.x + 30 * std::cos(0.5f), centre.y + 30 * std::sin(0.5f)}, 0);
    const float angle = Disc(0).m_fAngle;
    EXPECT_NEAR(angle > 3.2f ? 6.2831855f - angle : angle, 1.0f, 0.011f) << "turned twice half a radian";
    EXPECT_EQ(CountSound(*harness, "disc_home"), 1);
    Settle();
    EXPECT_EQ(game->m_nGameState, CPuzzleDisc::kIdle);
    // The other way, a drag turns it back as far as it turns it: it stays, a hundredth off its step
    // once released; its settle at 0.01 a second ends on the step.
    DiscLayout other;
    other.discs = {{{100, 100}, 4, 1, {{1, 1}}}};
    other.snapSpeed = 0.01f;
    ASSERT_TRUE(Make(other));
    Play(puzzle_disc_fixture::QuarterBack({100, 100}));
    ASSERT_EQ(game->m_nGameState, CPuzzleDisc::kSettling);
    EXPECT_FLOAT_EQ(Disc(0).m_fAngle, 1.57f);
    Settle();
    EXPECT_EQ(game->m_nGameState, CPuzzleDisc::kIdle);
    EXPECT_FLOAT_EQ(Disc(0).m_fAngle, 1.57f) << "snapped, then cut to a hundredth";
    EXPECT_FALSE(Completed());
}

TEST_F(PuzzleDiscTest, ARestoreTakesWholePairsOnly) {
    ASSERT_TRUE(Make());
    const std::string text = "<Serialize><eng_vec_array size=\"3\">" + PointXml("110", "120") + PointXml("3.14", "0") +
                             PointXml("7", "8") + "</eng_vec_array></Serialize>";
    EXPECT_TRUE(game->LoadState(text.c_str()));
    EXPECT_EQ(Disc(0).position, (engVector{110, 120}));
    EXPECT_FLOAT_EQ(Disc(0).m_fAngle, 3.14f);
    EXPECT_EQ(Disc(1).position, (engVector{250, 100})) << "its pair is not whole";
    EXPECT_FLOAT_EQ(Disc(1).m_fAngle, kDiscHalfPi);
}

}  // namespace
