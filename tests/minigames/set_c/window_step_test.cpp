// What the update of the particle switches (329) leaves to the control centre: it replaces the
// template's update with its own, so it does not run the field's mini-window step, which shows the
// skip button again in every frame.
#include <gtest/gtest.h>

#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/set_c/MiniGamesSetC.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/WindowStepCheck.h"

namespace {

class SetCWindowStep : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterTemplateMiniGames();
        RegisterMiniGamesSetC();
    }
};

TEST_F(SetCWindowStep, ASkipButtonHiddenDuringThePlayOfTheSwitchesStaysHidden) {
    constexpr int kSwitchesType = 329;
    const MiniGameFixture* fixture = FindContractFixture(kSwitchesType);
    ASSERT_NE(fixture, nullptr);
    MiniGameHarness harness;
    ASSERT_NE(harness.make(kSwitchesType, *fixture), nullptr);
    // Past the input wait of 500 ms, with the pointer away from the field.
    harness.move(100, 700);
    harness.frames(50);
    ExpectASkipButtonHiddenToStayHidden(harness, kSwitchesType);
}

}  // namespace
