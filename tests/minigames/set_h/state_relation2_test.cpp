// The linked state-cycling puzzle (154) on the harness: the wrap of states both ways, "max_count"
// holding at its state with its sounds, a step button stepping back, the display slots of entered
// values, a staged game advancing at its set-up, the played-out skip, a step movie that cannot be
// made, the effect of the sprite 777, the highlight of each group right, the back-step movie made
// anew, the count of values kept by a reset, the images and the target loop a reset builds again,
// the golden text, restore, reset and the finished image drawn over a "render_up" sprite.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "engine/gfx/RecordingDevice.h"
#include "minigames/set_h/StateRelation2.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetHStateFixtures.h"
#include "tests/minigames/harness/fixtures/TemplateGameFixtures.h"
#include "tests/minigames/set_h/SetHGameTest.h"
#include "tests/support/FakeMedia.h"

namespace {

constexpr int kStateRelation2Type = 154;
using state_relation2_fixture::Lamp;

// Digit keys 5, 3, 7 and 9 at (0, 120), (50, 120), ... and three display slots at (0, 200), (50,
// 200) and (100, 200), after the sprites there are.
void AddDigitKeysAndSlots(TWordsDesc& description) {
    int x = 0;
    for (const int value : {5, 3, 7, 9}) {
        // The ids become 75, 73, 77 and 79, and brush carries the digit of the key. Pushed after
        // the two lamps of the base description, the keys take the indexes 2 to 5 and the slots 6
        // to 8; the tests click by these indexes, so the order of the pushes matters.
        TSpriteStates key = Lamp(70 + value, CStateRelation2::kDigitKeyMutex, {static_cast<float>(x), 120}, 1, 0);
        key.brush = value;
        description.Sprites_Desc_States.push_back(key);
        x += 50;
    }
    for (int i = 0; i < 3; ++i)
        description.Sprites_Desc_States.push_back(
            Lamp(CStateRelation2::kFirstSlotId + i, CStateRelation2::kDisplaySlotMutex, {50.0f * i, 200}, 0, 0));
}

// The base description gives two lamps, Sprite(0) and Sprite(1), both starting in state 1 with
// state 2 as target. The link runs one way: a click on the first steps both and so solves the
// game, a click on the second steps it alone. Tests that need the game to stay open rely on this
// or add another lamp that is still wrong.
class StateRelation2Test : public SetHGameTest<CStateRelation2, kStateRelation2Type> {
protected:
    CStateRelation2* Make(const TWordsDesc& description = state_relation2_fixture::Description(), int frames = 40) {
        return MakeGame(state_relation2_fixture::Fixture(description), frames);
    }
    // Takes the index in Sprites_Desc_States, not the id: a sprite pushed after the two lamps is
    // 2. The two frames after the click let the step run before the test looks at the states.
    void ClickSprite(size_t i) {
        const engVector at = state_relation2_fixture::OnScreen(Sprite(i));
        harness->click(at.x, at.y);
        harness->frames(2);
    }
    // The game with the particle of the name known; the harness's particle service (null when the
    // game is not made).
    FakeParticles* MakeWithEmitter(const TWordsDesc& description, const char* particle) {
        // The particle name has to be in the fixture before the game is made, since the effects
        // are started from it. The service returned stays with the media services; the caller only
        // looks into it.
        MiniGameFixture fixture = state_relation2_fixture::Fixture(description);
        fixture.emitters = {particle};
        if (!MakeGame(fixture, 40)) return nullptr;
        return dynamic_cast<FakeParticles*>(GetMediaServices().particles);
    }
    // The values come in the order of the description, which is the slots from left to right. A
    // slot without an entered value reads 1, so three empty slots give 1, 1, 1.
    std::vector<int> StateRelation2Slots() {
        std::vector<int> values;
        for (const TSpriteStates& sprite : game->words.Sprites_Desc_States)
            if (sprite.mutex == CStateRelation2::kDisplaySlotMutex) values.push_back(sprite.brush);
        return values;
    }
};

TEST_F(StateRelation2Test, OneClickStepsTheLampAndItsLinkedLampAndSolves) {
    ASSERT_TRUE(Make());
    EXPECT_EQ(game->m_nState, CStateRelation2::kWaiting);
    ClickSprite(0);
    EXPECT_EQ(Sprite(0).paint, 2);
    EXPECT_EQ(Sprite(1).paint, 2) << "the linked lamp steps with it";
    EXPECT_EQ(CountSound(*harness, "sr2_click"), 1);
    EXPECT_EQ(CountSound(*harness, "sr2_right"), 1);
    EXPECT_EQ(CountSound(*harness, "sr2_win"), 1);
    EXPECT_TRUE(Completed());
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(StateRelation2Test, StatesWrapBothWaysWithoutACapAndHoldAtTheCap) {
    ASSERT_TRUE(Make());
    TSpriteStates& lamp = Sprite(1);
    // The word "class" is needed because the fixture's Sprite(i) hides the type of the same name
    // here. The list is held by reference, so the checks below see what each step writes into it.
    const std::vector<class Sprite*>& images = lamp.m_vImages[TSpriteStates::kStatesList];
    ASSERT_EQ(images.size(), 13u) << "an empty shown place before the twelve images";
    lamp.paint = 3;
    game->StepSpriteState(&lamp, 1);
    EXPECT_EQ(lamp.paint, 1) << "forwards from the last state";
    // The first image of state s lies at 3 * s + 1: 4 for state 1, 7 for state 2, 10 for state 3.
    // Index 1 is the place of state 0 and also the one shown, so a step copies the new state's
    // image over it.
    EXPECT_EQ(images[1], images[4]);
    game->StepSpriteState(&lamp, -1);
    EXPECT_EQ(lamp.paint, 3) << "backwards from state 1: (13 - 2) / 3";
    EXPECT_EQ(images[1], images[10]);

    TWordsDesc capped = state_relation2_fixture::Description();
    capped.max_count = 3;
    // The first lamp starts at the cap and has another target, so it is wrong both before and
    // after the click. The linked lamp reaching its own target 2 therefore does not finish the
    // game.
    capped.Sprites_Desc_States[0].first_state = 3;
    capped.Sprites_Desc_States[0].need_state = 1;
    ASSERT_TRUE(Make(capped));
    ClickSprite(0);
    EXPECT_EQ(Sprite(0).paint, 3) << "no step forwards from \"max_count\"";
    EXPECT_EQ(Sprite(1).paint, 2) << "but its linked lamp steps";
    EXPECT_EQ(CountSound(*harness, "sr2_click"), 1);
    // The sum takes either sound for the linked lamp's step, but exactly one of them in all.
    EXPECT_EQ(CountSound(*harness, "sr2_step") + CountSound(*harness, "sr2_right"), 1);
    // The click has left this lamp in state 2, so it is put back to 1 by hand. Without a cap the
    // same step would wrap to 3, as above.
    Sprite(1).paint = 1;
    game->StepSpriteState(&Sprite(1), -1);
    EXPECT_EQ(Sprite(1).paint, 1) << "no step below 1";
}

TEST_F(StateRelation2Test, AStepButtonWithNeedAngle1StepsItsTargetBack) {
    TWordsDesc description = state_relation2_fixture::Description();
    TSpriteStates button = Lamp(5, CStateRelation2::kStepButtonMutex, {200, 40}, 1, 0);
    // This names lamp 2, which is Sprite(1) because the indexes count from 0. That lamp starts in
    // state 3 below, so the direction shows: a step back gives 2, while a step forwards would wrap
    // to 1.
    button.sequence = 2;
    button.need_angle = 1;
    description.Sprites_Desc_States[1].first_state = 3;
    description.Sprites_Desc_States.push_back(button);
    ASSERT_TRUE(Make(description));
    ClickSprite(2);
    EXPECT_EQ(Sprite(1).paint, 2) << "lamp 2 from 3 back to 2";
    EXPECT_EQ(Sprite(0).paint, 1);
    EXPECT_EQ(Sprite(2).paint, 0) << "the button itself is never stepped";
}

TEST_F(StateRelation2Test, DigitKeysFillTheDisplaySlotsSortedAndASlotRemovesItsValue) {
    TWordsDesc description = state_relation2_fixture::Description();
    // Both lamps get their starting state as target and are right from the beginning, which leaves
    // the entered values alone to decide whether the game is solved.
    description.Sprites_Desc_States[0].need_state = 1;
    description.Sprites_Desc_States[1].need_state = 1;
    AddDigitKeysAndSlots(description);
    // The targets are compared with the slots as they are shown, highest value first. The final 1
    // stands for an empty slot, so the solution is 7 and 3 with nothing in the third place.
    description.final_cells = {{7, 0}, {3, 0}, {1, 0}};
    ASSERT_TRUE(Make(description));
    EXPECT_EQ(StateRelation2Slots(), (std::vector<int>{1, 1, 1}));
    // The indexes 2, 3 and 4 enter 5, 3 and 7, which the slots show sorted as 7, 5, 3. Index 7 is
    // then the middle slot: its 5 goes and the 3 moves up.
    for (const size_t key : {2u, 3u, 4u}) ClickSprite(key);
    EXPECT_EQ(StateRelation2Slots(), (std::vector<int>{7, 5, 3}));
    EXPECT_FALSE(Completed());
    ClickSprite(7);
    EXPECT_EQ(StateRelation2Slots(), (std::vector<int>{7, 3, 1})) << "the slot 1001 removes the value 5";
    EXPECT_TRUE(game->CheckSolved()) << "the entered values now equal \"final_cells\"";
    ASSERT_TRUE(Make(description));
    for (const size_t key : {2u, 3u, 4u, 5u}) ClickSprite(key);
    EXPECT_EQ(StateRelation2Slots(), (std::vector<int>{9, 1, 1})) << "a fourth value starts over";
}

TEST_F(StateRelation2Test, AStagedGameOnItsFirstTargetsAdvancesAtItsSetUp) {
    TWordsDesc staged = state_relation2_fixture::Description();
    // The number of stages. Each vector_int below holds a lamp's targets by stage: the first lamp
    // wants 1 and then 2, the second wants 1 and has nothing to meet afterwards. The game
    // completes when m_iStage reaches this number.
    staged.gun_default_strings = 2;
    staged.user_sound1 = "sr2_stage";
    staged.Sprites_Desc_States[0].vector_int = {1, 2};
    staged.Sprites_Desc_States[1].vector_int = {1};
    ASSERT_TRUE(Make(staged));
    EXPECT_EQ(game->m_iStage, 1) << "the starting states are the first targets";
    EXPECT_GE(CountSound(*harness, "sr2_stage"), 1);
    EXPECT_FALSE(Completed());
    ClickSprite(0);
    EXPECT_EQ(game->m_iStage, 2) << "lamp 2 has no target for stage 1";
    EXPECT_TRUE(Completed());

    staged.gun_default_strings = 1;
    ASSERT_TRUE(Make(staged));
    EXPECT_TRUE(Completed()) << "one stage: solved at the start";
}

TEST_F(StateRelation2Test, TheSkipSetsOneWrongSpritePerPauseThenSolves) {
    TWordsDesc description = state_relation2_fixture::Description();
    description.show_skip = true;
    // At 60 frames a second the pause is 12 frames. The first lamp is set in the first frame, 10
    // more frames are still inside the pause and 4 more pass it. The skip sets a sprite without
    // its linked one, or the second lamp would already be 2 after the first frame.
    description.pause_time = 0.2f;
    ASSERT_TRUE(Make(description));
    EXPECT_FALSE(game->Skip());
    harness->frame();
    EXPECT_EQ(Sprite(0).paint, 2);
    EXPECT_EQ(Sprite(1).paint, 1) << "one sprite a step";
    harness->frames(10);
    EXPECT_EQ(Sprite(1).paint, 1) << "0.17 s: still the pause";
    harness->frames(4);
    EXPECT_EQ(Sprite(1).paint, 2);
    harness->frames(16);
    EXPECT_TRUE(Completed());

    description.show_skip = false;
    ASSERT_TRUE(Make(description));
    EXPECT_TRUE(game->Skip()) << "without \"show_skip\" the skip is the flow's";
}

TEST_F(StateRelation2Test, AStepMovieThatCannotBeMadeEndsTheStep) {
    TWordsDesc description = state_relation2_fixture::Description();
    // The fixture knows no movie of this name. The step has to end without it: the first lamp is
    // still wrong, so the game must be waiting for input again, and a step repeated in the next
    // frames would carry the lamp past 2.
    description.Sprites_Desc_States[1].Animations = {"sr2_missing", "sr2_missing"};
    ASSERT_TRUE(Make(description));
    ClickSprite(1);
    EXPECT_EQ(game->m_nState, CStateRelation2::kWaiting);
    harness->frames(3);
    EXPECT_EQ(Sprite(1).paint, 2) << "stepped once, not every frame";
}

// The effect of the sprite 777 runs the whole game: it advances by itself and, while it works, once
// more with every sprite's working effect, twice a frame.
TEST_F(StateRelation2Test, TheEffectOfSprite777AdvancesTwiceAFrameWhileItWorks) {
    TWordsDesc description = state_relation2_fixture::Description();
    TSpriteStates fx = Lamp(CStateRelation2::kFxSpriteId, 0, {200, 100}, 0, 0);
    fx.particle_fx = "sr2_fx";
    description.Sprites_Desc_States.push_back(fx);
    FakeParticles* particles = MakeWithEmitter(description, "sr2_fx");
    ASSERT_TRUE(particles);
    const int emitter = Sprite(2).particleFxEmitter;
    ASSERT_TRUE(particles->IsWorking(emitter));
    // The frames run while the game was made have already advanced the effect, so only the
    // difference counts: 3 frames at two updates each give 6.
    const int before = particles->updates[emitter];
    harness->frames(3);
    EXPECT_EQ(particles->updates[emitter] - before, 6);
}

// In the group mode each group that becomes right starts its highlight effect anew; the one before
// goes.
TEST_F(StateRelation2Test, EachGroupThatBecomesRightStartsItsHighlightAnew) {
    TWordsDesc description = state_relation2_fixture::Description();
    // Turns the group mode on. Each added lamp has its id as mutex and so is a group of its own,
    // made right by one click from 1 to 2. The two base lamps stay wrong and keep the game open
    // through both clicks.
    description.type_no_demo = true;
    for (const int id : {3, 4}) {
        TSpriteStates lamp = Lamp(id, id, {40.0f + 80.0f * static_cast<float>(id - 3), 120}, 1, 2);
        lamp.particle_fx_highlight = "sr2_glow";
        description.Sprites_Desc_States.push_back(lamp);
    }
    FakeParticles* particles = MakeWithEmitter(description, "sr2_glow");
    ASSERT_TRUE(particles);
    ClickSprite(2);
    const int first = game->m_hHighlightEmitter;
    ASSERT_TRUE(particles->IsWorking(first)) << "group 3 right";
    ClickSprite(3);
    EXPECT_NE(game->m_hHighlightEmitter, first) << "group 4 right: a new effect";
    EXPECT_TRUE(particles->IsWorking(game->m_hHighlightEmitter));
    EXPECT_EQ(particles->names[game->m_hHighlightEmitter], "sr2_glow");
    EXPECT_FALSE(particles->IsWorking(first)) << "the one before is gone";
}

// Under "max_count" every step backwards makes the "movie2" anew, from its start.
TEST_F(StateRelation2Test, EveryStepBackwardsUnderTheCapMakesItsMovieAnew) {
    TWordsDesc description = state_relation2_fixture::Description();
    description.max_count = 3;
    description.Sprites_Desc_States[1].first_state = 3;
    description.Sprites_Desc_States[1].movie2 = "sr2_back";
    TSpriteStates button = Lamp(5, CStateRelation2::kStepButtonMutex, {200, 40}, 1, 0);
    button.sequence = 2;
    button.need_angle = 1;
    description.Sprites_Desc_States.push_back(button);
    MiniGameFixture fixture = state_relation2_fixture::Fixture(description);
    fixture.movies["sr2_back"] = 1.0f;
    ASSERT_TRUE(MakeGame(fixture, 40));
    ClickSprite(2);
    ASSERT_EQ(Sprite(1).paint, 2);
    ASSERT_TRUE(Sprite(1).m_pMovie2);
    harness->frames(20);
    // Read before the second click, which replaces the movie. Of its one second about 22 frames
    // have gone, leaving some 0.63 s; a new movie two frames old has about 0.97 s left, well above
    // the 0.83 s asked for below.
    const float played = Sprite(1).m_pMovie2->TimeLeft();
    ClickSprite(2);
    ASSERT_EQ(Sprite(1).paint, 1);
    ASSERT_TRUE(Sprite(1).m_pMovie2);
    EXPECT_GT(Sprite(1).m_pMovie2->TimeLeft(), played + 0.2f) << "a new movie from its start";
}

// A reset keeps the count of values entered: the next value takes the place it counts.
TEST_F(StateRelation2Test, AResetKeepsTheCountOfValuesEntered) {
    TWordsDesc description = state_relation2_fixture::Description();
    AddDigitKeysAndSlots(description);
    ASSERT_TRUE(Make(description));
    for (const size_t key : {2u, 3u}) ClickSprite(key);
    ASSERT_EQ(game->m_iEntryCount, 2);
    harness->reset();
    EXPECT_EQ(StateRelation2Slots(), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(game->m_iEntryCount, 2);
    // The count stands at 2, so 7 is the third value and 9 the fourth, which clears the others.
    // Had the reset put the count back to 0, the slots would show 9, 7, 1.
    for (const size_t key : {4u, 5u}) ClickSprite(key);
    EXPECT_EQ(StateRelation2Slots(), (std::vector<int>{9, 1, 1})) << "7 in the third place, then 9 starts over";
}

// A reset reads the image lists from the description again: a lamp starting in state 0 shows its
// state-0 images, and a loop of the target state starts from its beginning.
TEST_F(StateRelation2Test, AResetBuildsTheImagesAgainAndStartsTheTargetLoopOver) {
    TWordsDesc description = state_relation2_fixture::Description();
    description.Sprites_Desc_States[1].first_state = 0;
    TSpriteStates right = Lamp(3, 3, {200, 40}, 2, 2);
    right.error_dialog = "sr2_loop";
    description.Sprites_Desc_States.push_back(right);
    MiniGameFixture fixture = state_relation2_fixture::Fixture(description);
    fixture.movies["sr2_loop"] = 10.0f;
    ASSERT_TRUE(MakeGame(fixture, 40));
    const std::vector<class Sprite*>& images = Sprite(1).m_vImages[TSpriteStates::kStatesList];
    // Index 1 is overwritten by the first step, so the state-0 image is remembered here to be
    // compared after the reset.
    class Sprite* off = images[1];
    ClickSprite(1);
    ASSERT_EQ(Sprite(1).paint, 1);
    ASSERT_NE(images[1], off) << "red now";
    harness->frames(30);
    // The loops are kept by sprite index, and 2 is the lamp that starts on its target. At least 32
    // frames have passed since the click, over 0.5 s of the 10 s, hence less than 9.6 s left.
    IMoviePlayer* loop = game->m_ErrorMovies.at(2);
    ASSERT_TRUE(loop);
    EXPECT_LT(loop->TimeLeft(), 9.6f);
    harness->reset();
    EXPECT_EQ(Sprite(1).paint, 0);
    // The list is fetched from the sprite again instead of through the reference taken before the
    // reset, and the loop is looked up again below for the same reason.
    EXPECT_EQ(Sprite(1).m_vImages[TSpriteStates::kStatesList][1], off) << "the state-0 images again";
    ASSERT_TRUE(game->m_ErrorMovies.at(2));
    EXPECT_GT(game->m_ErrorMovies.at(2)->TimeLeft(), 9.9f) << "the loop from its start";
}

// A description that is no XML: the game does not open (it would have nothing to play and count as
// won), and a line names the file.
TEST_F(StateRelation2Test, AnUnreadableDescriptionIsNotOpenedAndSaysSo) {
    MiniGameFixture broken = state_relation2_fixture::Fixture();
    // The tags are never closed, so the text cannot be parsed. It takes the place of the good
    // description under the same path.
    broken.File(template_fixture::kDescribedPath, "<TWordsDesc><Sprites_Desc_States>");
    EXPECT_EQ(MakeGame(broken, 40), nullptr);
    bool named = false;
    for (const std::string& line : harness->log())
        named = named || (line.find("is not opened") != std::string::npos &&
                          line.find(template_fixture::kDescribedPath) != std::string::npos);
    EXPECT_TRUE(named) << "no line says the game is not opened and names its description";
}

TEST_F(StateRelation2Test, TheStateIsEveryPaintRestoredWithTheSolvedTest) {
    TWordsDesc description = state_relation2_fixture::Description();
    // This lamp is never clicked and stays wrong in state 1, so the click below cannot complete
    // the game before its state is read.
    description.Sprites_Desc_States.push_back(Lamp(3, 3, {200, 40}, 1, 2));
    ASSERT_TRUE(Make(description));
    ClickSprite(1);
    EXPECT_EQ(RawStateText(*game->SaveState()), IntArrayText({1, 2, 1}));
    // A text shorter than the list is accepted and sets only the sprites it reaches.
    ASSERT_TRUE(game->LoadState(IntArrayText({3}).c_str()));
    EXPECT_EQ(Sprite(0).paint, 3);
    EXPECT_EQ(Sprite(1).paint, 2) << "beyond the text: kept";
    EXPECT_FALSE(game->LoadState(nullptr));
    EXPECT_FALSE(game->LoadState("garbage"));
    ASSERT_TRUE(game->LoadState(IntArrayText({2, 2, 2}).c_str()));
    EXPECT_EQ(game->m_nState, CStateRelation2::kWaiting) << "the restore runs the solved test, not the completion";

    ASSERT_TRUE(Make(description));
    ClickSprite(1);
    const MiniGameTexts saved = harness->save();
    // The restore makes a new game, so the fixture's pointer has to be set to it before anything
    // else uses it.
    game = dynamic_cast<CStateRelation2*>(harness->restore(saved));
    ASSERT_TRUE(game);
    harness->frames(2);
    EXPECT_EQ(harness->save(), saved);
    game->Reset();
    EXPECT_EQ(RawStateText(*game->SaveState()), IntArrayText({1, 1, 1}));
}

TEST_F(StateRelation2Test, ARestoredSolvedGameCompletesAndNoTextTestsNothing) {
    TWordsDesc description = state_relation2_fixture::Description();
    description.Sprites_Desc_States.push_back(Lamp(3, 3, {200, 40}, 1, 2));
    ASSERT_TRUE(Make(description));
    // The states are written directly, so no solved test has run although the game now stands
    // solved. If LoadState tested without a text, the game would leave kWaiting.
    for (size_t i = 0; i < 3; ++i) Sprite(i).paint = 2;
    EXPECT_FALSE(game->LoadState(nullptr));
    EXPECT_FALSE(game->LoadState(""));
    EXPECT_EQ(game->m_nState, CStateRelation2::kWaiting) << "no text returns at once, without a test";

    ASSERT_TRUE(Make(description));
    MiniGameTexts saved = harness->save();
    saved.texts[0] = IntArrayText({2, 2, 2});
    const int before = CountSound(*harness, "sr2_win");
    game = dynamic_cast<CStateRelation2*>(harness->restore(saved));
    ASSERT_TRUE(game);
    harness->frames(40);
    EXPECT_TRUE(Completed()) << "restored solved: Init's completion test follows the restore";
    EXPECT_EQ(CountSound(*harness, "sr2_win") - before, 1);
}

TEST_F(StateRelation2Test, TheFinishedImageIsDrawnOverARenderUpSpriteInTheInterfacePass) {
    TWordsDesc description = state_relation2_fixture::Description();
    TSpriteStates shown = Lamp(3, 3, {200, 40}, 2, 2);
    shown.render_up = true;
    shown.States_Finished = {"sr2_blue", "sr2_blue", "sr2_blue"};
    description.Sprites_Desc_States.push_back(shown);
    ASSERT_TRUE(Make(description));
    ASSERT_TRUE(Sprite(2).m_bPlaced);
    EXPECT_FALSE(DrawnQuadAt(harness->drawn([&] { game->Render(); }), 500, 240, 540, 280)) << "not in Render";
    const std::vector<RecordedDraw> draws = harness->drawn([&] { game->RenderInterface(); });
    int quads = 0;
    // A quad counts when its left or its right edge lies on the sprite's. The sprite and its
    // finished image cover the same rectangle, so finding one quad there would not tell whether
    // both were drawn; two are needed.
    for (const RecordedDraw& draw : draws)
        for (size_t q = 0; q + 4 <= draw.vertices.size(); q += 4)
            if (std::fabs(draw.vertices[q].x - 500) < 0.6f || std::fabs(draw.vertices[q + 2].x - 540) < 0.6f) ++quads;
    EXPECT_TRUE(DrawnQuadAt(draws, 500, 240, 540, 280));
    EXPECT_GE(quads, 2) << "the sprite and its finished image over it";
}

}  // namespace
