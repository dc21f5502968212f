// The set's base closes a game's window at once when the game asks (the games that close themselves
// do so in every frame of their completed phase): with a win shown for two seconds, a stand-in that
// asks closes its window long before one that only completes.
#include <string>

#include "flow/GameFactory.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/set_f/MoveOnInstruction.h"
#include "minigames/set_f/SetFGame.h"
#include "tests/minigames/set_f/SetFTestSupport.h"

namespace {

constexpr int kCloseAtOnceType = 260;

// Completes on a click; with `closes`, asks for the close in every frame after.
template <bool closes>
struct CloseAtOnceStandIn : SetFGame {
    void Update(float dt) override {
        CFieldMiniGame::Update(dt);
        if (InputAllowed() && ClickedNow()) m_nPhase = kPhaseSolved;
        if (m_nPhase != kPhaseSolved) return;
        completeFlag = true;
        if (closes) CloseAtOnce();
    }
    void Render() override {}
};

class CloseAtOnceTest : public SetFTest<SetFGame> {
protected:
    void TearDown() override { RegisterGameClassOf<CMoveOnInstruction>(ClassName()); }
    static std::string ClassName() { return FindGameTypeRow(kCloseAtOnceType)->className; }
    // Frames from the completing click until the window has closed (-1: not within ten seconds).
    template <bool closes>
    int FramesToClose() {
        RegisterGameClassOf<CloseAtOnceStandIn<closes>>(ClassName());
        MiniGameFixture fixture = set_f_fixture::Fixture(kCloseAtOnceType, set_f_fixture::DisplayDescription());
        fixture.game.time_win = 2.0f;
        harness.reset();
        harness = std::make_unique<MiniGameHarness>();
        if (!harness->make(kCloseAtOnceType, fixture)) return -2;
        harness->frames(50);
        const engVector at = set_f_fixture::OnScreen({0, 0});
        harness->click(at.x, at.y);
        return FramesUntilClosed(*harness, 600);
    }
};

TEST_F(CloseAtOnceTest, AGameThatAsksClosesItsWindowBeforeItsWinIsShown) {
    const int shown = FramesToClose<false>();
    const int asked = FramesToClose<true>();
    EXPECT_GE(shown, 100) << "the win of two seconds is shown first";
    EXPECT_GE(asked, 0);
    EXPECT_LT(asked, 30) << "closed at once";
}

}  // namespace
