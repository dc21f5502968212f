// The object game (3000) played through the harness: the buds opened by clicks win it, the skip
// opens them one per frame (and ends a step that waits for ever after its patience), reset clicks
// and the time limit set it back, a restore keeps the buds, and the toolbar hides only for "FALSE".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameClassSets.h"
#include "game/minigames/ObjectGame.h"
#include "gui/BaseGui.h"
#include "gui/GuiManager.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/fixtures/TemplateGameFixtures.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

using namespace template_fixture;

CObjectGame* MakeObjectGame(MiniGameHarness& harness, const MiniGameFixture& fixture) {
    RegisterGameClassSets();
    auto* game = dynamic_cast<CObjectGame*>(harness.make(3000, fixture));
    if (game) harness.frames(2);
    return game;
}

std::vector<int> BudStates(CObjectGame* game) {
    std::vector<int> states;
    for (const char* bud : kBuds) {
        CWorldObject* object = GetWorldObjectRegistry().FindObjectInGame(bud, game);
        states.push_back(object ? object->GetStateIndex() : -1);
    }
    return states;
}

int CountLinesWith(const std::vector<std::string>& lines, const std::string& a, const std::string& b) {
    int count = 0;
    for (const std::string& line : lines)
        if (line.find(a) != std::string::npos && line.find(b) != std::string::npos) ++count;
    return count;
}

TEST(ObjectGame, ClickingEveryBudWinsAndTheWindowCloses) {
    MiniGameHarness harness;
    CObjectGame* game = MakeObjectGame(harness, ObjectGame(""));
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(BudStates(game), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(CountLinesWith(harness.log(), kScenePath, "TWordsDesc"), 0) << "the scene read as a description";
    for (int i = 0; i < 2; ++i) {
        harness.click(BudCentre(i).x, BudCentre(i).y);
        harness.frames(2);
    }
    EXPECT_EQ(BudStates(game), (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(game->gameState, CObjectGame::kPlaying);
    EXPECT_FALSE(game->GetIsComplete());
    harness.click(BudCentre(2).x, BudCentre(2).y);
    harness.frames(2);
    EXPECT_TRUE(harness.game() == nullptr || harness.game()->IsFinished());
    for (int i = 0; i < 300 && harness.game(); ++i) harness.frame();
    EXPECT_EQ(harness.game(), nullptr) << "the won game's window stays open";
}

// A scene that places no objects leaves nothing short of its last state: the game is won as soon
// as its scene is in; it does not wait for a skip.
TEST(ObjectGame, ASceneWithoutObjectsIsWonOnceItIsLoaded) {
    MiniGameFixture fixture = ObjectGame("");
    fixture.File(kScenePath, MiniGameFixture::Scene({}));
    MiniGameHarness harness;
    RegisterGameClassSets();
    auto* game = dynamic_cast<CObjectGame*>(harness.make(3000, fixture));
    ASSERT_NE(game, nullptr);
    harness.frame();
    ASSERT_EQ(harness.game(), game);
    ASSERT_TRUE(game->sceneLoaded);
    EXPECT_EQ(game->gameState, CObjectGame::kWon);
    for (int i = 0; i < 300 && harness.game(); ++i) harness.frame();
    EXPECT_EQ(harness.game(), nullptr) << "the won game's window stays open";
}

TEST(ObjectGame, TheSkipOpensOneBudPerFrameThenTheGameIsWon) {
    MiniGameHarness harness;
    CObjectGame* game = MakeObjectGame(harness, ObjectGame(SkipFile({kBuds[0], kBuds[1], kBuds[2]})));
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->skipSteps.size(), 3u);
    EXPECT_FALSE(game->Skip()) << "a skip with a sequence answers at its end";
    EXPECT_EQ(game->gameState, CObjectGame::kSkipping);
    const std::vector<std::vector<int>> expected = {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}};
    for (size_t frame = 0; frame < expected.size(); ++frame) {
        harness.frame();
        EXPECT_EQ(BudStates(game), expected[frame]) << "frame " << frame + 1;
    }
    EXPECT_EQ(game->gameState, CObjectGame::kWon);
    EXPECT_TRUE(game->skipSteps.empty());
    harness.frame();
    EXPECT_TRUE(game->GetIsComplete());
}

TEST(ObjectGame, ASkipStepEndsAsSoonAsItsConditionsHoldAndAtLastAfterItsPatience) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, int>> conditions;
        int lowest, highest;  // the frames of 1/60 s the skip may take
    };
    const Case cases[] = {
        {"met before it begins", {{kBuds[1], 0}}, 1, 1},
        {"met by its own move", {{kBuds[0], 1}}, 1, 1},
        {"on an absent object", {{"no_such_bud", 3}}, 1, 1},
        // About 10 s of frames: the step waits, then ends with one log line.
        {"never met", {{kBuds[2], 5}}, 599, 602},
    };
    for (const Case& c : cases) {
        MiniGameHarness harness;
        CObjectGame* game = MakeObjectGame(harness, ObjectGame(SkipFile({kBuds[0]}, {c.conditions})));
        ASSERT_NE(game, nullptr) << c.what;
        game->Skip();
        int frames = 0;
        while (frames < 700 && game->gameState == CObjectGame::kSkipping) {
            harness.frame();
            ++frames;
            ASSERT_EQ(harness.game(), game) << c.what << ": the game ended while it skipped";
        }
        EXPECT_GE(frames, c.lowest) << c.what;
        EXPECT_LE(frames, c.highest) << c.what;
        EXPECT_EQ(game->gameState, CObjectGame::kWon) << c.what;
        EXPECT_EQ(BudStates(game)[0], 1) << c.what;
        const int lines = CountLinesWith(harness.log(), c.conditions[0].first, "never reached state");
        EXPECT_EQ(lines, c.highest > 1 ? 1 : 0) << c.what;
    }
}

TEST(ObjectGame, WithoutASkipFileTheSkipFinishesAtOnce) {
    MiniGameHarness harness;
    CObjectGame* game = MakeObjectGame(harness, ObjectGame(""));
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->Skip());
    EXPECT_EQ(game->gameState, CObjectGame::kWon);
}

TEST(ObjectGame, AResetClickSetsTheBudsBackAndAPlayingResetSoundIsNotRestarted) {
    MiniGameFixture fixture = ObjectGame("", {"reset_sound:bud_reset"});
    // The third bud, open, resets the game on a click.
    fixture.Object(kBuds[2], MiniGameFixture::State("spt_bud", "Click") +
                                 MiniGameFixture::State("spt_bud_open", "Wait",
                                                        "<reset_game_objects size=\"1\"><action>on_click</action>"
                                                        "</reset_game_objects>"));
    MiniGameHarness harness;
    CObjectGame* game = MakeObjectGame(harness, fixture);
    ASSERT_NE(game, nullptr);
    harness.click(BudCentre(0).x, BudCentre(0).y);
    harness.frames(2);
    harness.click(BudCentre(2).x, BudCentre(2).y);
    harness.frames(2);
    ASSERT_EQ(BudStates(game), (std::vector<int>{1, 0, 1}));
    const size_t before = harness.sounds().size();
    harness.click(BudCentre(2).x, BudCentre(2).y);
    harness.frames(2);
    EXPECT_EQ(BudStates(game), (std::vector<int>{0, 0, 0})) << "the reset click did not reset";
    const std::vector<std::string> sounds = harness.sounds();
    EXPECT_EQ(std::count(sounds.begin() + static_cast<long>(before), sounds.end(), "bud_reset"), 1);
}

TEST(ObjectGame, TheTimeLimitResetsTheBudsOnlyWhenItIsSet) {
    for (const int seconds : {0, 1}) {
        MiniGameFixture fixture = ObjectGame("");
        fixture.game.level_time = seconds;
        MiniGameHarness harness;
        CObjectGame* game = MakeObjectGame(harness, fixture);
        ASSERT_NE(game, nullptr);
        harness.click(BudCentre(1).x, BudCentre(1).y);
        harness.frames(2);
        ASSERT_EQ(BudStates(game)[1], 1);
        harness.frames(90);
        EXPECT_EQ(BudStates(game)[1], seconds == 0 ? 1 : 0) << "level_time " << seconds;
    }
}

TEST(ObjectGame, ARestoreInMidGameKeepsTheOpenedBuds) {
    MiniGameHarness harness;
    CObjectGame* game = MakeObjectGame(harness, ObjectGame(SkipFile({kBuds[0]})));
    ASSERT_NE(game, nullptr);
    harness.click(BudCentre(1).x, BudCentre(1).y);
    harness.frames(2);
    const MiniGameTexts saved = harness.save();
    auto* restored = dynamic_cast<CObjectGame*>(harness.restore(saved));
    ASSERT_NE(restored, nullptr);
    EXPECT_TRUE(restored->sceneLoaded) << "a restored scene is read again on the first frame";
    harness.frames(2);
    EXPECT_EQ(BudStates(restored), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(restored->skipSteps.size(), 1u) << "the steps are built once";
}

TEST(ObjectGame, OnlyInventoryVisibleFALSEHidesTheToolbar) {
    for (const char* value : {"FALSE", "False"}) {
        MiniGameHarness harness;
        CObjectGame* game = MakeObjectGame(harness, ObjectGame("", {std::string("inventory_visible:") + value}));
        ASSERT_NE(game, nullptr);
        CBaseGui* toolbar = GetGuiManager().GetDialog(2, "toolbar_panel");
        ASSERT_NE(toolbar, nullptr);
        EXPECT_EQ(toolbar->IsVisible(), std::string(value) != "FALSE") << value;
    }
}

}  // namespace
