// Nodes swapped until their links close (100) on the harness: the directions a node takes, the cap
// of 16 links, the swap limit of one diagonal cell plus 5, the same node twice, the exchange at a
// known time, at "step" x 333 units a second (1 when "step" is 0), and the flag after it, a
// description already closed, the positions in the state text with the links rebuilt on a restore,
// and the connectors drawn under their nodes only.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Sprite.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/set_j/CommunicationLink.h"
#include "minigames/set_j/MiniGamesSetJ.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/CommunicationLinkFixture.h"

namespace {

using LinkLayout = communication_link_fixture::Layout;
using LinkNode = communication_link_fixture::Node;
constexpr int kLinkType = 100;
constexpr size_t kFirstNode = 4;  // behind the four connectors

class CommunicationLinkTest : public ::testing::Test {
protected:
    // Done before Make, because the harness is given only the type number to create the game from.
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterTemplateMiniGames();
        RegisterMiniGamesSetJ();
    }
    // With 0 frames a test sees the links and the flag as the set-up left them. The default of 40
    // frames is for the tests that click.
    CCommunicationLink* Make(const LinkLayout& layout = {}, int frames = 40) {
        game = nullptr;
        harness.reset();
        harness = std::make_unique<MiniGameHarness>();
        if (!harness->make(kLinkType, communication_link_fixture::Fixture(layout))) return nullptr;
        game = dynamic_cast<CCommunicationLink*>(harness->game());
        harness->move(100, 700);
        if (frames > 0) harness->frames(frames);
        return game;
    }
    // Counts the nodes alone: node 0 is record 4, since the connectors take the first records.
    TSpriteStates& Node(size_t i) { return game->words.Sprites_Desc_States.at(kFirstNode + i); }
    // Cells are 50 units apart. The pointer is moved off the field afterwards, so it does not rest
    // on a node.
    void ClickCell(int column, int row) {
        const engVector at = communication_link_fixture::CellOnScreen(column, row);
        harness->click(at.x, at.y);
        harness->move(100, 700);
    }
    std::vector<engVector> Corners(Sprite* picture) { return SpriteQuadCorners(*harness, picture); }
    // The flag is read only while the harness still holds this game; the order of the two tests
    // matters.
    bool Completed() { return harness->game() != game || game->completeFlag; }

    std::unique_ptr<MiniGameHarness> harness;
    CCommunicationLink* game = nullptr;
};

// Directions are numbers: 1 is left, 2 right, 4 down. A node first links towards its neighbours in
// rising order and then fills up with the lowest directions still free. With three links and one
// neighbour on the right that gives 2, then 1 and 3.
TEST_F(CommunicationLinkTest, ANodeLinksToItsNeighboursInOrderAndThenToFreeDirections) {
    struct Case {
        const char* what;
        std::vector<LinkNode> nodes;
        std::vector<int> links;  // of the first node
    };
    const std::vector<Case> cases = {
        {"two links, neighbours left and down", {{2, {1, 1}}, {0, {0, 1}}, {0, {1, 2}}, {0, {1, 0}, 200}}, {1, 4}},
        {"three links, one neighbour right", {{3, {0, 0}}, {0, {1, 0}}}, {2, 1, 3}},
        {"five links", {{5, {0, 0}}}, {1, 2, 3, 4, 5}},
        {"a sequence of 1e6 is read as 16", {{1000000, {0, 0}}},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
        {"none needed (and so nothing open)", {{0, {0, 0}}, {0, {1, 0}}}, {}},
    };
    for (const Case& c : cases) {
        LinkLayout layout;
        layout.nodes = c.nodes;
        // No frames, so the links and the flag must come from the set-up and not from a later
        // update.
        ASSERT_TRUE(Make(layout, 0)) << c.what;
        EXPECT_EQ(Node(0).m_vInts, c.links) << c.what;
        // The neighbours in these cases need no links themselves, so nothing answers the first
        // node and its links stay open. Only the case without links counts as solved.
        EXPECT_EQ(game->completeFlag, c.links.empty()) << c.what;
    }
}

TEST_F(CommunicationLinkTest, ADescriptionAlreadyClosedIsSolvedAtOnce) {
    LinkLayout layout;
    // Three in a row: the ends need one link each and the middle two. Each end links towards the
    // middle and the middle links both ways, so every link is answered.
    layout.nodes = {{1, {0, 0}}, {2, {1, 0}}, {1, {2, 0}}};
    ASSERT_TRUE(Make(layout, 0));
    EXPECT_TRUE(game->completeFlag);
    EXPECT_EQ(Node(1).m_vInts, (std::vector<int>{1, 2}));
}

TEST_F(CommunicationLinkTest, NeighboursDiagonalsIncludedTradePlacesAndTwoApartDoNot) {
    LinkLayout layout;
    layout.step = 2;  // 2 x 333 units a second: 11.1 a frame of 1/60 s
    // The first and third nodes are two cells apart in a row, the first and last are diagonal to
    // each other.
    layout.nodes = {{2, {0, 0}}, {1, {1, 0}}, {1, {2, 0}}, {1, {1, 1}}};
    ASSERT_TRUE(Make(layout));
    ClickCell(0, 0);
    ClickCell(2, 0);  // 100 apart: refused
    EXPECT_EQ(game->m_nGameState, CCommunicationLink::kStateIdle);
    // A refused second click drops the first pick too, and the node gets its normal picture back.
    EXPECT_EQ(game->m_pSwapSprite1, nullptr);
    EXPECT_EQ(Node(0).m_nImage, CCommunicationLink::kImageNormal);
    EXPECT_EQ(Node(0).position, (engVector{0, 0}));

    ClickCell(1, 0);
    ClickCell(1, 0);  // the same node twice cancels
    EXPECT_EQ(game->m_pSwapSprite1, nullptr);
    EXPECT_GE(CountSound(*harness, "cl_pick"), 1);

    const engVector diagonal = communication_link_fixture::CellOnScreen(1, 1);
    ClickCell(0, 0);
    harness->click(diagonal.x, diagonal.y);  // 70.71 apart: below 75.71
    EXPECT_EQ(game->m_nGameState, CCommunicationLink::kStateSwapping);
    EXPECT_EQ(CountSound(*harness, "cl_swap"), 1);
    // Measured after the click, so that any way already covered does not count. The node starts at
    // the origin and leaves it along the diagonal, so its distance from the origin is the way it
    // has flown.
    const float from = Node(0).position.Length();
    harness->frames(3);
    EXPECT_NEAR(Node(0).position.Length() - from, 3 * 11.1f, 0.05f) << "on its way";
    // The whole way is 70.71 units, about seven frames at this speed, so both nodes have landed by
    // now.
    harness->frames(20);
    EXPECT_EQ(Node(0).position, (engVector{50, 50}));
    EXPECT_EQ(Node(3).position, (engVector{0, 0}));
    EXPECT_EQ(game->m_nGameState, CCommunicationLink::kStateIdle);
}

TEST_F(CommunicationLinkTest, NodesTradePlacesAtStepTimes333UnitsASecondAndAStepOfNoneIsOne) {
    // Two frames cover 333 x 2 / 60 = 11.1 units at a step of 1, half of that at 0.5, and 11.1
    // again at 0, which is read as 1.
    for (float step : {1.0f, 0.0f, 0.5f}) {
        SCOPED_TRACE(step);
        LinkLayout layout;
        layout.step = step;
        ASSERT_TRUE(Make(layout));
        ClickCell(0, 0);
        ClickCell(1, 0);
        ASSERT_EQ(game->m_nGameState, CCommunicationLink::kStateSwapping);
        // Read after the click and before the frames, so only the two frames below are measured.
        const float from = Node(0).position.x;
        harness->frames(2);
        EXPECT_NEAR(Node(0).position.x - from, (step == 0 ? 1 : step) * 333 * 2 / 60, 0.05f);
    }
}

TEST_F(CommunicationLinkTest, TheExchangeThatClosesEveryLinkWinsAndFiveLinksNeverDo) {
    ASSERT_TRUE(Make());
    EXPECT_FALSE(game->completeFlag);
    // A and C, which need one link each, trade places. B needs two and is still at the end of the
    // row, so one of its links leads nowhere.
    ClickCell(1, 0);
    ClickCell(2, 0);
    harness->frames(30);
    EXPECT_FALSE(Completed());
    // The neighbour on the right comes first, then the free direction 1, where no node stands.
    EXPECT_EQ(Node(0).m_vInts, (std::vector<int>{2, 1}));
    ClickCell(2, 0);  // A back, then B into the middle
    ClickCell(1, 0);
    harness->frames(30);
    // B goes to the middle with a node on either side. Each of its two links is then answered and
    // the game is solved.
    ClickCell(0, 0);
    ClickCell(1, 0);
    harness->frames(30);
    EXPECT_TRUE(Completed());

    // Five links: never closed, whatever stands around.
    LinkLayout five;
    // A node on each of the four sides, each with a link to give. The fifth direction has no
    // neighbour to answer it, so one link stays open.
    five.nodes = {{5, {1, 1}}, {1, {0, 1}}, {1, {2, 1}}, {1, {1, 0}}, {1, {1, 2}}};
    ASSERT_TRUE(Make(five, 0));
    EXPECT_FALSE(game->LinksClosed());
    EXPECT_EQ(Node(0).m_vInts, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(CommunicationLinkTest, TheStateTextKeepsEveryPositionAndARestoreRebuildsTheLinksAndTheFlag) {
    ASSERT_TRUE(Make());
    // Seven points: the four connectors at their own place, then B, A and C in the order of the
    // records. B stands in the middle here, which is the solved arrangement.
    const std::string solved = "<Serialize><eng_vec_array size=\"7\">" + PointXml("-100", "-100") +
                               PointXml("-100", "-100") + PointXml("-100", "-100") + PointXml("-100", "-100") +
                               PointXml("50", "0") + PointXml("0", "0") + PointXml("100", "0") +
                               "</eng_vec_array></Serialize>";
    ClickCell(1, 0);
    ClickCell(2, 0);
    harness->frames(30);
    // Taken after A and C have traded, so the text differs from the description and is not solved.
    const std::optional<std::string> text = game->SaveState();
    ASSERT_TRUE(text);
    EXPECT_EQ(RawStateText(*text), "<Serialize><eng_vec_array size=\"7\">" + PointXml("-100", "-100") +
                                       PointXml("-100", "-100") + PointXml("-100", "-100") +
                                       PointXml("-100", "-100") + PointXml("0", "0") + PointXml("100", "0") +
                                       PointXml("50", "0") + "</eng_vec_array></Serialize>");
    // A new game, so the solved places can only come from the text.
    ASSERT_TRUE(Make());
    ASSERT_TRUE(game->LoadState(solved.c_str()));
    // Set by the load itself; no frame has run since.
    EXPECT_TRUE(game->completeFlag);
    // The text holds positions only, so these links were worked out again from the restored
    // places.
    EXPECT_EQ(Node(0).m_vInts, (std::vector<int>{1, 2}));
    ASSERT_TRUE(game->LoadState(text->c_str()));
    EXPECT_FALSE(game->completeFlag) << "the flag follows the restored places";
    EXPECT_FALSE(game->LoadState("not xml"));
    game->Reset();
    EXPECT_EQ(Node(0).position, (engVector{0, 0}));
    // The last good text had this node at (100, 0), so the reset goes back to the description and
    // not to the loaded places.
    EXPECT_EQ(Node(1).position, (engVector{50, 0}));
}

TEST_F(CommunicationLinkTest, TheConnectorsAreDrawnUnderTheirNodesAndNeverAlone) {
    ASSERT_TRUE(Make());
    // The connectors are indexed by the direction number, the same number that stands in a node's
    // links.
    Sprite* left = game->m_vConnectorSprites[1]->m_vImages[TSpriteStates::kStatesList].at(0);
    Sprite* right = game->m_vConnectorSprites[2]->m_vImages[TSpriteStates::kStatesList].at(0);
    Sprite* down = game->m_vConnectorSprites[4]->m_vImages[TSpriteStates::kStatesList].at(0);
    harness->frame();
    // B (0, 0) links 2 and 1; A (50, 0) links 1; C (100, 0) links 1.
    EXPECT_EQ(Corners(right), (std::vector<engVector>{{300, 200}}));
    // All three nodes link to the left, so one connector record is drawn three times, each time at
    // the place of the node that uses it.
    EXPECT_EQ(Corners(left), (std::vector<engVector>{{300, 200}, {350, 200}, {400, 200}}));
    EXPECT_TRUE(Corners(down).empty()) << "no link down, and the connector's own place is never drawn";
}

}  // namespace
