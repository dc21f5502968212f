// The developer tools' world-object side: the selection's life, the positions each edit kind moves,
// the reset key, the selection text and the movie selection.
#include <gtest/gtest.h>

#include "data/MovieRecords.h"
#include "flow/DeveloperWorldTools.h"
#include "flow/FlowGlobals.h"
#include "game/FindObject.h"
#include "game/ParticleHintHooks.h"
#include "world/ParticleHint.h"
#include "gui/BaseGui.h"
#include "tests/world/registry_test_support.h"
#include "world/MovieManager.h"
#include "world/MoviePlayer.h"

namespace {

// Feeds hand-built input to DeveloperWorldTools::Run and checks what it moves, selects or reports.
// Run takes the control and the selected object by reference and may clear the selection, so a
// test chains calls and reads both variables afterwards. The lamp starts in state 0 at 100, 200
// with an equal base position, which gives the edits and the reset known numbers. Movies, particle
// hint hooks and g_pMainGame are shared by the whole process, so they are put back by the teardown
// or by the test that changes them.
struct DeveloperWorldToolsTest : RegistryFixture {
    RegistryTestGame game;
    GameEntry* entry = nullptr;
    FakeWorldObject* lamp = nullptr;
    DeveloperWorldTools tools;
    CBaseGui* control = nullptr;
    CWorldObject* selected = nullptr;

    void SetUp() override {
        RegistryFixture::SetUp();
        entry = Register(&game);
        lamp = Make(entry, "lamp");
        lamp->AddState();
        lamp->EnterState(0);
        lamp->SetPosition(100, 200);
        lamp->basePosition = {100, 200};
        selected = lamp;
    }
    void TearDown() override {
        // Movies belong to the shared manager and not to this fixture; one left alive, such as "a"
        // in the movie test, would otherwise still be there for the next test.
        GetMovieManager().DestroyAllMovies();
        RegistryFixture::TearDown();
    }
    DeveloperWorldInput Arrows(int kind, float dx, float dy) {
        DeveloperWorldInput in;
        in.editKind = kind;
        in.dx = dx;
        in.dy = dy;
        return in;
    }
};

TEST_F(DeveloperWorldToolsTest, EachEditKindMovesItsOwnPosition) {
    TStateHidingObjDesc& state = *lamp->GetCurrentState();
    // Starts away from zero so that the 0 seen after the kind 16 edit proves a reset and not a
    // default value.
    state.translate_particle_offset = {7, 7};
    tools.Run(Arrows(0, 10, -1), control, selected);
    EXPECT_FLOAT_EQ(lamp->position.x, 110);
    EXPECT_FLOAT_EQ(lamp->position.y, 199);
    tools.Run(Arrows(1, 1, 2), control, selected);
    EXPECT_FLOAT_EQ(state.hint_delta.x, 1);
    EXPECT_FLOAT_EQ(state.hint_delta.y, 2);
    tools.Run(Arrows(16, 3, 0), control, selected);
    EXPECT_FLOAT_EQ(state.particle_pos.x, 3);
    EXPECT_FLOAT_EQ(state.translate_particle_offset.x, 0);  // the particle offset starts again
    tools.Run(Arrows(256, 0, 4), control, selected);
    EXPECT_FLOAT_EQ(state.particle_second_state_pos.y, 4);
    tools.Run(Arrows(77, 5, 5), control, selected);  // an unknown kind moves nothing
    EXPECT_FLOAT_EQ(lamp->position.x, 110);

    // Only the reset flag is set. The lamp goes from 110, 199 back to 100, 200, the values in
    // basePosition, and stays selected.
    DeveloperWorldInput reset;
    reset.resetReleased = true;
    tools.Run(reset, control, selected);
    EXPECT_FLOAT_EQ(lamp->position.x, 100);
    EXPECT_FLOAT_EQ(lamp->position.y, 200);
    EXPECT_EQ(selected, lamp);
}

TEST_F(DeveloperWorldToolsTest, SelectionEndsWithTheObjectOrAControl) {
    tools.Run(Arrows(1, 0, 0), control, selected);

    // The delete gets its own pointer variable, so whatever it does to that one, selected still
    // holds the lamp's address when Run is called.
    CWorldObject* doomed = lamp;
    registry.DeleteObject(doomed);
    registry.UpdateObjects(0);
    tools.Run(Arrows(0, 1, 1), control, selected);
    EXPECT_EQ(selected, nullptr);  // never read once it left the registry

    auto* bench = Make(entry, "bench");
    bench->AddState();
    bench->EnterState(0);
    selected = bench;
    CBaseGui picked;
    // With a control and an object both set, the control wins: the object is dropped before the 1,
    // 1 move can reach it, so the bench stays at 0.
    control = &picked;
    tools.Run(Arrows(0, 1, 1), control, selected);
    EXPECT_EQ(selected, nullptr);
    EXPECT_EQ(control, &picked);
    EXPECT_FLOAT_EQ(bench->position.x, 0);

    // Right button over nothing: no object is picked.
    control = nullptr;
    selected = bench;
    DeveloperWorldInput pick;
    pick.rightButtonHeld = true;
    pick.mouseX = 5000;
    tools.Run(pick, control, selected);
    EXPECT_EQ(selected, nullptr);
}

TEST_F(DeveloperWorldToolsTest, TextNamesTheObjectOrTheMovieAndThePlaceAgainstTheOrigin) {
    // 12.9 less the origin's 2 prints as 10, and -3.5 prints as -3, so the fraction is cut toward
    // zero; rounding down would give -4.
    lamp->GetCurrentState()->particle_pos = {12.9f, -3.5f};
    EXPECT_EQ(DeveloperWorldTools::SelectionText(lamp, 0, nullptr, {}),
              "Debug World Obj: lamp, pos X: 100, Y: 200 Status pos: world_object");
    EXPECT_EQ(DeveloperWorldTools::SelectionText(lamp, 16, nullptr, {2, 0}),
              "Debug World Obj: lamp, pos X: 10, Y: -3 Status pos: particle_ao");
    // Kind 4096 describes the movie, not the object: with no movie the name is empty and the
    // position 0, 0 even though the lamp is passed.
    EXPECT_EQ(DeveloperWorldTools::SelectionText(lamp, 4096, nullptr, {}),
              "Debug World Obj: , pos X: 0, Y: 0 Status pos: movie_pos");
    // No state was added, so there is nothing to describe and the text is empty.
    FakeWorldObject stateless("rock");
    EXPECT_EQ(DeveloperWorldTools::SelectionText(&stateless, 0, nullptr, {}), "");
}

TEST_F(DeveloperWorldToolsTest, MovieSelectionWrapsAndItsEditRepeatsTheMovie) {
    CMovieManager& movies = GetMovieManager();
    EXPECT_EQ(movies.StepSelectedMovie(1), nullptr);
    movies.DeclareMovie("a", TTarvexMovie{});
    movies.DeclareMovie("b", TTarvexMovie{});
    CMoviePlayer* a = movies.Create("a");
    CMoviePlayer* b = movies.Create("b");
    EXPECT_EQ(movies.StepSelectedMovie(0), a);
    EXPECT_EQ(movies.StepSelectedMovie(1), b);
    EXPECT_EQ(movies.StepSelectedMovie(1), a);   // wraps forward
    EXPECT_EQ(movies.StepSelectedMovie(-1), b);  // and back

    // The last step above left "b" selected in the manager, so the edit lands on its drawOffset
    // although the lamp is the selected object.
    tools.Run(Arrows(4096, 2, 3), control, selected);
    EXPECT_FLOAT_EQ(b->drawOffset.x, 2);
    EXPECT_FLOAT_EQ(b->drawOffset.y, 3);
    EXPECT_TRUE(b->IsRepeating());
    EXPECT_EQ(DeveloperWorldTools::SelectionText(lamp, 4096, b, {}),
              "Debug World Obj: b, pos X: 2, Y: 3 Status pos: movie_pos");

    movies.Destroy(b);
    EXPECT_EQ(movies.StepSelectedMovie(0), a);  // a lost selection starts at the first live movie
}

TEST_F(DeveloperWorldToolsTest, MovingTheHintOffsetAimsTheRunningLocationsHintAgain) {
    // Taken by value before the hooks are installed, because the getter hands out the shared
    // record that the last line writes back to.
    const ParticleHintHooks savedHooks = GetParticleHintHooks();
    InstallParticleHintHooks();
    {
        CFindObject location;
        ASSERT_NE(location.sceneHint, nullptr);
        location.hintTarget.kind = HintTargetKind::Object;
        location.hintTarget.object = lamp;
        g_pMainGame = &location;
        // Aiming comes before moving within one run: the target is still 100 here although
        // hint_delta.x is already 5. The next run sees the changed offset and aims at 100 + 5 =
        // 105.
        tools.Run(Arrows(1, 5, 0), control, selected);  // aims at the lamp, then moves its offset
        EXPECT_FLOAT_EQ(location.sceneHint->GetTargetPoint().x, 100);
        tools.Run(Arrows(1, 0, 0), control, selected);  // the moved offset aims again
        EXPECT_FLOAT_EQ(location.sceneHint->GetTargetPoint().x, 105);
        EXPECT_FLOAT_EQ(location.sceneHint->GetTargetPoint().y, 200);
        // The offset the hint was last aimed with is remembered: an unchanged one aims nothing again.
        lamp->SetPosition(300, 200);
        // Aiming again would give 300 + 5 = 305; the unchanged 105 shows that only a change of
        // offset triggers it, not a move of the object.
        tools.Run(Arrows(1, 0, 0), control, selected);
        EXPECT_FLOAT_EQ(location.sceneHint->GetTargetPoint().x, 105);
        // A run without a selected object forgets it: the next selection aims again.
        CBaseGui picked;
        control = &picked;
        tools.Run(Arrows(1, 0, 0), control, selected);
        ASSERT_EQ(selected, nullptr);
        control = nullptr;
        selected = lamp;
        tools.Run(Arrows(1, 0, 0), control, selected);
        EXPECT_FLOAT_EQ(location.sceneHint->GetTargetPoint().x, 305);
        // Cleared while location still exists, since the block's end destroys it and the global
        // would point at a dead object.
        g_pMainGame = nullptr;
    }
    GetParticleHintHooks() = savedHooks;
}

}  // namespace
