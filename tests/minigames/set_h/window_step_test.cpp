// What the updates of the set H games read so far (and of the memory game of card pairs, 172, which
// lives with the bases) leave to the control centre: none of them runs the field's mini-window step,
// which would show the skip button again in every frame.
#include <gtest/gtest.h>

#include <memory>

#include "game/minigames/TemplateMiniGame.h"
#include "gui/BaseGui.h"
#include "gui/GuiHost.h"
#include "minigames/bases/MiniGameBases.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/set_h/SetHGameTest.h"

namespace {

class SetHWindowStep : public SetHGameTest<CTemplateMiniGame, 0> {
protected:
    void SetUp() override {
        SetHGameTest::SetUp();
        RegisterMiniGameBases();
    }
};

TEST_F(SetHWindowStep, ASkipButtonHiddenDuringPlayStaysHidden) {
    for (const int type : {171, 172, 174, 175, 176, 177, 178, 179, 180, 181, 182, 183, 184, 185, 186, 187, 188, 189,
                           190, 191, 193, 194, 195, 196}) {
        const MiniGameFixture* fixture = FindContractFixture(type);
        ASSERT_NE(fixture, nullptr) << "type " << type;
        harness.reset();
        harness = std::make_unique<MiniGameHarness>();
        ASSERT_TRUE(harness->make(type, *fixture)) << "type " << type;
        ASSERT_NE(harness->game(), nullptr) << "type " << type;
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
