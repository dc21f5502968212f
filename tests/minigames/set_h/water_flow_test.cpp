// The swapped pipe settings (181) on the harness: two clicks swap two sections' settings and run again
// the one that carries water, which wets its indicator; the fade at 500 a second, a re-wetted
// indicator fading on from its alpha, the solve when a fade ends with every indicator wet (and
// without indicators), a stopped flow whose scheduled start still happens, the golden text, the
// restore that starts the sources, the reset and the cross-fade drawn with the fade's alphas.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "engine/gfx/RecordingDevice.h"
#include "minigames/set_h/WaterFlow.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetHFlowFixtures.h"
#include "tests/minigames/set_h/SetHGameTest.h"
#include "tests/support/FakeMedia.h"

namespace {

using SettingsLayout = water_flow_fixture::Layout;
constexpr int kSettingsType = 181;

class WaterFlowTest : public SetHGameTest<CWaterFlow, kSettingsType> {
protected:
    // 60 frames: past the gate and the source's 0.1 s delay, section 2 carries water.
    CWaterFlow* Make(const SettingsLayout& layout = {}) { return MakeGame(water_flow_fixture::Fixture(layout), 60); }
    FakeParticles& Particles() { return *dynamic_cast<FakeParticles*>(GetMediaServices().particles); }
    void ClickAt(const engVector& field) {
        const engVector at = water_flow_fixture::OnScreen(field);
        harness->click(at.x, at.y);
    }
    TSpriteStates& Section(int id) { return Sprite(static_cast<size_t>(id - 1)); }
    TSpriteStates& Indicator() { return Sprite(4); }
};

std::string SettingsText(const std::vector<int>& brushes) {
    std::string text = "<Serialize><int_array size=\"" + std::to_string(brushes.size()) + "\">";
    for (const int b : brushes) text += "<param>" + std::to_string(b) + "</param>";
    return text + "</int_array></Serialize>";
}

TEST_F(WaterFlowTest, TwoClicksSwapTheSettingsAndTheWetSectionRunsAgainWettingItsIndicator) {
    ASSERT_TRUE(Make());
    const int running = Section(2).particleFxEmitter;
    ASSERT_GE(running, 0) << "the source passed its water on";
    EXPECT_EQ(Particles().positions[running], (engVector{400, 245})) << "its place, the field origin and the offset";
    ClickAt({100, 40});
    EXPECT_EQ(game->m_pSelectedSpt1, &Section(2));
    EXPECT_EQ(CountSound(*harness, "wf_select"), 1);
    ClickAt({220, 40});
    EXPECT_FALSE(game->m_pSelectedSpt1);
    EXPECT_EQ(Section(2).brush, 2);
    EXPECT_EQ(Section(4).brush, 1);
    EXPECT_EQ(CountSound(*harness, "wf_swap"), 1);
    EXPECT_NE(Section(2).particleFxEmitter, running) << "the wet section runs again with its new setting";
    EXPECT_LT(Section(4).particleFxEmitter, 0) << "a dry section only changes its setting";
    EXPECT_EQ(Indicator().m_nImage, CWaterFlow::kImageWet);
    EXPECT_EQ(CountSound(*harness, "wf_wets"), 1);
    ASSERT_TRUE(game->IsFading(&Indicator()));
    // 500 a second: the swap's frame and the release frame brought it 2 x 500 / 60 on.
    EXPECT_NEAR(Indicator().drawAlpha2, 2 * 500.0f / 60.0f, 0.01f);
    EXPECT_EQ(game->m_iState, CWaterFlow::kPlaying);
    // 255 at 500 a second: 31 frames in all; the fade ends, none runs and the one indicator is wet.
    harness->frames(28);
    EXPECT_TRUE(game->IsFading(&Indicator()));
    harness->frames(1);
    EXPECT_FALSE(game->IsFading(&Indicator()));
    EXPECT_EQ(game->m_iState, CWaterFlow::kSolved);
    EXPECT_FALSE(game->completeFlag) << "the flag at the next update";
    harness->frames(1);
    EXPECT_TRUE(Completed());
}

TEST_F(WaterFlowTest, ASectionSwappedWithItselfRunsAgainAndARewettedIndicatorFadesOnFromItsAlpha) {
    // The indicator dries and is wet again before its fade ends: it fades on from where it was.
    ASSERT_TRUE(Make());
    ClickAt({100, 40});
    ClickAt({220, 40});  // wet, fading
    harness->frames(4);
    const float reached = Indicator().drawAlpha2;
    ASSERT_GT(reached, 0.0f);
    const int before = Section(2).particleFxEmitter;
    const size_t made = Particles().names.size();
    ClickAt({100, 40});
    ClickAt({100, 40});  // swapped with itself: as the selected piece and as the clicked one, its
                         // flow is stopped (dry) and started again (wet) twice
    EXPECT_NE(Section(2).particleFxEmitter, before);
    EXPECT_EQ(Particles().names.size() - made, 2u) << "two new flow emitters";
    EXPECT_EQ(Section(2).brush, 2);
    EXPECT_EQ(CountSound(*harness, "wf_dries"), 2);
    EXPECT_EQ(CountSound(*harness, "wf_wets"), 3);
    EXPECT_EQ(Indicator().m_nImage, CWaterFlow::kImageWet);
    EXPECT_NEAR(Indicator().drawAlpha2, reached + 4 * 500.0f / 60.0f, 0.05f) << "four more frames from its alpha";
}

TEST_F(WaterFlowTest, AStoppedFlowsScheduledStartStillHappensAndWithoutIndicatorsAFadeEndSolves) {
    SettingsLayout layout;
    layout.sprites[0].passes = {"1|2|0.5"};
    ASSERT_TRUE(MakeGame(water_flow_fixture::Fixture(layout), 45));
    game->StopFlow(&Section(1));
    EXPECT_LT(Section(1).particleFxEmitter, 0);
    EXPECT_LT(Section(2).particleFxEmitter, 0) << "not yet due";
    harness->frames(35);
    EXPECT_GE(Section(2).particleFxEmitter, 0) << "a stop leaves the scheduled starts: the start still happened";

    // No indicator: a fade's end solves (here the fade of a sprite section 2 names); without a fade
    // nothing does.
    SettingsLayout none;
    none.sprites.pop_back();
    none.sprites.push_back({5, 7, {100, 100}, 1});
    ASSERT_TRUE(Make(none));
    harness->frames(40);
    EXPECT_EQ(game->m_iState, CWaterFlow::kPlaying) << "no fade ran";
    ClickAt({100, 40});
    ClickAt({220, 40});
    ASSERT_TRUE(game->IsFading(&Sprite(4)));
    harness->frames(30);
    EXPECT_TRUE(Completed() || game->m_iState == CWaterFlow::kSolved);
}

TEST_F(WaterFlowTest, TheStateTextIsEveryBrushARestoreStartsTheSourcesAndTheResetGoesBack) {
    ASSERT_TRUE(Make());
    ClickAt({100, 40});
    ClickAt({160, 40});
    EXPECT_EQ(RawStateText(*game->SaveState()), SettingsText({1, 3, 1, 2, 1}));

    ASSERT_TRUE(Make());
    const size_t made = Particles().starts.size();
    EXPECT_TRUE(game->LoadState(SettingsText({1, 2, 3, 1, 3}).c_str()));
    EXPECT_EQ(Section(2).brush, 2);
    EXPECT_EQ(Indicator().m_nImage, 3) << "an indicator shows its setting's image";
    EXPECT_EQ(Section(4).m_vImages[TSpriteStates::kStatesList].front(), Section(4).m_vImages[TSpriteStates::kStatesList][1])
        << "a section the first image of its row (setting 1)";
    EXPECT_EQ(Particles().starts.size(), made + 1) << "the source started again";
    for (const char* bad : {static_cast<const char*>(nullptr), "", "garbage"}) EXPECT_FALSE(game->LoadState(bad));
    const MiniGameTexts saved = harness->save();
    game = dynamic_cast<CWaterFlow*>(harness->restore(saved));
    ASSERT_TRUE(game);
    harness->frames(2);
    EXPECT_EQ(harness->save(), saved);

    ASSERT_TRUE(Make());
    ClickAt({100, 40});
    ClickAt({220, 40});
    game->Reset();
    EXPECT_EQ(Section(2).brush, 1);
    EXPECT_EQ(Section(4).brush, 2);
    EXPECT_LT(Section(2).particleFxEmitter, 0) << "every flow stopped";
    EXPECT_GE(Section(1).particleFxEmitter, 0) << "the source started again";
    EXPECT_EQ(game->m_iState, CWaterFlow::kPlaying);
    // A section selected before a reset stays selected: the next click swaps with it.
    ClickAt({160, 40});
    game->Reset();
    EXPECT_EQ(game->m_pSelectedSpt1, &Section(3));
    ClickAt({220, 40});
    EXPECT_EQ(Section(3).brush, 2);
    EXPECT_EQ(Section(4).brush, 3);
    EXPECT_GE(harness->skip(), 0);
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(WaterFlowTest, AFadingIndicatorIsDrawnTwiceWithTheFadesAlphasAndTheOthersAtTheGamesAlpha) {
    ASSERT_TRUE(Make());
    ClickAt({100, 40});
    ClickAt({220, 40});
    ASSERT_TRUE(game->IsFading(&Indicator()));
    Indicator().drawAlpha2 = 100.0f;
    std::vector<uint32_t> colours;
    for (const RecordedDraw& draw : harness->drawn([&] { game->Render(); }))
        for (size_t q = 0; q + 4 <= draw.vertices.size(); q += 4)
            if (std::fabs(draw.vertices[q].x - 385) < 0.6f || std::fabs(draw.vertices[q].x - 415) < 0.6f)
                if (std::fabs(draw.vertices[q].y - 285) < 0.6f || std::fabs(draw.vertices[q].y - 315) < 0.6f)
                    colours.push_back(draw.vertices[q].col);
    // The indicator's square (385, 285)-(415, 315): dry at 155 under wet at 100.
    ASSERT_EQ(colours.size(), 2u);
    EXPECT_EQ(colours[0], 0x9BFFFFFFu);
    EXPECT_EQ(colours[1], 0x64FFFFFFu);
}

}  // namespace
