// The key that pushes a chain of pins (535) on the harness: the key's moves and their refusals,
// the strike and the fall back, the chain of pins through the angle windows, the exact test that
// opens the lock, the lock in the mini window, the skip and the empty state text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "game/FindObject.h"
#include "game/minigames/EmptyState.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_a/KeyPinChain.h"
#include "minigames/set_a/MiniGamesSetA.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/SetFixtureParts.h"
#include "world/WorldObject.h"

namespace {

using set_fixtures::ParamGroup;
constexpr int kKeyChainType = 535;
constexpr int kKeyChainPastGate = 45;
const engVector kKeyChainUp{610, 510}, kKeyChainLeft{550, 510}, kKeyChainRight{670, 510};

struct KeyChainPinData {
    std::string name;
    engVector at;
    engVector target;
    std::string kind = "slide";
};

// A lock of the given pins (20 x 40 each) with the key (20 x 20) at home (400, 400) rising by 60;
// notch 20 up, top limit and fall back from `limit`; windows 4 and 5; moves 100 ms, the fall back
// `fallBackMs`.
struct KeyChainBoard {
    std::vector<KeyChainPinData> pins;
    engVector limit{260, 340};
    engVector window4{300, 60}, window5{300, 60};
    std::string fallBackMs = "150";
};

MiniGameFixture KeyChainFixture(const KeyChainBoard& board) {
    MiniGameFixture f;
    set_fixtures::UseFrameworkWindow(f);
    f.Sprite("spt_chain_key", 20, 20, 0xFFE0C040).Sprite("spt_lock_pin", 20, 40, 0xFF8080E0);
    f.Sprite("spt_unlock_button", 32, 32, 0xFF40A040);
    const std::string key = MiniGameFixture::State("spt_chain_key", "Wait");
    const std::string pin = MiniGameFixture::State("spt_lock_pin", "Wait");
    const std::string button = MiniGameFixture::State("spt_unlock_button", "Wait");
    f.Object("chain_key", key + key, 1100, "<decorate>1</decorate>");
    std::vector<MiniGameFixture::Placed> placed = {{"chain_key", 400, 400}, {"unlock_top", 600, 500},
                                                   {"unlock_left", 540, 500}, {"unlock_right", 660, 500}};
    std::vector<std::string> puzzle = {"chain_key", "unlock_top", "unlock_left", "unlock_right"};
    for (const char* name : {"unlock_top", "unlock_left", "unlock_right"})
        f.Object(name, button + button, 1100, "<decorate>1</decorate>");
    ParamGroup lock{"LockParams"}, main{"MainParams"};
    lock.Text("value", "chain_key").Text("value2", "100").Text("value3", board.fallBackMs);
    lock.Vector("vec_val1", {0, -60}).Vector("vec_val2", {20, 0}).Vector("vec_val3", {380, 440});
    lock.Vector("vec_val5", {400, 400});
    main.Text("value3", "100").Text("value4", "90");
    main.Vector("vec_val1", board.limit).Vector("vec_val2", {0, -20});
    main.Vector("vec_val4", board.window4).Vector("vec_val5", board.window5);
    for (const KeyChainPinData& data : board.pins) {
        f.Object(data.name, pin + pin, 1100, "<decorate>1</decorate>");
        placed.push_back({data.name, 700, 100});
        puzzle.push_back(data.name);
        main.actions.push_back(data.name);
        main.points.push_back(data.at);
        main.actions2.push_back("0");
        main.points2.push_back(data.target);
        main.actions3.push_back(data.kind);
    }
    set_fixtures::AddGate(f, placed);
    f.File(set_fixtures::kScenePath, MiniGameFixture::Scene(placed));
    f.File(set_fixtures::kBehaviorPath, set_fixtures::GateBehavior(puzzle, {lock, main}));
    f.game.path = set_fixtures::kScenePath;
    f.game.path_behavior = set_fixtures::kBehaviorPath;
    return f;
}

CUnlockWithKey_2* KeyChainGame(MiniGameHarness& harness) { return dynamic_cast<CUnlockWithKey_2*>(harness.game()); }

CUnlockWithKey_2* MakeKeyChain(MiniGameHarness& harness, const MiniGameFixture& fixture) {
    if (!harness.make(kKeyChainType, fixture)) return nullptr;
    harness.frames(kKeyChainPastGate);
    return KeyChainGame(harness);
}

engVector KeyChainAt(CUnlockWithKey_2& game, const std::string& name) {
    return *game.FindObjectByName(name)->GetPosition();
}

// Clicks and lets every move end (the key, the pins and the chain), at most 60 frames.
void KeyChainPress(MiniGameHarness& harness, engVector at) {
    harness.click(at.x, at.y);
    for (int i = 0; i < 60; ++i) {
        CUnlockWithKey_2* game = KeyChainGame(harness);
        if (!game || (game->phase != CUnlockWithKey_2::kKeyRising && game->phase != CUnlockWithKey_2::kKeySideways &&
                      game->phase != CUnlockWithKey_2::kPinsMoving && !game->key->GetCurrentTween()))
            return;
        harness.frame();
    }
}

class KeyPinChainTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetA();
    }
};

TEST_F(KeyPinChainTest, TheStruckPinAtItsTargetOpensTheLockInTheMiniWindowByTheFinishedFlag) {
    MiniGameHarness harness;
    CUnlockWithKey_2* game = MakeKeyChain(harness, *FindContractFixture(kKeyChainType));
    ASSERT_NE(game, nullptr);
    harness.click(kKeyChainUp.x, kKeyChainUp.y);
    EXPECT_EQ(game->phase, CUnlockWithKey_2::kKeyRising) << "the lock reacts in its own mini window";
    for (int i = 0; i < 30 && game->phase == CUnlockWithKey_2::kKeyRising; ++i) harness.frame();
    EXPECT_EQ(game->phase, CUnlockWithKey_2::kPinsMoving);
    EXPECT_EQ(*game->FindObjectByName("lock_pin")->GetBasePosition(), (engVector{400, 300}));
    for (int i = 0; i < 30 && game->phase == CUnlockWithKey_2::kPinsMoving; ++i) harness.frame();
    EXPECT_EQ(game->phase, CUnlockWithKey_2::kSolved);
    EXPECT_TRUE(game->finishedFlag);
    EXPECT_FALSE(game->solved) << "the lock ends by its finished flag alone";
    ASSERT_NE(game->finalObject, nullptr);
    EXPECT_EQ(game->finalObject->GetStateIndex(), 1);
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

TEST_F(KeyPinChainTest, OnlyTheMiniWindowOfAnotherGameHoldsTheLockBack) {
    for (const bool own : {true, false}) {
        SCOPED_TRACE(own ? "its own window" : "another game's window");
        MiniGameHarness harness;
        CUnlockWithKey_2* game = MakeKeyChain(harness, *FindContractFixture(kKeyChainType));
        ASSERT_NE(game, nullptr);
        CBaseGame* const running = g_pAdditionalGame;
        if (!own) g_pAdditionalGame = nullptr;
        // The window's blocking object, as the flow sets it while a window is open.
        harness.centre()->SetMiniWindowObject(game->FindObjectByName("gate"), true);
        harness.click(kKeyChainUp.x, kKeyChainUp.y);
        EXPECT_EQ(game->phase, own ? CUnlockWithKey_2::kKeyRising : CUnlockWithKey_2::kWaiting);
        g_pAdditionalGame = running;
    }
}

TEST_F(KeyPinChainTest, OnlyExactEqualityOfEverySlidingPinOpensAndRotatingPinsNeverCount) {
    struct Case {
        const char* what;
        std::vector<KeyChainPinData> pins;
        bool opens;
    };
    const std::vector<Case> cases = {
        {"at the target", {{"pin_a", {400, 320}, {400, 300}}}, true},
        {"one pixel off", {{"pin_a", {400, 320}, {400, 301}}}, false},
        {"another pin off", {{"pin_a", {400, 320}, {400, 300}}, {"pin_b", {500, 320}, {500, 300}}}, false},
        {"a rotating pin off", {{"pin_a", {400, 320}, {400, 300}}, {"pin_r", {500, 320}, {0, 0}, "rotate"}}, true},
        {"no sliding pin", {{"pin_r", {400, 320}, {0, 0}, "rotate"}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeyChainBoard board;
        board.pins = c.pins;
        MiniGameHarness harness;
        CUnlockWithKey_2* game = MakeKeyChain(harness, KeyChainFixture(board));
        ASSERT_NE(game, nullptr);
        KeyChainPress(harness, kKeyChainUp);
        EXPECT_EQ(game->phase, c.opens ? CUnlockWithKey_2::kSolved : CUnlockWithKey_2::kWaiting);
        EXPECT_EQ(game->finalMoved, c.opens);
        EXPECT_EQ(KeyChainAt(*game, "chain_key"), (engVector{400, 400})) << "the key is back home";
    }
}

TEST_F(KeyPinChainTest, APinPushedPastTheTopLimitFallsBackAndTheKeyReturnsOverTheLongerTime) {
    for (const bool past : {false, true}) {
        SCOPED_TRACE(past ? "past the limit" : "within it");
        KeyChainBoard board;
        board.pins = {{"pin_a", {400, 320}, {400, 0}}};
        board.limit = past ? engVector{301, 340} : engVector{300, 340};
        board.fallBackMs = "500";
        MiniGameHarness harness;
        CUnlockWithKey_2* game = MakeKeyChain(harness, KeyChainFixture(board));
        ASSERT_NE(game, nullptr);
        harness.click(kKeyChainUp.x, kKeyChainUp.y);
        for (int i = 0; i < 30 && game->phase == CUnlockWithKey_2::kKeyRising; ++i) harness.frame();
        ASSERT_EQ(game->phase, CUnlockWithKey_2::kPinsMoving);
        EXPECT_EQ(game->FindObjectByName("pin_a")->GetBasePosition()->y, past ? 340.0f : 300.0f);
        // 200 ms on: a key back over 100 ms is home, one over 500 ms is still on its way.
        harness.frames(12);
        EXPECT_EQ(KeyChainAt(*game, "chain_key").y == 400.0f, !past);
        harness.frames(30);
        EXPECT_EQ(KeyChainAt(*game, "pin_a").y, past ? 340.0f : 300.0f);
        EXPECT_EQ(KeyChainAt(*game, "chain_key").y, 400.0f);
    }
}

TEST_F(KeyPinChainTest, TheKeyMovesWithinItsRangeIgnoresClicksWhileMovingAndStaysUpWithoutAStrike) {
    KeyChainBoard board;
    board.pins = {{"pin_far", {600, 200}, {600, 200}}};  // out of the key's reach; it is already right
    MiniGameHarness harness;
    CUnlockWithKey_2* game = MakeKeyChain(harness, KeyChainFixture(board));
    ASSERT_NE(game, nullptr);
    // A second click while the key moves is ignored.
    harness.click(kKeyChainRight.x, kKeyChainRight.y);
    EXPECT_EQ(game->phase, CUnlockWithKey_2::kKeySideways);
    harness.frame();
    harness.click(kKeyChainRight.x, kKeyChainRight.y);
    KeyChainPress(harness, kKeyChainRight);  // waits for the first move; this click is ignored too
    harness.frames(10);
    EXPECT_EQ(KeyChainAt(*game, "chain_key"), (engVector{420, 400}));
    // 420 -> 440 is the range's end, included; 460 is refused.
    KeyChainPress(harness, kKeyChainRight);
    EXPECT_EQ(KeyChainAt(*game, "chain_key"), (engVector{440, 400}));
    harness.click(kKeyChainRight.x, kKeyChainRight.y);
    EXPECT_EQ(game->phase, CUnlockWithKey_2::kWaiting);
    harness.frames(10);
    EXPECT_EQ(KeyChainAt(*game, "chain_key"), (engVector{440, 400}));
    for (int i = 0; i < 3; ++i) KeyChainPress(harness, kKeyChainLeft);
    EXPECT_EQ(KeyChainAt(*game, "chain_key"), (engVector{380, 400}));
    KeyChainPress(harness, kKeyChainLeft);
    EXPECT_EQ(KeyChainAt(*game, "chain_key"), (engVector{380, 400}));
    // Up without touching a pin: back to waiting with the key left up, nothing opens.
    KeyChainPress(harness, kKeyChainUp);
    EXPECT_EQ(game->phase, CUnlockWithKey_2::kWaiting);
    EXPECT_EQ(KeyChainAt(*game, "chain_key"), (engVector{380, 340}));
    EXPECT_FALSE(game->finalMoved);
}

TEST_F(KeyPinChainTest, AMovingPinSetsOffTheTouchingPinOnlyWhenItsAngleLiesInTheWindow) {
    struct Case {
        engVector window4;
        bool pushed;
    };
    for (const Case& c : {Case{{300, 60}, true}, Case{{100, 200}, false}, Case{{0, 0}, true}}) {
        SCOPED_TRACE(testing::Message() << c.window4.x << "," << c.window4.y);
        KeyChainBoard board;
        // pin_b overlaps pin_a's right edge; the key strikes pin_a first (record order).
        board.pins = {{"pin_a", {400, 320}, {400, 300}}, {"pin_b", {418, 320}, {418, 300}}};
        board.window4 = c.window4;
        board.window5 = {100, 200};
        MiniGameHarness harness;
        CUnlockWithKey_2* game = MakeKeyChain(harness, KeyChainFixture(board));
        ASSERT_NE(game, nullptr);
        KeyChainPress(harness, kKeyChainUp);
        EXPECT_EQ(KeyChainAt(*game, "pin_a").y, 300.0f);
        EXPECT_EQ(KeyChainAt(*game, "pin_b").y, c.pushed ? 300.0f : 320.0f);
        EXPECT_EQ(game->finalMoved, c.pushed);
    }
}

TEST_F(KeyPinChainTest, AnAngleWindowWrapsThroughZeroWhenItsEndIsBelowItsStart) {
    struct Case {
        engVector window;
        float angle;
        bool holds;
    };
    const Case cases[] = {{{300, 60}, 350, true}, {{300, 60}, 10, true},   {{300, 60}, 300, true},
                          {{300, 60}, 60, true},  {{300, 60}, 61, false},  {{300, 60}, 299, false},
                          {{10, 90}, 9, false},   {{10, 90}, 90, true},    {{10, 90}, 350, false}};
    for (const Case& c : cases)
        EXPECT_EQ(CUnlockWithKey_2::KeyChainWindowHolds(c.window, c.angle), c.holds)
            << c.window.x << "," << c.window.y << " " << c.angle;
}

TEST_F(KeyPinChainTest, SkipSetsTheSlidingPinsAtTheirTargetsAndTheSavedTextStaysEmpty) {
    KeyChainBoard board;
    board.pins = {{"pin_a", {400, 320}, {400, 260}}, {"pin_r", {500, 320}, {0, 0}, "rotate"}};
    MiniGameHarness harness;
    CUnlockWithKey_2* game = MakeKeyChain(harness, KeyChainFixture(board));
    ASSERT_NE(game, nullptr);
    const MiniGameTexts saved = harness.save();
    EXPECT_EQ(saved.texts[2], SaveEmptyState());
    ASSERT_NE(harness.restore(saved), nullptr);
    harness.frames(2);
    EXPECT_EQ(harness.save().texts[2], SaveEmptyState());
    game = KeyChainGame(harness);
    ASSERT_NE(game, nullptr);
    harness.frames(kKeyChainPastGate);
    EXPECT_EQ(KeyChainAt(*game, "pin_a"), (engVector{400, 320})) << "a restored lock starts from its beginning";
    EXPECT_GE(harness.skip(), 0);
    game = KeyChainGame(harness);
    if (game) {
        EXPECT_EQ(KeyChainAt(*game, "pin_a"), (engVector{400, 260}));
        EXPECT_EQ(KeyChainAt(*game, "pin_r"), (engVector{500, 320})) << "rotating pins stay";
        EXPECT_TRUE(game->finishedFlag);
    }
}

}  // namespace
