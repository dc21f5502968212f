// The frame the first-family games of the sets share, on a probe game the harness plays in the place
// of type 351: the resolve, skip and restart bodies reach the game's own slots, the phase-four
// listener, the completion test on the solved flag, the cursor chosen by name, the hit-test
// suspension, the release of a range of counted objects and the field game's Init as an Init body.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/RefCounter.h"
#include "data/Vocabulary.h"
#include "flow/GameCursor.h"
#include "flow/GameFactory.h"
#include "flow/GuiLookup.h"
#include "game/FindObject.h"
#include "game/GameWorldQueries.h"
#include "game/minigames/FieldMiniGame.h"
#include "game/minigames/MiniGameFramework.h"
#include "gui/XDialog.h"
#include "minigames/shared/MiniGameTweens.h"
#include "minigames/shared/SetMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/fixtures/SetFixtureParts.h"
#include "world/SpriteWorldObject.h"
#include "world/WorldObject.h"

namespace {

constexpr int kFrameProbeType = 351;  // played with that type's fixture: droids a and b and the gate

// InitGame leaves the phase alone, so a restart body that sets it shows.
class FrameProbeGame : public SetMiniGame {
public:
    void InitGame() override {
        BeginSetUp();
        ++inits;
    }
    void ResolveObjects() override {
        ++resolves;
        PuzzleBase::ResolveObjects();
    }
    int inits = 0, resolves = 0;
};

class FrameCdTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterGameClassOf<FrameProbeGame>(FindGameTypeRow(kFrameProbeType)->className);
    }
    void TearDown() override {
        UnregisterGameClass(FindGameTypeRow(kFrameProbeType)->className);
        g_SuspendObjectHitTest = false;
    }
    // The probe two frames into the mini window, its behaviour keeping droid_a within states 0 to 1
    // and droid_b within 0 to 1 beside the gate's 0 to 0.
    FrameProbeGame* MakeProbe(MiniGameHarness& harness) {
        MiniGameFixture fixture = *FindContractFixture(kFrameProbeType);
        std::string conditions;
        for (const char* name : {"gate", "droid_a", "droid_b"})
            conditions += std::string("<condition><object>") + name + "</object><min_state>0</min_state><max_state>" +
                          (std::string(name) == "gate" ? "0" : "1") + "</max_state></condition>";
        fixture.File(set_fixtures::kBehaviorPath,
                     "<Behavior><conditions size=\"3\">" + conditions +
                         "</conditions><final_object><object>gate</object><state>0</state></final_object>"
                         "<puzzle_objects size=\"3\"><name>droid_a</name><name>droid_b</name><name>gate</name>"
                         "</puzzle_objects><params size=\"0\"></params></Behavior>");
        if (!harness.make(kFrameProbeType, fixture)) return nullptr;
        harness.frames(2);
        return dynamic_cast<FrameProbeGame*>(harness.game());
    }
};

TEST_F(FrameCdTest, ResolveSkipAndRestartBodiesReachTheGamesOwnSlots) {
    MiniGameHarness harness;
    FrameProbeGame* game = MakeProbe(harness);
    ASSERT_NE(game, nullptr);
    CWorldObject* a = game->FindObject("droid_a");
    CWorldObject* b = game->FindObject("droid_b");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);

    // Through the table: the game's override runs and rebuilds the references.
    const int resolves = game->resolves;
    game->objectMap.clear();
    CallResolveObjects(*game);
    EXPECT_EQ(game->resolves, resolves + 1);
    EXPECT_EQ(game->FindObject("droid_a"), a);

    // The skip's first step raises what lies below its condition's top at once and leaves the rest.
    b->SetState(1, true);
    SkipToConditionStates(*game);
    EXPECT_EQ(a->GetStateIndex(), 1);
    EXPECT_EQ(b->GetStateIndex(), 1);
    EXPECT_EQ(game->finalObject->GetStateIndex(), 0);

    // The lose dialog's close runs the game's re-initialisation alone: the phase stays as it was,
    // where the other restart body sets it to 0.
    const auto data = reinterpret_cast<uintptr_t>(game);
    const int inits = game->inits;
    game->phase = 5;
    AfterResetOnLoseDialog(0, data);
    EXPECT_EQ(game->inits, inits + 1);
    EXPECT_EQ(game->phase, 5);
    auto* dialog = dynamic_cast<CXDialog*>(FindGuiObject("harness_modal"));
    ASSERT_NE(dialog, nullptr);
    game->ListenToDialogClose(dialog, AfterResetOnLoseDialog);
    harness.showModal();
    harness.frames(2);
    dialog->Close(1);
    harness.frames(20);
    EXPECT_EQ(game->inits, inits + 2);
    EXPECT_EQ(game->phase, 5);

    // The phase-four listener, and nothing once the game is gone.
    const EventListener four = MakeSetStateFourCallback(*game);
    four(nullptr);
    EXPECT_EQ(game->phase, 4);
    harness.release();
    four(nullptr);
}

// Complete only while the solved flag is set, whatever the object actions say.
TEST_F(FrameCdTest, TheSecondByteCompletionTestReadsTheSolvedFlag) {
    MiniGameHarness harness;
    FrameProbeGame* game = MakeProbe(harness);
    ASSERT_NE(game, nullptr);
    game->complete = true;
    for (const bool solved : {false, true}) {
        game->forcedPass = true;
        EXPECT_EQ(IsSolvedAndCompleteSecondByte(*game, solved), solved);
    }
}

TEST_F(FrameCdTest, TheCursorByNameGoesToTheMainGameAndThisGame) {
    MiniGameHarness harness;
    FrameProbeGame* game = MakeProbe(harness);
    ASSERT_NE(game, nullptr);
    auto* location = dynamic_cast<CFindObject*>(GetGameWorldQueries().MainGame());
    ASSERT_NE(location, nullptr);
    ASSERT_NE(location, game);
    const int hand = FindGameCursorIndex("spt_cursor_hand");
    ASSERT_GT(hand, 1);
    game->SetCursorByName("spt_cursor_hand");
    EXPECT_EQ(game->cursor, hand);
    EXPECT_EQ(location->cursor, hand);
    EXPECT_EQ(g_GameCursor.CurrentKind(), hand);
    // An empty name changes nothing.
    game->cursor = location->cursor = 3;
    game->SetCursorByName("");
    EXPECT_EQ(game->cursor, 3);
    EXPECT_EQ(location->cursor, 3);
    EXPECT_EQ(g_GameCursor.CurrentKind(), hand);
    // A name the table lacks is -1 everywhere: the software cursor hides.
    game->SetCursorByName("spt_no_such_cursor");
    EXPECT_EQ(game->cursor, -1);
    EXPECT_EQ(location->cursor, -1);
    EXPECT_EQ(g_GameCursor.CurrentKind(), -1);
    EXPECT_EQ(g_GameCursor.CurrentSprite(), nullptr);
}

// droid_a stands at (440, 340), 40 px square: its middle is hit until the suspension is set.
TEST_F(FrameCdTest, WhileHitTestsAreSuspendedNoObjectIsUnderThePointer) {
    MiniGameHarness harness;
    FrameProbeGame* game = MakeProbe(harness);
    ASSERT_NE(game, nullptr);
    CWorldObject* a = game->FindObject("droid_a");
    harness.move(460, 360);
    EXPECT_EQ(game->ReadPointer().under, a);
    g_SuspendObjectHitTest = true;
    EXPECT_EQ(game->ReadPointer().under, nullptr);
    EXPECT_FALSE(a->ContainsPoint({460, 360}));
    g_SuspendObjectHitTest = false;
    EXPECT_EQ(game->ReadPointer().under, a);
}

// A counted object held by two entries goes with the second; null entries and exempt objects are
// passed over.
TEST(FrameCdOwnership, ReleaseObjectRangeDropsOneReferencePerEntry) {
    struct Counted : ref_counter {
        explicit Counted(int* deaths) : deaths(deaths) {}
        ~Counted() override { ++*deaths; }
        int* deaths;
    };
    int deaths = 0;
    auto* twice = new Counted(&deaths);
    twice->count = 2;
    auto* once = new Counted(&deaths);
    once->count = 1;
    Counted exempt(&deaths);
    exempt.noCount = true;
    exempt.count = 1;
    std::vector<ref_counter*> range = {twice, nullptr, &exempt, twice};
    ReleaseObjectRange(range.begin(), range.begin() + 1);
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(twice->count, 1);
    ReleaseObjectRange(range.begin() + 1, range.end());
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(exempt.count, 1);
    std::vector<Counted*> single = {once};
    ReleaseObjectRange(single.begin(), single.end());
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(single.size(), 1u);  // the caller empties its container
}

// A field game whose Init is the shared body: the field game's own set-up runs once without calling
// itself, and the flow's Reinit (a completed game reopened) runs the field set-up again but not the
// game's own Init.
class FrameCdFieldProbe : public CFieldMiniGame {
public:
    bool Init() override {
        ++inits;
        return ReinitFieldGame(*this);
    }
    int inits = 0;
};

TEST_F(FrameCdTest, TheFieldGamesInitAsAnInitBodyDoesNotCallItselfAndItsReinitIsTheFieldSetUpAlone) {
    MiniGameHarness harness;  // the hosts the set-up reads
    FrameCdFieldProbe probe;
    probe.parameters = {"particle:spark", "effect_coeff:250"};
    EXPECT_TRUE(probe.Init());
    EXPECT_EQ(probe.inits, 1);
    EXPECT_EQ(probe.effectParticle, "spark");
    EXPECT_FLOAT_EQ(probe.effectSpeed, 250.0f);
    probe.parameters = {"particle:ember", "effect_coeff:125"};
    CBaseGame& asFlowHoldsIt = probe;
    EXPECT_TRUE(asFlowHoldsIt.Reinit());
    EXPECT_EQ(probe.inits, 1);
    EXPECT_EQ(probe.effectParticle, "ember");
    EXPECT_FLOAT_EQ(probe.effectSpeed, 125.0f);
}

}  // namespace
