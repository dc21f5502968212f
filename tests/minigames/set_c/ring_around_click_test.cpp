// Pieces moved round a clicked piece (325) on the harness: two neighbours swap, one moves nothing,
// a ring naming no cell still ends its move, the hover look over the in-place look, paths of the
// data (reversed, a speed of 0, an end off the cell), the skip's clicks and what follows when they
// are missing or used up, the saved arrangement and the reset without it.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_c/MiniGamesSetC.h"
#include "minigames/set_c/RingAroundClick.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/HarnessHosts.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "world/WorldObject.h"

namespace {

constexpr int kRingType = 325;
constexpr int kRingPastGate = 45;
constexpr int kRingSettle = 10;
constexpr float kHubX = 470, kHubY = 320, kLeftX = 370;

MiniGameFixture RingWith(const std::vector<std::pair<std::string, std::string>>& changes) {
    MiniGameFixture f = *FindContractFixture(kRingType);
    std::string& behavior = f.files[f.game.path_behavior];
    for (const auto& [from, to] : changes) {
        const size_t at = behavior.find(from);
        if (at != std::string::npos) behavior.replace(at, from.size(), to);
    }
    return f;
}

// A path entry of "params2" from cell `from` to cell `to` over the points.
std::string RingPath(const std::string& from, const std::string& to, const std::vector<engVector>& points) {
    std::string xml = "<param><name>path</name><value>" + from + "</value><value2>" + to + "</value2><points size=\"" +
                      std::to_string(points.size()) + "\">";
    for (const engVector& p : points)
        xml += "<point><x>" + std::to_string(p.x) + "</x><y>" + std::to_string(p.y) + "</y></point>";
    return xml + "</points></param>";
}

class RingAroundClickTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetC();
    }
    CClickAndMove* Make(const MiniGameFixture& fixture) {
        if (!harness.make(kRingType, fixture)) return nullptr;
        harness.frames(kRingPastGate);
        return dynamic_cast<CClickAndMove*>(harness.game());
    }
    void ClickAt(float x, float y) {
        harness.click(x, y);
        harness.frames(kRingSettle);
    }
    static std::vector<std::string> Pieces(const CClickAndMove& game) {
        std::vector<std::string> names;
        for (const auto& cell : game.cells) names.push_back(cell.piece ? cell.piece->GetName() : "");
        return names;
    }
    MiniGameHarness harness;
};

TEST_F(RingAroundClickTest, TwoNeighboursSwapAndWinWhileOneNeighbourMovesNothing) {
    CClickAndMove* game = Make(*FindContractFixture(kRingType));
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->cells.size(), 3u);
    EXPECT_EQ(game->cells[0].position, (engVector{350, 300}));
    // The left piece's ring is the hub alone: the hub's piece goes to its own place.
    ClickAt(kLeftX, kHubY);
    EXPECT_EQ(Pieces(*game), (std::vector<std::string>{"ring_b", "ring_hub", "ring_a"}));
    EXPECT_EQ(game->phase, CClickAndMove::kWaiting);
    EXPECT_EQ(CountSound(harness, "ring_click"), 1);
    EXPECT_FALSE(game->solved);
    ClickAt(kHubX, kHubY);
    EXPECT_EQ(Pieces(*game), (std::vector<std::string>{"ring_a", "ring_hub", "ring_b"}));
    EXPECT_EQ(*game->FindObject("ring_a")->GetPosition(), (engVector{350, 300}));
    EXPECT_TRUE(game->solved);
    EXPECT_EQ(game->phase, CClickAndMove::kWon);
    EXPECT_EQ(game->finalObject->GetStateIndex(), 1);
}

// The right cell's ring names a cell that does not exist, then the left cell and the hub: a click
// there moves the left cell's piece to the hub while nothing comes into the left cell. The left
// cell's arrival of the move before is not waited for again, so the move ends.
TEST_F(RingAroundClickTest, ARingNamingNoCellStillEndsItsMove) {
    MiniGameFixture fixture = *FindContractFixture(kRingType);
    std::string& behavior = fixture.files[fixture.game.path_behavior];
    const size_t right = behavior.find("<name>right</name>");
    ASSERT_NE(right, std::string::npos);
    const std::string ring = "<actions size=\"1\"><action>hub</action></actions>";
    const size_t at = behavior.find(ring, right);
    ASSERT_NE(at, std::string::npos);
    behavior.replace(at, ring.size(),
                     "<actions size=\"3\"><action>nowhere</action><action>left</action><action>hub</action></actions>");
    // The left cell wants the hub's piece, so the first swap does not win.
    const size_t left = behavior.find("<name>left</name>");
    const size_t wanted = behavior.find("<value2>ring_a</value2>", left);
    ASSERT_NE(wanted, std::string::npos);
    behavior.replace(wanted, std::string("<value2>ring_a</value2>").size(), "<value2>ring_hub</value2>");
    CClickAndMove* game = Make(fixture);
    ASSERT_NE(game, nullptr);
    ClickAt(kHubX, kHubY);
    ASSERT_EQ(game->phase, CClickAndMove::kWaiting);
    ASSERT_EQ(Pieces(*game), (std::vector<std::string>{"ring_a", "ring_hub", "ring_b"}));
    ClickAt(570, kHubY);
    EXPECT_EQ(game->phase, CClickAndMove::kWaiting) << "the move has ended";
    EXPECT_EQ(*game->FindObject("ring_a")->GetPosition(), (engVector{450, 300})) << "at the hub";
    ClickAt(kHubX, kHubY);
    EXPECT_EQ(game->phase, CClickAndMove::kWaiting) << "and the next click plays";
}

TEST_F(RingAroundClickTest, HoverShowsTheRingOverTheInPlaceLook) {
    CClickAndMove* game = Make(*FindContractFixture(kRingType));
    ASSERT_NE(game, nullptr);
    harness.move(kLeftX, kHubY);
    harness.frames(2);
    EXPECT_EQ(game->FindObject("ring_hub")->GetStateIndex(), CClickAndMove::kHovered) << "in place, yet hovered";
    EXPECT_EQ(game->FindObject("ring_a")->GetStateIndex(), CClickAndMove::kOutOfPlace);
    harness.move(100, 700);
    harness.frames(2);
    EXPECT_EQ(game->FindObject("ring_hub")->GetStateIndex(), CClickAndMove::kInPlace);
}

TEST_F(RingAroundClickTest, PathsRunReversedEndOnTheirCellAndASpeedOfZeroArrivesAtOnce) {
    struct Case {
        const char* what;
        std::string speed;
        std::string path;
        int frames;
    };
    // The path is given right to left: the move from left to right runs it reversed. Its end
    // (560, 250) lies off the cell: the piece still ends on the cell.
    const std::string reversed = RingPath("right", "left", {{560, 250}, {450, 150}, {350, 300}});
    const Case cases[] = {{"speed 10", "<value6>10</value6>", reversed, 12},
                          {"speed 0", "<value6>0</value6>", reversed, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CClickAndMove* game = Make(RingWith({{"<value6>10</value6>", c.speed}, {"</params2>", c.path + "</params2>"},
                                             {"<params2 size=\"3\">", "<params2 size=\"4\">"}}));
        ASSERT_NE(game, nullptr);
        harness.click(kHubX, kHubY);
        harness.frames(2);
        if (c.frames > 2) {
            EXPECT_EQ(game->phase, CClickAndMove::kPaths) << "one piece on the path, one tweened";
            const engVector* on = game->FindObject("ring_b")->GetPosition();
            EXPECT_LT(on->y, 300.0f) << "the curve rises above the row";
        }
        harness.frames(c.frames);
        EXPECT_EQ(*game->FindObject("ring_b")->GetPosition(), (engVector{550, 300}));
        EXPECT_EQ(*game->FindObject("ring_a")->GetPosition(), (engVector{350, 300}));
        EXPECT_TRUE(game->solved);
    }
}

TEST_F(RingAroundClickTest, SkipClicksItsListAndWithoutOneLeavesThePlayToThePlayer) {
    {
        CClickAndMove* game = Make(*FindContractFixture(kRingType));
        ASSERT_NE(game, nullptr);
        EXPECT_FALSE(game->Skip());
        harness.frames(kRingSettle + 2);
        EXPECT_TRUE(game->solved) << "the hub clicked by the skip";
    }
    // No "Skip" clicks: the skip answers true and changes nothing. Clicks that leave the pieces out
    // of place: once they are used up the player's presses count again. Either way the player's
    // click on the hub still solves.
    struct Case {
        const char* from;
        const char* to;
        bool answered;
    };
    const Case kCases[] = {{"<actions size=\"1\"><action>ring_hub</action></actions>", "", true},
                           {"<action>ring_hub</action>", "<action>ring_a</action>", false}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.to);
        CClickAndMove* game = Make(RingWith({{c.from, c.to}}));
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->Skip(), c.answered);
        harness.frames(kRingSettle + 2);
        EXPECT_FALSE(game->solved);
        EXPECT_EQ(game->phase, CClickAndMove::kWaiting);
        ClickAt(kHubX, kHubY);
        EXPECT_TRUE(game->solved) << "the player's click";
    }
}

TEST_F(RingAroundClickTest, ArrangementIsSavedAndRestoredButAResetStartsFromTheData) {
    CClickAndMove* game = Make(*FindContractFixture(kRingType));
    ASSERT_NE(game, nullptr);
    // The right piece's ring is the hub alone; the left piece's too: so swap the pieces in two moves
    // of a ring that keeps the game open.
    ClickAt(kLeftX, kHubY);
    const MiniGameTexts saved = harness.save();
    EXPECT_EQ(saved.texts[2],
              "<?xml version=\"1.0\"?>\n<Serialize>\n\t<serialize_string size=\"3\">\n"
              "\t\t<action>ring_b</action>\n\t\t<action>ring_hub</action>\n\t\t<action>ring_a</action>\n"
              "\t</serialize_string>\n</Serialize>\n");
    CClickAndMove* restored = dynamic_cast<CClickAndMove*>(harness.restore(saved));
    ASSERT_NE(restored, nullptr);
    const MiniGameTexts again = harness.save();
    for (size_t i = 0; i < again.texts.size(); ++i) EXPECT_EQ(again.texts[i], saved.texts[i]) << "text " << i;
    restored->restoredNames = {"ring_a", "ring_hub", "ring_b"};
    restored->InitGame();
    EXPECT_EQ(Pieces(*restored), (std::vector<std::string>{"ring_a", "ring_hub", "ring_b"}));
    restored->InitGameAgain();
    EXPECT_EQ(Pieces(*restored), (std::vector<std::string>{"ring_b", "ring_hub", "ring_a"})) << "the data's arrangement";
    EXPECT_TRUE(restored->restoredNames.empty());
}

TEST_F(RingAroundClickTest, MissingPieceLeavesTheGameInertAndTheSkipEndsIt) {
    CClickAndMove* game = Make(RingWith({{"<value>ring_b</value>", "<value>ring_none</value>"}}));
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->phase, CClickAndMove::kInert);
    EXPECT_EQ(game->cells.size(), 2u);
    ClickAt(kHubX, kHubY);
    EXPECT_EQ(game->phase, CClickAndMove::kInert);
    EXPECT_GE(harness.skip(), 0) << "solved by the skip";
}

TEST_F(RingAroundClickTest, PiecesMoveEvenlyByTheTweenTimeOrASecondAndAlongPathsByTheSpeed) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> changes;
        float ms;  // the time the whole move takes
        int frames;
    };
    // A straight path from the left cell to the right one, run backwards by the other piece.
    const std::string straight = RingPath("left", "right", {{350, 300}, {550, 300}});
    const std::vector<std::pair<std::string, std::string>> withPath = {
        {"<value6>10</value6>", "<value6>2</value6>"},
        {"</params2>", straight + "</params2>"},
        {"<params2 size=\"3\">", "<params2 size=\"4\">"}};
    const Case cases[] = {{"tweens of 100 ms", {}, 100, 3},
                          {"tweens without a time", {{"<value>100</value>", ""}}, 1000, 15},
                          {"a path at 2 a second", withPath, 500, 6},
                          {"a path at 2 a second, later", withPath, 500, 24}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CClickAndMove* game = Make(RingWith(c.changes));
        ASSERT_NE(game, nullptr);
        PressFrame(harness, kHubX, kHubY);
        harness.frames(c.frames);
        const float b = FractionAlong({350, 300}, {550, 300}, *game->FindObject("ring_b")->GetPosition());
        const float a = FractionAlong({550, 300}, {350, 300}, *game->FindObject("ring_a")->GetPosition());
        EXPECT_TRUE(WithinAFrameOfShare(b, c.frames, c.ms)) << b << " of the way after " << c.frames << " frames";
        EXPECT_NEAR(a, b, 1e-3f) << "both pieces keep pace";
        EXPECT_EQ(game->FindObject("ring_b")->GetPosition()->y, 300.0f);
    }
}

TEST_F(RingAroundClickTest, AClickWhilePiecesMoveIsIgnored) {
    CClickAndMove* game = Make(*FindContractFixture(kRingType));
    ASSERT_NE(game, nullptr);
    PressFrame(harness, kHubX, kHubY);
    ASSERT_EQ(game->phase, CClickAndMove::kTweening);
    // A second click on the hub, taken, would swap the outer pieces back.
    PressFrame(harness, kHubX, kHubY);
    EXPECT_EQ(game->phase, CClickAndMove::kTweening);
    harness.frames(kRingSettle);
    EXPECT_EQ(Pieces(*game), (std::vector<std::string>{"ring_a", "ring_hub", "ring_b"})) << "the first click alone";
    EXPECT_TRUE(game->solved);
}

}  // namespace
