// The pin lock opened by a key (514) on the harness: the pins' bounce, the key's run and its
// result, the drivers carried by their pins, the state text of the pins, the skip and the clipped
// drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/GameParamsGlobal.h"
#include "flow/FlowGlobals.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_b/KeyPinLock.h"
#include "minigames/set_b/MiniGamesSetB.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "world/StateRuntime.h"
#include "world/WorldObject.h"

namespace {

constexpr int kPinLockType = 514;
// Frames run before the first click. MakePinLock spends them, so a test that gets its game there
// can click at once.
constexpr int kPinLockPastGate = 45;
// Field points clicked by the tests: knob A steps lock_pin_a, knob B steps lock_pin_b, and the key
// point starts the run.
const engVector kPinLockKnobA{310, 310}, kPinLockKnobB{310, 370}, kPinLockKey{610, 490};

// Null when the harness holds no game or one of another class. Ask again after frames that may
// close the window and after a restore, rather than keeping an old pointer.
CUnlockWithKey* PinLock(MiniGameHarness& harness) { return dynamic_cast<CUnlockWithKey*>(harness.game()); }

CUnlockWithKey* MakePinLock(MiniGameHarness& harness, const MiniGameFixture& fixture) {
    if (!harness.make(kPinLockType, fixture)) return nullptr;
    harness.frames(kPinLockPastGate);
    return PinLock(harness);
}

// The found object is used without a check, so the name must be one that the fixture's scene
// holds.
int PinLockState(CUnlockWithKey& game, const char* name) { return game.FindObjectByName(name)->GetStateIndex(); }

// Frames until the phase leaves the run (back to waiting or solved), at most 240.
void PinLockRun(MiniGameHarness& harness) {
    // The limit turns a run that never ends into a failed phase check in the caller instead of a
    // hang. The game is fetched anew each round because its window may close meanwhile. A lock
    // still waiting returns at once, so the key's click must have started the run before this is
    // called.
    for (int i = 0; i < 240; ++i) {
        CUnlockWithKey* game = PinLock(harness);
        if (!game || game->phase == CUnlockWithKey::kWaiting || game->phase == CUnlockWithKey::kSolved) return;
        harness.frame();
    }
}

// The lock with the "Path" entries left out of its behaviour.
MiniGameFixture PinLockWithoutPins() {
    // Works on a copy, so the fixture the other tests look up keeps its pins.
    MiniGameFixture f = *FindContractFixture(kPinLockType);
    for (auto& [path, text] : f.files) {
        size_t at;
        // Each pass cuts one entry from its opening tag through the first closing tag after it;
        // the 8 is the length of "</param>". The search starts over after each cut and ends when
        // no entry is left, so every entry must be closed.
        while ((at = text.find("<param><name>Path</name>")) != std::string::npos)
            text.erase(at, text.find("</param>", at) + 8 - at);
    }
    return f;
}

class KeyPinLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetB();
    }
};

TEST_F(KeyPinLockTest, KnobsBounceTheirPinsBetweenOneAndTheHighestState) {
    MiniGameHarness harness;
    CUnlockWithKey* game = MakePinLock(harness, *FindContractFixture(kPinLockType));
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->pins.size(), 2u);
    struct Case {
        int highest;
        int from;
        std::vector<int> states;
    };
    // With 4 as the highest state a pin at 1 climbs 2, 3, 4, turns, comes down 3, 2, 1 and turns
    // again to 2. With 1 or 0 there is no room to climb: the first move takes the pin from 1 to 0,
    // and only that step is checked.
    const Case cases[] = {{4, 1, {2, 3, 4, 3, 2, 1, 2}}, {3, 1, {2, 3, 2, 1, 2}}, {1, 1, {0}}, {0, 1, {0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.highest);
        // The copy keeps the changed limit and direction away from the game's own pin, but its
        // pointer still leads to the object on the scene. That object's state does change, which
        // is why it is set back to 1 after the loop.
        KeyLockPin pin = game->pins[0];
        pin.highest = c.highest;
        pin.direction = 1;
        pin.pin->SetState(c.from, false);
        std::vector<int> seen;
        for (size_t i = 0; i < c.states.size(); ++i) {
            CUnlockWithKey::KeyLockMovePin(pin);
            seen.push_back(pin.pin->GetStateIndex());
        }
        EXPECT_EQ(seen, c.states);
    }
    // Through the knobs on the scene.
    game->pins[0].pin->SetState(1, false);
    // Two clicks take pin a from 1 through 2 to 3, while pin b stays at 1: a knob moves its own
    // pin alone.
    harness.click(kPinLockKnobA.x, kPinLockKnobA.y);
    harness.click(kPinLockKnobA.x, kPinLockKnobA.y);
    EXPECT_EQ(PinLockState(*game, "lock_pin_a"), 3);
    EXPECT_EQ(PinLockState(*game, "lock_pin_b"), 1);
}

TEST_F(KeyPinLockTest, RightPinsOpenTheLockAndTheTouchedDriverIsCarriedAlong) {
    MiniGameHarness harness;
    CUnlockWithKey* game = MakePinLock(harness, *FindContractFixture(kPinLockType));
    ASSERT_NE(game, nullptr);
    // The lock opens with pin a at 2 and pin b at 3. Both start at 1, so knob A needs one click
    // and knob B two.
    harness.click(kPinLockKnobA.x, kPinLockKnobA.y);
    harness.click(kPinLockKnobB.x, kPinLockKnobB.y);
    harness.click(kPinLockKnobB.x, kPinLockKnobB.y);
    harness.click(kPinLockKey.x, kPinLockKey.y);
    EXPECT_EQ(game->phase, CUnlockWithKey::kSliding);
    EXPECT_EQ(CountSound(harness, "key_in_lock"), 1);
    // The clicks also carry the run forward, so the loop needs no frames of its own. Pin a still
    // standing at 2 afterwards shows that they were ignored.
    for (int i = 0; i < 60 && game->phase != CUnlockWithKey::kResult; ++i) {
        // Clicks during the run change nothing.
        harness.click(kPinLockKnobA.x, kPinLockKnobA.y);
    }
    // Must hold before the checks below: the drivers' marks and the shifted places belong to this
    // phase and are gone once the run is over.
    ASSERT_EQ(game->phase, CUnlockWithKey::kResult);
    EXPECT_EQ(PinLockState(*game, "lock_pin_a"), 2);
    // A driver shows 2 for a right pin and 3 for a wrong one, and goes back to 1 after the result.
    EXPECT_EQ(PinLockState(*game, "lock_driver_a"), 2);
    EXPECT_EQ(PinLockState(*game, "lock_driver_b"), 2);
    // Slid in by 10, turned 20 up: driver a (touching) went up with its pin, driver b stayed.
    EXPECT_EQ(*game->FindObjectByName("lock_pin_a")->GetPosition(), (engVector{360, 180}));
    // Pin a rests at (350, 200) and its driver at (350, 180). Both move by (10, -20), to (360,
    // 180) and (360, 160), so the driver keeps its 20 above the pin.
    EXPECT_EQ(*game->FindObjectByName("lock_driver_a")->GetPosition(), (engVector{360, 160}));
    EXPECT_EQ(*game->FindObjectByName("lock_driver_b")->GetPosition(), (engVector{390, 150}));
    PinLockRun(harness);
    EXPECT_EQ(game->phase, CUnlockWithKey::kSolved);
    EXPECT_TRUE(game->solved);
    EXPECT_EQ(PinLockState(*game, "lock_driver_a"), 1) << "the drivers' result is over";
    EXPECT_EQ(game->finalObject->GetStateIndex(), 1);
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

TEST_F(KeyPinLockTest, AWrongPinTurnsTheKeyBackAndSlidesItOut) {
    MiniGameHarness harness;
    CUnlockWithKey* game = MakePinLock(harness, *FindContractFixture(kPinLockType));
    ASSERT_NE(game, nullptr);
    harness.click(kPinLockKnobA.x, kPinLockKnobA.y);  // pin b stays wrong at 1
    harness.click(kPinLockKey.x, kPinLockKey.y);
    // Stops at the result to read the drivers' marks before the key turns back.
    for (int i = 0; i < 60 && game->phase != CUnlockWithKey::kResult; ++i) harness.frame();
    EXPECT_EQ(PinLockState(*game, "lock_driver_a"), 2);
    EXPECT_EQ(PinLockState(*game, "lock_driver_b"), 3);
    PinLockRun(harness);
    EXPECT_EQ(game->phase, CUnlockWithKey::kWaiting);
    EXPECT_FALSE(game->solved);
    EXPECT_EQ(CountSound(harness, "key_turned_back"), 1);
    // Each sound goes to the sound log under the label of its entry.
    const std::vector<std::string> sounds = harness.sounds(), labels = harness.soundLabels();
    // The label is the text of an expression, not its value. The loop checks nothing if the sound
    // is absent, so the count above has to find it first.
    for (size_t i = 0; i < sounds.size() && i < labels.size(); ++i)
        if (sounds[i] == "key_turned_back") EXPECT_EQ(labels[i], "m_SoundParam.m_Value2.c_str()");
    for (const char* name : {"lock_pin_a", "lock_driver_a", "key_in"}) {
        SCOPED_TRACE(name);
        CWorldObject* object = game->FindObjectByName(name);
        EXPECT_EQ(*object->GetPosition(), *object->GetBasePosition());
    }
    // Comparing with the base position alone would also pass if both had drifted together, so the
    // resting places are checked as numbers too.
    EXPECT_EQ(*game->FindObjectByName("lock_pin_a")->GetPosition(), (engVector{350, 200}));
    EXPECT_EQ(*game->FindObjectByName("lock_driver_a")->GetPosition(), (engVector{350, 180}))
        << "the carried driver came back to its place before the turn, then out";
    // The player may set the pins again.
    harness.click(kPinLockKnobB.x, kPinLockKnobB.y);
    // One click moves pin b from 1 to 2: the failed run left its state alone and the knobs answer
    // again.
    EXPECT_EQ(PinLockState(*game, "lock_pin_b"), 2);
}

TEST_F(KeyPinLockTest, WithoutPinsTheKeyOpensTheLock) {
    MiniGameHarness harness;
    CUnlockWithKey* game = MakePinLock(harness, PinLockWithoutPins());
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->pins.empty());
    // With no pin to be wrong, the key's run ends in the open lock without a knob being touched.
    harness.click(kPinLockKey.x, kPinLockKey.y);
    PinLockRun(harness);
    EXPECT_EQ(game->phase, CUnlockWithKey::kSolved);
}

TEST_F(KeyPinLockTest, TheStateTextKeepsThePinStatesAndAResetBringsBackTheData) {
    MiniGameHarness harness;
    CUnlockWithKey* game = MakePinLock(harness, *FindContractFixture(kPinLockType));
    ASSERT_NE(game, nullptr);
    harness.click(kPinLockKnobA.x, kPinLockKnobA.y);
    harness.click(kPinLockKnobA.x, kPinLockKnobA.y);
    const MiniGameTexts saved = harness.save();
    // The third text is the game's own state: one number per pin in the order of the pins, here a
    // at 3 after two clicks and b untouched at 1.
    EXPECT_EQ(saved.texts[2],
              "<?xml version=\"1.0\"?>\n<Serialize>\n\t<int_array size=\"2\">\n\t\t<param>3</param>\n"
              "\t\t<param>1</param>\n\t</int_array>\n</Serialize>\n");
    ASSERT_NE(harness.restore(saved), nullptr);
    harness.frames(2);
    // The restore may replace the game, so the old pointer is not used past it.
    game = PinLock(harness);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(PinLockState(*game, "lock_pin_a"), 3);
    EXPECT_EQ(harness.save().texts[2], saved.texts[2]);
    EXPECT_FALSE(game->LoadState("not a state"));
    EXPECT_EQ(game->storedStates, (std::vector<int>{3, 1})) << "a text that does not parse changes nothing";
    // Starting again drops the stored states as well as the pins' places; otherwise the old 3 and
    // 1 could be applied once more.
    game->InitGameAgain();
    EXPECT_EQ(PinLockState(*game, "lock_pin_a"), 1);
    EXPECT_TRUE(game->storedStates.empty());
    // Stored states that are not one per pin are not applied.
    ASSERT_TRUE(game->LoadState("<Serialize><int_array size=\"1\"><param>2</param></int_array></Serialize>"));
    // LoadState only stores the numbers and accepts any count that parses; InitGame applies them.
    // One number for two pins is passed over, so pin a stays at 1 instead of going to 2.
    game->InitGame();
    EXPECT_EQ(PinLockState(*game, "lock_pin_a"), 1);
}

TEST_F(KeyPinLockTest, SkipSetsEveryPinRightAndRunsTheKeyToTheOpenLock) {
    MiniGameHarness harness;
    CUnlockWithKey* game = MakePinLock(harness, *FindContractFixture(kPinLockType));
    ASSERT_NE(game, nullptr);
    EXPECT_GE(harness.skip(), 0);
    game = PinLock(harness);
    // The window may already have closed after the skip, leaving no game to ask; then the skip's
    // own result is the whole check.
    if (game) EXPECT_TRUE(game->solved);
}

TEST_F(KeyPinLockTest, TheGameDrawsItsHiddenPlatesDriversPinsAndInsertedKeyItself) {
    MiniGameHarness harness;
    CUnlockWithKey* game = MakePinLock(harness, *FindContractFixture(kPinLockType));
    ASSERT_NE(game, nullptr);
    GameParams().pos_anim_hint = {300, 200};
    // Counts four vertices as one quad, summed over all draws, so the result does not depend on
    // how quads are batched.
    auto quads = [](const std::vector<RecordedDraw>& draws) {
        size_t count = 0;
        for (const RecordedDraw& draw : draws) count += draw.vertices.size() / 4;
        return count;
    };
    // The qualified call runs the base class's drawing alone. Whatever Render adds to this count
    // is the lock's own.
    const size_t base = quads(harness.drawn([&] { game->SetMiniGame::Render(); }));
    // Two back plates, two drivers, two pins and the inserted key, all hidden on the scene.
    EXPECT_EQ(quads(harness.drawn([&] { game->Render(); })), base + 7);
    // The interface pass draws none of the lock: in the mini window the field shows through the
    // window's frame.
    ASSERT_EQ(g_pAdditionalGame, game);
    // Measured the same way: equal counts mean that the lock adds nothing to the base class's
    // interface pass.
    const size_t interfaceBase = quads(harness.drawn([&] { game->SetMiniGame::RenderInterface(); }));
    EXPECT_EQ(quads(harness.drawn([&] { game->RenderInterface(); })), interfaceBase);
}

}  // namespace
