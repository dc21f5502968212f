// The wheels that turn pieces into counted zones (113) on the harness: a turn of one place at its
// speed ending exactly on the neighbour's place, pieces at one angle, the other way, the zone's sum
// with its lamp and sound, a click on the zone alone, the win waiting for its effect or completing
// the frame after without one, the skip's exchanges, reset and the state text of positions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "minigames/set_i/WheelsIntoZones.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetICentreFixtures.h"
#include "tests/minigames/set_i/SetITestSupport.h"
#include "tests/support/FakeMedia.h"

namespace {

using WheelZonesLayout = set_i_fixture::wheel_zones::Layout;
using set_i_fixture::wheel_zones::PieceAt;
using set_i_fixture::wheel_zones::kWheelAt;
using set_i_fixture::wheel_zones::kZoneAt;
constexpr int kWheelZonesType = 113;

class WheelsIntoZonesTest : public ::testing::Test {
protected:
    void SetUp() override { set_i_test::RegisterSetI(); }
    CRotationAround3* Make(const WheelZonesLayout& layout = {}) {
        return play.Make(kWheelZonesType, set_i_fixture::wheel_zones::Fixture(layout), 50);
    }
    void Release(const engVector& field) {
        play.StepWithButton(field, true);
        play.StepWithButton(field, false);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) play.game->Update(MiniGameHarness::kFrame);
    }
    engVector At(int n) { return play.Sprite(static_cast<size_t>(n - 1)).position; }
    int Lamp() { return play.Sprite(6).m_nImage; }
    set_i_test::SetIGame<CRotationAround3> play;
};

TEST_F(WheelsIntoZonesTest, ATurnGoesAtItsSpeedAndEndsExactlyOnTheNeighboursPlace) {
    ASSERT_TRUE(Make());
    Release(kWheelAt);
    ASSERT_EQ(play.game->m_nGameState, CRotationAround3::kTurning);
    EXPECT_EQ(play.game->m_vecTurnPieces.size(), 4u);
    EXPECT_EQ(CountSound(*play.harness, "wheel_press"), 1);
    Frames(2);  // 20 rad/s: 0.667 rad after two frames
    const float angle = std::atan2(At(1).y - kWheelAt.y, At(1).x - kWheelAt.x);
    EXPECT_NEAR(angle, 40.0f / 60.0f, 0.02f);
    EXPECT_NEAR((At(1) - kWheelAt).Length(), 60.0f, 0.01f);
    EXPECT_GT(CountSound(*play.harness, "wheel_turn"), 0);
    Frames(10);
    EXPECT_EQ(play.game->m_nGameState, CRotationAround3::kWaiting);
    EXPECT_EQ(At(1), PieceAt(2));
    EXPECT_EQ(At(2), PieceAt(3));
    EXPECT_EQ(At(3), PieceAt(4));
    EXPECT_EQ(At(4), PieceAt(1)) << "the last round to the first";
    EXPECT_EQ(Lamp(), CRotationAround3::kLookNormal) << "a 0 on the zone";
}

TEST_F(WheelsIntoZonesTest, TheOtherWayTurnsTowardSmallerAngles) {
    WheelZonesLayout back;
    back.otherWay = true;
    ASSERT_TRUE(Make(back));
    Release(kWheelAt);
    Frames(12);
    EXPECT_EQ(At(1), PieceAt(4));
    EXPECT_EQ(At(2), PieceAt(1));
    EXPECT_EQ(Lamp(), CRotationAround3::kLookNormal);
}

TEST_F(WheelsIntoZonesTest, OfPiecesAtOneAngleOnlyTheLaterTakesPart) {
    ASSERT_TRUE(Make());
    TSpriteStates& inner = play.Sprite(2);  // piece 3 moved to the east, 30 from the centre
    inner.position = kWheelAt + engVector{30, 0};
    Release(kWheelAt);
    ASSERT_EQ(play.game->m_vecTurnPieces.size(), 3u);
    EXPECT_EQ(play.game->m_vecTurnPieces[0], &inner);
    Frames(12);
    EXPECT_EQ(At(1), PieceAt(1)) << "replaced: it stays";
    EXPECT_EQ(inner.position, PieceAt(2)) << "its target is the next place round";
}

TEST_F(WheelsIntoZonesTest, TwoTurnsSumTheZoneLightItsLampAndCompleteTheFrameAfterWithoutAnEffect) {
    ASSERT_TRUE(Make());
    // The zone alone: one piece within, nothing moves and the turn ends at once.
    Release(kZoneAt);
    Frames(2);
    EXPECT_EQ(At(1), PieceAt(1));
    EXPECT_EQ(play.game->m_nGameState, CRotationAround3::kWaiting);
    Release(kWheelAt);
    Frames(12);
    EXPECT_EQ(At(4), PieceAt(1));
    EXPECT_EQ(play.game->m_nGameState, CRotationAround3::kWaiting);
    EXPECT_FALSE(play.game->GetIsComplete());
    Release(kWheelAt);
    for (int i = 0; i < 20 && play.game->m_nGameState != CRotationAround3::kWon; ++i) Frames(1);
    EXPECT_EQ(At(3), PieceAt(1));
    ASSERT_EQ(play.game->m_nGameState, CRotationAround3::kWon);
    EXPECT_EQ(Lamp(), CRotationAround3::kLookLit);
    EXPECT_EQ(CountSound(*play.harness, "zone_lit"), 1);
    EXPECT_EQ(CountSound(*play.harness, "wheel_win"), 1);
    EXPECT_EQ(play.DrawsOf("zone_lamp_lit"), 1);
    EXPECT_FALSE(play.game->GetIsComplete());
    Frames(1);
    EXPECT_TRUE(play.game->GetIsComplete());
}

TEST_F(WheelsIntoZonesTest, SkipExchangesTheListedPiecesIntoTheZoneAndCompletesAfterTheEffect) {
    WheelZonesLayout layout;
    layout.effect = "wheel_win";
    ASSERT_TRUE(Make(layout));
    EXPECT_FALSE(play.game->Skip());
    EXPECT_EQ(At(3), PieceAt(1));
    EXPECT_EQ(At(1), PieceAt(3)) << "exchanged";
    EXPECT_EQ(At(2), PieceAt(2));
    EXPECT_EQ(Lamp(), CRotationAround3::kLookLit);
    auto& particles = *dynamic_cast<FakeParticles*>(GetMediaServices().particles);
    ASSERT_GE(play.game->m_nWinParticle, 0);
    EXPECT_EQ(particles.starts[play.game->m_nWinParticle], 1);
    Frames(20);
    EXPECT_FALSE(play.game->GetIsComplete()) << "the effect still works";
    particles.Finish(play.game->m_nWinParticle);
    Frames(1);
    EXPECT_TRUE(play.game->GetIsComplete());
}

TEST_F(WheelsIntoZonesTest, ASkipDuringATurnExchangesThePiecesWhereTheyStandAndNoTurnRunsOn) {
    ASSERT_TRUE(Make());
    Release(kWheelAt);
    Frames(2);
    auto places = [this] {
        std::vector<std::pair<float, float>> at;
        for (int n = 1; n <= 4; ++n) at.emplace_back(At(n).x, At(n).y);
        std::sort(at.begin(), at.end());
        return at;
    };
    const auto midTurn = places();
    EXPECT_FALSE(play.game->Skip());
    EXPECT_EQ(play.game->m_nGameState, CRotationAround3::kWon);
    Frames(5);
    EXPECT_EQ(places(), midTurn) << "the pieces keep the places they had half way";
}

TEST_F(WheelsIntoZonesTest, TheStateIsOnePositionPerSpriteAndAMidTurnSaveEndsOnThePlaces) {
    ASSERT_TRUE(Make());
    const std::vector<engVector> start = {PieceAt(1), PieceAt(2), PieceAt(3), PieceAt(4), kWheelAt, kZoneAt, {400, 100}};
    EXPECT_EQ(RawStateText(*play.game->SaveState()), set_i_test::VectorsText(start));
    Release(kWheelAt);
    Frames(2);
    const std::string midTurn = RawStateText(*play.game->SaveState());
    EXPECT_EQ(midTurn, set_i_test::VectorsText({PieceAt(2), PieceAt(3), PieceAt(4), PieceAt(1), kWheelAt, kZoneAt, {400, 100}}));
    Frames(1);
    EXPECT_EQ(play.game->m_nGameState, CRotationAround3::kWaiting);
    const MiniGameTexts saved = play.harness->save();
    auto* restored = dynamic_cast<CRotationAround3*>(play.harness->restore(saved));
    ASSERT_NE(restored, nullptr);
    play.game = restored;
    EXPECT_EQ(At(4), PieceAt(1));
    EXPECT_EQ(play.harness->save(), saved);
    EXPECT_FALSE(restored->LoadState("garbage"));
    restored->Reset();
    EXPECT_EQ(At(4), PieceAt(4));
    EXPECT_EQ(restored->m_nGameState, CRotationAround3::kWaiting);
}

}  // namespace
