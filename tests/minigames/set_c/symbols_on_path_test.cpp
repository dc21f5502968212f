// Symbols pushed onto a path (328) on the harness: pushes shift the path on, undo takes the last
// step back, the solve moves the final object once, the state text is an empty integer list.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_c/MiniGamesSetC.h"
#include "minigames/set_c/SymbolsOnPath.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "world/WorldObject.h"

namespace {

// The same number picks the contract fixture and the game the harness makes from it, so the two
// stay in step.
constexpr int kSymbolsType = 328;
// Holders, symbols and the undo button of the contract fixture (objects' corners at their places).
constexpr float kHolderAX = 324, kHolderBX = 424, kHolderY = 324, kUndoX = 500, kUndoY = 462;
// Only tests that look at the game after a move may rely on this; those that sample a move midway
// press and count their own frames.
constexpr int kSymbolsSettle = 12;  // frames after a click until a 100 ms move has ended

// GoogleTest builds a new fixture object for each test, so no test inherits another's harness.
// Within one test the harness is shared by all calls of Make, which matters where a loop makes
// several games.
class SymbolsOnPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetC();
    }
    // Gives null when the harness can't make the game or when the game is of another class, so
    // each test asserts the result before using it. Two frames have run by the time the pointer is
    // returned.
    CSymbolsOnPath* Make(const MiniGameFixture& fixture) {
        if (!harness.make(kSymbolsType, fixture)) return nullptr;
        harness.frames(2);
        return dynamic_cast<CSymbolsOnPath*>(harness.game());
    }
    void ClickAndSettle(float x, float y) {
        harness.click(x, y);
        harness.frames(kSymbolsSettle);
    }
    MiniGameHarness harness;
};

// Null means either an empty slot or a slot past the path's end. A test that has to tell these
// apart checks the path's size itself.
CWorldObject* SymbolOf(const CSymbolsOnPath& game, size_t slot) {
    return slot < game.path.size() ? game.path[slot].symbol : nullptr;
}

// A push enters at slot 0 and moves the earlier symbols one slot on, so the path reads in reverse
// order of the clicks: a gives [a, -], then b gives [b, a], which is the solving order.
TEST_F(SymbolsOnPathTest, PushesInOrderSolveAndMoveTheFinalObjectOnce) {
    CSymbolsOnPath* game = Make(*FindContractFixture(kSymbolsType));
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->path.size(), 2u);
    ClickAndSettle(kHolderAX, kHolderY);
    ASSERT_NE(SymbolOf(*game, 0), nullptr);
    EXPECT_EQ(SymbolOf(*game, 0)->GetName(), "sym_a");
    EXPECT_EQ(game->phase, CSymbolsOnPath::kWaiting);
    EXPECT_FALSE(game->solved);
    ClickAndSettle(kHolderBX, kHolderY);
    ASSERT_NE(SymbolOf(*game, 1), nullptr);
    EXPECT_EQ(SymbolOf(*game, 0)->GetName(), "sym_b");
    EXPECT_EQ(SymbolOf(*game, 1)->GetName(), "sym_a") << "the earlier symbol moved one slot on";
    EXPECT_TRUE(game->solved);
    EXPECT_EQ(game->finalObject->GetStateIndex(), 1);
    EXPECT_EQ(*SymbolOf(*game, 1)->GetPosition(), (engVector{640, 300})) << "a move ends on its slot exactly";
    // The symbols drawn on their slots (32 x 32 from the slot's corner).
    EXPECT_TRUE(DrawnQuadAt(harness.lastFrameDraws(), 560, 300, 592, 332));
    EXPECT_TRUE(DrawnQuadAt(harness.lastFrameDraws(), 640, 300, 672, 332));
    EXPECT_GT(CountSound(harness, "path_push"), 0);
    // Runs on well past the solve, so that a final object moved again in a later frame would show.
    harness.frames(20);
    EXPECT_EQ(game->finalObject->GetStateIndex(), 1) << "the solved game moves its final object once";
}

// The clicks of the solving test the other way round: b, then a, gives [a, b], a full path that
// does not solve.
TEST_F(SymbolsOnPathTest, WrongOrderStaysOpenAndFullPathOrMovedSymbolIgnoresHolders) {
    CSymbolsOnPath* game = Make(*FindContractFixture(kSymbolsType));
    ASSERT_NE(game, nullptr);
    ClickAndSettle(kHolderBX, kHolderY);
    // Holder b's symbol is out: a second click on it does nothing.
    ClickAndSettle(kHolderBX, kHolderY);
    // Had the second click pushed again, b would have been shifted on into this slot.
    EXPECT_EQ(SymbolOf(*game, 1), nullptr);
    EXPECT_EQ(game->phase, CSymbolsOnPath::kWaiting);
    ClickAndSettle(kHolderAX, kHolderY);
    EXPECT_FALSE(game->solved);
    EXPECT_EQ(game->finalObject->GetStateIndex(), 0);
    // A full but wrong path returns to waiting rather than to a state of its own.
    EXPECT_EQ(game->phase, CSymbolsOnPath::kWaiting);
    EXPECT_EQ(SymbolOf(*game, 0)->GetName(), "sym_a");
    EXPECT_EQ(SymbolOf(*game, 1)->GetName(), "sym_b");
}

// Undo works from slot 0, the latest push. With b and then a pushed the path is [a, b]; one undo
// sends a home and brings b back from slot 1 to slot 0.
TEST_F(SymbolsOnPathTest, UndoSendsTheFirstSymbolHomeAndShiftsTheRestBack) {
    CSymbolsOnPath* game = Make(*FindContractFixture(kSymbolsType));
    ASSERT_NE(game, nullptr);
    ClickAndSettle(kHolderBX, kHolderY);
    ClickAndSettle(kHolderAX, kHolderY);
    CWorldObject* holderA = game->FindObject("holder_a");
    ASSERT_NE(holderA, nullptr);
    // State 2 is the holder whose symbol is out, state 1 the one that has it.
    EXPECT_EQ(holderA->GetStateIndex(), 2);
    ClickAndSettle(kUndoX, kUndoY);
    EXPECT_EQ(holderA->GetStateIndex(), 1) << "the holder has its symbol back";
    ASSERT_NE(SymbolOf(*game, 0), nullptr);
    EXPECT_EQ(SymbolOf(*game, 0)->GetName(), "sym_b");
    EXPECT_EQ(SymbolOf(*game, 1), nullptr);
    // Compared exactly, because a holder pushes only a symbol that stands precisely on its home
    // place.
    EXPECT_EQ(*game->FindObject("sym_a")->GetPosition(), (engVector{300, 220}));
    EXPECT_GT(CountSound(harness, "path_undo"), 0);
    // The symbol is home again: it can be pushed once more.
    ClickAndSettle(kHolderAX, kHolderY);
    EXPECT_EQ(SymbolOf(*game, 1)->GetName(), "sym_b");
    EXPECT_FALSE(game->solved);
    // From [a, b] again, the first undo takes a and the second takes b, which leaves the path
    // empty.
    ClickAndSettle(kUndoX, kUndoY);
    ClickAndSettle(kUndoX, kUndoY);
    EXPECT_EQ(SymbolOf(*game, 0), nullptr);
    // An undo on an empty path enters the move phase and leaves it the next frame.
    harness.click(kUndoX, kUndoY);
    // One frame instead of the settling time: twelve frames would also pass if the empty undo
    // lasted as long as a real move.
    harness.frames(1);
    EXPECT_EQ(game->phase, CSymbolsOnPath::kWaiting);
    // The undos leave nothing behind that hinders a solve: a, then b, gives [b, a] as on a new
    // board.
    ClickAndSettle(kHolderAX, kHolderY);
    ClickAndSettle(kHolderBX, kHolderY);
    EXPECT_TRUE(game->solved);
}

TEST_F(SymbolsOnPathTest, EmptyParameterListNeverReacts) {
    MiniGameFixture f = *FindContractFixture(kSymbolsType);
    std::string& behavior = f.files[f.game.path_behavior];
    const size_t from = behavior.find("<params "), to = behavior.rfind("</params>");
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    // Cuts from the first opening tag through the last closing one; 9 is the length of
    // "</params>".
    behavior.erase(from, to + 9 - from);
    CSymbolsOnPath* game = Make(f);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->phase, CSymbolsOnPath::kNoParameters);
    ClickAndSettle(kHolderAX, kHolderY);
    EXPECT_EQ(game->phase, CSymbolsOnPath::kNoParameters);
    EXPECT_TRUE(game->path.empty());
}

// The state text is the empty integer list: a symbol pushed before a save is back in its holder in
// the restored game, whose path starts as at its first start.
TEST_F(SymbolsOnPathTest, TheStateTextIsEmptyAndARestoredPathStartsFromItsData) {
    CSymbolsOnPath* game = Make(*FindContractFixture(kSymbolsType));
    ASSERT_NE(game, nullptr);
    ASSERT_FALSE(game->path.empty());
    // Reads slot 0 without a bounds check, so the path must be asserted non-empty before each game
    // is passed in. An empty slot gets a text of its own so that it can be compared like a name.
    auto firstSlot = [](const CSymbolsOnPath& path) {
        return path.path[0].symbol ? path.path[0].symbol->GetName() : std::string("empty");
    };
    const std::string atStart = firstSlot(*game);
    ClickAndSettle(kHolderAX, kHolderY);
    // Without this difference the comparison after the restore would prove nothing.
    ASSERT_NE(firstSlot(*game), atStart) << "the push changed the first slot";
    const MiniGameTexts saved = harness.save();
    EXPECT_EQ(RawStateText(saved.texts[2]), IntArrayText({}));
    ASSERT_NE(harness.restore(saved), nullptr);
    harness.frames(2);
    // The game is fetched anew after the restore; the earlier pointer is not used again.
    game = dynamic_cast<CSymbolsOnPath*>(harness.game());
    ASSERT_NE(game, nullptr);
    ASSERT_FALSE(game->path.empty());
    EXPECT_EQ(firstSlot(*game), atStart) << "the first slot as at the start";
    EXPECT_EQ(RawStateText(harness.save().texts[2]), IntArrayText({}));
}

// The move without a duration is sampled twice, after 15 and after 45 frames, so that its even
// pace is tested and not just one point of it.
TEST_F(SymbolsOnPathTest, AMoveRunsEvenlyOverItsDurationOrASecondWhenTheDataGivesNone) {
    struct Case {
        const char* what;
        bool durationGiven;
        float ms;
        int frames;
    };
    const engVector home{300, 220}, slot{560, 300};
    for (const Case& c : {Case{"100 ms", true, 100, 3}, Case{"no duration", false, 1000, 15},
                          Case{"no duration, later", false, 1000, 45}}) {
        SCOPED_TRACE(c.what);
        MiniGameFixture f = *FindContractFixture(kSymbolsType);
        if (!c.durationGiven) {
            std::string& behavior = f.files[f.game.path_behavior];
            const size_t at = behavior.find("<value>100</value>");
            // Erasing at npos would throw, so a fixture without this text has to stop the test
            // here.
            ASSERT_NE(at, std::string::npos);
            behavior.erase(at, std::string("<value>100</value>").size());
        }
        // Each case starts from nothing: the game keeps its pushed symbols in the saved game.
        harness.forgetSavedGame();
        CSymbolsOnPath* game = Make(f);
        ASSERT_NE(game, nullptr);
        PressFrame(harness, kHolderAX, kHolderY);
        harness.frames(c.frames);
        const engVector at = *game->FindObject("sym_a")->GetPosition();
        const float share = FractionAlong(home, slot, at);
        EXPECT_TRUE(WithinAFrameOfShare(share, c.frames, c.ms)) << share << " of the way after " << c.frames << " frames";
        // The move runs by (260, 80), and (-80, 260) is at right angles to it: 260 * -80 + 80 *
        // 260 = 0. Any share along that second direction is therefore a departure from the line.
        EXPECT_NEAR(FractionAlong({0, 0}, {-80, 260}, at - home), 0.0f, 1e-3f) << "on the straight line";
        // The phase has to agree with the position: moving until the whole way is covered, waiting
        // from then on.
        EXPECT_EQ(game->phase, share < 1.0f ? CSymbolsOnPath::kMoving : CSymbolsOnPath::kWaiting);
    }
}

// Each offset is half a unit on one axis only, so both coordinates are shown to count and no
// tolerance of that size is allowed.
TEST_F(SymbolsOnPathTest, AHolderPushesOnlyWhileItsSymbolStandsExactlyHome) {
    CSymbolsOnPath* game = Make(*FindContractFixture(kSymbolsType));
    ASSERT_NE(game, nullptr);
    CWorldObject* symbol = game->FindObject("sym_a");
    CWorldObject* holder = game->FindObject("holder_a");
    ASSERT_TRUE(symbol && holder);
    for (const engVector& off : {engVector{300.5f, 220}, engVector{300, 219.5f}}) {
        symbol->SetPosition(off.x, off.y);
        ClickAndSettle(kHolderAX, kHolderY);
        EXPECT_EQ(SymbolOf(*game, 0), nullptr) << off.x << ", " << off.y;
        EXPECT_EQ(holder->GetStateIndex(), 1);
        EXPECT_EQ(game->phase, CSymbolsOnPath::kWaiting);
        EXPECT_EQ(CountSound(harness, "path_push"), 0);
    }
    // The same click works once the symbol is put back, so the offset alone was what held the
    // push.
    symbol->SetPosition(300, 220);
    ClickAndSettle(kHolderAX, kHolderY);
    EXPECT_EQ(SymbolOf(*game, 0), symbol);
    EXPECT_EQ(holder->GetStateIndex(), 2);
}

// The two presses would have opposite effects, one pushing b and the other taking a back, so
// either one getting through would change the path.
TEST_F(SymbolsOnPathTest, AClickWhileSymbolsMoveIsIgnored) {
    CSymbolsOnPath* game = Make(*FindContractFixture(kSymbolsType));
    ASSERT_NE(game, nullptr);
    PressFrame(harness, kHolderAX, kHolderY);
    ASSERT_EQ(game->phase, CSymbolsOnPath::kMoving);
    for (const auto& [x, y] : {std::pair{kHolderBX, kHolderY}, std::pair{kUndoX, kUndoY}}) {
        PressFrame(harness, x, y);
        EXPECT_EQ(game->phase, CSymbolsOnPath::kMoving) << x << ", " << y;
    }
    // Letting the move end also shows that the ignored presses were not kept and carried out
    // afterwards.
    harness.frames(kSymbolsSettle);
    EXPECT_EQ(game->phase, CSymbolsOnPath::kWaiting);
    EXPECT_EQ(SymbolOf(*game, 0), game->FindObject("sym_a")) << "neither the push nor the undo came through";
    EXPECT_EQ(SymbolOf(*game, 1), nullptr);
    EXPECT_EQ(game->FindObject("holder_b")->GetStateIndex(), 1);
}

}  // namespace
