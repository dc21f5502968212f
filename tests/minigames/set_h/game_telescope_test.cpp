// The telescope (158) on the harness: the asked group found star by star (a star twice counts
// once), a wrong star clearing the step, the held button panning the view and its stars within the
// limits at a known time and stopping on a release away from it, the golden text, restores of steps
// in and out of the sequence, the reset, the skip and the line between clicked neighbours.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/RecordingDevice.h"
#include "minigames/set_h/GameTelescope.h"
#include "tests/minigames/harness/HarnessHosts.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetHFixtures.h"
#include "tests/minigames/set_h/SetHGameTest.h"

namespace {

using TelescopeLayout = game_telescope_fixture::Layout;
constexpr int kTelescopeType = 158;
// The list places of the default layout.
constexpr size_t kView = 0, kStar1 = 1, kStar2 = 2, kStar3 = 3, kPlate = 4, kButton = 5;

// The game and the layout it was built from are kept side by side, so a click can be worked out
// from the same numbers the fixture used. Make has to run before ClickStar, which reads both of
// them.
class GameTelescopeTest : public SetHGameTest<CGameTelescope, kTelescopeType> {
protected:
    // The layout is copied into the member before the game is made. Tests that declare a local
    // "layout" hide that member, so changes they make after Make do not reach ClickStar.
    CGameTelescope* Make(const TelescopeLayout& layout = {}) {
        this->layout = layout;
        return MakeGame(game_telescope_fixture::Fixture(layout));
    }
    // A click on star i of the layout, the view where it stands now.
    void ClickStar(size_t i) {
        // The layout's place is that of an unmoved view, so the view's present position is added.
        // With the view panned to x = -60 the click lands 60 further left. The index is that of
        // the layout's stars, one less than the star's list place: ClickStar(0) hits kStar1.
        const engVector at = game_telescope_fixture::OnScreen(layout.stars.at(i)) + Sprite(kView).position;
        harness->click(at.x, at.y);
    }
    int Sound(const char* name) { return CountSound(*harness, name); }
    TelescopeLayout layout;
};

// Writes the same step once for each sprite: (1, 5) gives a size of 5 and five params of 1, and
// (0, 0) gives an array without params. It serves both as the expected save and as input for
// restores.
std::string TelescopeStepsText(int step, size_t sprites) {
    std::string text = "<Serialize><int_array size=\"" + std::to_string(sprites) + "\">";
    for (size_t i = 0; i < sprites; ++i) text += "<param>" + std::to_string(step) + "</param>";
    return text + "</int_array></Serialize>";
}

TEST_F(GameTelescopeTest, BothStarsOfTheAskedGroupSolveASequenceOfOneGroup) {
    TelescopeLayout layout;
    // With only group 1 asked for, its second star ends the whole game and not just a step.
    layout.sequence = {1};
    ASSERT_TRUE(Make(layout));
    ClickStar(0);
    ClickStar(0);  // twice counts once
    EXPECT_EQ(Sprite(kStar1).m_nImage, CGameTelescope::kImageClicked);
    EXPECT_EQ(game->m_iStep, 0);
    EXPECT_EQ(game->m_iState, CGameTelescope::kWaiting);
    EXPECT_EQ(Sound("ts_press"), 2);
    ClickStar(1);
    EXPECT_EQ(game->m_iStep, 1);
    EXPECT_TRUE(Completed());
    // The extra frames also show that the win sound is not started again by later updates.
    harness->frames(3);
    EXPECT_EQ(Sound("ts_win"), 1);
}

TEST_F(GameTelescopeTest, TheNextGroupIsAskedForAndAWrongStarClearsTheStep) {
    ASSERT_TRUE(Make());
    ClickStar(0);
    ClickStar(2);  // group 2 while group 1 is asked for
    EXPECT_EQ(game->m_iState, CGameTelescope::kWaiting) << "the click's second frame cleared the step";
    for (size_t star : {kStar1, kStar3}) EXPECT_NE(Sprite(star).m_nImage, CGameTelescope::kImageClicked) << star;
    EXPECT_EQ(game->m_iStep, 0);
    // The wrong star also dropped the earlier find, so star 1 has to be clicked again along with
    // star 2.
    ClickStar(0);
    ClickStar(1);
    EXPECT_EQ(game->m_iStep, 1);
    EXPECT_EQ(Sprite(kPlate).m_nImage, 2) << "the plate asks for the second group";
    EXPECT_NE(Sprite(kStar1).m_nImage, CGameTelescope::kImageClicked) << "the found group's stars go back";
    EXPECT_FALSE(Completed());
    // Star 3 is enough for group 2, and group 2 is the last of the default sequence.
    ClickStar(2);
    harness->frames(2);
    EXPECT_TRUE(Completed());
}

TEST_F(GameTelescopeTest, AHeldButtonPansTheViewWithinItsLimitsAndStopsOnAReleaseAwayFromIt) {
    ASSERT_TRUE(Make());
    const engVector button = game_telescope_fixture::OnScreen(layout.buttons.front());
    harness->input().MoveTo(button.x, button.y);
    // The button is held down here, not clicked, because the pan lasts only while it stays down
    // over several frames.
    harness->input().Hold(1, true);
    harness->frame();  // the press
    ASSERT_EQ(game->m_iState, CGameTelescope::kPanning);
    EXPECT_EQ(Sprite(kButton).m_nImage, CGameTelescope::kImageClicked);
    EXPECT_EQ(Sound("ts_press"), 1);
    harness->frames(30);  // half a second at 60 units a second
    // 30 frames of 1/60 s at 60 units a second make 30 units. The tolerance leaves room for one
    // frame's step of 1 unit either way.
    EXPECT_NEAR(Sprite(kView).position.x, -30.0f, 1.01f);
    EXPECT_EQ(Sprite(kView).position.y, 0.0f);
    // Unlimited, these 60 frames would carry the view on to about -90, so an exact -60 can only
    // come from the limit.
    harness->frames(60);
    EXPECT_EQ(Sprite(kView).position.x, -60.0f) << "held at the limit x1";
    // The pointer leaves while the button is still down, and a frame passes before the release.
    // The game therefore has to end the pan without the pointer being over the button.
    harness->input().MoveTo(900, 700);
    harness->frame();
    harness->input().Hold(1, false);
    harness->frame();  // the release, away from the button
    EXPECT_EQ(Sprite(kButton).m_nImage, CGameTelescope::kImageNormal);
    EXPECT_EQ(Sound("ts_press"), 2) << "the release plays too";
    harness->frames(10);
    EXPECT_EQ(game->m_iState, CGameTelescope::kWaiting);
    EXPECT_EQ(Sprite(kView).position.x, -60.0f);
    ClickStar(0);  // the star moved with the view
    EXPECT_EQ(Sprite(kStar1).m_nImage, CGameTelescope::kImageClicked);
}

TEST_F(GameTelescopeTest, TheGoldenTextHoldsTheStepOncePerSpriteAndRestoresKeepItInRange) {
    TelescopeLayout layout;
    // Without buttons the list is the view, three stars and the plate, which is where the 5 in the
    // golden text comes from.
    layout.buttons.clear();
    ASSERT_TRUE(Make(layout));
    ClickStar(0);
    ClickStar(1);
    ASSERT_EQ(game->m_iStep, 1);
    EXPECT_EQ(RawStateText(*game->SaveState()), TelescopeStepsText(1, 5));

    game->Reset();
    EXPECT_EQ(game->m_iStep, 0);
    EXPECT_EQ(Sprite(kPlate).m_nImage, 1);
    struct Case {
        std::string text;
        bool read;
        int step;
    };
    // The cases run in order on one game with no reset between them, so each expected step depends
    // on the case before. After the second case the step is 2, and 3, -1, an empty array and
    // unreadable text all leave it at 2. Only the unreadable text is reported as not read. The
    // first case shows that a single entry is enough.
    const std::vector<Case> cases = {{TelescopeStepsText(1, 1), true, 1},   {TelescopeStepsText(2, 5), true, 2},
                                     {TelescopeStepsText(3, 5), true, 2},   {TelescopeStepsText(-1, 5), true, 2},
                                     {TelescopeStepsText(0, 0), true, 2},   {"garbage", false, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(game->LoadState(c.text.c_str()), c.read);
        EXPECT_EQ(game->m_iStep, c.step);
    }
    // The cases ended at step 2, so step 1 is loaded again. The plate's image is the step plus one
    // in this sequence.
    game->LoadState(TelescopeStepsText(1, 5).c_str());
    EXPECT_EQ(Sprite(kPlate).m_nImage, 2) << "the plate shows the restored step";
    const MiniGameTexts saved = harness->save();
    // The pointer is replaced at once, so that the checks below look at the restored game and not
    // at the saved one. The cast gives null for a game of another class.
    game = dynamic_cast<CGameTelescope*>(harness->restore(saved));
    ASSERT_TRUE(game);
    harness->frames(2);
    EXPECT_EQ(game->m_iStep, 1);
    EXPECT_EQ(harness->save(), saved);
    EXPECT_GE(harness->skip(), 0) << "the skip is answered within the cap";
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(GameTelescopeTest, TheResetPutsTheViewBackAndAsksForTheFirstGroup) {
    ASSERT_TRUE(Make());
    ClickStar(0);
    ClickStar(1);
    const engVector button = game_telescope_fixture::OnScreen(layout.buttons.front());
    harness->input().MoveTo(button.x, button.y);
    harness->input().Hold(1, true);
    // 20 frames move the view about 20 units, well short of its limit, so the reset meets a pan in
    // progress. The button is never let go, which leaves it to Reset to drop the held button.
    harness->frames(20);
    ASSERT_LT(Sprite(kView).position.x, 0.0f);
    game->Reset();
    EXPECT_EQ(Sprite(kView).position, (engVector{0, 0}));
    EXPECT_EQ(Sprite(kButton).m_nImage, CGameTelescope::kImageNormal);
    EXPECT_EQ(game->m_pHeldButton, nullptr);
    EXPECT_EQ(game->m_iStep, 0);
    EXPECT_EQ(Sprite(kPlate).m_nImage, 1);
}

TEST_F(GameTelescopeTest, ALineJoinsClickedNeighboursBeforeTheFirstLitStar) {
    TelescopeLayout layout;
    layout.stars.push_back({{220, 40}, 1, 4, "1"});  // a third star of group 1 keeps the step open
    ASSERT_TRUE(Make(layout));
    ClickStar(0);
    std::vector<RecordedDraw> draws = harness->drawn([&] { game->Render(); });
    // Keeps the vertices of the line draws alone, one list for each draw call.
    auto lines = [](const std::vector<RecordedDraw>& all) {
        std::vector<std::vector<Vertex>> found;
        for (const RecordedDraw& draw : all)
            if (draw.call.prim == PRIM_LINES) found.push_back(draw.vertices);
        return found;
    };
    EXPECT_TRUE(lines(draws).empty()) << "a lone clicked star has no line";
    ClickStar(1);
    // Had the two stars completed the group, they would have gone back to their unclicked image
    // and there would be no line to look for.
    ASSERT_EQ(game->m_iStep, 0);
    draws = harness->drawn([&] { game->Render(); });
    const std::vector<std::vector<Vertex>> drawnLines = lines(draws);
    // Star 1's middle (348, 248) and star 2's (408, 268), each way once.
    ASSERT_FALSE(drawnLines.empty());
    bool joined = false;
    // The vertices are taken two at a time, each pair being one line. Testing i + 1 against the
    // size keeps an empty list from being read.
    for (const std::vector<Vertex>& line : drawnLines)
        for (size_t i = 0; i + 1 < line.size(); i += 2) {
            // Only the direction from star 1 to star 2 is looked for, to within one unit. As the
            // line is drawn both ways, one of them is proof enough.
            const bool forth = std::fabs(line[i].x - 348) < 1 && std::fabs(line[i].y - 248) < 1 &&
                               std::fabs(line[i + 1].x - 408) < 1 && std::fabs(line[i + 1].y - 268) < 1;
            joined = joined || forth;
        }
    EXPECT_TRUE(joined);
    // The number of draws stands for "not found yet", so each index keeps the first match and
    // ignores later ones.
    size_t firstLine = draws.size(), litStar = draws.size();
    ::Sprite* lit = Sprite(kStar1).m_vImages[TSpriteStates::kStatesList].at(CGameTelescope::kImageClicked);
    for (size_t i = 0; i < draws.size(); ++i) {
        if (draws[i].call.prim == PRIM_LINES && firstLine == draws.size()) firstLine = i;
        if (draws[i].call.handle == lit->GetTexture() && litStar == draws.size()) litStar = i;
    }
    EXPECT_LT(firstLine, litStar) << "the lines lie under the lit stars";
    // The index is valid here because the assertion above made sure that at least one line was
    // drawn.
    EXPECT_EQ(draws[firstLine].vertices.front().col, game->DrawColour()) << "white at the game's alpha";
}

}  // namespace
