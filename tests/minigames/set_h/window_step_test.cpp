// What the updates of the set H games read so far (and of the games of this set that live with the
// bases: the sliding tiles, 162, and the memory game of card pairs, 172) leave to the control
// centre: none of them runs the field's mini-window step, which would show the skip button again
// in every frame.
#include <gtest/gtest.h>

#include "game/minigames/TemplateMiniGame.h"
#include "minigames/bases/MiniGameBases.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/WindowStepCheck.h"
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
    for (const int type : {155, 156, 158, 159, 160, 161, 162, 163, 164, 165, 168, 171, 172, 173, 174, 175, 176, 177,
                           178, 179, 180, 181, 182, 183, 184, 185, 186, 187, 188, 189, 190, 191, 192, 193, 194, 195,
                           196}) {
        const MiniGameFixture* fixture = FindContractFixture(type);
        ASSERT_NE(fixture, nullptr) << "type " << type;
        ASSERT_NE(MakeOfType(type, *fixture), nullptr) << "type " << type;
        ExpectASkipButtonHiddenToStayHidden(*harness, type);
    }
}

}  // namespace
