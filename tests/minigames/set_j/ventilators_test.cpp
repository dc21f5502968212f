// The wind streams (88) on the harness: the deflector moved into the wind turns it onto the fan and
// solves, a flag a frame later; out of the wind nothing spins; a game without fans solves once the
// gate opens; the drop outside the field goes home; the frame's sub-steps; the fade of the streams
// through a picked deflector; the cap on live streams; the positions saved and read back; the
// deflector drawn where it was put down.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/set_j/MiniGamesSetJ.h"
#include "minigames/set_j/Ventilators.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/VentilatorsFixture.h"

namespace {

using WindLayout = ventilators_fixture::Layout;
constexpr int kWindType = 88;
constexpr size_t kWindSource = 0, kWindDeflector = 1, kWindFan = 2, kWindLamp = 3;

engVector WindOnScreen(const engVector& field) { return ventilators_fixture::OnScreen(field); }

class VentilatorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterTemplateMiniGames();
        RegisterMiniGamesSetJ();
    }
    // A game in a harness of its own, past its input gate, the pointer away from every sprite.
    CVentilators* Make(const WindLayout& layout = {}, int frames = 45) {
        game = nullptr;
        harness.reset();
        harness = std::make_unique<MiniGameHarness>();
        if (!harness->make(kWindType, ventilators_fixture::Fixture(layout))) return nullptr;
        game = dynamic_cast<CVentilators*>(harness->game());
        harness->move(100, 700);
        if (frames > 0) harness->frames(frames);
        return game;
    }
    TSpriteStates& Sprite(size_t i) { return game->words.Sprites_Desc_States.at(i); }
    // The deflector picked up at home and put down at the field point.
    void MoveDeflectorTo(const engVector& field) {
        const engVector home = WindOnScreen(Sprite(kWindDeflector).position);
        harness->click(home.x, home.y);
        const engVector to = WindOnScreen(field);
        harness->click(to.x, to.y);
    }
    bool Completed() { return harness->game() != game || game->completeFlag; }

    std::unique_ptr<MiniGameHarness> harness;
    CVentilators* game = nullptr;
};

TEST_F(VentilatorsTest, TheDeflectorInTheWindTurnsItOntoTheFanAndTheGameSolvesAFrameLater) {
    ASSERT_TRUE(Make());
    MoveDeflectorTo({200, 90});
    EXPECT_EQ(Sprite(kWindDeflector).position, (engVector{200, 90}));
    EXPECT_EQ(CountSound(*harness, "wind_pick"), 1);
    EXPECT_EQ(CountSound(*harness, "wind_drop"), 1);
    // Frames of 1/60 s move the wind one step of 0.01 s each (the rest of a frame is dropped): about
    // 80 frames to the deflector and 40 down to the fan. The frame the fan starts to spin solves
    // the game, and the next sets the flag.
    int frames = 0;
    while (game->m_nState != CVentilators::kSolved && frames < 200) {
        harness->frame();
        ++frames;
    }
    ASSERT_EQ(game->m_nState, CVentilators::kSolved);
    EXPECT_TRUE(Sprite(kWindFan).accept_good_state);
    EXPECT_FALSE(game->completeFlag);
    harness->frame();
    EXPECT_TRUE(Completed());
}

TEST_F(VentilatorsTest, OutOfTheWindNothingSpinsAndTheIndicatorStaysDark) {
    ASSERT_TRUE(Make());
    MoveDeflectorTo({100, 20});
    harness->frames(120);
    EXPECT_FALSE(Completed());
    EXPECT_FALSE(Sprite(kWindFan).accept_good_state);
    EXPECT_EQ(Sprite(kWindLamp).m_nImage, CVentilators::kImageNormal);
    EXPECT_FALSE(game->m_Streams.empty()) << "the wind keeps blowing";
}

TEST_F(VentilatorsTest, WithoutFansTheGameSolvesInItsFirstUpdatePastTheGateAndFlagsTheNext) {
    WindLayout layout;
    layout.pieces = {{50, {0, 100}}};
    ASSERT_TRUE(Make(layout, 0));
    game->gateStart = harness->milliseconds();
    game->Update(MiniGameHarness::kFrame);
    EXPECT_EQ(game->m_nState, CVentilators::kWaiting) << "the gate holds everything";
    game->gateStart = harness->milliseconds() - CVentilators::kInputGateMs;
    game->Update(MiniGameHarness::kFrame);
    EXPECT_EQ(game->m_nState, CVentilators::kSolved);
    EXPECT_FALSE(game->completeFlag);
    game->Update(MiniGameHarness::kFrame);
    EXPECT_TRUE(game->completeFlag);
}

TEST_F(VentilatorsTest, ADeflectorPutDownOutsideTheFieldGoesHomeAndCountsAsNoDrop) {
    ASSERT_TRUE(Make());
    const engVector home = Sprite(kWindDeflector).position;
    MoveDeflectorTo({420, 100});  // right of the field's (400, 300) corner
    EXPECT_EQ(Sprite(kWindDeflector).position, home);
    EXPECT_EQ(game->m_pDroppedSpt, nullptr);
    EXPECT_EQ(CountSound(*harness, "wind_drop"), 0);
    EXPECT_EQ(game->m_nState, CVentilators::kWaiting);
}

TEST_F(VentilatorsTest, AFrameIsCutIntoWholeStepsOfAHundredthOfASecond) {
    struct Case {
        float dt;
        std::vector<float> steps;
    };
    for (const Case& c : {Case{0.035f, {0.01f, 0.01f, 0.01f}}, Case{0.005f, {0.005f}}, Case{0.01f, {0.01f}},
                          Case{0.0f, {}}}) {
        const std::vector<float> steps = CVentilators::StreamSteps(c.dt);
        ASSERT_EQ(steps.size(), c.steps.size()) << c.dt;
        for (size_t i = 0; i < steps.size(); ++i) EXPECT_FLOAT_EQ(steps[i], c.steps[i]) << c.dt;
    }
    // A stream moves by its speed over the steps taken: 400 units a second, 3 steps of 0.035 s;
    // at -400 as far backwards.
    for (const float speed : {400.0f, -400.0f}) {
        WindLayout layout;
        layout.speed = speed;
        layout.pieces[kWindSource].at = {200, 100};
        ASSERT_TRUE(Make(layout));
        game->m_Streams.clear();
        CVentilators::TWindStream stream;
        ASSERT_TRUE(game->InitStream(stream, Sprite(kWindSource)));
        game->m_Streams.push_back(stream);
        game->m_fSpawnTimer = -10.0f;
        game->UpdateStreams(0.035f);
        ASSERT_FALSE(game->m_Streams.empty());
        EXPECT_NEAR(game->m_Streams.front().position.x, 200.0f + speed * 0.03f, 1e-3f) << speed;
        EXPECT_NEAR(game->m_Streams.front().position.y, 100.0f, 1e-3f) << speed;
    }
}

TEST_F(VentilatorsTest, PickingUpADeflectorFadesTheStreamsThatPassedItIn032Seconds) {
    WindLayout layout;
    layout.pieces.push_back({20, {300, 20}});  // a second fan the wind never reaches: no solve
    ASSERT_TRUE(Make(layout));
    MoveDeflectorTo({200, 90});
    // A frame of 1/60 s moves the wind one step of 0.01 s: 2.4 units a frame, 90 frames to the
    // deflector and about 80 more down and out of the field.
    harness->frames(120);
    size_t through = 0;
    for (const CVentilators::TWindStream& stream : game->m_Streams)
        through += !stream.passed.empty() && stream.passed.front() == &Sprite(kWindDeflector);
    ASSERT_GE(through, 2u);
    // Picked up: every stream it turned fades at 800 a second, the others do not.
    const engVector at = WindOnScreen(Sprite(kWindDeflector).position);
    harness->click(at.x, at.y);
    for (const CVentilators::TWindStream& stream : game->m_Streams)
        if (!stream.passed.empty()) EXPECT_TRUE(stream.fading);
    // Halfway: about 127 left; after 0.32 s none of them.
    harness->frames(5, 0.032f);
    int fading = 0;
    for (const CVentilators::TWindStream& stream : game->m_Streams)
        if (stream.fading) {
            ++fading;
            EXPECT_NEAR(stream.alpha, 255.0f - 800.0f * 0.032f * 5 - 800.0f * MiniGameHarness::kFrame, 20.0f);
        }
    EXPECT_GT(fading, 0);
    harness->frames(5, 0.032f);
    for (const CVentilators::TWindStream& stream : game->m_Streams) EXPECT_FALSE(stream.fading) << stream.alpha;
}

TEST_F(VentilatorsTest, APeriodOfNoTimeMakesAStreamEveryFrameUpToTheBound) {
    WindLayout layout;
    layout.period = 0.0f;
    layout.speed = 0.0f;  // the streams stand still and live on
    ASSERT_TRUE(Make(layout, 0));
    harness->frames(42);  // the gate of 0.7 s
    const size_t before = game->m_Streams.size();
    harness->frames(100);
    EXPECT_EQ(game->m_Streams.size(), before + 100) << "a hundred frames, a hundred streams";
    harness->frames(static_cast<int>(CVentilators::kMostStreams));
    EXPECT_EQ(game->m_Streams.size(), CVentilators::kMostStreams);
    harness->frames(5);
    EXPECT_EQ(game->m_Streams.size(), CVentilators::kMostStreams);
}

TEST_F(VentilatorsTest, TheStateTextIsEveryPositionAndARestorePutsTheDeflectorWhereItWasDropped) {
    ASSERT_TRUE(Make());
    MoveDeflectorTo({100, 20});
    const std::optional<std::string> text = game->SaveState();
    ASSERT_TRUE(text);
    EXPECT_EQ(RawStateText(*text),
              "<Serialize><eng_vec_array size=\"4\"><eng_vector x=\"0\" y=\"100\"><x>0</x><y>100</y></eng_vector>"
              "<eng_vector x=\"100\" y=\"20\"><x>100</x><y>20</y></eng_vector>"
              "<eng_vector x=\"200\" y=\"200\"><x>200</x><y>200</y></eng_vector>"
              "<eng_vector x=\"360\" y=\"0\"><x>360</x><y>0</y></eng_vector></eng_vec_array></Serialize>");
    const MiniGameTexts saved = harness->save();
    game = dynamic_cast<CVentilators*>(harness->restore(saved));
    ASSERT_TRUE(game);
    EXPECT_EQ(Sprite(kWindDeflector).position, (engVector{100, 20}));
    EXPECT_FALSE(game->LoadState("<Serialize><vector_array"));
    EXPECT_EQ(Sprite(kWindDeflector).position, (engVector{100, 20})) << "an unparsable text changes nothing";
}

TEST_F(VentilatorsTest, TheCarriedDeflectorIsDrawnWhereThePointerHoldsIt) {
    ASSERT_TRUE(Make());
    const engVector home = WindOnScreen(Sprite(kWindDeflector).position);
    harness->click(home.x, home.y);
    const engVector to = WindOnScreen({150, 40});
    harness->move(to.x, to.y);
    harness->frame();
    const float left = ventilators_fixture::kOriginX + 150, top = ventilators_fixture::kOriginY + 40;
    EXPECT_TRUE(DrawnQuadAt(harness->lastFrameDraws(), left, top, left + 32, top + 32));
    const float homeLeft = ventilators_fixture::kOriginX + 100, homeTop = ventilators_fixture::kOriginY + 250;
    EXPECT_FALSE(DrawnQuadAt(harness->lastFrameDraws(), homeLeft, homeTop, homeLeft + 32, homeTop + 32));
}

}  // namespace
