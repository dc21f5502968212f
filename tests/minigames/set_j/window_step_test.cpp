// What the updates of set J's games leave to the control centre: none of them but the number discs'
// (86, whose update runs the base update) runs the field's mini-window step, which would show the
// skip button again in every frame.
#include <gtest/gtest.h>

#include <memory>

#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "game/minigames/TemplateMiniGame.h"
#include "gui/BaseGui.h"
#include "gui/GuiHost.h"
#include "minigames/set_j/MiniGamesSetJ.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"

namespace {

class SetJWindowStep : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterTemplateMiniGames();
        RegisterMiniGamesSetJ();
    }
};

TEST_F(SetJWindowStep, ASkipButtonHiddenDuringPlayStaysHidden) {
    for (const int type : {87, 88, 89, 90, 91, 92, 94, 95, 96, 97, 98, 99, 100, 101, 102, 103}) {
        const MiniGameFixture* fixture = FindContractFixture(type);
        ASSERT_NE(fixture, nullptr) << "type " << type;
        auto harness = std::make_unique<MiniGameHarness>();
        ASSERT_TRUE(harness->make(type, *fixture)) << "type " << type;
        harness->move(100, 700);
        harness->frames(50);
        CBaseGui* skip = GetGuiHost().FindGuiObject("SkipMiniWindowBtn");
        ASSERT_NE(skip, nullptr);
        EXPECT_TRUE(skip->IsVisible()) << "type " << type << ": the control centre shows it at the start";
        skip->SetVisible(false);
        harness->frames(3);
        EXPECT_FALSE(skip->IsVisible()) << "type " << type;
    }
}

}  // namespace
