// What the updates of the chain-linking puzzle (359), the hidden symbol trail (364) and the shifting
// tile field (365) leave to the control centre: each replaces the template's update with its own,
// so none runs the field's mini-window step, which shows the skip button again in every frame.
#include <gtest/gtest.h>

#include <memory>

#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/set_b/MiniGamesSetB.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/WindowStepCheck.h"

namespace {

class SetBWindowStep : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterTemplateMiniGames();
        RegisterMiniGamesSetB();
    }
};

TEST_F(SetBWindowStep, ASkipButtonHiddenDuringPlayStaysHidden) {
    for (const int type : {359, 364, 365}) {
        const MiniGameFixture* fixture = FindContractFixture(type);
        ASSERT_NE(fixture, nullptr) << "type " << type;
        MiniGameHarness harness;
        ASSERT_NE(harness.make(type, *fixture), nullptr) << "type " << type;
        // Past the input gate of 700 ms, with the pointer away from the field.
        harness.move(100, 700);
        harness.frames(50);
        ExpectASkipButtonHiddenToStayHidden(harness, type);
    }
}

}  // namespace
