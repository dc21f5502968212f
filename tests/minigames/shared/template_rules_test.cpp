// The rules the template games of the sets keep through their base: the input gate to the
// millisecond, the stop under a modal dialog, the hint button, data numbers and entries, speeds of
// no use, the bounded settle of a save and dialogs found once.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "flow/FlowGlobals.h"
#include "flow/GuiLookup.h"
#include "flow/HintButton.h"
#include "game/minigames/EmptyState.h"
#include "gui/XDialog.h"
#include "tests/minigames/shared/TemplateProbe.h"

namespace {

using template_probe::CountLines;
using template_probe::DescriptionOf;
using template_probe::TemplateProbeGame;
using template_probe::SpriteOf;
using TemplateRulesTest = template_probe::TemplateProbeTest;

TEST_F(TemplateRulesTest, TheGateOpensAtItsMillisecondAndAModalDialogStopsTheStep) {
    MiniGameHarness harness;
    TemplateProbeGame* game = Make(harness, DescriptionOf({SpriteOf(1, 1, {0, 0})}));
    ASSERT_NE(game, nullptr);
    for (const uint32_t gate : {700u, 300u}) {
        SCOPED_TRACE(gate);
        game->gateMs = gate;
        game->StampGate();
        harness.frame((gate - 1) / 1000.0f);
        EXPECT_FALSE(game->InputGateOpen(gate));
        const int closed = game->steps;
        harness.frame(0.002f);
        EXPECT_TRUE(game->InputGateOpen(gate));
        EXPECT_GT(game->steps, closed);
    }
    // No step at all while the gate is closed.
    game->gateMs = 700;
    game->StampGate();
    const int before = game->steps;
    harness.frames(30);
    EXPECT_EQ(game->steps, before);

    // Open gate, open dialog: no step; the dialog shut, steps again.
    harness.frame(1.0f);
    harness.showModal();
    harness.frames(2);
    const int underDialog = game->steps;
    harness.frames(5);
    EXPECT_EQ(game->steps, underDialog);
    EXPECT_TRUE(game->ModalDialogStops());
    harness.closeModal();
    harness.frames(5);
    EXPECT_GT(game->steps, underDialog);
}

TEST_F(TemplateRulesTest, TheHintButtonShowsFourUntilSolvedThenZeroAndZeroWhenTheGameGoes) {
    MiniGameHarness harness;
    TemplateProbeGame* game = Make(harness, DescriptionOf({SpriteOf(1, 1, {0, 0})}));
    ASSERT_NE(game, nullptr);
    ASSERT_NE(GetHintButton(), nullptr);
    struct ChargeKept {
        float was = g_fHintCharge;
        ~ChargeKept() { g_fHintCharge = was; }
    } kept;
    g_fHintCharge = 1.0e6f;  // the hint charged: a state of 0 shows as 0
    harness.frame();
    EXPECT_EQ(GetHintButtonState(), 4);
    game->SetComplete(true);
    game->StepHintButton();
    EXPECT_EQ(GetHintButtonState(), 0);
    game->SetComplete(false);
    game->StepHintButton();
    ASSERT_EQ(GetHintButtonState(), 4);
    // A game that drove the button sets it to 0 at its end.
    {
        TemplateProbeGame driver;
        driver.StepHintButton();
    }
    EXPECT_EQ(GetHintButtonState(), 0);
}

TEST(TemplateRules, NumbersOfTheDataAreFiniteAndWithinTenMillion) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* text;
        float fallback;
        float expected;
    } cases[] = {
        {"12.5", 7, 12.5f}, {"-10000000", 7, -1.0e7f}, {"10000001", 7, 7}, {"1e300", 7, 7},
        {"nan", 7, 7},      {"-inf", 7, 7},            {"", 7, 0},         {"abc", 7, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(SetTemplateGame::NumberOf(c.text, c.fallback), c.expected) << c.text;
    EXPECT_EQ(SetTemplateGame::Finite(nan, 3), 3);
    EXPECT_EQ(SetTemplateGame::Finite(inf, 3), 3);
    EXPECT_EQ(SetTemplateGame::Finite(1.0e7f, 3), 1.0e7f);
    EXPECT_EQ(SetTemplateGame::Finite(-2.0e7f, 3), 3);

    // Speeds: below 0 or no number is none; a speed times the frame's dt is none for no dt.
    EXPECT_EQ(SetTemplateGame::SpeedOf(-1), 0);
    EXPECT_EQ(SetTemplateGame::SpeedOf(nan), 0);
    EXPECT_EQ(SetTemplateGame::SpeedOf(inf), 0);
    EXPECT_EQ(SetTemplateGame::SpeedOf(2.5f), 2.5f);
    EXPECT_FLOAT_EQ(SetTemplateGame::TimesFrame(120, 0.25f), 30);
    EXPECT_EQ(SetTemplateGame::TimesFrame(-120, 0.25f), 0);
    EXPECT_EQ(SetTemplateGame::TimesFrame(120, -0.25f), 0);
    EXPECT_EQ(SetTemplateGame::TimesFrame(120, nan), 0);

    // Entries the data lacks, and counts held to their bounds.
    EXPECT_EQ(SetTemplateGame::TextAt({"a"}, 1), "");
    EXPECT_EQ(SetTemplateGame::TextAt({"a"}, -1), "");
    EXPECT_EQ(SetTemplateGame::PointAt({{1, 2}}, 0), (engVector{1, 2}));
    EXPECT_EQ(SetTemplateGame::PointAt({{1, 2}}, 1), (engVector{0, 0}));
    EXPECT_EQ(SetTemplateGame::IntAt({4}, 1), 0);
    EXPECT_EQ(SetTemplateGame::FloatAt({4.0f}, -1), 0);
    EXPECT_EQ(SetTemplateGame::CountOf(65, SetTemplateGame::kMostGridSide), 64);
    EXPECT_EQ(SetTemplateGame::CountOf(-3, 4096), 0);
}

TEST_F(TemplateRulesTest, AGlideWithoutSpeedEndsOnItsTargetInOneFrameWithOneLogLine) {
    MiniGameHarness harness;
    TemplateProbeGame* game = Make(harness, DescriptionOf({SpriteOf(1, 1, {0, 0})}));
    ASSERT_NE(game, nullptr);
    for (const float speed : {0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN()}) {
        float value = 0;
        EXPECT_TRUE(game->GlideTowards(value, 40, speed, 1.0f / 60, "the lid"));
        EXPECT_EQ(value, 40);
        engVector point{0, 0};
        EXPECT_TRUE(game->GlideTowards(point, {30, 40}, speed, 1.0f / 60, "the lid"));
        EXPECT_EQ(point, (engVector{30, 40}));
    }
    EXPECT_EQ(CountLines(harness.log(), "no speed for the lid"), 1);

    // With a speed: a step of speed x dt, landing exactly on the target at the last one.
    float value = 0;
    EXPECT_FALSE(game->GlideTowards(value, 25, 600, 1.0f / 60, "the arm"));
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_FALSE(game->GlideTowards(value, 25, 600, 1.0f / 60, "the arm"));
    EXPECT_TRUE(game->GlideTowards(value, 25, 600, 1.0f / 60, "the arm"));
    EXPECT_EQ(value, 25);
    engVector point{0, 0};
    EXPECT_FALSE(game->GlideTowards(point, {30, 40}, 30, 1.0f, "the arm"));
    EXPECT_NEAR(point.x, 18, 1e-3);
    EXPECT_NEAR(point.y, 24, 1e-3);
    EXPECT_EQ(CountLines(harness.log(), "the arm"), 0);
}

TEST_F(TemplateRulesTest, ASpeedHandedOnTimesDtTakesTheFrameTimeTwiceAndLandsOnlyWithoutASpeed) {
    MiniGameHarness harness;
    TemplateProbeGame* game = Make(harness, DescriptionOf({SpriteOf(1, 1, {0, 0})}));
    ASSERT_NE(game, nullptr);
    // A speed of 1 over half a second: 333 x 0.5 x 0.5 units, where the plain step goes 333 x 0.5.
    engVector twice{0, 0}, once{0, 0};
    EXPECT_FALSE(game->MoveTowardsOrLand(twice, {1000, 0}, 1, 0.5f, "the tray", true));
    EXPECT_FALSE(game->MoveTowardsOrLand(once, {1000, 0}, 1, 0.5f, "the tray"));
    EXPECT_NEAR(twice.x, 333 * 0.25f, 0.5f);
    EXPECT_NEAR(once.x, 333 * 0.5f, 0.5f);
    float level = 0;
    EXPECT_FALSE(game->ApproachValueOrLand(level, 100, 40, 0.5f, "the level", true));
    EXPECT_FLOAT_EQ(level, 10);
    // A frame of no time moves nothing and lands nothing; only a speed of none lands.
    engVector still{0, 0};
    EXPECT_FALSE(game->MoveTowardsOrLand(still, {1000, 0}, 1, 0.0f, "the tray", true));
    EXPECT_EQ(still, (engVector{0, 0}));
    EXPECT_FALSE(game->ApproachValueOrLand(level, 100, 40, 0.0f, "the level", true));
    EXPECT_FLOAT_EQ(level, 10);
    EXPECT_TRUE(game->MoveTowardsOrLand(still, {1000, 0}, 0, 0.5f, "the tray", true));
    EXPECT_EQ(still, (engVector{1000, 0}));
    EXPECT_EQ(CountLines(harness.log(), "the level"), 0);
}

TEST_F(TemplateRulesTest, ASettleEndsUnderAnOpenDialogAndWithinSixThousandSteps) {
    MiniGameHarness harness;
    TemplateProbeGame* game = Make(harness, DescriptionOf({SpriteOf(1, 1, {0, 0})}));
    ASSERT_NE(game, nullptr);
    game->StampGate();  // the gate closed as well
    harness.showModal();
    harness.frames(2);
    ASSERT_FALSE(game->InputAllowed());

    // A move the game's step makes only while input is allowed: the settle lets it through.
    int calls = 0, moves = 0;
    EXPECT_TRUE(game->SettleForSave([&](float dt) {
        ++calls;
        EXPECT_EQ(dt, 0.01f);
        if (!game->InputAllowed()) return true;
        return ++moves < 10;
    }));
    EXPECT_EQ(moves, 10);
    EXPECT_EQ(calls, 10);
    EXPECT_FALSE(game->InputAllowed());  // the stop is back after the settle

    // A move that never ends: 6000 steps, then one log line and what stands is kept.
    calls = 0;
    EXPECT_FALSE(game->SettleForSave([&](float) {
        ++calls;
        return true;
    }));
    EXPECT_EQ(calls, SetTemplateGame::kMostSettleSteps);
    EXPECT_EQ(CountLines(harness.log(), "did not end within 6000 steps"), 1);
}

TEST_F(TemplateRulesTest, FaultsAreLoggedOnceAndASkipThatCannotPlayOutCompletesTheGame) {
    MiniGameHarness harness;
    TemplateProbeGame* game = Make(harness, DescriptionOf({SpriteOf(1, 1, {0, 0})}));
    ASSERT_NE(game, nullptr);
    game->NoteBadData("sprite 4 has no picture");
    game->NoteBadData("sprite 4 has no picture");
    game->NoteBadData("sprite 5 has no picture");
    const std::vector<std::string> log = harness.log();
    EXPECT_EQ(CountLines(log, "sprite 4 has no picture"), 1);
    EXPECT_EQ(CountLines(log, "sprite 5 has no picture"), 1);
    EXPECT_EQ(CountLines(log, template_fixture::kDescribedPath), 2);

    EXPECT_FALSE(game->GetIsComplete());
    game->SolveForMissingData("no solution to show");
    EXPECT_TRUE(game->GetIsComplete());
    EXPECT_EQ(CountLines(harness.log(), "no solution to show"), 1);

    // No state of its own: no state text, and a restore that changes nothing.
    EXPECT_EQ(game->SaveState(), std::nullopt);
    EXPECT_FALSE(game->LoadState(SaveEmptyState().c_str()));
    EXPECT_FALSE(game->LoadState("garbage"));
}

void TemplateProbeDialogClosed(uintptr_t, uintptr_t data) { ++reinterpret_cast<TemplateProbeGame*>(data)->resets; }

TEST_F(TemplateRulesTest, ADialogIsFoundOnceByNameAndItsCloseReachesTheGame) {
    MiniGameHarness harness;
    TemplateProbeGame* game = Make(harness, DescriptionOf({SpriteOf(1, 1, {0, 0})}));
    ASSERT_NE(game, nullptr);
    CBaseGui* held = nullptr;
    EXPECT_EQ(game->FindDialogOnce(held, "no_such_dialog", TemplateProbeDialogClosed), nullptr);
    EXPECT_EQ(game->FindDialogOnce(held, "no_such_dialog", TemplateProbeDialogClosed), nullptr);
    EXPECT_EQ(CountLines(harness.log(), "no dialog \"no_such_dialog\""), 1);
    EXPECT_EQ(game->FindDialogOnce(held, "", TemplateProbeDialogClosed), nullptr);

    CBaseGui* modal = game->FindDialogOnce(held, "harness_modal", TemplateProbeDialogClosed);
    ASSERT_NE(modal, nullptr);
    EXPECT_EQ(modal, FindGuiObject("harness_modal"));
    // Held: no second look-up, no second listener.
    EXPECT_EQ(game->FindDialogOnce(held, "harness_modal", TemplateProbeDialogClosed), modal);
    // Shown where it was found; without a dialog the game resets instead.
    const int resets = game->resets;
    game->ShowFoundDialogOrReset(modal);
    harness.frames(2);
    EXPECT_TRUE(modal->IsVisible());
    EXPECT_EQ(game->resets, resets);
    dynamic_cast<CXDialog*>(modal)->Close(1);
    harness.frames(20);
    EXPECT_EQ(game->resets, resets + 1);  // the close's listener
    game->ShowFoundDialogOrReset(nullptr);
    EXPECT_EQ(game->resets, resets + 2);
}

}  // namespace
