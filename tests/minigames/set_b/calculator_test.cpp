// The calculator path (510) on the harness: presses within reach and their values, the target by
// "Enter" or at once, the range of the value, the fail dialog, "Reset", the scripted skip, the empty
// state text and the display.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/FindObject.h"
#include "game/GameWorldQueries.h"
#include "game/minigames/MiniGameFramework.h"
#include "engine/resources/Font.h"
#include "flow/GuiLookup.h"
#include "gui/XDialog.h"
#include "minigames/set_b/Calculator.h"
#include "minigames/set_b/MiniGamesSetB.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "world/WorldObject.h"

namespace {

// The minigame's type number, with which it is both made on the harness and found among the
// contract fixtures.
constexpr int kCalculatorType = 510;
// Frames run before the first press of a fresh game. Tests run them again after a restart, because
// the new start has its gate too.
constexpr int kCalculatorPastGate = 45;
// The four buttons of the row stand 100 px apart and the reach is 110 px, so from a current button
// only its direct neighbours can be pressed: "+" to "*" is 100 px, "+" to "-" is 200 px.
const engVector kCalcPlus{324, 324}, kCalcTimes{424, 324}, kCalcMinus{524, 324}, kCalcEnter{624, 324},
    kCalcReset{324, 474};

// Gives null when the harness holds no game or one of another type. Tests call it again after
// frames that may have closed or replaced the game, rather than keep an old pointer.
CCalculator* Calculator(MiniGameHarness& harness) { return dynamic_cast<CCalculator*>(harness.game()); }

// Returns with the gate already passed, so the caller's first press counts. Null means the game
// could not be made, which callers must check before using the result.
CCalculator* MakeCalculator(MiniGameHarness& harness, const MiniGameFixture& fixture) {
    if (!harness.make(kCalculatorType, fixture)) return nullptr;
    harness.frames(kCalculatorPastGate);
    return Calculator(harness);
}

// The fixture with one text of its behaviour replaced.
MiniGameFixture CalculatorWith(const std::string& from, const std::string& to) {
    // Works on a copy, so the shared fixture stays as it is for the other tests.
    MiniGameFixture f = *FindContractFixture(kCalculatorType);
    std::string& behavior = f.files[f.game.path_behavior];
    const size_t at = behavior.find(from);
    // EXPECT and not ASSERT, since a fatal assertion can only stand in a function returning void.
    // The test then goes on with the unchanged fixture, already marked as failed.
    EXPECT_NE(at, std::string::npos) << from;
    // Replaces the first occurrence only. With npos as the position, replace would throw
    // std::out_of_range, hence the test.
    if (at != std::string::npos) behavior.replace(at, from.size(), to);
    return f;
}

// The name must belong to an object of the game, as the result of the lookup is used at once.
int CalcState(CCalculator& game, const char* name) { return game.FindObjectByName(name)->GetStateIndex(); }

void CalcPress(MiniGameHarness& harness, engVector at) { harness.click(at.x, at.y); }

// Registers the games before each test, so that a test can make type 510 straight away.
class CalculatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetB();
    }
};

TEST_F(CalculatorTest, PressesWithinReachReachTheTargetAndEnterSolves) {
    MiniGameHarness harness;
    CCalculator* game = MakeCalculator(harness, *FindContractFixture(kCalculatorType));
    ASSERT_NE(game, nullptr);
    // Before the first press there is no current button to measure a reach from, so all five are
    // available, however far apart they stand.
    for (const char* name : {"calc_plus", "calc_times", "calc_minus", "calc_enter", "calc_reset"})
        EXPECT_EQ(CalcState(*game, name), CCalculator::kAvailable) << name;
    CalcPress(harness, kCalcPlus);
    EXPECT_EQ(game->value, 5);
    EXPECT_EQ(CalcState(*game, "calc_plus"), CCalculator::kCurrent);
    EXPECT_EQ(CalcState(*game, "calc_times"), CCalculator::kAvailable) << "100 px away, reach 110";
    EXPECT_EQ(CalcState(*game, "calc_minus"), CCalculator::kOutOfReach);
    EXPECT_EQ(CalcState(*game, "calc_enter"), CCalculator::kOutOfReach);
    EXPECT_EQ(CalcState(*game, "calc_reset"), CCalculator::kAvailable) << "\"Reset\" is never out of reach";
    // Out of reach, and the current button again: nothing.
    CalcPress(harness, kCalcMinus);
    // Had they been taken, "-" would have made 5 into 4, and a second "+" would have made it 10.
    CalcPress(harness, kCalcPlus);
    EXPECT_EQ(game->value, 5);
    EXPECT_EQ(CalcState(*game, "calc_plus"), CCalculator::kCurrent);
    CalcPress(harness, kCalcTimes);
    EXPECT_EQ(game->value, 15);
    EXPECT_EQ(CalcState(*game, "calc_plus"), CCalculator::kAvailable);
    EXPECT_EQ(CalcState(*game, "calc_times"), CCalculator::kCurrent);
    // The fixture's values lead to its target of 14 by 0 + 5 = 5, 5 * 3 = 15 and 15 - 1 = 14, each
    // press being on a neighbour of the last.
    CalcPress(harness, kCalcMinus);
    EXPECT_EQ(game->value, 14);
    EXPECT_FALSE(game->solved) << "without \"WinCheckEveryStep\" the target waits for \"Enter\"";
    CalcPress(harness, kCalcEnter);
    EXPECT_TRUE(game->solved);
    EXPECT_EQ(game->phase, CCalculator::kSolved);
    EXPECT_EQ(game->finalObject->GetStateIndex(), 1);
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

TEST_F(CalculatorTest, WinCheckEveryStepSolvesOnThePressReachingTheTargetOnlyWhenExactlyOne) {
    // "0" puts back the fixture's own text, and "yes" and the empty text show that anything but
    // "1" counts as off. The presses are the same each time, so only the setting can change the
    // outcome.
    for (const char* check : {"1", "0", "yes", ""}) {
        SCOPED_TRACE(check);
        MiniGameHarness harness;
        CCalculator* game = MakeCalculator(harness, CalculatorWith("<name>WinCheckEveryStep</name><value>0</value>",
                                                                   std::string("<name>WinCheckEveryStep</name><value>") +
                                                                       check + "</value>"));
        ASSERT_NE(game, nullptr);
        CalcPress(harness, kCalcPlus);
        CalcPress(harness, kCalcTimes);
        EXPECT_FALSE(game->solved) << "15 is not the target";
        CalcPress(harness, kCalcMinus);
        EXPECT_EQ(game->value, 14);
        // The value is 14 in all four runs. Only with "1" does the "-" press itself solve the
        // game, without an "Enter".
        EXPECT_EQ(game->solved, std::string(check) == "1");
    }
}

// The check after a press does not depend on a button under the pointer: with a target of 0, a
// press anywhere, a control of the interface included, finds the value there.
TEST_F(CalculatorTest, WinCheckEveryStepAtATargetOfZeroSolvesOnAnyPress) {
    MiniGameFixture f = CalculatorWith("<name>WinCheckEveryStep</name><value>0</value>",
                                       "<name>WinCheckEveryStep</name><value>1</value>");
    std::string& behavior = f.files[f.game.path_behavior];
    // The first text with the value 14 in the behaviour is the target. The 17 passed to replace
    // below is the length of this search text.
    const size_t target = behavior.find("<value>14</value>");
    ASSERT_NE(target, std::string::npos);
    behavior.replace(target, 17, "<value>0</value>");
    MiniGameHarness harness;
    CCalculator* game = MakeCalculator(harness, f);
    ASSERT_NE(game, nullptr);
    // The value is 0 and equals the target from the start, yet frames alone solve nothing: it
    // takes a press to run the check.
    harness.frames(5);
    EXPECT_FALSE(game->solved) << "no press yet";
    CalcPress(harness, {940, 160});
    EXPECT_TRUE(game->solved);
    EXPECT_EQ(game->phase, CCalculator::kSolved);
}

TEST_F(CalculatorTest, AValueMayReachPlusOrMinusAThousandAndOnePastItFails) {
    // The values written for "+" and "*", the value after pressing both, and whether that value
    // fails.
    struct Case {
        const char* plus;
        const char* times;
        int value;
        bool fails;
    };
    // Both ends of the range are tried from each side: 5 * 200 = 1000 passes and 1 * 1001 = 1001
    // fails. The last case goes past the range on its first press, 0 + 2000, and fails only at the
    // second, though 2000 * 1 changes nothing.
    const Case cases[] = {{"5", "200", 1000, false},
                          {"-5", "200", -1000, false},
                          {"1", "1001", 1001, true},
                          {"-1", "1001", -1001, true},
                          {"2000", "1", 2000, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        MiniGameHarness harness;
        // Only the first two of the five actions are replaced, those of "+" and "*"; the others
        // keep the fixture's values.
        CCalculator* game =
            MakeCalculator(harness, CalculatorWith("<actions3 size=\"5\"><action>5</action><action>3</action>",
                                                   std::string("<actions3 size=\"5\"><action>") + c.plus +
                                                       "</action><action>" + c.times + "</action>"));
        ASSERT_NE(game, nullptr);
        CalcPress(harness, kCalcPlus);
        EXPECT_FALSE(GetGameWorldQueries().ModalDialogOpen()) << "the first press is not range-checked";
        CalcPress(harness, kCalcTimes);
        // The value past the range stays in place while the dialog is open; it goes back to 0 only
        // once the dialog closes.
        EXPECT_EQ(game->value, c.value);
        EXPECT_EQ(GetGameWorldQueries().ModalDialogOpen(), c.fails);
        if (!c.fails) continue;
        // The dialog's close starts again: value 0, every button available.
        auto* dialog = dynamic_cast<CXDialog*>(FindGuiObject("harness_modal"));
        ASSERT_NE(dialog, nullptr);
        dialog->Close(1);
        // The restart follows in the frames after the close, so the values are read only after
        // these.
        harness.frames(3);
        EXPECT_EQ(game->value, 0);
        EXPECT_EQ(game->current, nullptr);
        EXPECT_EQ(CalcState(*game, "calc_times"), CCalculator::kAvailable);
        EXPECT_EQ(CalcState(*game, "calc_enter"), CCalculator::kAvailable);
    }
}

TEST_F(CalculatorTest, AWrongEnterFailsAndResetStartsAgainFromAnywhere) {
    MiniGameHarness harness;
    CCalculator* game = MakeCalculator(harness, *FindContractFixture(kCalculatorType));
    ASSERT_NE(game, nullptr);
    // As a first press "-" works on the starting 0 and gives -1, which the following "Enter"
    // compares with 14.
    CalcPress(harness, kCalcMinus);
    EXPECT_EQ(game->value, -1);
    CalcPress(harness, kCalcEnter);
    EXPECT_FALSE(game->solved);
    ASSERT_TRUE(GetGameWorldQueries().ModalDialogOpen());
    EXPECT_EQ(game->current, game->FindObjectByName("calc_enter")) << "the press is carried out under the dialog";
    dynamic_cast<CXDialog*>(FindGuiObject("harness_modal"))->Close(1);
    harness.frames(3);
    EXPECT_EQ(game->value, 0);

    // "Reset", 300 px from the current button, starts again.
    harness.frames(kCalculatorPastGate);
    // "Enter" as the first press of a fresh game does not bring up the fail dialog, although 0 is
    // not the target: the "-" after it still counts and gives -1.
    CalcPress(harness, kCalcEnter);
    CalcPress(harness, kCalcMinus);
    EXPECT_EQ(game->value, -1);
    CalcPress(harness, kCalcReset);
    harness.frame();
    // Fetched again after the reset and its frame, so that the checks below read the game the
    // harness holds now.
    game = Calculator(harness);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->value, 0);
    EXPECT_EQ(game->current, nullptr);
    EXPECT_EQ(CalcState(*game, "calc_minus"), CCalculator::kAvailable);
    EXPECT_FALSE(GetGameWorldQueries().ModalDialogOpen());
}

TEST_F(CalculatorTest, AWrongEnterWithoutAFailDialogStartsAgainAndIsStillPressed) {
    MiniGameHarness harness;
    // Takes the dialog's name out of the behaviour, which leaves failDialog null, as asserted
    // below.
    CCalculator* game = MakeCalculator(harness, CalculatorWith("<value>harness_modal</value>", "<value></value>"));
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->failDialog, nullptr);
    CalcPress(harness, kCalcMinus);
    ASSERT_EQ(game->value, -1);
    // The order matters here: the game starts over first and the press is carried out after it.
    // The other way round, the restart would clear the current button again and leave it null.
    CalcPress(harness, kCalcEnter);
    EXPECT_FALSE(game->solved);
    EXPECT_FALSE(GetGameWorldQueries().ModalDialogOpen());
    // Started over at 0, with "Enter" the current button and the reach measured from it.
    EXPECT_EQ(game->value, 0);
    EXPECT_EQ(game->current, game->FindObjectByName("calc_enter"));
    EXPECT_EQ(CalcState(*game, "calc_enter"), CCalculator::kCurrent);
    // "-" is 100 px from "Enter" and within the reach of 110, while "+" is 300 px away.
    EXPECT_EQ(CalcState(*game, "calc_minus"), CCalculator::kAvailable);
    EXPECT_EQ(CalcState(*game, "calc_plus"), CCalculator::kOutOfReach);
    // Past the fresh game's gate, "+" is out of reach of "Enter": no first press of a fresh game.
    harness.frames(kCalculatorPastGate);
    // With no current button this press would have been taken and given 5.
    CalcPress(harness, kCalcPlus);
    EXPECT_EQ(game->value, 0);
    CalcPress(harness, kCalcMinus);
    EXPECT_EQ(game->value, -1);
}

// The fixture with its skip script replaced by the points given.
MiniGameFixture CalculatorScript(const std::vector<engVector>& points) {
    // The size attribute is written from the number of points, so the list always agrees with it.
    std::string list = "<points size=\"" + std::to_string(points.size()) + "\">";
    for (const engVector& at : points)
        list += "<point><x>" + std::to_string(at.x) + "</x><y>" + std::to_string(at.y) + "</y></point>";
    MiniGameFixture f = *FindContractFixture(kCalculatorType);
    std::string& behavior = f.files[f.game.path_behavior];
    // The fixture's own script has four points. The whole list is cut out, from this opening tag
    // to the end of the closing one, whose length is the 9 added below.
    const size_t from = behavior.find("<points size=\"4\">");
    EXPECT_NE(from, std::string::npos);
    if (from != std::string::npos) behavior.replace(from, behavior.find("</points>", from) + 9 - from, list + "</points>");
    return f;
}

TEST_F(CalculatorTest, SkipPressesTheScriptAndMovesOnPastDeadPoints) {
    const engVector dead{700, 580};  // no button there
    struct Case {
        const char* name;
        std::vector<engVector> points;  // none: the fixture's script
    };
    // The second script runs as "+" 5, nothing, nothing, "*" 15, "-" 14, "Enter". If a point
    // without effect held the script up, it would never reach the target.
    const Case cases[] = {
        {"the fixture's script", {}},
        // "-" lies out of reach of "+": both it and the dead point are passed over.
        {"a dead point and one out of reach", {kCalcPlus, dead, kCalcMinus, kCalcTimes, kCalcMinus, kCalcEnter}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MiniGameHarness harness;
        CCalculator* game = MakeCalculator(
            harness, c.points.empty() ? *FindContractFixture(kCalculatorType) : CalculatorScript(c.points));
        ASSERT_NE(game, nullptr);
        // A press before the skip, so that the script starts on a game already under way and must
        // still end at 14.
        CalcPress(harness, kCalcTimes);
        EXPECT_GE(harness.skip(), 0);
        game = Calculator(harness);
        if (!game) continue;  // closed already
        EXPECT_TRUE(game->solved);
        EXPECT_EQ(game->value, 14) << "solved by its \"Enter\"";
        // The final object goes to its next state once for a solved game; a skip that moved it on
        // as well as the "Enter" would show here.
        EXPECT_EQ(game->finalObject->GetStateIndex(), 1) << "moved on once";
        EXPECT_FALSE(GetGameWorldQueries().ModalDialogOpen());
    }
}

// The skip presses its points like the player: not while the pointer stands over a control of the
// interface (the harness's right-hand menu), as it does on the skip button just clicked.
TEST_F(CalculatorTest, TheSkipWaitsWhileThePointerStandsOverTheInterface) {
    const engVector menu{940, 160};
    MiniGameHarness harness;
    CCalculator* game = MakeCalculator(harness, *FindContractFixture(kCalculatorType));
    ASSERT_NE(game, nullptr);
    // The pointer is moved before the skip is asked for, so that no point of the script can be
    // pressed first.
    harness.move(menu.x, menu.y);
    ASSERT_TRUE(game->IsPointOverInterface(menu, false));
    // False says that the skip is not done at once: the script is pressed over the frames that
    // follow.
    EXPECT_FALSE(game->Skip());
    // Long enough for the script to have run, had it not been waiting; skipStep still at 0 shows
    // that not one point was used up.
    harness.frames(kCalculatorPastGate + 120);
    game = Calculator(harness);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->skipStep, 0);
    EXPECT_EQ(game->value, 0);
    EXPECT_FALSE(game->solved);
    // Moved into the game, the pointer lets the script go on to its "Enter".
    harness.move(700, 580);
    // Stops at the frame that solves the game, before it closes, so that its value can still be
    // read. The limit keeps a script that never finishes from hanging the test.
    for (int frame = 0; frame < 120 && !game->solved; ++frame) {
        harness.frame();
        game = Calculator(harness);
        ASSERT_NE(game, nullptr) << "closed before it was solved";
    }
    EXPECT_TRUE(game->solved);
    EXPECT_EQ(game->value, 14) << "solved by its \"Enter\"";
}

TEST_F(CalculatorTest, TheSkipsOwnResetOrFailEndsItAndTheGameGoesOnForThePlayer) {
    struct Case {
        const char* name;
        std::vector<engVector> points;
        bool dialog;  // the fail dialog shows
    };
    // Each script goes on with the four presses that would solve the game, so if the skip did not
    // end at the reset or the failed "Enter", solved would be true below.
    const Case cases[] = {
        {"a reset", {kCalcPlus, kCalcReset, kCalcPlus, kCalcTimes, kCalcMinus, kCalcEnter}, false},
        {"a failing enter", {kCalcMinus, kCalcEnter, kCalcPlus, kCalcTimes, kCalcMinus, kCalcEnter}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MiniGameHarness harness;
        CCalculator* game = MakeCalculator(harness, CalculatorScript(c.points));
        ASSERT_NE(game, nullptr);
        EXPECT_FALSE(game->Skip());
        harness.frames(kCalculatorPastGate + 20);
        game = Calculator(harness);
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->skipping, c.dialog) << "a reset ends the skip; the dialog holds it until it closes";
        EXPECT_FALSE(game->solved);
        EXPECT_EQ(GetGameWorldQueries().ModalDialogOpen(), c.dialog);
        if (c.dialog) {
            dynamic_cast<CXDialog*>(FindGuiObject("harness_modal"))->Close(1);
            // The close restarts the game within these frames, and that restart ends the skip.
            harness.frames(3);
            EXPECT_FALSE(game->skipping);
        }
        EXPECT_EQ(game->value, 0);
        // The player plays the game from its start.
        harness.frames(kCalculatorPastGate);
        // The same four presses, now made by the player, give 5, 15, 14 and the solving "Enter",
        // so nothing of the ended skip is left to disturb them.
        for (const engVector& at : {kCalcPlus, kCalcTimes, kCalcMinus, kCalcEnter}) CalcPress(harness, at);
        EXPECT_TRUE(game->solved);
    }
}

TEST_F(CalculatorTest, StateTextIsTheEmptyOneAndARestoreStartsAtZero) {
    MiniGameHarness harness;
    CCalculator* game = MakeCalculator(harness, *FindContractFixture(kCalculatorType));
    ASSERT_NE(game, nullptr);
    CalcPress(harness, kCalcPlus);
    // Saved after a "+", yet the text is the empty one: the value and the current button are not
    // kept, which is why the restored game starts at 0.
    const MiniGameTexts saved = harness.save();
    EXPECT_EQ(RawStateText(saved.texts[2]), kEmptyPointsText);
    ASSERT_NE(harness.restore(saved), nullptr);
    harness.frames(2);
    EXPECT_EQ(RawStateText(harness.save().texts[2]), kEmptyPointsText);
    // The restore puts a game in place again, so the earlier pointer must not be used after it.
    game = Calculator(harness);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->value, 0);
    EXPECT_EQ(CalcState(*game, "calc_plus"), CCalculator::kAvailable);
}

TEST_F(CalculatorTest, TheDisplayWritesTheValueMovedLeftPerExtraCharacter) {
    MiniGameHarness harness;
    CCalculator* game = MakeCalculator(harness, *FindContractFixture(kCalculatorType));
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->displayFont, nullptr);
    // The cases build on each other in one game, so their order counts. A press at x 0 stands for
    // no press.
    struct Case {
        engVector press;
        const char* text;
        float left;  // (620, 200) moved 8 px left per extra character
    };
    // The last "Enter" fails with -1, and the display keeps that value while the dialog is open.
    const Case cases[] = {{{0, 0}, "0", 620}, {kCalcMinus, "-1", 612}, {kCalcEnter, "-1", 612}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        if (c.press.x > 0) CalcPress(harness, c.press);
        harness.frame();
        EXPECT_EQ(game->DisplayText(), c.text);
        const std::vector<RecordedDraw>& draws = harness.lastFrameDraws();
        // Each character is 8 px wide. "0" covers 620 to 628 and "-1" covers 612 to 628: the right
        // edge stays where it is and longer values grow to the left.
        const float width = 8.0f * static_cast<float>(std::string(c.text).size());
        EXPECT_TRUE(DrawnQuadAt(draws, c.left, 200, c.left + 8, 208)) << "the first character";
        EXPECT_TRUE(DrawnQuadAt(draws, c.left + width - 8, 200, c.left + width, 208)) << "the last character";
        EXPECT_EQ(game->displayFont->GetScale(), 1.0f);
    }
}

// "Display" "value3" 2: the digit is drawn twice the font's size; the font, which every other text
// of that name shares (a shop's prices, another game's display), is left at its own scale.
TEST_F(CalculatorTest, TheDisplaysScaleIsItsOwnAndTheSharedFontKeepsItsScale) {
    MiniGameHarness harness;
    CCalculator* game =
        MakeCalculator(harness, CalculatorWith("<value2>fnt_calc</value2>", "<value2>fnt_calc</value2><value3>2</value3>"));
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->displayFont, nullptr);
    harness.frame();
    EXPECT_EQ(game->DisplayText(), "0");
    // At scale 2 the 8 px character becomes 16 px each way, from (620, 200) to (636, 216), with
    // its top left corner where it is at scale 1.
    EXPECT_TRUE(DrawnQuadAt(harness.lastFrameDraws(), 620, 200, 636, 216)) << "the digit at scale 2";
    // Read after a frame was drawn, so a scale set on the font for the drawing and not put back
    // would show as 2.
    EXPECT_EQ(game->displayFont->GetScale(), 1.0f) << "the font's other users draw it at its own size";
}

}  // namespace
