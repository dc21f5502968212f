// What the updates of the bases' colour and flower games (104, 93) leave to the control centre:
// neither runs the field's mini-window step, which would show the skip button again in every frame.
#include <gtest/gtest.h>

#include <memory>

#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/bases/MiniGameBases.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/WindowStepCheck.h"

namespace {

class BasesWindowStep : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterTemplateMiniGames();
        RegisterMiniGameBases();
    }
};

TEST_F(BasesWindowStep, ASkipButtonHiddenDuringPlayStaysHidden) {
    for (const int type : {93, 104}) {
        const MiniGameFixture* fixture = FindContractFixture(type);
        ASSERT_NE(fixture, nullptr) << "type " << type;
        auto harness = std::make_unique<MiniGameHarness>();
        ASSERT_TRUE(harness->make(type, *fixture)) << "type " << type;
        harness->move(100, 700);
        harness->frames(50);
        ExpectASkipButtonHiddenToStayHidden(*harness, type);
    }
}

}  // namespace
