// The camera sent along chosen routes (type 263).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/set_f/CameraLabyrinth.h"
#include "minigames/shared/SpriteRecordOps.h"
#include "tests/minigames/set_f/SetFTestSupport.h"

namespace {

constexpr int kRouteCameraType = 263;

std::string RouteCameraLevelText(int level) {
    return "<Serialize><int_array size=\"1\"><param>" + std::to_string(level) + "</param></int_array></Serialize>";
}

class RouteCameraTest : public SetFTest<CCameraLabyrinth> {
protected:
    CCameraLabyrinth* MakeRoutes(const TWordsDesc& description) { return Make(kRouteCameraType, description); }
    TSpriteStates& Camera() { return *game->GetSpriteById(1); }
    TSpriteStates& ById(int id) { return *game->GetSpriteById(id); }
    void Wait(int frames) { harness->frames(frames); }
    // The pointer rests on the button, past its release.
    void PointAt(const engVector& field) {
        const engVector at = set_f_fixture::OnScreen(field);
        harness->move(at.x, at.y);
        harness->frame();
    }
};

TEST_F(RouteCameraTest, TheRightRouteInEachLevelSolvesAndTheObstacleSendsTheCameraBack) {
    ASSERT_NE(MakeRoutes(set_f_fixture::RouteCameraDescription()), nullptr);
    EXPECT_EQ(Camera().position, (engVector{0, 0}));
    // Button 12's route runs through the obstacle: back at the start of level 1.
    Click({240, 0});
    EXPECT_EQ(game->m_nPhase, CCameraLabyrinth::kPhaseMoving);
    for (int i = 0; i < 60 && game->m_nPhase != CCameraLabyrinth::kPhaseChoose; ++i) harness->frame();
    EXPECT_EQ(game->m_nPhase, CCameraLabyrinth::kPhaseChoose);
    EXPECT_EQ(Camera().position, (engVector{0, 0}));
    EXPECT_EQ(game->m_nLevel, 1);
    EXPECT_EQ(ById(12).m_nImage, SetFGame::kImageNormal) << "the level started again";
    // Button 11: the camera travels to (100, 0) in about half a second, then level 2 starts.
    Click({200, 0});
    Wait(10);
    EXPECT_GT(Camera().position.x, 0.0f);
    EXPECT_LT(Camera().position.x, 100.0f);
    Wait(30);
    EXPECT_EQ(game->m_nLevel, 2);
    EXPECT_EQ(Camera().position, (engVector{0, 100}));
    EXPECT_EQ(SavedRaw(), RouteCameraLevelText(2));
    EXPECT_FALSE(ById(21).visible) << "route 21 belongs to level 1";
    Click({200, 0});
    Wait(40);
    EXPECT_TRUE(Completed());
}

TEST_F(RouteCameraTest, ARouteWithoutPointsFinishesAtOnceAndNoLevelsSolveAfterTheFirstRoute) {
    TWordsDesc d = set_f_fixture::RouteCameraDescription();
    d.Sprites_Desc_States[3].Points.clear();
    ASSERT_NE(MakeRoutes(d), nullptr);
    const engVector button = set_f_fixture::OnScreen({200, 0});
    harness->click(button.x, button.y);
    EXPECT_EQ(game->m_nLevel, 1) << "the click's frame only takes the route";
    EXPECT_EQ(game->m_nPhase, CCameraLabyrinth::kPhaseNextPoint);
    harness->frame();
    EXPECT_EQ(game->m_nLevel, 2) << "the next level in the frame after the click";
    d = set_f_fixture::RouteCameraDescription();
    d.max_count = 0;
    ASSERT_NE(MakeRoutes(d), nullptr);
    Click({200, 0});
    for (int i = 0; i < 40 && !Completed(); ++i) harness->frame();
    EXPECT_TRUE(Completed()) << "solved at the end of the first route";
}

TEST_F(RouteCameraTest, PreviewsFadeInOnlyInTheChoiceAndAClickedButtonKeepsItsLookUntilTheLevelRestarts) {
    ASSERT_NE(MakeRoutes(set_f_fixture::RouteCameraDescription()), nullptr);
    TSpriteStates& preview = ById(21);
    EXPECT_FALSE(preview.visible);
    PointAt({200, 0});
    EXPECT_TRUE(preview.visible);
    EXPECT_EQ(ById(11).m_nImage, SetFGame::kImageHover);
    Wait(14);
    // 510 alpha a second: a quarter of a second is about half way.
    EXPECT_GT(preview.drawAlpha, 100.0f);
    EXPECT_LT(preview.drawAlpha, 160.0f);
    // Drawn at its own alpha.
    const ::Sprite* image = ShownSpriteImage(&preview);
    ASSERT_NE(image, nullptr);
    int drawn = 0;
    for (const RecordedDraw& draw : harness->lastFrameDraws())
        if (draw.call.handle == image->GetTexture() && !draw.vertices.empty()) {
            ++drawn;
            EXPECT_NEAR(static_cast<float>(draw.vertices[0].col >> 24), preview.drawAlpha, 9.0f);
        }
    EXPECT_GE(drawn, 1);
    // Button 12 clicked (into the obstacle): while the camera travels, pointing at button 11
    // shows nothing.
    Click({240, 0});
    EXPECT_EQ(ById(12).m_nImage, SetFGame::kImagePressed);
    PointAt({200, 0});
    EXPECT_FALSE(preview.visible);
    EXPECT_EQ(ById(12).m_nImage, SetFGame::kImagePressed) << "kept while the camera travels";
    for (int i = 0; i < 60 && game->m_nPhase != CCameraLabyrinth::kPhaseChoose; ++i) harness->frame();
    EXPECT_EQ(ById(12).m_nImage, SetFGame::kImageNormal);
}

TEST_F(RouteCameraTest, ASaveDuringTravelRestoresTheLevelsStartAndTheResetGoesBackToLevelOne) {
    ASSERT_NE(MakeRoutes(set_f_fixture::RouteCameraDescription()), nullptr);
    Click({200, 0});
    Wait(40);
    ASSERT_EQ(game->m_nLevel, 2);
    Click({200, 0});
    Wait(5);
    ASSERT_EQ(game->m_nPhase, CCameraLabyrinth::kPhaseMoving);
    const MiniGameTexts saved = harness->save();
    ASSERT_NE(harness->restore(saved), nullptr);
    game = dynamic_cast<CCameraLabyrinth*>(harness->game());
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->m_nLevel, 2);
    EXPECT_EQ(Camera().position, (engVector{0, 100}));
    EXPECT_EQ(game->m_nPhase, CCameraLabyrinth::kPhaseChoose);
    EXPECT_EQ(SavedRaw(), RouteCameraLevelText(2));
    EXPECT_EQ(harness->save(), saved);
    EXPECT_FALSE(game->LoadState("garbage"));
    EXPECT_EQ(game->m_nLevel, 2);
    game->Reset();
    EXPECT_EQ(game->m_nLevel, 1);
    EXPECT_EQ(Camera().position, (engVector{0, 0}));
}

TEST_F(RouteCameraTest, ABlinkerTogglesItsSpriteAtItsStateAndAtTheWrap) {
    ASSERT_NE(MakeRoutes(set_f_fixture::RouteCameraDescription()), nullptr);
    TSpriteStates& blinker = ById(41);
    TSpriteStates& switched = ById(42);
    // Images 1 and 2 shown each half second; at image 2 ("need_state") and at the wrap to 1 the
    // sprite switches.
    std::vector<std::pair<int, bool>> seen;
    for (int i = 0; i < 150; ++i) {
        harness->frame();
        if (seen.empty() || seen.back() != std::pair{blinker.m_nImage, switched.visible})
            seen.emplace_back(blinker.m_nImage, switched.visible);
    }
    ASSERT_GE(seen.size(), 3u);
    for (size_t i = 1; i < seen.size(); ++i) {
        const bool toggled = seen[i].second != seen[i - 1].second;
        EXPECT_EQ(toggled, seen[i].first == 2 || seen[i].first == 1) << i;
    }
}

// A camera with no picture has no collision image, though it has a mask: the obstacle on button 12's
// route lets it through to the next level.
TEST_F(RouteCameraTest, ACameraWithoutAnImagePassesTheObstacles) {
    TWordsDesc d = set_f_fixture::RouteCameraDescription();
    d.Sprites_Desc_States[0].States.clear();
    d.Sprites_Desc_States[0].mask_spt = set_f_fixture::kBall;
    ASSERT_NE(MakeRoutes(d), nullptr);
    EXPECT_EQ(game->m_pCameraImage, nullptr);
    Click({240, 0});
    for (int i = 0; i < 90 && game->m_nLevel == 1; ++i) harness->frame();
    EXPECT_EQ(game->m_nLevel, 2) << "route 23's end reached through the obstacle";
}

TEST_F(RouteCameraTest, ACameraOfNoSpeedMovesAtTenAndWithoutACameraNothingMoves) {
    TWordsDesc d = set_f_fixture::RouteCameraDescription();
    d.Sprites_Desc_States[0].speed = 0;
    ASSERT_NE(MakeRoutes(d), nullptr);
    Click({200, 0});  // the route's first point taken in the frame after the release
    harness->frame();
    // Speed 10 of the camera: 333 units a second, about 5.5 a frame.
    EXPECT_GT(Camera().position.x, 3.0f);
    EXPECT_LT(Camera().position.x, 20.0f);
    d.Sprites_Desc_States.erase(d.Sprites_Desc_States.begin());
    ASSERT_NE(MakeRoutes(d), nullptr);
    Click({200, 0});
    Wait(5);
    EXPECT_EQ(game->m_nPhase, CCameraLabyrinth::kPhaseChoose);
    EXPECT_EQ(ById(11).m_nImage, SetFGame::kImageNormal);
    EXPECT_GE(harness->skip(), 0);
}

}  // namespace
